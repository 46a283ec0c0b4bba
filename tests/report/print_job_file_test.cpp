/*
 * Pins the print job file from both sides: the exact text written and what the engine's reader
 * makes of it. For each occasion the job lines are composed, compared with a literal and passed to
 * the reader, so a change to either side alone fails here. A second test writes the file into a
 * private temporary folder and compares its bytes.
 */
#include "app/report/print_job_file.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "printengine/job_file.h"

#include <gtest/gtest.h>

namespace lm::report {
namespace {

using print::JobParameters;

TEST(PrintJobFile, EveryOccasionReadsBackAsTheEngineTakesIt)
{
    struct Case
    {
        PrintJobOccasion occasion;
        const char *line;
        // The fifth value is the first page number, 1 when the line carries none, as for the
        // preview. The -2 and 0 after it are not in the line either.
        JobParameters read;
        bool header;
    };

    // The first page number 7 the header dialog asked for reaches every printed page.
    const Case cases[] = {
        {PrintJobOccasion::Preview, "3, 1.0, 0.5, 0.9", {3, 1.0f, 0.5f, 0.9f, 1, -2, 0}, false},
        {PrintJobOccasion::Print, "-1, 1.0, 0.5, 0.9, 7", {-1, 1.0f, 0.5f, 0.9f, 7, -2, 0}, true},
        {PrintJobOccasion::PrintDialog,
         "1, 1.0, 0.5, 0.9, 7",
         {1, 1.0f, 0.5f, 0.9f, 7, -2, 0},
         true},
        {PrintJobOccasion::SaveEmf, "2, 1.0, 0.5, 0.9, 7", {2, 1.0f, 0.5f, 0.9f, 7, -2, 0}, true},
        {PrintJobOccasion::HeaderRefresh,
         "3, 1.0, 0.5, 0.5, 7",
         {3, 1.0f, 0.5f, 0.5f, 7, -2, 0},
         true},
    };
    // Blanks and a letter outside ASCII must come back unchanged in both paths.
    const std::string folder = "/home/inżynier/Lamina E projekt/";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto lines = printJobLines(c.occasion, folder, 7);
        EXPECT_EQ(lines[0], c.line);
        const auto job = print::readPrintJob(lines);
        ASSERT_TRUE(job.job.has_value());
        EXPECT_EQ(job.job->parameters, c.read);
        EXPECT_EQ(job.job->commandFile, folder + "LME.wyd");
        EXPECT_EQ(job.job->headerFile.has_value(), c.header);
        EXPECT_EQ(job.job->headerFile.value_or(""), c.header ? folder + "LME1.wyd" : "");
    }
    // A negative first page number switches numbering and the header replay off.
    EXPECT_EQ(print::decodeJobLine(printJobLine(PrintJobOccasion::HeaderRefresh, -1))->nr_s, -1);
}

TEST(PrintJobFile, WrittenWholeInCodePage1250WithCrLf)
{
    auto dir = platform::createPrivateTemporaryDirectory("lm-report-job");
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(WritePrintJobFile(PrintJobOccasion::Preview, *dir, 1));
    const auto bytes = platform::readFileBytes(*dir + "W_KK.txt");
    ASSERT_TRUE(bytes.ok());
    // A preview's file ends after the command file's path, with no header line.
    EXPECT_EQ(*bytes, "3, 1.0, 0.5, 0.9\r\n" + *dir + "LME.wyd\r\n");
    EXPECT_FALSE(WritePrintJobFile(PrintJobOccasion::Print, *dir + "missing/", 1));
    platform::removeFolderShallow(*dir);
}

} // namespace
} // namespace lm::report
