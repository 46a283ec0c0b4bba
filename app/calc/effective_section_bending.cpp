/*
 * Finds the effective section of a profile in bending, first for the My pass and then for the Mz
 * pass of the current scheme. A pass repeats one cycle: stresses about the present effective
 * centroid, ineffective zones, stiffener thicknesses, area and new centroid, second moments about
 * it. The cycle ends when the governing second moment settles or the repeat limit is passed; a
 * pass with zero moment takes the gross section instead. Both passes share the helpers, steered by
 * a Pass record, and communicate through CalcContext, where centroids, thicknesses and corrected
 * moments are overwritten. The Mz pass must therefore come second, and a false result stops the
 * run.
 */
#include "app/calc/effective_section_bending.h"

#include "app/calc/distortional_buckling.h"
#include "app/calc/effective_parts.h"
#include "app/calc/effective_width.h"
#include "app/calc/segment_inertia.h"
#include "app/calc/stiffener_sections.h"
#include "app/calc/trace_items.h"
#include "app/calc/wall_elements.h"
#include "app/design/number_format.h"
#include "app/design/unit_factors.h"
#include "app/section/chord_walk.h"
#include "platform/soft_assert.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace lm::calc {

using design::formatPattern;

namespace {

/// Which of the two bending passes runs; the pass's moment is `Mxskoryg` or `Myskoryg`.
struct Pass
{
    int forceType;  ///< 2 My (bending about the horizontal axis), 3 Mz
    char selector;  ///< 'x' or 'y' for the bending stresses
    const char *mx; ///< trace label: "Mx" or "My"
};

// The section's y and z axes are the wall model's x and y, which is why the My pass is traced as
// "Mx" and works with Mxskoryg.
constexpr Pass kPassMy{2, 'x', "Mx"};
constexpr Pass kPassMz{3, 'y', "My"};

float passMoment(const CalcContext &c, const Pass &p)
{
    return p.forceType == 2 ? c.w.Mxskoryg : c.w.Myskoryg;
}

InertiaTriple &iterationInertia(CalcContext &c, const Pass &p)
{
    // Second moments carried over from the previous iteration: the spring coefficients are
    // computed from them and convergence is measured against them. The newest result goes to
    // effectiveInertia.
    return p.forceType == 2 ? c.w.IterationInertiaMy : c.w.IterationInertiaMz;
}

InertiaTriple &effectiveInertia(CalcContext &c, const Pass &p)
{
    return p.forceType == 2 ? c.d.EffectiveInertiaMy : c.d.EffectiveInertiaMz;
}

/// Stresses at the ends of the flat part of element i about the pass's effective centroid.
void flatPartStresses(CalcContext &c, const Pass &p, int i, float &s1, float &s2)
{
    // The centroid read here is the one iterate updates, which is how a shifted centroid feeds
    // back into the stresses. RelativePartPoints is a shared scratch array, overwritten at each
    // call.
    auto &d = c.d;
    ShiftPartCoordinates(c.w.RelativePartPoints,
                         i,
                         d.FlatPartStartY,
                         d.FlatPartStartZ,
                         d.FlatPartEndY,
                         d.FlatPartEndZ,
                         d.EffectiveCentroidWallX[p.forceType],
                         d.EffectiveCentroidWallY[p.forceType]);
    ComputeBendingStresses(
        c, s1, s2, c.w.RelativePartPoints, c.w.Mxskoryg, c.w.Myskoryg, p.selector);
}

float largestStress(CalcContext &c, const Pass &p)
{
    float sigmaMax = 0;
    // Runs over the whole section, a mirrored profile included, whereas the walk stops after one
    // profile. Absolute values are compared, so a tension peak can set sigmaMax as well as a
    // compression peak.
    const int last = sectionElementCount(c.d);
    for (int i = 1; i <= last; ++i) {
        if (!isStraight(c.d, i))
            continue;
        float s1 = 0, s2 = 0;
        flatPartStresses(c, p, i, s1, s2);
        sigmaMax = std::max({sigmaMax, std::fabs(s1), std::fabs(s2)});
    }
    return sigmaMax;
}

ZonePoints zoneOnFlatPart(const design::DesignData &d, int j, const ZoneWidths &z)
{
    const float x1 = d.FlatPartStartY[j], y1 = d.FlatPartStartZ[j];
    const float x2 = d.FlatPartEndY[j], y2 = d.FlatPartEndZ[j];
    if (z.wholly)
        return ComputeSegmentMidpoint(x1, y1, x2, y2);
    return SplitSegmentEnds(x1, y1, x2, y2, z.atEnd1, z.atEnd2, d.ElementWidth[j]);
}

void traceFlatPart(CalcContext &c, int j)
{
    const auto &d = c.d;
    WriteTraceLineReal(c,
                       "Zastepcze ",
                       d.FlatPartStartY[j],
                       d.FlatPartStartZ[j],
                       d.FlatPartEndY[j],
                       d.FlatPartEndZ[j]);
}

void traceZone(CalcContext &c, const char *caption, const ZonePoints &z)
{
    WriteTraceLineReal(c, caption, z.P1x, z.P1y, z.P2x, z.P2y);
}

/// Zones of a lip (outstand) under bending; `freeAtEnd1` for the first element of the walk.
ZoneWidths
lipZones(CalcContext &c, const Pass &p, int j, int flange, bool freeAtEnd1, float sigmaMax)
{
    auto &d = c.d;
    float s1 = 0, s2 = 0;
    flatPartStresses(c, p, j, s1, s2);
    // The classification wants the free edge first, whichever end of the element that is: with s1
    // = -120 and s2 = -80, freeAtEnd1 gives sf = -120 and ss = -80, otherwise the two are swapped.
    // The later width and ratio calls keep the end 1, end 2 order.
    const float sf = freeAtEnd1 ? s1 : s2;
    const float ss = freeAtEnd1 ? s2 : s1;
    const Int16 sc = ClassifyOutstandStressCase(sf, ss);
    if (sc == kOutstandNoCompression)
        return ZoneWidths{true, 0, 0};
    float k = 0;
    // With a single edge fold the buckling factor depends on the ratio of lip width to flange
    // width, not on the stress case: a 15 mm lip on a 60 mm flange passes 0.25. A flange without
    // width passes 0 and avoids the division.
    if (HasSingleEdgeFold(d.ProfileType)) {
        const float bp = d.ElementWidth[flange];
        k = ComputeEdgeFoldKSigma(bp > 0 ? d.ElementWidth[j] / bp : 0.0f);
    } else {
        k = ComputeOutstandKSigma(sc, sf, ss);
    }
    c.trace[TraceIterations].line("ksigma " + formatPattern(k, "#0.000"));
    const float b = d.ElementWidth[j];
    const CompressedWidth w = ComputeCompressedWidth(s1, s2, b);
    const float f = ComputeSlendernessStressFactor(d, s1, s2, sigmaMax);
    const float psi = ComputeStressRatio(s1, s2);
    const float beff = ComputeReductionFactorRho(
        c, psi, kOutstand, k, d.Epsilon, b, w.bc, f, d.ElementRho[p.forceType][j]);
    return SplitOutstandZones(sc, beff, w.bt, freeAtEnd1);
}

/// Zones of a wall supported on both edges under bending.
ZoneWidths internalZones(CalcContext &c, const Pass &p, int j, float sigmaMax)
{
    auto &d = c.d;
    float s1 = 0, s2 = 0;
    flatPartStresses(c, p, j, s1, s2);
    const float f = ComputeSlendernessStressFactor(d, s1, s2, sigmaMax);
    const float psi = ComputeStressRatio(s1, s2);
    const Int16 sc = ClassifyInternalStressCase(s1, s2);
    // A wall without compression is wholly effective and needs neither a buckling factor nor a
    // reduction, so the function returns before either is computed.
    if (sc == kInternalNoCompression)
        return ZoneWidths{true, 0, 0};
    const float k = ComputeInternalKSigma(sc, psi);
    const float b = d.ElementWidth[j];
    const CompressedWidth w = ComputeCompressedWidth(s1, s2, b);
    const float beff = ComputeReductionFactorRho(
        c, psi, kInternal, k, d.Epsilon, b, w.bc, f, d.ElementRho[p.forceType][j]);
    return SplitInternalZones(sc, psi, beff, w.bt);
}

/// The walk of one pass: zones of every straight element of one profile. Under Mz the lips of
/// an open profile are not reduced; they are stored wholly effective, so that the sums never
/// read zones that no pass has set.
void walk(CalcContext &c, const Pass &p, float sigmaMax)
{
    auto &d = c.d;
    auto &it = c.trace[TraceIterations];
    // Two numberings run side by side: i is the element, k the running number of the straight part
    // that selects the zone column. In an open profile of 9 elements with straight ones at the odd
    // places, element 1 is part 1, elements 3, 5 and 7 are parts 2 to 4, and element 9 is part 5.
    // The later sums count in the same way and depend on it.
    const int n = elementCount(d);
    const bool open = !isTube(d);
    int k = 0;
    if (open) {
        k = 1;
        ZonePoints z;
        if (p.forceType == 2) {
            it.line("Mxskoryg - Pierwszy element");
            traceFlatPart(c, 1);
            z = zoneOnFlatPart(d, 1, lipZones(c, p, 1, 3, true, sigmaMax));
            traceZone(c, "Wsp. prim (Mxskoryg):", z);
        } else {
            z = zoneOnFlatPart(d, 1, ZoneWidths{true, 0, 0});
        }
        StoreEffectivePart(c, z, p.forceType, 1, 1);
    }
    // A tube has no free edges, so all its straight elements are treated as walls supported on
    // both edges. In an open profile the first and last elements are lips and stay out of this
    // loop.
    const int first = open ? 2 : 1;
    const int last = open ? n - 1 : n;
    for (int i = first; i <= last; ++i) {
        if (!isStraight(d, i))
            continue;
        ++k;
        if (p.forceType == 2)
            it.line("Element posredni nr " + formatPattern(k, "###") + " - od Mxskoryg");
        else
            it.line("Element prosty nr " + formatPattern(k, "###") + " Myskoryg");
        traceFlatPart(c, i);
        const ZonePoints z = zoneOnFlatPart(d, i, internalZones(c, p, i, sigmaMax));
        traceZone(c, "Wsp. prim:", z);
        StoreEffectivePart(c, z, p.forceType, k, i);
    }
    if (!open || n < 3)
        return;
    // The last lip takes element n - 2 as its flange, with the bend n - 1 between them, just as
    // the first lip takes element 3. This is why at least three elements are required.
    ZonePoints z;
    if (p.forceType == 2) {
        it.line("Ostatni element - Mxskoryg");
        traceFlatPart(c, n);
        z = zoneOnFlatPart(d, n, lipZones(c, p, n, n - 2, false, sigmaMax));
        traceZone(c, "Wsp. prim:", z);
    } else {
        z = zoneOnFlatPart(d, n, ZoneWidths{true, 0, 0});
    }
    StoreEffectivePart(c, z, p.forceType, k + 1, n);
}

/// Stiffener sections, springs, stresses and reduced thicknesses of one bending pass, then the
/// signs of the parts. Returns false when a Sigma pair has no solution.
bool stiffeners(CalcContext &c, const Pass &p, float A, float sigmaMax)
{
    auto &d = c.d;
    auto &w = c.w;
    const int s = d.CurrentScheme;
    const float M = passMoment(c, p);
    // These are the second moments of the previous iteration, so the spring coefficients lag one
    // step behind the zones just stored by the walk.
    const InertiaTriple &J = iterationInertia(c, p);
    if (p.forceType == 2) {
        if (isTube(d)) {
            ComputeStiffenerSectionsRhs(c, 2);
        } else {
            ComputeStiffenerSections(c, 2);
            ComputeFlangeSpringStiffness(c, 2);
        }
    } else if (isTube(d)) {
        ComputeStiffenerSectionsRhs(c, 3);
    }
    auto &springs = c.trace[TraceSprings];
    springs.line(p.forceType == 2 ? "Od Mxskoryg:" : "Od Myskoryg:");
    springs.line("===============");
    ComputeStiffenerSpringCoefficients(
        c, d.AxialForceInternal[s], w.Mxskoryg, w.Myskoryg, s, p.forceType, J.Jx, J.Jy, J.Jxy);
    c.trace[TraceThickness].line(p.forceType == 2 ? "Od sily Mxskoryg:" : "Od sily Myskoryg:");
    ComputeStiffenerStresses(c, M, p.forceType, A);
    bool solved = true;
    if (p.forceType == 2) {
        // A Sigma profile solves two interacting stiffeners together, and the sign of Mxskoryg
        // selects the pair: negative takes stresses 1 and 2, positive takes 4 and 3, in that
        // order. Zero does not get here, because that case uses the gross section. Other profiles
        // reduce their stiffeners one by one.
        if (isSigma(d)) {
            const auto &st = w.StiffenerStress;
            solved = w.Mxskoryg < 0
                         ? T_zreduk2(
                             c, w.PairCoefficientsMy, s, st[1], st[2], PairBendingSide1, sigmaMax)
                         : T_zreduk2(
                             c, w.PairCoefficientsMy, s, st[4], st[3], PairBendingSide4, sigmaMax);
        } else {
            ReduceStiffenerThickness(c, std::span<const float>(w.SpringStiffnessMy[s]), sigmaMax);
        }
        // Has to run while the zones are still in the axes of ElementGeometry, that is before
        // iterate shifts them. It is done even when the pair has no solution, though the sums are
        // then skipped.
        OrientEffectiveParts(c, d.ElementGeometry, s, 2);
    } else {
        // Under Mz only a tube has its stiffener thickness reduced in this step; its springs come
        // from the table kept for Mz, not from the one for My.
        if (isTube(d))
            ReduceStiffenerThickness(c, std::span<const float>(w.SpringStiffnessMz[s]), sigmaMax);
        OrientEffectivePartsSymmetric(c, d.ElementGeometry, s, 3);
    }
    return solved;
}

/// Thicknesses of the two effective parts of straight element i: each part takes the thickness
/// of the bend at its end of the element.
void partThicknesses(const design::DesignData &d, bool mzRule, int i, int n, float &t1, float &t2)
{
    // For an inner element the neighbours are the bends: i = 3 gives t1 = t[2] and t2 = t[4]. The
    // first and last elements lack a neighbour on one side and use their own thickness there,
    // unless mzRule is set; then both parts of the lip take the thickness of its only bend.
    const auto &t = d.ElementThickness;
    if (mzRule && i == 1) {
        t1 = t2 = t[2];
    } else if (mzRule && i == n) {
        t1 = t2 = t[n - 1];
    } else {
        t1 = i == 1 ? t[1] : t[i - 1];
        t2 = i == n ? t[n] : t[i + 1];
    }
}

/// Area and first moments of one profile from the zones of the pass (gross-centroid axes).
void sumArea(CalcContext &c, const Pass &p, float &A, float &Sx, float &Sy)
{
    auto &d = c.d;
    const int s = d.CurrentScheme;
    const int n = elementCount(d);
    const auto &zones = d.EffectivePartCoords[s][p.forceType];
    // Sx collects x times area and Sy collects y times area, so Sx / A is the x of the centroid
    // and Sy / A its y.
    A = Sx = Sy = 0;
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        const auto &g = d.ElementGeometry[i];
        if (isStraight(d, i)) {
            ++k;
            float t1 = 0, t2 = 0;
            partThicknesses(d, p.forceType == 3, i, n, t1, t2);
            const float x1p = zones[1][k], y1p = zones[2][k];
            const float x2p = zones[3][k], y2p = zones[4][k];
            // The effective part runs from the element's end in the wall model to P1, not merely
            // from the end of the flat part. Its area is distance times thickness times sign, and
            // its lever is the mid-point: from x = 0 to x = 30 at t = 2 it adds 60 mm2 to A and 30
            // * 60 / 2 = 900 to Sx.
            const float A1 = std::sqrt((g[1] - x1p) * (g[1] - x1p) + (g[2] - y1p) * (g[2] - y1p))
                             * t1 * static_cast<float>(c.w.StartPartSign[i]);
            const float A2 = std::sqrt((g[3] - x2p) * (g[3] - x2p) + (g[4] - y2p) * (g[4] - y2p))
                             * t2 * static_cast<float>(c.w.EndPartSign[i]);
            A += A1 + A2;
            Sx += ((x1p + g[1]) * A1 + (x2p + g[3]) * A2) / 2;
            Sy += ((y1p + g[2]) * A1 + (y2p + g[4]) * A2) / 2;
        } else if (i > 1) {
            // An arc is integrated from the end point of the element before it, hence the test for
            // i > 1. It enters with its full length and its own, possibly reduced, thickness.
            const auto &prev = d.ElementGeometry[i - 1];
            section::IntegrateArcPositive(d, i, prev[3], prev[4], A, Sx, Sy, d.ElementThickness[i]);
        }
        if (p.forceType == 2)
            c.trace[TraceIterations].line("Obliczenie Pola AA_Mx: element " + std::to_string(i)
                                          + "   " + formatPattern(A, "#####0.0") + "mm2");
    }
}

/// Second moments of one profile about the pass's effective centroid, from the relative copy of
/// the wall model and the shifted zones.
InertiaTriple sumSecondMoments(CalcContext &c, const Pass &p)
{
    auto &d = c.d;
    const int s = d.CurrentScheme;
    const int n = elementCount(d);
    // The relative geometry and the zones must have been moved by the same centroid beforehand,
    // because the distances below are taken between points of the two.
    const auto &rel = p.forceType == 2 ? d.RelativeGeometryMy : d.RelativeGeometryMz;
    const auto &zones = d.EffectivePartCoords[s][p.forceType];
    auto &it = c.trace[TraceIterations];
    auto &buckling = c.trace[TraceBuckling];
    const std::string label = std::string("Jxy_") + p.mx;
    InertiaTriple J;
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        const auto &g = rel[i];
        if (isStraight(d, i)) {
            ++k;
            float t1 = 0, t2 = 0;
            partThicknesses(d, false, i, n, t1, t2);
            const float x1p = zones[1][k], y1p = zones[2][k];
            const float x2p = zones[3][k], y2p = zones[4][k];
            buckling.line(label);
            buckling.line(traceItems(J.Jxy));
            // Kept only so that the trace can show the increment; the sum itself builds up in J.
            const InertiaTriple before = J;
            // The two effective parts are added separately because they can differ in thickness
            // and sign. A part with sign -1 takes away the overlap with the corner, as it does in
            // the area sum.
            Oblicz10(g[1], g[2], x1p, y1p, g[5], J.Jx, J.Jy, J.Jxy, c.w.StartPartSign[i], t1);
            buckling.line("elem,x1,y1,x1',y1'," + label);
            buckling.line(p.forceType == 2 ? traceItems(i, g[1], g[2], x1p, y1p, g[5], J.Jxy)
                                           : traceItems(i, g[1], g[2], x1p, y1p, J.Jxy));
            if (p.forceType == 3) {
                it.line("Przyrosty mom.bezwl x,y i xy- cz1");
                it.line(traceItems(J.Jx - before.Jx, J.Jy - before.Jy, J.Jxy - before.Jxy));
            }
            it.line(p.forceType == 2 ? "X-Elem prosty cz. 1 " : "Po dod. Elem prosty cz. 1");
            it.line(traceItems(J.Jx, J.Jy, J.Jxy));
            const InertiaTriple half = J;
            Oblicz10(g[3], g[4], x2p, y2p, g[5], J.Jx, J.Jy, J.Jxy, c.w.EndPartSign[i], t2);
            buckling.line("elem,x2,y2,x2',y2'," + label);
            buckling.line(p.forceType == 2 ? traceItems(i, g[3], g[4], x2p, y2p, g[5], J.Jxy)
                                           : traceItems(i, g[3], g[4], x2p, y2p, J.Jxy));
            if (p.forceType == 3) {
                it.line("Przyrosty mom.bezwl x,y i xy- cz2");
                it.line(traceItems(J.Jx - half.Jx, J.Jy - half.Jy, J.Jxy - half.Jxy));
            }
            it.line(p.forceType == 2 ? "X-Elem prosty cz. 2 " : "Po dod. Elem prosty cz. 2");
            it.line(traceItems(J.Jx, J.Jy, J.Jxy));
        } else if (i > 1) {
            const auto &prev = rel[i - 1];
            const float t = d.ElementThickness[i];
            const InertiaTriple before = J;
            // Angles and radius of the relative copy are those of the model; only the start
            // point is relative.
            section::ForEachBendChord(d, i, prev[3], prev[4], [&](const section::Chord &ch) {
                Oblicz10(ch.x1, ch.y1, ch.x2, ch.y2, ch.phi, J.Jx, J.Jy, J.Jxy, 1, t);
            });
            if (p.forceType == 3) {
                it.line("Przyrosty mom.bezwl x,y i xy łuk");
                it.line(traceItems(J.Jx - before.Jx, J.Jy - before.Jy, J.Jxy - before.Jxy));
                it.line("Po dodaniu Łuku:          ");
            } else {
                it.line("X-Łuk ");
            }
            it.line(traceItems(J.Jx, J.Jy, J.Jxy));
        }
    }
    return J;
}

/// Wholly effective zones for every straight element of one profile (and the mirror of a pair
/// under Mz): what a pass without moment leaves for the later steps.
void storeWhollyEffective(CalcContext &c, const Pass &p)
{
    auto &d = c.d;
    const int n = elementCount(d);
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        if (!isStraight(d, i))
            continue;
        // Numbered as in the walk, so later steps find a zone in the same column whether or not
        // the pass had a moment. StoreEffectivePart adds the mirrored zones of a pair itself.
        ++k;
        StoreEffectivePart(c, zoneOnFlatPart(d, i, ZoneWidths{true, 0, 0}), p.forceType, k, i);
    }
}

struct PassSums
{
    float A = 0;
    InertiaTriple J;
};

/// A pass without moment: the gross section, from which every run starts. The walk would have
/// nothing to reduce and the sums would read zones no pass has refreshed.
PassSums grossSection(CalcContext &c, const Pass &p)
{
    auto &d = c.d;
    storeWhollyEffective(c, p);
    c.trace[TraceIterations].line(std::string("Naprezenia maxymalne (") + p.mx
                                  + "): " + formatPattern(0.0f, "####.### ### ###"));
    c.trace[TraceIterations].line(std::string("Koniec iteracji dla ") + p.mx);
    PassSums r;
    // These are the values of the whole section, both profiles of a pair included. The My pass
    // stores them as they are, while the Mz pass halves them.
    r.A = d.GrossArea;
    r.J = InertiaTriple{d.SecondMomentY, d.SecondMomentZ, d.ProductMomentYZ};
    effectiveInertia(c, p) = r.J;
    const int f = p.forceType;
    d.EffectiveSectionCentroidY[f] = d.CentroidY + d.EffectiveCentroidWallX[f];
    d.EffectiveSectionCentroidZ[f] = d.CentroidZ + d.EffectiveCentroidWallY[f];
    // Under My the pair stays symmetric about the vertical axis, so its centroid has no horizontal
    // offset.
    if (d.ProfileCount == 2 && f == 2)
        d.EffectiveSectionCentroidY[2] = 0;
    return r;
}

/// The iteration of one bending pass. Returns false when the run must stop; `out` holds the
/// sums of the last pass over one profile.
bool iterate(CalcContext &c, const Pass &p, const BendingIterationLimits &limits, PassSums &out)
{
    auto &d = c.d;
    auto &w = c.w;
    const int f = p.forceType;
    auto &it = c.trace[TraceIterations];
    // A reference into the context, so the count is still there after the pass has ended.
    Int16 &counter = f == 2 ? w.IterationCountMy : w.IterationCountMz;
    counter = 0;
    for (;;) {
        // The order of the cycle matters: the walk needs the peak stress, the stiffeners need the
        // stored zones, and the area needs the reduced thicknesses and the signs. Only then is the
        // new centroid known, and the second moments are taken about it.
        const float sigmaMax = largestStress(c, p);
        it.line(std::string("Naprezenia maxymalne (") + p.mx
                + "): " + formatPattern(sigmaMax, "####.### ### ###"));
        walk(c, p, sigmaMax);
        float A = 0, Sx = 0, Sy = 0;
        if (!stiffeners(c, p, A, sigmaMax)) {
            d.CheckOk = design::kFalse;
            return false;
        }
        sumArea(c, p, A, Sx, Sy);
        // Without a positive area the centroid of the previous iteration stays in place and the
        // division is avoided.
        if (A > 0) {
            if (f == 2) {
                // The My pass follows only the vertical movement. The x of the centroid keeps its
                // earlier value for a single profile and is set to 0, the axis of symmetry, for a
                // pair.
                d.EffectiveCentroidWallY[2] = Sy / A;
                if (d.ProfileCount == 2)
                    d.EffectiveCentroidWallX[2] = 0;
            } else {
                d.EffectiveCentroidWallX[3] = Sx / A;
                d.EffectiveCentroidWallY[3] = Sy / A;
            }
        }
        const float x0 = d.EffectiveCentroidWallX[f];
        const float y0 = d.EffectiveCentroidWallY[f];
        if (f == 2)
            WriteTraceLineReal(c, "Pole Ae_Mx,x_sc_Mx,y_sc_Mx ", A, x0, y0, 0);
        if (f == 2)
            CopyElementsRelativeMy(d, x0, y0);
        else
            CopyElementsRelativeMz(d, x0, y0);
        // The walk stores the zones of the straight elements anew in each iteration, so this
        // in-place shift does not add up on them. It has to follow sumArea, which works in the
        // unshifted axes.
        ShiftEffectiveParts(c, d.CurrentScheme, f, x0, y0);
        const InertiaTriple J = sumSecondMoments(c, p);
        effectiveInertia(c, p) = J;

        d.EffectiveSectionCentroidY[f] = d.CentroidY + x0;
        d.EffectiveSectionCentroidZ[f] = d.CentroidZ + y0;
        if (d.ProfileCount == 2 && f == 2)
            d.EffectiveSectionCentroidY[2] = 0;
        // Measured from the centroid at the start, which the loop does not change, so this is the
        // total shift so far and not the last step.
        w.CentroidShiftX = d.EffectiveSectionCentroidY[f] - w.IterationStartCentroidX[f];
        if (d.ProfileCount == 2 && f == 2)
            w.CentroidShiftX = 0;
        WriteTraceLineReal(c,
                           f == 2 ? "Jx_Mx, Jy_Mx, Jxy_Mx, zero: " : "Jx_My,Jy_My,Jxy_My zero:",
                           J.Jx,
                           J.Jy,
                           J.Jxy,
                           0);
        out.A = A;
        out.J = J;

        InertiaTriple &Jit = iterationInertia(c, p);
        // Only the second moment about the axis of bending decides: Jx for My, Jy for Mz. A change
        // from 800000 to 820000 mm4 is 0.025. If the previous value is not positive the change
        // counts as 0 and the iteration ends.
        const float current = f == 2 ? J.Jx : J.Jy;
        const float previous = f == 2 ? Jit.Jx : Jit.Jy;
        const float change = previous > 0 ? std::fabs(current - previous) / previous : 0.0f;
        if (!(change > limits.tolerance)) {
            it.line(std::string("Koniec iteracji dla ") + p.mx);
            return true;
        }
        it.line(std::string("Iterowac dalej dla ") + p.mx);
        if (f == 2) {
            // The stresses of the next pass ignore the product moment.
            effectiveInertia(c, p).Jxy = 0;
            // The next iteration's comparison value. It is written only after the test above,
            // which still needs the old one; on convergence it keeps the values of the iteration
            // before.
            Jit = InertiaTriple{J.Jx, J.Jy, 0};
        } else {
            Jit = J;
        }
        ++counter;
        // The first run is not a repeat: with repeats = 3 the counter reaches 4 after the fourth
        // run and the loop ends, so at most repeats + 1 runs take place. Reaching the limit is
        // reported as success, like convergence.
        if (counter > limits.repeats) {
            // Stopped by the pass limit: the last pass's sums stand, its product moment
            // included, as when the iteration converges.
            effectiveInertia(c, p) = J;
            return true;
        }
    }
}

void resetThicknesses(design::DesignData &d)
{
    // Covers the mirrored elements too, so both profiles of a pair start from the nominal
    // thickness.
    const int n = sectionElementCount(d);
    for (int j = 1; j <= n; ++j)
        d.ElementThickness[j] = d.Thickness;
}

} // namespace

bool ComputeEffectiveSectionMy(CalcContext &c, const BendingIterationLimits &limits)
{
    auto &d = c.d;
    const int s = d.CurrentScheme;
    if (!LM_SOFT_ASSERT(s >= 1 && s <= design::kMaxSchemes) || !LM_SOFT_ASSERT(d.ElementCount >= 3))
        return false;
    PassSums r;
    // Only an exact zero takes the gross section; the smallest other moment goes through the
    // iteration.
    if (c.w.Mxskoryg == 0) {
        c.w.IterationCountMy = 0;
        r = grossSection(c, kPassMy);
    } else {
        if (!iterate(c, kPassMy, limits, r))
            return false;
        // The iteration summed one profile, so a pair counts twice: 410 mm2 becomes 820 mm2. Plain
        // doubling is right for Jx and Jy because x is measured from the axis of symmetry, and the
        // product moments of mirrored halves cancel. The gross section already covers both
        // profiles and is not doubled.
        if (d.ProfileCount == 2) {
            r.A *= 2;
            r.J.Jx *= 2;
            r.J.Jy *= 2;
            r.J.Jxy = 0;
        }
    }
    d.EffectiveInertiaMy = r.J;
    d.EffectiveArea[s][1] = r.A;
    d.EffectiveSecondMomentY[s][1] = r.J.Jx;
    d.EffectiveSecondMomentZ[s][1] = r.J.Jy;
    d.EffectiveProductMomentYZ[s][1] = r.J.Jxy;
    d.CorrectedMoments[1][s] = c.w.Mxskoryg;
    // The summary depends on the design moment, not on the corrected one. Division by kMm4PerCm4
    // affects only the printed text; the stored results remain in mm4.
    if (std::fabs(d.DesignMomentY[s]) > 0.01f) {
        auto &summary = c.trace[TraceSummary];
        summary.line("Efektywne momenty bezwładności dla zginania momentem Mx:");
        summary.line("Ixe = " + formatPattern(r.J.Jx / design::kMm4PerCm4, "####0.0") + " cm4"
                     + ",  Iye = " + formatPattern(r.J.Jy / design::kMm4PerCm4, "####0.0") + " cm4"
                     + ",  Ixye = " + formatPattern(r.J.Jxy / design::kMm4PerCm4, "####0.0")
                     + " cm4");
    }
    return true;
}

bool ComputeEffectiveSectionMz(CalcContext &c, const BendingIterationLimits &limits)
{
    auto &d = c.d;
    auto &w = c.w;
    const int s = d.CurrentScheme;
    if (!LM_SOFT_ASSERT(s >= 1 && s <= design::kMaxSchemes) || !LM_SOFT_ASSERT(d.ElementCount >= 3))
        return false;
    // The hand-over again: the moments corrected from the centroid under N, never lowered.
    w.IterationStartCentroidX[3] = d.EffectiveSectionCentroidY[3];
    w.IterationStartCentroidY[3] = d.EffectiveSectionCentroidZ[3];
    w.CentroidShiftX = 0;
    const float N = d.AxialForceInternal[s];
    // The axial force acts with the offset of its effective centroid as lever. For a design moment
    // of 2000000 N mm and an offset of 4 mm, N = -50000 gives 2200000, while N = 50000 gives
    // 1800000, which the comparison below puts back to 2000000. Magnitudes are compared, so a
    // larger moment of opposite sign is kept.
    w.Mxskoryg = d.DesignMomentYInternal[s] - N * d.EffectiveCentroidWallY[1];
    w.Myskoryg = d.DesignMomentZInternal[s] + N * d.EffectiveCentroidWallX[1];
    if (std::fabs(w.Mxskoryg) < std::fabs(d.DesignMomentYInternal[s]))
        w.Mxskoryg = d.DesignMomentYInternal[s];
    if (std::fabs(w.Myskoryg) < std::fabs(d.DesignMomentZInternal[s]))
        w.Myskoryg = d.DesignMomentZInternal[s];
    // Replaces the entry made by the My pass, so both stored moments come from the same hand-over.
    d.CorrectedMoments[1][s] = w.Mxskoryg;
    d.CorrectedMoments[2][s] = w.Myskoryg;
    // Without this the thicknesses reduced during the My pass would carry over into the areas and
    // second moments for Mz.
    resetThicknesses(d);

    PassSums r;
    if (w.Myskoryg == 0) {
        w.IterationCountMz = 0;
        r = grossSection(c, kPassMz);
        // The Mz pass sums one profile of a pair; without a moment it takes that profile's share
        // of the gross section, not the whole pair's.
        if (d.ProfileCount == 2) {
            r.A /= 2;
            r.J.Jx /= 2;
            r.J.Jy /= 2;
            r.J.Jxy /= 2;
        }
    } else if (!iterate(c, kPassMz, limits, r)) {
        return false;
    }
    d.EffectiveInertiaMz = r.J;
    d.CorrectedMoments[2][s] = w.Myskoryg;
    // Column 2 holds the values of one profile of a pair, product moment included, while column 1
    // from the My pass holds those of the whole pair. A reader that combines the two columns has
    // to allow for this.
    d.EffectiveArea[s][2] = r.A;
    d.EffectiveSecondMomentY[s][2] = r.J.Jx;
    d.EffectiveSecondMomentZ[s][2] = r.J.Jy;
    d.EffectiveProductMomentYZ[s][2] = r.J.Jxy;
    return true;
}

bool ComputeEffectiveSectionBending(CalcContext &c)
{
    // If the My pass fails, the Mz pass is not started, and its columns and the corrected moments
    // keep their earlier contents.
    return ComputeEffectiveSectionMy(c) && ComputeEffectiveSectionMz(c);
}

} // namespace lm::calc
