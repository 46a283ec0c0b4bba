#include "app/section/gross_section.h"

#include "app/design/message_box.h"
#include "app/section/chord_walk.h"
#include "app/section/gross_section_steps.h"
#include "platform/folders.h"
#include "section_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace lm::section {
namespace {

using testing::Dims;
using testing::MakeSection;
using testing::Reference;

std::string ScratchFolder()
{
    static const std::string folder = [] {
        const std::string f = std::string(LM_TEST_OUTPUT_DIR) + "/section_gross/";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

struct Run
{
    std::unique_ptr<design::DesignData> dd;
    design::RecordingMessageBoxes messages;
    GrossSectionResult result;
};

std::unique_ptr<Run> Compute(const Dims &d)
{
    auto run = std::make_unique<Run>();
    run->dd = MakeSection(d);
    run->dd->ShowSectionWindow = design::kTrue;
    run->result = RunGrossSection(*run->dd, run->messages, ScratchFolder());
    return run;
}

// The chord walk cuts each bend into 4-degree chords; its own error stays below 1e-4 of the
// section's values, so 2e-4 relative leaves room for single-precision sums.
constexpr double kRel = 2e-4;

void ExpectRel(double actual, double expected, double scale, const char *what)
{
    EXPECT_NEAR(actual, expected, kRel * scale) << what;
}

const Dims kCases[] = {
    {.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3, .name = "C200"},
    {.code = 6, .h = 100, .b = 40, .c = 12, .t = 1.5, .r = 1, .name = "C100"},
    {.code = 7, .h = 200, .b = 70, .c = 15, .D = 25, .t = 2, .r = 3, .name = "Cplus"},
    {.code = 7,
     .h = 250,
     .b = 80,
     .c = 12,
     .D = 30,
     .t = 2.5,
     .r = 4,
     .alphaDeg = 20,
     .name = "CplusSloped"},
    {.code = 8,
     .h = 200,
     .b = 70,
     .c = 20,
     .D = 50,
     .E = 50,
     .F = 22,
     .t = 2,
     .r = 3,
     .name = "Sigma"},
    {.code = 10,
     .h = 200,
     .b = 70,
     .c = 20,
     .D = 60,
     .t = 2,
     .r = 3,
     .alphaDeg = 30,
     .name = "Zplus"},
    {.code = 10, .h = 250, .b = 75, .c = 22, .D = 75, .t = 2.5, .r = 3, .name = "ZplusEqual"},
    {.code = 12, .h = 150, .b = 100, .t = 4, .r = 4, .name = "Tube"},
    {.code = 14, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3, .name = "PairC"},
    {.code = 15,
     .h = 200,
     .b = 70,
     .c = 15,
     .D = 25,
     .t = 2,
     .r = 3,
     .alphaDeg = 10,
     .name = "PairCplus"},
    {.code = 19,
     .h = 200,
     .b = 70,
     .c = 20,
     .D = 50,
     .E = 50,
     .F = 22,
     .t = 2,
     .r = 3,
     .name = "PairSigma"},
};

TEST(GrossSection, AgreesWithExactArcsForEveryProfile)
{
    for (const Dims &d : kCases) {
        SCOPED_TRACE(d.name);
        auto run = Compute(d);
        ASSERT_TRUE(run->result.completed);
        const auto &dd = *run->dd;
        const auto ref = Reference(d);
        const double Imax = std::max(ref.Iy, ref.Iz);
        ExpectRel(dd.GrossArea, ref.A, ref.A, "A");
        ExpectRel(dd.SecondMomentY, ref.Iy, ref.Iy, "Iy");
        ExpectRel(dd.SecondMomentZ, ref.Iz, ref.Iz, "Iz");
        if (d.code == 14 || d.code == 15 || d.code == 19)
            ExpectRel(2 * dd.ProductMomentYZ, 0, Imax, "Iyz");
        else
            ExpectRel(dd.ProductMomentYZ, ref.Iyz, Imax, "Iyz");
        ExpectRel(dd.TorsionConstant, ref.It, ref.It, "It");
        EXPECT_NEAR(dd.PrincipalAxisAngle, ref.alpha, kRel) << "alpha";
        ExpectRel(dd.ShearCentreY, ref.xs, d.h, "shear centre y");
        ExpectRel(dd.ShearCentreZ, ref.ys, d.h, "shear centre z");
        ExpectRel(dd.WarpingConstant, ref.Iw, std::max(std::fabs(ref.Iw), 1.0), "Iw");
        EXPECT_NEAR(dd.RadiusOfGyrationY,
                    d.code == 10 ? std::sqrt(dd.PrincipalMomentMax / dd.GrossArea)
                                 : std::sqrt(ref.Iy / ref.A),
                    1e-3 * dd.RadiusOfGyrationY);
        for (float v : {dd.GrossArea,
                        dd.SecondMomentY,
                        dd.SecondMomentZ,
                        dd.TorsionConstant,
                        dd.WarpingConstant,
                        dd.ShearCentreY,
                        dd.AverageYieldStrength,
                        dd.RadiusOfGyrationZ,
                        dd.FlangePartArea,
                        dd.TopFlangePartModulus})
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(GrossSection, LipNoLongerThanItsBend)
{
    // A lip whose straight part has no length: the model keeps a zero-length element, which adds
    // nothing. Bends carry most of this small section, so the chords' own error (2e-4 of a bend)
    // shows: 1e-3 here.
    const Dims d{.code = 6, .h = 50, .b = 20, .c = 5, .t = 2, .r = 3};
    auto run = Compute(d);
    ASSERT_TRUE(run->result.completed);
    const auto ref = Reference(d);
    const auto &dd = *run->dd;
    EXPECT_NEAR(dd.GrossArea, ref.A, 1e-3 * ref.A);
    EXPECT_NEAR(dd.SecondMomentZ, ref.Iz, 1e-3 * ref.Iz);
    EXPECT_NEAR(dd.ShearCentreY, ref.xs, 1e-3 * d.h);
    EXPECT_NEAR(dd.WarpingConstant, ref.Iw, 1e-3 * ref.Iw);
}

TEST(GrossSection, LippedChannelAnchor)
{
    // h = 200, b = 70, c = 20, t = 2, r = 3, integrated independently with exact arcs.
    auto run = Compute({.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
    const auto &dd = *run->dd;
    EXPECT_NEAR(dd.GrossArea, 730.27, 730.27 * kRel);
    EXPECT_NEAR(dd.SecondMomentY, 4434275, 4434275 * kRel);
    EXPECT_NEAR(dd.SecondMomentZ, 471863, 471863 * kRel);
    EXPECT_NEAR(dd.TorsionConstant, 973.69, 973.69 * kRel);
    // Beyond the web, on the side away from the flanges.
    EXPECT_NEAR(dd.ShearCentreY, -49.73, 0.01);
    EXPECT_NEAR(dd.ShearCentreY + dd.CentroidY, -30.63, 0.01);
    EXPECT_NEAR(dd.WarpingConstant, 3.7561e9, 3.7561e9 * kRel);
    EXPECT_NEAR(dd.ShearCentreZ, 0, 1e-3);
    EXPECT_NEAR(dd.ProductMomentYZ, 0, 1e-6 * dd.SecondMomentY);
    EXPECT_FLOAT_EQ(dd.MidlineHeight, 198);
    EXPECT_TRUE(run->messages.shown.empty());
}

TEST(GrossSection, SymmetricSectionsHaveNoProductMomentAndAShearCentreOnTheAxis)
{
    for (const Dims &d : kCases) {
        if (d.code == 10)
            continue;
        SCOPED_TRACE(d.name);
        auto run = Compute(d);
        const auto &dd = *run->dd;
        const double scale = std::max(dd.SecondMomentY, dd.SecondMomentZ);
        EXPECT_NEAR(dd.ProductMomentYZ, 0, 1e-6 * scale);
        EXPECT_NEAR(dd.ShearCentreZ, 0, 1e-4 * d.h);
        EXPECT_NEAR(dd.PrincipalAxisAngle, 0, 1e-5);
    }
}

TEST(GrossSection, PointSymmetricZedHasItsShearCentreAtTheCentroid)
{
    auto run = Compute(kCases[6]);
    const auto &dd = *run->dd;
    EXPECT_NEAR(dd.ShearCentreY, 0, 1e-3);
    EXPECT_NEAR(dd.ShearCentreZ, 0, 1e-3);
    EXPECT_GT(std::fabs(dd.PrincipalAxisAngle), 0.1f);
    EXPECT_GT(dd.PrincipalMomentMax, dd.SecondMomentY);
    EXPECT_LT(dd.PrincipalMomentMin, dd.SecondMomentZ);
}

TEST(GrossSection, TubeTakesBredtsTorsionConstantAndNoWarping)
{
    const Dims d{.code = 12, .h = 150, .b = 100, .t = 4, .r = 4};
    auto run = Compute(d);
    const auto &dd = *run->dd;
    // Bredt: IT = 4 Am^2 t / perimeter, Am the area inside the mid-line with rounded corners.
    const double H = 146, B = 96, R = 6;
    const double Am = H * B - (4 - 3.14159265358979) * R * R;
    const double perimeter = 2 * (H + B) - 8 * R + 2 * 3.14159265358979 * R;
    EXPECT_NEAR(dd.TorsionConstant, 4 * Am * Am * 4 / perimeter, 2e-4 * dd.TorsionConstant);
    EXPECT_EQ(dd.WarpingConstant, 0);
    EXPECT_EQ(dd.ShearCentreY, 0);
    EXPECT_EQ(dd.ShearCentreZ, 0);
    EXPECT_EQ(dd.StiffenerCount, 0);
    EXPECT_EQ(run->result.flatCount, 4);
    EXPECT_TRUE(run->messages.shown.empty()) << "no lip check for the tube";
}

TEST(GrossSection, PairsDoubleTheValuesOfOneProfile)
{
    const Dims pairs[] = {kCases[8], kCases[9], kCases[10]};
    for (const Dims &pd : pairs) {
        SCOPED_TRACE(pd.name);
        Dims single = pd;
        single.code = pd.code == 14 ? 6 : pd.code == 15 ? 7 : 8;
        auto one = Compute(single);
        auto two = Compute(pd);
        const auto &a = *one->dd;
        const auto &b = *two->dd;
        EXPECT_NEAR(b.GrossArea, 2 * a.GrossArea, 1e-5 * b.GrossArea);
        EXPECT_NEAR(b.SecondMomentY, 2 * a.SecondMomentY, 1e-5 * b.SecondMomentY);
        EXPECT_NEAR(b.TorsionConstant, 2 * a.TorsionConstant, 1e-5 * b.TorsionConstant);
        // Iz of the pair about its plane of symmetry by the parallel-axis rule.
        const double offset = a.CentroidY + pd.t / 2;
        EXPECT_NEAR(b.SecondMomentZ,
                    2 * (a.SecondMomentZ + a.GrossArea * offset * offset),
                    1e-4 * b.SecondMomentZ);
        EXPECT_NEAR(b.RadiusOfGyrationY, a.RadiusOfGyrationY, 1e-4 * a.RadiusOfGyrationY);
        EXPECT_FLOAT_EQ(b.CentroidY, static_cast<float>(-pd.t / 2));
        EXPECT_EQ(b.SectionElementCount, 2 * b.ElementCount);
        EXPECT_EQ(b.SectionStiffenerCount, 2 * b.StiffenerCount);
        EXPECT_EQ(b.ShearCentreY, 0);
        EXPECT_EQ(b.PrincipalAxisAngle, 0);
        for (int f = 1; f <= 3; ++f)
            EXPECT_EQ(b.EffectiveSectionCentroidY[f], 0);
        EXPECT_NEAR(b.AverageYieldStrength, a.AverageYieldStrength, 0.01);
        for (int g = 1; g <= b.StiffenerCount; ++g) {
            const int m = g + b.StiffenerCount;
            EXPECT_EQ(b.StiffenerArea[m], b.StiffenerArea[g]);
            EXPECT_EQ(b.StiffenerCentroidY[m], -b.StiffenerCentroidY[g]);
            EXPECT_EQ(b.StiffenerFirstElement[m], b.StiffenerFirstElement[g] + b.ElementCount);
        }
        // The mirrored first element: negated x and direction.
        const int n = b.ElementCount;
        EXPECT_EQ(b.ElementGeometry[n + 1][1], -b.ElementGeometry[1][1]);
        EXPECT_EQ(b.ElementGeometry[n + 1][5], -b.ElementGeometry[1][5]);
        EXPECT_EQ(b.ElementGeometry[n + 2][2], -b.ElementGeometry[2][2]);
    }
}

// Sharp corners (r = 0 gives R = t/2, a negligible bend) with very short lips approach the plain
// channel, whose shear centre lies at e = b^2 h^2 t / (4 Iy) beyond the web's mid-line.
TEST(GrossSection, NearlyPlainChannelShearCentre)
{
    const Dims d{.code = 6, .h = 200.2, .b = 80.2, .c = 0.2, .t = 0.2, .r = 0};
    auto run = Compute(d);
    const auto &dd = *run->dd;
    const double h = 200, b = 80, t = 0.2;
    const double Iy = t * h * h * h / 12 + 2 * b * t * (h / 2) * (h / 2);
    const double e = b * b * h * h * t / (4 * Iy);
    EXPECT_NEAR(dd.ShearCentreY + dd.CentroidY, -e, 2e-3 * e);
}

// The shear-centre steps on the chords of a plain channel with sharp corners: three straight
// walls, a web of height h and flanges of width b towards +x.
TEST(GrossSection, PlainChannelShearCentreClosedForm)
{
    const float h = 200, b = 80, t = 2;
    auto dd = std::make_unique<design::DesignData>();
    dd->ProfileType = 6;
    dd->ProfileCount = 1;
    dd->Thickness = t;
    dd->ElementCount = dd->SectionElementCount = 3;
    dd->ElementGeometry[1] = {0, b, h, 0, h, 3.1415927f};
    dd->ElementGeometry[2] = {0, 0, h, 0, 0, 4.712389f};
    dd->ElementGeometry[3] = {0, 0, 0, b, 0, 6.2831855f};
    design::RecordingMessageBoxes messages;
    GrossSectionResult result;
    detail::SectionRun run{*dd, messages, "", result, false};
    detail::ComputeAreaAndCentroid(run);
    detail::ComputeSecondMoments(run);
    detail::ComputeAxesAndTorsion(run);
    detail::ComputeShearCentreAndWarping(run);
    const double Iy = t * h * h * h / 12 + 2 * b * t * (h / 2) * (h / 2);
    const double e = b * b * h * h * t / (4 * Iy);
    EXPECT_NEAR(dd->SecondMomentY, Iy, 1e-5 * Iy);
    EXPECT_NEAR(dd->ShearCentreY + dd->CentroidY, -e, 1e-4 * e);
    EXPECT_NEAR(dd->ShearCentreZ, 0, 1e-4 * h);
    // Warping constant of the channel: t b^3 h^2 (3b t + 2h t) / (12 (6 b t + h t)).
    const double Iw = t * b * b * b * h * h * (3 * b + 2 * h) / (12 * (6 * b + h));
    EXPECT_NEAR(dd->WarpingConstant, Iw, 1e-4 * Iw);
}

TEST(GrossSection, WallModelIsContinuous)
{
    for (const Dims &d : kCases) {
        SCOPED_TRACE(d.name);
        auto run = Compute(d);
        const auto &dd = *run->dd;
        const auto &g = dd.ElementGeometry;
        for (int k = 2; k <= dd.ElementCount; ++k) {
            if (dd.ElementDescriptors[k][1] == 0 && dd.ElementDescriptors[k - 1][1] != 0) {
                // The end of bend k - 1 (walked from element k - 2) meets element k.
                const float R = g[k - 1][5];
                const double end = g[k - 1][1] + g[k - 1][2];
                const double side = g[k - 1][2] >= 0 ? 1 : -1;
                const double ex = g[k - 1][3] + side * R * std::sin(end);
                const double ey = g[k - 1][4] - side * R * std::cos(end);
                EXPECT_NEAR(ex, g[k][1], 1e-3) << k;
                EXPECT_NEAR(ey, g[k][2], 1e-3) << k;
            }
        }
    }
}

TEST(GrossSection, IntegrateArcPositiveWalksAQuarterCircle)
{
    auto dd = std::make_unique<design::DesignData>();
    dd->ElementDescriptors[2][1] = 1;
    dd->ElementGeometry[2] = {0, 1.5707964f, 1.5707964f, 0, 0, 4};
    float A = 0, Sx = 0, Sy = 0;
    IntegrateArcPositive(*dd, 2, 4, 0, A, Sx, Sy, 2);
    EXPECT_NEAR(A, 12.5637, 1e-4); // 22 chords; the exact arc gives 12.5664
    EXPECT_EQ(BendChordSteps(1.5707964f, 4).n, 22);
    EXPECT_EQ(BendChordSteps(8 * 0.017453292f, 4).n, 3);
    EXPECT_EQ(BendChordSteps(16 * 0.017453292f, 4).n, 4);
    // The last chord point lies on the circle: (x0 - R, y0 + R).
    Chord last;
    ForEachBendChord(*dd, 2, 4, 0, [&](const Chord &c) { last = c; });
    EXPECT_NEAR(last.x2, 0, 1e-5);
    EXPECT_NEAR(last.y2, 4, 1e-5);
}

TEST(GrossSection, FreeFlangePartOfALippedChannel)
{
    auto run = Compute({.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
    const auto &dd = *run->dd;
    // Lip 15, two quarter bends of R = 4, flange 60 and the web from 194 down to the cut at
    // 0.3 hm above the centroid (99 + 59.4), all of thickness 2.
    const double bends = 2 * 3.14159265 * 4 / 2;
    const double length = 15 + bends + 60 + (194 - 158.4);
    EXPECT_NEAR(dd.FlangePartArea, 2 * length, 2 * bends * 3e-4 + 1e-3);
    EXPECT_GT(dd.FlangePartAxisPosition, 0);
    EXPECT_GT(dd.TopFlangePartModulus, 0);
    EXPECT_EQ(dd.TopFlangePartModulus, dd.BottomFlangePartModulus);
}

TEST(GrossSection, FreeFlangePartAgreesWithExactArcs)
{
    // The top flange part of the channel in its own frame: lip, bend, flange, bend and the web
    // down to 0.3 hm above the centroid; integrated with exact arcs about its own vertical axis.
    const Dims d{.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3};
    auto run = Compute(d);
    const auto &dd = *run->dd;
    const double hm = 198, B = 68, R = 4, cp = 19, t = 2;
    const double cut = dd.CentroidZ + 0.3 * hm;
    testing::Path part(B, hm - cp, testing::kPi / 2);
    part.line(cp - R).arc(R, testing::kPi / 2).line(B - 2 * R).arc(R, testing::kPi / 2);
    part.line(hm - R - cut);
    double A = 0, S = 0;
    const auto &p = part.points();
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double L = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        A += t * L;
        S += t * L * (p[i].x + p[i - 1].x) / 2;
    }
    const double xf = S / A;
    double J = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double L = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        const double a = p[i - 1].x - xf, b = p[i].x - xf;
        J += t * L * (a * a + a * b + b * b) / 3;
    }
    ExpectRel(dd.FlangePartArea, A, A, "Af");
    ExpectRel(dd.FlangePartAxisPosition + dd.CentroidY, xf, B, "xf");
    ExpectRel(dd.FlangePartSecondMoment, J, J, "Jzf");
    // The farther fibre is the lip's tip.
    ExpectRel(dd.TopFlangePartModulus, J / (B - xf), J / (B - xf), "Wzf");
}

TEST(GrossSection, EqualFlangesOfAZedGiveEqualFreeFlangeParts)
{
    auto run = Compute(kCases[6]);
    const auto &dd = *run->dd;
    EXPECT_NEAR(dd.TopFlangePartArea, dd.FlangePartArea, 1e-4 * dd.FlangePartArea);
    EXPECT_NEAR(
        dd.TopFlangePartSecondMoment, dd.FlangePartSecondMoment, 1e-3 * dd.FlangePartSecondMoment);
    EXPECT_NEAR(
        dd.TopFlangePartModulus, dd.BottomFlangePartModulus, 1e-3 * dd.BottomFlangePartModulus);
}

TEST(GrossSection, DeepReturnsOfAChannelPlusStayInTheFreeFlangePart)
{
    // Returns reaching below the cut level: they are taken whole, the part stays finite.
    auto run = Compute({.code = 7, .h = 120, .b = 60, .c = 12, .D = 80, .t = 2, .r = 2});
    const auto &dd = *run->dd;
    ASSERT_TRUE(run->result.completed);
    EXPECT_TRUE(std::isfinite(dd.FlangePartSecondMoment));
    EXPECT_GT(dd.FlangePartArea, 0);
    EXPECT_TRUE(std::isfinite(dd.TopFlangePartModulus));
}

TEST(GrossSection, StiffenerGroupsAndFlatWidths)
{
    auto run = Compute({.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
    const auto &dd = *run->dd;
    ASSERT_EQ(dd.StiffenerCount, 2);
    EXPECT_EQ(dd.StiffenerFirstElement[1], 1);
    EXPECT_EQ(dd.StiffenerLastElement[1], 2);
    EXPECT_EQ(dd.StiffenerFirstElement[2], 8);
    EXPECT_EQ(dd.StiffenerLastElement[2], 9);
    EXPECT_NEAR(dd.StiffenerArea[1], 2 * (15 + 3.14159265 * 2), 0.01);
    ASSERT_EQ(run->result.flatCount, 3);
    // Flange: 60 plus the projections of both bend mid-points, 4 sin 45 each.
    EXPECT_NEAR(run->result.flatWidths[1], 60 + 2 * 4 * std::sin(3.14159265 / 4), 1e-3);

    auto sigma = Compute(kCases[4]);
    EXPECT_EQ(sigma->dd->StiffenerCount, 4);
    EXPECT_EQ(sigma->result.flatCount, 5);
    EXPECT_EQ(sigma->result.wallCount, 3);
}

TEST(GrossSection, EdgeStiffenerGroupAgreesWithExactArcs)
{
    // The top lip with its bend: area, centroid and the second moment about the axis through
    // the centroid parallel to the top flange (horizontal, so J_theta = Jx).
    const Dims d{.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3};
    auto run = Compute(d);
    const auto &dd = *run->dd;
    const double hm = 198, B = 68, R = 4, cp = 19, t = 2;
    testing::Path group(B, hm - cp, testing::kPi / 2);
    group.line(cp - R).arc(R, testing::kPi / 2);
    const auto &p = group.points();
    double A = 0, Sx = 0, Sy = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double L = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        A += t * L;
        Sx += t * L * (p[i].x + p[i - 1].x) / 2;
        Sy += t * L * (p[i].y + p[i - 1].y) / 2;
    }
    const double xg = Sx / A, yg = Sy / A;
    double Jx = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double L = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        const double a = p[i - 1].y - yg, b = p[i].y - yg;
        Jx += t * L * (a * a + a * b + b * b) / 3;
    }
    ExpectRel(dd.StiffenerArea[1], A, A, "area");
    ExpectRel(dd.StiffenerCentroidY[1] + dd.CentroidY, xg, B, "centroid y");
    ExpectRel(dd.StiffenerCentroidZ[1] + dd.CentroidZ, yg, hm, "centroid z");
    // The bend carries much of this small group's Jx, and 22 chords stay 2e-4 short of the arc
    // (the area of a quarter bend: 12.5637 against 12.5664), so 5e-4 here.
    EXPECT_NEAR(dd.StiffenerSecondMomentY[1], Jx, 5e-4 * Jx);
    EXPECT_NEAR(dd.StiffenerSecondMomentTheta[1], Jx, 5e-4 * Jx);
}

TEST(GrossSection, AverageYieldStrength)
{
    // EN 1993-1-3 (3.1): fya = fyb + (fu - fyb) k n t^2 / Ag with n = 4 quarter bends.
    auto run = Compute({.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
    const auto &dd = *run->dd;
    EXPECT_NEAR(dd.AverageYieldStrength, 350 + 70.0 * 7 * 4 * 4 / dd.GrossArea, 0.01);

    // Thick walls reach the limit (fu + fyb) / 2.
    auto thick = Compute({.code = 6, .h = 60, .b = 30, .c = 12, .t = 5, .r = 2});
    EXPECT_FLOAT_EQ(thick->dd->AverageYieldStrength, 385);

    // Bends with r > 5t do not count.
    auto wide = Compute({.code = 6, .h = 200, .b = 70, .c = 25, .t = 1, .r = 5.5});
    EXPECT_FLOAT_EQ(wide->dd->AverageYieldStrength, 350);
}

TEST(GrossSection, SlenderFlangesAreReportedOncePerFlange)
{
    auto run = Compute({.code = 6, .h = 200, .b = 150, .c = 40, .t = 1, .r = 3});
    ASSERT_TRUE(run->result.completed);
    ASSERT_EQ(run->messages.shown.size(), 2u);
    for (const auto &m : run->messages.shown) {
        EXPECT_EQ(m.title, "UWAGA");
        EXPECT_EQ(m.text, "Ścianka pozioma zbyt smukła");
        EXPECT_EQ(m.icon, design::MessageIcon::Critical);
    }
}

TEST(GrossSection, ZedStiffestAboutItsVerticalAxisStops)
{
    auto run = Compute({.code = 10, .h = 100, .b = 120, .c = 40, .D = 120, .t = 3, .r = 3});
    EXPECT_FALSE(run->result.completed);
    EXPECT_EQ(run->dd->ShowSectionWindow, design::kFalse);
    ASSERT_EQ(run->messages.shown.size(), 1u);
    EXPECT_EQ(run->messages.shown[0].title, "Uwaga:");
    EXPECT_EQ(run->messages.shown[0].text,
              "Przy zadanych wymiarach przekroju\r\n"
              "moment bezwładności względem osi \"mocnej\"\r\n"
              "jest większy niż względem osi \"słabej\"");
    EXPECT_TRUE(std::filesystem::exists(ScratchFolder() + "Rxry.lmx"));
}

TEST(GrossSection, ShortLipWarning)
{
    auto run = Compute({.code = 6, .h = 200, .b = 70, .c = 13, .t = 2, .r = 3});
    ASSERT_EQ(run->messages.shown.size(), 1u);
    EXPECT_EQ(run->messages.shown[0].title, "UWAGA:");
    EXPECT_EQ(run->messages.shown[0].icon, design::MessageIcon::Exclamation);
    EXPECT_EQ(run->messages.shown[0].text,
              "Nie spełniony warunek c>=0.2b\r\nUsztywnienie półki może być za wiotkie.");
    auto exact = Compute({.code = 6, .h = 200, .b = 70, .c = 14, .t = 2, .r = 3});
    EXPECT_TRUE(exact->messages.shown.empty()) << "c = 0.2 b passes";
}

} // namespace
} // namespace lm::section
