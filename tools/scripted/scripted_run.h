#pragma once

// The run's main window and dialogs answered in advance, for the tests and the scripted driver
// (and for lamina until the member checks' windows exist).

#include "app/calc/run_dialogs.h"
#include "app/design/main_window_rules.h"
#include "app/design/message_box.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace lm::calc {

/// The main window answered in advance: the boxes the run reads hold `inputs`; the layout pass
/// runs the main window's own rules (`SetupProfileRules`, `LoadSchemeLayoutRules`) on `controls`
/// with the scheme count typed in the window (`schemeCount`, 1..6); sketches are not drawn
/// (there is no window to draw them from). A window given no `controls` stands for one whose
/// profile inputs are set up already: it takes its boxes from the design data and runs the
/// load-scheme layout alone.
class ScriptedRunWindow : public RunWindow
{
public:
    void applyLayout(design::DesignData &d) override;

    MainWindowInputs readInputs() override { return inputs; }

    void tickSheetingRestraint() override { sheetingTicked = true; }

    bool saveSupportSketch(const std::string &) override { return true; }

    bool saveProfileSketch(const std::string &) override { return true; }

    MainWindowInputs inputs;
    int schemeCount = 1;
    bool sheetingTicked = false;
    int layoutPasses = 0;
    /// The boxes and ticks of the layout rules, as the window's start-up left them
    /// (`StartUpMainWindowData`); when empty, the first layout pass takes them as the load step
    /// shows the design data, with the bracing tick as `Stezenia` sets it.
    std::optional<design::LayoutControls> controls;
    /// Where the layout rules' messages go; into `layoutMessages` when empty.
    design::MessageBoxes *messages = nullptr;
    design::RecordingMessageBoxes layoutMessages;
};

/// The boxes of the main window as they show the design data's load schemes (numbers with a
/// decimal point), for schemes 1..6; the braced-segment boxes are enabled for braced type A
/// schemes of the first `schemeCount`.
MainWindowInputs inputsFromDesignData(const design::DesignData &d, int schemeCount);

/// Answers of a scripted dialog, in the order the dialog is shown; an empty queue answers Ok.
enum class DialogAnswer {
    Ok,
    Back,
    Skip,
    Exit
};

/// Dialogs answered in advance: every dialog presses OK with the values the design data holds,
/// unless a queued answer says otherwise. Records the dialogs in the order shown.
class ScriptedRunDialogs : public RunDialogs
{
public:
    explicit ScriptedRunDialogs(design::MessageBoxes &messages)
        : m_messages(messages)
    {}

    void LM_MzRHS(design::DesignData &d, design::TraceFiles &trace) override;
    void LM_SkrB(design::DesignData &d) override;
    void LM_CorMom(design::DesignData &d) override;
    void LM_CorMSt(design::DesignData &d) override;
    void LM_CorMomSt(design::DesignData &d) override;
    void LME_Podpar0(design::DesignData &d, design::TraceFiles &trace) override;
    void LME_Podpar(design::DesignData &d, design::TraceFiles &trace) override;
    ShearNoticeAnswer LME_DuzeV(design::DesignData &d, design::TraceFiles &trace) override;
    ReportAnswer LME_Wyniki(design::DesignData &d, design::TraceFiles &trace) override;

    /// Queued answers, taken from the front, one per showing of any dialog but LM_SkrB (which
    /// has only its OK).
    std::deque<DialogAnswer> answers;
    /// "LM_MzRHS", "LME_Podpar0 3" (with CurrentSupport), ... in the order shown.
    std::vector<std::string> shown;

protected:
    /// The answer for the next showing of `dialog`: the front of `answers`, else Ok.
    virtual DialogAnswer next(const char *dialog);

private:
    void closeSupportDialog(design::DesignData &d, design::TraceFiles &trace, const char *name);
    design::MessageBoxes &m_messages;
};

} // namespace lm::calc
