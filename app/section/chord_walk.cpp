/*
 * Cuts bends into straight chords and sums the properties of thin walls over them. BendChordSteps
 * sets the chords' number, turn and length for the walk that IntegrateArcPositive runs;
 * AccumulatePartInertia takes one chord at a time. Both add to the caller's totals without
 * resetting them.
 */
#include "app/section/chord_walk.h"

namespace lm::section {

namespace {
// Four degrees in radians: a bend is cut into whole 4-degree steps.
constexpr double kFourDegrees = 0.06981316;
} // namespace

BendSteps BendChordSteps(float sweep, float radius)
{
    BendSteps s;
    // Rounding down makes a step four degrees or a little more: a sweep of 1.5708 gives 22.5, so
    // 22 chords of 0.0714 each.
    const double steps = std::floor(std::fabs(static_cast<double>(sweep)) / kFourDegrees);
    // A sweep read from a damaged model could be huge; the cap keeps the walk finite.
    s.n = steps < 3 ? 3 : (steps > 1000 ? 1000 : static_cast<int>(steps));
    s.d = sweep / static_cast<float>(s.n);
    s.chord = static_cast<float>(2 * static_cast<double>(radius)
                                 * std::sin(std::fabs(static_cast<double>(s.d)) / 2));
    return s;
}

void IntegrateArcPositive(const design::DesignData &dd,
                          int k,
                          float x0,
                          float y0,
                          float &A,
                          float &Sx,
                          float &Sy,
                          float t)
{
    ForEachBendChord(dd, k, x0, y0, [&](const Chord &c) {
        const float dA = SegmentLength(c.x1, c.y1, c.x2, c.y2) * t;
        A += dA;
        Sx += dA * ((c.x1 + c.x2) / 2);
        Sy += dA * ((c.y1 + c.y2) / 2);
    });
}

void AccumulatePartInertia(
    float x1, float y1, float x2, float y2, float phi, float t, float &Jx, float &Jy, float &Jxy)
{
    const float L = SegmentLength(x1, y1, x2, y2);
    if (L == 0)
        return;
    const float xm = (x1 + x2) / 2;
    const float ym = (y1 + y2) / 2;
    const float s = std::sin(phi);
    const float co = std::cos(phi);
    // Own inertia of a thin line, to which the L terms add the shift to the origin: L = 12 gives
    // 144.
    const float L3 = L * L * L / 12;
    Jx += t * (L * ym * ym + L3 * s * s);
    Jxy += t * (L3 * co * s + L * xm * ym);
    Jy += t * (L * xm * xm + L3 * co * co);
}

} // namespace lm::section
