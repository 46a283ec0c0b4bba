#pragma once

#include "app/design/design_data.h"

namespace lm::checks {

/// Tube (code 12): the six elastic moduli of the effective section of scheme CurrentScheme at the
/// tube's outer faces, mm3, from Jx of EffectiveInertiaMy, Jy of EffectiveInertiaMz and the
/// effective centroids measured from the tube's centre. A face on the centroid gives modulus 0.
void ComputeEffectiveSectionModuli(design::DesignData &d);

/// Open profiles (every code but 12): the effective moduli about y at the mid-lines of the upper
/// and the lower flange (always computed), and the lateral moments of the two flanges from the
/// eccentric transverse load, from Mz and, for Z+, from My through Iyz (kNm; all 0 while the top
/// flange is held by sheeting), of scheme CurrentScheme.
void ComputeFreeFlangeMoments(design::DesignData &d);

/// Wall-model levels the free-flange step reads for a profile code: the web's horizontal
/// coordinate (2C and 2C+ measured from the contact plane of the webs) and the vertical
/// coordinates of the upper and the lower flange, mm.
struct FlangeGeometry
{
    float webX = 0;
    float upperZ = 0;
    float lowerZ = 0;
};

FlangeGeometry flangeGeometry(const design::DesignData &d);

} // namespace lm::checks
