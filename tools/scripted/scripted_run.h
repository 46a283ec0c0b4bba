#pragma once

// The run's main window and dialogs answered in advance, for the tests and the scripted driver
// (and for lamina until the member checks' windows exist).

#include "app/calc/run_dialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace lm::calc {

/// The main window answered in advance: the boxes hold `inputs`; the layout pass sets the scheme
/// count typed in the window (`schemeCount`, 1..6) and leaves the member settings as the design
/// data holds them; sketches are not drawn (there is no window to draw them from).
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
