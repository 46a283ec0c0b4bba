#include "app/calc/stiffener_sections.h"

#include "calc_fixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace lm::calc {
namespace {

using testing::CalcFixture;

// A lip and its flange with square corners: lip (60, 20) -> (60, 0), flange (60, 0) -> (0, 0),
// web (0, 0) -> (0, -200), t = 2. The lip is wholly effective; the flange is effective over 30 mm
// at its lip end (P1 = (30, 0)) and 10 mm at the web (P2 = (10, 0)). By hand, the stiffener is the
// lip (A = 40, centroid (60, 10)) and the flange part (A = 60, centroid (45, 0)):
//   As = 100, xs = 51, ys = 4;
//   Jx = 2 20^3 / 12 + 40 6^2 + 60 4^2 = 3733.33; Jy = 40 9^2 + 2 30^3 / 12 + 60 6^2 = 9900;
//   Jxy = 40 (9)(6) + 60 (-6)(-4) = 3600.
class StiffenerSectionTest : public ::testing::Test, public CalcFixture
{
protected:
    void SetUp() override
    {
        d.ProfileType = 6;
        d.ProfileCount = 1;
        d.Thickness = 2;
        d.CurrentScheme = 2;
        d.ElementCount = 3;
        d.SectionElementCount = 3;
        const float pi = std::numbers::pi_v<float>;
        d.ElementGeometry[1] = {0, 60, 20, 60, 0, -pi / 2};
        d.ElementGeometry[2] = {0, 60, 0, 0, 0, pi};
        d.ElementGeometry[3] = {0, 0, 0, 0, -200, -pi / 2};
        for (int e = 1; e <= 3; ++e)
            d.ElementDescriptors[e][3] = static_cast<Int16>(e); // wall numbers
        d.ElementDescriptors[1][4] = 2;                         // the lip sits on the flange
        d.StiffenerCount = 1;
        d.StiffenerFirstElement[1] = 1;
        d.StiffenerLastElement[1] = 1;
        setZone(1, 60, 10, 60, 10);
        setZone(2, 30, 0, 10, 0);
        setZone(3, 0, -100, 0, -100);
        openAllTraces();
    }

    void setZone(int e, float p1x, float p1y, float p2x, float p2y)
    {
        auto &p = w.EffectivePartPoints[2][1];
        p[1][e] = p1x;
        p[2][e] = p1y;
        p[3][e] = p2x;
        p[4][e] = p2y;
    }
};

// Sums of a few single-precision products of numbers up to 1e5: 1e-4 relative.
constexpr float kRel = 1e-4f;

TEST_F(StiffenerSectionTest, AreaCentroidAndSecondMomentAgainstHandValues)
{
    d.EffectiveSectionCentroidY[1] = -30;
    w.CentroidShiftX = 0;
    ComputeStiffenerSections(c, 1);
    EXPECT_NEAR(d.StiffenerArea[1], 100, 100 * kRel);
    EXPECT_NEAR(d.StiffenerCentroidY[1], 51, 51 * kRel);
    EXPECT_NEAR(d.StiffenerCentroidZ[1], 4, 4 * kRel);
    // Carrying wall horizontal: Is is Jx.
    EXPECT_NEAR(w.StiffenerInertia[1], 3733.333f, 3733.333f * kRel);
    EXPECT_NEAR(d.StiffenerDistanceB[1], -30 + 51, 51 * kRel);
    EXPECT_EQ(d.SectionStiffenerCount, 1);
    EXPECT_EQ(trace[TraceStiffenerSect].lines().front(), "SILA TYPU  1 ");
}

TEST_F(StiffenerSectionTest, VerticalCarryingWallGivesTheOtherSecondMoment)
{
    d.ElementDescriptors[1][4] = 3; // carried by the vertical web: Is = Jy
    ComputeStiffenerSections(c, 1);
    EXPECT_NEAR(w.StiffenerInertia[1], 9900, 9900 * kRel);
}

TEST_F(StiffenerSectionTest, InclinedCarryingWallRotatesTheSecondMoments)
{
    // Carrying wall at 45 degrees: Is = (Jx + Jy) / 2 - Jxy (Mohr's circle at 2 alpha = 90 deg).
    d.ElementGeometry[3][5] = std::numbers::pi_v<float> / 4;
    d.ElementDescriptors[1][4] = 3;
    ComputeStiffenerSections(c, 1);
    EXPECT_NEAR(w.StiffenerInertia[1], (3733.333f + 9900) / 2 - 3600, 10 * kRel * 3600);
}

TEST_F(StiffenerSectionTest, BackToBackPairsMeasureFromTheWebFace)
{
    d.ProfileType = 14;
    d.ProfileCount = 2;
    d.EffectiveSectionCentroidY[2] = 0;
    w.CentroidShiftX = 1;
    auto &p2 = w.EffectivePartPoints[2][2];
    for (int k = 1; k <= 4; ++k)
        p2[k] = w.EffectivePartPoints[2][1][k];
    ComputeStiffenerSections(c, 2);
    EXPECT_NEAR(d.StiffenerDistanceB[1], 51 - 1 - 1, 51 * kRel); // less the shift and t / 2
    EXPECT_EQ(d.SectionStiffenerCount, 2);
}

TEST_F(StiffenerSectionTest, StressesAtTheStiffenerCentroids)
{
    ComputeStiffenerSections(c, 1);
    ComputeStiffenerStresses(c, -50000, 1, 1000);
    EXPECT_FLOAT_EQ(w.StiffenerStress[1], -50);

    w.IterationInertiaMy = {4.0e6f, 5.0e5f, 0};
    d.EffectiveCentroidWallY[2] = -6;
    w.Mxskoryg = -2.0e7f;
    ComputeStiffenerStresses(c, w.Mxskoryg, 2, 0);
    // sigma = M y / I with y = 4 - (-6) = 10 mm.
    EXPECT_NEAR(w.StiffenerStress[1], -2.0e7f * 10 / 4.0e6f, 1e-3f);

    w.IterationInertiaMz = {4.0e6f, 5.0e5f, 0};
    d.EffectiveCentroidWallX[3] = 1;
    w.Myskoryg = 1.0e6f;
    ComputeStiffenerStresses(c, w.Myskoryg, 3, 0);
    // sigma = -M x / I with x = 51 - 1 = 50 mm.
    EXPECT_NEAR(w.StiffenerStress[1], -1.0e6f * 50 / 5.0e5f, 1e-3f);
}

TEST_F(StiffenerSectionTest, StressesWithoutSecondMomentsStayFinite)
{
    ComputeStiffenerSections(c, 1);
    w.IterationInertiaMy = {0, 0, 0};
    ComputeStiffenerStresses(c, 1.0e6f, 2, 0);
    EXPECT_EQ(w.StiffenerStress[1], 0);
    ComputeStiffenerStresses(c, 1.0e6f, 1, 0);
    EXPECT_EQ(w.StiffenerStress[1], 0);
}

TEST_F(StiffenerSectionTest, BendingStressesAtFlatPartEnds)
{
    w.IterationInertiaMy = {2.0e6f, 1.0e6f, 0};
    float s1 = 0, s2 = 0;
    const Arr<float, 4> pts{0, -10, 100, 5, -100};
    ComputeBendingStresses(c, s1, s2, pts, -1.0e7f, 0, 'x');
    EXPECT_NEAR(s1, -1.0e7f * 100 / 2.0e6f, 1e-3f);
    EXPECT_NEAR(s2, 1.0e7f * 100 / 2.0e6f, 1e-3f);
    w.IterationInertiaMz = {2.0e6f, 1.0e6f, 0};
    ComputeBendingStresses(c, s1, s2, pts, 0, 2.0e6f, 'y');
    EXPECT_NEAR(s1, 2.0e6f * 10 / 1.0e6f, 1e-3f);
    EXPECT_NEAR(s2, -2.0e6f * 5 / 1.0e6f, 1e-3f);
}

TEST_F(StiffenerSectionTest, SigmaWebStiffenersUnderMxGiveTheWebSecondMoment)
{
    d.ProfileType = 8;
    d.StiffenerCount = 3;
    d.ElementCount = 3;
    for (int g = 2; g <= 3; ++g) {
        d.StiffenerFirstElement[g] = 1;
        d.StiffenerLastElement[g] = 1;
    }
    ComputeStiffenerSections(c, 2);
    EXPECT_NEAR(d.WebStiffenerSecondMoment[2], 2 * w.StiffenerInertia[1], 1e-3f);
    d.WebStiffenerSecondMoment[2] = 0;
    ComputeStiffenerSections(c, 1);
    EXPECT_EQ(d.WebStiffenerSecondMoment[2], 0);
}

} // namespace
} // namespace lm::calc
