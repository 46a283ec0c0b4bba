// The shear check (EN 1993-1-3 6.1.5) and web crippling at the supports (6.1.7.2, 6.1.7.3)
// against values worked by hand.

#include "app/checks/shear_check.h"
#include "app/checks/support_dialog.h"
#include "app/checks/tube_support_dialog.h"
#include "app/design/number_format.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "tools/scripted/scripted_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lm::checks {
namespace {

using design::DesignData;

// Fills only what the shear formulas read: hw between midlines, t and the flange widths in mm, fyb
// in N/mm2. Schemes count from 1, so the one scheme sits at index 1. The second flange is 50
// rather than 60 so that a profile with unequal flanges can be told from one that uses a single
// width.
DesignData webScheme(int code, float hw, float t)
{
    DesignData d;
    d.ProfileType = static_cast<design::Int16>(code);
    d.CurrentScheme = 1;
    d.SchemeCount = 1;
    d.Thickness = t;
    d.MidlineHeight = hw;
    d.MidlineFlangeWidth = 60;
    d.MidlineFlangeWidth1 = 60;
    d.MidlineFlangeWidth2 = 50;
    d.YieldStrength = 350;
    return d;
}

TEST(ShearResistance, WebSlendernessEitherSideOfItsLimits)
{
    // hw / t = 133.3: lambda_w = 0.346 * 133.3 * sqrt(350 / 210000) = 1.8834.
    DesignData d = webScheme(6, 200, 1.5f);
    // With hw * t = 200 * 1.5 = 300 mm2, Vb = 66.1096 * 300 = 19832.9 N and Vpl = 350 * 300 /
    // sqrt(3) = 60621.8 N, so buckling governs and Vr is Vb. The values are in N, while the typed
    // forces elsewhere are in kN.
    ShearValues v = computeShearValues(d, 1);
    EXPECT_NEAR(v.lambdaW, 1.88339f, 1e-4f);
    EXPECT_NEAR(v.fbv, 66.1096f, 1e-2f); // 0.67 fyb / lambda^2 through the flange
    EXPECT_NEAR(v.Vb, 19832.9f, 3);
    EXPECT_NEAR(v.Vpl, 60621.8f, 3);
    EXPECT_FLOAT_EQ(v.Vr, v.Vb);
    EXPECT_FLOAT_EQ(v.Avy, 2 * 60 * 1.5f);
    // A plain web has no stiffener terms, and both stay at zero; the trace test relies on this
    // when it expects zeros in its two lines.
    EXPECT_EQ(v.kTau, 0);
    EXPECT_EQ(v.lambdaWPrime, 0);

    // Past lambda_w = 1.4 a stiffened support keeps the 0.48 fyb / lambda rule: 168 / 1.88339 =
    // 89.2 N/mm2, times 300 mm2 gives 26760 N.
    d.Kod_podparcia = 1; // through the web: stiffened at the support
    v = computeShearValues(d, 1);
    EXPECT_NEAR(v.Vb, 26760.3f, 3);

    // Either side of lambda_w = 1.4 through the flange: 0.48 fyb / lambda below, 0.67 fyb /
    // lambda^2 above.
    EXPECT_NEAR(computeShearValues(webScheme(6, 98.4f, 1), 1).fbv, 120.869f, 1e-2f);
    EXPECT_NEAR(computeShearValues(webScheme(6, 99.82f, 1), 1).fbv, 117.952f, 1e-2f);

    // lambda_w = 0.5: fbv = 0.96 fyb, Vb above Vpl, Vr = fyb Avz / sqrt(3).
    DesignData stocky = webScheme(6, 70.8f, 2);
    // Vb would be 336 * 141.6 = 47578 N, above Vpl = 350 * 141.6 / sqrt(3) = 28613.5 N, so this is
    // the case where the smaller of the two is the plastic value.
    v = computeShearValues(stocky, 1);
    EXPECT_NEAR(v.lambdaW, 0.50004f, 1e-4f);
    EXPECT_NEAR(v.fbv, 336.0f, 0.1f);
    EXPECT_NEAR(v.Vr, 28613.5f, 3);
    EXPECT_FLOAT_EQ(v.Vr, v.Vpl);
}

TEST(ShearResistance, ShearAreasByCode)
{
    struct Row
    {
        int code;
        float Avy, Avz;
    };

    // With t = 2 one web gives Avz = 200 * 2 = 400 and a pair gives 800. Avy is 2 * 60 * 2 = 240
    // for two flanges and 480 for four; code 10 counts its narrower flange twice, 2 * 50 * 2 =
    // 200.
    const Row rows[] = {
        {6, 240, 400},
        {7, 240, 400},
        {8, 240, 400},
        {10, 200, 400},
        {12, 240, 800},
        {14, 480, 800},
        {15, 480, 800},
        {19, 480, 800},
    };
    for (const Row &r : rows) {
        DesignData d = webScheme(r.code, 200, 2);
        const ShearValues v = computeShearValues(d, 1);
        EXPECT_FLOAT_EQ(v.Avy, r.Avy) << r.code;
        EXPECT_FLOAT_EQ(v.Avz, r.Avz) << r.code;
        // Its slenderness comes from the plain web formula with hw / t = 200 / 2 = 100 for one
        // web, although Avz counts two.
        if (r.code == 19) {
            EXPECT_EQ(v.kTau, 0); // the pair of Sigmas has no stiffened-web factor
            EXPECT_NEAR(v.lambdaW, 0.346f * 100 * std::sqrt(350.0f / 210000), 1e-5f);
        }
    }
}

TEST(ShearResistance, SigmaWebWithItsStiffeners)
{
    // Upper web part from y = 99 to 40 (59 mm), first stiffener bend centred at y = 40 (sweep
    // 0.5 rad, radius 3), inclined wall 10 x 18, middle part from y = 15 to -15:
    // sd = 120 + 6 + 2 * 20.59 + 30 = 197.18 mm, sp = 59 mm.
    DesignData d = webScheme(8, 200, 1);
    // A reference, so the writes below land in d. The first index is the element and the second
    // its item: a straight part holds its end points, a bend its sweep, centre and radius.
    auto &g = d.ElementGeometry;
    g[5][2] = 99;
    g[5][4] = 40;
    g[6][2] = 0.5f;
    g[6][4] = 40;
    g[6][5] = 3;
    g[7][1] = 0;
    g[7][2] = 38;
    g[7][3] = 10;
    g[7][4] = 20;
    g[9][2] = 15;
    g[9][4] = -15;
    d.WebStiffenerSecondMoment[1] = 1000;
    // The 120 in sd is 2 * (100 - 40), measured from half the midline height, whereas sp is the
    // flat 99 - 40 = 59. The 6 is four bends of 0.5 * 3. Then kTau = 5.34 + 2.1 / t * cbrt(1000 /
    // 197.18) = 8.948, which lowers lambda_w from 2.785 to 2.152.
    ShearValues v = computeShearValues(d, 1);
    EXPECT_NEAR(v.sd, 197.1825f, 1e-3f);
    EXPECT_NEAR(v.sp, 59.0f, 1e-5f);
    EXPECT_NEAR(v.kTau, 8.94797f, 1e-4f);
    EXPECT_NEAR(v.lambdaW, 2.15168f, 1e-4f);
    EXPECT_NEAR(v.lambdaWPrime, 0.833398f, 1e-5f);
    EXPECT_NEAR(v.Vr, 10130.2f, 2);

    // Stiff stiffeners: the largest flat part is the more slender, lambda'_w replaces lambda_w.
    d.WebStiffenerSecondMoment[1] = 1.0e7f;
    // With kTau = 83.07 the whole web would drop to lambda_w = 0.706, below the 0.833 of the 59 mm
    // flat, so the larger value has to win. Vb = 0.48 * 350 / 0.8334 * 200 = 40317 N then lies
    // just under Vpl = 40415 N.
    v = computeShearValues(d, 1);
    EXPECT_NEAR(v.kTau, 83.0714f, 1e-2f);
    EXPECT_FLOAT_EQ(v.lambdaW, v.lambdaWPrime);
    EXPECT_NEAR(v.Vr, 40316.9f, 5);
}

// Above half utilisation rho = (2u - 1)^2, for example 0.98^2 = 0.9604 at u = 0.99. The 0.3 case
// matters because the bare square would give 0.16 there instead of 0.
TEST(ShearResistance, ReductionRho)
{
    EXPECT_EQ(shearReductionRho(0.3f), 0);
    EXPECT_EQ(shearReductionRho(0.5f), 0);
    EXPECT_NEAR(shearReductionRho(0.75f), 0.25f, 1e-6f);
    EXPECT_NEAR(shearReductionRho(0.99f), 0.9604f, 1e-5f);
}

class ShearCheckTest : public ::testing::Test
{
protected:
    design::RecordingMessageBoxes boxes;
    // Built from boxes, so it must stay declared after it: members are initialised in declaration
    // order.
    calc::ScriptedRunDialogs dialogs{boxes};
    design::TraceFiles trace;
    std::string folder;
    DesignData d = webScheme(6, 200, 1.5f);

    void SetUp() override
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-checks-test");
        folder = dir.ok() ? dir.value() : platform::systemTemporaryDirectory();
        d.ContinueCalculation = design::kTrue;
        d.CheckNoteShearQy[1] = "Nie sprawdzano warunku siły poprzecznej Qy";
        d.CheckNoteShearQx[1] = "Nie sprawdzano warunku siły poprzecznej Qx";
        // The check adds its lines to slot 5, so the file has to be open before check() runs. The
        // name is appended straight to folder, which therefore has to end in a separator.
        trace[5].open(folder + "Wytrzyma.lmx");
    }

    void TearDown() override
    {
        // Files are closed before the folder goes, since some platforms refuse to delete an open
        // file.
        trace.closeAll();
        platform::removeFolderShallow(folder);
    }

    // True means that the user chose to end the program; a stopped run that goes back still
    // returns false.
    bool check() { return CheckShearResistance(d, dialogs, trace, folder); }
};

TEST_F(ShearCheckTest, ThresholdInSinglePrecision)
{
    const float Vr = computeShearValues(d, 1).Vr;
    // The typed force (kN) whose utilisation comes out exactly 0.99f.
    float kN = 0.99f * Vr / 1000;
    // Rounding in the product and the quotient can make 0.99f * Vr / 1000 miss the target, so kN
    // moves one representable float at a time towards it. The expression has to round as the
    // check's own does, or the exact comparison below loses its meaning.
    for (int i = 0; i < 64 && std::fabs(kN * 1000 / Vr) != 0.99f; ++i)
        kN = std::nextafter(kN, std::fabs(kN * 1000 / Vr) < 0.99f ? 1e9f : 0.0f);
    ASSERT_EQ(std::fabs(kN * 1000 / Vr), 0.99f);
    d.ShearForceZ[1] = kN;
    // The limit itself still passes. As a double, 0.99f is about 0.9900000095, so comparing it
    // with the double literal 0.99 would wrongly raise the notice here.
    EXPECT_FALSE(check());
    EXPECT_EQ(d.ShearUtilisation[1], 0.99f);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(d.ContinueCalculation, design::kTrue);
    EXPECT_NEAR(d.ShearReductionRho[1], 0.9604f, 1e-5f);

    d.ShearForceZ[1] = 0.995f * Vr / 1000;
    d.ShearReductionRho[1] = -1; // what the notice's back leaves untouched
    EXPECT_FALSE(check());
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"LME_DuzeV"});
    EXPECT_EQ(d.ContinueCalculation, design::kFalse);
    EXPECT_EQ(d.ShearReductionRho[1], -1);
    EXPECT_NEAR(d.ShearUtilisation[1], 0.995f, 1e-5f);
}

TEST_F(ShearCheckTest, EndButtonEndsTheProgramWithEveryFileClosed)
{
    // 100 kN against a resistance of about 19.8 kN is far over the limit, so the notice is certain
    // to appear and take the scripted answer.
    d.ShearForceZ[1] = 100;
    dialogs.answers = {calc::DialogAnswer::Exit};
    EXPECT_TRUE(check());
    EXPECT_FALSE(trace.isOpen(5));
}

/// A notice window that answers without touching ContinueCalculation itself.
class ForgetfulNotice : public calc::ScriptedRunDialogs
{
public:
    using calc::ScriptedRunDialogs::ScriptedRunDialogs;
    calc::ShearNoticeAnswer answer = calc::ShearNoticeAnswer::Back;
    int calls = 0;

    // Leaves both arguments alone, so a change in ContinueCalculation can come only from the check
    // that called it.
    calc::ShearNoticeAnswer LME_DuzeV(DesignData &, design::TraceFiles &) override
    {
        ++calls;
        return answer;
    }
};

TEST_F(ShearCheckTest, NoticeAnswerStopsTheRunWhateverTheWindowLeaves)
{
    // u = 1.2 > 0.99: the check itself stops the run after either button.
    d.ShearForceZ[1] = 1.2f * computeShearValues(d, 1).Vr / 1000;
    for (auto answer : {calc::ShearNoticeAnswer::Back, calc::ShearNoticeAnswer::EndProgram}) {
        SCOPED_TRACE(answer == calc::ShearNoticeAnswer::Back ? "back" : "end");
        ForgetfulNotice notice{boxes};
        notice.answer = answer;
        // Set again in each round; otherwise kFalse left by the first answer would let the second
        // pass without the check doing anything.
        d.ContinueCalculation = design::kTrue;
        d.ShearReductionRho[1] = -1;
        EXPECT_EQ(CheckShearResistance(d, notice, trace, folder),
                  answer == calc::ShearNoticeAnswer::EndProgram);
        EXPECT_EQ(notice.calls, 1);
        EXPECT_EQ(d.ContinueCalculation, design::kFalse);
        EXPECT_EQ(d.ShearReductionRho[1], -1);
        // A run stopped by the notice leaves before its own trace file is written, whichever
        // button was pressed.
        EXPECT_FALSE(platform::readCp1250Lines(folder + kShearTraceFileName).ok());
    }
}

TEST_F(ShearCheckTest, TraceLinesAndSignOfTheForce)
{
    // The stored force keeps its sign after conversion to N, while the utilisation uses its size:
    // 8000 / 19832.9 = 0.403, low enough for rho to be 0.
    d.ShearForceZ[1] = -8;
    EXPECT_FALSE(check());
    EXPECT_FLOAT_EQ(d.ShearForceZInternal[1], -8000);
    EXPECT_NEAR(d.ShearUtilisation[1], 8000 / 19832.9f, 1e-4f);
    EXPECT_EQ(d.ShearReductionRho[1], 0); // below 0.5
    const auto five = trace[5].lines();
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(five[0], "Kt = " + design::formatPattern(0, "#######0.000000"));
    EXPECT_EQ(five[1], "Lambda w prim z kreska " + design::formatPattern(0, "#######0.000000"));
    auto own = platform::readCp1250Lines(folder + kShearTraceFileName);
    ASSERT_TRUE(own.ok());
    ASSERT_EQ(own->size(), 16u);
    EXPECT_EQ((*own)[0], "ten wydruk jest bez sensu dla katownikow");
    EXPECT_EQ((*own)[3], "Avz" + design::formatPattern(300.0f, "### ### ###.#") + "mm2");
    EXPECT_EQ((*own)[4], "lambda w z kreska (2) " + design::formatPattern(1.88339f, "###.00"));
    EXPECT_EQ((*own)[8], "Schemat nr  1 ");
    // The starting notes set in SetUp come out unchanged, because this check replaces neither of
    // them.
    EXPECT_EQ((*own)[9], "Nie sprawdzano warunku siły poprzecznej Qy");
    EXPECT_EQ((*own)[15], "Nie sprawdzano warunku siły poprzecznej Qx");
}

// ---- Web crippling.

TEST(WebCrippling, FactorsOfS235)
{
    // The arguments are fyb, r and t. Here k = 235 / 228 = 1.0307, which gives k1 = 1.33 - 0.33k =
    // 0.9899 and k4 = 1.22 - 0.22k = 0.9932.
    const CripplingFactors k = cripplingFactors(235, 2, 2); // r / t = 1
    EXPECT_NEAR(k.k, 1.0307f, 1e-4f);
    EXPECT_NEAR(k.k1, 0.9899f, 1e-4f);
    EXPECT_NEAR(k.k4, 0.9932f, 1e-4f);
    EXPECT_NEAR(k.k5Star, 0.9437, 1e-4);
    EXPECT_NEAR(k.k2, 1.0f, 1e-6f);
    EXPECT_NEAR(k.k5, 1.0f, 1e-6f);
    const CripplingFactors r5 = cripplingFactors(235, 10, 2); // r / t = 5
    // A lower bound: 1.15 - 0.15 * 5 would be 0.4.
    EXPECT_FLOAT_EQ(r5.k2, 0.5f);
    EXPECT_NEAR(r5.k5, 0.76f, 1e-6f);
    EXPECT_NEAR(cripplingFactors(235, 2, 1.9f).k6, 0.76, 1e-7); // t = 1.9f is not 1.9
    EXPECT_DOUBLE_EQ(cripplingFactors(1000, 2, 2).k5Star, 0.6); // its lower bound
}

/// A support point of scheme 1 as the dialog shows it, with the given texts.
struct SupportCase
{
    const char *name;
    int code;
    float h, t, r, fyb;
    // Kept as text because the dialog parses what the user typed; an empty string stands for a
    // field that the case does not ask for.
    const char *ss, *c, *F, *V;
    int kind;
    int category;
    // Compared only for the tube, code 12; the zeros in the other rows are placeholders.
    float la;
    float RwKN;
};

TEST(WebCrippling, ResistancesByHand)
{
    // The web height is h - t, so 198 gives 196. For the tube beta_V compares the shears on both
    // sides of the support, V and F - V: 12.5 and 7.5 give 5 / 20 = 0.25. The bearing length is ss
    // = 60 up to beta_V = 0.2 and 10 from 0.3, linear between them, hence 35 at 0.25.
    const SupportCase cases[] = {
        // One web, 6.1.7.2: c = 100 <= 1.5 * 196 (category 1), then category 2 either side of
        // ss / t = 60.
        {"C cat 1", 6, 198, 2, 2, 235, "50", "100", "10", "", 0, 1, 0, 8.61466f},
        {"Z+ cat 2 ss/t 60", 10, 198, 2, 2, 235, "120", "300", "10", "", 0, 2, 0, 16.8642f},
        {"C+ cat 2 ss/t 61", 7, 198, 2, 2, 235, "122", "300", "10", "", 0, 2, 0, 16.8761f},
        // Two channels, 6.1.7.3, both webs: k7 either side of hw / t = 150.
        {"2C hw/t 140", 14, 282, 2, 2, 235, "50", "100", "10", "", 0, 1, 0, 31.9023f},
        {"2C+ hw/t 200", 15, 402, 2, 2, 235, "50", "100", "10", "", 0, 1, 0, 32.2608f},
        {"2C cat 2", 14, 202, 2, 2, 235, "50", "1000", "10", "", 0, 2, 0, 36.8397f},
        // Tube: end support (la = 10) and intermediate support by beta_V, F = 20 kN.
        {"RHS end", 12, 150, 4, 4, 355, "60", "100", "20", "", 1, 1, 10, 17.4358f},
        {"RHS beta 0", 12, 150, 4, 4, 355, "60", "", "20", "10", 2, 2, 60, 50.9342f},
        {"RHS beta 0.2", 12, 150, 4, 4, 355, "60", "", "20", "12", 2, 2, 60, 50.9342f},
        {"RHS beta 0.25", 12, 150, 4, 4, 355, "60", "", "20", "12.5", 2, 2, 35, 44.6439f},
        {"RHS beta 0.3", 12, 150, 4, 4, 355, "60", "", "20", "13", 2, 2, 10, 35.1776f},
        // An end support beyond 1.5 hw has no shear to ask for: beta_V = 1, la = 10.
        {"RHS end cat 2", 12, 150, 4, 4, 355, "60", "300", "20", "", 1, 2, 10, 35.1776f},
    };
    for (const SupportCase &k : cases) {
        SCOPED_TRACE(k.name);
        DesignData d;
        d.ProfileType = static_cast<design::Int16>(k.code);
        d.CurrentScheme = 1;
        // Support 2 rather than 1, so that a result written to a fixed first slot would be
        // noticed.
        d.CurrentSupport = 2;
        d.SectionHeight = k.h;
        d.Thickness = k.t;
        d.BendRadius = k.r;
        d.YieldStrength = k.fyb;
        d.SupportType[2] = static_cast<design::Int16>(k.kind);
        design::RecordingMessageBoxes boxes;
        const SupportDialogTexts texts{k.ss, "-3.5", k.F, k.V, k.c, " 1B"};
        const bool done = k.code == 12 ? NextTubeSupportDialog(d, texts, boxes)
                                       : NextSupportDialog(d, texts, boxes);
        // Stops the whole test, not just this case, since the values below mean nothing if the
        // dialog refused its input.
        ASSERT_TRUE(done);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(d.SupportCategory[2], k.category);
        EXPECT_NEAR(d.SupportCripplingResistance[2], k.RwKN, 1e-3f * k.RwKN);
        // Both flags are true even for "C cat 1", where F = 10 kN exceeds the 8.61 kN resistance,
        // so they do not say that the support holds.
        EXPECT_EQ(d.SupportChecked[2], design::kTrue);
        EXPECT_EQ(d.CheckOk, design::kTrue);
        EXPECT_FLOAT_EQ(d.SupportMoment[2], -3.5f);
        if (k.code == 12) {
            EXPECT_NEAR(d.SupportEffectiveBearingLength[2], k.la, 1e-4f);
        }
        if (k.code == 14 || k.code == 15) {
            // k7 = 1 + (hw / t) / 750 up to a ratio of 150, so 140 gives 1.18667, and 1.2 beyond
            // it. Category 2 does not use the factor and leaves 0. The h > 300 test merely picks
            // out the 402 mm row.
            EXPECT_NEAR(
                d.CripplingK7[2], k.category == 1 ? (k.h > 300 ? 1.2f : 1.18667f) : 0, 1e-5f);
        }
    }
}

} // namespace
} // namespace lm::checks
