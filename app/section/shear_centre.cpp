/*
 * Locates the shear centre and the warping constant by integrating sectorial coordinates along the
 * mid-line. Both solutions make two passes: one about a pole at the origin to find the shear
 * centre, then one about that centre to find the warping constant. Coordinates must be measured
 * from the centroid, or from the symmetry plane for a pair, and the second moments and principal
 * angle must be known beforehand. A pair is solved on one profile, split into a top and a bottom
 * branch, and its warping result is doubled.
 */
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/section/chord_walk.h"
#include "app/section/gross_section_steps.h"

#include <cmath>

namespace lm::section::detail {

namespace {

using design::DesignData;
using design::formatPattern;
using design::TraceFile;

// Open single profiles: sectorial coordinates along the one unbranched mid-line, first with the
// pole at the centroid (shear centre), then at the shear centre (warping constant).
void SingleProfile(DesignData &dd)
{
    const float t = dd.Thickness;
    const float Iy = dd.SecondMomentY, Iz = dd.SecondMomentZ, Iyz = dd.ProductMomentYZ;
    const float a = dd.PrincipalAxisAngle;
    const float ca = std::cos(a), sa = std::sin(a);
    const float c2 = std::cos(2 * a), s2 = std::sin(2 * a);
    // Second moments about axes turned by the principal angle. With Iy = 2000000, Iz = 400000, Iyz
    // = 600000 and an angle of -0.322 rad, Iv is 2200000 and Iu is 200000.
    const float Iv = (Iy + Iz) / 2 + (Iy - Iz) / 2 * c2 - Iyz * s2;
    const float Iu = (Iy + Iz) / 2 - (Iy - Iz) / 2 * c2 + Iyz * s2;

    float Iwv = 0, minusIwu = 0, w0 = 0;
    WalkChords(dd, 1, dd.ElementCount, [&](int, const Chord &c) {
        const float L = SegmentLength(c.x1, c.y1, c.x2, c.y2);
        // Signed distance from the origin to the chord's line, so the sectorial coordinate grows
        // by L * F along the chord. It starts at 0 on the free edge; the choice is free because a
        // constant drops out when multiplied by centroidal coordinates.
        const float F = (c.x1 * c.y2 - c.x2 * c.y1) / L;
        const float us = c.x1 * ca + c.y1 * sa, vs = -c.x1 * sa + c.y1 * ca;
        const float ue = c.x2 * ca + c.y2 * sa, ve = -c.x2 * sa + c.y2 * ca;
        // The integrals of the sectorial coordinate, and of that coordinate times the distance
        // along the chord. Since u and v vary linearly, these two are enough for the exact
        // products below.
        const float first = F * L * L / 2 + L * w0;
        const float second = L * L * w0 / 2 + L * L * L * F / 3;
        Iwv += t * (vs * first + second * (ve - vs) / L);
        minusIwu -= t * (us * first + second * (ue - us) / L);
        // Must come last, because the integrals above need the value at the chord's start.
        w0 += L * F;
    });
    const float uS = Iv != 0 ? Iwv / Iv : 0.0f;
    const float vS = Iu != 0 ? minusIwu / Iu : 0.0f;
    // Turns the result from the principal axes back to y and z.
    dd.ShearCentreY = uS * ca - vS * sa;
    dd.ShearCentreZ = uS * sa + vS * ca;

    const float yS = dd.ShearCentreY, zS = dd.ShearCentreZ;
    float Iww = 0, Iw = 0;
    w0 = 0;
    WalkChords(dd, 1, dd.ElementCount, [&](int, const Chord &c) {
        const float L = SegmentLength(c.x1, c.y1, c.x2, c.y2);
        // The same distance as F in the first pass, now from the shear centre; with yS and zS both
        // 0 the two formulas agree.
        const float h = ((c.x2 - c.x1) * (zS - c.y1) + (yS - c.x1) * (c.y1 - c.y2)) / L;
        dd.ChordPoleDistance = h;
        Iww += t * (L * L * L * h * h / 3 + L * w0 * w0 + L * L * w0 * h);
        Iw += t * (L * L * h / 2 + L * w0);
        w0 += L * h;
    });
    // Starting from 0 at the free edge leaves an arbitrary constant, which subtracting the mean
    // removes. One chord with L = 10, h = 2, t = 1 and A = 10 gives 1333.3 - 100 * 100 / 10 =
    // 333.3.
    dd.WarpingConstant = Iww - Iw * Iw / dd.GrossArea;
}

// The first element from the web end of a branch that reaches the web line x = t/2: a bend whose
// leftmost point lies on it. A straight element starting on the line ends the search (0).
int FindCorner(const DesignData &dd, int from, int to, int step)
{
    const float half = dd.Thickness / 2;
    for (int e = from; e != to + step; e += step) {
        const auto &g = dd.ElementGeometry[e];
        if (!IsBend(dd, e)) {
            if (g[1] - half < 0.01f)
                return 0;
        } else if (g[3] - g[5] - half < 0.01f) {
            // With t = 2, a bend centred at x = 5 with radius 4 reaches x = 1, which is the web
            // line, so it is the corner.
            return e;
        }
    }
    return 0;
}

// The chords of the top branch, from the web end over the corner to the free edge of the top
// lip: f(k, Chord) with (x1, y1) the new point and (x2, y2) the current one.
template <typename F>
void WalkTopBranch(const DesignData &dd, int corner, F &&f)
{
    const auto &g = dd.ElementGeometry;
    for (int e = corner; e >= 1; --e) {
        if (!IsBend(dd, e)) {
            Chord c{g[e][1], g[e][2], g[e][3], g[e][4], g[e][5], 0};
            // A zero length would be a divisor in the callers' distance formulas.
            if (SegmentLength(c.x1, c.y1, c.x2, c.y2) > 0)
                f(e, c);
        } else {
            // The backward walk enters a bend at its far end, which is the start of the next
            // element, so that element must be straight.
            ForEachBendChordBackward(
                dd, e, g[e + 1][1], g[e + 1][2], [&](const Chord &c) { f(e, c); });
        }
    }
}

// The chords of the bottom branch, from the web end to the free edge of the bottom lip.
template <typename F>
void WalkBottomBranch(const DesignData &dd, int corner, F &&f)
{
    WalkChords(dd, corner, dd.ElementCount, f);
}

// Holds a reference to the file and plain pointers to its texts, so it must not outlive either.
struct BranchTrace
{
    TraceFile &file;
    const char *kernel;
    const char *lhFormat;
    const char *afterBend;
    const char *afterStraight;
};

void TraceChord(
    BranchTrace &tr, const Chord &c, float p, float q, float r, float s, float w0, float J)
{
    if (!tr.file.isOpen())
        return;
    std::string line = c.j > 0 ? "Luk" : "Prosta";
    for (float v : {p, q, r, s})
        line += formatPattern(v, "  ###.###");
    tr.file.line(line);
    tr.file.line(formatPattern(w0, "  #########.####") + formatPattern(J, "  ########.####"));
}

void TraceKernel(BranchTrace &tr, float h, float L)
{
    if (!tr.file.isOpen())
        return;
    tr.file.line(std::string(tr.kernel) + formatPattern(h, "  ######.###")
                 + formatPattern(L * h, tr.lhFormat) + formatPattern(L, "  #####.##"));
}

void TraceElementEnd(BranchTrace &tr, bool bend, float J)
{
    if (!tr.file.isOpen())
        return;
    tr.file.line(std::string(bend ? tr.afterBend : tr.afterStraight)
                 + formatPattern(J, "##############.#"));
}

// The pair: each profile is an open section branching from the pair's vertical axis, a top and a
// bottom flange branch joined to the axis by a connector of length t/2 at the web's end.
void ProfilePair(SectionRun &run)
{
    DesignData &dd = run.dd;
    const float t = dd.Thickness;
    const float t4 = t * t * t * t;
    const int n = dd.ElementCount;
    const auto &g = dd.ElementGeometry;
    // The searches stop one element short of the far end, so the neighbours top + 1 and bottom - 1
    // read below exist. The web between the two corners belongs to neither branch.
    const int top = FindCorner(dd, 1, n - 1, 1);
    const int bottom = FindCorner(dd, n, 2, -1);

    float J1 = 0, J2 = 0;
    float yt = 0, yb = 0;
    if (top != 0) {
        yt = g[top + 1][2];
        // Contribution of the connector from x = 0 to t / 2 at height yt, integrated in closed
        // form. With t = 2 and yt = 100 it gives J1 = 66.7 and leaves the sectorial coordinate at
        // -100.
        J1 = t4 * yt / 24;
        float w0 = -yt * t / 2;
        TraceFile file;
        run.openTrace(file, "Gorny.lmx");
        BranchTrace tr{
            file, "Obl6 RR, dPoleSC", "#########.###", "Po łuku Jyys1=", "Po prostej Jyys1="};
        int current = -1;
        bool currentBend = false;
        WalkTopBranch(dd, top, [&](int e, const Chord &c) {
            // A bend yields several chords, so its closing line waits until the next element
            // begins; the last element gets its line after the walk.
            if (current != -1 && e != current)
                TraceElementEnd(tr, currentBend, J1);
            current = e;
            currentBend = c.j > 0;
            const float p = c.x1, q = c.y1, r = c.x2, s = c.y2;
            TraceChord(tr, c, p, q, r, s, w0, J1);
            const float L = SegmentLength(p, q, r, s);
            const float h = (r * q - p * s) / L;
            TraceKernel(tr, h, L);
            // Here r is the x where the chord starts and p where it ends, since this branch is
            // walked backwards. The bottom branch runs forwards, so the two swap roles there.
            J1 -= t * ((L * L * h / 2 + L * w0) * r + (L * L * h / 3 + L * w0 / 2) * (p - r));
            w0 += L * h;
        });
        if (current != -1)
            TraceElementEnd(tr, currentBend, J1);
        run.closeTrace(file);
    }
    if (bottom != 0) {
        yb = g[bottom - 1][4];
        J2 = t4 * yb / 24;
        float w0 = -yb * t / 2;
        TraceFile file;
        run.openTrace(file, "Dolny.lmx");
        BranchTrace tr{
            file, "Obl7 RR, dPoleSC L ", " #########.###", "Po łuku Jyys2=", "Po prostej Jyys2="};
        int current = -1;
        bool currentBend = false;
        WalkBottomBranch(dd, bottom, [&](int e, const Chord &c) {
            if (current != -1 && e != current)
                TraceElementEnd(tr, currentBend, J2);
            current = e;
            currentBend = c.j > 0;
            const float p = c.x1, q = c.y1, r = c.x2, s = c.y2;
            TraceChord(tr, c, p, q, r, s, w0, J2);
            const float L = SegmentLength(p, q, r, s);
            const float h = (p * s - r * q) / L;
            TraceKernel(tr, h, L);
            J2 -= t * ((L * L * h / 2 + L * w0) * p + (L * L * h / 3 + L * w0 / 2) * (r - p));
            w0 += L * h;
        });
        if (current != -1)
            TraceElementEnd(tr, currentBend, J2);
        run.closeTrace(file);
    }
    if (std::fabs(J1) < 0.001f)
        J1 = 0;
    if (std::fabs(J2) < 0.001f)
        J2 = 0;
    dd.ShearCentreY = 0;
    // J1 and J2 cover one profile, so Iz must still be that of one profile: this has to run before
    // ComputePairAndRadii doubles it.
    dd.ShearCentreZ = dd.SecondMomentZ != 0 ? (J1 + J2) / dd.SecondMomentZ : 0.0f;

    const float zS = dd.ShearCentreZ;
    float Wt = 0, Wb = 0;
    if (top != 0) {
        float w0 = -(yt - zS) * t / 2;
        Wt = t4 * (yt - zS) * (yt - zS) / 24;
        WalkTopBranch(dd, top, [&](int, const Chord &c) {
            const float p = c.x1, q = c.y1, r = c.x2, s = c.y2;
            const float L = SegmentLength(p, q, r, s);
            const float h = ((r - p) * (s - zS) - r * (s - q)) / L;
            dd.ChordPoleDistance = h;
            Wt += t * (L * L * L * h * h / 3 + L * w0 * w0 + L * L * w0 * h);
            w0 += L * h;
        });
    }
    if (bottom != 0) {
        float w0 = -(yb - zS) * t / 2;
        Wb = t4 * (yb - zS) * (yb - zS) / 24;
        WalkBottomBranch(dd, bottom, [&](int, const Chord &c) {
            const float p = c.x1, q = c.y1, r = c.x2, s = c.y2;
            const float L = SegmentLength(p, q, r, s);
            const float h = ((r - p) * (zS - q) - p * (q - s)) / L;
            dd.ChordPoleDistance = h;
            Wb += t * (L * L * L * h * h / 3 + L * w0 * w0 + L * L * w0 * h);
            w0 += L * h;
        });
    }
    // No mean is subtracted as for a single profile: the sectorial coordinate is zero on the
    // symmetry axis and opposite on its two sides, so its mean is already zero.
    dd.WarpingConstant = 2 * (Wt + Wb);
}

} // namespace

void ComputeShearCentreAndWarping(SectionRun &run)
{
    DesignData &dd = run.dd;
    switch (dd.ProfileType) {
    case design::kTubeProfile:
        dd.ShearCentreY = dd.ShearCentreZ = 0;
        dd.WarpingConstant = 0;
        break;
    case design::kPairLippedChannel:
    case design::kPairDoubleLipChannel:
    case design::kPairSigma:
        ProfilePair(run);
        break;
    default:
        SingleProfile(dd);
        break;
    }
}

} // namespace lm::section::detail
