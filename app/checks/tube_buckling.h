#pragma once

#include "app/design/design_data.h"

namespace lm::checks {

/// Tube (code 12), scheme CurrentScheme: the elastic critical moment Mcr = (pi / L mu_z)
/// sqrt(E Iz G It) from the gross section (kNm in CriticalMoment), and lambda_LT = sqrt(fyb
/// Wy,min / Mcr) with its Phi and chi. A member of no length has no critical moment: all 0.
void ComputeRhsLateralTorsionalBuckling(design::DesignData &d);

/// Tube, scheme CurrentScheme: flexural buckling about y and z, lambda = Lcr sqrt(Aeff / A) /
/// (i lambda1), with Phi and chi (SlendernessY/Z1, PhiY/Z1, ChiY/Z1); the Z2 values are left.
void ComputeRhsFlexuralBuckling(design::DesignData &d);

} // namespace lm::checks
