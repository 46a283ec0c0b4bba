#pragma once

#include "app/design/design_data.h"

namespace lm::checks {

/// One interaction factor of EN 1993-1-1 Annex B Table B.1 (class 3 and 4 sections, no partial
/// factor): n = NEd / (chi Aeff fyb), k = C (1 + 0.6 lambda n), at most C (1 + 0.6 n). NEd in N,
/// Aeff in mm2, fyb in N/mm2; a resistance of 0 gives n = 0.
float interactionFactor(float C, float slenderness, float chi, float NEd, float Aeff, float fyb);

/// kyy, kzz, kzy = 0.8 kyy, kyz = kzz and, for Z+, kzz2 and kyz2 with the other flange part (any
/// other code: copies of kzz), of scheme CurrentScheme. Aeff is the effective area under N of
/// one profile, doubled for the back-to-back pairs. A scheme whose axial force is not
/// compressive gets the factors at n = 0 (kyy = Cmy, kzz = Cmz), so no factor of an earlier run
/// stays behind.
void ComputeInteractionFactors(design::DesignData &d);

} // namespace lm::checks
