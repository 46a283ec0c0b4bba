// The plate rule against PN-EN 1993-1-5 Tables 4.1 and 4.2 and 4.4(2), worked by hand.

#include "app/calc/effective_width.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace lm::calc;
using lm::design::DesignData;

// Table values are printed to three or four significant digits; the code works in floats.
constexpr double kTableTol = 2e-3;
// Single-precision round-off of a handful of operations on numbers near 1.
constexpr double kFloatTol = 1e-5;

// One row serves both classifiers, in the order of their two arguments: s1 is the free edge of an
// outstand element or end 1 of an internal one. Compression is negative. The expected numbers
// belong to separate lists: 3 means the free edge governs for an outstand element, but end 2 for
// an internal one.
struct StressCaseRow
{
    const char *name;
    float s1;
    float s2;
    Int16 expected;
};

// Ties and zeros decide the borders between cases: equal stresses count as the free edge governing
// (3, not 6), and an unstressed edge still belongs to the wholly compressed cases 3 and 6, not to
// 4 or 5.
TEST(PlateRule, OutstandStressCases)
{
    // (stress at the free edge, stress at the supported edge)
    const StressCaseRow rows[] = {
        {"no stress", 0, 0, 0},
        {"tension only", 10, 20, 0},
        {"uniform compression", -100, -100, 3},
        {"free edge more compressed", -100, -50, 3},
        {"supported edge unstressed", -100, 0, 3},
        {"free edge compressed, supported in tension", -100, 50, 4},
        {"supported edge compressed, free edge in tension", 50, -100, 5},
        {"supported edge more compressed", -50, -100, 6},
        {"free edge unstressed", 0, -100, 6},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ClassifyOutstandStressCase(r.s1, r.s2), r.expected);
    }
}

// Equal compression goes to end 1 (case 2). With tension at one end, psi = -1 still belongs to
// cases 4 and 5; only below it do 6 and 7 begin, so -100/150 with psi = -1.5 gives 6.
TEST(PlateRule, InternalStressCases)
{
    const StressCaseRow rows[] = {
        {"no stress", 0, 0, 0},
        {"tension only", 30, 5, 0},
        {"uniform compression", -100, -100, 2},
        {"end 1 more compressed", -100, -50, 2},
        {"end 2 unstressed", -100, 0, 2},
        {"end 2 more compressed", -50, -100, 3},
        {"end 1 unstressed", 0, -100, 3},
        {"pure bending, end 1 compressed", -100, 100, 4},
        {"end 1 compressed, psi = -0.5", -100, 50, 4},
        {"pure bending, end 2 compressed", 100, -100, 5},
        {"end 1 compressed, psi < -1", -100, 150, 6},
        {"end 2 compressed, psi < -1", 150, -100, 7},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ClassifyInternalStressCase(r.s1, r.s2), r.expected);
    }
}

// The divisor is the more compressed end whatever the argument order: -50 / -100 = 0.5 both ways,
// and 150 / -100 = -1.5.
TEST(PlateRule, StressRatioIsLessOverMoreCompressed)
{
    EXPECT_FLOAT_EQ(ComputeStressRatio(-100, -50), 0.5f);
    EXPECT_FLOAT_EQ(ComputeStressRatio(-50, -100), 0.5f);
    EXPECT_FLOAT_EQ(ComputeStressRatio(-100, 100), -1.0f);
    EXPECT_FLOAT_EQ(ComputeStressRatio(150, -100), -1.5f);
    EXPECT_EQ(ComputeStressRatio(-100, 0), 0.0f);
    // No compression anywhere: a defined value instead of 0/0.
    EXPECT_TRUE(std::isfinite(ComputeStressRatio(0, 0)));
}

// The stress case is used twice: it must match the classifier's answer, and it then selects the
// k_sigma formula.
struct KSigmaRow
{
    const char *name;
    Int16 stressCase;
    float sFree; // outstand: free edge; internal: end 1
    float sOther;
    double expected; // PN-EN 1993-1-5 Table 4.1 / 4.2
};

// The rows cover three formulas: 8.2 / (1.05 + psi) from 1 to 0, the quadratic from 0 to -1, and
// 5.98 (1 - psi)^2 below that. For psi = -2 the last gives 5.98 * 9 = 53.82.
TEST(PlateRule, InternalKSigmaTable41)
{
    const KSigmaRow rows[] = {
        {"psi = 1", 2, -100, -100, 4.0},
        {"psi = 0.5", 2, -100, -50, 8.2 / 1.55},
        {"psi = 0", 3, 0, -100, 7.81},
        {"psi = -1", 4, -100, 100, 23.9},
        {"psi = -0.5", 5, 50, -100, 7.81 + 6.29 * 0.5 + 9.78 * 0.25},
        {"psi = -2", 6, -100, 200, 5.98 * 9},
        {"psi = -3", 7, 300, -100, 5.98 * 16},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // A wrong case would pick another formula, so the test ends here instead of reporting a
        // misleading k_sigma.
        ASSERT_EQ(ClassifyInternalStressCase(r.sFree, r.sOther), r.stressCase);
        const float psi = ComputeStressRatio(r.sFree, r.sOther);
        // Table 4.1 prints 23.9 for psi = -1, the formula gives 23.88.
        EXPECT_NEAR(ComputeInternalKSigma(r.stressCase, psi), r.expected, r.expected * 2e-3);
    }
}

// Unlike the internal function, this one takes both stresses, not their ratio. Psi is the other
// edge over the governing one: -100 at the free edge and 300 at the support give -3, hence 0.57 +
// 0.63 + 0.63 = 1.83.
TEST(PlateRule, OutstandKSigmaTable42)
{
    const KSigmaRow rows[] = {
        // Free edge the more compressed: 0.57 - 0.21 psi + 0.07 psi^2.
        {"free edge, psi = 1", 3, -100, -100, 0.43},
        {"free edge, psi = 0", 3, -100, 0, 0.57},
        {"free edge, psi = -1", 4, -100, 100, 0.85},
        {"free edge, psi = -3", 4, -100, 300, 0.57 + 0.63 + 0.63},
        // Supported edge the more compressed: 0.578 / (psi + 0.34), 1.7 - 5 psi + 17.1 psi^2.
        {"supported edge, psi = 0", 6, 0, -100, 1.70},
        {"supported edge, psi = 0.5", 6, -50, -100, 0.578 / 0.84},
        {"supported edge, psi = -1", 5, 100, -100, 23.8},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(ClassifyOutstandStressCase(r.sFree, r.sOther), r.stressCase);
        EXPECT_NEAR(ComputeOutstandKSigma(r.stressCase, r.sFree, r.sOther),
                    r.expected,
                    r.expected * kTableTol);
    }
}

TEST(PlateRule, EdgeFoldKSigmaUpToItsBoundOf07)
{
    EXPECT_FLOAT_EQ(ComputeEdgeFoldKSigma(0.2f), 0.5f);
    EXPECT_FLOAT_EQ(ComputeEdgeFoldKSigma(0.35f), 0.5f);
    // The bound itself still follows the formula: r = 0.7 gives 0.5 + 0.83 * cbrt(0.1225), about
    // 0.912.
    for (double r : {0.4, 0.5, 0.6, 0.7}) {
        SCOPED_TRACE(r);
        const double expected = 0.5 + 0.83 * std::cbrt((r - 0.35) * (r - 0.35));
        EXPECT_NEAR(ComputeEdgeFoldKSigma(static_cast<float>(r)), expected, 1e-5);
    }
    EXPECT_FLOAT_EQ(ComputeEdgeFoldKSigma(0.7001f), 0.08776f);
    // These are the profile codes of the sweep over whole sections: C, Sigma, Z+, 2C and 2 Sigma
    // have a single fold, while C+, 2C+ and RHS do not.
    EXPECT_TRUE(HasSingleEdgeFold(6) && HasSingleEdgeFold(8) && HasSingleEdgeFold(10)
                && HasSingleEdgeFold(14) && HasSingleEdgeFold(19));
    EXPECT_FALSE(HasSingleEdgeFold(7) || HasSingleEdgeFold(15) || HasSingleEdgeFold(12));
}

// With t = 1 and eps = 1 passed by the tests, lambda_p depends on width and k_sigma alone, so a
// test can choose the slenderness it wants. Each test gets fresh design data and may change it
// freely.
class RhoRule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d = std::make_unique<DesignData>();
        d->Thickness = 1;
        d->YieldStrength = 235;
        d->optBezp = 1;
    }

    // Width that gives the slenderness lambdaP with t = 1, eps = 1 and k_sigma.
    static float widthFor(double lambdaP, double kSigma)
    {
        // The slenderness formula solved for the width: lambda_p = 1 with k = 4 needs 28.4 * 2 =
        // 56.8.
        return static_cast<float>(lambdaP * 28.4 * std::sqrt(kSigma));
    }

    std::unique_ptr<DesignData> d;
};

TEST_F(RhoRule, InternalElementThresholdAndFormula)
{
    for (double psi : {1.0, 0.0, -1.0}) {
        SCOPED_TRACE(psi);
        // k stays at 4 while psi varies, which isolates the effect of psi on the threshold: about
        // 0.673, 0.792 and 0.874 for psi = 1, 0 and -1.
        const double k = 4.0;
        const double limit = 0.5 + std::sqrt(0.085 - 0.055 * psi);
        const float p = static_cast<float>(psi);
        // Starts away from 1, so the check below proves that the function writes rho. The width
        // sits 0.01 % under the limit to keep float rounding from crossing it.
        float rho = 0.5f;
        ComputeReductionFactorRhoDetailed(
            *d, p, kInternal, 4, 1, widthFor(limit * (1 - 1e-4), k), 100, 1, rho);
        EXPECT_EQ(rho, 1.0f) << "at the threshold the wall is fully effective";
        // All three values exceed the highest threshold, 0.874, so the reduction formula applies
        // for each psi.
        for (double lp : {1.0, 1.5, 3.0}) {
            const RhoResult r = ComputeReductionFactorRhoDetailed(
                *d, p, kInternal, 4, 1, widthFor(lp, k), 100, 1, rho);
            const double expected = (lp - 0.055 * (3 + psi)) / (lp * lp);
            EXPECT_NEAR(r.lambdaP, lp, 1e-5 * lp);
            EXPECT_NEAR(rho, expected, kFloatTol);
            // The width being reduced is a separate argument from the one giving the slenderness:
            // psi = 1 and lambda_p = 1 give rho = 0.78 and beff = 78 from 100, not from 56.8.
            EXPECT_NEAR(r.beff, 100 * expected, 100 * kFloatTol);
        }
    }
    // Just above the threshold the formula takes over, continuous with 1 (within 0.1 %).
    float rho = 0;
    ComputeReductionFactorRhoDetailed(*d, 1, kInternal, 4, 1, widthFor(0.674, 4), 50, 1, rho);
    EXPECT_NEAR(rho, (0.674 - 0.22) / (0.674 * 0.674), kFloatTol);
    EXPECT_GT(rho, 0.999f);
}

TEST_F(RhoRule, OutstandElementThresholdAndFormula)
{
    const double k = 0.43;
    float rho = 0.3f;
    ComputeReductionFactorRhoDetailed(
        *d, 1, kOutstand, 0.43f, 1, widthFor(0.748 * (1 - 1e-4), k), 10, 1, rho);
    EXPECT_EQ(rho, 1.0f);
    for (double lp : {0.76, 1.0, 2.0}) {
        SCOPED_TRACE(lp);
        ComputeReductionFactorRhoDetailed(*d, 1, kOutstand, 0.43f, 1, widthFor(lp, k), 10, 1, rho);
        EXPECT_NEAR(rho, (lp - 0.188) / (lp * lp), kFloatTol);
    }
    // Reads the rho left by the loop's last pass, (2 - 0.188) / 4, so 2.0 must stay last in the
    // list.
    EXPECT_NEAR(rho, 0.453, 1e-3); // lambda_p = 2
}

TEST_F(RhoRule, SlendernessScalesWithFactorThicknessAndEpsilon)
{
    d->Thickness = 2;
    float rho = 1;
    // b = 100, t = 2, eps = sqrt(235/350), k = 4, f = 0.5.
    const double eps = std::sqrt(235.0 / 350.0);
    // The yield strength in the data is still 235, so the expected value of about 0.537 is reached
    // only if eps comes from the argument.
    const RhoResult r = ComputeReductionFactorRhoDetailed(
        *d, 1, kInternal, 4, static_cast<float>(eps), 100, 100, 0.5f, rho);
    EXPECT_NEAR(r.lambdaP, 100 / (28.4 * 2 * eps * 2) * 0.5, 1e-5);
}

TEST_F(RhoRule, UnknownKindKeepsRhoAndNoNaN)
{
    float rho = 0.42f;
    // Kind 3 is neither internal nor outstand: rho keeps its incoming value, and beff is still
    // formed from it, 0.42 * 80 = 33.6.
    const RhoResult r = ComputeReductionFactorRhoDetailed(*d, 1, 3, 4, 1, 200, 80, 1, rho);
    EXPECT_EQ(rho, 0.42f);
    EXPECT_FLOAT_EQ(r.beff, 0.42f * 80);
    // No thickness: a defined rho, never NaN.
    d->Thickness = 0;
    ComputeReductionFactorRhoDetailed(*d, 1, kInternal, 4, 1, 200, 80, 1, rho);
    EXPECT_TRUE(std::isfinite(rho));
}

TEST_F(RhoRule, SlendernessStressFactor)
{
    d->YieldStrength = 350;
    // With optBezp 1 the element's largest compression is divided by the section's largest stress:
    // sqrt(100 / 200).
    EXPECT_NEAR(ComputeSlendernessStressFactor(*d, -100, -50, 200), std::sqrt(0.5), kFloatTol);
    d->optBezp = 2;
    // Below the yield strength the element's own stress over fyb.
    EXPECT_NEAR(
        ComputeSlendernessStressFactor(*d, -100, -50, 200), std::sqrt(100.0 / 350), kFloatTol);
    // At or above it the factor is relative to the largest stress alone.
    EXPECT_NEAR(ComputeSlendernessStressFactor(*d, -100, 30, 400), std::sqrt(0.25), kFloatTol);
    // A section without stress gives 0 instead of a division by zero.
    EXPECT_EQ(ComputeSlendernessStressFactor(*d, -100, 30, 0), 0.0f);
}

// The stress runs linearly between the ends, so the neutral point divides the width: 50 against
// -150 over 80 puts 80 * 50 / 200 = 20 in tension. With both ends compressed, bt is 0.
TEST(PlateRule, CompressedWidthOfAWallWithATensionZone)
{
    CompressedWidth w = ComputeCompressedWidth(-100, 100, 80);
    EXPECT_FLOAT_EQ(w.bt, 40);
    EXPECT_FLOAT_EQ(w.bc, 40);
    w = ComputeCompressedWidth(50, -150, 80);
    EXPECT_FLOAT_EQ(w.bt, 20);
    EXPECT_FLOAT_EQ(w.bc, 60);
    w = ComputeCompressedWidth(-50, -150, 80);
    EXPECT_EQ(w.bt, 0);
    EXPECT_EQ(w.bc, 80);
}

// The two zones add up to beff plus the tension width bt, which is always effective and joins the
// zone at the tension end: 12 + 58 = 30 + 40.
TEST(PlateRule, InternalZoneSplit)
{
    // psi = 1: be1 = be2 = beff / 2.
    ZoneWidths z = SplitInternalZones(2, 1, 60, 0);
    EXPECT_FLOAT_EQ(z.atEnd1, 30);
    EXPECT_FLOAT_EQ(z.atEnd2, 30);
    // psi = 0, end 2 the more compressed: be1 = 0.4 beff lies at end 2.
    z = SplitInternalZones(3, 0, 60, 0);
    EXPECT_FLOAT_EQ(z.atEnd2, 24);
    EXPECT_FLOAT_EQ(z.atEnd1, 36);
    // psi = 0.5: be1 = 2 beff / 4.5.
    z = SplitInternalZones(2, 0.5f, 45, 0);
    EXPECT_FLOAT_EQ(z.atEnd1, 20);
    EXPECT_FLOAT_EQ(z.atEnd2, 25);
    // psi = -1, end 1 compressed: 0.4 beff there, 0.6 beff + bt at the end in tension.
    z = SplitInternalZones(4, -1, 30, 40);
    EXPECT_FLOAT_EQ(z.atEnd1, 12);
    EXPECT_FLOAT_EQ(z.atEnd2, 58);
    // The 0.4 / 0.6 split no longer depends on psi once there is tension; only the ends swap.
    z = SplitInternalZones(7, -2, 30, 40);
    EXPECT_FLOAT_EQ(z.atEnd1, 58);
    EXPECT_FLOAT_EQ(z.atEnd2, 12);
    EXPECT_TRUE(SplitInternalZones(0, 1, 60, 0).wholly);
}

// The last argument tells which end is free. Tension at the support extends the zone there, 8 + 5
// = 13, while tension at the free edge leaves two zones, 5 at the edge and 8 at the support.
TEST(PlateRule, OutstandZoneSplit)
{
    // Free edge at end 1 (first lip): the effective part at the supported end 2.
    ZoneWidths z = SplitOutstandZones(3, 8, 0, true);
    EXPECT_FLOAT_EQ(z.atEnd1, 0);
    EXPECT_FLOAT_EQ(z.atEnd2, 8);
    z = SplitOutstandZones(4, 8, 5, true);
    EXPECT_FLOAT_EQ(z.atEnd2, 13);
    z = SplitOutstandZones(5, 8, 5, true);
    EXPECT_FLOAT_EQ(z.atEnd1, 5);
    EXPECT_FLOAT_EQ(z.atEnd2, 8);
    // Free edge at end 2 (last lip): mirrored.
    z = SplitOutstandZones(6, 8, 0, false);
    EXPECT_FLOAT_EQ(z.atEnd1, 8);
    EXPECT_FLOAT_EQ(z.atEnd2, 0);
    z = SplitOutstandZones(5, 8, 5, false);
    EXPECT_FLOAT_EQ(z.atEnd1, 8);
    EXPECT_FLOAT_EQ(z.atEnd2, 5);
    EXPECT_TRUE(SplitOutstandZones(0, 8, 0, false).wholly);
}

} // namespace
