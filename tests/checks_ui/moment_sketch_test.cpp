// The scheme's moment sketch of the lateral-torsional buckling dialog: scale, baseline and the
// diagram's points for the diagram types and load characters.

#include "app/checks/ui/moment_sketch.h"

#include "checks_ui_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lm::checks::test {
namespace {

constexpr double W = 180, H = 105;
// The points are products of the scale with moments; 1e-9 of a unit leaves room for rounding.
constexpr double kTol = 1e-9;

TEST(MomentSketch, TypeCDistributedLoadSpanMomentOnly)
{
    const MomentSketch s = layOutMomentSketch(2, 1, 0, 0, 10, W, H);
    ASSERT_TRUE(s.drawn);
    EXPECT_FALSE(s.axisOnly);
    EXPECT_NEAR(s.f, 0.07 * H, kTol);
    EXPECT_EQ(s.y0, static_cast<int>(std::floor(0.75 * H)));
    ASSERT_EQ(s.diagram.size(), 6u);
    const double y0 = s.y0;
    const std::array<SketchPoint, 6> expected{{{0.04 * W, y0},
                                               {0.245 * W, y0 - 0.42 * H},
                                               {0.45 * W, y0 - 0.7 * H},
                                               {0.53 * W, y0 - 0.7 * H},
                                               {0.735 * W, y0 - 0.42 * H},
                                               {0.94 * W, y0}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s.diagram[i].x, expected[i].x, kTol);
        EXPECT_NEAR(s.diagram[i].y, expected[i].y, kTol);
    }
}

TEST(MomentSketch, TypeBDistributedLoadLargerEndMomentGoverns)
{
    const MomentSketch s = layOutMomentSketch(1, 1, 20, -10, 5, W, H);
    EXPECT_NEAR(s.f, 0.028 * H, kTol);
    EXPECT_EQ(s.y0, static_cast<int>(std::floor(0.61 * H)));
    const double y0 = s.y0;
    ASSERT_EQ(s.diagram.size(), 6u);
    EXPECT_NEAR(s.diagram[0].y, y0 - 0.56 * H, kTol);
    EXPECT_NEAR(s.diagram[1].y, y0 - 0.098 * H, kTol);
    EXPECT_NEAR(s.diagram[2].y, y0 - 0.14 * H, kTol);
    EXPECT_NEAR(s.diagram[4].y, y0 - 0.098 * H, kTol);
    EXPECT_NEAR(s.diagram[5].y, y0 + 0.28 * H, kTol);
    // the ordinates stand at the span's ends
    EXPECT_NEAR(s.leftTop.x, 0.04 * W, kTol);
    EXPECT_NEAR(s.rightTop.x, 0.94 * W, kTol);
}

TEST(MomentSketch, ConcentratedLoadPeaksNearMidSpan)
{
    const MomentSketch s = layOutMomentSketch(2, 2, 0, 8, -12, W, H);
    ASSERT_EQ(s.diagram.size(), 3u);
    EXPECT_NEAR(s.diagram[1].x, 0.49 * W, kTol);
    // a negative span moment lies below the baseline (y grows downward)
    EXPECT_GT(s.diagram[1].y, s.y0);
    EXPECT_LT(s.diagram[2].y, s.y0);
}

TEST(MomentSketch, ZeroDivisorDrawsTheAxisOnly)
{
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const MomentSketch s = layOutMomentSketch(type, 1, 0, 0, 0, W, H);
        EXPECT_TRUE(s.drawn);
        EXPECT_TRUE(s.axisOnly);
        EXPECT_TRUE(s.diagram.empty());
        EXPECT_GT(s.y0, 0);
        EXPECT_LT(s.y0, H);
    }
    // type C with end moments but no span moment divides by |Ms| = 0 too
    EXPECT_TRUE(layOutMomentSketch(2, 2, 5, -3, 0, W, H).axisOnly);
}

TEST(MomentSketch, OtherTypesAndCharactersDrawNothingOrNoDiagram)
{
    EXPECT_FALSE(layOutMomentSketch(0, 1, 1, 2, 3, W, H).drawn);
    const MomentSketch s = layOutMomentSketch(1, 0, 1, 2, 3, W, H);
    EXPECT_TRUE(s.drawn);
    EXPECT_TRUE(s.diagram.empty());
}

TEST(MomentSketch, DrawingPutsTheBaselineInk)
{
    ensureApplication();
    QImage image = momentSketchBackground(180, 105);
    DrawMomentSketch(image, 1, 1, 20, -10, 5);
    const int y0 = static_cast<int>(std::floor(0.61 * 105));
    int dark = 0;
    for (int x = 10; x < 160; ++x)
        if (QColor(image.pixel(x, y0)).lightness() < 60)
            ++dark;
    EXPECT_GT(dark, 140);
}

} // namespace
} // namespace lm::checks::test
