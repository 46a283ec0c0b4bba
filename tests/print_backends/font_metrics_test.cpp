#include "printengine/emf/font_metrics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <numeric>

namespace lm::print {
namespace {

// Published advance widths (thousandths of an em) of the faces the Liberation fonts are metric-
// compatible with: Helvetica/Arial, Times/Times New Roman, Courier; for "a".."z", then the space.
constexpr std::array<int, 27> kSansWidths = {556, 556, 500, 556, 556, 278, 556, 556, 222,
                                             222, 500, 222, 833, 556, 556, 556, 556, 333,
                                             500, 278, 556, 500, 722, 500, 500, 500, 278};
constexpr std::array<int, 27> kSerifWidths = {444, 500, 444, 500, 444, 333, 500, 500, 278,
                                              278, 500, 278, 778, 500, 500, 500, 500, 333,
                                              389, 278, 500, 500, 722, 500, 500, 444, 250};
// Letter frequencies per thousand that define a Windows font's average character width.
constexpr std::array<int, 27> kWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                          56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};

double weightedAverage(const std::array<int, 27> &widths)
{
    double sum = 0;
    for (size_t i = 0; i < widths.size(); ++i)
        sum += kWeights[i] * widths[i];
    return sum / 1000.0;
}

FontRequest request(const char *face, int height, int width = 0)
{
    FontRequest r;
    r.faceName = face;
    r.height = height;
    r.width = width;
    return r;
}

TEST(FontMetrics, WeightsAreAThousand)
{
    EXPECT_EQ(std::accumulate(kWeights.begin(), kWeights.end(), 0), 1000);
}

TEST(FontMetrics, AverageWidthIsTheWeightedAverageOfTheLowerCaseLettersAndTheSpace)
{
    struct Case
    {
        const char *face;
        double expectedPerMille;
    };

    const std::array<Case, 3> cases = {{
        {"Arial CE", weightedAverage(kSansWidths)},
        {"Times New Roman CE", weightedAverage(kSerifWidths)},
        {"Courier New CE", 600.0},
    }};
    FontMetrics &m = FontMetrics::shared();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.face);
        ResolvedFont f = m.resolve(request(c.face, -1000));
        ASSERT_GE(f.faceIndex, 0) << "fonts-liberation2 is not installed";
        // The published widths are rounded to a thousandth of an em, the Liberation outlines
        // hold 2048ths: the averages agree to within half a thousandth.
        EXPECT_NEAR(m.weightedAverageWidth(f), c.expectedPerMille, 0.5);
    }
}

TEST(FontMetrics, RequestedWidthStretchesTheFaceToThatAverage)
{
    FontMetrics &m = FontMetrics::shared();
    ResolvedFont natural = m.resolve(request("Arial CE", -300));
    ResolvedFont narrow = m.resolve(request("Arial CE", -300, 100));
    EXPECT_NEAR(narrow.xScale * m.weightedAverageWidth(narrow), 100.0, 1e-9);
    // Every character is stretched alike: "mmmm" is as much wider or narrower as the average.
    const double expected = m.textWidth(natural, u"mmmm") * narrow.xScale;
    EXPECT_NEAR(m.textWidth(narrow, u"mmmm"), expected, 4 * 0.5 + 1); // whole units per char
}

TEST(FontMetrics, ExtentsAreTheDesignAdvancesInWholeUnits)
{
    FontMetrics &m = FontMetrics::shared();
    // At an em of 2048 units the Liberation advances are the outline's own numbers: Arial's
    // "H" 1479, "e" 1139, "l" 455, "o" 1139.
    ResolvedFont f = m.resolve(request("Arial CE", -2048));
    EXPECT_EQ(m.textWidth(f, u"Hello"), 1479 + 1139 + 455 + 455 + 1139);
    EXPECT_EQ(m.fitCount(f, u"Hello", 1479 + 1139), 2u);
    EXPECT_EQ(m.fitCount(f, u"Hello", 1479 + 1139 - 1), 1u);
    EXPECT_EQ(m.fitCount(f, u"Hello", 0), 0u);
    EXPECT_EQ(m.fitCount(f, u"Hello", 100000), 5u);
}

TEST(FontMetrics, AHugeWidthSaturatesInsteadOfOverflowingTheSum)
{
    // A billion units per character, the most the renderer hands on: three of them overflow a
    // 32-bit sum.
    FontMetrics &m = FontMetrics::shared();
    ResolvedFont f = m.resolve(request("Arial CE", -1000000000, 1000000000));
    EXPECT_EQ(m.textWidth(f, u"mmmm"), std::numeric_limits<std::int32_t>::max());
    // An "m" is wider than the average: each advance is held at a billion units, two fit.
    EXPECT_EQ(m.advances(f, u"m").front(), 1000000000);
    EXPECT_EQ(m.fitCount(f, u"mmmm", std::numeric_limits<std::int32_t>::max()), 2u);
}

TEST(FontMetrics, HeightSignChoosesCharacterOrCellHeight)
{
    FontMetrics &m = FontMetrics::shared();
    // Arial's Windows ascent and descent are 1854 and 434 of 2048: the cell is 2288/2048 em.
    ResolvedFont character = m.resolve(request("Arial CE", -2048));
    EXPECT_DOUBLE_EQ(character.emSize, 2048.0);
    EXPECT_EQ(character.ascent, 1854);
    EXPECT_EQ(character.descent, 434);
    ResolvedFont cell = m.resolve(request("Arial CE", 2288));
    EXPECT_NEAR(cell.emSize, 2048.0, 1e-9);
}

TEST(FontMetrics, BoldWeightTakesTheBoldFace)
{
    FontMetrics &m = FontMetrics::shared();
    FontRequest bold = request("Arial CE", -2048);
    bold.weight = 700;
    ResolvedFont f = m.resolve(bold);
    EXPECT_TRUE(f.bold);
    // Arial Bold's "a" is 1139 as well, but "b" is 1251.
    EXPECT_EQ(m.textWidth(f, u"b"), 1251);
    EXPECT_NE(m.faceFile(f), m.faceFile(m.resolve(request("Arial CE", -2048))));
}

} // namespace
} // namespace lm::print
