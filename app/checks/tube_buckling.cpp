/*
 * Computes the tube's buckling reductions for the current scheme, lateral-torsional in one
 * function and flexural about both axes in the other. Each reads the section and member values
 * from DesignData and writes its results at index s; neither uses the other's results, so their
 * order is free. The effective modulus and effective area of the scheme must be there first.
 */
#include "app/checks/tube_buckling.h"

#include "app/calc/calc_context.h"
#include "app/checks/check_values.h"
#include "app/design/unit_factors.h"

#include <cmath>

namespace lm::checks {

using namespace lm::design;

void ComputeRhsLateralTorsionalBuckling(DesignData &d)
{
    const int s = currentScheme(d);
    if (s == 0)
        return;
    constexpr float kPi = 3.1415927f;
    const float LLT = static_cast<float>(d.Dlugosc) * d.BucklingLengthFactorZ;
    const float product = calc::kYoungModulus * d.SecondMomentZ * kShearModulus * d.TorsionConstant;
    // The product of the four values (about 1e24) is taken whole; its root in double.
    const float root = product > 0 && std::isfinite(product)
                           ? static_cast<float>(std::sqrt(static_cast<double>(product)))
                           : 0.0f;
    // With no length, no positive product or an overflowed one, Mcr is not positive and the curve
    // below is skipped.
    const float Mcr = quotient(kPi, LLT) * root;
    Buckling lt;
    if (Mcr > 0)
        lt = bucklingCurveOfSquare(d.YieldStrength * d.EffectiveModulusYMin[s] / Mcr, kAlphaCurveB);
    // Written even when lt kept its defaults, so values from an earlier calculation do not linger.
    d.SlendernessLT[s] = lt.slenderness;
    d.PhiLT[s] = lt.phi;
    d.ChiLT[s] = lt.chi;
    d.CriticalMoment[s] = Mcr * kKNmPerNmm;
}

void ComputeRhsFlexuralBuckling(DesignData &d)
{
    const int s = currentScheme(d);
    if (s == 0)
        return;
    const float L = static_cast<float>(d.Dlugosc);
    const float Ly = L * d.BucklingLengthFactorY;
    const float Lz = L * d.BucklingLengthFactorZ;
    const float A = d.GrossArea;
    const float iy = rootOf(quotient(d.SecondMomentY, A));
    const float iz = rootOf(quotient(d.SecondMomentZ, A));
    // Brings the effective area into the slenderness by scaling the buckling length in curve
    // below.
    const float r = effectiveAreaFactor(d.EffectiveArea[s][0], A);
    const float lambda1 = kLambda1PerEpsilon * d.Epsilon;
    // A radius, a length or an area factor of 0 is a value missing, not a slenderness of 0.
    const auto curve = [&](float length, float i) {
        // Tested together with num before dividing, so a missing value yields a default Buckling.
        const float den = lambda1 * i;
        const float num = length * r;
        return den > 0 && num > 0 ? bucklingCurve(num / den, kAlphaCurveB) : Buckling{};
    };
    const Buckling y = curve(Ly, iy);
    const Buckling z = curve(Lz, iz);
    d.SlendernessY[s] = y.slenderness;
    d.PhiY[s] = y.phi;
    d.ChiY[s] = y.chi;
    d.SlendernessZ1[s] = z.slenderness;
    d.PhiZ1[s] = z.phi;
    d.ChiZ1[s] = z.chi;
}

} // namespace lm::checks
