/*
 * Builds a section from one Dims in two ways: as design data for the program's calculation, and as
 * a wall mid-line from which reference properties are worked out. The path builders turn outside
 * dimensions into mid-line ones by taking off half thicknesses and adding t / 2 to the inner
 * radius, then walk the wall as straight pieces and arcs, with positive angles turning left.
 * Reference picks the path by profile code and hands it on as an open section, a closed cell or a
 * pair of profiles. Both ways must read a dimension alike, or a comparison would show a difference
 * that is not a calculation error.
 */
#pragma once

// Builders of section inputs and of their reference mid-lines for the section tests.

#include "app/design/design_data.h"
#include "section_reference.h"

#include <memory>
#include <numbers>
#include <string>

namespace lm::section::testing {

// The defaults describe an acceptable lipped channel. Lengths are kept as double for the
// reference, while MakeSection narrows them to float, so the two sides agree only to single
// precision.
struct Dims
{
    int code = 6;
    double h = 200, b = 70, c = 20, D = 0, E = 0, F = 0, t = 2, r = 3;
    double alphaDeg = 0;
    std::string name = "";
};

inline std::unique_ptr<design::DesignData> MakeSection(const Dims &d)
{
    auto dd = std::make_unique<design::DesignData>();
    dd->ProfileType = static_cast<design::Int16>(d.code);
    dd->SectionHeight = static_cast<float>(d.h);
    dd->FlangeWidth = static_cast<float>(d.b);
    dd->LipLength = static_cast<float>(d.c);
    dd->DimensionD = static_cast<float>(d.D);
    dd->DimensionE = static_cast<float>(d.E);
    dd->DimensionF = static_cast<float>(d.F);
    dd->Thickness = static_cast<float>(d.t);
    dd->BendRadius = static_cast<float>(d.r);
    dd->AllRadiiEqual = 1;
    dd->LipAngle = static_cast<float>(d.alphaDeg);
    // Code 12 is the tube, the one profile here without lips.
    dd->HasEdgeStiffener = d.code != 12;
    dd->YieldStrength = 350;
    dd->UltimateStrength = 420;
    dd->Technologia = 7;
    return dd;
}

constexpr double kPi = std::numbers::pi;

inline double Alpha(const Dims &d)
{
    return d.alphaDeg * 0.017453292;
}

/// Lipped channel, web mid-line at x = xWeb, bottom flange mid-line at y = 0.
inline Path ChannelPath(const Dims &d, double xWeb = 0)
{
    // For the defaults this gives hm = 198, B = 68, R = 4 and cp = 19.
    const double hm = d.h - d.t, B = d.b - d.t, R = d.r + d.t / 2, cp = d.c - d.t / 2;
    // Starts at the free end of the upper lip, heading up. With the defaults that is the point
    // (68, 179), and the pieces are 15, 60, 190, 60 and 15 long with four quarter bends between
    // them. A flange or web loses R at both ends, a lip at one.
    Path p(xWeb + B, hm - cp, kPi / 2);
    p.line(cp - R).arc(R, kPi / 2).line(B - 2 * R).arc(R, kPi / 2).line(hm - 2 * R);
    p.arc(R, kPi / 2).line(B - 2 * R).arc(R, kPi / 2).line(cp - R);
    return p;
}

struct ChannelPlusGeometry
{
    double H, B, R, cp, Dp, L, Y1, Y2;
};

// Origin is at mid-height, so H is half the mid-line height. With h = 200, b = 70, c = 15, D = 25,
// t = 2, r = 3 and no slope: H = 99, cp = 14, Dp = 23, L = 10, Y1 = 76 and Y2 = 80, which leaves
// an upright part of 99 - 4 - 80 = 15.
inline ChannelPlusGeometry ChannelPlusGeom(const Dims &d)
{
    ChannelPlusGeometry g{};
    const double a = Alpha(d);
    g.H = (d.h - d.t) / 2;
    g.B = d.b - d.t;
    g.R = d.r + d.t / 2;
    // The sine term is the corner of the sloping end face, which sticks out sideways by t/2 * sin
    // a; the cosine in the next line does the same for the height.
    g.cp = d.c - d.t / 2 * (1 + std::sin(a));
    g.Dp = d.D - d.t / 2 * (1 + std::cos(a));
    // Solves L cos a + (1 - sin a) R = cp, the horizontal reach of the return. The angle must stay
    // below 90 degrees, where the cosine vanishes.
    g.L = (g.cp - (1 - std::sin(a)) * g.R) / std::cos(a);
    g.Y1 = g.H - g.Dp + g.L * std::sin(a);
    g.Y2 = g.Y1 + g.R * std::cos(a);
    return g;
}

/// Channel with inward returns, web mid-line at x = xWeb, mid-height at y = 0.
inline Path ChannelPlusPath(const Dims &d, double xWeb = 0)
{
    const auto g = ChannelPlusGeom(d);
    const double a = Alpha(d);
    // Begins at the tip of the upper return; the second half of the walk mirrors the first about
    // mid-height.
    Path p(xWeb + g.B - g.cp, g.H - g.Dp, a);
    p.line(g.L).arc(g.R, kPi / 2 - a).line(g.H - g.R - g.Y2).arc(g.R, kPi / 2);
    p.line(g.B - 2 * g.R).arc(g.R, kPi / 2).line(2 * g.H - 2 * g.R).arc(g.R, kPi / 2);
    p.line(g.B - 2 * g.R).arc(g.R, kPi / 2).line(g.H - g.R - g.Y2).arc(g.R, kPi / 2 - a);
    p.line(g.L);
    return p;
}

struct SigmaGeometry
{
    double H, B, R, cp, Ya, Xc, Yc, Yd, theta;
};

inline SigmaGeometry SigmaGeom(const Dims &d)
{
    SigmaGeometry g{};
    g.H = (d.h - d.t) / 2;
    g.B = d.b - d.t;
    g.R = d.r + d.t / 2;
    g.cp = d.c - d.t / 2;
    const double Dp = d.D - d.t / 2;
    // Height of one sloping part, from h = 2D + E + 2s. It must be positive: 200, 50 and 50 give s
    // = 25, and with F = 22 and t = 2 the angle is atan(20 / 25), about 38.7 degrees.
    const double s = (d.h - 2 * d.D - d.E) / 2;
    g.theta = std::atan((d.F - d.t) / s);
    const double th = g.theta;
    // A bend through th takes R tan(th / 2) off each side of its corner, so the straight web ends
    // that much above the corner level H - Dp.
    g.Ya = g.H - Dp + g.R * std::tan(th / 2);
    g.Xc = d.F - (1 - std::cos(th)) * g.R;
    g.Yc = d.E / 2 - (std::tan(th / 2) - std::sin(th)) * g.R;
    g.Yd = d.E / 2 - g.R * std::tan(th / 2);
    return g;
}

/// Sigma, upper web mid-line at x = xWeb, mid-height at y = 0. The sloping parts run straight
/// between their end points, the bends are tangent to the webs.
inline Path SigmaPath(const Dims &d, double xWeb = 0)
{
    const auto g = SigmaGeom(d);
    const double th = g.theta, down = 3 * kPi / 2;
    Path p(xWeb + g.B, g.H - g.cp, kPi / 2);
    p.line(g.cp - g.R).arc(g.R, kPi / 2).line(g.B - 2 * g.R).arc(g.R, kPi / 2);
    p.line(g.H - g.R - g.Ya).arc(g.R, th).lineTo(xWeb + g.Xc, g.Yc, down + th);
    p.arc(g.R, -th).line(2 * g.Yd).arc(g.R, -th);
    // End of the upper web's bend. Its mirror image at -Yb is where the lower sloping part has to
    // arrive.
    const double Xb = (1 - std::cos(th)) * g.R, Yb = g.Ya - g.R * std::sin(th);
    p.lineTo(xWeb + Xb, -Yb, down - th).arc(g.R, th).line(g.H - g.R - g.Ya);
    p.arc(g.R, kPi / 2).line(g.B - 2 * g.R).arc(g.R, kPi / 2).line(g.cp - g.R);
    return p;
}

/// Z with sloping lips, web at x = 0, bottom flange mid-line at y = 0.
inline Path ZedPath(const Dims &d)
{
    const double a = Alpha(d), hm = d.h - d.t, R = d.r + d.t / 2;
    const double cp = d.c - d.t / 2 * (1 + std::sin(a));
    const double L = (cp - (1 - std::sin(a)) * R) / std::cos(a);
    // The upper flange comes from b and the lower one from D, so the two may differ.
    const double X1 = d.b - d.t / 2 * (1 + std::cos(a));
    const double X2 = d.D - d.t / 2 * (1 + std::cos(a));
    // What is left of the flange once the lip's slope and its bend are taken off sideways. The web
    // bend is subtracted later, in the walk.
    const double X1pp = X1 - L * std::sin(a) - R * std::cos(a);
    const double X2pp = X2 - L * std::sin(a) - R * std::cos(a);
    Path p(-X1, hm - cp, kPi / 2 - a);
    p.line(L).arc(R, a - kPi / 2).line(X1pp - R).arc(R, -kPi / 2).line(hm - 2 * R);
    p.arc(R, kPi / 2).line(X2pp - R).arc(R, kPi / 2 - a).line(L);
    return p;
}

/// Rectangular hollow section, walked counter-clockwise.
inline Path TubePath(const Dims &d)
{
    const double H = (d.h - d.t) / 2, Bh = (d.b - d.t) / 2, R = d.r + d.t / 2;
    Path p(Bh, R - H, kPi / 2);
    // Two equal halves bring the walk back to its starting point, as a closed cell needs.
    for (int i = 0; i < 2; ++i)
        p.line(2 * H - 2 * R).arc(R, kPi / 2).line(2 * Bh - 2 * R).arc(R, kPi / 2);
    return p;
}

/// The reference properties of any of the eight profiles.
inline Properties Reference(const Dims &d)
{
    const double t = d.t, R = d.r + d.t / 2, half = d.t / 2;
    switch (d.code) {
    case 6:
        return OpenSection(ChannelPath(d), t);
    case 7:
        return OpenSection(ChannelPlusPath(d), t);
    case 8:
        return OpenSection(SigmaPath(d), t);
    case 10:
        return OpenSection(ZedPath(d), t);
    case 12:
        return ClosedCell(TubePath(d), t);
    // Each web mid-line lies t / 2 from the symmetry axis, so the webs touch back to back. The two
    // extra paths are the parts beyond the straight web: the top one leaves it at hm - R heading
    // up, the bottom one at R heading down, and both end at a lip tip.
    case 14: {
        const double hm = d.h - d.t, B = d.b - d.t, cp = d.c - d.t / 2;
        Path top(half, hm - R, kPi / 2);
        top.arc(R, -kPi / 2).line(B - 2 * R).arc(R, -kPi / 2).line(cp - R);
        Path bottom(half, R, 3 * kPi / 2);
        bottom.arc(R, kPi / 2).line(B - 2 * R).arc(R, kPi / 2).line(cp - R);
        return Pair(ChannelPath(d, half), top, bottom, hm - R, R, t);
    }
    // Since y = 0 is at mid-height here, the straight web runs from R - H to H - R, unlike the
    // channel pair above.
    case 15: {
        const auto g = ChannelPlusGeom(d);
        const double a = Alpha(d);
        Path top(half, g.H - g.R, kPi / 2);
        top.arc(g.R, -kPi / 2).line(g.B - 2 * g.R).arc(g.R, -kPi / 2).line(g.H - g.R - g.Y2);
        top.arc(g.R, -(kPi / 2 - a)).line(g.L);
        Path bottom(half, g.R - g.H, 3 * kPi / 2);
        bottom.arc(g.R, kPi / 2).line(g.B - 2 * g.R).arc(g.R, kPi / 2);
        bottom.line(g.H - g.R - g.Y2).arc(g.R, kPi / 2 - a).line(g.L);
        return Pair(ChannelPlusPath(d, half), top, bottom, g.H - g.R, g.R - g.H, t);
    }
    // The flange branches start at the outer web parts, so they contain nothing of the stiffener;
    // that is left to SigmaPath.
    case 19: {
        const auto g = SigmaGeom(d);
        Path top(half, g.H - g.R, kPi / 2);
        top.arc(g.R, -kPi / 2).line(g.B - 2 * g.R).arc(g.R, -kPi / 2).line(g.cp - g.R);
        Path bottom(half, g.R - g.H, 3 * kPi / 2);
        bottom.arc(g.R, kPi / 2).line(g.B - 2 * g.R).arc(g.R, kPi / 2).line(g.cp - g.R);
        return Pair(SigmaPath(d, half), top, bottom, g.H - g.R, g.R - g.H, t);
    }
    // An unknown code yields value-initialised properties without any error.
    default:
        return {};
    }
}

} // namespace lm::section::testing
