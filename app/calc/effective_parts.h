#pragma once

// Effective parts of the straight walls: the two points P1, P2 that bound the ineffective zone on
// an element's notional flat part, stored per load scheme and force type, moved into the axes of
// an effective centroid, and the signs with which the two effective parts enter the sums.
// Wall-model axes (x horizontal, y vertical), mm.

#include "app/calc/calc_context.h"

namespace lm::calc {

/// The ineffective zone of one flat part: effective from the start to P1 and from P2 to the end.
struct ZonePoints
{
    float P1x = 0;
    float P1y = 0;
    float P2x = 0;
    float P2y = 0;
};

/// P1 at d1 from end 1, P2 at d2 from end 2, both measured against the length L.
ZonePoints SplitSegmentEnds(float x1, float y1, float x2, float y2, float d1, float d2, float L);

/// P1 = P2 = the mid-point: a wholly effective element.
ZonePoints ComputeSegmentMidpoint(float x1, float y1, float x2, float y2);

/// P1 = end 1, P2 at d from end 2: the effective part lies at end 2 (free edge at end 1).
ZonePoints SplitSegmentFromStart(float x1, float y1, float x2, float y2, float d, float L);

/// P1 at d from end 1, P2 = end 2: the effective part lies at end 1 (free edge at end 2).
ZonePoints SplitSegmentFromEnd(float x1, float y1, float x2, float y2, float d, float L);

/// Writes the zone into `EffectivePartCoords`(`CurrentScheme`, forceType, 1..4, part) and
/// `EffectivePartPoints`(`CurrentScheme`, forceType, 1..4, element); under force type 3 of a
/// pair also the mirrored zone (-x) into part + m (m = (`ElementCount` + 1) / 2, halves to even)
/// and element + `ElementCount`. Indices out of their bounds are refused with a soft assert.
void StoreEffectivePart(CalcContext &c, const ZonePoints &z, int forceType, int part, int element);

/// Offset of a mirrored part number: (`ElementCount` + 1) / 2 rounded half to even.
int MirroredPartOffset(int elementCount);

/// P1 and P2 of parts 1..`SectionElementCount` of (scheme, forceType) lose (dx, dy).
void ShiftEffectiveParts(CalcContext &c, int scheme, int forceType, float dx, float dy);

/// destination(1..4) = (startY(k) - x0, startZ(k) - y0, endY(k) - x0, endZ(k) - y0).
void ShiftPartCoordinates(Arr<float, 4> &destination,
                          int k,
                          const Arr<float, 56> &startY,
                          const Arr<float, 56> &startZ,
                          const Arr<float, 56> &endY,
                          const Arr<float, 56> &endZ,
                          float x0,
                          float y0);

/// `StartPartSign` and `EndPartSign` of the straight elements of one profile: -1 where the
/// effective part at that end reaches back beyond the element into the corner.
void OrientEffectiveParts(CalcContext &c,
                          const Arr2<float, 56, 5> &geometry,
                          int scheme,
                          int forceType);

/// As `OrientEffectiveParts`, followed for a pair by the mirrored profile.
void OrientEffectivePartsSymmetric(CalcContext &c,
                                   const Arr2<float, 56, 5> &geometry,
                                   int scheme,
                                   int forceType);

} // namespace lm::calc
