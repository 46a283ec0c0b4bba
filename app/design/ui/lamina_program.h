#pragma once

#include "app/calc/calculation_run.h"
#include "app/calc/run_dialogs.h"
#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "main_window.h"

namespace lm::design {

/// The main window as the calculation run reaches it.
class MainWindowRunAdapter : public calc::RunWindow
{
public:
    explicit MainWindowRunAdapter(LM1 &window)
        : m_window(window)
    {}

    void applyLayout(DesignData &d) override;
    calc::MainWindowInputs readInputs() override;
    void tickSheetingRestraint() override;
    bool saveSupportSketch(const std::string &path) override;
    bool saveProfileSketch(const std::string &path) override;

private:
    LM1 &m_window;
};

/// The program lamina: the main window with its buttons joined to acceptance, the section
/// window and the brochure.
class LaminaProgram
{
public:
    LaminaProgram(DesignData &data, MessageBoxes &messages, ProgramFolders folders);

    LM1 &window() { return m_window; }

    calc::RunWindow &runWindow() { return m_runWindow; }

    /// The accept button: the limits, the steel (GM8 for the user steel), the gross section and
    /// the section window, whose OK enables the calculate button.
    void accept();

    /// The calculate button: the calculation run over every load scheme. Its dialogs answer
    /// with their OK and the values the design data holds until their windows exist.
    calc::RunResult calculate();

private:
    DesignData &m_d;
    MessageBoxes &m_messages;
    LM1 m_window;
    MainWindowRunAdapter m_runWindow;
    calc::PassWorkingData m_passWork; // kept for the program's life, like the window's data
    calc::ScriptedRunDialogs m_runDialogs;
    calc::MemberChecks m_memberChecks;
    calc::ProgramPasses m_passes;
};

} // namespace lm::design
