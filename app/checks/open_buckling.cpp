#include "app/checks/open_buckling.h"

#include "app/checks/check_values.h"
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"

namespace lm::checks {

using namespace lm::design;

namespace {

void store(Buckling b, float &slenderness, float &phi, float &chi)
{
    slenderness = b.slenderness;
    phi = b.phi;
    chi = b.chi;
}

/// lengthTimesFactor / (lambda1 i), or "not computed" when either is not positive: a length, a
/// kc, an area factor or a flange ratio of 0 is a value missing, not a slenderness of 0 (chi 1).
Buckling slenderBuckling(float numerator, float lambda1, float radius, float alpha)
{
    const float den = lambda1 * radius;
    if (!(den > 0) || !(numerator > 0))
        return {};
    return bucklingCurve(numerator / den, alpha);
}

} // namespace

void ComputeOpenProfileBuckling(DesignData &d)
{
    const int s = currentScheme(d);
    if (s == 0)
        return;
    const Int16 code = d.ProfileType;
    const bool pair = isBackToBackCode(code);
    const float L = static_cast<float>(d.Dlugosc);
    const float Lz =
        (d.Stezenia == 1 ? static_cast<float>(d.BracingSpacing) : L) * d.BucklingLengthFactorZ;
    const float Ly = L * d.BucklingLengthFactorY;
    const float lambda1 = kLambda1PerEpsilon * d.Epsilon;
    const float A = d.GrossArea;
    const float iy = rootOf(quotient(d.SecondMomentY, A));
    const float n = static_cast<float>(d.ProfileCount > 0 ? d.ProfileCount : 1);
    const float r = effectiveAreaFactor(n * d.EffectiveArea[s][0], A);
    const auto ratio = static_cast<float>(d.DoubleFlangeAreaRatio);

    float iUpper = 0, iLower = 0;
    if (pair) {
        iUpper = iLower = rootOf(static_cast<float>(quotient(
            d.DoubleFlangeEffectiveSecondMomentZ, 2.0 * static_cast<double>(d.FlangePartArea))));
    } else if (isZCode(code)) {
        iUpper = rootOf(quotient(d.TopFlangePartSecondMoment, d.TopFlangePartArea));
        iLower = rootOf(quotient(d.FlangePartSecondMoment, d.FlangePartArea));
    } else {
        iUpper = iLower = rootOf(quotient(d.FlangePartSecondMoment, d.FlangePartArea));
    }

    store(slenderBuckling(Ly * r, lambda1, iy, pair ? kAlphaCurveA : kAlphaCurveB),
          d.SlendernessY[s],
          d.PhiY[s],
          d.ChiY[s]);
    // A pair whose flange parts have no effective area (ratio 0: the strip took all of it, or the
    // weak-axis step never ran) has no weak-axis and no lateral-torsional value on either route.
    const bool pairWithoutRatio = pair && !(ratio > 0);
    const Buckling z1 =
        pairWithoutRatio ? Buckling{}
                         : slenderBuckling(pair ? Lz * ratio : Lz, lambda1, iUpper, kAlphaCurveB);
    store(z1, d.SlendernessZ1[s], d.PhiZ1[s], d.ChiZ1[s]);
    if (isZCode(code))
        store(slenderBuckling(Lz, lambda1, iLower, kAlphaCurveB),
              d.SlendernessZ2[s],
              d.PhiZ2[s],
              d.ChiZ2[s]);
    else
        store(z1, d.SlendernessZ2[s], d.PhiZ2[s], d.ChiZ2[s]);

    // A positive My compresses the lower flange.
    const float My = d.CorrectedMoments[1][s];
    Buckling lt;
    if (pairWithoutRatio) {
        // lt stays not computed.
    } else if (d.LtbMethod[s] == 0) {
        const float W = My > 0 ? d.EffectiveModulusYBottom[s] : d.EffectiveModulusYTop[s];
        const float Mcr = d.CriticalMoment[s] * kNmmPerKNm;
        if (Mcr > 0 && W > 0)
            lt = bucklingCurveOfSquare(d.YieldStrength * W / Mcr, kAlphaCurveB);
    } else {
        const float kc = d.CorrectionFactorKc[s];
        float iF = iUpper;
        float length = L;
        if (d.Stezenia == 1) {
            length = static_cast<float>(d.BracingSpacing);
            if (isZCode(code))
                iF = My > 0 ? iLower : iUpper;
        } else if (isZCode(code)) {
            iF = My < 0 ? iUpper : iLower;
        }
        // For the pairs the flanges' own area ratio makes the radius an effective one; the
        // critical-moment route above is complete without it.
        const float numerator = length * kc * (pair ? ratio : 1.0f);
        lt = slenderBuckling(numerator, lambda1, iF, kAlphaCurveB);
    }
    store(lt, d.SlendernessLT[s], d.PhiLT[s], d.ChiLT[s]);
}

} // namespace lm::checks
