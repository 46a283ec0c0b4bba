#include "app/checks/double_profile.h"

#include "app/checks/check_values.h"

#include <cmath>

namespace lm::checks {

float internalElementRho(float lambdaP, float psi)
{
    if (!std::isfinite(lambdaP) || lambdaP <= 0)
        return 1;
    const float limit = 0.5f + rootOf(0.085f - 0.055f * psi);
    if (lambdaP <= limit)
        return 1;
    const float rho = quotient(lambdaP - 0.055f * (3 + psi), lambdaP * lambdaP);
    return rho < 0 ? 0.0f : (rho > 1 ? 1.0f : rho);
}

namespace {

/// Notional flat width bp of the flange (EN 1993-1-3 5.1(3)), rm the mid-line bend radius.
float flatWidth(const design::DesignData &d)
{
    const float t = d.Thickness;
    const float rm = d.BendRadius + t / 2;
    return (d.FlangeWidth - t) - 0.586f * rm;
}

} // namespace

WeakAxisPass weakAxisPass(const design::DesignData &d, float e)
{
    const float b = d.FlangeWidth;
    const float t = d.Thickness;
    const float fyb = d.YieldStrength;
    const float bp = flatWidth(d);
    const float HS = (b + bp) / 2;
    const float HD = (b - bp) / 2;

    WeakAxisPass p;
    // Stresses across the flat part with the extreme fibre (the lip's mid-line) at fyb.
    const float extreme = e + b - t / 2;
    const float sigma1 = quotient(fyb * (e + HS), extreme);
    const float sigma2 = quotient(fyb * (e + HD), extreme);
    p.psi = quotient(sigma2, sigma1);
    p.kSigma = quotient(8.2f, 1.05f + p.psi);
    // Slenderness at the stress of the outer end of the flat part (EN 1993-1-5 4.4(2)).
    p.lambdaP = quotient(quotient(bp, t) * rootOf(quotient(e + HS, extreme)),
                         28.4f * d.Epsilon * rootOf(p.kSigma));
    p.rho = internalElementRho(p.lambdaP, p.psi);
    p.beff = p.rho * bp;
    p.be1 = quotient(2 * p.beff, 5 - p.psi);
    p.be2 = p.beff - p.be1;
    p.bneff = HS - p.be1 - HD - p.be2;
    p.xBar = (HS - p.be1 + HD + p.be2) / 2;
    return p;
}

void ComputeDoubleProfileWeakAxis(design::DesignData &d)
{
    const float b = d.FlangeWidth;
    const float t = d.Thickness;
    const float Af = d.FlangePartArea;
    const float dAxis = d.FlangePartAxisPosition;
    const float Jzf = d.SingleFlangeSecondMoment;

    const float bp = flatWidth(d);
    d.DoubleFlangeHalfSum = (b + bp) / 2;
    d.DoubleFlangeHalfDiff = (b - bp) / 2;

    float e = 0;
    float bneff = 0;
    float xBar = 0;
    const float tolerance = 0.002f * (b - t);
    for (int pass = 0; pass < kMaxWeakAxisPasses; ++pass) {
        const float e0 = e;
        const WeakAxisPass p = weakAxisPass(d, e);
        const float remaining = 2 * Af - t * p.bneff;
        // A strip that would take all the flange parts' area leaves nothing to shift towards.
        // After the first pass the previous pass stands whole: its strip and the shift it gave.
        // In the first there is no such pass; its strip leaves the area ratio 0, not computed.
        if (!(remaining > 0)) {
            if (pass == 0) {
                bneff = p.bneff;
                xBar = p.xBar;
            }
            break;
        }
        bneff = p.bneff;
        xBar = p.xBar;
        e = quotient(xBar * t * bneff, remaining);
        if (!(std::fabs(e - e0) > tolerance))
            break;
    }
    d.DoubleNeutralAxisShift = e;

    const double grossTwo = 2.0 * static_cast<double>(Af);
    const double effectiveTwo = grossTwo - static_cast<double>(t) * static_cast<double>(bneff);
    d.DoubleFlangeAreaRatio =
        effectiveTwo > 0 && grossTwo > 0 ? std::sqrt(effectiveTwo / grossTwo) : 0.0;
    d.DoubleFlangeSecondMomentZ = 2 * Af * (e * e + dAxis * dAxis) + 2 * Jzf;
    const auto bn = static_cast<double>(bneff);
    const double strip = static_cast<double>(t) * bn;
    const double shift = static_cast<double>(e) + static_cast<double>(xBar);
    const double Ieff = static_cast<double>(d.DoubleFlangeSecondMomentZ) - strip * bn * bn / 12.0
                        - shift * shift * strip;
    // Without an effective area of the flange parts (ratio 0) the strip's terms outweigh the
    // gross moment and Ieff turns negative: that is no section, so it is not computed (0) and the
    // report's stress checks that divide by the modulus write no number.
    const bool computed = d.DoubleFlangeAreaRatio > 0 && std::isfinite(Ieff) && Ieff > 0;
    d.DoubleFlangeEffectiveSecondMomentZ = computed ? Ieff : 0.0;
    const double modulus =
        quotient(d.DoubleFlangeEffectiveSecondMomentZ, static_cast<double>((b - t) + t / 2 + e));
    d.DoubleFlangeEffectiveModulusZ = modulus > 0 ? modulus : 0.0;
}

} // namespace lm::checks
