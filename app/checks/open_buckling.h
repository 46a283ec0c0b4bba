#pragma once

#include "app/design/design_data.h"

namespace lm::checks {

/// Open profiles (codes 6, 7, 8, 10, 14, 15, 19), scheme CurrentScheme: slenderness, Phi and chi
/// of flexural buckling about y (EN 1993-1-1 6.3.1, class 4 with Aeff), about z of the flange
/// part as a strut (Z+: of each flange part), and of lateral-torsional buckling (6.3.2.2) by the
/// critical moment (LtbMethod 0) or by the equivalent flange slenderness kc Lc / (if lambda1)
/// (6.3.2.4). fyb throughout, no partial factor. A value the section cannot give (a zero radius
/// of gyration, no critical moment, no effective area, a zero kc or length, a quotient that is
/// not finite) leaves slenderness, Phi and chi 0: not computed, never chi 1. So does a pair
/// whose DoubleFlangeAreaRatio is 0 for z and lateral-torsional buckling, on either route.
void ComputeOpenProfileBuckling(design::DesignData &d);

} // namespace lm::checks
