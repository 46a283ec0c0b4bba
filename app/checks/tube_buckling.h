#pragma once

#include "app/design/design_data.h"

namespace lm::checks {

/// Tube (code 12), scheme CurrentScheme: the elastic critical moment Mcr = (pi / L mu_z)
/// sqrt(E Iz G It) from the gross section (kNm in CriticalMoment), and lambda_LT = sqrt(fyb
/// Wy,min / Mcr) with its Phi and chi. A member of no length has no critical moment: all 0; a
/// modulus that gives no positive finite lambda_LT^2 leaves lambda_LT, Phi and chi 0.
void ComputeRhsLateralTorsionalBuckling(design::DesignData &d);

/// Tube, scheme CurrentScheme: flexural buckling about y and z, lambda = Lcr sqrt(Aeff / A) /
/// (i lambda1), with Phi and chi (SlendernessY/Z1, PhiY/Z1, ChiY/Z1); the Z2 values are left.
/// No effective area, length or radius leaves the direction's values 0: not computed.
void ComputeRhsFlexuralBuckling(design::DesignData &d);

} // namespace lm::checks
