#include "printengine/job_file.h"

#include <gtest/gtest.h>

#include <cctype>

namespace lm::print {
namespace {

struct JobLineCase
{
    const char *name;
    std::string line;
    JobParameters expected;
};

class JobLine : public ::testing::TestWithParam<JobLineCase>
{};

TEST_P(JobLine, DecodesAsTheWriterMeant)
{
    const JobLineCase &c = GetParam();
    const auto p = decodeJobLine(c.line);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->kod, c.expected.kod);
    EXPECT_FLOAT_EQ(p->mar_h, c.expected.mar_h);
    EXPECT_FLOAT_EQ(p->mar_hr, c.expected.mar_hr);
    EXPECT_FLOAT_EQ(p->mar_v, c.expected.mar_v);
    EXPECT_EQ(p->nr_s, c.expected.nr_s);
    EXPECT_EQ(p->j_c, c.expected.j_c);
    EXPECT_EQ(p->j_p, c.expected.j_p);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    JobLine,
    ::testing::Values(
        // What the report window writes.
        JobLineCase{"preview", "3, 1.0, 0.5, 0.9", {3, 1.0f, 0.5f, 0.9f, 1, -2, 0}},
        JobLineCase{"print", "-1, 1.0, 0.5, 0.9", {-1, 1.0f, 0.5f, 0.9f, 1, -2, 0}},
        JobLineCase{"header dialog", "3, 1.0, 0.5, 0.5, -1", {3, 1.0f, 0.5f, 0.5f, -1, -2, 0}},
        JobLineCase{"header dialog 12", "3, 1.0, 0.5, 0.5, 12", {3, 1.0f, 0.5f, 0.5f, 12, -2, 0}},
        // Comma form: letters in a field give that field's empty value.
        JobLineCase{"letters", "2, abc, 0.7, 0.9", {2, 1.0f, 0.7f, 0.9f, 1, -2, 0}},
        JobLineCase{
            "integer kod only whole", "3.5, 1.0, 0.5, 0.9", {1, 1.0f, 0.5f, 0.9f, 1, -2, 0}},
        // One or two commas: the reader stops before j_p (and before nr_s with one).
        JobLineCase{"two fields", "2, 0.3", {2, 0.3f, 0.5f, 1.0f, 1, -2, -3}},
        JobLineCase{"three fields", "2, 0.3, 0.4", {2, 0.3f, 0.4f, 1.0f, 1, -2, -3}},
        JobLineCase{"seven fields", "1,2,3,4,5,120,1", {1, 2.0f, 3.0f, 4.0f, 5, 120, 1}},
        JobLineCase{"empty fields", "1,,,,,,", {1, 1.0f, 0.5f, 1.0f, 1, -2, 0}},
        // Blank form.
        JobLineCase{"blank -20 alone", "-20", {-20, 1.0f, 0.5f, 1.0f, 1, -2, -3}},
        JobLineCase{"blank four values", "3 1.0 0.5 0.9", {3, 1.0f, 0.5f, 0.9f, 1, -2, -3}},
        JobLineCase{"blank two values", "3 1.0", {3, 1.0f, 0.5f, 1.0f, 1, -2, -3}},
        JobLineCase{"blank seven values", "2 0.1 0.2 0.3 7 90 1", {2, 0.1f, 0.2f, 0.3f, 7, 90, 1}},
        JobLineCase{"blank bad value", "2 0.1 x 0.3 7 90 1", {2, 1.0f, 0.5f, 1.0f, 1, -2, -3}},
        // A long line is read whole: its values are not overwritten at column 78.
        JobLineCase{"long blank line",
                    std::string(76, ' ') + "2 0.1 0.2 0.3 7 90 1",
                    {2, 0.1f, 0.2f, 0.3f, 7, 90, 1}},
        JobLineCase{"comma beyond column 80",
                    std::string(80, ' ') + "2, 0.25, 0.5, 0.5, 4",
                    {2, 0.25f, 0.5f, 0.5f, 4, -2, 0}}),
    [](const ::testing::TestParamInfo<JobLineCase> &param) {
        std::string name;
        for (const char ch : std::string(param.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(JobLine, BlankFormWithoutKodFails)
{
    EXPECT_FALSE(decodeJobLine("x 1.0 0.5").has_value());
    EXPECT_FALSE(decodeJobLine("").has_value());
    EXPECT_FALSE(decodeJobLine("   ").has_value());
}

TEST(ReadPrintJob, LinesAndPaths)
{
    const std::string deepFolder = "/home/inżynier/" + std::string(120, 'k') + "/Lamina";
    const JobFileReading r = readPrintJob(
        {"2, 1.0, 0.5, 0.9", deepFolder + "/LME.wyd   ", deepFolder + "/LME1.wyd", "ignored"});
    ASSERT_TRUE(r.job.has_value());
    EXPECT_EQ(r.job->commandFile, deepFolder + "/LME.wyd") << "read whole, trailing blanks cut";
    EXPECT_EQ(r.job->headerFile, deepFolder + "/LME1.wyd");
    EXPECT_EQ(r.job->parameters.kod, 2);

    const JobFileReading noHeader = readPrintJob({"3, 1.0, 0.5, 0.9", "/a/LME.wyd"});
    ASSERT_TRUE(noHeader.job.has_value());
    EXPECT_FALSE(noHeader.job->headerFile.has_value());

    EXPECT_EQ(readPrintJob({"3, 1.0, 0.5, 0.9"}).failure, JobFileFailure::TooShort);
    EXPECT_EQ(readPrintJob({}).failure, JobFileFailure::TooShort);
    EXPECT_EQ(readPrintJob({"abc", "/a/LME.wyd"}).failure, JobFileFailure::NoKod);
}

} // namespace
} // namespace lm::print
