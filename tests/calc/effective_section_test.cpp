// Whole effective sections: a lipped channel against an independent calculation from the clauses
// of PN-EN 1993-1-3 5.5.3.2 and PN-EN 1993-1-5 4.4 (exact corner arcs, double precision), and
// the passes on every profile code without a NaN, an infinity or an endless iteration.

#include "app/calc/effective_section_bending.h"
#include "app/calc/effective_section_n.h"
#include "app/calc/effective_width.h"
#include "app/design/number_format.h"
#include "app/section/gross_section.h"
#include "calc_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace lm::calc;
using lm::calc::testing::CalcFixture;

// ---------------------------------------------------------------------------------------------
// The independent calculation: a lipped channel of mid-line height H, flange B, lip C (square
// corner dimensions) with corners of mid-line radius rm, thickness t, yield strength fyb.

struct Seg
{
    double x1, y1, x2, y2, t;
};

struct Props
{
    double A = 0, yc = 0, Ix = 0; // Ix about the horizontal axis through the centroid
};

Props sectionProps(const std::vector<Seg> &segs)
{
    Props p;
    double Sy = 0;
    for (const Seg &s : segs) {
        const double dA = std::hypot(s.x2 - s.x1, s.y2 - s.y1) * s.t;
        p.A += dA;
        Sy += dA * (s.y1 + s.y2) / 2;
    }
    p.yc = Sy / p.A;
    for (const Seg &s : segs) {
        const double L = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        if (L == 0)
            continue;
        const double ym = (s.y1 + s.y2) / 2 - p.yc;
        const double sn = (s.y2 - s.y1) / L;
        p.Ix += s.t * (L * ym * ym + L * L * L * sn * sn / 12);
    }
    return p;
}

void addArc(std::vector<Seg> &segs, double cx, double cy, double a0, double a1, double rm, double t)
{
    const int n = 360; // fine enough that the chords are the arc to 1e-5
    for (int i = 0; i < n; ++i) {
        const double p = a0 + (a1 - a0) * i / n;
        const double q = a0 + (a1 - a0) * (i + 1) / n;
        segs.push_back({cx + rm * std::cos(p),
                        cy + rm * std::sin(p),
                        cx + rm * std::cos(q),
                        cy + rm * std::sin(q),
                        t});
    }
}

struct Channel
{
    double H = 198, B = 68, C = 19, rm = 4, t = 2, fyb = 350;
    static constexpr double E = 210000, nu = 0.3;

    double eps() const { return std::sqrt(235 / fyb); }

    double lambdaP(double bp, double k) const { return bp / (28.4 * t * eps() * std::sqrt(k)); }

    // PN-EN 1993-1-5 4.4(2)
    double rhoInternal(double bp, double k, double psi) const
    {
        const double lp = lambdaP(bp, k);
        if (lp <= 0.5 + std::sqrt(0.085 - 0.055 * psi))
            return 1;
        return std::min(1.0, (lp - 0.055 * (3 + psi)) / (lp * lp));
    }

    double rhoOutstand(double bp, double k) const
    {
        const double lp = lambdaP(bp, k);
        return lp <= 0.748 ? 1 : std::min(1.0, (lp - 0.188) / (lp * lp));
    }

    // PN-EN 1993-1-3 (5.12a)-(5.12c)
    static double chiD(double ld)
    {
        if (ld <= 0.65)
            return 1;
        return ld < 1.38 ? 1.47 - 0.723 * ld : 0.66 / ld;
    }

    // PN-EN 1993-1-3 5.1(3): a notional width ends at the mid-point of the corner.
    double gr() const { return rm * (1 - std::sin(std::numbers::pi / 4)); }

    double bpWeb() const { return H - 2 * gr(); }

    double bpFlange() const { return B - 2 * gr(); }

    double bpLip() const { return C - gr(); }

    double kLip() const
    {
        const double r = bpLip() / bpFlange();
        return r <= 0.35 ? 0.5 : 0.5 + 0.83 * std::cbrt((r - 0.35) * (r - 0.35));
    }

    // Straight length of an effective width measured from a corner's notional end.
    double fromCorner(double be) const { return be - (rm - gr()); }

    void corners(std::vector<Seg> &s, double tTopLip, double tBottomLip) const
    {
        const double pi = std::numbers::pi;
        addArc(s, rm, H - rm, pi / 2, pi, rm, t);
        addArc(s, rm, rm, pi, 1.5 * pi, rm, t);
        addArc(s, B - rm, H - rm, 0, pi / 2, rm, tTopLip);
        addArc(s, B - rm, rm, 1.5 * pi, 2 * pi, rm, tBottomLip);
    }

    std::vector<Seg> gross() const
    {
        std::vector<Seg> s{{0, rm, 0, H - rm, t},
                           {rm, H, B - rm, H, t},
                           {B, H - rm, B, H - C, t},
                           {rm, 0, B - rm, 0, t},
                           {B, rm, B, C, t}};
        corners(s, t, t);
        return s;
    }

    struct Stiffener
    {
        double As, Is, ys, chi;
    };

    /// The top edge stiffener (be2 of the flange, the corner, ceff of the lip) on its spring,
    /// PN-EN 1993-1-3 (5.10b) and (5.15); kf = 1 in uniform compression, 0 in bending.
    Stiffener stiffener(double be2, double ceff, double kf) const
    {
        std::vector<Seg> s{{B - rm - fromCorner(be2), H, B - rm, H, t}};
        addArc(s, B - rm, H - rm, 0, std::numbers::pi / 2, rm, t);
        s.push_back({B, H - rm, B, H - rm - fromCorner(ceff), t});
        double A = 0, Sx = 0, Sy = 0;
        for (const Seg &g : s) {
            const double dA = std::hypot(g.x2 - g.x1, g.y2 - g.y1) * g.t;
            A += dA;
            Sx += dA * (g.x1 + g.x2) / 2;
            Sy += dA * (g.y1 + g.y2) / 2;
        }
        const double xs = Sx / A, ys = Sy / A;
        double Is = 0;
        for (const Seg &g : s) {
            const double L = std::hypot(g.x2 - g.x1, g.y2 - g.y1);
            if (L == 0)
                continue;
            const double ym = (g.y1 + g.y2) / 2 - ys, sn = (g.y2 - g.y1) / L;
            Is += g.t * (L * ym * ym + L * L * L * sn * sn / 12);
        }
        const double b1 = xs;
        const double K = E * t * t * t / (4 * (1 - nu * nu))
                         / (b1 * b1 * H + b1 * b1 * b1 + 0.5 * b1 * b1 * H * kf);
        const double sigmaCr = 2 * std::sqrt(K * E * Is) / A;
        return {A, Is, ys, chiD(std::sqrt(fyb / sigmaCr))};
    }

    double flangeBe() const { return rhoInternal(bpFlange(), 4, 1) * bpFlange(); }

    double lipCeff() const { return rhoOutstand(bpLip(), kLip()) * bpLip(); }

    /// Aeff / A under uniform compression at fyb.
    double compressionRatio() const
    {
        const double bw = rhoInternal(bpWeb(), 4, 1) * bpWeb() / 2;
        const double bf = flangeBe() / 2, ce = lipCeff();
        const double tr = stiffener(bf, ce, 1).chi * t;
        std::vector<Seg> s{{0, rm, 0, rm + fromCorner(bw), t},
                           {0, H - rm - fromCorner(bw), 0, H - rm, t},
                           {rm, H, rm + fromCorner(bf), H, t},
                           {B - rm - fromCorner(bf), H, B - rm, H, tr},
                           {B, H - rm, B, H - rm - fromCorner(ce), tr},
                           {rm, 0, rm + fromCorner(bf), 0, t},
                           {B - rm - fromCorner(bf), 0, B - rm, 0, tr},
                           {B, rm, B, rm + fromCorner(ce), tr}};
        corners(s, tr, tr);
        return sectionProps(s).A / sectionProps(gross()).A;
    }

    /// Aeff / A of the square-corner idealisation: mid-line widths, no corner radius.
    double squareCornerCompressionRatio() const
    {
        Channel sq = *this;
        sq.rm = 0;
        const double bw = sq.rhoInternal(H, 4, 1) * H / 2;
        const double bf = sq.flangeBe() / 2, ce = sq.lipCeff();
        const double chi = sq.stiffener(bf, ce, 1).chi;
        const double Aeff = t * (2 * bw + 2 * bf + 2 * chi * (bf + ce));
        return Aeff / (t * (H + 2 * B + 2 * C));
    }

    /// Ieff / I about the strong axis with the top flange at fyb: the web's effective zones
    /// follow the neutral axis of the effective section (iterated), the stiffener thickness is
    /// chi_d t fyb / sigma_com,Ed at its centroid, PN-EN 1993-1-3 (5.17).
    double bendingRatio() const
    {
        const double bf = flangeBe() / 2, ce = lipCeff();
        const Stiffener st = stiffener(bf, ce, 0);
        const double g = gr();
        double yn = sectionProps(gross()).yc, Ie = 0;
        for (int it = 0; it < 200; ++it) {
            const double tr = std::min(t, st.chi * t * (H - yn) / (st.ys - yn));
            const double psi = -(yn - g) / (H - g - yn);
            const double kw = 7.81 - 6.29 * psi + 9.78 * psi * psi;
            const double be = rhoInternal(bpWeb(), kw, psi) * bpWeb() / (1 - psi);
            std::vector<Seg> s{{0, rm, 0, yn + 0.6 * be, t},
                               {0, H - rm - fromCorner(0.4 * be), 0, H - rm, t},
                               {rm, H, rm + fromCorner(bf), H, t},
                               {B - rm - fromCorner(bf), H, B - rm, H, tr},
                               {B, H - rm, B, H - rm - fromCorner(ce), tr},
                               {rm, 0, B - rm, 0, t},
                               {B, rm, B, C, t}};
            corners(s, tr, t);
            const Props p = sectionProps(s);
            Ie = p.Ix;
            if (std::fabs(p.yc - yn) < 1e-9)
                break;
            yn = p.yc;
        }
        return Ie / sectionProps(gross()).Ix;
    }
};

// ---------------------------------------------------------------------------------------------
// The program's passes.

struct Profile
{
    const char *name = "C 200x70x20 t2 r3";
    int code = 6;
    float h = 200, b = 70, c = 20, t = 2, r = 3;
    float D = 0, E = 0, F = 0, angle = 0;
};

/// The gross section of `p` as acceptance leaves it, and the run-start values of scheme 1.
std::unique_ptr<CalcFixture> MakeSection(const Profile &p, float fyb = 350, int optBezp = 1)
{
    auto f = std::make_unique<CalcFixture>();
    auto &d = f->d;
    d.ProfileType = static_cast<lm::design::Int16>(p.code);
    d.SectionHeight = p.h;
    d.FlangeWidth = p.b;
    d.LipLength = p.c;
    d.Thickness = p.t;
    d.BendRadius = p.r;
    d.AllRadiiEqual = 1;
    d.DimensionD = p.D;
    d.DimensionE = p.E;
    d.DimensionF = p.F;
    d.LipAngle = p.angle;
    d.YieldStrength = fyb;
    d.UltimateStrength = fyb * 1.2f;
    d.Technologia = 7;
    d.optBezp = static_cast<lm::design::Int16>(optBezp);
    const auto res = lm::section::RunGrossSection(d, f->boxes, f->folder);
    EXPECT_TRUE(res.completed) << p.name;
    d.SchemeCount = 1;
    d.Epsilon = std::sqrt(235 / fyb);
    Jedynkowanie_ro(d, d.ElementRho);
    return f;
}

/// The per-scheme start of the run, then the loads of the scheme (kN, kNm).
void StartScheme(CalcFixture &f, float NkN, float MykNm, float MzkNm)
{
    auto &d = f.d;
    d.CurrentScheme = 1;
    f.w.IterationCountN = f.w.IterationCountMy = f.w.IterationCountMz = 0;
    for (int k = 1; k <= 3; ++k)
        d.EffectiveCentroidWallX[k] = d.EffectiveCentroidWallY[k] = 0;
    const lm::design::InertiaTriple gross{d.SecondMomentY, d.SecondMomentZ, d.ProductMomentYZ};
    f.w.IterationInertiaMy = gross;
    f.w.IterationInertiaMz = gross;
    d.AxialForce[1] = NkN;
    d.AxialForceInternal[1] = NkN * 1000;
    d.DesignMomentY[1] = MykNm;
    d.DesignMomentYInternal[1] = MykNm * 1e6f;
    d.DesignMomentZ[1] = MzkNm;
    d.DesignMomentZInternal[1] = MzkNm * 1e6f;
}

TEST(EffectiveSectionOfALippedChannel, UniformCompressionAgainstTheClauses)
{
    const Channel hand;
    // The figures: 0.600 with square-corner widths, 0.609 with rounded corners.
    EXPECT_NEAR(hand.squareCornerCompressionRatio(), 0.600, 0.005);
    EXPECT_NEAR(hand.compressionRatio(), 0.609, 0.005);

    auto f = MakeSection({});
    StartScheme(*f, -0.350f * f->d.GrossArea, 0, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    const double ratio = f->d.EffectiveArea[1][0] / f->d.GrossArea;
    // Same clauses and corner treatment; the program walks each corner in 22 chords and sums in
    // single precision: 0.2 % covers both.
    EXPECT_NEAR(ratio, hand.compressionRatio(), 0.002 * hand.compressionRatio());
    // Against square corners the program keeps the corners whole: about 1.7 % more area.
    EXPECT_NEAR(ratio, hand.squareCornerCompressionRatio(), 0.025);
    // A uniform force: both stiffeners alike, the centroid moves along the web only.
    // (mirror-image sums in single precision)
    EXPECT_NEAR(f->d.StiffenerReducedThickness[1], f->d.StiffenerReducedThickness[2], 1e-5);
    EXPECT_NEAR(f->d.EffectiveCentroidWallY[1], 0, 1e-3);
    EXPECT_LT(f->w.IterationCountN, 11);
}

TEST(EffectiveSectionOfALippedChannel, StrongAxisBendingAgainstTheClauses)
{
    const Channel hand;
    EXPECT_NEAR(hand.bendingRatio(), 0.94, 0.01);

    auto f = MakeSection({});
    // A negative moment about the horizontal axis compresses the top flange.
    StartScheme(*f, 0, -10, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMy(f->c));
    const double ratio = f->d.EffectiveSecondMomentY[1][1] / f->d.SecondMomentY;
    // The program scales each wall's slenderness by its own largest compression over the
    // section's largest stress (the web's notional end lies below the flange) where the clauses
    // take fyb: 0.5 % covers it.
    EXPECT_NEAR(ratio, hand.bendingRatio(), 0.005);
    EXPECT_LT(f->d.StiffenerReducedThickness[1], f->d.Thickness);
    EXPECT_FLOAT_EQ(f->d.StiffenerReducedThickness[2], f->d.Thickness) << "in tension";
    // The effective centroid moves away from the compressed flange.
    EXPECT_LT(f->d.EffectiveCentroidWallY[2], 0);
    EXPECT_FLOAT_EQ(f->d.CorrectedMoments[1][1], -10e6f);
}

TEST(EffectiveSectionOfALippedChannel, ZeroMomentTakesTheGrossSection)
{
    auto f = MakeSection({});
    // A scheme with moments first leaves zones and thicknesses behind ...
    StartScheme(*f, -40, -10, 3);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMy(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMz(f->c));
    ASSERT_LT(f->d.EffectiveSecondMomentY[1][1], 0.99f * f->d.SecondMomentY);
    // ... then a scheme without moments stores the gross section, not sums of stale zones.
    StartScheme(*f, 0, 0, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMy(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMz(f->c));
    const auto &d = f->d;
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d.EffectiveArea[1][k], d.GrossArea);
        EXPECT_EQ(d.EffectiveSecondMomentY[1][k], d.SecondMomentY);
        EXPECT_EQ(d.EffectiveSecondMomentZ[1][k], d.SecondMomentZ);
    }
    EXPECT_EQ(d.EffectiveInertiaMy.Jx, d.SecondMomentY);
    EXPECT_EQ(d.EffectiveInertiaMz.Jy, d.SecondMomentZ);
    EXPECT_EQ(d.EffectiveArea[1][0], d.GrossArea);
}

TEST(EffectiveSectionOfALippedChannel, LipsUnderMzAreWhollyEffective)
{
    auto f = MakeSection({});
    StartScheme(*f, 0, 0, 2);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMy(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMz(f->c));
    const auto &p = f->w.EffectivePartPoints[1][3];
    const int n = f->d.ElementCount;
    for (int j : {1, n}) {
        SCOPED_TRACE(j);
        EXPECT_EQ(p[1][j], p[3][j]);
        EXPECT_EQ(p[2][j], p[4][j]);
    }
    EXPECT_LT(f->d.EffectiveArea[1][2], f->d.GrossArea);
    EXPECT_GT(f->d.EffectiveArea[1][2], 0.5f * f->d.GrossArea);
}

TEST(EffectiveSectionOfALippedChannel, PassLimitKeepsTheLastProductMoment)
{
    auto converged = MakeSection({});
    StartScheme(*converged, 0, -10, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(converged->c));
    ASSERT_TRUE(ComputeEffectiveSectionMy(converged->c));
    const float jxy = converged->d.EffectiveProductMomentYZ[1][1];
    ASSERT_GT(std::fabs(jxy), 1.0f) << "one flange reduced: the effective section has a Jxy";

    auto limited = MakeSection({});
    StartScheme(*limited, 0, -10, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(limited->c));
    // A tolerance no pass can meet: the iteration runs to its limit of 7 passes.
    ASSERT_TRUE(ComputeEffectiveSectionMy(limited->c, {-1.0f, 6}));
    EXPECT_EQ(limited->w.IterationCountMy, 7);
    // Not 0: the seventh pass's own product moment, which the further passes
    // have moved by about 1 % from the converged one.
    EXPECT_NEAR(limited->d.EffectiveProductMomentYZ[1][1], jxy, 0.03f * std::fabs(jxy));
    EXPECT_EQ(limited->d.EffectiveInertiaMy.Jxy, limited->d.EffectiveProductMomentYZ[1][1]);
}

TEST(EffectiveSectionOfALippedChannel, TensionLeavesTheGrossArea)
{
    auto f = MakeSection({});
    StartScheme(*f, 50, 4, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    EXPECT_EQ(f->d.EffectiveArea[1][0], f->d.GrossArea);
    EXPECT_EQ(f->w.IterationCountN, 0);
    EXPECT_FLOAT_EQ(f->w.Mxskoryg, 4e6f);
}

TEST(EffectiveSectionN, ZeroForceTreatsOnlyTheLastLipAsCompressed)
{
    auto f = MakeSection({});
    StartScheme(*f, 0, 0, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    const auto &d = f->d;
    const auto &p = f->w.EffectivePartPoints[1][1];
    // The first lip and the walls: zone at the mid-point of the flat part.
    EXPECT_FLOAT_EQ(p[1][1], (d.FlatPartStartY[1] + d.FlatPartEndY[1]) / 2);
    EXPECT_FLOAT_EQ(p[2][1], (d.FlatPartStartZ[1] + d.FlatPartEndZ[1]) / 2);
    EXPECT_FLOAT_EQ(p[2][5], (d.FlatPartStartZ[5] + d.FlatPartEndZ[5]) / 2);
    // The last lip takes the compressed route: fully effective (rho = 1), its zone closed at
    // the free edge.
    EXPECT_FLOAT_EQ(p[2][9], d.FlatPartEndZ[9]);
    EXPECT_FLOAT_EQ(p[4][9], d.FlatPartEndZ[9]);
    EXPECT_EQ(d.EffectiveArea[1][0], d.GrossArea);
    EXPECT_EQ(d.EffectiveCentroidWallY[1], 0);
}

TEST(EffectiveSectionOfALippedChannel, SummaryLines)
{
    const lm::design::ScopedDecimalSeparator dot('.');
    auto f = MakeSection({});
    f->openAllTraces();
    StartScheme(*f, -60, -10, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMy(f->c));
    const auto lines = f->trace[TraceSummary].lines();
    ASSERT_EQ(lines.size(), 4u);
    char area[64];
    std::snprintf(area, sizeof area, "%.1f", static_cast<double>(f->d.EffectiveArea[1][0]));
    EXPECT_EQ(lines[0], std::string("Efektywne pole przekroju dla ściskania: ") + area + " mm2");
    EXPECT_EQ(lines[1].rfind("Przesunięcie środka ciężkości: delta x = ", 0), 0u);
    EXPECT_EQ(lines[2], "Efektywne momenty bezwładności dla zginania momentem Mx:");
    const auto &J = f->d.EffectiveInertiaMy;
    char ixe[160];
    std::snprintf(ixe,
                  sizeof ixe,
                  "Ixe = %.1f cm4,  Iye = %.1f cm4,  Ixye = %.1f cm4",
                  static_cast<double>(J.Jx / 1e4f),
                  static_cast<double>(J.Jy / 1e4f),
                  static_cast<double>(J.Jxy / 1e4f));
    EXPECT_EQ(lines[3], ixe);
    // A moment of 0.01 kNm or less writes no My lines.
    f->openAllTraces();
    StartScheme(*f, 0, 0.01f, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    ASSERT_TRUE(ComputeEffectiveSectionMy(f->c));
    EXPECT_EQ(f->trace[TraceSummary].lines().size(), 2u);
}

TEST(EffectiveSectionN, SlendernessLimitOfALip)
{
    auto f = MakeSection({});
    f->openAllTraces();
    auto &d = f->d;
    lm::design::Flag ok = 0;
    d.ElementWidth[9] = 100; // b/t = 50.0 passes
    CheckElementSlenderness(f->c, ok, 9);
    EXPECT_EQ(ok, lm::design::kTrue);
    EXPECT_TRUE(f->boxes.shown.empty());
    d.ElementWidth[9] = 100.02f;
    CheckElementSlenderness(f->c, ok, 9);
    EXPECT_EQ(ok, lm::design::kFalse);
    ASSERT_EQ(f->boxes.shown.size(), 1u);
    EXPECT_EQ(f->boxes.shown[0].title, "Przekroczona smukłość elementu");
    const std::string sep(1, lm::design::systemDecimalSeparator());
    EXPECT_EQ(f->boxes.shown[0].text,
              "Przekroczona smukłość elementu\n100" + sep + "02 / 2" + sep + "00 > 50");
    EXPECT_FALSE(f->anyTraceOpen());
    EXPECT_EQ(ElementSlendernessLimit(6, 5), 500);
    EXPECT_EQ(ElementSlendernessLimit(7, 3), 90);
    EXPECT_EQ(ElementSlendernessLimit(8, 9), 0);
    EXPECT_EQ(ElementSlendernessLimit(12, 1), 0);
}

TEST(EffectiveSectionN, NotionalFlatPartsReachTheCornerMidpoints)
{
    auto f = MakeSection({});
    ASSERT_TRUE(ComputeNotionalFlatParts(f->c));
    // A 90-degree bend of mid-line radius 4 moves each adjoining end by 4 sin 45.
    const float g = 4 * std::sin(0.785398f);
    EXPECT_NEAR(f->d.ElementWidth[3], 60 + 2 * g, 1e-4);
    EXPECT_NEAR(f->d.ElementWidth[5], 190 + 2 * g, 1e-4);
    EXPECT_NEAR(f->d.ElementWidth[1], 15 + g, 1e-4) << "a lip only at its bend end";
}

TEST(EffectiveSectionN, CompressedPairSumsOneProfileOnTheAxisOfSymmetry)
{
    auto single = MakeSection({});
    StartScheme(*single, -60, 0, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(single->c));
    Profile pair;
    pair.code = 14;
    auto f = MakeSection(pair);
    StartScheme(*f, -120, 0, 0);
    ASSERT_TRUE(ComputeEffectiveSectionN(f->c));
    // One profile's effective area (the checks double it); the first pass always repeats since
    // it starts from the area of both profiles.
    EXPECT_NEAR(f->d.EffectiveArea[1][0],
                single->d.EffectiveArea[1][0],
                1e-3f * single->d.EffectiveArea[1][0]);
    EXPECT_GE(f->w.IterationCountN, 1);
    EXPECT_EQ(f->d.EffectiveCentroidWallX[1], 0);
    EXPECT_EQ(f->d.EffectiveSectionCentroidY[1], 0);
}

TEST(EffectiveSectionN, SigmaWebTooSlenderStopsTheRun)
{
    Profile p{"Sigma t 0.39", 8, 200, 35, 15, 0.39f, 1, 50, 50, 22};
    auto f = MakeSection(p);
    f->boxes.shown.clear(); // the section window's own wall messages
    f->openAllTraces();
    StartScheme(*f, -10, 0, 0);
    EXPECT_FALSE(ComputeEffectiveSectionN(f->c));
    ASSERT_EQ(f->boxes.shown.size(), 1u);
    EXPECT_EQ(f->boxes.shown[0].title, "Przekroczona smukłość");
    EXPECT_EQ(f->boxes.shown[0].text.rfind("Przekroczona smukłość środnika\n", 0), 0u);
    EXPECT_NE(f->boxes.shown[0].text.find(" > 500"), std::string::npos);
    EXPECT_EQ(f->d.CheckOk, lm::design::kFalse);
    EXPECT_FALSE(f->anyTraceOpen());
}

TEST(EffectiveSectionN, RhoTraceLine)
{
    auto f = MakeSection({});
    f->openAllTraces();
    float rho = 1;
    const lm::design::ScopedDecimalSeparator dot('.');
    // b = 100, t = 2, eps = 1, k = 4: lambda_p = 100 / 113.6 = 0.8803, rho = 0.6603 / 0.7749 =
    // 0.8521.
    f->d.Thickness = 2;
    const float beff = ComputeReductionFactorRho(f->c, 1, kInternal, 4, 1, 100, 100, 1, rho);
    EXPECT_NEAR(beff, 85.21, 0.01);
    const auto lines = f->trace[TraceIterations].lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "bscisk, Lambdapkr, ro  100.0000   0.8803   .852");
}

// ---------------------------------------------------------------------------------------------
// Every profile code, ordinary and extreme, under every kind of load: finite results within the
// pass limits.

struct Load
{
    const char *name;
    float N, My, Mz;
};

bool finite(float v)
{
    return std::isfinite(v);
}

TEST(EffectiveSectionSweep, FiniteResultsForEveryProfileAndLoad)
{
    const Profile profiles[] = {
        {"C", 6},
        {"C compact", 6, 100, 40, 15, 3, 3},
        {"C slender", 6, 300, 85, 25, 1.5f, 2},
        {"C+", 7, 200, 70, 15, 2, 3, 20},
        {"C+ lip 30", 7, 250, 80, 18, 2.5f, 3, 25, 0, 0, 30},
        {"Sigma", 8, 200, 70, 20, 2, 3, 50, 50, 22},
        {"Sigma slender", 8, 300, 80, 22, 1.5f, 2, 70, 60, 20},
        {"Z+", 10, 200, 70, 20, 2, 3, 60},
        {"Z+ lip 45", 10, 250, 75, 22, 2.5f, 3, 65, 0, 0, 45},
        {"RHS", 12, 200, 100, 0, 4, 4},
        {"RHS thin", 12, 300, 150, 0, 3, 3},
        {"2C", 14},
        {"2C+", 15, 200, 70, 15, 2, 3, 20},
        {"2 Sigma", 19, 200, 70, 20, 2, 3, 50, 50, 22},
    };
    const Load loads[] = {
        {"none", 0, 0, 0},
        {"compression", -60, 0, 0},
        {"large compression", -900, 0, 0},
        {"tension", 80, 0, 0},
        {"My+", 0, 12, 0},
        {"My-", 0, -12, 0},
        {"Mz+", 0, 0, 2},
        {"Mz-", 0, 0, -2},
        {"N and My", -40, 8, 0},
        {"all three", -40, 8, 1.5f},
        {"tension and moments", 30, -6, -1},
    };
    int completed = 0;
    for (const Profile &p : profiles) {
        for (int opt : {1, 2}) {
            auto f = MakeSection(p, 350, opt);
            if (::testing::Test::HasFailure())
                return;
            for (const Load &l : loads) {
                SCOPED_TRACE(std::string(p.name) + " / " + l.name + " / optBezp "
                             + std::to_string(opt));
                StartScheme(*f, l.N, l.My, l.Mz);
                const bool n = ComputeEffectiveSectionN(f->c);
                if (!n) {
                    // Only a slenderness stop, with its message, may end the stage.
                    EXPECT_FALSE(f->boxes.shown.empty());
                    continue;
                }
                ASSERT_TRUE(ComputeEffectiveSectionMy(f->c));
                ASSERT_TRUE(ComputeEffectiveSectionMz(f->c));
                ++completed;
                const auto &d = f->d;
                EXPECT_LE(f->w.IterationCountN, 11);
                EXPECT_LE(f->w.IterationCountMy, 7);
                EXPECT_LE(f->w.IterationCountMz, 7);
                for (int k = 0; k <= 2; ++k) {
                    EXPECT_TRUE(finite(d.EffectiveArea[1][k]) && d.EffectiveArea[1][k] > 0) << k;
                    EXPECT_TRUE(finite(d.EffectiveSecondMomentY[1][k])
                                && d.EffectiveSecondMomentY[1][k] > 0)
                        << k;
                    EXPECT_TRUE(finite(d.EffectiveSecondMomentZ[1][k])
                                && d.EffectiveSecondMomentZ[1][k] > 0)
                        << k;
                    EXPECT_TRUE(finite(d.EffectiveProductMomentYZ[1][k])) << k;
                }
                EXPECT_TRUE(finite(d.CorrectedMoments[1][1]) && finite(d.CorrectedMoments[2][1]));
                for (int k = 1; k <= 3; ++k)
                    EXPECT_TRUE(finite(d.EffectiveSectionCentroidY[k])
                                && finite(d.EffectiveSectionCentroidZ[k]));
                for (int k = 1; k <= d.StiffenerCount; ++k)
                    EXPECT_TRUE(finite(d.StiffenerReducedThickness[k])
                                && d.StiffenerReducedThickness[k] > 0
                                && d.StiffenerReducedThickness[k] <= d.Thickness);
                for (int j = 1; j <= d.SectionElementCount; ++j)
                    EXPECT_TRUE(finite(d.ElementRho[2][j]) && finite(d.ElementRho[3][j]));
            }
        }
    }
    // Every combination ran through (none of these sections is too slender).
    EXPECT_EQ(completed, 14 * 2 * 11);
}

} // namespace
