/*
 * Turns the load schemes typed in the main window into the moments, forces and factors of the
 * design data, and resets results before a run. The boxes are read first, then the equivalent
 * moment factors are derived, then the design moments are chosen and scaled, and last the braced
 * segment moments are compared with them; each step uses what the earlier ones stored. Steps with
 * a `CheckOk` argument set it to true on entry, so the caller must test it after each call. Most
 * scheme arrays of the design data count from 1, the window's boxes from 0.
 */
#include "app/calc/load_schemes.h"

#include "app/calc/effective_section_n.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"
#include "app/design/value_ranges.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace lm::calc {

using design::Flag;
using design::kFalse;
using design::kTrue;
using design::MessageIcon;

namespace {

/// A zero end moment of a type B or C diagram is replaced by this, so that psi has a value.
constexpr float kTinyEndMoment = 0.00001f;

// The clamp keeps the loops inside the scheme arrays whatever count is stored; with 0 they do
// nothing.
int schemeCount(const design::DesignData &d)
{
    return std::clamp<int>(d.SchemeCount, 0, design::kMaxSchemes);
}

/// psi: the smaller end moment over the larger, with its sign.
float endMomentRatio(float M1, float M2)
{
    // M2 must not be zero, which the callers ensure. 10 and -40 give -0.25; 40 and -10 give -4,
    // which is inverted to the same -0.25, so the order of the ends does not matter.
    float psi = M1 / M2;
    if (std::fabs(psi) > 1)
        psi = 1 / psi;
    return psi;
}

} // namespace

// Works on copies and stores nothing: a replaced end moment, psi and a fault are reported in the
// result for the caller to apply. On a fault cm has not been computed.
MomentFactor equivalentMomentFactor(int type, float M1, float M2, float Ms, bool distributed)
{
    MomentFactor r;
    if (type == DiagramA) {
        // A zero at either end gives psi = 0 and cm = 0.6 without a division. Ends of 10 and -40
        // give psi = -0.25 and cm = 0.5; psi below -0.5 meets the lower bound of 0.4.
        r.psi = (M1 == 0 || M2 == 0) ? 0.0f : endMomentRatio(M1, M2);
        r.psiSet = true;
        r.cm = 0.6f + 0.4f * r.psi;
        if (r.cm <= 0.4f)
            r.cm = 0.4f;
        return r;
    }
    if (type == DiagramB) {
        if (M1 == 0 && M2 == 0) {
            r.fault = DiagramFault::BothEndsZeroB;
            return r;
        }
        // Only M2 is a divisor, so a zero M1 can stay and simply gives psi = 0.
        if (M2 == 0) {
            M2 = kTinyEndMoment;
            r.end2Replaced = true;
        }
        r.psi = endMomentRatio(M1, M2);
        r.psiSet = true;
        // Mh is the end moment of larger magnitude, with its sign. For M1 = 40, M2 = -20 and Ms =
        // -20, psi and alphaS are both -0.5, so cm = 0.15 + 0.4 = 0.55 for a distributed load and
        // 0.1 + 0.4 = 0.5 otherwise.
        const float Mh = std::fabs(M1 / M2) > 1 ? M1 : M2;
        const float alphaS = Ms / Mh;
        if (std::fabs(alphaS) > 1) {
            r.fault = DiagramFault::SpanTooLargeB;
            return r;
        }
        const float psi = r.psi;
        if (alphaS >= 0)
            r.cm = 0.2f + 0.8f * alphaS;
        else if (psi >= 0)
            r.cm = distributed ? 0.1f - 0.8f * alphaS : -0.8f * alphaS;
        else
            r.cm = distributed ? 0.1f * (1 - psi) - 0.8f * alphaS : -0.2f * psi - 0.8f * alphaS;
        if (r.cm <= 0.4f)
            r.cm = 0.4f;
        return r;
    }
    // Type C.
    if (M1 == 0 && M2 == 0) {
        // These are the general formulas below at alpha_h = 0. psi stays unset, so the caller
        // keeps the ratio it had.
        r.cm = distributed ? 0.95f : 0.90f;
        return r;
    }
    if (M2 == 0) {
        M2 = kTinyEndMoment;
        r.end2Replaced = true;
    }
    r.psi = endMomentRatio(M1, M2);
    r.psiSet = true;
    if (Ms == 0) {
        // The end moments govern a diagram declared span-governed: no alpha_h to divide out.
        r.fault = DiagramFault::ZeroSpanC;
        return r;
    }
    // Here the larger end moment is divided by the span moment, the inverse of type B. For M1 =
    // -20, M2 = 5 and Ms = 40, alphaH = -0.5 and psi = -0.25, so cm = 0.9375 when distributed and
    // 0.875 otherwise.
    const float alphaH = std::fabs(M1 / M2) > 1 ? M1 / Ms : M2 / Ms;
    if (std::fabs(alphaH) > 1) {
        r.fault = DiagramFault::EndTooLargeC;
        return r;
    }
    const float psi = r.psi;
    // No lower bound is applied as in types A and B: with both ratios within -1 to 1, cm cannot
    // fall below 0.8.
    if (alphaH >= 0 || psi >= 0)
        r.cm = distributed ? 0.95f + 0.05f * alphaH : 0.90f + 0.10f * alphaH;
    else
        r.cm = distributed ? 0.95f + 0.05f * alphaH * (1 + 2 * psi)
                           : 0.90f + 0.10f * alphaH * (1 + 2 * psi);
    return r;
}

design::Message diagramFaultMessage(DiagramFault fault, int scheme, char typeLetter)
{
    design::Message m;
    m.title = "Schemat nr " + std::to_string(scheme);
    m.icon = MessageIcon::Critical;
    const std::string head = std::string("Momenty My - rozkład wg ") + typeLetter + "\r\n";
    // With no fault the text stays empty, so this is meant to be called only once a fault is
    // known.
    switch (fault) {
    case DiagramFault::BothEndsZeroB:
        m.text = head + "To jest wykres typu C a nie B!";
        break;
    case DiagramFault::SpanTooLargeB:
        m.text = head + "To nie jest wykres typu B!";
        break;
    case DiagramFault::EndTooLargeC:
        m.text = head + "To nie jest wykres typu C!";
        break;
    case DiagramFault::ZeroSpanC:
        m.text = head + "Moment w przęśle równy zero - to nie jest wykres typu C!";
        break;
    case DiagramFault::None:
        break;
    }
    return m;
}

void ReadLoadSchemes(CalcContext &c, const MainWindowInputs &in, Flag &CheckOk)
{
    design::DesignData &d = c.d;
    CheckOk = kTrue;
    const int count = schemeCount(d);
    // A text that is no number, or a value beyond what a member can carry, is refused and its
    // field kept: the run stops before it is computed with (or written to LM.cfg, whose scaled
    // formats would not hold it).
    const auto take = [&](float &field,
                          const std::string &text,
                          const design::ValueRange &range,
                          const std::string &what) {
        // A refusal does not end the loop. The remaining boxes are still read and stored, and
        // `CheckOk` stays false once set.
        if (const auto taken = design::ReadTypedNumber(text, what, range, c.messages))
            field = *taken;
        else
            CheckOk = kFalse;
    };
    for (int s = 1; s <= count; ++s) {
        d.CurrentScheme = static_cast<Int16>(s);
        const std::string scheme = " schematu " + std::to_string(s);
        take(d.MomentYEnd1[s], in.Text6[s - 1], design::kMomentRange, "Moment My.1" + scheme);
        // For a tube the box is not read and the stored Mz remains, which later becomes the design
        // moment.
        if (!design::isTube(d))
            take(d.MomentZEnd1[s], in.Text7[s - 1], design::kMomentRange, "Moment Mz" + scheme);
        // Text6 holds three blocks of six boxes: end 1 at index 0, end 2 at 6 and the span at 12,
        // hence s + 5 and s + 11 for a scheme number that starts at 1.
        take(d.MomentYEnd2[s], in.Text6[s + 5], design::kMomentRange, "Moment My.2" + scheme);
        take(d.MomentYSpan[s], in.Text6[s + 11], design::kMomentRange, "Moment My.s" + scheme);
        take(d.ShearForceZ[s], in.Text9[s - 1], design::kForceRange, "Siła poprzeczna Vz" + scheme);
        take(d.AxialForce[s], in.Text5[s - 1], design::kForceRange, "Siła osiowa N" + scheme);
    }
    // The scheme number is left one past the last scheme, so code that needs a valid scheme must
    // set it first. The next two steps do the same when they succeed.
    d.CurrentScheme = static_cast<Int16>(count + 1);
}

void ComputeEquivalentMomentFactors(CalcContext &c, Flag &CheckOk)
{
    design::DesignData &d = c.d;
    CheckOk = kTrue;
    const int count = schemeCount(d);
    for (int s = 1; s <= count; ++s) {
        d.CurrentScheme = static_cast<Int16>(s);
        const int type = d.MomentYDiagram[s][1];
        // `LoadCharacterMy` counts schemes from 0, unlike the moment arrays beside it.
        const bool distributed = d.LoadCharacterMy[s - 1] == 1;
        const MomentFactor f = equivalentMomentFactor(
            type, d.MomentYEnd1[s], d.MomentYEnd2[s], d.MomentYSpan[s], distributed);
        // Written back so that later steps work with the same end moment as the factor. This
        // happens before the fault test, so a refused scheme is changed as well.
        if (f.end2Replaced)
            d.MomentYEnd2[s] = kTinyEndMoment;
        if (f.psiSet)
            d.EndMomentRatioY[s] = f.psi;
        // The first faulty scheme ends the run. Earlier schemes already have their new factors,
        // while this one and the later ones keep their old ones.
        if (f.fault != DiagramFault::None) {
            c.messages.show(diagramFaultMessage(f.fault, s, type == DiagramB ? 'B' : 'C'));
            c.trace.closeAll();
            CheckOk = kFalse;
            return;
        }
        d.EquivalentMomentFactorY[s] = f.cm;
        d.EquivalentMomentFactorZ[s] = 1;
    }
    d.CurrentScheme = static_cast<Int16>(count + 1);
}

void PrepareDesignMoments(CalcContext &c, const MainWindowInputs &in, Flag &CheckOk)
{
    design::DesignData &d = c.d;
    CheckOk = kTrue;
    const int count = schemeCount(d);
    if (in.chkStezenia) {
        for (int s = 1; s <= count; ++s) {
            // Only type A schemes have segment moments read and checked here; for the others the
            // stored values stay as they are.
            if (d.MomentYDiagram[s][1] != DiagramA)
                continue;
            // A refused box stops the run with the scheme's segment moments as they were.
            const std::string scheme = " odcinka między stężeniami schematu " + std::to_string(s);
            const auto read = [&](const std::string &text, const char *end) {
                return design::ReadTypedNumber(text,
                                               std::string("Moment My.") + end + scheme,
                                               design::kMomentRange,
                                               c.messages);
            };
            const std::optional<float> endA = read(in.Text13[s - 1], "A");
            // End B is read only once end A has been accepted, so testing endB alone covers a
            // refusal of either box.
            const std::optional<float> endB = endA ? read(in.Text13[s + 5], "B") : std::nullopt;
            if (!endB) {
                CheckOk = kFalse;
                return;
            }
            // Stored before the range test, so values that fail it remain in the design data
            // although the run stops.
            d.SegmentMomentA[s] = *endA;
            d.SegmentMomentB[s] = *endB;
            // Sorting the ends allows any sign and order: with end moments of 30 and -10, segment
            // moments from -10 to 30 are accepted, limits included.
            const float lo = std::min(d.MomentYEnd1[s], d.MomentYEnd2[s]);
            const float hi = std::max(d.MomentYEnd1[s], d.MomentYEnd2[s]);
            const auto outside = [&](float m) {
                return m < lo || m > hi;
            };
            if (outside(d.SegmentMomentA[s]) || outside(d.SegmentMomentB[s])) {
                c.messages.show("Przypadek obciążenia " + std::to_string(s),
                                "Nieprawidłowa wartość Momentu zginającego na odc. między "
                                "usztywnieniami",
                                MessageIcon::Critical);
                CheckOk = kFalse;
                return;
            }
        }
    }
    // Starts only after the segment checks have passed for all schemes, so a failure there leaves
    // the design moments untouched.
    for (int s = 1; s <= count; ++s) {
        d.CurrentScheme = static_cast<Int16>(s);
        d.AxialForceInternal[s] = design::kNewtonsPerKilonewton * d.AxialForce[s];
        const float M1 = d.MomentYEnd1[s], M2 = d.MomentYEnd2[s], Ms = d.MomentYSpan[s];
        float my = 0;
        // The moment of largest magnitude is chosen but keeps its sign. On equal magnitudes type A
        // takes end 1 and type B end 2, which matters when the signs differ: 20 and -20 give 20
        // for A and -20 for B. Type C takes the span moment whatever the ends are.
        switch (d.MomentYDiagram[s][1]) {
        case DiagramA:
            my = std::fabs(M1) < std::fabs(M2) ? M2 : M1;
            break;
        case DiagramB:
            my = std::fabs(M2) >= std::fabs(M1) ? M2 : M1;
            if (std::fabs(my) < std::fabs(Ms))
                my = Ms;
            break;
        default:
            my = Ms;
            break;
        }
        d.DesignMomentY[s] = my;
        d.DesignMomentZ[s] = d.MomentZEnd1[s];
        // On a braced Z profile a design moment under 0.1 in magnitude is confirmed by the user.
        // Answering no stops the run with this scheme's design moments already stored but not yet
        // converted.
        if (design::isZ(d) && d.Stezenia == 1 && std::fabs(my) < 0.1f) {
            const design::MessageResult answer = c.messages.show(
                {.title = "Schemat obciążenia nr " + design::formatPattern(s, "##"),
                 .text = "Czy w deklaracji momentów zginających dla tego schematu uwzględniony "
                         "jest wpływ stężeń?",
                 .icon = MessageIcon::Question,
                 .buttons = design::MessageButtons::YesNo,
                 .help = std::string(kBracedZQuestionHelp)});
            if (answer == design::MessageResult::No) {
                CheckOk = kFalse;
                return;
            }
        }
    }
    // Kept apart from the loop above so that no moment is converted to N mm until every question
    // has been answered.
    for (int s = 1; s <= count; ++s) {
        d.DesignMomentYInternal[s] = design::kNmmPerKNm * d.DesignMomentY[s];
        d.DesignMomentZInternal[s] = design::kNmmPerKNm * d.DesignMomentZ[s];
    }
    d.CurrentScheme = static_cast<Int16>(count + 1);
}

void CheckSegmentEndMoments(CalcContext &c, const MainWindowInputs &in, Flag &CheckOk)
{
    design::DesignData &d = c.d;
    CheckOk = kTrue;
    if (d.Stezenia != 1)
        return;
    const int count = schemeCount(d);
    for (int s = 1; s <= count; ++s) {
        // The flag of the scheme's first box stands for both ends of the segment.
        if (!in.Text13Enabled[s - 1])
            continue;
        // Needs the design moments of `PrepareDesignMoments`. When bracing is not ticked in the
        // window that step does not read the segment boxes, so the values compared here are those
        // already stored.
        const float my = std::fabs(d.DesignMomentY[s]);
        const char *side = nullptr;
        // Magnitudes are compared and equality passes: a design moment of -25 refuses 30 at end A
        // but accepts 25. If both ends are too large, only the left one is reported.
        if (my < std::fabs(d.SegmentMomentA[s]))
            side = "(dot. lewego końca)";
        else if (my < std::fabs(d.SegmentMomentB[s]))
            side = "(dot. prawego końca)";
        if (side == nullptr)
            continue;
        c.messages.show("Schemat nr " + design::formatPattern(s, "##"),
                        std::string("Moment na końcu stężonego odcinka nie może\r\n"
                                    "przekraczać wartości max. momentu zginającego\r\n")
                            + side,
                        MessageIcon::Critical);
        c.trace.closeAll();
        CheckOk = kFalse;
        return;
    }
}

void SetDefaultCheckTexts(design::DesignData &d)
{
    // Fills every scheme slot, not just those in use, so each has a text even if no shear check
    // writes one.
    for (int s = 1; s <= design::kMaxSchemes; ++s) {
        d.CheckNoteShearQy[s] = "Nie sprawdzano warunku siły poprzecznej Qy";
        d.CheckNoteShearQx[s] = "Nie sprawdzano warunku siły poprzecznej Qx";
    }
}

void InitialiseCalculation(CalcContext &c, const MainWindowInputs &in)
{
    design::DesignData &d = c.d;
    // Rho starts at 1, fully effective. The reduction rule leaves rho unchanged for a plate kind
    // it does not know, so the array must hold a value before the first pass.
    Jedynkowanie_ro(d, d.ElementRho);
    SetDefaultCheckTexts(d);
    // All slots are reset, whatever the scheme count, so that nothing from an earlier run with
    // more schemes survives.
    for (int s = 1; s <= design::kMaxSchemes; ++s) {
        d.EffectiveModulusYTop[s] = 0;
        d.EffectiveModulusYBottom[s] = 0;
        d.TopFlangeMomentMy[s] = 0;
        d.TopFlangeMomentLoad[s] = 0;
        d.TopFlangeMomentMz[s] = 0;
        d.BottomFlangeMomentMy[s] = 0;
        d.BottomFlangeMomentLoad[s] = 0;
        for (int k = 0; k <= 2; ++k) {
            // The effective section starts as the gross one in all three slots, so the gross area
            // and second moments must be computed before this call.
            d.EffectiveArea[s][k] = d.GrossArea;
            d.EffectiveSecondMomentY[s][k] = d.SecondMomentY;
            d.EffectiveSecondMomentZ[s][k] = d.SecondMomentZ;
        }
    }
    // Option 2 makes `ComputeSlendernessStressFactor` relate the stress to the yield strength when
    // that is the larger.
    d.optBezp = in.optBezp0 ? 1 : 2;
    // The hidden page-number box is read like every other box; a text that is no whole number
    // in range keeps the page number as it was. The range is the header dialog's, so a number
    // one window takes never makes the run refuse it.
    if (const auto page = design::ReadTypedWholeNumber16(in.txtNr_strony,
                                                         design::kLowestFirstPage,
                                                         design::kHighestFirstPage,
                                                         "Numer pierwszej strony",
                                                         c.messages))
        d.FirstPageNumber = *page;
}

void ShowGoverningLoadDialog(CalcContext &c, RunDialogs &dialogs)
{
    design::DesignData &d = c.d;
    if (!design::isTube(d)) {
        dialogs.LM_SkrB(d);
        return;
    }
    // A tube gets no dialog; its scheme moments about z are copied from the design moments, which
    // must be ready by then.
    for (int s = 1; s <= schemeCount(d); ++s)
        d.SchemeMomentZ[s] = d.DesignMomentZ[s];
}

} // namespace lm::calc
