// The member checks of a scheme against values worked by hand from PN-EN 1993-1-1 and 1-5.

#include "app/checks/check_values.h"
#include "app/checks/correction_factor.h"
#include "app/checks/double_profile.h"
#include "app/checks/interaction_factors.h"
#include "app/checks/open_buckling.h"
#include "app/checks/section_moduli.h"
#include "app/checks/tube_buckling.h"
#include "app/design/profile_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lm::checks {
namespace {

using design::DesignData;

// ---- Buckling curve (EN 1993-1-1 6.3.1.2), chi to the three places of the tables.

TEST(BucklingCurve, AgreesWithTheCurveWorkedByHand)
{
    struct Row
    {
        float lambda, alpha, phi, chi;
    };

    const Row rows[] = {
        {1.0f, 0.34f, 1.136f, 0.597f},
        {0.5f, 0.34f, 0.676f, 0.884f},
        {1.0f, 0.21f, 1.084f, 0.666f},
        {2.0f, 0.34f, 2.806f, 0.209f},
        {0.2f, 0.34f, 0.520f, 1.000f},
        {0.1f, 0.34f, 0.488f, 1.000f}, // the curve gives more than 1 below 0.2
        {0.0f, 0.34f, 0.466f, 1.000f},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.lambda);
        const Buckling b = bucklingCurve(r.lambda, r.alpha);
        EXPECT_NEAR(b.phi, r.phi, 5e-4f);
        EXPECT_NEAR(b.chi, r.chi, 5e-4f);
        EXPECT_LE(b.chi, 1.0f);
    }
}

TEST(BucklingCurve, NoSlendernessIsNotComputed)
{
    for (float bad : {-1.0f, NAN, INFINITY}) {
        const Buckling b = bucklingCurve(bad, 0.34f);
        EXPECT_EQ(b.chi, 0);
        EXPECT_EQ(b.phi, 0);
        EXPECT_EQ(b.slenderness, 0);
    }
}

// ---- kc (Table 6.6, linear diagram) and its routing.

TEST(CorrectionFactor, EndMomentRatioTable)
{
    struct Row
    {
        float Ma, Mb, psi, kc;
    };

    const Row rows[] = {
        {10, 10, 1, 1.0f},
        {10, -10, -1, 0.6024f},
        {0, 5, 0, 0.7519f},
        {7, 0, 0, 0.7519f},
        {-10, -20, 0.5f, 0.8584f},
        {10, -20, -0.5f, 0.6689f},
        {-20, 10, -0.5f, 0.6689f},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.Ma) + " " + std::to_string(r.Mb));
        EXPECT_NEAR(endMomentRatio(r.Ma, r.Mb), r.psi, 1e-6f);
        EXPECT_NEAR(endMomentKc(r.Ma, r.Mb), r.kc, 1e-4f);
    }
}

/// Dialogs that only record which LTB dialog the step opened.
class RecordingLtbDialogs : public calc::RunDialogs
{
public:
    std::vector<std::string> shown;

    void LM_MzRHS(DesignData &, design::TraceFiles &) override {}

    void LM_SkrB(DesignData &) override {}

    void LM_CorMom(DesignData &) override { shown.push_back("LM_CorMom"); }

    void LM_CorMSt(DesignData &) override { shown.push_back("LM_CorMSt"); }

    void LM_CorMomSt(DesignData &) override { shown.push_back("LM_CorMomSt"); }

    void LME_Podpar0(DesignData &, design::TraceFiles &) override {}

    void LME_Podpar(DesignData &, design::TraceFiles &) override {}

    calc::ShearNoticeAnswer LME_DuzeV(DesignData &, design::TraceFiles &) override
    {
        return calc::ShearNoticeAnswer::Back;
    }

    calc::ReportAnswer LME_Wyniki(DesignData &, design::TraceFiles &) override
    {
        return calc::ReportAnswer::Back;
    }
};

TEST(CorrectionFactor, RoutesTransverseLoadsToTheirDialog)
{
    struct Row
    {
        int braced, character;
        const char *dialog; // nullptr: kc from the end moments
        float kc;
    };

    const Row rows[] = {
        {0, 0, nullptr, 0.8584f}, // member ends -10, -20
        {0, 1, "LM_CorMom", 0},
        {0, 2, "LM_CorMom", 0},
        {1, 0, nullptr, 0.6689f}, // segment ends 10, -20: the member ends play no part
        {1, 1, "LM_CorMSt", 0},
        {1, 2, "LM_CorMomSt", 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.braced) + " " + std::to_string(r.character));
        DesignData d;
        d.CurrentScheme = 2;
        d.Stezenia = static_cast<design::Int16>(r.braced);
        d.LoadCharacterMy[1] = static_cast<design::Int16>(r.character);
        d.MomentYEnd1[2] = -10;
        d.MomentYEnd2[2] = -20;
        d.SegmentMomentA[2] = 10;
        d.SegmentMomentB[2] = -20;
        d.LtbMethod[2] = 0;
        RecordingLtbDialogs dialogs;
        ComputeCorrectionFactorKc(d, dialogs);
        if (r.dialog) {
            EXPECT_EQ(dialogs.shown, std::vector<std::string>{r.dialog});
            EXPECT_EQ(d.LtbMethod[2], 0); // left to the dialog
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(d.LtbMethod[2], 3);
            EXPECT_NEAR(d.CorrectionFactorKc[2], r.kc, 1e-4f);
        }
    }
}

// ---- Interaction factors (Annex B Table B.1, class 3 and 4).

DesignData interactionScheme(int code, float N)
{
    DesignData d;
    d.ProfileType = static_cast<design::Int16>(code);
    d.CurrentScheme = 1;
    d.AxialForce[1] = N;
    d.YieldStrength = 350;
    d.EffectiveArea[1][0] = 500;
    d.EquivalentMomentFactorY[1] = 0.9f;
    d.EquivalentMomentFactorZ[1] = 0.9f;
    d.SlendernessY[1] = 1.2f; // above 1: the limit governs
    d.ChiY[1] = 0.5f;
    d.SlendernessZ1[1] = 0.5f;
    d.ChiZ1[1] = 0.5f;
    d.SlendernessZ2[1] = 1.5f;
    d.ChiZ2[1] = 0.5f;
    return d;
}

TEST(InteractionFactors, TableB1ByHand)
{
    // n = 50000 / (0.5 * 500 * 350) = 0.5714.
    DesignData d = interactionScheme(6, -50);
    ComputeInteractionFactors(d);
    EXPECT_NEAR(d.InteractionKyy[1], 1.2086f, 1e-4f); // capped: 0.9 (1 + 0.6 n)
    EXPECT_NEAR(d.InteractionKzz[1], 1.0543f, 1e-4f); // 0.9 (1 + 0.6 * 0.5 n)
    EXPECT_FLOAT_EQ(d.InteractionKzy[1], 0.8f * d.InteractionKyy[1]);
    EXPECT_FLOAT_EQ(d.InteractionKyz[1], d.InteractionKzz[1]);
    EXPECT_FLOAT_EQ(d.InteractionKzz2[1], d.InteractionKzz[1]);
    EXPECT_FLOAT_EQ(d.InteractionKyz2[1], d.InteractionKzz2[1]);

    // Z+: the second flange part (lambda 1.5, capped) gives its own kzz2.
    DesignData z = interactionScheme(10, -50);
    ComputeInteractionFactors(z);
    EXPECT_NEAR(z.InteractionKzz2[1], 1.2086f, 1e-4f);
    EXPECT_FLOAT_EQ(z.InteractionKyz2[1], z.InteractionKzz2[1]);

    // A pair carries twice the one profile's Aeff: n = 0.2857.
    DesignData pair = interactionScheme(14, -50);
    ComputeInteractionFactors(pair);
    EXPECT_NEAR(pair.InteractionKyy[1], 0.9f * (1 + 0.6f * 0.285714f), 1e-4f);
}

TEST(InteractionFactors, NoCompressionGivesTheFactorsAtZeroForce)
{
    for (float N : {0.0f, 40.0f}) {
        DesignData d = interactionScheme(10, N);
        d.InteractionKyy[1] = 7; // an earlier run's value
        ComputeInteractionFactors(d);
        EXPECT_FLOAT_EQ(d.InteractionKyy[1], 0.9f);
        EXPECT_FLOAT_EQ(d.InteractionKzz[1], 0.9f);
        EXPECT_FLOAT_EQ(d.InteractionKzz2[1], 0.9f);
        EXPECT_FLOAT_EQ(d.InteractionKzy[1], 0.72f);
    }
}

// ---- Weak axis of the back-to-back pairs (EN 1993-1-5 Table 4.1 and 4.4(2)).

TEST(DoubleProfileWeakAxis, InternalElementRho)
{
    // psi = 0: rho = 1 up to 0.5 + sqrt(0.085) = 0.7915, then (l - 0.165) / l^2.
    EXPECT_FLOAT_EQ(internalElementRho(0.05f, 0), 1);
    EXPECT_FLOAT_EQ(internalElementRho(0.2f, 0), 1);
    EXPECT_FLOAT_EQ(internalElementRho(0.79f, 0), 1);
    EXPECT_NEAR(internalElementRho(1.0f, 0), 0.835f, 1e-5f);
    EXPECT_NEAR(internalElementRho(3.0f, 0.5f), (3.0f - 0.055f * 3.5f) / 9.0f, 1e-6f);
    // psi = 1: the limit is 0.5 + sqrt(0.03) = 0.673 (EN 1993-1-5 4.4(2)).
    EXPECT_FLOAT_EQ(internalElementRho(0.67f, 1), 1);
    EXPECT_LT(internalElementRho(0.68f, 1), 1);
}

DesignData pairFlange(float b, float t, float r, float fyb, float Af, float dAxis, float Jzf)
{
    DesignData d;
    d.ProfileType = 14;
    d.FlangeWidth = b;
    d.Thickness = t;
    d.BendRadius = r;
    d.YieldStrength = fyb;
    d.Epsilon = std::sqrt(235 / fyb);
    d.FlangePartArea = Af;
    d.FlangePartAxisPosition = dAxis;
    d.SingleFlangeSecondMoment = Jzf;
    return d;
}

TEST(DoubleProfileWeakAxis, StockyFlangesAreFullyEffective)
{
    // The bare (lambda - 0.055 (3 + psi)) / lambda^2 drops below 1 here (lambda_p about 0.19,
    // 0.21 and 0.10) and goes negative for 40 x 4; EN 1993-1-5 keeps them fully effective.
    struct Row
    {
        float b, t;
    };

    for (const Row &r : {Row{50, 3}, Row{45, 3}, Row{40, 4}}) {
        SCOPED_TRACE(std::to_string(r.b) + " x " + std::to_string(r.t));
        const float Af = (r.b + 15) * r.t;
        DesignData d = pairFlange(r.b, r.t, r.t, 235, Af, 20, 3.0e4f);
        ComputeDoubleProfileWeakAxis(d);
        EXPECT_EQ(d.DoubleNeutralAxisShift, 0);
        EXPECT_DOUBLE_EQ(d.DoubleFlangeAreaRatio, 1.0);
        const double I = 2.0 * static_cast<double>(Af) * 400.0 + 2 * 3.0e4;
        EXPECT_NEAR(d.DoubleFlangeSecondMomentZ, I, 1e-6 * I);
        EXPECT_NEAR(d.DoubleFlangeEffectiveSecondMomentZ, I, 1e-6 * I);
        EXPECT_NEAR(
            d.DoubleFlangeEffectiveModulusZ, I / static_cast<double>(r.b - r.t / 2), 1e-6 * I);
    }
}

/// The same iteration in double precision, written out from the clauses.
struct WeakAxisByHand
{
    double e = 0, bneff = 0, xBar = 0;
    int passes = 0;
};

WeakAxisByHand weakAxisByHand(double b, double t, double r, double fyb, double Af)
{
    const double eps = std::sqrt(235 / fyb);
    const double bp = (b - t) - 0.586 * (r + t / 2);
    const double HS = (b + bp) / 2, HD = (b - bp) / 2;
    WeakAxisByHand h;
    for (;;) {
        ++h.passes;
        const double e0 = h.e;
        const double ext = h.e + b - t / 2;
        const double psi = (h.e + HD) / (h.e + HS);
        const double ks = 8.2 / (1.05 + psi);
        const double lp = (bp / t) * std::sqrt((h.e + HS) / ext) / (28.4 * eps * std::sqrt(ks));
        double rho =
            lp <= 0.5 + std::sqrt(0.085 - 0.055 * psi) ? 1 : (lp - 0.055 * (3 + psi)) / (lp * lp);
        rho = std::min(1.0, std::max(0.0, rho));
        const double beff = rho * bp, be1 = 2 * beff / (5 - psi), be2 = beff - be1;
        h.bneff = bp - beff;
        h.xBar = (HS - be1 + HD + be2) / 2;
        h.e = h.xBar * t * h.bneff / (2 * Af - t * h.bneff);
        if (std::fabs(h.e - e0) <= 0.002 * (b - t))
            return h;
    }
}

TEST(DoubleProfileWeakAxis, SlenderFlangeAgreesWithTheIterationByHand)
{
    // 200 x 1 flange of S350: lambda_p about 3, rho about 0.31 in the first pass.
    const double Af = 320;
    DesignData d = pairFlange(200, 1, 1, 350, 320, 60, 1.0e5f);
    ComputeDoubleProfileWeakAxis(d);
    const WeakAxisByHand h = weakAxisByHand(200, 1, 1, 350, Af);
    EXPECT_GT(h.passes, 1);
    EXPECT_NEAR(d.DoubleNeutralAxisShift, h.e, 1e-3 * h.e);
    const double ratio = std::sqrt((2 * Af - h.bneff) / (2 * Af));
    EXPECT_NEAR(d.DoubleFlangeAreaRatio, ratio, 1e-4);
    const double I = 2 * Af * (h.e * h.e + 3600) + 2e5;
    const double Ieff =
        I - h.bneff * h.bneff * h.bneff / 12 - (h.e + h.xBar) * (h.e + h.xBar) * h.bneff;
    EXPECT_NEAR(d.DoubleFlangeEffectiveSecondMomentZ, Ieff, 2e-3 * Ieff);
    EXPECT_NEAR(d.DoubleFlangeEffectiveModulusZ, Ieff / (199.5 + h.e), 2e-3 * Ieff / 199.5);
}

TEST(DoubleProfileWeakAxis, OnePassOfASlenderFlangeByHand)
{
    // 200 x 1, r = 1, S350 (eps = 0.81941) with the axis not shifted yet (e = 0):
    // rm = 1.5, bp = 199 - 0.586 * 1.5 = 198.121, HS = 199.0605, HD = 0.9395, extreme fibre at
    // 199.5; psi = HD / HS = 0.0047197; k_sigma = 8.2 / 1.0547197 = 7.77458;
    // lambda_p = 198.121 sqrt(199.0605 / 199.5) / (28.4 * 0.81941 * sqrt(7.77458))
    //          = 197.9027 / 64.8869 = 3.04998 (EN 1993-1-5 4.4(2), above 0.5 + sqrt(0.08474));
    // rho = (3.04998 - 0.055 * 3.0047197) / 3.04998^2 = 0.310107; beff = 61.4387;
    // be1 = 2 beff / (5 - psi) = 24.5987, be2 = 36.8400; bneff = 136.6823;
    // x = (199.0605 - 24.5987 + 0.9395 + 36.8400) / 2 = 106.1207.
    const DesignData d = pairFlange(200, 1, 1, 350, 320, 60, 1.0e5f);
    const WeakAxisPass p = weakAxisPass(d, 0);
    EXPECT_NEAR(p.psi, 0.0047197f, 1e-6f);
    EXPECT_NEAR(p.kSigma, 7.77458f, 1e-4f);
    EXPECT_NEAR(p.lambdaP, 3.04998f, 1e-4f);
    EXPECT_NEAR(p.rho, 0.310107f, 1e-5f);
    EXPECT_NEAR(p.beff, 61.4387f, 2e-3f);
    EXPECT_NEAR(p.be1, 24.5987f, 1e-3f);
    EXPECT_NEAR(p.be2, 36.8400f, 1e-3f);
    EXPECT_NEAR(p.bneff, 136.6823f, 2e-3f);
    EXPECT_NEAR(p.xBar, 106.1207f, 1e-3f);
}

TEST(DoubleProfileWeakAxis, AStripTakingEveryAreaAfterTheFirstPassKeepsThatPass)
{
    // Flange parts of 75 mm2 (no real section has them below the flange itself): the first pass
    // leaves 150 - 136.6823 = 13.3177 mm2 and shifts the axis by
    // 106.1207 * 136.6823 / 13.3177 = 1089.14 mm, after which the second pass's strip would take
    // more than the whole area. The shift, the ratio and the second moment are the first pass's.
    DesignData d = pairFlange(200, 1, 1, 350, 75, 60, 1.0e5f);
    ComputeDoubleProfileWeakAxis(d);
    const double bn = 136.6823, x = 106.1207, remaining = 150 - bn;
    const double e = x * bn / remaining;
    EXPECT_NEAR(d.DoubleNeutralAxisShift, e, 2e-4 * e);
    EXPECT_NEAR(d.DoubleFlangeAreaRatio, std::sqrt(remaining / 150), 1e-4);
    const double I = 150 * (e * e + 3600) + 2e5;
    const double Ieff = I - bn * bn * bn / 12 - (e + x) * (e + x) * bn;
    // The strip so far out weighs more than the whole gross moment: Ieff by hand is negative,
    // which is no section, so the effective second moment and modulus are not computed.
    ASSERT_LT(Ieff, 0);
    EXPECT_EQ(d.DoubleFlangeEffectiveSecondMomentZ, 0.0);
    EXPECT_EQ(d.DoubleFlangeEffectiveModulusZ, 0.0);
}

TEST(DoubleProfileWeakAxis, AStripTakingEveryAreaNeverDivides)
{
    // Flange parts far too small for the strip: the shift and every value stay finite.
    DesignData d = pairFlange(200, 1, 1, 350, 30, 60, 1.0e5f);
    ComputeDoubleProfileWeakAxis(d);
    EXPECT_TRUE(std::isfinite(d.DoubleNeutralAxisShift));
    EXPECT_TRUE(std::isfinite(d.DoubleFlangeAreaRatio));
    EXPECT_TRUE(std::isfinite(d.DoubleFlangeEffectiveSecondMomentZ));
    EXPECT_TRUE(std::isfinite(d.DoubleFlangeEffectiveModulusZ));
    EXPECT_GE(d.DoubleFlangeAreaRatio, 0);
}

TEST(DoubleProfileWeakAxis, NoEffectiveFlangeAreaLeavesTheEffectiveValuesNotComputed)
{
    // The first pass's strip (136.68 mm x 1 mm) takes more than the two 30 mm2 flange parts, so
    // the ratio is 0 and the strip's terms would make Ieff = 60 * 3600 + 2e5 - 1.4e6 ... < 0.
    DesignData d = pairFlange(200, 1, 1, 350, 30, 60, 1.0e5f);
    ComputeDoubleProfileWeakAxis(d);
    ASSERT_EQ(d.DoubleFlangeAreaRatio, 0.0);
    EXPECT_EQ(d.DoubleFlangeEffectiveSecondMomentZ, 0.0);
    EXPECT_EQ(d.DoubleFlangeEffectiveModulusZ, 0.0);
}

// ---- Moduli and free-flange moments.

TEST(SectionModuli, TubeModuliAtTheOuterFaces)
{
    DesignData d;
    d.CurrentScheme = 1;
    d.SectionHeight = 150;
    d.FlangeWidth = 100;
    d.EffectiveInertiaMy.Jx = 6.0e6f;
    d.EffectiveInertiaMz.Jy = 3.0e6f;
    d.EffectiveSectionCentroidZ[design::ForceMy] = 0;
    d.EffectiveSectionCentroidY[design::ForceMz] = 5;
    ComputeEffectiveSectionModuli(d);
    EXPECT_FLOAT_EQ(d.EffectiveModulusYMin[1], 8.0e4f);
    EXPECT_FLOAT_EQ(d.EffectiveModulusYTop[1], 8.0e4f);
    EXPECT_FLOAT_EQ(d.EffectiveModulusYBottom[1], 8.0e4f);
    EXPECT_FLOAT_EQ(d.EffectiveModulusZMin[1], 3.0e6f / 55);
    EXPECT_FLOAT_EQ(d.EffectiveModulusZ1[1], 3.0e6f / 55);
    EXPECT_FLOAT_EQ(d.EffectiveModulusZ2[1], 3.0e6f / 45);
}

/// A lipped channel as the wall model has it: web at x = -20 (row 5), flanges at y = +-99
/// (rows 3 and 7).
DesignData channelScheme()
{
    DesignData d;
    d.ProfileType = 6;
    d.CurrentScheme = 1;
    d.SectionHeight = 200;
    d.Thickness = 2;
    d.ElementGeometry[5][1] = -20;
    d.ElementGeometry[3][2] = 99;
    d.ElementGeometry[7][2] = -99;
    d.ShearCentreY = -50;
    d.Dlugosc = 4000;
    d.LoadCharacterMy[0] = 1;
    d.FreeFlangeCoefDistributed = 0.5f;
    d.FreeFlangeCoefConcentrated = 0.25f;
    d.TransverseLoad[1] = 2; // kN/m
    d.LoadEccentricity[1] = 10;
    d.CorrectedMoments[2][1] = 3.0e6f; // Mz 3 kNm
    d.EffectiveSecondMomentY[1][1] = 9.9e6f;
    d.EffectiveCentroidWallY[design::ForceMy] = 0;
    return d;
}

TEST(FreeFlangeMoments, ChannelLoadMomentsByHand)
{
    DesignData d = channelScheme();
    ComputeFreeFlangeMoments(d);
    // a = -50 - (-20) - 10 = -40 mm; 0.5 * -40 * 2 * 4000^2 / (198 * 1e6) = -3.2323 kNm.
    EXPECT_NEAR(d.BottomFlangeMomentLoad[1], -3.23232f, 1e-4f);
    EXPECT_FLOAT_EQ(d.TopFlangeMomentLoad[1], -d.BottomFlangeMomentLoad[1]);
    EXPECT_FLOAT_EQ(d.TopFlangeMomentMz[1], 1.5f);
    EXPECT_EQ(d.BottomFlangeMomentMz[1], 0);
    EXPECT_FLOAT_EQ(d.EffectiveModulusYTop[1], 1.0e5f);
    EXPECT_FLOAT_EQ(d.EffectiveModulusYBottom[1], 1.0e5f);

    // Concentrated load Q = 2 kN: 0.25 * -40 * 2 * 4000 / (198 * 1000).
    d.LoadCharacterMy[0] = 2;
    ComputeFreeFlangeMoments(d);
    EXPECT_NEAR(d.BottomFlangeMomentLoad[1], -0.40404f, 1e-5f);
    // End moments only: no load moment, the Mz share stays.
    d.LoadCharacterMy[0] = 0;
    ComputeFreeFlangeMoments(d);
    EXPECT_EQ(d.BottomFlangeMomentLoad[1], 0);
    EXPECT_FLOAT_EQ(d.TopFlangeMomentMz[1], 1.5f);
}

TEST(FreeFlangeMoments, RestrainedTopFlangeKeepsTheModuli)
{
    DesignData d = channelScheme();
    d.TopFlangeRestrained = 1;
    d.TopFlangeMomentLoad[1] = 5; // from an earlier scheme
    ComputeFreeFlangeMoments(d);
    for (float m : {d.TopFlangeMomentMy[1],
                    d.TopFlangeMomentLoad[1],
                    d.TopFlangeMomentMz[1],
                    d.BottomFlangeMomentMy[1],
                    d.BottomFlangeMomentLoad[1],
                    d.BottomFlangeMomentMz[1]})
        EXPECT_EQ(m, 0);
    EXPECT_FLOAT_EQ(d.EffectiveModulusYTop[1], 1.0e5f);
    EXPECT_FLOAT_EQ(d.EffectiveModulusYBottom[1], 1.0e5f);
}

TEST(FreeFlangeMoments, ZSectionSharesByTheShearCentre)
{
    DesignData d = channelScheme();
    d.ProfileType = 10;
    d.ShearCentreZ = 0; // mid-depth: du = dl = hw / 2
    d.ElementGeometry[3][2] = 99;
    d.ProductMomentYZ = 2.0e6f;
    d.SecondMomentY = 8.0e6f;
    d.CorrectedMoments[1][1] = 1.0e7f;
    d.Stezenia = 1;
    d.BracingSpacing = 2000; // (L / Lm)^2 = 1/4
    ComputeFreeFlangeMoments(d);
    EXPECT_FLOAT_EQ(d.TopFlangeMomentMz[1], 1.5f);
    EXPECT_FLOAT_EQ(d.BottomFlangeMomentMz[1], 1.5f);
    // 0.25 * 2e6 * 1e7 * 99 / (8e6 * 1e6 * 198) = 0.3125 kNm.
    EXPECT_NEAR(d.TopFlangeMomentMy[1], 0.3125f, 1e-6f);
    EXPECT_NEAR(d.BottomFlangeMomentMy[1], 0.3125f, 1e-6f);
    // a = -e = -10 over L = 2000: 0.5 * -10 * 2 * 2000^2 / (198 * 1e6).
    EXPECT_NEAR(d.BottomFlangeMomentLoad[1], -0.20202f, 1e-5f);
    EXPECT_NEAR(d.TopFlangeMomentLoad[1], 0.20202f, 1e-5f);
}

// ---- Buckling of open profiles.

/// A lipped channel scheme with round numbers: A = 800, Iy = 5e6 (iy = 79.06), the flange part
/// 300 mm2 with 2.7e4 mm4 (if = 9.487), S235 (lambda1 = 93.9), L = 3000.
DesignData openScheme(int code)
{
    DesignData d;
    d.ProfileType = static_cast<design::Int16>(code);
    d.ProfileCount = design::isBackToBackCode(code) ? 2 : 1;
    d.CurrentScheme = 1;
    d.Dlugosc = 3000;
    d.BucklingLengthFactorY = 1;
    d.BucklingLengthFactorZ = 1;
    d.YieldStrength = 235;
    d.Epsilon = 1;
    d.GrossArea = 800;
    d.SecondMomentY = 5.0e6f;
    d.EffectiveArea[1][0] = d.ProfileCount == 2 ? 400 : 800;
    d.FlangePartArea = 300;
    d.FlangePartSecondMoment = 2.7e4f;
    d.TopFlangePartArea = 300;
    d.TopFlangePartSecondMoment = 4.8e4f;
    d.EffectiveModulusYTop[1] = 4.0e4f;
    d.EffectiveModulusYBottom[1] = 5.0e4f;
    d.DoubleFlangeEffectiveSecondMomentZ = 2 * 2.7e4;
    d.DoubleFlangeAreaRatio = 0.81;
    d.CorrectedMoments[1][1] = 5.0e6f;
    return d;
}

TEST(OpenProfileBuckling, SlendernessByHand)
{
    DesignData d = openScheme(6);
    d.LtbMethod[1] = 3;
    d.CorrectionFactorKc[1] = 0.9f;
    ComputeOpenProfileBuckling(d);
    const float iy = std::sqrt(5.0e6f / 800), iF = std::sqrt(90.0f);
    EXPECT_NEAR(d.SlendernessY[1], 3000 / (93.9f * iy), 1e-5f);
    EXPECT_NEAR(d.SlendernessZ1[1], 3000 / (93.9f * iF), 1e-5f);
    EXPECT_FLOAT_EQ(d.SlendernessZ2[1], d.SlendernessZ1[1]);
    EXPECT_FLOAT_EQ(d.ChiZ2[1], d.ChiZ1[1]);
    EXPECT_NEAR(d.SlendernessLT[1], 3000 * 0.9f / (93.9f * iF), 1e-5f);
    EXPECT_NEAR(d.ChiY[1], bucklingCurve(d.SlendernessY[1], 0.34f).chi, 1e-6f);

    // Mcr = 20 kNm, My > 0: the lower-fibre modulus, sqrt(235 * 5e4 / 2e7) = 0.7665.
    d.LtbMethod[1] = 0;
    d.CriticalMoment[1] = 20;
    ComputeOpenProfileBuckling(d);
    EXPECT_NEAR(d.SlendernessLT[1], 0.76649f, 1e-5f);
    // My <= 0: the upper-fibre modulus.
    d.CorrectedMoments[1][1] = 0;
    ComputeOpenProfileBuckling(d);
    EXPECT_NEAR(d.SlendernessLT[1], std::sqrt(235 * 4.0e4f / 2.0e7f), 1e-5f);
}

TEST(OpenProfileBuckling, BracedMemberTakesTheSpacing)
{
    DesignData d = openScheme(6);
    d.Stezenia = 1;
    d.BracingSpacing = 1500;
    d.BucklingLengthFactorZ = 0.8f;
    d.LtbMethod[1] = 3;
    d.CorrectionFactorKc[1] = 1;
    ComputeOpenProfileBuckling(d);
    const float iF = std::sqrt(90.0f);
    EXPECT_NEAR(d.SlendernessZ1[1], 1500 * 0.8f / (93.9f * iF), 1e-5f);
    EXPECT_NEAR(d.SlendernessLT[1], 1500 / (93.9f * iF), 1e-5f); // no mu_z
}

TEST(OpenProfileBuckling, ZSectionFlangeByTheSignOfMy)
{
    // Z+: upper part if,u = 12.65, lower if,l = 9.487.
    const float iU = std::sqrt(160.0f), iL = std::sqrt(90.0f);
    for (int braced : {0, 1}) {
        for (float My : {5.0e6f, -5.0e6f}) {
            DesignData d = openScheme(10);
            d.Stezenia = static_cast<design::Int16>(braced);
            d.BracingSpacing = 3000;
            d.LtbMethod[1] = 1;
            d.CorrectionFactorKc[1] = 1;
            d.CorrectedMoments[1][1] = My;
            ComputeOpenProfileBuckling(d);
            const float iF = My > 0 ? iL : iU;
            EXPECT_NEAR(d.SlendernessLT[1], 3000 / (93.9f * iF), 1e-5f) << braced << " " << My;
            EXPECT_NEAR(d.SlendernessZ1[1], 3000 / (93.9f * iU), 1e-5f);
            EXPECT_NEAR(d.SlendernessZ2[1], 3000 / (93.9f * iL), 1e-5f);
        }
    }
}

TEST(OpenProfileBuckling, PairsTakeTheFlangeRatioOnlyOnTheKcRoute)
{
    DesignData d = openScheme(14);
    d.LtbMethod[1] = 0;
    d.CriticalMoment[1] = 20;
    ComputeOpenProfileBuckling(d);
    EXPECT_NEAR(d.SlendernessLT[1], 0.76649f, 1e-5f); // complete without the ratio

    d.LtbMethod[1] = 1;
    d.CorrectionFactorKc[1] = 1;
    ComputeOpenProfileBuckling(d);
    const float iF = std::sqrt(90.0f);
    EXPECT_NEAR(d.SlendernessLT[1], 3000 * 0.81f / (93.9f * iF), 1e-5f);
    EXPECT_NEAR(d.SlendernessZ1[1], 3000 * 0.81f / (93.9f * iF), 1e-5f);
    // y of the pairs on curve a; both profiles' Aeff over the whole area: r = 1.
    EXPECT_NEAR(d.SlendernessY[1], 3000 / (93.9f * std::sqrt(5.0e6f / 800)), 1e-5f);
    EXPECT_NEAR(d.ChiY[1], bucklingCurve(d.SlendernessY[1], 0.21f).chi, 1e-6f);
}

TEST(OpenProfileBuckling, PairWithoutFlangeRatioIsNotComputed)
{
    // No effective flange area would otherwise give lambda 0 and chi 1, a pass for nothing.
    DesignData d = openScheme(15);
    d.DoubleFlangeAreaRatio = 0;
    d.LtbMethod[1] = 1;
    d.CorrectionFactorKc[1] = 1;
    ComputeOpenProfileBuckling(d);
    EXPECT_EQ(d.ChiZ1[1], 0);
    EXPECT_EQ(d.ChiZ2[1], 0);
    EXPECT_EQ(d.ChiLT[1], 0);
    EXPECT_GT(d.ChiY[1], 0);
}

TEST(OpenProfileBuckling, PairsWithoutFlangeRatioOnEitherRoute)
{
    // The flange parts' effective second moment and area are there; only the ratio is 0 (the
    // strip took every area, or the weak-axis step never ran). Neither route may give chi 1.
    for (int code : {14, 15, 19}) {
        for (int method : {0, 1}) {
            SCOPED_TRACE(std::to_string(code) + " method " + std::to_string(method));
            DesignData d = openScheme(code);
            d.DoubleFlangeAreaRatio = 0;
            d.DoubleFlangeEffectiveSecondMomentZ = 5.4e4;
            d.FlangePartArea = 300;
            d.LtbMethod[1] = static_cast<design::Int16>(method);
            d.CriticalMoment[1] = 20;
            d.CorrectionFactorKc[1] = 1;
            d.SlendernessLT[1] = d.PhiLT[1] = d.ChiLT[1] = 7; // from an earlier run
            ComputeOpenProfileBuckling(d);
            for (float v : {d.SlendernessZ1[1],
                            d.PhiZ1[1],
                            d.ChiZ1[1],
                            d.SlendernessZ2[1],
                            d.PhiZ2[1],
                            d.ChiZ2[1],
                            d.SlendernessLT[1],
                            d.PhiLT[1],
                            d.ChiLT[1]})
                EXPECT_EQ(v, 0);
            EXPECT_NEAR(d.ChiY[1], bucklingCurve(d.SlendernessY[1], 0.21f).chi, 1e-6f);
            EXPECT_GT(d.ChiY[1], 0);
        }
    }
}

TEST(OpenProfileBuckling, ASlendernessThatCannotBeComputedIsNeverChiOne)
{
    // Each value below would otherwise leave a slenderness of 0 and so chi = 1.
    struct Row
    {
        const char *name;
        void (*spoil)(DesignData &);
        bool y, z, lt;
    };

    const Row rows[] = {
        {"Aeff NaN", [](DesignData &d) { d.EffectiveArea[1][0] = NAN; }, true, false, false},
        {"Aeff 0", [](DesignData &d) { d.EffectiveArea[1][0] = 0; }, true, false, false},
        {"W infinite, Mcr route",
         [](DesignData &d) {
             d.LtbMethod[1] = 0;
             d.EffectiveModulusYBottom[1] = INFINITY;
         },
         false,
         false,
         true},
        {"kc 0", [](DesignData &d) { d.CorrectionFactorKc[1] = 0; }, false, false, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        DesignData d = openScheme(6);
        d.LtbMethod[1] = 3;
        d.CorrectionFactorKc[1] = 0.9f;
        d.CriticalMoment[1] = 20;
        r.spoil(d);
        ComputeOpenProfileBuckling(d);
        EXPECT_EQ(d.ChiY[1] == 0, r.y);
        EXPECT_EQ(d.ChiZ1[1] == 0, r.z);
        EXPECT_EQ(d.ChiLT[1] == 0, r.lt);
        for (float chi : {d.ChiY[1], d.ChiZ1[1], d.ChiLT[1]})
            EXPECT_LT(chi, 1);
    }
}

TEST(OpenProfileBuckling, AreaRatioNeverAboveOne)
{
    // Both profiles' gross area stored for one profile would make lambda_y sqrt 2 too high.
    DesignData d = openScheme(14);
    d.EffectiveArea[1][0] = 800;
    d.LtbMethod[1] = 3;
    ComputeOpenProfileBuckling(d);
    EXPECT_NEAR(d.SlendernessY[1], 3000 / (93.9f * std::sqrt(5.0e6f / 800)), 1e-5f);
}

TEST(OpenProfileBuckling, MissingSectionValuesAreNotComputed)
{
    DesignData d = openScheme(6);
    d.FlangePartArea = 0;
    d.LtbMethod[1] = 0;
    d.CriticalMoment[1] = 0;
    ComputeOpenProfileBuckling(d);
    for (float v : {d.SlendernessZ1[1], d.ChiZ1[1], d.SlendernessLT[1], d.ChiLT[1], d.PhiLT[1]})
        EXPECT_EQ(v, 0);
    EXPECT_GT(d.ChiY[1], 0);
}

// ---- Tube buckling.

/// Scheme 1 of a 4 m S355 rectangular tube, its gross section given.
DesignData tubeScheme()
{
    DesignData d;
    d.ProfileType = 12;
    d.CurrentScheme = 1;
    d.Dlugosc = 4000;
    d.BucklingLengthFactorY = 1;
    d.BucklingLengthFactorZ = 1;
    d.YieldStrength = 355;
    d.Epsilon = std::sqrt(235.0f / 355);
    d.GrossArea = 1800;
    d.SecondMomentY = 5.5e6f;
    d.SecondMomentZ = 2.9e6f;
    d.TorsionConstant = 6.0e6f;
    return d;
}

TEST(TubeBuckling, CriticalMomentAndSlenderness)
{
    DesignData d = tubeScheme();
    d.EffectiveArea[1][0] = 1800;
    d.EffectiveModulusYMin[1] = 7.0e4f;
    ComputeRhsLateralTorsionalBuckling(d);
    const double Mcr = 3.14159265 / 4000 * std::sqrt(210000.0 * 2.9e6 * 81000 * 6.0e6);
    EXPECT_NEAR(d.CriticalMoment[1], Mcr * 1e-6, 1e-3);
    EXPECT_NEAR(d.SlendernessLT[1], std::sqrt(355 * 7.0e4 / Mcr), 1e-4);
    ComputeRhsFlexuralBuckling(d);
    const float lambda1 = 93.9f * d.Epsilon;
    EXPECT_NEAR(d.SlendernessY[1], 4000 / (lambda1 * std::sqrt(5.5e6f / 1800)), 1e-4f);
    EXPECT_NEAR(d.SlendernessZ1[1], 4000 / (lambda1 * std::sqrt(2.9e6f / 1800)), 1e-4f);

    const float lt = d.SlendernessLT[1];
    d.Dlugosc = 8000;
    ComputeRhsLateralTorsionalBuckling(d);
    EXPECT_NEAR(d.CriticalMoment[1], Mcr * 0.5e-6, 1e-3);
    EXPECT_NEAR(d.SlendernessLT[1], lt * std::sqrt(2.0f), 1e-4f);

    d.Dlugosc = 0; // no length: no critical moment
    ComputeRhsLateralTorsionalBuckling(d);
    EXPECT_EQ(d.CriticalMoment[1], 0);
    EXPECT_EQ(d.ChiLT[1], 0);
}

TEST(TubeBuckling, ASlendernessThatCannotBeComputedIsNeverChiOne)
{
    DesignData d = tubeScheme();
    for (float W : {0.0f, NAN, INFINITY}) {
        SCOPED_TRACE(W);
        d.EffectiveModulusYMin[1] = W;
        ComputeRhsLateralTorsionalBuckling(d);
        EXPECT_GT(d.CriticalMoment[1], 0);
        EXPECT_EQ(d.SlendernessLT[1], 0);
        EXPECT_EQ(d.ChiLT[1], 0);
    }
    for (float Aeff : {0.0f, NAN}) {
        SCOPED_TRACE(Aeff);
        d.EffectiveArea[1][0] = Aeff;
        ComputeRhsFlexuralBuckling(d);
        EXPECT_EQ(d.ChiY[1], 0);
        EXPECT_EQ(d.ChiZ1[1], 0);
        EXPECT_EQ(d.PhiZ1[1], 0);
    }
}

} // namespace
} // namespace lm::checks
