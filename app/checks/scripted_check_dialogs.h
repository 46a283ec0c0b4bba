#pragma once

#include "app/calc/run_dialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace lm::checks {

/// The member checks' dialogs answered in advance, through the same core functions the windows
/// call: each showing loads the dialog, applies the answers given for it (field by field, as a
/// user would click and type), presses its button and lets the dialog's own validation decide.
/// Without answers a dialog takes its OK (Next) with what it shows. An OK the dialog refuses
/// would keep the window open: with further answers for it the next set is tried; without, the
/// dialog is left the way that commits nothing: LTB and Mz dialogs by their back button, a
/// support point unchecked (as by skip), and the governing load dialog, which has no other
/// button, stops the run (CheckOk 0). Nothing is marked as checked that was not computed, and
/// no stored input is changed behind the user's back.
class ScriptedCheckDialogs : public calc::ScriptedRunDialogs
{
public:
    explicit ScriptedCheckDialogs(design::MessageBoxes &messages)
        : calc::ScriptedRunDialogs(messages)
        , m_boxes(messages)
    {}

    void LM_MzRHS(design::DesignData &d, design::TraceFiles &trace) override;
    void LM_SkrB(design::DesignData &d) override;
    void LM_CorMom(design::DesignData &d) override;
    void LM_CorMSt(design::DesignData &d) override;
    void LM_CorMomSt(design::DesignData &d) override;
    void LME_Podpar0(design::DesignData &d, design::TraceFiles &trace) override;
    void LME_Podpar(design::DesignData &d, design::TraceFiles &trace) override;
    calc::ShearNoticeAnswer LME_DuzeV(design::DesignData &d, design::TraceFiles &trace) override;

    /// The answer fields each dialog takes beside `button`, named after the data-model field
    /// its box writes (the row answers of LM_SkrB and LM_MzRHS go to the shown rows in order);
    /// empty for a dialog the checks do not show.
    static std::vector<std::string> answerFields(const std::string &dialog);
    /// The buttons each dialog has, by their answer names.
    static std::vector<std::string> answerButtons(const std::string &dialog);

protected:
    /// The button pressed at this showing: "ok", "next", "back", "skip", "exit", "end" or
    /// "close"; by default the front of the queued answers (Ok, Back, Skip, Exit), else "ok".
    virtual std::string button(const char *dialog);

    /// The next answer for one field of the dialog, consumed; nothing by default.
    virtual std::optional<std::string> field(const char *, const char *) { return std::nullopt; }

    /// Whether more answers wait for the dialog, so that a refused OK is tried again.
    virtual bool hasMore(const char *) { return false; }

private:
    void ltbDialog(design::DesignData &d, int window);
    void supportDialog(design::DesignData &d, design::TraceFiles &trace, bool tube);
    design::MessageBoxes &m_boxes;
};

} // namespace lm::checks
