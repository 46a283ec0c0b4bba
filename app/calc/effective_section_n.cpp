/*
 * Finds the effective area of the cross-section under the axial force of the current scheme, and
 * corrects the bending moments for the centroid shift that results. The notional flat widths come
 * first, because the slenderness checks and the reduction factors both read them. Each pass then
 * places the effective zones of the straight walls, treats the stiffeners and sums the area, and
 * that area feeds the stresses of the next pass until it settles. Zones, widths and thicknesses
 * are shared through `CalcContext`, so the steps must keep this order. A slenderness failure or an
 * unsolved Sigma pair clears `CheckOk` and returns false.
 */
#include "app/calc/effective_section_n.h"

#include "app/calc/distortional_buckling.h"
#include "app/calc/effective_parts.h"
#include "app/calc/effective_width.h"
#include "app/calc/segment_inertia.h"
#include "app/calc/stiffener_sections.h"
#include "app/calc/wall_elements.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/section/chord_walk.h"
#include "platform/soft_assert.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace lm::calc {

using design::formatPattern;

namespace {

/// Projection of the mid-point of bend k onto the adjoining wall: |2 r sin(phi/4)| cos(phi/4),
/// which is r |sin(phi/2)|; 0 for anything that is not a bend (row 0 included).
float bendShift(const design::DesignData &d, int k)
{
    // `buildFlatPart` passes j - 1 and j + 1 unchecked, so this range test is what protects the
    // table lookup at both ends of the section.
    if (k < 1 || k > design::kMaxElements || isStraight(d, k))
        return 0;
    // The columns of a geometry row depend on its kind: for a bend, 2 is the angle and 5 the
    // radius; for a straight wall, 1 to 4 are the start and end coordinates and 5 is the direction
    // angle.
    const auto &g = d.ElementGeometry[k];
    const float phi = g[2];
    const float r = g[5];
    // With r = 10 and a 90 degree bend: 2 * 10 * sin(22.5°) = 7.65, times cos(22.5°) gives 7.07
    // mm. `fabs` covers only the first factor, so the direction in which the bend turns does not
    // change the sign.
    return std::fabs(2 * r * std::sin(phi / 4)) * std::cos(phi / 4);
}

// The Y fields take the wall-model x and the Z fields the wall-model y. The width is not updated
// here, so a caller that moves an end must also refresh `ElementWidth`.
void setFlatPart(design::DesignData &d, int j, float sx, float sy, float ex, float ey)
{
    d.FlatPartStartY[j] = sx;
    d.FlatPartStartZ[j] = sy;
    d.FlatPartEndY[j] = ex;
    d.FlatPartEndZ[j] = ey;
}

// Taken from the stored ends and not from `ElementWidth`, so it stays right after the ends have
// been corrected.
float flatLength(const design::DesignData &d, int j)
{
    const float dx = d.FlatPartEndY[j] - d.FlatPartStartY[j];
    const float dy = d.FlatPartEndZ[j] - d.FlatPartStartZ[j];
    return std::sqrt(dx * dx + dy * dy);
}

/// Flat part of straight element j with its ends moved outward by the bends before and after.
void buildFlatPart(design::DesignData &d, int j, bool moveStart, bool moveEnd)
{
    const auto &g = d.ElementGeometry[j];
    const float ux = std::cos(g[5]);
    const float uy = std::sin(g[5]);
    const float gs = moveStart ? bendShift(d, j - 1) : 0;
    const float ge = moveEnd ? bendShift(d, j + 1) : 0;
    // The start moves against the wall direction and the end along it. A wall from (0, 0) to (0,
    // 50) between two 7.07 mm shifts becomes (0, -7.07) to (0, 57.07), with a width of 64.14 mm.
    setFlatPart(d, j, g[1] - gs * ux, g[2] - gs * uy, g[3] + ge * ux, g[4] + ge * uy);
    d.ElementWidth[j] = flatLength(d, j);
}

void traceFlatPart(CalcContext &c, int j)
{
    const auto &d = c.d;
    WriteTraceLineReal(c,
                       "Wsp. zastepcze ",
                       d.FlatPartStartY[j],
                       d.FlatPartStartZ[j],
                       d.FlatPartEndY[j],
                       d.FlatPartEndZ[j]);
}

// Each call overwrites `CheckOk`, setting it true before testing. The caller must therefore stop
// at the first failure, or the next wall would wipe it out.
bool checkSlenderness(CalcContext &c, int j)
{
    CheckElementSlenderness(c, c.d.CheckOk, j);
    return c.d.CheckOk != design::kFalse;
}

/// The Sigma web, from the notional top end of element 5 to the notional bottom end of 13.
bool checkSigmaWeb(CalcContext &c)
{
    auto &d = c.d;
    if (!design::isSigma(d))
        return true;
    // Only the two outermost points count: the folds between elements 5 and 13 are bridged by one
    // straight chord, so the height is not the developed length of the web.
    const double dx =
        static_cast<double>(d.FlatPartEndY[13]) - static_cast<double>(d.FlatPartStartY[5]);
    const double dy =
        static_cast<double>(d.FlatPartEndZ[13]) - static_cast<double>(d.FlatPartStartZ[5]);
    const double hw = std::sqrt(dx * dx + dy * dy);
    const double t = d.Thickness;
    // A ratio of exactly 500 passes. For example, 1010 mm at t = 2 mm gives 505 and stops the run.
    if (!(hw / t > 500))
        return true;
    c.messages.show("Przekroczona smukłość",
                    "Przekroczona smukłość środnika\n" + formatPattern(hw, "#####.00") + " / "
                        + formatPattern(t, "###.00") + " > 500",
                    design::MessageIcon::Critical);
    d.CheckOk = design::kFalse;
    c.trace.closeAll();
    return false;
}

ZonePoints flatPartZoneFromStart(const design::DesignData &d, int j, float beff)
{
    return SplitSegmentFromStart(d.FlatPartStartY[j],
                                 d.FlatPartStartZ[j],
                                 d.FlatPartEndY[j],
                                 d.FlatPartEndZ[j],
                                 beff,
                                 d.ElementWidth[j]);
}

ZonePoints flatPartZoneFromEnd(const design::DesignData &d, int j, float beff)
{
    return SplitSegmentFromEnd(d.FlatPartStartY[j],
                               d.FlatPartStartZ[j],
                               d.FlatPartEndY[j],
                               d.FlatPartEndZ[j],
                               beff,
                               d.ElementWidth[j]);
}

ZonePoints flatPartZoneEnds(const design::DesignData &d, int j, float d1, float d2)
{
    return SplitSegmentEnds(d.FlatPartStartY[j],
                            d.FlatPartStartZ[j],
                            d.FlatPartEndY[j],
                            d.FlatPartEndZ[j],
                            d1,
                            d2,
                            d.ElementWidth[j]);
}

// Stands for a wall without reduction: the two parts on either side of the zone points then meet
// in the middle and leave no gap.
ZonePoints flatPartMidpoint(const design::DesignData &d, int j)
{
    return ComputeSegmentMidpoint(
        d.FlatPartStartY[j], d.FlatPartStartZ[j], d.FlatPartEndY[j], d.FlatPartEndZ[j]);
}

void traceZone(CalcContext &c, const char *caption, const ZonePoints &z)
{
    WriteTraceLineReal(c, caption, z.P1x, z.P1y, z.P2x, z.P2y);
}

/// k_sigma of a lip in uniform compression: the edge-fold rule on the lip over its flange, or
/// 0.43 of Table 4.2 for the outer folds of double lips.
float lipKSigmaUniform(const design::DesignData &d, int lip, int flange)
{
    if (!HasSingleEdgeFold(d.ProfileType))
        return 0.43f;
    // The ratio is lip width over flange width, for example 20 / 60 = 0.33. A flange of zero width
    // gives 0 instead of a division by zero.
    const float bp = d.ElementWidth[flange];
    return ComputeEdgeFoldKSigma(bp > 0 ? d.ElementWidth[lip] / bp : 0.0f);
}

/// Zones of every straight element of one profile under uniform compression (or none).
void walkUnderN(CalcContext &c, int s, float f)
{
    auto &d = c.d;
    auto &it = c.trace[TraceIterations];
    const int n = elementCount(d);
    // Compression is negative. Without it the walls keep their midpoint zones and no reduction
    // factor is computed, apart from the last lip, which has its own condition.
    const bool compressed = d.AxialForce[s] < 0;
    it.line("Element pierwszy  - sila N");
    // p counts straight walls only, while j counts all elements including bends. Zones are stored
    // under p: with walls at j = 1, 3, 5, 7, 9 they go to p = 1 to 5. `sumEffectiveArea` repeats
    // this count to find them again.
    int p = 0;
    int first = 1;
    int last = n;
    if (!isTube(d)) {
        p = 1;
        ZonePoints z = flatPartMidpoint(d, 1);
        if (compressed) {
            // The lip is element 1 and its flange element 3, with the bend between them as element
            // 2. The last lip mirrors this with n and n - 2.
            const float k = lipKSigmaUniform(d, 1, 3);
            it.line("(N)ksigma " + formatPattern(k, "#0.000"));
            const float beff = ComputeReductionFactorRho(c,
                                                         1,
                                                         kOutstand,
                                                         k,
                                                         d.Epsilon,
                                                         d.ElementWidth[1],
                                                         d.ElementWidth[1],
                                                         f,
                                                         d.ElementRho[1][1]);
            z = flatPartZoneFromStart(d, 1, beff);
        }
        traceZone(c, "Wsp. prim:(N)", z);
        StoreEffectivePart(c, z, 1, 1, 1);
        // Both lips are outstand elements and are handled apart. A tube has no lips, so its loop
        // keeps the full range and treats each wall as internal.
        first = 2;
        last = n - 1;
    }
    for (int j = first; j <= last; ++j) {
        if (!isStraight(d, j))
            continue;
        ++p;
        it.line("Element nr " + formatPattern(p, "###") + " - Sila N");
        ZonePoints z = flatPartMidpoint(d, j);
        if (compressed) {
            const float k = 4.0f;
            it.line("(N)ksigma " + formatPattern(k, "#0.000"));
            const float beff = ComputeReductionFactorRho(c,
                                                         1,
                                                         kInternal,
                                                         k,
                                                         d.Epsilon,
                                                         d.ElementWidth[j],
                                                         d.ElementWidth[j],
                                                         f,
                                                         d.ElementRho[1][j]);
            // An internal wall is held at both edges, so under uniform stress each edge keeps
            // half. A 100 mm wall with 60 mm effective keeps 30 mm at each end and loses the
            // middle 40 mm.
            z = flatPartZoneEnds(d, j, beff / 2, beff / 2);
        }
        traceZone(c, "Wsp. prim:(N)", z);
        StoreEffectivePart(c, z, 1, p, j);
    }
    if (isTube(d) || n < 3)
        return;
    it.line("Element ostatni  - sila N");
    ZonePoints z = flatPartMidpoint(d, n);
    // The last lip counts as compressed also at N = 0.
    if (d.AxialForce[s] <= 0) {
        const float k = lipKSigmaUniform(d, n, n - 2);
        it.line("ksigma(N) " + formatPattern(k, "#0.000"));
        const float beff = ComputeReductionFactorRho(c,
                                                     1,
                                                     kOutstand,
                                                     k,
                                                     d.Epsilon,
                                                     d.ElementWidth[n],
                                                     d.ElementWidth[n],
                                                     f,
                                                     d.ElementRho[1][n]);
        z = flatPartZoneFromEnd(d, n, beff);
    }
    traceZone(c, "Wsp. prim:", z);
    // The loop stopped before this lip, so its number is one past the last internal wall.
    StoreEffectivePart(c, z, 1, p + 1, n);
}

/// Distortional buckling of the stiffeners under N. Returns false when a Sigma pair has no
/// solution (the run stops).
bool stiffenersUnderN(CalcContext &c, int s, float aPrev)
{
    auto &d = c.d;
    if (isTube(d)) {
        // Tubes use their own stiffener routine and skip the flange spring step, which belongs to
        // the open profiles.
        ComputeStiffenerSectionsRhs(c, 1);
    } else {
        ComputeStiffenerSections(c, 1);
        ComputeFlangeSpringStiffness(c, 1);
    }
    c.trace[TraceSprings].line("Od sily N:");
    c.trace[TraceSprings].line("===============");
    ComputeStiffenerSpringCoefficients(c,
                                       d.AxialForceInternal[s],
                                       d.DesignMomentYInternal[s],
                                       d.DesignMomentZInternal[s],
                                       s,
                                       1,
                                       d.SecondMomentY,
                                       d.SecondMomentZ,
                                       d.ProductMomentYZ);
    c.trace[TraceThickness].line("Od sily N:");
    ComputeStiffenerStresses(c, d.AxialForceInternal[s], 1, aPrev);
    // Valid only after `ComputeStiffenerStresses`, which works with the area of the previous pass.
    // The stress is uniform under N, so the Sigma solver receives the same value for both
    // stiffeners of a pair.
    const float sigma1 = c.w.StiffenerStress[1];
    if (design::isSigma(d))
        return T_zreduk2(c, c.w.PairCoefficientsN, s, sigma1, sigma1, PairUniform, sigma1);
    // Only the Sigma branch can fail; this reduction has no result to check. The span covers the
    // springs of scheme s alone.
    ReduceStiffenerThickness(c, std::span<const float>(c.w.SpringStiffnessN[s]), sigma1);
    return true;
}

/// Effective area and first moments of one profile from the stored zones.
void sumEffectiveArea(CalcContext &c, int s, float &A, float &Sx, float &Sy)
{
    auto &d = c.d;
    const int n = elementCount(d);
    const auto &zones = d.EffectivePartCoords[s][1];
    const auto &t = d.ElementThickness;
    // The arc integration receives these sums along with the straight parts, so they must start
    // from zero on each pass.
    A = Sx = Sy = 0;
    OrientEffectiveParts(c, d.ElementGeometry, s, 1);
    int q = 0;
    for (int j = 1; j <= n; ++j) {
        const auto &g = d.ElementGeometry[j];
        if (isStraight(d, j)) {
            // Must advance exactly as p does in `walkUnderN`; otherwise a wall would be summed
            // with the zone points of another.
            ++q;
            const float p1x = zones[1][q], p1y = zones[2][q];
            const float p2x = zones[3][q], p2y = zones[4][q];
            // The part beside a bend takes the thickness of that bend, so a reduction stored for
            // the bend also reaches the wall strip next to it. The free ends of the first and last
            // elements have no neighbour and use their own thickness.
            const float t1 = j == 1 ? t[1] : t[j - 1];
            const float t2 = j == n ? t[n] : t[j + 1];
            // Lengths run from the real wall end in `ElementGeometry`, not from the notional end.
            // The bends are added separately as arcs, and the notional extension would count the
            // corners twice. The sign factor lets a part be subtracted.
            const float a1 = std::sqrt((g[1] - p1x) * (g[1] - p1x) + (g[2] - p1y) * (g[2] - p1y))
                             * t1 * static_cast<float>(c.w.StartPartSign[j]);
            const float a2 = std::sqrt((g[3] - p2x) * (g[3] - p2x) + (g[4] - p2y) * (g[4] - p2y))
                             * t2 * static_cast<float>(c.w.EndPartSign[j]);
            A += a1 + a2;
            // Area times the middle of the part. A part from y = 0 to 30 with t = 2 has 60 mm2 and
            // adds (0 + 30) * 60 / 2 = 900 mm3 to Sy.
            Sx += ((p1x + g[1]) * a1 + (p2x + g[3]) * a2) / 2;
            Sy += ((p1y + g[2]) * a1 + (p2y + g[4]) * a2) / 2;
        } else if (j > 1) {
            // An arc begins where the preceding element ends, so its start point is read from that
            // row; this is also why element 1 is excluded.
            const auto &prev = d.ElementGeometry[j - 1];
            section::IntegrateArcPositive(d, j, prev[3], prev[4], A, Sx, Sy, t[j]);
        }
        c.trace[TraceIterations].line("Obliczenie Pola AA_N element (pierwsza gałąź) "
                                      + std::to_string(j) + "   " + formatPattern(A, "#####0.0")
                                      + "mm2");
    }
}

// Puts the nominal thickness back on all elements, removing stiffener reductions left by an
// earlier pass, stage or scheme.
void resetThicknesses(design::DesignData &d)
{
    const int n = sectionElementCount(d);
    for (int j = 1; j <= n; ++j)
        d.ElementThickness[j] = d.Thickness;
}

} // namespace

// Sets the factors in rows 1 to 3 to one, meaning no reduction. The clamp keeps a negative or
// oversized element count inside the table, and columns beyond the count are left as they were.
void Jedynkowanie_ro(const design::DesignData &d, Arr2<float, 3, 56> &ro)
{
    const int n = std::clamp<int>(d.ElementCount, 0, design::kMaxElements);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= n; ++j)
            ro[i][j] = 1;
}

// Returns the largest allowed width over thickness, or 0 for no limit. Bends, unlisted walls and
// unlisted profile types all give 0, which `CheckElementSlenderness` takes as passed, so a new
// profile type goes unchecked until it gets a case here.
int ElementSlendernessLimit(Int16 profileType, int j)
{
    switch (profileType) {
    case 6:
    case 10:
    case 14:
        if (j == 1 || j == 9)
            return 50;
        if (j == 3 || j == 7)
            return 60;
        return j == 5 ? 500 : 0;
    case 7:
    case 15:
        if (j == 1 || j == 13)
            return 50;
        if (j == 3 || j == 5 || j == 9 || j == 11)
            return 90;
        return j == 7 ? 500 : 0;
    case 8:
    case 19:
        if (j == 1 || j == 17)
            return 50;
        return (j == 3 || j == 15) ? 90 : 0;
    default:
        return 0;
    }
}

void CheckElementSlenderness(CalcContext &c, design::Flag &result, int j)
{
    auto &d = c.d;
    result = design::kTrue;
    const int limit = ElementSlendernessLimit(d.ProfileType, j);
    if (limit == 0 || !LM_SOFT_ASSERT(j >= 1 && j <= design::kMaxElements))
        return;
    const float ratio = d.ElementWidth[j] / d.Thickness;
    // The limit itself is allowed. A 124 mm wall with t = 2 mm gives 62, which fails a limit of
    // 60, while 120 mm gives 60 and passes.
    if (!(ratio > static_cast<float>(limit)))
        return;
    c.messages.show(
        "Przekroczona smukłość elementu",
        "Przekroczona smukłość elementu\n" + formatPattern(d.ElementWidth[j], "#####.00") + " / "
            + formatPattern(d.Thickness, "###.00") + " > " + formatPattern(limit, "###0"),
        design::MessageIcon::Critical);
    result = design::kFalse;
    // The traces are closed here because the false result makes the callers end the calculation.
    c.trace.closeAll();
}

// Fills the flat part ends and `ElementWidth` for each straight wall, stopping at the first one
// that is too slender. On a false return the later walls still hold older values, so the widths
// must not be used.
bool ComputeNotionalFlatParts(CalcContext &c)
{
    auto &d = c.d;
    auto &it = c.trace[TraceIterations];
    const int n = elementCount(d);
    if (!LM_SOFT_ASSERT(n >= 3))
        return false;
    buildFlatPart(d, 1, false, true);
    if (!checkSlenderness(c, 1))
        return false;
    it.line("Pierwszy odcinek pierwszej gałęzi- Sila N");
    traceFlatPart(c, 1);
    int k = 1;
    for (int j = 2; j <= n - 1; ++j) {
        if (!isStraight(d, j))
            continue;
        ++k;
        it.line("Odcinek " + formatPattern(k, "###") + " - Sila N");
        buildFlatPart(d, j, true, true);
        if (!checkSlenderness(c, j))
            return false;
        traceFlatPart(c, j);
    }
    if (!isTube(d)) {
        buildFlatPart(d, n, true, false);
        if (!checkSlenderness(c, n))
            return false;
        it.line("Ostatni odcinek pierwszej gałęzi - Sila N");
        traceFlatPart(c, n);
    } else {
        // The tube's first wall also starts at a bend (the last element closes the tube).
        it.line("Korekta");
        // The first wall has no element before it, so its start was not moved outward. The wall is
        // centred on the horizontal axis, so its end is mirrored: an end at 50 gives a start at
        // -50 and a width of 100.
        d.FlatPartStartZ[1] = -d.FlatPartEndZ[1];
        WriteTraceLineReal(c,
                           "Po korekcie wsp. zast-odc.1 ",
                           d.FlatPartStartY[1],
                           d.FlatPartStartZ[1],
                           d.FlatPartEndY[1],
                           d.FlatPartEndZ[1]);
        // Wall n - 1 lies opposite wall 3 and runs the other way, so its horizontal coordinates
        // are those of wall 3 with the sign changed: -50 to 50 becomes 50 to -50.
        d.FlatPartStartY[n - 1] = -d.FlatPartStartY[3];
        d.FlatPartEndY[n - 1] = -d.FlatPartEndY[3];
        WriteTraceLineReal(c,
                           "Po korekcie wsp. zast-odc.ost ",
                           d.FlatPartStartY[n - 1],
                           d.FlatPartStartZ[n - 1],
                           d.FlatPartEndY[n - 1],
                           d.FlatPartEndZ[n - 1]);
        // Both walls have new ends, and the reduction factors read `ElementWidth`, so the widths
        // computed earlier must be replaced.
        d.ElementWidth[1] = flatLength(d, 1);
        d.ElementWidth[n - 1] = flatLength(d, n - 1);
    }
    return checkSigmaWeb(c);
}

bool ComputeEffectiveSectionN(CalcContext &c)
{
    auto &d = c.d;
    auto &w = c.w;
    const int s = d.CurrentScheme;
    if (!LM_SOFT_ASSERT(s >= 1 && s <= design::kMaxSchemes))
        return false;
    if (!ComputeNotionalFlatParts(c))
        return false;

    // Done once before the loop and not between passes; the stiffener steps inside the loop work
    // on the thicknesses from here on.
    resetThicknesses(d);
    // The shift is measured from the gross centroid as the section window leaves it (a pair's
    // horizontal coordinate is its plane of symmetry), whatever an earlier scheme has stored.
    w.IterationStartCentroidX[1] = d.ProfileCount == 2 ? 0.0f : d.CentroidY;
    w.IterationStartCentroidY[1] = d.CentroidZ;
    w.CentroidShiftX = 0;
    w.IterationCountN = 0;
    // The first pass takes its stress from the gross area, and each later pass from the area found
    // before it.
    float aPrev = d.GrossArea;
    float A = d.GrossArea;
    float ex = 0;
    float ey = 0;
    auto &it = c.trace[TraceIterations];

    for (;;) {
        float f = 1;
        if (d.AxialForceInternal[s] < 0 && d.optBezp == 2 && aPrev > 0) {
            const float sigma = std::fabs(d.AxialForceInternal[s]) / aPrev;
            // f = sqrt(sigma / fy) lowers the slenderness to the stress actually reached. With N =
            // -50000 N, an area of 500 mm2 and fy = 350, sigma is 100 and f = 0.53. At or above
            // yield f stays 1, so it never exceeds full yield.
            if (d.YieldStrength > sigma)
                f = std::sqrt(sigma / d.YieldStrength);
        }
        walkUnderN(c, s, f);
        if (!stiffenersUnderN(c, s, aPrev)) {
            d.CheckOk = design::kFalse;
            return false;
        }
        // Without compression the area equals the gross area that `aPrev` started from, so the
        // change is zero and the loop ends after one pass.
        if (d.AxialForce[s] >= 0) {
            A = d.GrossArea;
            ex = ey = 0;
        } else {
            float Sx = 0, Sy = 0;
            sumEffectiveArea(c, s, A, Sx, Sy);
            ex = A > 0 ? Sx / A : 0.0f;
            ey = A > 0 ? Sy / A : 0.0f;
            // The two profiles of a pair mirror each other, so their horizontal shifts cancel, and
            // N adds nothing to the moment about the vertical axis.
            if (d.ProfileCount == 2)
                ex = 0;
        }
        d.EffectiveCentroidWallX[1] = ex;
        d.EffectiveCentroidWallY[1] = ey;
        // ex and ey are measured from the gross centroid, the origin of the wall model, so adding
        // them to the gross position gives the effective one.
        d.EffectiveSectionCentroidY[1] = d.CentroidY + ex;
        d.EffectiveSectionCentroidZ[1] = d.CentroidZ + ey;
        if (d.ProfileCount == 2 && d.AxialForce[s] < 0)
            d.EffectiveSectionCentroidY[1] = 0;
        w.CentroidShiftX = d.EffectiveSectionCentroidY[1] - w.IterationStartCentroidX[1];

        // From 500 to 480 mm2 is 4 % and calls for another pass; from 480 to 477 is 0.6 % and ends
        // the loop with A = 477.
        const float change = aPrev != 0 ? std::fabs((A - aPrev) / aPrev) : 0.0f;
        if (!(change > 0.01f)) {
            it.line("Koniec iteracji dla N");
            break;
        }
        it.line("Iterowac dalej dla N");
        aPrev = A;
        ++w.IterationCountN;
        // At most 11 passes: when the eleventh still moves by more than 1 % its values stand.
        if (w.IterationCountN > 10)
            break;
    }

    // EffectiveArea holds one profile of a pair; a pass without compression has summed nothing
    // and stands at the whole pair's gross area.
    if (!(d.AxialForce[s] < 0) && d.ProfileCount == 2)
        A = d.GrossArea / 2;
    d.EffectiveArea[s][0] = A;
    it.line("Pole Efektywne " + formatPattern(A, "#####0.00") + "mm2");
    auto &summary = c.trace[TraceSummary];
    summary.line("Efektywne pole przekroju dla ściskania: " + formatPattern(A, "#####0.0")
                 + " mm2");
    summary.line("Przesunięcie środka ciężkości: delta x = " + formatPattern(ex, "##0.0")
                 + ",  delta y = " + formatPattern(ey, "##0.0") + " mm");
    // The N stage reduces only the area; its second moments stay gross.
    d.EffectiveSecondMomentY[s][0] = d.SecondMomentY;
    d.EffectiveSecondMomentZ[s][0] = d.SecondMomentZ;

    w.CentroidShiftX = 0;
    w.IterationStartCentroidX[2] = d.EffectiveSectionCentroidY[2];
    w.IterationStartCentroidY[2] = d.EffectiveSectionCentroidZ[2];

    const float N = d.AxialForceInternal[s];
    // N acts at the shifted centroid with lever arm ey. With N = -50000 N and ey = 2 mm, a moment
    // of 1000000 N mm grows to 1100000. The Mz correction has the opposite sign, so a positive ex
    // lowers it under compression.
    w.Mxskoryg = d.DesignMomentYInternal[s] - N * ey;
    w.Myskoryg = d.DesignMomentZInternal[s] + N * ex;
    it.line("Pole AA_N " + formatPattern(A, "#####0.0") + "mm2");
    WriteTraceLineReal(c, "x_sc_N,y_sc_N i momenty skorygowane", ex, ey, w.Mxskoryg, w.Myskoryg);
    // The shift may only make a moment larger.
    if (std::fabs(w.Mxskoryg) < std::fabs(d.DesignMomentYInternal[s]))
        w.Mxskoryg = d.DesignMomentYInternal[s];
    // The original moment returns with its own sign. If -1000000 were corrected to -900000, the
    // result would again be -1000000.
    if (std::fabs(w.Myskoryg) < std::fabs(d.DesignMomentZInternal[s]))
        w.Myskoryg = d.DesignMomentZInternal[s];
    WriteTraceLineReal(
        c, "Po korekcji Mxskoryg,Myskoryg i dwa zera ", w.Mxskoryg, w.Myskoryg, 0, 0);
    // Stored after the comparison above, so these are the moments the bending passes start from:
    // row 1 for My, row 2 for Mz.
    d.CorrectedMoments[1][s] = w.Mxskoryg;
    d.CorrectedMoments[2][s] = w.Myskoryg;
    // The reductions found under N must not carry over into the bending stage, which has its own
    // stress distribution.
    resetThicknesses(d);
    return true;
}

} // namespace lm::calc
