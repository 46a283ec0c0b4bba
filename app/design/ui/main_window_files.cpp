// The main window's files and the parts of the design core that reach into its controls: the
// steel list, LM.cfg, the result-language tables.

#include "app/design/exit_hand_over.h"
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

void LM1::takeTypedValues()
{
    // What LM.cfg keeps from the design data reaches it otherwise only at the next acceptance,
    // layout pass or run: typed and left without one, it would be lost at exit.
    const auto text = [](const QLineEdit *box) {
        return box->text().toStdString();
    };
    // A header line is the user's typing only while nothing has changed the line since: the
    // report's header dialog changes the design data alone, and that change is the one kept.
    for (std::size_t i = 0; i < 2; ++i) {
        std::string &line = i == 0 ? m_d.ReportHeaderLine1 : m_d.ReportHeaderLine2;
        if (m_headerLineAtEdit[i] && *m_headerLineAtEdit[i] == line)
            line = text(m_txtNaz_proj[i]);
    }
    HandOverBoxes boxes;
    boxes.Text2 = text(m_Text2);
    for (std::size_t i = 0; i < boxes.Text3.size(); ++i)
        boxes.Text3[i] = text(m_Text3[i]);
    for (std::size_t i = 0; i < boxes.Text4.size(); ++i)
        boxes.Text4[i] = text(m_Text4[i]);
    boxes.Text14 = text(m_Text14);
    for (std::size_t r = 0; r < 6; ++r) {
        boxes.Text5[r] = text(m_Text5[r]);
        boxes.Text7[r] = text(m_Text7[r]);
        boxes.Text9[r] = text(m_Text9[r]);
    }
    boxes.Text10 = text(m_Text10);
    boxes.Text11 = {text(m_Text11[0]), text(m_Text11[1])};
    boxes.Text12 = text(m_Text12);
    boxes.Text15 = {text(m_Text15[0]), text(m_Text15[1])};
    TakeTypedValues(m_d, boxes);
}

bool LM1::saveSettings(MessageBoxes *messages)
{
    takeTypedValues();
    return SaveSettings(
               m_d, settingsBoxes(), m_folders.programFolder, messages ? *messages : m_messages)
        .ok();
}

void LM1::loadLanguageTables()
{
    // A missing table has been told to the user and leaves the loaded one in place.
    (void)LoadResultLanguageTables(m_d, m_folders.contentFolder, m_messages);
}

} // namespace lm::design
