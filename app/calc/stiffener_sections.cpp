/*
 * Works out the effective cross-section of each stiffener group and the stresses that follow from
 * it. ComputeStiffenerSections comes first: it leaves areas, centroids, second moments and the
 * group count of the section in the shared data. ComputeStiffenerStresses and
 * ComputeStiffenerForces then read those centroids or areas together with the effective centroid
 * of the pass, while ComputeBendingStresses works on the two ends of a flat part whose coordinates
 * are already relative. Wall-model x is stored under names ending in Y and wall-model y under
 * names ending in Z. Results also go to the trace files, so the order of the steps fixes the order
 * of the listing.
 */
#include "app/calc/stiffener_sections.h"

#include "app/calc/segment_inertia.h"
#include "app/calc/trace_items.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/section/chord_walk.h"
#include "platform/soft_assert.h"

#include <algorithm>
#include <cmath>

namespace lm::calc {

using design::formatGeneral;
using design::formatPattern;

namespace {

bool isBend(const design::DesignData &d, int e)
{
    return section::IsBend(d, e);
}

/// a / b, or 0 where b is 0 or the quotient is not finite: a stress with no stiffness behind it
/// is taken as none rather than carried on as infinity.
float safeDivide(float a, float b)
{
    if (b == 0.0f)
        return 0.0f;
    // A very small divisor can overflow single precision, as 1e30 / 1e-30 does; that quotient also
    // becomes 0.
    const float q = a / b;
    return std::isfinite(q) ? q : 0.0f;
}

// The effective parts of a straight wall run from its start to P1 and from P2 to its end; what
// lies between P1 and P2 is left out. Where the two points coincide the whole wall counts.
struct Zone
{
    float P1x, P1y, P2x, P2y;
};

Zone zoneOf(const CalcContext &c, int forceType, int e)
{
    const auto &p = c.w.EffectivePartPoints[c.d.CurrentScheme][forceType];
    // The first index picks the coordinate and the second the element.
    return Zone{p[1][e], p[2][e], p[3][e], p[4][e]};
}

float length(float xa, float ya, float xb, float yb)
{
    return std::sqrt((ya - yb) * (ya - yb) + (xa - xb) * (xa - xb));
}

} // namespace

// Walks the pieces of each group twice: once for area and first moments, which give the centroid,
// and again for second moments about that centroid. Both walks must take the same pieces, so a
// change to one belongs in the other too.
void ComputeStiffenerSections(CalcContext &c, int forceType)
{
    design::DesignData &d = c.d;
    design::TraceFile &tr = c.trace[TraceStiffenerSect];
    const int s = d.CurrentScheme;
    if (!LM_SOFT_ASSERT(s >= 1 && s <= design::kMaxSchemes && forceType >= 1 && forceType <= 3))
        return;
    const float t = d.Thickness;
    const int n = d.ElementCount;
    tr.line(traceItems("SILA TYPU ", forceType));
    float twoAlpha = 0; // kept from group to group when no wall carries a stiffener
    const int groups = std::min<int>(d.StiffenerCount, design::kMaxStiffeners);
    for (int k = 1; k <= groups; ++k) {
        const int e1 = d.StiffenerFirstElement[k];
        const int e2 = d.StiffenerLastElement[k];
        // A group with an invalid element range is passed over, and its stored results stay as
        // they were.
        if (!LM_SOFT_ASSERT(e1 >= 1 && e2 >= e1 && e2 <= n && n <= design::kMaxElements))
            continue;
        const auto &G = d.ElementGeometry;

        // Area and first moments of the effective parts of the group and of the walls it touches.
        float A = 0, Sx = 0, Sy = 0;
        for (int e = e1; e <= e2; ++e) {
            if (isBend(d, e)) {
                // A bend counts in full and has no zone points. Its arc starts at the end of the
                // wall before it, so a bend that is element 1 has no start point and adds nothing.
                if (e > 1)
                    section::IntegrateArcPositive(d, e, G[e - 1][3], G[e - 1][4], A, Sx, Sy, t);
                tr.line(traceItems("Po łuku Aeu,Sx,t", A, Sx, t));
                continue;
            }
            const Zone z = zoneOf(c, forceType, e);
            const float x1 = G[e][1], y1 = G[e][2], x2 = G[e][3], y2 = G[e][4];
            // First effective part: from x = 10 to P1x = 30 at constant y with t = 2 the area is
            // 40 and its moment (30 + 10) * 40 / 2 = 800, which puts its centre at x = 20.
            const float A1 = t * length(x1, y1, z.P1x, z.P1y);
            A += A1;
            tr.line(traceItems("Prosta ", e, " Odcinek pierwszy: ", A));
            tr.line(traceItems("Sx", (z.P1x + x1) * A1 / 2));
            Sx += (z.P1x + x1) * A1 / 2;
            Sy += (z.P1y + y1) * A1 / 2;
            const float A2 = t * length(z.P2x, z.P2y, x2, y2);
            A += A2;
            Sx += (z.P2x + x2) * A2 / 2;
            tr.line(traceItems("Prosta ", e, " Odcinek drugi: ", A));
            tr.line(traceItems("Sx", (z.P2x + x2) * A2 / 2));
            Sy += (z.P2y + y2) * A2 / 2;
        }
        // A group also takes the adjoining effective part of each neighbouring wall: the leading
        // part of the next and the trailing part of the previous. At either end of the profile
        // there is no neighbour to read. Neighbours are treated as straight walls, without a bend
        // test.
        const bool hasNext = e2 != n;
        const bool hasPrevious = e1 != 1;
        if (hasNext) {
            const int g = e2 + 1;
            const Zone z = zoneOf(c, forceType, g);
            const float Ag = t * length(G[g][1], G[g][2], z.P1x, z.P1y);
            A += Ag;
            Sx += Ag * (z.P1x + G[g][1]) / 2;
            tr.line(traceItems("Dodatkowy pocz.Aeu ", A));
            tr.line(traceItems("Dodatkowy pocz.Sx", (z.P1x + G[g][1]) * Ag / 2));
            Sy += (z.P1y + G[g][2]) * Ag / 2;
        }
        if (hasPrevious) {
            const int g = e1 - 1;
            const Zone z = zoneOf(c, forceType, g);
            const float Ag = t * length(G[g][3], G[g][4], z.P2x, z.P2y);
            A += Ag;
            Sx += Ag * (z.P2x + G[g][3]) / 2;
            tr.line(traceItems("Dodatkowy konc.Aeu ", A));
            tr.line(traceItems("Dodatkowy konc.Sx", (z.P2x + G[g][3]) * Ag / 2));
            Sy += (z.P2y + G[g][4]) * Ag / 2;
        }
        // Sx is the sum of x times area, so Sx / A is the horizontal position. A group with no
        // effective area gets the centroid (0, 0).
        const float xs = safeDivide(Sx, A);
        const float ys = safeDivide(Sy, A);
        d.StiffenerArea[k] = A;
        d.StiffenerCentroidY[k] = xs;
        d.StiffenerCentroidZ[k] = ys;

        // Second moments about the stiffener's own centroid, over the same pieces in order.
        float Jx = 0, Jy = 0, Jxy = 0;
        // Moves each piece to the group's centroid before adding it, so xs and ys must be final by
        // now.
        auto add = [&](float xa, float ya, float xb, float yb, float angle) {
            AddSegmentInertia(d, xa - xs, ya - ys, xb - xs, yb - ys, angle, Jx, Jy, Jxy);
        };
        for (int e = e1; e <= e2; ++e) {
            if (isBend(d, e)) {
                // The arc is added chord by chord, each with its own direction, from the same
                // start point as in the area walk.
                if (e > 1)
                    section::ForEachBendChord(
                        d, e, G[e - 1][3], G[e - 1][4], [&](const section::Chord &ch) {
                            add(ch.x1, ch.y1, ch.x2, ch.y2, ch.phi);
                        });
                tr.line(traceItems("Po łuku Jxeu,Jyeu,Jxyeu", Jx, Jy, Jxy));
                continue;
            }
            const Zone z = zoneOf(c, forceType, e);
            add(G[e][1], G[e][2], z.P1x, z.P1y, G[e][5]);
            tr.line(traceItems("Po odc. prostym 1-1': Jxeu,Jyeu,Jxyeu", Jx, Jy, Jxy));
            add(z.P2x, z.P2y, G[e][3], G[e][4], G[e][5]);
            tr.line(traceItems("Po odc. prostym 2'-2: Jxeu,Jyeu,Jxyeu", Jx, Jy, Jxy));
        }
        if (hasNext) {
            const int g = e2 + 1;
            const Zone z = zoneOf(c, forceType, g);
            add(G[g][1], G[g][2], z.P1x, z.P1y, G[g][5]);
            tr.line(traceItems("Po dod odc. z pocz. nast. scianki: Jxeu,Jyeu,Jxyeu", Jx, Jy, Jxy));
        }
        if (hasPrevious) {
            const int g = e1 - 1;
            const Zone z = zoneOf(c, forceType, g);
            // Runs backwards from the wall's end to P2 with the wall's own angle, which is
            // harmless since a half turn does not alter the result.
            add(G[g][3], G[g][4], z.P2x, z.P2y, G[g][5]);
            tr.line(traceItems("Po dod odc. z konc. poprz. scianki: Jx2,Jy2,Jxu2", Jx, Jy, Jxy));
        }

        // Is about the axis through the centroid parallel to the carrying wall.
        const int w = d.ElementDescriptors[e1][4];
        for (int i = 1; i <= std::min(n, 30); ++i) {
            if (d.ElementDescriptors[i][3] == w) {
                twoAlpha = 2 * G[i][5];
                break;
            }
        }
        // Rotation of second moments to an inclined axis. With Jx = 100, Jy = 20 and Jxy = 0, a
        // horizontal wall gives 40 + 60 = 100, which is Jx, and a vertical one -40 + 60 = 20,
        // which is Jy.
        const float Is =
            (Jx - Jy) * 0.5f * std::cos(twoAlpha) + (Jy + Jx) * 0.5f - Jxy * std::sin(twoAlpha);
        c.w.StiffenerInertia[k] = Is;

        WriteTraceLineInt(c,
                          "Nr usztywnienia  i n-ry elementow",
                          static_cast<Int16>(k),
                          static_cast<Int16>(e1),
                          static_cast<Int16>(e2),
                          0);
        tr.line("  Aeu=" + formatPattern(A, "### ###.00")
                + "  sr.c: " + formatPattern(xs, "####0.0") + "   " + formatPattern(ys, "####0.0"));
        tr.line("Jxeu=" + formatPattern(Jx, "######0.0") + " Jyeu=" + formatPattern(Jy, "######0.0")
                + " Jxyeu=" + formatPattern(Jxy, "######0.0"));
        tr.line("Jtetau=" + formatPattern(Is, "######0.0")
                + "  kat=" + formatPattern(twoAlpha, "##0.000"));

        // Horizontal distance built from the section centroid of this force type: 30 + 12 - 2 =
        // 40, and for a back-to-back pair with t = 2 it becomes 39. Only the first four groups are
        // stored, though b is traced for each group handled.
        float b = d.EffectiveSectionCentroidY[forceType] + xs - c.w.CentroidShiftX;
        if (design::isBackToBack(d))
            b -= t / 2;
        if (k <= 4)
            d.StiffenerDistanceB[k] = b;
        tr.line(traceItems("b (EN) = ", b));
    }
    // Only the Mx pass of a Sigma profile writes this sum of groups 2 and 3, kept per scheme;
    // other passes leave it alone.
    if (forceType == 2 && design::isSigma(d) && groups >= 3)
        d.WebStiffenerSecondMoment[s] = c.w.StiffenerInertia[3] + c.w.StiffenerInertia[2];
    // The groups above belong to one profile, so a pair counts them twice: 3 groups give 6.
    d.SectionStiffenerCount =
        static_cast<Int16>(d.ProfileCount == 2 ? 2 * d.StiffenerCount : d.StiffenerCount);
}

void ComputeStiffenerSectionsRhs(CalcContext &c, int forceType)
{
    c.trace[TraceStiffenerSect].line(traceItems("SILA TYPU ", forceType));
}

// Needs the centroids from ComputeStiffenerSections and, for bending, the iteration inertias and
// effective centroid of the same force type. Under N every group gets the same stress; under
// bending it grows with the distance from the effective centroid.
void ComputeStiffenerStresses(CalcContext &c, float F, int forceType, float A)
{
    const design::DesignData &d = c.d;
    const int groups = std::min<int>(d.StiffenerCount, 10);
    for (int k = 1; k <= groups; ++k) {
        float sigma = 0;
        if (forceType == 1) {
            sigma = safeDivide(F, A);
        } else if (forceType == 2) {
            const InertiaTriple &J = c.w.IterationInertiaMy;
            // Allows for axes that are not principal: Jx = 400, Jy = 100 and Jxy = 100 give (1 -
            // 0.25) * 400 = 300. With Jxy = 0 the stress reduces to F * y / Jx, and with all
            // inertias 0 it comes out as 0.
            const float det = (1 - safeDivide(J.Jxy * J.Jxy, J.Jx * J.Jy)) * J.Jx;
            sigma = safeDivide((F + safeDivide(c.w.Myskoryg * J.Jxy, J.Jy))
                                   * (d.StiffenerCentroidZ[k] - d.EffectiveCentroidWallY[2]),
                               det);
        } else {
            const InertiaTriple &J = c.w.IterationInertiaMz;
            const float det = (1 - safeDivide(J.Jxy * J.Jxy, J.Jx * J.Jy)) * J.Jy;
            // The minus sign makes a positive moment give negative stress to the right of the
            // centroid, the same convention as in ComputeBendingStresses.
            sigma = -safeDivide((F + safeDivide(c.w.Mxskoryg * J.Jxy, J.Jx))
                                    * (d.StiffenerCentroidY[k] - d.EffectiveCentroidWallX[3]),
                                det);
        }
        c.w.StiffenerStress[k] = sigma;
    }
    design::TraceFile &tr = c.trace[TraceThickness];
    tr.line(traceItems("Naprezenia 25.07 sila", forceType, ":"));
    tr.line(traceItems(c.w.StiffenerStress[1], c.w.StiffenerStress[2]));
}

// Only lists values; nothing is stored. The loop covers the doubled count of a pair, while
// ComputeStiffenerSections fills just the first profile's entries, so the others must be set
// before the call. Bending stresses here are the plain M * distance / J, without the
// product-moment term used elsewhere.
void ComputeStiffenerForces(CalcContext &c,
                            float sigma0,
                            float Jx,
                            float Jy,
                            float /*Jxy*/,
                            float Mx,
                            float My,
                            int forceType)
{
    const design::DesignData &d = c.d;
    design::TraceFile &tr = c.trace[TraceSprings];
    const int groups = std::min<int>(d.SectionStiffenerCount, design::kMaxStiffeners);
    for (int k = 1; k <= groups; ++k) {
        tr.line("Usztywnienie nr " + formatPattern(k, "###"));
        const float Nc = sigma0 * d.StiffenerArea[k];
        const float dx = d.StiffenerCentroidY[k] - d.EffectiveCentroidWallX[forceType];
        const float dy = d.StiffenerCentroidZ[k] - d.EffectiveCentroidWallY[forceType];
        const float sigmaMx = safeDivide(Mx * dy, Jx);
        const float sigmaMy = -safeDivide(My * dx, Jy);
        tr.line("Pole A-uszt = " + formatPattern(d.StiffenerArea[k], "##00.000") + " mm2");
        tr.line("SigmaMx =" + formatPattern(sigmaMx, "##0.000") + " N/mm2");
        tr.line("SigmaMy =" + formatPattern(sigmaMy, "##0.000") + " N/mm2");
        tr.line("Sila Nc =" + formatPattern(Nc, "##0.000"));
    }
}

// The points must already be relative to the effective centroid, because nothing is subtracted
// here.
void ComputeBendingStresses(CalcContext &c,
                            float &sigma1,
                            float &sigma2,
                            const Arr<float, 4> &points,
                            float Mx,
                            float My,
                            char selector)
{
    design::TraceFile &tr = c.trace[TraceIterations];
    const float x1 = points[1], y1 = points[2], x2 = points[3], y2 = points[4];
    tr.line(std::string("Naprezenia od M") + selector);
    tr.line("     współrzędne: ");
    tr.line(formatPattern(x1, "####0.00") + " == " + formatPattern(y1, "####0.00"));
    tr.line(formatPattern(x2, "####0.00") + " == " + formatPattern(y2, "####0.00"));
    if (selector == 'x') {
        const InertiaTriple &J = c.w.IterationInertiaMy;
        const float det = (1 - safeDivide(J.Jxy * J.Jxy, J.Jy * J.Jx)) * J.Jx;
        // The moment about the other axis enters through Jxy, so it has no effect on a section
        // whose Jxy is 0.
        const float m = safeDivide(My * J.Jxy, J.Jy) + Mx;
        sigma1 = safeDivide(m * y1, det);
        sigma2 = safeDivide(m * y2, det);
    } else {
        const InertiaTriple &J = c.w.IterationInertiaMz;
        const float det = (1 - safeDivide(J.Jxy * J.Jxy, J.Jx * J.Jy)) * J.Jy;
        const float m = safeDivide(J.Jxy * Mx, J.Jx) + My;
        // Stress about the vertical axis depends on x alone, so two points on one vertical line
        // get equal values.
        sigma1 = safeDivide(m * -x1, det);
        sigma2 = safeDivide(m * -x2, det);
    }
    tr.line("    naprężenia: " + formatGeneral(sigma1) + "  **  " + formatGeneral(sigma2));
}

} // namespace lm::calc
