#pragma once

#include "app/calc/calculation_run.h"
#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/ui/main_window.h"
#include "app/program/core/program_run.h"
#include "app/program/lamina_run_dialogs.h"
#include "app/program/main_window_run.h"

namespace lm::program {

/// The program lamina: the main window with its buttons joined to acceptance, the section
/// window, the calculation run and the brochure.
class LaminaProgram
{
public:
    LaminaProgram(design::DesignData &data,
                  design::MessageBoxes &messages,
                  design::ProgramFolders folders);

    design::LM1 &window() { return m_window; }

    calc::RunWindow &runWindow() { return m_runWindow; }

    /// The accept button: the limits, the steel (GM8 for the user steel), the gross section and
    /// the section window, whose OK enables the calculate button.
    void accept();

    /// The calculate button: the calculation run over every load scheme, with the member
    /// checks' windows shown through the main window's showModal.
    calc::RunResult calculate();

private:
    design::DesignData &m_d;
    design::MessageBoxes &m_messages;
    design::LM1 m_window;
    MainWindowRun m_runWindow;
    LaminaRunDialogs m_runDialogs;
    ProgramRun m_run;
};

} // namespace lm::program
