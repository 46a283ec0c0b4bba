/*
 * Locates the ineffective zone of a straight wall element as two points P1 and P2, stores it, and
 * works out the signs with which the two remaining ends enter the section sums. The split
 * functions only return points; StoreEffectivePart writes them to two tables, one by running
 * number of the straight part and one by element index. Shifting touches the by-part table alone.
 * Orientation compares zones with element geometry, so both have to be in the same axes: the
 * bending pass orients first and shifts afterwards.
 */
#include "app/calc/effective_parts.h"

#include "platform/soft_assert.h"

#include <algorithm>
#include <cmath>

namespace lm::calc {

ZonePoints SplitSegmentEnds(float x1, float y1, float x2, float y2, float d1, float d2, float L)
{
    // A flat part of no length has nothing to split (and would be divided by).
    if (!(L > 0))
        return ComputeSegmentMidpoint(x1, y1, x2, y2);
    // Linear interpolation by the fractions d1 / L and d2 / L: from x1 = 0 to x2 = 100 with L =
    // 100, d1 = 30 and d2 = 20 put P1x at 30 and P2x at 80. Nothing limits d1 + d2 to L; a larger
    // sum makes the points cross.
    return ZonePoints{x1 + (x2 - x1) * d1 / L,
                      y1 + (y2 - y1) * d1 / L,
                      x2 + (x1 - x2) * d2 / L,
                      y2 + (y1 - y2) * d2 / L};
}

ZonePoints ComputeSegmentMidpoint(float x1, float y1, float x2, float y2)
{
    const float mx = (x1 + x2) / 2;
    const float my = (y1 + y2) / 2;
    return ZonePoints{mx, my, mx, my};
}

ZonePoints SplitSegmentFromStart(float x1, float y1, float x2, float y2, float d, float L)
{
    if (!(L > 0))
        return ComputeSegmentMidpoint(x1, y1, x2, y2);
    return ZonePoints{x1, y1, x2 + (x1 - x2) * d / L, y2 + (y1 - y2) * d / L};
}

ZonePoints SplitSegmentFromEnd(float x1, float y1, float x2, float y2, float d, float L)
{
    if (!(L > 0))
        return ComputeSegmentMidpoint(x1, y1, x2, y2);
    return ZonePoints{x1 + (x2 - x1) * d / L, y1 + (y2 - y1) * d / L, x2, y2};
}

int MirroredPartOffset(int elementCount)
{
    // (n + 1) / 2 with halves to even: 9 -> 5, 13 -> 7, 17 -> 9, 8 -> 4.
    const int twice = elementCount + 1;
    const int half = twice / 2;
    if (twice % 2 == 0)
        return half;
    // Reached for an even elementCount, where the half is a tie: 10 gives twice = 11 and half = 5,
    // and the odd 5 moves up to 6.
    return half % 2 == 0 ? half : half + 1;
}

namespace {

void writeZone(Arr2<float, 4, 64> &byPart, int part, const ZonePoints &z)
{
    byPart[1][part] = z.P1x;
    byPart[2][part] = z.P1y;
    byPart[3][part] = z.P2x;
    byPart[4][part] = z.P2y;
}

void writeZone(Arr2<float, 4, 56> &byElement, int element, const ZonePoints &z)
{
    byElement[1][element] = z.P1x;
    byElement[2][element] = z.P1y;
    byElement[3][element] = z.P2x;
    byElement[4][element] = z.P2y;
}

bool validSchemeAndForce(int scheme, int forceType)
{
    return LM_SOFT_ASSERT(scheme >= 1 && scheme <= design::kMaxSchemes)
           && LM_SOFT_ASSERT(forceType >= 1 && forceType <= 3);
}

} // namespace

void StoreEffectivePart(CalcContext &c, const ZonePoints &z, int forceType, int part, int element)
{
    const int s = c.d.CurrentScheme;
    if (!validSchemeAndForce(s, forceType) || !LM_SOFT_ASSERT(part >= 1 && part <= 64)
        || !LM_SOFT_ASSERT(element >= 1 && element <= design::kMaxElements))
        return;
    writeZone(c.d.EffectivePartCoords[s][forceType], part, z);
    writeZone(c.w.EffectivePartPoints[s][forceType], element, z);
    if (forceType != 3 || c.d.ProfileCount != 2)
        return;
    // Only x changes sign. P1 stays first, so the mirrored zone still runs from the mirrored start
    // to the mirrored end. With 9 elements, part 2 on element 3 is copied to part 7 on element 12.
    const ZonePoints mirror{-z.P1x, z.P1y, -z.P2x, z.P2y};
    const int mirroredPart = part + MirroredPartOffset(c.d.ElementCount);
    const int mirroredElement = element + c.d.ElementCount;
    if (LM_SOFT_ASSERT(mirroredPart <= 64))
        writeZone(c.d.EffectivePartCoords[s][forceType], mirroredPart, mirror);
    if (LM_SOFT_ASSERT(mirroredElement <= design::kMaxElements))
        writeZone(c.w.EffectivePartPoints[s][forceType], mirroredElement, mirror);
}

void ShiftEffectiveParts(CalcContext &c, int scheme, int forceType, float dx, float dy)
{
    if (!validSchemeAndForce(scheme, forceType))
        return;
    // The subtraction works in place, so a second call without newly stored zones would move them
    // twice. EffectivePartPoints keeps the unshifted coordinates.
    auto &zones = c.d.EffectivePartCoords[scheme][forceType];
    const int last = std::min<int>(c.d.SectionElementCount, 64);
    for (int k = 1; k <= last; ++k) {
        zones[1][k] -= dx;
        zones[2][k] -= dy;
        zones[3][k] -= dx;
        zones[4][k] -= dy;
    }
}

void ShiftPartCoordinates(Arr<float, 4> &destination,
                          int k,
                          const Arr<float, 56> &startY,
                          const Arr<float, 56> &startZ,
                          const Arr<float, 56> &endY,
                          const Arr<float, 56> &endZ,
                          float x0,
                          float y0)
{
    if (!LM_SOFT_ASSERT(k >= 0 && k <= design::kMaxElements))
        return;
    destination[1] = startY[k] - x0;
    destination[2] = startZ[k] - y0;
    destination[3] = endY[k] - x0;
    destination[4] = endZ[k] - y0;
}

namespace {

bool isBendRow(const design::DesignData &d, int j)
{
    // A mirrored element borrows the descriptor of its original: with 9 elements, j = 12 reads row
    // 3. A row outside 0..30 counts as straight.
    const int row = (d.ElementCount > 0 && j > d.ElementCount) ? j - d.ElementCount : j;
    if (row < 0 || row > 30)
        return false;
    return d.ElementDescriptors[row][1] != 0;
}

/// Signs of straight element j against the zone of part i.
void orientElement(CalcContext &c,
                   const Arr2<float, 56, 5> &geometry,
                   const Arr2<float, 4, 64> &zones,
                   int j,
                   int i)
{
    c.w.StartPartSign[j] = 1;
    c.w.EndPartSign[j] = 1;
    const auto &g = geometry[j];
    const float dx = std::fabs(g[3] - g[1]);
    const float dy = std::fabs(g[4] - g[2]);
    // The coordinate along the longer projection is enough to tell whether a point lies past an
    // end. A tie counts as horizontal.
    const bool vertical = dy > dx;
    const float c1 = vertical ? g[2] : g[1];
    const float c2 = vertical ? g[4] : g[3];
    const float p1 = vertical ? zones[2][i] : zones[1][i];
    const float p2 = vertical ? zones[4][i] : zones[3][i];
    // With c1 = 0, c2 = 100 and p1 = -3 the start sign becomes -1. The area sum takes the unsigned
    // distance of 3 mm, so the sign is what turns it into a deduction. Equal ends leave both signs
    // at 1.
    if (c2 > c1) {
        if (p1 < c1)
            c.w.StartPartSign[j] = -1;
        if (p2 > c2)
            c.w.EndPartSign[j] = -1;
    } else if (c1 > c2) {
        if (p1 > c1)
            c.w.StartPartSign[j] = -1;
        if (p2 < c2)
            c.w.EndPartSign[j] = -1;
    }
}

void orientRange(CalcContext &c,
                 const Arr2<float, 56, 5> &geometry,
                 const Arr2<float, 4, 64> &zones,
                 int first,
                 int last,
                 int &part)
{
    for (int j = first; j <= last; ++j) {
        if (isBendRow(c.d, j))
            continue;
        // The part number selects the zone column, so straight elements must be counted here in
        // the order in which their zones were stored. As a reference it carries on from one range
        // to the next.
        ++part;
        if (!LM_SOFT_ASSERT(part <= 64))
            return;
        orientElement(c, geometry, zones, j, part);
    }
}

} // namespace

void OrientEffectiveParts(CalcContext &c,
                          const Arr2<float, 56, 5> &geometry,
                          int scheme,
                          int forceType)
{
    if (!validSchemeAndForce(scheme, forceType))
        return;
    int part = 0;
    const int n = std::min<int>(c.d.ElementCount, design::kMaxElements);
    orientRange(c, geometry, c.d.EffectivePartCoords[scheme][forceType], 1, n, part);
}

void OrientEffectivePartsSymmetric(CalcContext &c,
                                   const Arr2<float, 56, 5> &geometry,
                                   int scheme,
                                   int forceType)
{
    if (!validSchemeAndForce(scheme, forceType))
        return;
    const auto &zones = c.d.EffectivePartCoords[scheme][forceType];
    int part = 0;
    const int n = std::min<int>(c.d.ElementCount, design::kMaxElements);
    orientRange(c, geometry, zones, 1, n, part);
    if (c.d.ProfileCount == 2) {
        // The count is not restarted for the mirrored profile. With 9 elements, 5 of them
        // straight, the first mirrored one is part 6, the column where StoreEffectivePart put the
        // mirror of part 1.
        const int last = std::min<int>(c.d.SectionElementCount, design::kMaxElements);
        orientRange(c, geometry, zones, n + 1, last, part);
    }
}

} // namespace lm::calc
