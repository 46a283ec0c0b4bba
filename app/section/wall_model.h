#pragma once

#include "app/design/design_data.h"

namespace lm::section {

/// Builds the mid-line model of one profile (straight walls and circular bends, walked from the
/// free end of the top lip to the free end of the bottom lip; the tube once around) from
/// `ProfileType` and the outer dimensions of the section input. Writes `ElementGeometry` and
/// `ElementDescriptors` rows 1..`ElementCount`, `ElementCount`, `ProfileCount`,
/// `SectionElementCount`, `MidlineHeight` and the mid-line flange widths of the profile.
/// Coordinates are in the profile's own frame (mm, angles in radians). Returns false for a
/// profile code that has no model (nothing is written then).
bool BuildWallModel(design::DesignData &dd);

/// The profile codes with a wall model.
bool IsKnownProfile(int profileType);

/// True for the back-to-back pairs (codes 14, 15, 19).
bool IsProfilePair(int profileType);

/// Lip angle in radians as the model uses it (degrees times 0.017453292).
float LipAngleRadians(const design::DesignData &dd);

} // namespace lm::section
