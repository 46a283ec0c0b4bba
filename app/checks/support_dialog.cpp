/*
 * Takes the typed loads and geometry of one support point, decides whether they are usable, and
 * turns them into a web crippling resistance. NextSupportDialog drives the path: TakeSupportLoads,
 * then TakeSupportEndDistance, then category, factors, and either the pair or the single web
 * formula. Results go into the arrays of DesignData at the index given by currentSupport, where 0
 * means no point and nothing is written to the arrays. CheckOk and SupportChecked are the shared
 * outcome: a refusal clears both, and success sets both only after the resistance is stored.
 */
#include "app/checks/support_dialog.h"

#include "app/checks/check_values.h"
#include "app/checks/dialog_ranges.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lm::checks {

using namespace lm::design;

// Ratios to 228 N/mm2 drive k1, k4 and k5*, while r/t drives k2 and k5. For fyb = 350 and r/t = 2:
// k = 1.535, k1 = 0.823, k2 = 0.85, k4 = 0.882, k5 = 0.94, k5* = 0.676.
CripplingFactors cripplingFactors(float fyb, float r, float t)
{
    CripplingFactors f;
    const float rt = quotient(r, t);
    f.k = fyb / 228.0f;
    f.k1 = 1.33f - 0.33f * f.k;
    // Held between both limits: 1 is reached at r/t = 1 and 0.5 at about r/t = 4.33. k5 below has
    // an upper limit only.
    f.k2 = std::clamp(1.15f - 0.15f * rt, 0.5f, 1.0f);
    f.k3 = 1;
    f.k4 = 1.22f - 0.22f * f.k;
    f.k5 = std::min(1.06f - 0.06f * rt, 1.0f);
    // The floor of 0.6 takes over once k exceeds about 1.68, which is fyb of about 383 N/mm2.
    f.k5Star = std::max(1.49 - 0.53 * static_cast<double>(f.k), 0.6);
    f.k6 = 0.88 - 0.12 * static_cast<double>(t) / 1.9;
    return f;
}

float singleWebCrippling(
    const CripplingFactors &k, int category, float ss, float hw, float t, float fyb)
{
    const float st = quotient(ss, t);
    float Rw = 0;
    if (category == 1) {
        // The slenderness bracket turns negative once hw/t exceeds about 542; the last line then
        // returns 0.
        Rw = k.k1 * k.k2 * (9.04f - quotient(hw, 60 * t)) * (1 + 0.01f * st) * t * t * fyb;
    } else {
        // Both lines nearly meet at ss/t = 60 (1.42 and 1.41); at 80 the second one gives 1.63.
        const float bearing = st <= 60 ? 1 + 0.007f * st : 0.75f + 0.011f * st;
        Rw = k.k4 * k.k5 * (14.7f - quotient(hw, 49.5f * t)) * bearing * t * t * fyb;
    }
    // A NaN, an infinity or a negative product becomes 0, so callers can store the result without
    // testing it.
    return std::isfinite(Rw) && Rw > 0 ? Rw : 0.0f;
}

// The line reaches 1 + 150/750 = 1.2 exactly where the constant takes over, so there is no jump;
// hw/t = 100 gives 1.133.
float pairK7(float hw, float t)
{
    const float ht = quotient(hw, t);
    return ht > 150 ? 1.2f : 1 + ht / 750;
}

// Category 1 uses none of the factors in k, only k7 from the web slenderness. With ss/t = 25 the
// root is 5, and the brackets are 14.3 for category 1 and 27.55 for category 2.
float pairCrippling(const CripplingFactors &k, int category, float ss, float hw, float t, float fyb)
{
    const float root = rootOf(quotient(ss, t));
    float Rw = 0;
    if (category == 1)
        Rw = pairK7(hw, t) * (8.8f + 1.1f * root) * t * t * fyb;
    else
        Rw = static_cast<float>(k.k5Star * k.k6) * (13.2f + 2.87f * root) * t * t * fyb;
    Rw *= 2; // two webs
    return std::isfinite(Rw) && Rw > 0 ? Rw : 0.0f;
}

// Points are numbered in pairs: for scheme 3, point 5 gives " 3A" and point 6 gives " 3B".
std::string defaultSupportSymbol(int scheme, int point)
{
    return formatPattern(scheme, " #") + (point == 2 * scheme ? "B" : "A");
}

SupportDialogState LoadSupportDialog(DesignData &d)
{
    SupportDialogState state;
    const int p = currentSupport(d);
    state.point = p;
    state.caption = "Podparcie - Schemat " + std::to_string(d.CurrentScheme);
    const float hw = d.SectionHeight - d.Thickness;
    state.webHeightText = formatPattern(hw, "###0.0") + " mm";
    // The caption and web height need no point, so they are filled before this return; the array
    // reads below need a valid index.
    if (p == 0)
        return state;
    state.bearingText = formatPattern(d.SupportBearingLength[p], "###0.0");
    state.momentText = formatPattern(d.SupportMoment[p], "####0.00");
    state.forceText = formatPattern(d.SupportForce[p], "####0.00");
    state.shearText = formatPattern(d.SupportShear[p], "####0.00");
    state.endDistanceText = formatPattern(d.SupportEndDistance[p], "####0.0");
    // Stored at every opening, so a symbol typed earlier for this point is replaced by the
    // default.
    d.SupportSymbol[p] = defaultSupportSymbol(d.CurrentScheme, p);
    state.symbol = d.SupportSymbol[p];
    return state;
}

// Only marks the point and shows the text; the caller must still return false to keep the dialog
// open.
void RefuseSupportPoint(DesignData &d, int p, MessageBoxes &boxes, const char *text)
{
    boxes.show(kSupportRefusalTitle, text, MessageIcon::Critical);
    d.CheckOk = kFalse;
    d.SupportChecked[p] = kFalse;
}

// Sets the same two flags as RefuseSupportPoint but shows no box of its own, since ReadTypedNumber
// has already reported the bad text.
std::optional<float>
ReadSupportBox(DesignData &d, int p, std::string_view text, const char *what, MessageBoxes &boxes)
{
    const std::optional<float> v = ReadTypedNumber(text, what, boxes);
    if (!v) {
        d.CheckOk = kFalse;
        d.SupportChecked[p] = kFalse;
    }
    return v;
}

bool TakeSupportLoads(DesignData &d, int p, const SupportDialogTexts &texts, MessageBoxes &boxes)
{
    // Box by box; out of range, nothing is stored: LM.cfg keeps these values, and the checks
    // multiply them. A number beyond a real comes as infinity of its sign, which no range takes.
    // A negative ss as long as the longest member is no bearing either: only the small values
    // below the least one are stored and refused by their own message.
    const std::optional<float> ss = ReadSupportBox(d, p, texts.bearing, kBearingLengthBox, boxes);
    if (!ss)
        return false;
    if (std::fabs(*ss) > kBearingLengthRange.high) {
        RefuseSupportPoint(d, p, boxes, kBearingLengthOutOfRangeText);
        return false;
    }
    const std::optional<float> M = ReadSupportBox(d, p, texts.moment, kSupportMomentBox, boxes);
    if (!M)
        return false;
    if (!design::inValueRange(*M, kSupportMomentRange)) {
        RefuseSupportPoint(d, p, boxes, kSupportMomentOutOfRangeText);
        return false;
    }
    const std::optional<float> F = ReadSupportBox(d, p, texts.force, kSupportForceBox, boxes);
    if (!F)
        return false;
    // The force is judged and stored by size alone, whereas the moment above keeps its sign.
    if (!design::inValueRange(std::fabs(*F), kSupportForceRange)) {
        RefuseSupportPoint(d, p, boxes, kSupportForceOutOfRangeText);
        return false;
    }
    // All three boxes have passed by now, so a refusal above leaves the previous set intact
    // instead of a mix of old and new values.
    d.SupportBearingLength[p] = *ss;
    d.SupportMoment[p] = *M;
    d.SupportForce[p] = std::fabs(*F);
    // Runs after the store: 8 mm is kept in the data and then refused. Written as a negated
    // comparison so that a NaN is refused too.
    if (!(*ss >= kMinBearingLength)) {
        RefuseSupportPoint(d, p, boxes, kMinBearingText);
        return false;
    }
    return true;
}

bool TakeSupportEndDistance(DesignData &d,
                            int p,
                            const SupportDialogTexts &texts,
                            MessageBoxes &boxes)
{
    const std::optional<float> typed =
        ReadSupportBox(d, p, texts.endDistance, kEndDistanceBox, boxes);
    if (!typed)
        return false;
    // The sign is dropped first, so -50 counts as 50 mm; 30 mm is stored below and then refused as
    // too short.
    const float c = std::fabs(*typed);
    if (c > kEndDistanceRange.high) {
        RefuseSupportPoint(d, p, boxes, kEndDistanceOutOfRangeText);
        return false;
    }
    d.SupportEndDistance[p] = c;
    if (!(c >= kMinEndDistance)) {
        RefuseSupportPoint(d, p, boxes, kMinEndDistanceText);
        return false;
    }
    return true;
}

bool NextSupportDialog(DesignData &d, const SupportDialogTexts &texts, MessageBoxes &boxes)
{
    const int p = currentSupport(d);
    if (p == 0 || !TakeSupportLoads(d, p, texts, boxes))
        return false;
    const float ss = d.SupportBearingLength[p];
    // Stored between the two steps, so the typed symbol stays even when the end distance is
    // refused next.
    d.SupportSymbol[p] = texts.symbol;
    if (!TakeSupportEndDistance(d, p, texts, boxes))
        return false;
    const float c = d.SupportEndDistance[p];
    const float t = d.Thickness;
    const float hw = d.SectionHeight - t;
    const float fyb = d.YieldStrength;
    // The limit itself belongs to category 1: with hw = 198 mm, c = 297 gives 1 and c = 300 gives
    // 2.
    const int category = 1.5f * hw >= c ? 1 : 2;
    d.SupportCategory[p] = static_cast<Int16>(category);
    const CripplingFactors k = cripplingFactors(fyb, d.BendRadius, t);
    d.CripplingK[p] = k.k;
    d.CripplingK1[p] = k.k1;
    d.CripplingK2[p] = k.k2;
    d.CripplingK3[p] = k.k3;
    d.CripplingK4[p] = k.k4;
    d.CripplingK5[p] = k.k5;
    d.CripplingK5Star[p] = k.k5Star;
    d.CripplingK6[p] = k.k6;
    float Rw = 0;
    if (isBackToBack(d)) {
        // k7 belongs to category 1 only; 0 elsewhere says it was not used.
        d.CripplingK7[p] = category == 1 ? pairK7(hw, t) : 0.0f;
        Rw = pairCrippling(k, category, ss, hw, t, fyb);
    } else {
        d.CripplingK7[p] = 0;
        Rw = singleWebCrippling(k, category, ss, hw, t, fyb);
    }
    // The helpers work in mm2 times N/mm2 and so return newtons; this array holds kN.
    d.SupportCripplingResistance[p] = Rw * kKilonewtonsPerNewton;
    d.CheckOk = kTrue;
    d.SupportChecked[p] = kTrue;
    return true;
}

// CheckOk says whether the run goes on and SupportChecked whether this point has a result, so
// skipping sets the first and clears the second.
void SkipSupportDialog(DesignData &d)
{
    if (const int p = currentSupport(d))
        d.SupportChecked[p] = kFalse;
    d.CheckOk = kTrue;
}

// Clears the point as a skip does, but also ends the run, hence the closed traces and CheckOk
// false.
void ExitSupportDialog(DesignData &d, TraceFiles &trace)
{
    if (const int p = currentSupport(d))
        d.SupportChecked[p] = kFalse;
    trace.closeAll();
    d.CheckOk = kFalse;
}

} // namespace lm::checks
