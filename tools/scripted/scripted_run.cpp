/*
 * Stands in for the main window and the dialogs of a calculation run, so that the run goes on
 * without a user. The window part turns design data into box texts and runs the layout rules. Each
 * dialog part records its showing, loads its state, lays the queued answers over it and hands the
 * result to the dialog's own accept function. When that refuses, another round starts only while
 * `hasMore` reports further answers; otherwise the dialog ends without accepting. `answers` and
 * `m_refusal` are shared by the dialogs, so the order of showings decides which button answer each
 * one gets.
 */
#include "tools/scripted/scripted_run.h"

#include "app/checks/check_values.h"
#include "app/checks/governing_load_dialog.h"
#include "app/checks/ltb_dialog.h"
#include "app/checks/shear_notice.h"
#include "app/checks/support_dialog.h"
#include "app/checks/tube_mz_dialog.h"
#include "app/checks/tube_support_dialog.h"
#include "app/design/number_format.h"
#include "app/design/unit_factors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace lm::calc {

using namespace lm::checks;
using design::DesignData;
using design::kFalse;
using design::kMaxSchemes;
using design::kTrue;
using design::TraceFiles;

// Returns false when the rules leave a refused box in `controls`. The filled `controls` stay for
// the next pass, which then counts as started up and runs `SetupProfileRules` too.
bool ScriptedRunWindow::applyLayout(design::DesignData &d)
{
    // Read before `controls` is filled below; read later it would be true on each pass, and the
    // profile rules would run over a fixture's data.
    ++layoutPasses;
    // A window given no controls shows the design data as its fixture set it: its profile
    // inputs count as set up, and only the load-scheme layout reads its boxes.
    const bool startedUp = controls.has_value();
    if (!startedUp) {
        controls = design::StartUpLayoutControls(d);
        controls->chkStezenia = d.Stezenia != 0;
    }
    // The count is held to the schemes the data has room for: 0 shows as "1" and 9 as "6".
    controls->Text1 = std::to_string(std::clamp(schemeCount, 1, design::kMaxSchemes));
    design::MessageBoxes &m = messages ? *messages : layoutMessages;
    if (startedUp)
        design::SetupProfileRules(d, *controls);
    design::LoadSchemeLayoutRules(d, *controls, m);
    return controls->refused == design::MemberBox::None;
}

// Schemes count from 1 in the design data and from 0 in the boxes, so scheme 3 goes to `Text7[2]`.
// A scheme outside the range changes nothing.
void ScriptedRunWindow::showStoredMomentZ(const design::DesignData &d, int scheme)
{
    if (scheme >= 1 && scheme <= design::kMaxSchemes)
        inputs.Text7[static_cast<std::size_t>(scheme - 1)] =
            design::formatGeneral(d.MomentZEnd1[scheme], '.');
}

// All six schemes are filled whatever `schemeCount` is; the count only decides which segment boxes
// are enabled.
MainWindowInputs inputsFromDesignData(const design::DesignData &d, int schemeCount)
{
    MainWindowInputs in;
    // The decimal point is fixed here, so the texts do not depend on a separator setting.
    const auto text = [](float v) {
        return design::formatGeneral(v, '.');
    };
    in.txtNaz_proj = {d.ReportHeaderLine1, d.ReportHeaderLine2};
    // The box arrays hold blocks of six, one block per quantity: scheme 2 has its end moments in
    // `Text6[1]` and `Text6[7]` and its span moment in `Text6[13]`.
    for (int r = 0; r < design::kMaxSchemes; ++r) {
        const int s = r + 1;
        in.Text5[r] = text(d.AxialForce[s]);
        in.Text6[r] = text(d.MomentYEnd1[s]);
        in.Text6[r + 6] = text(d.MomentYEnd2[s]);
        in.Text6[r + 12] = text(d.MomentYSpan[s]);
        in.Text7[r] = text(d.MomentZEnd1[s]);
        in.Text9[r] = text(d.ShearForceZ[s]);
        in.Text13[r] = text(d.SegmentMomentA[s]);
        in.Text13[r + 6] = text(d.SegmentMomentB[s]);
        // Both segment boxes of a scheme share one flag, which needs all three conditions; a
        // disabled box still carries its stored text.
        const bool enabled = s <= schemeCount && d.Stezenia == 1 && d.MomentYDiagram[s][1] == 0;
        in.Text13Enabled[r] = enabled;
        in.Text13Enabled[r + 6] = enabled;
    }
    in.Text15 = {text(d.FreeFlangeCoefDistributed), text(d.FreeFlangeCoefConcentrated)};
    in.txtNr_strony = std::to_string(d.FirstPageNumber);
    in.optBezp0 = d.optBezp != 2;
    in.chkStezenia = d.Stezenia == 1;
    in.chkSpraw_podpEnabled = d.Kod_podparcia == 0;
    in.chkSpraw_podpTicked = false;
    return in;
}

namespace {

/// A whole-number answer in low..high; nothing when it is not one or lies outside. Every
/// character of the text must belong to the number (a NUL too), and it is read as a long long
/// and compared before it is narrowed.
std::optional<int> wholeNumberIn(const std::string &text, int low, int high)
{
    // `std::from_chars` accepts a minus but no plus, so the plus is cut off first. A lone "+" is
    // left in place and fails to parse.
    std::string_view digits = text;
    // A leading "+" has always been taken; "+-2" is no number.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    long long v = 0;
    // Neither blanks nor a fraction get through: " 2" fails at its first character, and "2.0"
    // stops at the point, before the end of the text. The wide type matters for an answer such as
    // 4294967297, which could turn into 1 if narrowed before the range check.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || v < low
        || v > high)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

// The one table of ranges, used both to check an answer beforehand and to read it in a dialog. An
// empty result means "not a choice", so a choice field left out here would have its answers
// dropped by `choice` without a refusal.
std::optional<AnswerChoice> ScriptedRunDialogs::answerChoice(const std::string &dialog,
                                                             const std::string &field)
{
    const bool ltb = dialog == "LM_CorMom" || dialog == "LM_CorMomSt" || dialog == "LM_CorMSt";
    if (ltb && field == "method")
        return AnswerChoice{0, 2};
    if ((dialog == "LM_CorMom" || dialog == "LM_CorMomSt") && field == "sketch")
        return AnswerChoice{1, 4};
    if (dialog == "LM_CorMSt" && field == "option")
        return AnswerChoice{1, 2};
    if (dialog == "LM_MzRHS" && (field == "Przeb_Mz" || field == "Charobcz"))
        return AnswerChoice{0, 2};
    if (dialog == "LME_Podpar" && field == "SupportType")
        return AnswerChoice{1, 2};
    return std::nullopt;
}

// For `sketch` = "5" in LM_CorMom the result reads "LM_CorMom.sketch takes a whole number from 1
// to 4".
std::optional<std::string> ScriptedRunDialogs::badChoice(const std::string &dialog,
                                                         const std::string &field,
                                                         const std::string &value)
{
    const std::optional<AnswerChoice> range = answerChoice(dialog, field);
    if (!range || wholeNumberIn(value, range->low, range->high))
        return std::nullopt;
    return dialog + "." + field + " takes a whole number from " + std::to_string(range->low)
           + " to " + std::to_string(range->high);
}

// An empty result means either no answer or a refused one; callers tell them apart by `m_refusal`.
// The answer is consumed in both cases.
std::optional<int> ScriptedRunDialogs::choice(const char *dialog, const char *name)
{
    const std::optional<std::string> text = field(dialog, name);
    const std::optional<AnswerChoice> range = answerChoice(dialog, name);
    if (!text || !range)
        return std::nullopt;
    if (const auto v = wholeNumberIn(*text, range->low, range->high))
        return v;
    // `badChoice` repeats the range check that has just failed, so it has a text here and may be
    // dereferenced.
    refuseAnswer(dialog, name, *text, *badChoice(dialog, name, *text));
    return std::nullopt;
}

// Later refusals are dropped, so the report names the cause and not what followed from it. Nothing
// here clears the record, so a later dialog that tests it stops as well.
void ScriptedRunDialogs::refuseAnswer(const char *dialog,
                                      const char *name,
                                      const std::string &value,
                                      const std::string &reason)
{
    if (!m_refusal)
        m_refusal = "answer " + std::string(dialog) + "." + name + " = " + value + ": " + reason;
}

// The dialog's name plays no part: one queue serves them all, and an answer meant for a dialog
// that is not shown goes to the next one that asks.
DialogAnswer ScriptedRunDialogs::next(const char *)
{
    if (answers.empty())
        return DialogAnswer::Ok;
    const DialogAnswer a = answers.front();
    answers.pop_front();
    return a;
}

// These names must match the ones the dialog methods pass to `field` and `choice`; a name missing
// there would never be read. `SupportType` and `SupportShear` are listed for LME_Podpar alone
// because only the tube form asks for them.
std::vector<std::string> ScriptedRunDialogs::answerFields(const std::string &dialog)
{
    if (dialog == "LM_CorMom" || dialog == "LM_CorMomSt")
        return {"CriticalMoment", "CorrectionFactorKc", "method", "sketch"};
    if (dialog == "LM_CorMSt")
        return {"CriticalMoment", "CorrectionFactorKc", "method", "option"};
    if (dialog == "LM_SkrB")
        return {"TransverseLoad", "LoadEccentricity"};
    if (dialog == "LM_MzRHS")
        return {"MomentZEnd1", "MomentZEnd2", "MomentZSpan", "Przeb_Mz", "Charobcz"};
    if (dialog == "LME_Podpar0")
        return {"SupportBearingLength",
                "SupportMoment",
                "SupportForce",
                "SupportEndDistance",
                "SupportSymbol"};
    if (dialog == "LME_Podpar")
        return {"SupportType",
                "SupportBearingLength",
                "SupportMoment",
                "SupportForce",
                "SupportShear",
                "SupportEndDistance",
                "SupportSymbol"};
    return {};
}

std::vector<std::string> ScriptedRunDialogs::answerButtons(const std::string &dialog)
{
    if (dialog == "LM_CorMom" || dialog == "LM_CorMomSt" || dialog == "LM_CorMSt")
        return {"ok", "back"};
    if (dialog == "LM_SkrB")
        return {"ok"};
    if (dialog == "LM_MzRHS")
        return {"ok", "back", "close"};
    if (dialog == "LME_Podpar0" || dialog == "LME_Podpar")
        return {"next", "ok", "skip", "exit"};
    if (dialog == "LME_DuzeV")
        return {"back", "end", "exit"};
    return {};
}

// The queue can yield only these four names. "next", "end" and "close" come from an override, so
// callers must also cope with a plain "ok".
std::string ScriptedRunDialogs::button(const char *dialog)
{
    switch (next(dialog)) {
    case DialogAnswer::Back:
        return "back";
    case DialogAnswer::Skip:
        return "skip";
    case DialogAnswer::Exit:
        return "exit";
    case DialogAnswer::Ok:
        break;
    }
    return "ok";
}

// Answers go to the rows in turn: with two schemes, the first `MomentZEnd1` answer fills row 0 and
// the second row 1. A box without an answer keeps the text it was loaded with or given in an
// earlier round.
void ScriptedRunDialogs::LM_MzRHS(DesignData &d, TraceFiles &)
{
    const char *name = "LM_MzRHS";
    shown.push_back(name);
    TubeMzState state = LoadTubeMzDialog(d);
    std::array<std::array<std::string, 3>, 6> texts{};
    for (int row = 0; row < kMaxSchemes; ++row)
        texts[row] = {state.rows[row].end1Text, state.rows[row].end2Text, state.rows[row].spanText};
    for (;;) {
        // A refusal ends the loop at the next row, so no further rows are changed.
        for (int row = 0; row < schemeCount(d) && !m_refusal; ++row) {
            // The diagram type comes first, because the load character is judged under the type
            // its row has by then.
            if (const auto type = choice(name, "Przeb_Mz"))
                ChooseTubeMzDiagram(d, state, row, *type);
            // A disabled option takes no click; one that shows the answer already needs none.
            if (const auto c = choice(name, "Charobcz"))
                if (d.Charobcz[row] != *c && !ChooseTubeMzLoadCharacter(d, state, row, *c))
                    refuseAnswer(name,
                                 "Charobcz",
                                 std::to_string(*c),
                                 "scheme " + std::to_string(row + 1)
                                     + " cannot take this load character under its diagram type");
            if (auto v = field(name, "MomentZEnd1"))
                texts[row][0] = *v;
            if (auto v = field(name, "MomentZEnd2"))
                texts[row][1] = *v;
            if (auto v = field(name, "MomentZSpan"))
                texts[row][2] = *v;
        }
        // The button is asked for even after a refusal, so its answer is used up with this
        // showing. Names other than "back" and "close" count as OK.
        const std::string b = button(name);
        if (b == "back" || m_refusal) {
            BackTubeMz(d);
            return;
        }
        if (b == "close") {
            CloseTubeMz(d);
            return;
        }
        if (AcceptTubeMz(d, texts, messagesOf(name)))
            return;
        if (!hasMore(name)) {
            BackTubeMz(d);
            return;
        }
    }
}

// No choice fields are read here, so `m_refusal` plays no part; only the accept function decides
// whether the dialog closes.
void ScriptedRunDialogs::LM_SkrB(DesignData &d)
{
    const char *name = "LM_SkrB";
    shown.push_back(name);
    const GoverningLoadState state = LoadGoverningLoadDialog(d);
    std::array<std::string, 6> loads{}, eccentricities{};
    for (int row = 0; row < kMaxSchemes; ++row) {
        loads[row] = state.rows[row].loadText;
        eccentricities[row] = state.rows[row].eccentricityText;
    }
    for (;;) {
        for (int row = 0; row < schemeCount(d); ++row) {
            if (auto v = field(name, "TransverseLoad"))
                loads[row] = *v;
            if (auto v = field(name, "LoadEccentricity"))
                eccentricities[row] = *v;
        }
        // Its only button is OK, which takes no answer from `answers`; taking the answer file's
        // keeps a retry from waiting on it for ever.
        (void)field(name, "button");
        if (AcceptGoverningLoad(d, loads, eccentricities, messagesOf(name)))
            return;
        if (!hasMore(name)) {
            // The window cannot close on this input: the run stops instead.
            d.CheckOk = kFalse;
            return;
        }
    }
}

// `window` is an `LtbWindow` value passed as an int. The method is applied before the sketch or
// bracing option, which can be picked only under method 2.
void ScriptedRunDialogs::ltbDialog(DesignData &d, int window)
{
    const auto w = static_cast<LtbWindow>(window);
    const char *name = ltbWindowName(w);
    shown.push_back(name);
    LtbDialogState state = LoadLtbDialog(d, w);
    for (;;) {
        if (const auto m = choice(name, "method"))
            ChooseLtbMethod(d, state, *m);
        // A pick is possible only under method 2; one that repeats the pick needs no click.
        if (w != LtbWindow::CorMSt) {
            // Answers count from 1 and the state from 0: `sketch` = 3 is compared with and picked
            // as index 2.
            if (const auto p = choice(name, "sketch"))
                if (state.chosenSketch != *p - 1 && !PickLtbSketch(d, state, *p - 1))
                    refuseAnswer(name,
                                 "sketch",
                                 std::to_string(*p),
                                 "a sketch is picked only under method 2 (method = 2)");
        } else if (const auto o = choice(name, "option")) {
            // Matching the stored option is not enough: while the choices are disabled, the same
            // number must still go through `ChooseBracingOption`, so that an option given without
            // method 2 is refused.
            if (!(state.choicesEnabled && state.bracingOption == *o - 1)
                && !ChooseBracingOption(d, state, *o - 1))
                refuseAnswer(name,
                             "option",
                             std::to_string(*o),
                             "a bracing option is chosen only under method 2 (method = 2)");
        }
        // Typed values are applied after the choices, so they replace whatever text the method or
        // pick left in the state.
        if (auto v = field(name, "CriticalMoment"))
            state.mcrText = *v;
        if (auto v = field(name, "CorrectionFactorKc"))
            state.kcText = *v;
        // `button` stands first in the condition so that its answer is taken even when a refusal
        // already decides the outcome.
        if (button(name) == "back" || m_refusal) {
            BackLtbDialog(d);
            return;
        }
        if (AcceptLtbDialog(d, state, state.mcrText, state.kcText, messagesOf(name)))
            return;
        if (!hasMore(name)) {
            BackLtbDialog(d);
            return;
        }
    }
}

void ScriptedRunDialogs::LM_CorMom(DesignData &d)
{
    ltbDialog(d, static_cast<int>(LtbWindow::CorMom));
}

void ScriptedRunDialogs::LM_CorMSt(DesignData &d)
{
    ltbDialog(d, static_cast<int>(LtbWindow::CorMSt));
}

void ScriptedRunDialogs::LM_CorMomSt(DesignData &d)
{
    ltbDialog(d, static_cast<int>(LtbWindow::CorMomSt));
}

// Serves both support windows; `tube` selects the loader, the accept function and the two extra
// fields. The support number goes into `shown`, so repeated showings can be told apart.
void ScriptedRunDialogs::supportDialog(DesignData &d, TraceFiles &trace, bool tube)
{
    const char *name = tube ? "LME_Podpar" : "LME_Podpar0";
    shown.push_back(std::string(name) + " " + std::to_string(d.CurrentSupport));
    SupportDialogState state = tube ? LoadTubeSupportDialog(d) : LoadSupportDialog(d);
    SupportDialogTexts texts{state.bearingText,
                             state.momentText,
                             state.forceText,
                             state.shearText,
                             state.endDistanceText,
                             state.symbol};
    for (;;) {
        if (tube)
            if (const auto kind = choice(name, "SupportType"))
                ChooseSupportKind(d, state, *kind);
        if (auto v = field(name, "SupportBearingLength"))
            texts.bearing = *v;
        if (auto v = field(name, "SupportMoment"))
            texts.moment = *v;
        if (auto v = field(name, "SupportForce"))
            texts.force = *v;
        if (tube)
            if (auto v = field(name, "SupportShear"))
                texts.shear = *v;
        if (auto v = field(name, "SupportEndDistance"))
            texts.endDistance = *v;
        if (auto v = field(name, "SupportSymbol"))
            texts.symbol = *v;
        const std::string b = button(name);
        if (b == "exit" || m_refusal) {
            ExitSupportDialog(d, trace);
            return;
        }
        // A support point has no separate way back, so "back" is treated as a skip. Any name left
        // after this, "ok" as well as "next", means Next.
        if (b == "skip" || b == "back") {
            SkipSupportDialog(d);
            return;
        }
        const bool done = tube ? NextTubeSupportDialog(d, texts, messagesOf(name))
                               : NextSupportDialog(d, texts, messagesOf(name));
        if (done)
            return;
        if (!hasMore(name)) {
            // As for every dialog of the run: a point that cannot be checked stops the run.
            ExitSupportDialog(d, trace);
            return;
        }
    }
}

void ScriptedRunDialogs::LME_Podpar0(DesignData &d, TraceFiles &trace)
{
    supportDialog(d, trace, false);
}

void ScriptedRunDialogs::LME_Podpar(DesignData &d, TraceFiles &trace)
{
    supportDialog(d, trace, true);
}

// Only "end" and "exit" end the program. The default "ok" falls through to Back, so an unanswered
// notice goes back.
ShearNoticeAnswer ScriptedRunDialogs::LME_DuzeV(DesignData &d, TraceFiles &trace)
{
    shown.push_back("LME_DuzeV");
    const std::string b = button("LME_DuzeV");
    if (b == "end" || b == "exit") {
        ShearNoticeEnd(trace);
        return ShearNoticeAnswer::EndProgram;
    }
    ShearNoticeBack(d);
    return ShearNoticeAnswer::Back;
}

// Asks `next` directly, so an override of `button` has no effect here. The trace files are closed
// whichever answer is given, and all answers but Exit mean Back.
ReportAnswer ScriptedRunDialogs::LME_Wyniki(design::DesignData &, design::TraceFiles &trace)
{
    shown.push_back("LME_Wyniki");
    const DialogAnswer a = next("LME_Wyniki");
    trace.closeAll();
    return a == DialogAnswer::Exit ? ReportAnswer::EndProgram : ReportAnswer::Back;
}

} // namespace lm::calc
