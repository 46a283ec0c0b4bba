#include "app/program/lamina_program.h"

#include "app/design/brochure.h"
#include "app/section/input_acceptance.h"
#include "app/section/ui/section_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace lm::program {

using design::DesignData;
using design::MessageBoxes;
using design::ProgramFolders;

namespace {

std::string text(const QLineEdit *box)
{
    return box->text().toStdString();
}

} // namespace

LaminaProgram::LaminaProgram(DesignData &data, MessageBoxes &messages, ProgramFolders folders)
    : m_d(data)
    , m_messages(messages)
    , m_window(data, messages, std::move(folders))
    , m_runWindow(m_window)
    , m_runDialogs(m_window, messages)
    , m_run(data,
            m_window.traceFiles(),
            m_window.folders().programFolder,
            m_window.folders().contentFolder)
{
    m_window.hooks().accept = [this] {
        accept();
    };
    m_window.hooks().calculate = [this] {
        calculate();
    };
    m_window.hooks().brochure = [this] {
        design::openBrochure(
            m_window.folders().programFolder, m_window.folders().temporaryDirectory, m_messages);
    };
}

void LaminaProgram::accept()
{
    // The member's length, factors and spacing are refused before any section is computed.
    if (!m_window.acceptMemberBoxes())
        return;
    section::AcceptanceInput in;
    in.Text2 = text(m_window.Text2());
    for (int i = 0; i < 6; ++i)
        in.Text3[static_cast<std::size_t>(i)] = text(m_window.Text3(i));
    for (int i = 0; i < 7; ++i)
        in.Text4[static_cast<std::size_t>(i)] = text(m_window.Text4(i));
    in.Text14 = text(m_window.Text14());
    in.supportCheckTicked = m_window.chkSpraw_podp()->isChecked();
    if (const int steel = m_window.cmbStal()->currentIndex(); steel >= 0)
        in.steelIndex = steel;

    const section::AcceptanceResult result = section::AcceptInput(m_d, in, m_messages);
    if (!result.goOn)
        return;
    if (result.steel == design::SteelGradeFollowUp::ShowUserSteelDialog)
        m_window.showUserSteelDialog();
    section::LoadSectionWindow(
        m_d,
        m_messages,
        m_window.folders().programFolder,
        [this] { m_window.enableCalculate(); },
        &m_window);
}

calc::RunResult LaminaProgram::calculate()
{
    const calc::RunResult result = m_run.calculate(m_runWindow, m_runDialogs, m_messages);
    // The stop notice's end button (and the report's) ends the program as the exit button does:
    // LM.cfg is saved first, so the member just typed is kept.
    // The report's end button has saved and told a failure already; the notice's has not.
    if (result.endProgram)
        m_window.exitProgram(result.stop == calc::RunStop::Completed
                                 ? design::LM1::SaveTelling::AlreadyTold
                                 : design::LM1::SaveTelling::Tell);
    return result;
}

} // namespace lm::program
