#include "app/calc/calculation_run.h"
#include "app/design/number_format.h"
#include "app/section/gross_section.h"
#include "app/section/input_acceptance.h"
#include "calc_fixture.h"
#include "platform/text_file.h"
#include "section_cases.h"
#include "tools/scripted/scripted_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lm::calc {
namespace {

using testing::acceptSection;
using testing::CalcFixture;
using testing::kSections;
using testing::SectionCase;

// The whole chain for sections that acceptance lets through: acceptance, the gross section, the
// run with the program's passes over six load schemes. Whatever the section and the loads, the
// run ends (completed or at one of its stops) and leaves only finite numbers behind.

/// Loads of the six schemes (kN, kNm): compression, tension, each moment with both signs, and
/// their combinations; `scale` makes them ordinary or far beyond any resistance.
struct SchemeLoad
{
    float N, My, Mz;
};

const SchemeLoad kLoads[] = {
    {-50, 0, 0},
    {50, 0, 0},
    {0, 10, 0},
    {0, -10, 1},
    {-30, 8, -1},
    {-20, -6, 0.5f},
};

class CalculationChainTest : public ::testing::Test, public CalcFixture
{
protected:
    bool accept(const SectionCase &s) { return acceptSection(d, s, boxes, folder); }

    RunResult runSchemes(float scale, Int16 option)
    {
        for (int s = 1; s <= 6; ++s) {
            const SchemeLoad &l = kLoads[s - 1];
            d.AxialForce[s] = scale * l.N;
            d.MomentYEnd1[s] = scale * l.My;
            d.MomentYEnd2[s] = scale * l.My;
            d.MomentZEnd1[s] = scale * l.Mz;
            d.MomentZEnd2[s] = scale * l.Mz;
            d.MomentYDiagram[s][1] = 0;
            d.Przeb_Mz[s] = 0;
        }
        d.Dlugosc = 3000;
        d.BucklingLengthFactorY = 1;
        d.BucklingLengthFactorZ = 1;
        d.optBezp = option;
        ScriptedRunWindow window;
        window.schemeCount = 6;
        window.inputs = inputsFromDesignData(d, 6);
        ScriptedRunDialogs dialogs(boxes);
        MemberChecks checks;
        ProgramPasses passes;
        RunEnvironment env{window, dialogs, checks, passes, folder};
        return runCalculation(c, env);
    }

    void expectFinite(int schemes)
    {
        const auto finite = [](float v) {
            return std::isfinite(v);
        };
        for (int s = 1; s <= schemes; ++s) {
            SCOPED_TRACE(s);
            for (int k = 0; k <= 2; ++k) {
                EXPECT_TRUE(finite(d.EffectiveArea[s][k])) << k;
                EXPECT_GT(d.EffectiveArea[s][k], 0) << k;
                EXPECT_TRUE(finite(d.EffectiveSecondMomentY[s][k])) << k;
                EXPECT_TRUE(finite(d.EffectiveSecondMomentZ[s][k])) << k;
                EXPECT_TRUE(finite(d.EffectiveProductMomentYZ[s][k])) << k;
            }
            EXPECT_TRUE(finite(d.CorrectedMoments[1][s]));
            EXPECT_TRUE(finite(d.CorrectedMoments[2][s]));
        }
        for (int f = 1; f <= 3; ++f) {
            EXPECT_TRUE(finite(d.EffectiveSectionCentroidY[f])) << f;
            EXPECT_TRUE(finite(d.EffectiveSectionCentroidZ[f])) << f;
        }
        for (int k = 1; k <= d.StiffenerCount; ++k) {
            EXPECT_TRUE(finite(d.StiffenerReducedThickness[k])) << k;
            EXPECT_LE(d.StiffenerReducedThickness[k], d.Thickness) << k;
        }
        for (int e = 1; e <= d.SectionElementCount; ++e)
            EXPECT_TRUE(finite(d.ElementThickness[e])) << e;
        EXPECT_LE(w.IterationCountN, 11);
        EXPECT_LE(w.IterationCountMy, 7);
        EXPECT_LE(w.IterationCountMz, 7);
    }
};

TEST_F(CalculationChainTest, EverySectionAndLoadEndsWithFiniteResults)
{
    for (const SectionCase &s : kSections) {
        // Option 1 takes the stresses as fyb; option 2 follows the loads, ordinary and far
        // beyond any resistance.
        const std::pair<float, Int16> loadings[] = {{1.0f, 1}, {1.0f, 2}, {40.0f, 2}};
        for (const auto &[scale, option] : loadings) {
            SCOPED_TRACE(std::string(s.name) + " x" + std::to_string(scale) + " option "
                         + std::to_string(option));
            d = design::DesignData{};
            w = PassWorkingData{};
            boxes.shown.clear();
            ASSERT_TRUE(accept(s));
            boxes.shown.clear();
            const RunResult r = runSchemes(scale, option);
            // Only the section's own stops may end it early: a wall too slender for the N pass or
            // a Sigma stiffener pair without a solution.
            EXPECT_TRUE(r.stop == RunStop::Completed || r.stop == RunStop::EffectiveN
                        || r.stop == RunStop::StiffenerPair)
                << static_cast<int>(r.stop);
            if (r.stop == RunStop::Completed) {
                EXPECT_EQ(r.schemesComputed, 6);
                EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
            }
            expectFinite(r.schemesComputed);
            EXPECT_FALSE(anyTraceOpen());
        }
    }
}

TEST_F(CalculationChainTest, SummaryFileHoldsOneBlockPerScheme)
{
    ASSERT_TRUE(accept(kSections[0]));
    boxes.shown.clear();
    const RunResult r = runSchemes(1.0f, 1);
    ASSERT_EQ(r.stop, RunStop::Completed);
    auto lines = platform::readCp1250Lines(folder + "Wyniki.txt");
    ASSERT_TRUE(lines.ok());
    // Schemes 3..6 bend about y by more than 0.01 kNm and get the two My lines; 1 and 2 do not.
    std::vector<std::string> expected;
    for (int s = 1; s <= 6; ++s) {
        expected.push_back("SCHEMAT OBCIĄŻENIA Nr " + std::to_string(s));
        expected.push_back("Efektywne pole przekroju dla ściskania: "
                           + design::formatPattern(d.EffectiveArea[s][0], "#####0.0") + " mm2");
        expected.push_back("Przesunięcie środka ciężkości: delta x = ");
        if (std::fabs(d.DesignMomentY[s]) > 0.01f) {
            expected.push_back("Efektywne momenty bezwładności dla zginania momentem Mx:");
            expected.push_back(
                "Ixe = " + design::formatPattern(d.EffectiveSecondMomentY[s][1] / 10000, "####0.0")
                + " cm4");
        }
    }
    const std::vector<std::string> &got = lines.value();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_EQ(got[k].substr(0, expected[k].size()), expected[k]) << k;
}

} // namespace
} // namespace lm::calc
