/*
 * Adapts the support dialog to the tube, where the point is either an end or an intermediate
 * support. Loading and the first step of Next come from the common support functions; the kind
 * kept in SupportType then decides whether Next reads a shear force or an end distance. That
 * branch yields the category and effective bearing length, from which tubeCrippling computes the
 * resistance. Only a fully accepted point sets CheckOk and SupportChecked.
 */
#include "app/checks/tube_support_dialog.h"

#include "app/calc/calc_context.h"
#include "app/checks/check_values.h"
#include "app/checks/dialog_ranges.h"
#include "app/design/unit_factors.h"

#include <cmath>
#include <optional>

namespace lm::checks {

using namespace lm::design;

namespace {

// These two numbers are what SupportType holds and what the dialog state carries as kind.
constexpr int kEndSupport = 1;
constexpr int kIntermediateSupport = 2;
/// la of category 1 and the least la of category 2, mm.
constexpr float kShortBearing = 10.0f;

} // namespace

// Interpolates between the two limits without a jump: ss = 50 and beta_V = 0.25 give 50 - 40 *
// 0.05 / 0.1 = 30 mm.
float effectiveBearingLength(float ss, float betaV)
{
    if (betaV <= 0.2f)
        return ss;
    if (betaV < 0.3f)
        return ss - (ss - kShortBearing) * (betaV - 0.2f) / 0.1f;
    return kShortBearing;
}

float tubeCrippling(float alpha, float la, float t, float r, float fyb)
{
    // 2.4 + (phi / 90)^2 with webs at phi = 90 degrees.
    constexpr float kInclination = 3.4f;
    // For la = 10 and t = 2 the bearing bracket is 0.5 + root of 0.1, about 0.816. The radius
    // bracket turns negative above r/t = 100, and the return below makes that 0.
    const float Rw = alpha * t * t * rootOf(fyb * calc::kYoungModulus)
                     * (1 - 0.1f * rootOf(quotient(r, t)))
                     * (0.5f + rootOf(quotient(0.02f * la, t))) * kInclination;
    return std::isfinite(Rw) && Rw > 0 ? Rw : 0.0f;
}

SupportDialogState LoadTubeSupportDialog(DesignData &d)
{
    SupportDialogState state = LoadSupportDialog(d);
    const int p = state.point;
    if (p == 0)
        return state;
    // Any stored value other than intermediate, an unset one included, opens as an end support,
    // and ChooseSupportKind writes that back to the data.
    const int kind = d.SupportType[p] == kIntermediateSupport ? kIntermediateSupport : kEndSupport;
    ChooseSupportKind(d, state, kind);
    return state;
}

// Keeps exactly one of the shear and end distance controls enabled, matching the one box Next will
// read for this kind.
void ChooseSupportKind(DesignData &d, SupportDialogState &state, int kind)
{
    const int p = state.point;
    if (p == 0 || (kind != kEndSupport && kind != kIntermediateSupport))
        return;
    d.SupportType[p] = static_cast<Int16>(kind);
    state.kind = kind;
    state.shearEnabled = kind == kIntermediateSupport;
    state.endDistanceEnabled = kind == kEndSupport;
}

bool NextTubeSupportDialog(DesignData &d, const SupportDialogTexts &texts, MessageBoxes &boxes)
{
    const int p = currentSupport(d);
    if (p == 0 || !TakeSupportLoads(d, p, texts, boxes))
        return false;
    const float ss = d.SupportBearingLength[p];
    d.SupportSymbol[p] = texts.symbol;
    const float t = d.Thickness;
    const float hw = d.SectionHeight - t;
    // These starting values are the intermediate support's category and the end support's bearing
    // length; each branch replaces only the other one.
    int category = 2;
    float la = kShortBearing;
    if (d.SupportType[p] == kIntermediateSupport) {
        const std::optional<float> typed =
            ReadSupportBox(d, p, texts.shear, kSupportShearBox, boxes);
        if (!typed)
            return false;
        const float shear = std::fabs(*typed);
        if (!design::inValueRange(shear, kSupportForceRange)) {
            RefuseSupportPoint(d, p, boxes, kSupportShearOutOfRangeText);
            return false;
        }
        // Stored before the reaction is tested, so it remains even if a zero force is refused
        // next.
        d.SupportShear[p] = shear;
        const float F = d.SupportForce[p];
        // beta_V divides by the reaction: without one there is no bearing length to take.
        if (!(F > 0)) {
            RefuseSupportPoint(d, p, boxes, kZeroSupportForceText);
            return false;
        }
        const float V = d.SupportShear[p];
        // V is the shear on one side and F - V on the other. F = 10 and V = 6 give |6 - 4| / 10 =
        // 0.2, so la = ss; V = 8 gives 0.6 and la = 10 mm.
        const float betaV = std::fabs(V - std::fabs(F - V)) / F;
        la = effectiveBearingLength(ss, betaV);
    } else {
        if (!TakeSupportEndDistance(d, p, texts, boxes))
            return false;
        const float c = d.SupportEndDistance[p];
        // An end support has no shear force beside it to ask for: beta_V = 1 in category 2,
        // so la is the short bearing length in either category.
        category = 1.5f * hw >= c ? 1 : 2;
    }
    d.SupportCategory[p] = static_cast<Int16>(category);
    d.SupportEffectiveBearingLength[p] = la;
    // Category 2 has about twice the coefficient of category 1, so the category matters even where
    // la is 10 mm in both.
    const float alpha = category == 1 ? 0.057f : 0.115f;
    const float Rw = tubeCrippling(alpha, la, t, d.BendRadius, d.YieldStrength);
    d.SupportCripplingResistance[p] = Rw * kKilonewtonsPerNewton;
    d.CheckOk = kTrue;
    d.SupportChecked[p] = kTrue;
    return true;
}

} // namespace lm::checks
