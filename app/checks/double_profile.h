#pragma once

#include "app/design/design_data.h"

namespace lm::checks {

/// Most passes of the flange iteration; a shift still moving after them keeps its last value.
inline constexpr int kMaxWeakAxisPasses = 50;

/// Reduction factor of an internal compression element, PN-EN 1993-1-5 4.4(2): 1 while
/// lambdaP <= 0.5 + sqrt(0.085 - 0.055 psi), else (lambdaP - 0.055 (3 + psi)) / lambdaP^2, and
/// always within 0..1.
float internalElementRho(float lambdaP, float psi);

/// One pass of the flange iteration with the neutral axis shifted by e away from the strip:
/// the stress ratio across the flat part (extreme fibre, the lip's mid-line, at fyb), k_sigma of
/// EN 1993-1-5 Table 4.1, lambda_p at the stress of the outer end, rho of 4.4(2) and the widths
/// (be1 next to the more compressed outer end); the ineffective strip bneff and its centre xBar
/// measured from the webs' contact plane. Widths in mm.
struct WeakAxisPass
{
    float psi = 0;
    float kSigma = 0;
    float lambdaP = 0;
    float rho = 0;
    float beff = 0;
    float be1 = 0;
    float be2 = 0;
    float bneff = 0;
    float xBar = 0;
};

WeakAxisPass weakAxisPass(const design::DesignData &d, float e);

/// Back-to-back pairs (codes 14, 15, 19): the effective width of the flange compressed by
/// bending about the pair's weak axis (EN 1993-1-5 Table 4.1, internal element), the shift of
/// the neutral axis it causes, and from them the DoubleFlange* values and DoubleNeutralAxisShift.
/// Depends only on the section and the steel, not on the scheme. Every value is finite: an
/// iteration that does not settle stops after kMaxWeakAxisPasses, and a strip that would leave no
/// effective area never divides.
void ComputeDoubleProfileWeakAxis(design::DesignData &d);

} // namespace lm::checks
