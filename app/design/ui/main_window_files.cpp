// The main window's files: LM.cfg, the steel list, the result-language tables.

#include "main_window.h"

#include <QComboBox>

namespace lm::design {

void LM1::fillSteelList() {}

void LM1::loadSettingsFile() {}

bool LM1::saveSettings()
{
    return true;
}

void LM1::loadLanguageTables() {}

void LM1::setSteelGrade() {}

} // namespace lm::design
