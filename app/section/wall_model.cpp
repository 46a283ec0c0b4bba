/*
 * Turns the dimensions of a cold-formed profile into a numbered chain of straight walls and bends
 * along its mid-line. BuildWallModel checks the profile code, reads the dimensions into Dims and
 * picks a builder, which writes the rows through ModelWriter and sets ElementCount. The elements
 * follow one another from one free edge to the other, or around the tube, each starting where the
 * last one ended. Descriptors written with the geometry tell which elements form stiffeners and
 * which wall carries them. For a pair only one profile is written, and the element total is
 * doubled.
 */
#include "app/section/wall_model.h"

#include "app/design/profile_codes.h"

#include <cmath>
#include <numbers>

namespace lm::section {

namespace {

using design::DesignData;
using design::Int16;

constexpr double kPi = std::numbers::pi;
// Rounded to eight significant digits, which is enough because LipAngleRadians returns a float.
constexpr double kDegToRad = 0.017453292;

// The builders fill this by position. Kind is 0 for a straight element and 1 to 3 for bends; mark
// is nonzero in a stiffener; wall numbers the plain walls; carrier is the wall number a stiffener
// belongs to; type is 2 or 3 on plain walls and 0 elsewhere.
struct Desc
{
    Int16 kind, mark, wall, carrier, type;
};

// Straight elements and bends share the same five columns with different meanings, so a reader has
// to know the kind before using a row. Numbering starts at 1, and rows beyond the current
// ElementCount may still hold an earlier, longer model.
class ModelWriter
{
public:
    explicit ModelWriter(DesignData &dd)
        : m_dd(dd)
    {}

    // The direction dir is given by the caller and not derived from the end points, so both must
    // be changed together.
    void straight(int k, double x1, double y1, double x2, double y2, double dir, Desc d)
    {
        row(k, x1, y1, x2, y2, dir);
        desc(k, d);
    }

    // The start angle is the direction of travel on entering the bend, not the polar angle seen
    // from the centre. A positive sweep turns left and a negative one right, and start + sweep is
    // the direction of the next wall: pi / 2 + pi / 2 = pi for the upper lip bend of a channel.
    void bend(int k, double start, double sweep, double cx, double cy, double radius, Desc d)
    {
        row(k, start, sweep, cx, cy, radius);
        desc(k, d);
    }

private:
    void row(int k, double a, double b, double c, double d, double e)
    {
        auto &g = m_dd.ElementGeometry[k];
        g[0] = 0;
        g[1] = static_cast<float>(a);
        g[2] = static_cast<float>(b);
        g[3] = static_cast<float>(c);
        g[4] = static_cast<float>(d);
        g[5] = static_cast<float>(e);
    }

    void desc(int k, Desc d)
    {
        auto &r = m_dd.ElementDescriptors[k];
        r[0] = 0;
        r[1] = d.kind;
        r[2] = d.mark;
        r[3] = d.wall;
        r[4] = d.carrier;
        r[5] = d.type;
        r[6] = 0;
    }

    DesignData &m_dd;
};

// Dimensions every model shares; mid-line radii R (web-flange bends and the tube) and R1..R3.
struct Dims
{
    double t, h, b, c, D, E, F, alpha;
    double hm, H, B, R, R1, R2, R3;
};

Dims ReadDims(const DesignData &dd)
{
    Dims m{};
    m.t = dd.Thickness;
    m.h = dd.SectionHeight;
    m.b = dd.FlangeWidth;
    m.c = dd.LipLength;
    m.D = dd.DimensionD;
    m.E = dd.DimensionE;
    m.F = dd.DimensionF;
    m.alpha = static_cast<double>(LipAngleRadians(dd));
    m.hm = m.h - m.t;
    m.H = m.hm / 2;
    m.B = m.b - m.t;
    // The input radius is the inner one, so half the thickness is added to reach the mid-line:
    // radius 3 with t = 2 gives 4.
    m.R = static_cast<double>(dd.BendRadius) + m.t / 2;
    // Separate radii replace only R1 to R3; R keeps coming from BendRadius in both cases.
    if (dd.AllRadiiEqual == 0) {
        m.R1 = static_cast<double>(dd.BendRadii[1]) + m.t / 2;
        m.R2 = static_cast<double>(dd.BendRadii[2]) + m.t / 2;
        m.R3 = static_cast<double>(dd.BendRadii[3]) + m.t / 2;
    } else {
        m.R1 = m.R2 = m.R3 = m.R;
    }
    return m;
}

// The origin lies where the mid-lines of the web and the lower flange meet, and the chain runs
// from the upper lip round to the lower one. With h = 200, b = 60, c = 20, t = 2 and inner radii
// of 3, hm = 198, B = 58 and cp = 19, so element 1 runs from (58, 179) to (58, 194). The lip
// length cp has to exceed R1, or the straight lip would point backwards.
void BuildChannel(DesignData &dd, const Dims &m)
{
    ModelWriter w(dd);
    const double cp = m.c - m.t / 2;
    const double B = m.B, hm = m.hm, R = m.R, R1 = m.R1;
    w.straight(1, B, hm - cp, B, hm - R1, kPi / 2, {0, 1, 0, 1, 0});
    w.bend(2, kPi / 2, kPi / 2, B - R1, hm - R1, R1, {2, 1, 0, 1, 0});
    w.straight(3, B - R1, hm, R, hm, kPi, {0, 0, 1, 0, 2});
    w.bend(4, kPi, kPi / 2, R, hm - R, R, {1, 0, 0, 0, 0});
    w.straight(5, 0, hm - R, 0, R, 3 * kPi / 2, {0, 0, 2, 0, 3});
    w.bend(6, 3 * kPi / 2, kPi / 2, R, R, R, {1, 0, 0, 0, 0});
    w.straight(7, R, 0, B - R1, 0, 2 * kPi, {0, 0, 3, 0, 2});
    w.bend(8, 2 * kPi, kPi / 2, B - R1, R1, R1, {2, 1, 0, 3, 0});
    w.straight(9, B, R1, B, cp, 5 * kPi / 2, {0, 1, 0, 3, 0});
    dd.ElementCount = 9;
    dd.MidlineFlangeWidth = static_cast<float>(B);
    dd.MidlineFlangeWidth1 = static_cast<float>(B);
    dd.MidlineFlangeWidth2 = static_cast<float>(B);
}

// The web stays at x = 0 but y = 0 is at mid-height, so the lower half repeats the upper one with
// y negated and the order reversed. The edge stiffener has two folds: one parallel to the web and
// an end fold inclined by the lip angle from the flange direction.
void BuildChannelPlus(DesignData &dd, const Dims &m)
{
    ModelWriter w(dd);
    const double a = m.alpha, sa = std::sin(a), ca = std::cos(a);
    const double B = m.B, H = m.H, R = m.R, R1 = m.R1, R2 = m.R2;
    // Takes off half the thickness at the near face and its projection at the inclined far end.
    // With a = 0 this leaves c - t / 2 and D - t.
    const double cp = m.c - (m.t / 2) * (1 + sa);
    const double Dp = m.D - (m.t / 2) * (1 + ca);
    // L is the straight length of the end fold. Its projection on the flange is what the bend
    // leaves of cp, and dividing by ca restores the true length, so the lip angle must stay below
    // 90 degrees.
    const double L = (cp - (1 - sa) * R2) / ca;
    const double B2 = B - (1 - sa) * R2;
    const double Y1 = H - Dp + L * sa;
    const double Y2 = Y1 + R2 * ca;
    w.straight(1, B - cp, H - Dp, B2, Y1, a, {0, 1, 0, 1, 0});
    w.bend(2, a, kPi / 2 - a, B - R2, Y2, R2, {3, 1, 0, 1, 0});
    w.straight(3, B, Y2, B, H - R1, kPi / 2, {0, 1, 0, 1, 0});
    w.bend(4, kPi / 2, kPi / 2, B - R1, H - R1, R1, {2, 1, 0, 1, 0});
    w.straight(5, B - R1, H, R, H, kPi, {0, 0, 1, 0, 2});
    w.bend(6, kPi, kPi / 2, R, H - R, R, {1, 0, 0, 0, 0});
    w.straight(7, 0, H - R, 0, R - H, 3 * kPi / 2, {0, 0, 2, 0, 3});
    w.bend(8, 3 * kPi / 2, kPi / 2, R, R - H, R, {1, 0, 0, 0, 0});
    w.straight(9, R, -H, B - R1, -H, 2 * kPi, {0, 0, 3, 0, 2});
    w.bend(10, 2 * kPi, kPi / 2, B - R1, R1 - H, R1, {2, 1, 0, 3, 0});
    w.straight(11, B, R1 - H, B, -Y2, 5 * kPi / 2, {0, 1, 0, 3, 0});
    w.bend(12, 5 * kPi / 2, kPi / 2 - a, B - R2, -Y2, R2, {3, 1, 0, 3, 0});
    w.straight(13, B2, -Y1, B - cp, Dp - H, 3 * kPi - a, {0, 1, 0, 3, 0});
    dd.ElementCount = 13;
    dd.MidlineFlangeWidth = static_cast<float>(B);
    dd.MidlineFlangeWidth2 = static_cast<float>(B2);
}

void BuildSigma(DesignData &dd, const Dims &m)
{
    ModelWriter w(dd);
    const double B = m.B, H = m.H, R = m.R, R1 = m.R1, R2 = m.R2, R3 = m.R3, F = m.F;
    const double cp = m.c - m.t / 2;
    const double Dp = m.D - m.t / 2;
    // The height of one sloping web part: h = 200, D = 50 and E = 60 give 20. With F = 12 and t =
    // 2 the angle th is then atan(10 / 20), about 26.6 degrees.
    const double s = (m.h - 2 * m.D - m.E) / 2;
    // The slope is taken from F - t while the middle web part lies at x = F; kept so on purpose.
    const double th = std::atan((F - m.t) / s);
    const double tanHalf = std::tan(th / 2);
    // A bend of sweep th begins R tan(th / 2) before the corner of the two mid-lines, so the
    // corner at H - Dp is moved up by that length; Yd uses the same rule at the other end of the
    // slope.
    const double Ya = H - Dp + R2 * tanHalf;
    const double Xb = (1 - std::cos(th)) * R2;
    const double Yb = Ya - R2 * std::sin(th);
    const double Xc = F - (1 - std::cos(th)) * R3;
    const double Yc = m.E / 2 - (tanHalf - std::sin(th)) * R3;
    const double Yd = m.E / 2 - R3 * tanHalf;
    const double down = 3 * kPi / 2;
    w.straight(1, B, H - cp, B, H - R1, kPi / 2, {0, 1, 0, 1, 0});
    w.bend(2, kPi / 2, kPi / 2, B - R1, H - R1, R1, {2, 1, 0, 1, 0});
    w.straight(3, B - R1, H, R, H, kPi, {0, 0, 1, 0, 2});
    w.bend(4, kPi, kPi / 2, R, H - R, R, {1, 0, 0, 0, 0});
    w.straight(5, 0, H - R, 0, Ya, down, {0, 0, 2, 0, 3});
    // The two web folds have mark 2 and carrier 2. The three upright web parts share wall number
    // 2, so a search for the carrier stops at element 5, the first of them.
    w.bend(6, down, th, R2, Ya, R2, {3, 2, 0, 2, 0});
    w.straight(7, Xb, Yb, Xc, Yc, down + th, {0, 2, 0, 2, 0});
    w.bend(8, down + th, -th, F - R3, Yd, R3, {3, 2, 0, 2, 0});
    w.straight(9, F, Yd, F, -Yd, down, {0, 0, 2, 0, 3});
    w.bend(10, down, -th, F - R3, -Yd, R3, {3, 2, 0, 2, 0});
    w.straight(11, Xc, -Yc, Xb, -Yb, down - th, {0, 2, 0, 2, 0});
    w.bend(12, down - th, th, R2, -Ya, R2, {3, 2, 0, 2, 0});
    w.straight(13, 0, -Ya, 0, R - H, down, {0, 0, 2, 0, 3});
    w.bend(14, down, kPi / 2, R, R - H, R, {1, 0, 0, 0, 0});
    w.straight(15, R, -H, B - R1, -H, 2 * kPi, {0, 0, 3, 0, 2});
    w.bend(16, 2 * kPi, kPi / 2, B - R1, R1 - H, R1, {2, 1, 0, 3, 0});
    w.straight(17, B, R1 - H, B, cp - H, 5 * kPi / 2, {0, 1, 0, 3, 0});
    dd.ElementCount = 17;
    dd.MidlineFlangeWidth = static_cast<float>(B);
}

// The upper flange runs to the left with width b and the lower one to the right with width D. The
// lip angle is measured from the web direction here, so a = 0 gives lips parallel to the web and a
// larger angle spreads them outwards.
void BuildZed(DesignData &dd, const Dims &m)
{
    ModelWriter w(dd);
    const double a = m.alpha, sa = std::sin(a), ca = std::cos(a);
    const double hm = m.hm, R = m.R, R1 = m.R1;
    const double cp = m.c - (m.t / 2) * (1 + sa);
    const double L = (cp - (1 - sa) * R1) / ca;
    const double X1 = m.b - (m.t / 2) * (1 + ca);
    const double X2 = m.D - (m.t / 2) * (1 + ca);
    // Going inwards from the tip, one prime marks the outer end of the lip bend and two primes the
    // point where the flat flange begins.
    const double X1p = X1 - L * sa, X2p = X2 - L * sa;
    const double X1pp = X1p - R1 * ca, X2pp = X2p - R1 * ca;
    w.straight(1, -X1, hm - cp, -X1p, hm - (1 - sa) * R1, kPi / 2 - a, {0, 1, 0, 1, 0});
    // The first two bends turn clockwise, so their sweeps are negative; whoever needs the size of
    // a bend has to take the absolute value.
    w.bend(2, kPi / 2 - a, a - kPi / 2, -X1pp, hm - R1, R1, {2, 1, 0, 1, 0});
    w.straight(3, -X1pp, hm, -R, hm, 0, {0, 0, 1, 0, 2});
    w.bend(4, 0, -kPi / 2, -R, hm - R, R, {1, 0, 0, 0, 0});
    w.straight(5, 0, hm - R, 0, R, -kPi / 2, {0, 0, 2, 0, 3});
    w.bend(6, -kPi / 2, kPi / 2, R, R, R, {1, 0, 0, 0, 0});
    w.straight(7, R, 0, X2pp, 0, 0, {0, 0, 3, 0, 2});
    w.bend(8, 0, kPi / 2 - a, X2pp, R1, R1, {2, 1, 0, 3, 0});
    w.straight(9, X2p, (1 - sa) * R1, X2, cp, kPi / 2 - a, {0, 1, 0, 3, 0});
    dd.ElementCount = 9;
    dd.MidlineFlangeWidth1 = static_cast<float>(m.b - m.t);
    dd.MidlineFlangeWidth2 = static_cast<float>(m.D - m.t);
}

// The chain is closed: bend 8 ends at the start of element 1. The origin is the centre of the
// section, every corner uses R, and all marks are zero, so a tube yields no stiffener groups.
void BuildTube(DesignData &dd, const Dims &m)
{
    ModelWriter w(dd);
    const double Bh = (m.b - m.t) / 2, H = m.H, R = m.R;
    w.straight(1, Bh, R - H, Bh, H - R, kPi / 2, {0, 0, 1, 0, 3});
    w.bend(2, kPi / 2, kPi / 2, Bh - R, H - R, R, {1, 0, 0, 0, 0});
    w.straight(3, Bh - R, H, R - Bh, H, kPi, {0, 0, 2, 0, 3});
    w.bend(4, kPi, kPi / 2, R - Bh, H - R, R, {1, 0, 0, 0, 0});
    w.straight(5, -Bh, H - R, -Bh, R - H, 3 * kPi / 2, {0, 0, 3, 0, 3});
    w.bend(6, 3 * kPi / 2, kPi / 2, R - Bh, R - H, R, {1, 0, 0, 0, 0});
    w.straight(7, R - Bh, -H, Bh - R, -H, 2 * kPi, {0, 0, 4, 0, 3});
    w.bend(8, 2 * kPi, kPi / 2, Bh - R, R - H, R, {1, 0, 0, 0, 0});
    dd.ElementCount = 8;
    dd.MidlineFlangeWidth = static_cast<float>(m.B);
}

} // namespace

bool IsKnownProfile(int profileType)
{
    return design::isKnownProfileCode(profileType);
}

bool IsProfilePair(int profileType)
{
    return design::isBackToBackCode(profileType);
}

float LipAngleRadians(const design::DesignData &dd)
{
    return static_cast<float>(static_cast<double>(dd.LipAngle) * kDegToRad);
}

// Returns false for a code without a builder, before the design data is touched.
bool BuildWallModel(design::DesignData &dd)
{
    if (!IsKnownProfile(dd.ProfileType))
        return false;
    const Dims m = ReadDims(dd);
    switch (dd.ProfileType) {
    case design::kLippedChannel:
    case design::kPairLippedChannel:
        BuildChannel(dd, m);
        break;
    case design::kDoubleLipChannel:
    case design::kPairDoubleLipChannel:
        BuildChannelPlus(dd, m);
        break;
    case design::kSigmaProfile:
    case design::kPairSigma:
        BuildSigma(dd, m);
        break;
    case design::kDoubleLipZ:
        BuildZed(dd, m);
        break;
    case design::kTubeProfile:
        BuildTube(dd, m);
        break;
    default:
        return false;
    }
    // These lines come after the builder because the total needs the ElementCount it has just set:
    // a pair of lipped channels gets 9 * 2 = 18 elements, although only rows 1 to 9 are written
    // here.
    dd.MidlineHeight = static_cast<float>(m.hm);
    dd.ProfileCount = IsProfilePair(dd.ProfileType) ? 2 : 1;
    dd.SectionElementCount = static_cast<design::Int16>(dd.ElementCount * dd.ProfileCount);
    return true;
}

} // namespace lm::section
