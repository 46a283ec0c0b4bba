/*
 * Checks the job file in both directions: the parameter line and whole file as the engine reads
 * them, and as the writer produces them. decodeJobLine takes the line alone, in a form with commas
 * or one with blanks, and the two differ in what a bad or absent value becomes. readPrintJob adds
 * the paths on the following lines and names the failure when there is no job. The encoder tests
 * feed the written text back into these readers, so a change of format on one side only shows up
 * here.
 */
#include "printengine/job_file.h"

#include "platform/text_file.h"
#include "printengine/text_encoding.h"

#include <gtest/gtest.h>

#include <cctype>

namespace lm::print {
namespace {

// The expected values stand in the order kod, mar_h, mar_hr, mar_v, nr_s, j_c, j_p.
struct JobLineCase
{
    const char *name;
    std::string line;
    JobParameters expected;
};

// The parameterised cases run as the suite Cases/JobLine, so the plain tests named JobLine below
// form a separate suite and need no fixture.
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

// With commas, a bad field falls back alone: "2, abc, 0.7, 0.9" keeps 0.7 and 0.9 and only mar_h
// becomes 1.0. With blanks, one bad value drops all those after kod, even good ones before it: "2
// 0.1 x 0.3 7 90 1" loses 0.1 too. An absent j_p gives 0 once the line has three commas, and
// otherwise -3.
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
        // A second sign makes no number: the field's empty value.
        JobLineCase{"page number with two signs",
                    "3, 1.0, 0.5, 0.5, --12",
                    {3, 1.0f, 0.5f, 0.5f, 1, -2, 0}},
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
        // Test names may hold only letters, digits and underscores, so "blank -20 alone" becomes
        // "blank__20_alone". Case names must still differ after this replacement.
        std::string name;
        // The cast matters because isalnum is undefined for a negative char.
        for (const char ch : std::string(param.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// With commas an unreadable kod falls back to 1; with blanks there is no such fallback and the
// whole line is refused.
TEST(JobLine, BlankFormWithoutKodFails)
{
    for (const char *line : {"x 1.0 0.5", "", "   ", "--2 1.0 0.5 0.9", "+-2 1.0 0.5 0.9"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(decodeJobLine(line).has_value());
        // The path is supplied so that the failure can only come from the line, not from a file
        // that is too short.
        EXPECT_EQ(readPrintJob({line, "/a/LME.wyd"}).failure, JobFileFailure::NoKod);
    }
}

// Unlike a field that is no number, which gets its empty value, a number beyond its limits refuses
// the whole job. The lines cover both forms and step just past a limit where they can, such as 513
// for j_c. The first page number is missing here because it is clamped instead.
TEST(JobLine, FieldOutsideItsRangeFailsTheJob)
{
    const char *const lines[] = {
        "3, 1.0, 0.5, 0.9, 1, 2147483647, 0", // j_c would overflow the starting font's width
        "3,1.0,0.5,0.9,1,513,0",
        "3 1.0 0.5 0.9 1 2147483647 0",
        "3, 1.0, 0.5, 0.9, 1, -10000, 0",
        "10000, 1.0, 0.5, 0.9",
        "-10000",
        "3, 1e30, 0.5, 0.9",
        "3, 1.0, 100.5, 0.9",
        "3 1.0 0.5 -101",
        "3, 1.0, 0.5, 0.9, 1, -2, 10000",
    };
    for (const char *line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(decodeJobLine(line).has_value());
        EXPECT_EQ(readPrintJob({line, "/a/LME.wyd"}).failure, JobFileFailure::OutOfRange);
    }
    // The limits themselves are taken.
    const auto limits = decodeJobLine("9999, 100, -100, 100.0, 1, 512, -9999");
    ASSERT_TRUE(limits.has_value());
    // Compares whole structures exactly. The limits differ by field: kod and j_p run to 9999
    // either way, margins to 100 either way, j_c only up to 512.
    EXPECT_EQ(*limits, (JobParameters{9999, 100.0f, -100.0f, 100.0f, 1, 512, -9999}));
    // The lower end of j_c, read through the blank form.
    EXPECT_EQ(decodeJobLine("-9999 0 0 0 1 -9999 9999")->j_c, -9999);
}

TEST(JobLine, FirstPageNumberIsClampedInBothForms)
{
    struct Case
    {
        const char *line;
        int nr_s;
    };

    // The forms part only far below the range: -2147483647 becomes the lowest number with commas,
    // but 1 with blanks. A value inside the range, such as -1 or 32767, is kept.
    const Case cases[] = {
        {"3, 1.0, 0.5, 0.5, 2147483647", kMaxFirstPageNumber},
        {"3, 1.0, 0.5, 0.5, -2147483647", kMinFirstPageNumber},
        {"3, 1.0, 0.5, 0.5, 32767", 32767},
        {"3, 1.0, 0.5, 0.5, -1", -1},
        {"3 1.0 0.5 0.5 2147483647 -2 0", kMaxFirstPageNumber},
        {"3 1.0 0.5 0.5 -2147483647 -2 0", 1},
        {"3 1.0 0.5 0.5 32767 -2 0", 32767},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto p = decodeJobLine(c.line);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->nr_s, c.nr_s);
    }
}

TEST(ReadPrintJob, LinesAndPaths)
{
    // Over 120 bytes long and with a letter outside ASCII, to show that a path is not cut at a
    // fixed column.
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

    // A kod of two signs is no number: the comma form's empty kod, not the save job of "2".
    const JobFileReading twoSigns = readPrintJob({"--2, 1.0, 0.5, 0.9", "/a/LME.wyd"});
    ASSERT_TRUE(twoSigns.job.has_value());
    EXPECT_EQ(twoSigns.job->parameters.kod, 1);

    // The parameter line is good, but without a command file there is nothing to draw. Line count
    // is told apart from a bad kod, which the last case has with both lines present.
    EXPECT_EQ(readPrintJob({"3, 1.0, 0.5, 0.9"}).failure, JobFileFailure::TooShort);
    EXPECT_EQ(readPrintJob({}).failure, JobFileFailure::TooShort);
    EXPECT_EQ(readPrintJob({"abc", "/a/LME.wyd"}).failure, JobFileFailure::NoKod);
}

// One line to write, the exact text expected, and what the reader must make of that text.
struct EncodedCase
{
    const char *name;
    JobLineFields line;
    std::string text;
    // Not always equal to what was put in: a page number left unset is not written, and the reader
    // then supplies 1.
    JobParameters read;
};

TEST(JobLineEncoder, WritesWhatTheReaderTakesBack)
{
    // Fields not named keep the writer's defaults, margins 1.0, 0.5 and 0.9. The fifth field
    // appears only when nr_s is set, and 0 counts as set. Whole margins keep a decimal, so 0 is
    // written as "0.0".
    const EncodedCase cases[] = {
        {"preview", {.kod = kJobClipboard}, "3, 1.0, 0.5, 0.9", {3, 1.0f, 0.5f, 0.9f, 1, -2, 0}},
        {"default printer from page 12",
         {.kod = kJobDefaultPrinter, .nr_s = 12},
         "-1, 1.0, 0.5, 0.9, 12",
         {-1, 1.0f, 0.5f, 0.9f, 12, -2, 0}},
        {"print dialog",
         {.kod = kJobPrintDialog, .nr_s = 1},
         "1, 1.0, 0.5, 0.9, 1",
         {1, 1.0f, 0.5f, 0.9f, 1, -2, 0}},
        {"emf pages numbered off",
         {.kod = kJobEmfPages, .nr_s = -1},
         "2, 1.0, 0.5, 0.9, -1",
         {2, 1.0f, 0.5f, 0.9f, -1, -2, 0}},
        {"header preview",
         {.kod = kJobClipboard, .mar_v = 0.5f, .nr_s = 0},
         "3, 1.0, 0.5, 0.5, 0",
         {3, 1.0f, 0.5f, 0.5f, 0, -2, 0}},
        {"first page number limits",
         {.kod = kJobEmfPages, .nr_s = kMaxFirstPageNumber},
         "2, 1.0, 0.5, 0.9, 32767",
         {2, 1.0f, 0.5f, 0.9f, 32767, -2, 0}},
        {"lowest first page number",
         {.kod = kJobEmfPages, .nr_s = kMinFirstPageNumber},
         "2, 1.0, 0.5, 0.9, -32768",
         {2, 1.0f, 0.5f, 0.9f, -32768, -2, 0}},
        {"margins of any precision",
         {.kod = -2, .mar_h = 0.25f, .mar_hr = 0.0f, .mar_v = 1.125f},
         "-2, 0.25, 0.0, 1.125",
         {-2, 0.25f, 0.0f, 1.125f, 1, -2, 0}},
        {"negative margin keeps the engine's own",
         {.kod = 1, .mar_h = -1.0f},
         "1, -1.0, 0.5, 0.9",
         {1, -1.0f, 0.5f, 0.9f, 1, -2, 0}},
    };
    for (const EncodedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = encodeJobLine(c.line);
        EXPECT_EQ(text, c.text);
        const auto read = decodeJobLine(text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.read) << "exact: every value is written in its shortest exact form";
    }
}

TEST(JobLineEncoder, JobFileReadsBackThroughTheEngineReader)
{
    const std::string folder = "/home/inżynier/Obliczenia, wersja 2";
    const auto bytes =
        encodeJobFile({.kod = kJobEmfPages, .nr_s = 7}, folder + "/LME.wyd", folder + "/LME1.wyd");
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    // The 19 characters of the parameter line, its line end of two, and the first two of the path,
    // which shows that the path starts right on the next line.
    EXPECT_EQ(bytes.value().substr(0, 23), "2, 1.0, 0.5, 0.9, 7\r\n/h");
    const JobFileReading r = readPrintJob(platform::splitLines(bytes.value()));
    ASSERT_TRUE(r.job.has_value());
    EXPECT_EQ(r.job->parameters, (JobParameters{2, 1.0f, 0.5f, 0.9f, 7, -2, 0}));
    // The paths come back as the file system names them, the comma in the folder included.
    EXPECT_EQ(filesystemPath(r.job->commandFile), folder + "/LME.wyd");
    ASSERT_TRUE(r.job->headerFile.has_value());
    EXPECT_EQ(filesystemPath(*r.job->headerFile), folder + "/LME1.wyd");

    // All defaults and no header: the file must end after the command file, with no third line
    // that would read as a header path.
    const auto preview = encodeJobFile({}, folder + "/LME.wyd", std::nullopt);
    ASSERT_TRUE(preview.ok());
    const JobFileReading p = readPrintJob(platform::splitLines(preview.value()));
    ASSERT_TRUE(p.job.has_value());
    EXPECT_FALSE(p.job->headerFile.has_value());

    // A path with a line break would split into two lines: refused, not written.
    EXPECT_FALSE(encodeJobFile({}, "/tmp/a\nb/LME.wyd", std::nullopt).ok());
    // The header path is held to the same rule, and a lone carriage return counts as a line break
    // too.
    EXPECT_FALSE(encodeJobFile({}, "/tmp/LME.wyd", std::string_view("/tmp/x\r/LME1.wyd")).ok());
}

} // namespace
} // namespace lm::print
