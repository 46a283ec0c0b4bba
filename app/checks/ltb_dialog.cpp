/*
 * Holds the logic of the three windows that ask how lateral-torsional buckling of a transversely
 * loaded scheme is assessed. Loading prepares the window state and selects the typed-kc method;
 * the choice handlers then write the method and any chosen kc to the design data at once, before
 * OK. Typed text is different: it is read, checked and stored only on OK. The scheme is fixed in
 * the state at loading, and the later steps work on that one. Back only clears ContinueCalculation
 * and does not undo choices already written.
 */
#include "app/checks/ltb_dialog.h"

#include "app/checks/check_values.h"
#include "app/checks/dialog_ranges.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"

#include <cmath>
#include <optional>
#include <string>

namespace lm::checks {

using namespace lm::design;

namespace {

/// kc of the sketch positions 0..3 (EN 1993-1-1 Table 6.6): parabolic and triangular diagrams.
constexpr std::array<float, 4> kDistributedKc = {0.90f, 0.91f, 0.94f, 1.00f};
constexpr std::array<float, 4> kConcentratedKc = {0.77f, 0.82f, 0.86f, 1.00f};
/// kc of LM_CorMSt's bracing options: one brace, more braces.
constexpr std::array<float, 2> kBracingKc = {0.800f, 0.902f};

// Separates the two windows that offer four table sketches from LM_CorMSt, which offers two
// bracing options instead; the handlers use it to ignore choices belonging to the other kind of
// window.
bool sketchWindow(LtbWindow w)
{
    return w != LtbWindow::CorMSt;
}

void showKc(const DesignData &d, LtbDialogState &state, int s, const char *pattern)
{
    state.kcText = formatPattern(d.CorrectionFactorKc[s], pattern);
}

} // namespace

const char *ltbWindowName(LtbWindow w)
{
    switch (w) {
    case LtbWindow::CorMom:
        return "LM_CorMom";
    case LtbWindow::CorMomSt:
        return "LM_CorMomSt";
    case LtbWindow::CorMSt:
        return "LM_CorMSt";
    }
    return "";
}

std::array<TableSketch, 4> tableSketches(const DesignData &d, int s)
{
    std::array<TableSketch, 4> t{};
    if (s < 1 || s > kMaxSchemes)
        return t;
    const float M1 = d.MomentYEnd1[s], M2 = d.MomentYEnd2[s], Ms = d.MomentYSpan[s];
    const bool distributed = d.LoadCharacterMy[s - 1] == 1;
    const SketchList list = distributed ? SketchList::Distributed : SketchList::Concentrated;
    const auto &kc = distributed ? kDistributedKc : kConcentratedKc;
    if (d.MomentYDiagram[s][1] == 2) { // type C: the sign of the span moment
        t[0].picture = Ms < 0 ? 4 : 3;
        // On equal end moments this branch gives picture 5 or 6, and so does the type B branch
        // with its strict comparison, so the two operators are not interchangeable.
        if (std::fabs(M2) >= std::fabs(M1))
            t[1].picture = Ms < 0 ? 6 : 5;
        else
            t[1].picture = Ms < 0 ? 8 : 7;
    } else { // type B: the signs of the end moments
        t[0].picture = M1 > 0 ? 4 : 3;
        if (std::fabs(M2) > std::fabs(M1))
            t[1].picture = M2 > 0 ? 8 : 7;
        else
            t[1].picture = M1 > 0 ? 6 : 5;
    }
    t[2].picture = Ms < 0 ? 1 : 2;
    t[3].picture = Ms > 0 ? 1 : 2;
    for (int p = 0; p < 4; ++p) {
        // The last position comes from the uniform list whatever the load, and both kc tables hold
        // 1.00 there.
        t[p].list = p == 3 ? SketchList::Uniform : list;
        t[p].kc = kc[p];
    }
    return t;
}

// Builds the moment diagram as points in a W by H area. Moments are subtracted from the baseline
// y0, so positive ones get a smaller y. A type other than 1 or 2 leaves the scale at 0 and yields
// only the length text.
MomentSketch momentSketch(const DesignData &d, int s, float W, float H)
{
    MomentSketch m;
    if (s < 1 || s > kMaxSchemes)
        return m;
    m.lengthTextAt = {0.4f * W, 0.8f * H};
    m.lengthText = "L = " + std::to_string(d.Dlugosc) + " mm";
    const float M1 = d.MomentYEnd1[s], M2 = d.MomentYEnd2[s], Ms = d.MomentYSpan[s];
    const int type = d.MomentYDiagram[s][1];
    float f = 0, y0 = 0;
    if (type == 1) {
        const float Me = std::fabs(M2) >= std::fabs(M1) ? M2 : M1;
        // The span moment and the larger end moment together fill 0.7 H. With H = 110, M1 = -20,
        // M2 = -10 and Ms = 30, f = 77 / 50 = 1.54 and y0 = floor(5.5 + 46.2) = 51, so the diagram
        // runs from y = 4.8 to 81.8.
        f = quotient(0.7f * H, std::fabs(Ms) + std::fabs(Me));
        const float R = Me > 0 ? Me : Ms;
        y0 = std::floor(0.05f * H + f * std::fabs(R));
    } else if (type == 2) {
        f = quotient(0.7f * H, std::fabs(Ms));
        y0 = std::floor(0.05f * H + f * (Ms > 0 ? Ms : 0.0f));
    }
    // A diagram of no moment has no scale: only the length is written.
    if (!(f > 0))
        return m;
    m.scale = f;
    m.y0 = y0;
    const float xl = 0.04f * W, xr = 0.94f * W;
    const float y1 = y0 - f * M1, y2 = y0 - f * M2, ys = y0 - f * Ms;
    m.baseline = {{xl, y0}, {xr, y0}};
    m.leftEnd = {{xl, y0}, {xl, y1}};
    const int character = d.LoadCharacterMy[s - 1];
    if (character == 1) {
        // The intermediate points give the distributed load's diagram its curve. Type 1 takes 0.7
        // Ms on both sides; type 2 goes 0.6 of the way from M1 to Ms, so M1 = 10 and Ms = 30 give
        // 22.
        const float yq = type == 1 ? y0 - 0.7f * f * Ms : y0 - f * (M1 + 0.6f * (Ms - M1));
        m.diagram = {{xl, y1},
                     {0.245f * W, yq},
                     {0.45f * W, ys},
                     {0.53f * W, ys},
                     {0.735f * W, yq},
                     {xr, y2}};
    } else if (character == 2) {
        m.diagram = {{xl, y1}, {0.49f * W, ys}, {xr, y2}};
    }
    m.rightEnd = {{xr, y2}, {xr, y0}};
    return m;
}

std::string ltbCaption(int scheme)
{
    return formatPattern(scheme, "##.#") + " przypadek obc.";
}

LtbDialogState LoadLtbDialog(DesignData &d, LtbWindow window)
{
    LtbDialogState state;
    state.window = window;
    state.scheme = currentScheme(d);
    state.title = window == LtbWindow::CorMom ? "Pręt niestężony" : "Pręt stężony";
    state.mcrText = "0.0";
    state.kcText = "1.0";
    // Set before the scheme test, so opening the window lets the run continue unless Back is used.
    d.ContinueCalculation = kTrue;
    const int s = state.scheme;
    if (s == 0)
        return state;
    if (sketchWindow(window)) {
        // No sketch is chosen yet, which lets OK refuse the chosen-kc method until one is picked.
        // The stored kc is not touched here; the 1.0 in the box reaches the design data only
        // through OK.
        state.chosenSketch = -1;
        ChooseLtbMethod(d, state, kMethodKcTyped);
        state.sketches = tableSketches(d, s);
        return state;
    }
    // LM_CorMSt: the first bracing option's handler, then method 1, then kc = 1 shown in the
    // kc box. The box stays open for typing, as method 1 selected says: a grey box under the
    // chosen method would only open by choosing that method again.
    state.bracingOption = 0;
    d.CorrectionFactorKc[s] = kBracingKc[0];
    showKc(d, state, s, "0.000");
    ChooseLtbMethod(d, state, kMethodKcTyped);
    d.CorrectionFactorKc[s] = 1;
    showKc(d, state, s, "0.000");
    return state;
}

// Makes one method current and enables only its inputs. It relies on the scheme and window already
// set in the state, and ignores a method outside 0..2.
void ChooseLtbMethod(DesignData &d, LtbDialogState &state, int method)
{
    const int s = state.scheme;
    if (s == 0 || method < 0 || method > 2)
        return;
    state.method = method;
    state.mcrEnabled = method == kMethodCriticalMoment;
    state.kcEnabled = method == kMethodKcTyped;
    state.choicesEnabled = method == kMethodKcChosen;
    // Choosing kc from the bracing options starts again at the first one, so the marked option,
    // the stored kc and the shown text agree even after another kc was shown.
    if (!sketchWindow(state.window) && method == kMethodKcChosen) {
        state.bracingOption = 0;
        d.CorrectionFactorKc[s] = kBracingKc[0];
        showKc(d, state, s, "0.000");
    }
    d.LtbMethod[s] = static_cast<Int16>(method);
}

// Takes kc from the sketches filled at loading. A pick is ignored, with false returned, unless the
// chosen-kc method is active, so it cannot overwrite kc under another method.
bool PickLtbSketch(DesignData &d, LtbDialogState &state, int position)
{
    const int s = state.scheme;
    if (s == 0 || !sketchWindow(state.window) || !state.choicesEnabled || position < 0
        || position > 3)
        return false;
    state.chosenSketch = position;
    d.CorrectionFactorKc[s] = state.sketches[position].kc;
    showKc(d, state, s, "#0.000");
    return true;
}

bool ChooseBracingOption(DesignData &d, LtbDialogState &state, int option)
{
    const int s = state.scheme;
    if (s == 0 || sketchWindow(state.window) || !state.choicesEnabled || option < 0 || option > 1)
        return false;
    state.bracingOption = option;
    d.CorrectionFactorKc[s] = kBracingKc[option];
    showKc(d, state, s, "0.000");
    return true;
}

bool AcceptLtbDialog(DesignData &d,
                     const LtbDialogState &state,
                     std::string_view mcrText,
                     std::string_view kcText,
                     MessageBoxes &boxes)
{
    const int s = state.scheme;
    if (s == 0)
        return false;
    // The stored method decides which input is read; text in the box of a method not selected is
    // never checked.
    switch (d.LtbMethod[s]) {
    case kMethodCriticalMoment: {
        const std::optional<float> mcr = ReadTypedNumber(mcrText, kCriticalMomentBox, boxes);
        if (!mcr)
            return false;
        // A finite value below the least one is the dialog's own request for Mcr; beyond a real
        // either way (infinity) it is out of the range, whose text gives the range.
        if (std::isfinite(*mcr) && !(*mcr >= kMinCriticalMoment)) {
            boxes.show(kLtbRefusalTitle, kMissingMcrText, MessageIcon::Critical);
            return false;
        }
        if (!design::inValueRange(*mcr, kCriticalMomentRange)) {
            boxes.show(kLtbRefusalTitle, kCriticalMomentOutOfRangeText, MessageIcon::Critical);
            return false;
        }
        // Stored only after both checks, so a refused entry leaves the earlier Mcr in place.
        d.CriticalMoment[s] = *mcr;
        break;
    }
    case kMethodKcTyped: {
        // kc multiplies the length in the slenderness: below Table 6.6's least value (an empty
        // box reads as 0) chi_LT comes out too large, an unsafe pass; a huge kc overflows it.
        const std::optional<float> kc =
            ReadTypedNumber(kcText, kKcBox, kKcRange, boxes, kKcOutOfRangeText);
        if (!kc)
            return false;
        d.CorrectionFactorKc[s] = *kc;
        break;
    }
    default:
        // The chosen kc was already stored when it was picked, so only a missing sketch needs
        // refusing. LM_CorMSt has an option marked from loading on and passes.
        if (sketchWindow(state.window) && state.chosenSketch < 0) {
            boxes.show(kLtbRefusalTitle, kMissingSketchText, MessageIcon::Critical);
            return false;
        }
        break;
    }
    d.ContinueCalculation = kTrue;
    return true;
}

void BackLtbDialog(DesignData &d)
{
    d.ContinueCalculation = kFalse;
}

// The recommended interval is advice only: OK accepts typed values over the wider kKcRange, 0.6 to
// 10.
Message kcInformationMessage()
{
    return {"Współczynnik kc",
            "PN-EN zaleca 0.77 <= kc <= 1.00\r\nIm większy, tym bezpieczniej.",
            MessageIcon::Information,
            MessageButtons::Ok};
}

} // namespace lm::checks
