/*
 * Compares the report writer's output with exact strings. The verdict functions are called
 * directly, while the fixture's tests write through one ReportWriter and split its out buffer into
 * lines, so that each command line and its text count, in order. The other tests cover quantities
 * that may hold no number and the separators of the system's locale.
 */
#include "app/report/report_writer.h"

#include "platform/text_file.h"

#include <gtest/gtest.h>

namespace lm::report {
namespace {

// Each threshold belongs to the range below it: 0.99 still reads " < 1" and 1.05 still " > 1"
// without the mark. The comparison has to keep float precision, because 0.99f widened to double is
// slightly above 0.99 and would read " <= 1".
TEST(UtilisationVerdict, ThresholdsAtPointNinetyNineOneAndOnePointOhFive)
{
    struct Case
    {
        float ratio;
        const char *verdict;
    };

    const Case cases[] = {
        {-0.5f, " < 1"},
        {0.0f, " < 1"},
        {0.99f, " < 1"},
        {0.995f, " <= 1"},
        {1.0f, " <= 1"},
        {1.0001f, " > 1"},
        {1.05f, " > 1"},
        {1.06f, " > 1!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(utilisationVerdict(c.ratio), c.verdict);
    }
}

// The thresholds scale with the limit, but the text names the limit itself: 1.24 lies between
// 1.2375 and 1.25 and so reads " <= 1,25".
TEST(UtilisationVerdict, AgainstTheLimitOnePointTwoFiveInTheLocale)
{
    struct Case
    {
        float ratio;
        const char *comma;
        const char *point;
    };

    // t1 = 0.99 * 1.25 = 1.2375, t2 = 1.05 * 1.25 = 1.3125.
    const Case cases[] = {
        {1.2f, " < 1,25", " < 1.25"},
        {1.2375f, " < 1,25", " < 1.25"},
        {1.24f, " <= 1,25", " <= 1.25"},
        {1.25f, " <= 1,25", " <= 1.25"},
        {1.30f, " > 1,25", " > 1.25"},
        {1.32f, " > 1,25!", " > 1.25!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(utilisationVerdictLimit(c.ratio, 1.25f, ','), c.comma);
        EXPECT_EQ(utilisationVerdictLimit(c.ratio, 1.25f, '.'), c.point);
    }
}

class TypesettingTest : public ::testing::Test
{
protected:
    std::vector<std::string> lines() const { return platform::splitLines(w.out.bytes()); }

    // The writer is built from d and folders, so they stay declared before it: members are
    // initialised in declaration order.
    design::DesignData d;
    ReportFolders folders{"/p/", "/c/"};
    ReportWriter w{d, folders, ReportLocale{',', ".", ":"}};
};

TEST_F(TypesettingTest, SubscriptGoesDownAndComesBackWithANarrowBlank)
{
    w.WriteSubscript("Ed,z");
    const std::vector<std::string> expected = {
        "3,,@1.,1,1.37,2.6,1.,0.,0,0,0,400,5",
        "Ed,z",
        "3,,@-1.,1,0.5,2.6,1.,0.,0,0,0,400,5",
        " ",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(TypesettingTest, PowerOfTenIsFourLinesWithTheExponentRaised)
{
    w.WritePowerOfTen(6);
    const std::vector<std::string> expected = {
        "3,,,1,1.45,3.0,1.,0.,0,0,0,400,5",
        " * 10",
        "3,,@-1.5,1,1.3,2.6,1.,0.,0,0,0,400,5",
        "6",
    };
    EXPECT_EQ(lines(), expected);
}

// Four calls leave four lines: an empty ratio writes neither a command nor a text. 1.32 gets its
// mark because it exceeds 1.05 * 1.25 = 1.3125.
TEST_F(TypesettingTest, VerdictsAreOneTextEachAndNoneWithoutARatio)
{
    w.WriteUtilisationVerdict(1.06f);
    w.WriteUtilisationVerdictLimit(1.32f, 1.25f);
    w.WriteUtilisationVerdict(std::nullopt);
    w.WriteUtilisationVerdictLimit(std::nullopt, 1.25f);
    const std::vector<std::string> expected = {
        "3,,,1,1.45,3.0,1.,0.,0,0,0,400,5",
        " > 1!",
        "3,,,1,1.35,3.0,1.,0.,0,0,0,400,5",
        " > 1,25!",
    };
    EXPECT_EQ(lines(), expected);
}

TEST(Quantity, ADivisionByZeroLeavesNoNumberThatSpreads)
{
    EXPECT_FALSE(divide(1.0f, 0.0f));
    EXPECT_FALSE(divide(std::nullopt, 2.0f));
    EXPECT_FALSE(add(1.0f, divide(1.0f, 0.0f)));
    // The divisor is not zero, but 3e68 exceeds the float range, so the quotient has to be checked
    // too.
    EXPECT_FALSE(divide(3.0e38f, 1.0e-30f)); // not finite
    EXPECT_FLOAT_EQ(*divide(1.0f, 4.0f), 0.25f);
    EXPECT_FLOAT_EQ(*absolute(-2.0f), 2.0f);
}

TEST_F(TypesettingTest, ANumberThatCouldNotBeComputedReadsAsADash)
{
    EXPECT_EQ(w.format(Quantity(), "##0.00"), "\xE2\x80\x93");
    EXPECT_EQ(w.format(Quantity(0.494f), "##0.00"), "0,49");
    EXPECT_EQ(w.formatWithDot(Quantity(0.494f), "##0.00"), "0.49");
    EXPECT_EQ(w.formatSigned(-12.5, "### ##0.0"), "- 12,5");
}

TEST(ReportLocale, DateAndTimeSeparatorsComeFromTheTimeLocale)
{
    const ReportLocale l = systemReportLocale();
    EXPECT_EQ(l.dateSeparator.size(), 1u);
    EXPECT_EQ(l.timeSeparator.size(), 1u);
}

} // namespace
} // namespace lm::report
