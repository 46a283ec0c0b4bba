#pragma once

// The run's main window and dialogs answered in advance, for the tests, the benchmarks and the
// scripted driver.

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
    bool applyLayout(design::DesignData &d) override;

    MainWindowInputs readInputs() override { return inputs; }

    void tickSheetingRestraint() override { sheetingTicked = true; }

    /// The scheme's Mz box in `inputs` shows the stored value as `inputsFromDesignData` does.
    void showStoredMomentZ(const design::DesignData &d, int scheme) override;

    platform::Status saveSupportSketch(const std::string &) override { return {}; }

    platform::Status saveProfileSketch(const std::string &) override { return {}; }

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

/// The whole numbers a choice answer takes (`method`, `sketch`, ...), low..high.
struct AnswerChoice
{
    int low = 0;
    int high = 0;
};

/// Dialogs answered in advance, through the same core functions their windows call (app/checks):
/// each showing loads the dialog, applies the answers given for it field by field, as a user
/// would click and type, presses its button and lets the dialog's own validation decide. Without
/// answers a dialog takes its OK (Next) with what it shows. An OK the dialog refuses would keep
/// the window open: with further answers for it the next set is tried; without, the dialog stops
/// the run the way that commits nothing: the LTB and Mz dialogs by their back button, a support
/// point by its exit button, and the governing load dialog, which has no other button, by
/// CheckOk 0. A choice the dialog cannot take (not a whole number of its range, a sketch or a
/// bracing option without method 2, a load character its diagram type disables) is refused:
/// `refusedAnswer` says which and why, and the dialog stops the run the same way. Nothing is
/// marked as checked that was not computed, and no stored input is changed but as the dialog's
/// own OK changes it. Records the dialogs in the order shown.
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

    /// The answer fields each dialog of the run takes beside `button`, named after the
    /// data-model field its box writes (the row answers of LM_SkrB and LM_MzRHS go to the shown
    /// rows in order), and the choices `method`, `sketch`, `option`; empty for another name.
    static std::vector<std::string> answerFields(const std::string &dialog);
    /// The buttons of each dialog of the run by their answer names; empty for another name.
    static std::vector<std::string> answerButtons(const std::string &dialog);
    /// The range of a choice field of `dialog`; nothing for a field that is not a choice.
    static std::optional<AnswerChoice> answerChoice(const std::string &dialog,
                                                    const std::string &field);
    /// Why `value` cannot answer the choice field, as one line; nothing when it can (or the
    /// field is not a choice).
    static std::optional<std::string>
    badChoice(const std::string &dialog, const std::string &field, const std::string &value);

    /// The first answer a dialog could not take, as one line ("answer LM_CorMom.sketch = 3:
    /// ..."); the run was stopped there. Nothing when every answer was taken.
    const std::optional<std::string> &refusedAnswer() const { return m_refusal; }

    /// Queued answers, taken from the front, one per showing of any dialog but LM_SkrB (which
    /// has only its OK).
    std::deque<DialogAnswer> answers;
    /// "LM_MzRHS", "LME_Podpar0 3" (with CurrentSupport), ... in the order shown.
    std::vector<std::string> shown;

protected:
    /// The answer for the next showing of `dialog`: the front of `answers`, else Ok.
    virtual DialogAnswer next(const char *dialog);
    /// The button pressed at this showing: "ok", "next", "back", "skip", "exit", "end" or
    /// "close"; by default `next` as a name.
    virtual std::string button(const char *dialog);

    /// The next answer for one field of the dialog, consumed; nothing by default.
    virtual std::optional<std::string> field(const char *, const char *) { return std::nullopt; }

    /// Whether more answers wait for the dialog, so that a refused OK is tried again.
    virtual bool hasMore(const char *) { return false; }

    /// Where the dialog's own messages (its refusals and warnings) go.
    virtual design::MessageBoxes &messagesOf(const char *) { return m_messages; }

private:
    /// The next answer of a choice field, taken; a value outside its range is refused.
    std::optional<int> choice(const char *dialog, const char *name);
    /// Records the first answer that cannot be taken.
    void refuseAnswer(const char *dialog,
                      const char *name,
                      const std::string &value,
                      const std::string &reason);
    void ltbDialog(design::DesignData &d, int window);
    void supportDialog(design::DesignData &d, design::TraceFiles &trace, bool tube);
    design::MessageBoxes &m_messages;
    std::optional<std::string> m_refusal;
};

} // namespace lm::calc
