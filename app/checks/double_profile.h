#pragma once

#include "app/design/design_data.h"

namespace lm::checks {

/// Most passes of the flange iteration; a shift still moving after them keeps its last value.
inline constexpr int kMaxWeakAxisPasses = 50;

/// Reduction factor of an internal compression element, PN-EN 1993-1-5 4.4(2): 1 while
/// lambdaP <= 0.5 + sqrt(0.085 - 0.055 psi), else (lambdaP - 0.055 (3 + psi)) / lambdaP^2, and
/// always within 0..1.
float internalElementRho(float lambdaP, float psi);

/// Back-to-back pairs (codes 14, 15, 19): the effective width of the flange compressed by
/// bending about the pair's weak axis (EN 1993-1-5 Table 4.1, internal element), the shift of
/// the neutral axis it causes, and from them the DoubleFlange* values and DoubleNeutralAxisShift.
/// Depends only on the section and the steel, not on the scheme. Every value is finite: an
/// iteration that does not settle stops after kMaxWeakAxisPasses, and a strip that would leave no
/// effective area never divides.
void ComputeDoubleProfileWeakAxis(design::DesignData &d);

} // namespace lm::checks
