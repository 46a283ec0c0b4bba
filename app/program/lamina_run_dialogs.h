#pragma once

#include "app/calc/run_dialogs.h"
#include "app/design/message_box.h"

#include <string>

namespace lm::design {
class LM1;
}

namespace lm::program {

/// The run's dialogs as lamina shows them: the member checks' windows (app/checks/ui), each
/// shown modally over the main window through its showModal (which a test may drive), each
/// committing only what the checks' core dialog logic accepts.
class LaminaRunDialogs : public calc::RunDialogs
{
public:
    LaminaRunDialogs(design::LM1 &window, design::MessageBoxes &messages);

    void LM_MzRHS(design::DesignData &d, design::TraceFiles &trace) override;
    void LM_SkrB(design::DesignData &d) override;
    void LM_CorMom(design::DesignData &d) override;
    void LM_CorMSt(design::DesignData &d) override;
    void LM_CorMomSt(design::DesignData &d) override;
    void LME_Podpar0(design::DesignData &d, design::TraceFiles &trace) override;
    void LME_Podpar(design::DesignData &d, design::TraceFiles &trace) override;
    calc::ShearNoticeAnswer LME_DuzeV(design::DesignData &d, design::TraceFiles &trace) override;
    /// The report window, shown modally over the main window once the last scheme is done; it
    /// has closed every file of the run when it returns. imprima is started from the folder of
    /// the installed contents, where the build and the installation put it beside lamina.
    calc::ReportAnswer LME_Wyniki(design::DesignData &d, design::TraceFiles &trace) override;

private:
    const std::string &contentFolder() const;

    design::LM1 &m_window;
    design::MessageBoxes &m_messages;
};

} // namespace lm::program
