// The main window's files and the parts of the design core that reach into its controls: the
// steel list, LM.cfg, the result-language tables.

#include "app/design/language_tables.h"
#include "app/design/settings_file.h"
#include "app/design/steel_grades.h"
#include "main_window.h"
#include "user_steel_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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
    if (SetSteelGrade(m_d, selected) == SteelGradeFollowUp::ShowUserSteelDialog)
        showUserSteelDialog();
}

void LM1::showUserSteelDialog()
{
    GM8 dialog(m_d, m_messages, m_folders.programFolder, m_folders.contentFolder, this);
    showModal(dialog);
    disableCalculate();
}

void LM1::showModal(QDialog &dialog)
{
    if (m_hooks.showModal)
        m_hooks.showModal(dialog);
    else
        dialog.exec();
}

void LM1::loadSettingsFile()
{
    const LoadedSettings loaded =
        LoadSettings(m_d, m_folders.programFolder, m_folders.contentFolder, m_messages);
    m_chkSpraw_podp->setChecked(loaded.window.chkSpraw_podp);
}

SettingsBoxes LM1::settingsBoxes() const
{
    SettingsBoxes boxes;
    for (std::size_t i = 0; i < boxes.Text6.size(); ++i)
        boxes.Text6[i] = m_Text6[i]->text().toStdString();
    for (std::size_t i = 0; i < boxes.Text13.size(); ++i)
        boxes.Text13[i] = m_Text13[i]->text().toStdString();
    const int steel = m_cmbStal->currentIndex();
    if (steel >= 0)
        boxes.cmbStal = steel;
    boxes.chkSpraw_podp = m_chkSpraw_podp->isChecked();
    return boxes;
}

bool LM1::saveSettings()
{
    return SaveSettings(m_d, settingsBoxes(), m_folders.programFolder, m_messages).ok();
}

void LM1::loadLanguageTables()
{
    // A missing table has been told to the user and leaves the loaded one in place.
    (void)LoadResultLanguageTables(m_d, m_folders.contentFolder, m_messages);
}

} // namespace lm::design
