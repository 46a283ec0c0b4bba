// The calculation run with the member checks and their dialogs answered in advance: which checks
// and dialogs each profile code gets, in which order, where each stop leaves the run, and that
// every check value is a finite number for every section acceptance lets through.

#include "app/calc/calculation_run.h"
#include "app/checks/member_check_steps.h"
#include "app/design/design_data_fields.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/section/gross_section.h"
#include "app/section/input_acceptance.h"
#include "platform/folders.h"
#include "tests/calc/section_cases.h"
#include "tools/scripted/scripted_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace lm::checks {
namespace {

using calc::DialogAnswer;
using calc::RunStop;
using calc::testing::kSections;
using calc::testing::SectionCase;
using design::DesignData;
using design::kFalse;
using design::kTrue;

/// A scheme's loads: N (kN), My at the ends and in the span (kNm), its diagram type and load
/// character, Mz (kNm) and Vz (kN).
struct SchemeLoad
{
    // The sign of N sets the case: negative is compression, positive is tension. The file's tests
    // rely on this when they compare the interaction factor with the moment factor.
    float N, M1, M2, Ms;
    // Character 0 means end moments only, 1 a distributed load and 2 a concentrated one. Only a
    // nonzero character brings up a lateral-torsional dialog, so in this table only schemes 3 and
    // 4 do.
    int diagram, character;
    float Mz, V;
};

// Compression with end moments, tension alone, a distributed and a concentrated load with
// compression, pure bending with Mz, and a negative end-moment pair.
const SchemeLoad kLoads[] = {
    {-20, 4, 4, 0, 0, 0, 0, 2},
    {20, 0, 0, 0, 0, 0, 0, 0},
    {-10, 0, 0, 6, 2, 1, 0, 3},
    {-5, 0, 0, 4, 2, 2, 0.2f, 1},
    {0, 3, -2, 0, 0, 0, 0.3f, 0},
    {0, -3, -6, 0, 0, 0, 0, -2},
};

// Each test accepts a section, sets the loads, adjusts single fields and only then runs. The run
// works on the fixture's own design data through the context, so the tests read its results
// straight from d.
class CheckRunTest : public ::testing::Test
{
protected:
    DesignData d;
    calc::PassWorkingData w;
    design::TraceFiles trace;
    design::RecordingMessageBoxes boxes;
    // Members are initialised in declaration order, so the context must stay below the four
    // objects it is built from, just as the dialogs must stay below the boxes.
    calc::CalcContext c{d, w, trace, boxes};
    std::string folder;
    calc::ScriptedRunDialogs dialogs{boxes};

    void SetUp() override
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-checks-run");
        folder = dir.ok() ? dir.value() : platform::systemTemporaryDirectory();
    }

    void TearDown() override
    {
        // Files are closed before their folder is removed, since some platforms refuse to delete a
        // file that is still open.
        trace.closeAll();
        platform::removeFolderShallow(folder);
    }

    bool accept(const SectionCase &s)
    {
        // Assigning a fresh value in place drops the fields of the previous section but keeps the
        // same object, which the context goes on using. It also wipes loads and bracing, so those
        // must be set after this call.
        d = DesignData{};
        return calc::testing::acceptSection(d, s, boxes, folder);
    }

    // The scale multiplies axial forces, moments and shear, but not the transverse load, its
    // eccentricity or the support forces. At most six schemes may be asked for, because the load
    // table has six rows.
    void setLoads(float scale, int schemes)
    {
        for (int s = 1; s <= schemes; ++s) {
            const SchemeLoad &l = kLoads[s - 1];
            d.AxialForce[s] = scale * l.N;
            d.MomentYEnd1[s] = scale * l.M1;
            d.MomentYEnd2[s] = scale * l.M2;
            d.MomentYSpan[s] = scale * l.Ms;
            d.MomentYDiagram[s][1] = static_cast<design::Int16>(l.diagram);
            // This array counts schemes from 0 while its neighbours count from 1, so scheme 3 is
            // stored at index 2 here and at index 3 in the others.
            d.LoadCharacterMy[s - 1] = static_cast<design::Int16>(l.character);
            d.MomentZEnd1[s] = scale * l.Mz;
            d.ShearForceZ[s] = scale * l.V;
            d.SegmentMomentA[s] = scale * l.M1;
            d.SegmentMomentB[s] = scale * l.M2;
            d.Przeb_Mz[s] = 0;
            // With character 0 the transverse load has to be zero, otherwise the run stops with
            // GoverningLoad before it reaches the checks.
            d.TransverseLoad[s] = l.character == 0 ? 0 : 1.5f;
            d.LoadEccentricity[s] = 5;
        }
        // Each scheme s owns the two support points 2s - 1 and 2s, so six schemes need twelve;
        // scheme 3 has points 5 and 6. All twelve are filled even when fewer schemes are run.
        for (int p = 1; p <= 12; ++p) {
            d.SupportBearingLength[p] = 50;
            d.SupportEndDistance[p] = 100;
            d.SupportForce[p] = 10;
            d.SupportType[p] = 1;
            d.SupportChecked[p] = kTrue; // an earlier run's: cleared at the start
        }
        // All six schemes get a method, whatever the number being run, so that a shorter run has
        // stale values to clear.
        for (int s = 1; s <= 6; ++s)
            d.LtbMethod[s] = 3;
        d.Dlugosc = 3000;
        d.BucklingLengthFactorY = 1;
        d.BucklingLengthFactorZ = 1;
        d.optBezp = 1;
        d.FreeFlangeCoefDistributed = 0.5f;
        d.FreeFlangeCoefConcentrated = 0.25f;
    }

    calc::RunResult run(int schemes, bool supports)
    {
        // The window, steps and passes are new for each call, whereas the context, dialogs and
        // boxes live as long as the fixture. A test that runs in a loop must therefore clear the
        // recorded lists itself.
        calc::ScriptedRunWindow window;
        window.schemeCount = schemes;
        // The inputs are taken from the design data at this moment, so every field a test wants to
        // change has to be set before the call.
        window.inputs = calc::inputsFromDesignData(d, schemes);
        window.inputs.chkSpraw_podpTicked = supports;
        window.inputs.chkSpraw_podpEnabled = supports;
        MemberCheckSteps checks;
        calc::ProgramPasses passes;
        calc::RunEnvironment env{window, dialogs, checks, passes, folder};
        return calc::runCalculation(c, env);
    }

    /// Every float and double field of the design data that is not finite, by name.
    std::vector<std::string> notFinite()
    {
        std::vector<std::string> bad;
        // The generic parameter lets one visitor take both float and double fields. NaN and both
        // infinities count as not finite.
        design::visitDesignDataReals(d, [&](const char *name, auto v) {
            if (!std::isfinite(v))
                bad.push_back(name);
        });
        return bad;
    }
};

// The first listed section with the code is used, and a code that is not listed gives the first
// section of the table.
const SectionCase &sectionOf(int code)
{
    for (const SectionCase &s : kSections)
        if (s.code == code)
            return s;
    return kSections[0];
}

TEST_F(CheckRunTest, RoutingOfEveryProfileCode)
{
    for (int code : {6, 7, 8, 10, 12, 14, 15, 19}) {
        for (int braced : {0, 1}) {
            if (code == 12 && braced == 1)
                continue; // the tube is never braced
            SCOPED_TRACE(std::to_string(code) + (braced ? " braced" : ""));
            ASSERT_TRUE(accept(sectionOf(code)));
            setLoads(1, 6);
            d.Stezenia = static_cast<design::Int16>(braced);
            d.BracingSpacing = 1500;
            // The lists grow from run to run; without clearing, the exact comparison below would
            // also see the dialogs of the previous profile.
            dialogs.shown.clear();
            boxes.shown.clear();
            const calc::RunResult r = run(6, true);
            ASSERT_EQ(r.stop, RunStop::Completed);

            std::vector<std::string> expected;
            expected.push_back(code == 12 ? "LM_MzRHS" : "LM_SkrB");
            // Codes 8 and 19 fall into neither support branch, so no support dialog is expected
            // for them although the support check is ticked.
            const bool single = code == 6 || code == 7 || code == 10 || code == 14 || code == 15;
            for (int s = 1; s <= 6; ++s) {
                const int ch = kLoads[s - 1].character;
                if (code != 12 && ch != 0)
                    expected.push_back(!braced   ? "LM_CorMom"
                                       : ch == 1 ? "LM_CorMSt"
                                                 : "LM_CorMomSt");
                // Support dialogs follow the scheme's own lateral-torsional dialog. An unbraced
                // code 6 thus expects 1 opening dialog, 2 lateral-torsional, 12 support and 1
                // report, 16 in all; code 12 expects 14 and code 8 only 4.
                for (int p : {2 * s - 1, 2 * s}) {
                    if (single)
                        expected.push_back("LME_Podpar0 " + std::to_string(p));
                    else if (code == 12)
                        expected.push_back("LME_Podpar " + std::to_string(p));
                }
            }
            expected.push_back("LME_Wyniki");
            EXPECT_EQ(dialogs.shown, expected);

            for (int s = 1; s <= 6; ++s) {
                SCOPED_TRACE(s);
                const int ch = kLoads[s - 1].character;
                if (code == 12) {
                    EXPECT_GT(d.CriticalMoment[s], 0);
                    EXPECT_GT(d.EffectiveModulusYMin[s], 0);
                } else {
                    // A dialog's OK leaves method 1 with kc = 1; end moments give method 3.
                    EXPECT_EQ(d.LtbMethod[s], ch != 0 ? 1 : 3);
                    EXPECT_GT(d.EffectiveModulusYTop[s], 0);
                    EXPECT_GT(d.EffectiveModulusYBottom[s], 0);
                }
                EXPECT_GT(d.ChiY[s], 0);
                EXPECT_LE(d.ChiY[s], 1);
                EXPECT_GT(d.ChiLT[s], 0);
                EXPECT_GT(d.ShearResistance[s], 0);
                // The small margin absorbs float rounding where the two factors are practically
                // equal.
                EXPECT_GE(d.InteractionKyy[s], d.EquivalentMomentFactorY[s] * 0.999f);
                // Schemes 2, 5 and 6 have no compression, so nothing amplifies the moment and the
                // two factors must agree.
                if (!(d.AxialForce[s] < 0)) {
                    EXPECT_FLOAT_EQ(d.InteractionKyy[s], d.EquivalentMomentFactorY[s]);
                }
                for (int p : {2 * s - 1, 2 * s}) {
                    const bool checked = single || code == 12;
                    // Every flag was preset to true, so a false one here shows that the run itself
                    // cleared it.
                    EXPECT_EQ(d.SupportChecked[p], checked ? kTrue : kFalse) << p;
                    if (checked) {
                        EXPECT_GT(d.SupportCripplingResistance[p], 0) << p;
                    }
                }
            }
            if (design::isBackToBackCode(code)) {
                EXPECT_GT(d.DoubleFlangeEffectiveSecondMomentZ, 0);
                // Scheme 2 (tension, no moment): one profile's gross area, as under compression.
                EXPECT_FLOAT_EQ(d.EffectiveArea[2][0], d.GrossArea / 2);
                EXPECT_FLOAT_EQ(d.EffectiveArea[2][2], d.GrossArea / 2);
            }
            EXPECT_EQ(notFinite(), std::vector<std::string>{});
        }
    }
}

TEST_F(CheckRunTest, StopsCloseTheFilesAndShowNoReport)
{
    struct Stop
    {
        const char *name;
        int code;
        // Answers are used up in the order the dialogs ask. The opening LM_SkrB dialog takes none,
        // while the tube's Mz dialog does, which is why the code 12 cases begin with its answer.
        std::vector<DialogAnswer> answers;
        float shearScale;
        RunStop stop;
        bool endProgram;
    };

    const Stop stops[] = {
        // Scheme 1's two support points, scheme 2's two, then scheme 3's LTB dialog.
        {"back in the LTB dialog",
         6,
         {DialogAnswer::Ok,
          DialogAnswer::Ok,
          DialogAnswer::Ok,
          DialogAnswer::Ok,
          DialogAnswer::Back},
         1,
         RunStop::Stability,
         false},
        {"exit of a support dialog",
         6,
         {DialogAnswer::Ok, DialogAnswer::Exit},
         1,
         RunStop::Support,
         false},
        {"back from the shear notice", 14, {}, 1000, RunStop::Shear, false},
        {"end from the shear notice",
         12,
         {DialogAnswer::Ok, DialogAnswer::Exit},
         1000,
         RunStop::Shear,
         true},
        {"back in the tube's Mz dialog", 12, {DialogAnswer::Back}, 1, RunStop::TubeMzDialog, false},
    };
    for (const Stop &k : stops) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(accept(sectionOf(k.code)));
        setLoads(1, 3);
        // This replaces the table's shear after setLoads. Scheme 1 gets twice the others: 2000 kN
        // against 1000 kN at scale 1000, enough to bring up the shear notice.
        for (int s = 1; s <= 3; ++s)
            d.ShearForceZ[s] = k.shearScale * (s == 1 ? 2.0f : 1.0f);
        dialogs.shown.clear();
        // Assigning replaces the whole list, so answers left over from a stopped case cannot reach
        // the next one.
        dialogs.answers.assign(k.answers.begin(), k.answers.end());
        const calc::RunResult r = run(3, true);
        EXPECT_EQ(r.stop, k.stop);
        EXPECT_EQ(r.endProgram, k.endProgram);
        EXPECT_EQ(std::count(dialogs.shown.begin(), dialogs.shown.end(), "LME_Wyniki"), 0);
        // The check comes before TearDown closes everything, so the run itself must have closed
        // the files.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8})
            EXPECT_FALSE(trace.isOpen(n)) << n;
    }
}

TEST_F(CheckRunTest, ARefusedSupportPointWithNoAnswersLeftStopsTheRun)
{
    ASSERT_TRUE(accept(sectionOf(6)));
    setLoads(1, 1);
    d.SupportBearingLength[2] = 5; // below 10 mm: the dialog would stay open
    const calc::RunResult r = run(1, true);
    // As every dialog of the run does: nothing is reported for a point that was not checked.
    EXPECT_EQ(r.stop, RunStop::Support);
    EXPECT_EQ(std::count(dialogs.shown.begin(), dialogs.shown.end(), "LME_Wyniki"), 0);
    // Point 1 passed before point 2 was refused, and its result stays even though the run stopped.
    EXPECT_EQ(d.SupportChecked[1], kTrue);
    EXPECT_EQ(d.SupportChecked[2], kFalse);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().title, "Lamina E: Uwaga!");
    EXPECT_FLOAT_EQ(d.SupportBearingLength[2], 5); // the input is not changed
}

TEST_F(CheckRunTest, ALoadOnEndMomentsStopsTheRunWithoutChangingIt)
{
    ASSERT_TRUE(accept(sectionOf(6)));
    setLoads(1, 1);
    d.TransverseLoad[1] = 2.5f; // load character 0
    const calc::RunResult r = run(1, false);
    EXPECT_EQ(r.stop, RunStop::GoverningLoad);
    EXPECT_FLOAT_EQ(d.TransverseLoad[1], 2.5f);
    // Section acceptance writes to the same boxes, so a count of one also requires that it raised
    // no message.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Przypadek obc. 1");
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"LM_SkrB"});
}

TEST_F(CheckRunTest, EveryRunStartsWithoutEarlierSupportAndLtbResults)
{
    ASSERT_TRUE(accept(sectionOf(8))); // no support dialog for the Sigma
    setLoads(1, 2);
    EXPECT_EQ(run(2, true).stop, RunStop::Completed);
    for (int p = 1; p <= 12; ++p)
        EXPECT_EQ(d.SupportChecked[p], kFalse) << p;
    // Only schemes 1 and 2 were run, so the method 3 preset for the other four must have been
    // reset to 0.
    for (int s = 3; s <= 6; ++s)
        EXPECT_EQ(d.LtbMethod[s], 0) << s;
}

TEST_F(CheckRunTest, EverySectionLeavesOnlyFiniteCheckValues)
{
    for (const SectionCase &s : kSections) {
        // The larger factor pushes the loads far up, for example scheme 1 to 800 kN of compression
        // with 160 kNm end moments.
        for (float scale : {1.0f, 40.0f}) {
            SCOPED_TRACE(std::string(s.name) + " x" + std::to_string(scale));
            if (!accept(s))
                continue;
            setLoads(scale, 6);
            // The stop reason is ignored on purpose: heavy loads may end the run early, and the
            // values must be finite then too.
            dialogs.shown.clear();
            (void)run(6, true);
            EXPECT_EQ(notFinite(), std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace lm::checks
