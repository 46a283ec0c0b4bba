#include "app/calc/distortional_buckling.h"

#include "calc_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lm::calc {
namespace {

// Access Steel SX022a: lipped channel h = 200, compression flange b = 74, lip c = 20.8,
// t = 1.96, r = 3, fyb = 350, in bending. The example's values (EN 1993-1-3 5.5.3.2) are given
// to 3-4 significant figures, so each is compared to half a unit of its last printed digit.
struct Sx022a
{
    static constexpr float t = 1.96f;
    static constexpr float hw = 200.0f - 1.96f; // web depth between flange mid-lines
    static constexpr float b1 = 61.73f;         // web to the stiffener centroid
    static constexpr float As = 103.3f;
    static constexpr float Is = 3663.0f;
    static constexpr float fyb = 350.0f;
};

TEST(DistortionalBuckling, Sx022aSpringStiffnessInBending)
{
    // Bending: the other flange is in tension, kf = 0 (EN 1993-1-3 5.5.3.1(5)).
    const float K = flangeSpringStiffness(Sx022a::t, Sx022a::hw, Sx022a::b1, Sx022a::b1, 0.0f);
    EXPECT_NEAR(K, 0.439f, 0.0005f);
}

TEST(DistortionalBuckling, Sx022aCriticalStressSlendernessAndReduction)
{
    const float sigmaCr = stiffenerCriticalStress(0.439f, Sx022a::Is, Sx022a::As);
    EXPECT_NEAR(sigmaCr, 355.8f, 0.05f);
    const float lambdaD = distortionalSlenderness(Sx022a::fyb, sigmaCr);
    EXPECT_NEAR(lambdaD, 0.992f, 0.0005f);
    EXPECT_NEAR(distortionalReductionFactor(lambdaD), 0.753f, 0.0005f);
}

TEST(DistortionalBuckling, Sx022aChainFromGeometry)
{
    // The whole chain from the stiffener's own values, as a pass runs it.
    const float K = flangeSpringStiffness(Sx022a::t, Sx022a::hw, Sx022a::b1, Sx022a::b1, 0.0f);
    const float lambdaD =
        distortionalSlenderness(Sx022a::fyb, stiffenerCriticalStress(K, Sx022a::Is, Sx022a::As));
    // The example rounds K to 0.439 before going on; the unrounded chain moves chi_d by < 0.001.
    EXPECT_NEAR(distortionalReductionFactor(lambdaD), 0.753f, 0.001f);
}

TEST(DistortionalBuckling, SpringWithOtherFlangeCompressed)
{
    // Uniform compression of a symmetric channel: kf = 1 adds 0.5 b1 b2 hw to the denominator.
    const float t = 2.0f, hw = 198.0f, b = 60.0f;
    const float expected =
        (210000.0f * 8.0f / 3.64f) / (b * b * hw + b * b * b + 0.5f * b * b * hw);
    EXPECT_NEAR(flangeSpringStiffness(t, hw, b, b, 1.0f), expected, expected * 1e-6f);
}

TEST(DistortionalBuckling, ReductionFactorBranches)
{
    struct Case
    {
        float lambda;
        float chi;
    } cases[] = {
        {0.0f, 1.0f},
        {0.65f, 1.0f},
        {0.66f, 1.47f - 0.723f * 0.66f},
        {1.0f, 0.747f},
        {1.379f, 1.47f - 0.723f * 1.379f},
        {1.38f, 0.66f / 1.38f},
        {3.0f, 0.22f},
    };

    for (const Case &k : cases) {
        SCOPED_TRACE(k.lambda);
        // Each value is one or two single-precision operations from its formula.
        EXPECT_NEAR(distortionalReductionFactor(k.lambda), k.chi, 1e-6f);
    }
}

TEST(DistortionalBuckling, DegenerateInputsGiveFiniteValues)
{
    EXPECT_EQ(stiffenerCriticalStress(0.0f, 100.0f, 10.0f), 0.0f);
    EXPECT_EQ(stiffenerCriticalStress(0.4f, 100.0f, 0.0f), 0.0f);
    EXPECT_EQ(flangeSpringStiffness(2.0f, 0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    const float lambda = distortionalSlenderness(350.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(lambda));
    EXPECT_TRUE(std::isfinite(distortionalReductionFactor(lambda)));
}

} // namespace
} // namespace lm::calc

namespace lm::calc {
namespace {

using testing::CalcFixture;

// An interacting pair: edge stiffener A1 = 90 mm2, I1 = 2500 mm4, web stiffener A2 = 60 mm2,
// I2 = 1500 mm4, stresses 250 and 100 N/mm2, springs k11 0.3, k22 3, k12 1 N/mm2.
struct PairInput
{
    float A1 = 90, A2 = 60, I1 = 2500, I2 = 1500, S1 = 250, S2 = 100;
    float k11 = 0.3f, k22 = 3, k12 = 1;
};

TEST(StiffenerPair, SearchFindsTheMinimumOverTheHalfWavelength)
{
    const PairInput p;
    const PairCriticalStress r =
        findPairCriticalStress(p.A1, p.A2, p.I1, p.I2, p.S1, p.S2, p.k11, p.k22, p.k12);
    ASSERT_EQ(r.outcome, PairSearch::Solved);
    // The minimum of the same closed form found by a golden-section search in double precision
    // is 279.607 N/mm2 at x = 1.757 x0; the stepped search lands within a tenth of its step of
    // it, where sigma(x) is flat to 0.5 %.
    EXPECT_NEAR(r.sigma1cr, 279.607f, 0.005f * 279.607f);
    EXPECT_GE(r.sigma1cr, 279.607f * (1 - 1e-5f)); // never below the true minimum
    EXPECT_LE(r.evaluations, kPairSearchEvaluations);
}

TEST(StiffenerPair, SigmaThatNeverRisesEndsBoundedWithoutAMinimum)
{
    // A coupling k12 this strong leaves the spring pair unstable: sigma(x) falls without end.
    const PairCriticalStress r =
        findPairCriticalStress(80, 120, 2000, 4000, 200, 150, 0.5f, 2, 0.3f);
    EXPECT_EQ(r.outcome, PairSearch::NoMinimum);
    EXPECT_LE(r.evaluations, kPairSearchEvaluations);
}

TEST(StiffenerPair, DegenerateSpringsEndWithoutASolution)
{
    EXPECT_NE(findPairCriticalStress(90, 60, 2500, 1500, 250, 100, 0.3f, 3, 0).outcome,
              PairSearch::Solved);
    EXPECT_NE(findPairCriticalStress(0, 60, 2500, 1500, 250, 100, 0.3f, 3, 1).outcome,
              PairSearch::Solved);
}

class SpringRoutingTest : public ::testing::Test, public CalcFixture
{
protected:
    void SetUp() override
    {
        d.Thickness = 1.96f;
        d.SectionHeight = 200;
        d.CurrentScheme = 3;
        d.StiffenerDistanceB = {0, 61.73f, 55.0f, 0, 58.0f};
        d.StiffenerArea = {0, 103.3f, 90.0f, 0, 80.0f};
        openAllTraces();
    }
};

TEST_F(SpringRoutingTest, BendingDropsTheOtherFlangeTerm)
{
    d.ProfileType = 6;
    ComputeFlangeSpringStiffness(c, 2);
    const float hw = 200 - 1.96f;
    EXPECT_FLOAT_EQ(w.SpringStiffnessMy[3][1], flangeSpringStiffness(1.96f, hw, 61.73f, 55, 0));
    EXPECT_FLOAT_EQ(w.SpringStiffnessMy[3][2], flangeSpringStiffness(1.96f, hw, 55, 61.73f, 0));
    EXPECT_NEAR(w.SpringStiffnessMy[3][1], 0.439f, 0.0005f); // SX022a
    EXPECT_FLOAT_EQ(w.SpringStiffnessN[3][1], w.SpringStiffnessMy[3][1]);
}

TEST_F(SpringRoutingTest, CompressionCouplesTheFlangesByTheirAreas)
{
    d.ProfileType = 6;
    ComputeFlangeSpringStiffness(c, 1);
    const float hw = 200 - 1.96f;
    const float kf = 90.0f / 103.3f;
    EXPECT_FLOAT_EQ(w.SpringStiffnessN[3][1], flangeSpringStiffness(1.96f, hw, 61.73f, 55, kf));
    EXPECT_FLOAT_EQ(w.SpringStiffnessN[3][2], flangeSpringStiffness(1.96f, hw, 55, 61.73f, 1 / kf));
    EXPECT_LT(w.SpringStiffnessN[3][1], 0.439f); // the compressed other flange softens it
}

TEST_F(SpringRoutingTest, SigmaPairsTheEdgeStiffenersOneAndFour)
{
    d.ProfileType = 8;
    ComputeFlangeSpringStiffness(c, 1);
    const float hw = 200 - 1.96f;
    const float kf = 80.0f / 103.3f;
    EXPECT_FLOAT_EQ(w.SpringStiffnessN[3][2], flangeSpringStiffness(1.96f, hw, 58, 61.73f, 1 / kf));
}

class PairThicknessTest : public ::testing::Test, public CalcFixture
{
protected:
    PairCoefficientTable k;

    void SetUp() override
    {
        d.ProfileType = 8;
        d.Thickness = 2;
        d.YieldStrength = 350;
        d.optBezp = 1;
        d.CurrentScheme = 1;
        d.StiffenerCount = 4;
        d.ElementCount = 17;
        const int first[] = {0, 1, 6, 10, 15}, last[] = {0, 3, 8, 12, 17};
        for (int g = 1; g <= 4; ++g) {
            d.StiffenerFirstElement[g] = static_cast<Int16>(first[g]);
            d.StiffenerLastElement[g] = static_cast<Int16>(last[g]);
        }
        const PairInput p;
        d.StiffenerArea = {0, p.A1, p.A2, p.A2, p.A1};
        w.StiffenerInertia = {0, p.I1, p.I2, p.I2, p.I1};
        k.k11[1] = p.k11;
        k.k22[1] = p.k22;
        k.k12[1] = p.k12;
        openAllTraces();
    }
};

TEST_F(PairThicknessTest, UniformCompressionReducesBothSides)
{
    w.StiffenerStress = {0, -250, -250, -250, -250};
    ASSERT_TRUE(T_zreduk2(c, k, 1, -250, -250, PairUniform, -250));
    // sigma1cr = sigma2cr here (S2 = S1); chi_d from the same chain as the code is tested above,
    // so this checks the routing: every group gets chi_d t (option 1, all stresses = sigmaMax).
    const PairCriticalStress r = findPairCriticalStress(90, 60, 2500, 1500, 250, 250, 0.3f, 3, 1);
    ASSERT_EQ(r.outcome, PairSearch::Solved);
    const float chi = distortionalReductionFactor(std::sqrt(350 / r.sigma1cr));
    for (int g = 1; g <= 4; ++g)
        EXPECT_NEAR(d.StiffenerReducedThickness[g], chi * 2, 1e-5f) << g;
    EXPECT_NEAR(d.ElementThickness[2], chi * 2, 1e-5f);
    EXPECT_EQ(d.ElementThickness[4], 2); // in no group
    EXPECT_NEAR(d.ElementThickness[16], chi * 2, 1e-5f);
}

TEST_F(PairThicknessTest, BendingOfSideFourLeavesSideOneWhole)
{
    w.StiffenerStress = {0, 120, 50, -100, -250};
    ASSERT_TRUE(T_zreduk2(c, k, 1, -250, -100, PairBendingSide4, -250));
    EXPECT_EQ(d.StiffenerReducedThickness[1], 2);
    EXPECT_EQ(d.StiffenerReducedThickness[2], 2);
    EXPECT_LT(d.StiffenerReducedThickness[4], 2);
    EXPECT_LT(d.StiffenerReducedThickness[3], 2);
}

TEST_F(PairThicknessTest, TensionAtTheEdgeStiffenerKeepsEveryGroupWhole)
{
    w.StiffenerStress = {0, 10, -50, -50, -50};
    ASSERT_TRUE(T_zreduk2(c, k, 1, 0, -50, PairUniform, -50));
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(d.StiffenerReducedThickness[g], 2);
}

TEST_F(PairThicknessTest, NoSolutionStopsTheRunWithItsMessage)
{
    k.k11[1] = 0.5f;
    k.k22[1] = 2;
    k.k12[1] = 0.3f;
    d.StiffenerArea = {0, 80, 120, 120, 80};
    w.StiffenerInertia = {0, 2000, 4000, 4000, 2000};
    w.StiffenerStress = {0, -200, -150, -150, -200};
    EXPECT_FALSE(T_zreduk2(c, k, 1, -200, -150, PairUniform, -200));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "LM1.T_zreduk2");
    EXPECT_EQ(boxes.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_FALSE(anyTraceOpen());
    EXPECT_EQ(d.CheckOk, design::kFalse);
    EXPECT_TRUE(w.PairUnsolved);
}

class SingleThicknessTest : public ::testing::Test, public CalcFixture
{
protected:
    Arr<float, 2> springs{0, 0.439f, 0.439f};

    void SetUp() override
    {
        d.ProfileType = 6;
        d.Thickness = 1.96f;
        d.YieldStrength = 350;
        d.CurrentScheme = 1;
        d.StiffenerCount = 2;
        d.ElementCount = 9;
        d.StiffenerFirstElement = {0, 1, 8};
        d.StiffenerLastElement = {0, 2, 9};
        d.StiffenerArea = {0, 103.3f, 103.3f};
        w.StiffenerInertia = {0, 3663, 3663};
        openAllTraces();
    }
};

TEST_F(SingleThicknessTest, OptionOneUnderUniformStressGivesChiDTimesT)
{
    d.optBezp = 1;
    w.StiffenerStress = {0, -300, -300};
    ReduceStiffenerThickness(c, springs, -300);
    // SX022a: chi_d = 0.753, so t_red = 0.753 x 1.96 (to the example's 3 figures).
    EXPECT_NEAR(d.StiffenerReducedThickness[1], 0.753f * 1.96f, 0.001f * 1.96f);
    EXPECT_NEAR(d.ElementThickness[9], d.StiffenerReducedThickness[2], 1e-6f);
    EXPECT_EQ(d.ElementThickness[5], 1.96f);
}

TEST_F(SingleThicknessTest, OptionTwoRisesTowardsTheYieldStrength)
{
    d.optBezp = 2;
    w.StiffenerStress = {0, -300, 20};
    ReduceStiffenerThickness(c, springs, -300);
    // chi_d t fyb / |sigma| = 0.753 x 1.96 x 350 / 300, capped at t.
    EXPECT_NEAR(
        d.StiffenerReducedThickness[1], std::min(1.96f, 0.753f * 1.96f * 350 / 300), 0.002f);
    EXPECT_EQ(d.StiffenerReducedThickness[2], 1.96f); // in tension
}

TEST_F(SingleThicknessTest, TubeWritesOnlyTheListing)
{
    d.StiffenerCount = 0;
    d.ElementCount = 8;
    d.ElementThickness[3] = 1.5f;
    ReduceStiffenerThickness(c, springs, -300);
    EXPECT_EQ(d.ElementThickness[3], 1.5f);
    const auto lines = trace[TraceThickness].lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Grubosci poszczególnych elementow:");
}

} // namespace
} // namespace lm::calc
