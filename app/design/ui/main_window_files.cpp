// The main window's files and the parts of the design core that reach into its controls: the
// steel list, LM.cfg, the result-language tables.

#include "app/design/steel_grades.h"
#include "main_window.h"
#include "user_steel_dialog.h"

#include <QComboBox>

namespace lm::design {

void LM1::fillSteelList()
{
    for (const SteelGrade &grade : steelGrades())
        m_cmbStal->addItem(QString::fromUtf8(grade.name));
}

void LM1::setSteelGrade()
{
    const int index = m_cmbStal->currentIndex();
    const auto selected = index >= 0 ? std::optional<int>(index) : std::nullopt;
    if (SetSteelGrade(m_d, selected) == SteelGradeFollowUp::ShowUserSteelDialog) {
        GM8 dialog(m_d, m_messages, m_folders.programFolder, m_folders.contentFolder, this);
        showModal(dialog);
        disableCalculate();
    }
}

void LM1::showModal(QDialog &dialog)
{
    if (m_hooks.showModal)
        m_hooks.showModal(dialog);
    else
        dialog.exec();
}

void LM1::loadSettingsFile() {}

bool LM1::saveSettings()
{
    return true;
}

void LM1::loadLanguageTables() {}

} // namespace lm::design
