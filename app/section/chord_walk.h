#pragma once

#include "app/design/design_data.h"

#include <cmath>

namespace lm::section {

/// How a bend is walked: n equal chords of sweep d (signed, rad) and length `chord` (mm).
struct BendSteps
{
    int n = 3;
    float d = 0;
    float chord = 0;
};

/// n = the whole number of 4-degree steps in |sweep|, at least 3; d = sweep / n; chord =
/// 2 R sin(|d| / 2). `radius` is the mid-line radius in mm.
BendSteps BendChordSteps(float sweep, float radius);

/// One straight piece of the mid-line: from (x1, y1) to (x2, y2) in mm, with the angle `phi` (rad)
/// that its own second-moment terms use (a wall's direction; for a bend chord the tangent
/// direction at the chord's start).
struct Chord
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float phi = 0;
    /// Chord number within its bend (1..n), 0 for a straight element.
    int j = 0;
};

/// Length of the segment between two points, mm.
inline float SegmentLength(float x1, float y1, float x2, float y2)
{
    const double dx = static_cast<double>(x2) - static_cast<double>(x1);
    const double dy = static_cast<double>(y2) - static_cast<double>(y1);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

/// Calls f(Chord) for the chords of bend k walked forwards from (x0, y0), the end point of the
/// element before it: chord j points in the direction start + (2j - 1) d / 2 and each point is
/// rounded to single precision. With `mirrored` every chord vector is subtracted in x, which
/// traces the mirror image that the pair's second profile stores. Chords of zero length (a bend
/// of no sweep) are skipped: they add nothing and would be divided by.
template <typename F>
void ForEachBendChord(
    const design::DesignData &dd, int k, float x0, float y0, F &&f, bool mirrored = false)
{
    const auto &g = dd.ElementGeometry[k];
    const float theta0 = g[1];
    const BendSteps s = BendChordSteps(g[2], g[5]);
    double px = x0, py = y0;
    for (int j = 1; j <= s.n; ++j) {
        const double phiChord =
            static_cast<double>(theta0) + (2 * j - 1) * static_cast<double>(s.d) / 2;
        double dx = static_cast<double>(s.chord) * std::cos(phiChord);
        const double dy = static_cast<double>(s.chord) * std::sin(phiChord);
        if (mirrored)
            dx = -dx;
        Chord c;
        c.x1 = static_cast<float>(px);
        c.y1 = static_cast<float>(py);
        c.x2 = static_cast<float>(px + dx);
        c.y2 = static_cast<float>(py + dy);
        const double tangent = static_cast<double>(theta0) + (j - 1) * static_cast<double>(s.d);
        c.phi = static_cast<float>(mirrored ? -tangent : tangent);
        c.j = j;
        px = c.x2;
        py = c.y2;
        if (c.x1 == c.x2 && c.y1 == c.y2)
            continue;
        f(c);
    }
}

/// Calls f(Chord) for the chords of bend k walked backwards from its end point (xe, ye): chord j
/// goes from the current point P to P - c (cos t'j, sin t'j), t'j = start + sweep - (2j - 1) d / 2;
/// the Chord holds the new point in (x1, y1) and the current one in (x2, y2). Zero-length chords
/// are skipped.
template <typename F>
void ForEachBendChordBackward(const design::DesignData &dd, int k, float xe, float ye, F &&f)
{
    const auto &g = dd.ElementGeometry[k];
    const double theta0 = g[1];
    const double sweep = g[2];
    const BendSteps s = BendChordSteps(g[2], g[5]);
    double px = xe, py = ye;
    for (int j = 1; j <= s.n; ++j) {
        const double phiChord = (theta0 + sweep) - (2 * j - 1) * static_cast<double>(s.d) / 2;
        Chord c;
        c.x2 = static_cast<float>(px);
        c.y2 = static_cast<float>(py);
        c.x1 = static_cast<float>(px - static_cast<double>(s.chord) * std::cos(phiChord));
        c.y1 = static_cast<float>(py - static_cast<double>(s.chord) * std::sin(phiChord));
        c.phi = static_cast<float>(theta0 + sweep - j * static_cast<double>(s.d));
        c.j = j;
        px = c.x1;
        py = c.y1;
        if (c.x1 == c.x2 && c.y1 == c.y2)
            continue;
        f(c);
    }
}

/// The angle a chord's own second-moment terms take: for a bend chord the tangent direction at
/// its start (as the chord walk defines it); for a straight element the direction from its start
/// to its end point. The stored direction of the Sigma's sloping parts (taken from F - t) is a
/// little off their end points, and the segment's own inertia must follow the segment itself.
inline float OwnInertiaAngle(const Chord &c)
{
    if (c.j > 0)
        return c.phi;
    return static_cast<float>(std::atan2(static_cast<double>(c.y2) - static_cast<double>(c.y1),
                                         static_cast<double>(c.x2) - static_cast<double>(c.x1)));
}

/// True when element k of the model is a bend (descriptor kind not 0). Elements of a pair's
/// second profile use the descriptors of the element they mirror.
inline bool IsBend(const design::DesignData &dd, int k)
{
    const int row = (dd.ElementCount > 0 && k > dd.ElementCount) ? k - dd.ElementCount : k;
    return dd.ElementDescriptors[row][1] != 0;
}

/// The chord walk over elements first..last in order: a straight element is one chord with its
/// direction as angle; a bend is walked from the end point of the element before it, each chord
/// with the tangent direction at its start as angle. Elements of a pair's mirrored profile
/// (k > `ElementCount`) walk their bends mirrored. Calls f(k, Chord).
template <typename F>
void WalkChords(const design::DesignData &dd, int first, int last, F &&f)
{
    for (int k = first; k <= last; ++k) {
        const auto &g = dd.ElementGeometry[k];
        if (!IsBend(dd, k)) {
            Chord c{g[1], g[2], g[3], g[4], g[5], 0};
            if (c.x1 == c.x2 && c.y1 == c.y2)
                continue;
            f(k, c);
        } else if (k > 1) {
            const auto &prev = dd.ElementGeometry[k - 1];
            const bool mirrored = dd.ElementCount > 0 && k > dd.ElementCount;
            ForEachBendChord(
                dd, k, prev[3], prev[4], [&](const Chord &c) { f(k, c); }, mirrored);
        }
    }
}

/// Adds bend k, walked forwards from (x0, y0) in the chords above, to an area A (mm2) and its first
/// moments Sx = sum x dA and Sy = sum y dA (mm3), with thickness t (mm). Each chord's length is
/// measured again from its rounded end points; the sums are single precision.
void IntegrateArcPositive(const design::DesignData &dd,
                          int k,
                          float x0,
                          float y0,
                          float &A,
                          float &Sx,
                          float &Sy,
                          float t);

/// Adds one thin chord of thickness t from (x1, y1) to (x2, y2), own-inertia angle phi, to
/// Jx = sum y^2 dA, Jy = sum x^2 dA and Jxy = sum x y dA (mm4, single precision).
void AccumulatePartInertia(
    float x1, float y1, float x2, float y2, float phi, float t, float &Jx, float &Jy, float &Jxy);

} // namespace lm::section
