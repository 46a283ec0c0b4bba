#include "app/calc/distortional_buckling.h"

#include <gtest/gtest.h>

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
