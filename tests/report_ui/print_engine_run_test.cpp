// RunPrintEngine against the fake engine, and the message each outcome of a run gives.

#include "app/report/print_engine_run.h"

#include "app/report/report_session.h"
#include "printengine/job_file.h"
#include "printengine/renderer.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

namespace lm::report {
namespace {

using testing::fakeCall;
using testing::makeFolders;

TEST(RunPrintEngine, StartsTheEngineByItsPathWithTheJobFileAsItsOneArgumentAndReadsItsResult)
{
    const testing::ReportFolders f = makeFolders("run");
    // The job file has to be in the program folder before the run, because the engine gets only
    // that file's path. The leading -1 is the code a default-printer job writes, as the JobLines
    // cases show.
    ASSERT_TRUE(writePrintJobFile(f.engine.programFolder, "-1, 1.0, 0.5, 0.9", true));
    testing::setFakeAnswers(f, "result -1 -6\n");
    const EngineRun run = RunPrintEngine(f.engine);
    // Stops here if the start failed, since the result is dereferenced further down; the streamed
    // failure text then says why.
    ASSERT_TRUE(run.started) << run.failure;
    EXPECT_EQ(run.exitStatus, 1);
    ASSERT_TRUE(run.i_ret);
    EXPECT_EQ(*run.i_ret, print::result::kNoDefaultPrinter);

    const std::vector<std::string> call = fakeCall(f, 0);
    // Guards the three index reads below, which would run past the end if the fake engine had
    // recorded a shorter call.
    ASSERT_GE(call.size(), 3u);
    EXPECT_EQ(call[0], "argc 1");
    // Folder paths carry their own trailing slash, so file names are appended without a separator.
    EXPECT_EQ(call[1], "arg " + f.engine.programFolder + "W_KK.txt");
    EXPECT_EQ(call[2], "tmpdir " + f.engine.temporaryFolder);
}

TEST(RunPrintEngine, AnEarlierResultFileIsNeverReadAsThisRunsOwn)
{
    const testing::ReportFolders f = makeFolders("run");
    ASSERT_TRUE(writePrintJobFile(f.engine.programFolder, "3, 1.0, 0.5, 0.9", false));
    // A well-formed result line, planted before the run. The fake engine then writes none, so a
    // value in i_ret could only have come from this leftover.
    ASSERT_TRUE(platform::writeFileAtomically(f.engine.programFolder + "W_X.TXT",
                                              "           1           1\r\n"));
    testing::setFakeAnswers(f, "no-result-file\n");
    const EngineRun run = RunPrintEngine(f.engine);
    ASSERT_TRUE(run.started);
    // Started but without a result is a state of its own: exit status and i_ret are separate, and
    // the message for it says that the result file is missing.
    EXPECT_FALSE(run.i_ret);
    const auto message = engineFailureMessage(EngineJob::Preview, run, f.engine);
    ASSERT_TRUE(message);
    EXPECT_NE(message->text.find("bez pliku wyników"), std::string::npos) << message->text;
}

TEST(RunPrintEngine, AMissingEngineIsSaidWithItsPath)
{
    testing::ReportFolders f = makeFolders("run");
    // Only the engine folder is redirected, which is why the fixture is not const here. The
    // trailing slash matters: the program name is appended directly, as the expected path shows.
    f.engine.engineFolder = f.root + "no-such-folder/";
    const EngineRun run = RunPrintEngine(f.engine);
    EXPECT_FALSE(run.started);
    const auto message = engineFailureMessage(EngineJob::DefaultPrinter, run, f.engine);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, kReportMessageTitle);
    EXPECT_EQ(message->icon, design::MessageIcon::Critical);
    EXPECT_EQ(message->text,
              "Nie udało się wydrukować raportu.\r\nNie można uruchomić programu drukującego:\r\n"
                  + f.root + "no-such-folder/imprima");
}

// Leading blanks and the closing CRLF are accepted, but both numbers must be there: a line holding
// just one gives no result instead of a half-filled pair.
TEST(ResultFile, ReadsItsTwoFieldsAndRefusesWhatIsNotThem)
{
    EXPECT_EQ(parseResultFileLine("           1           3\r\n"), std::pair(1, 3));
    EXPECT_EQ(parseResultFileLine("          -6           0\r\n"), std::pair(-6, 0));
    EXPECT_FALSE(parseResultFileLine(""));
    EXPECT_FALSE(parseResultFileLine("           1"));
    EXPECT_FALSE(parseResultFileLine("abc"));
}

// The line is written by jobLineFor and read by print::decodeJobLine, so a change of format on one
// side alone fails here.
TEST(JobLines, ReadBackThroughTheEnginesDecoderAsTheWindowMeansThem)
{
    struct LineCase
    {
        EngineJob job;
        bool afterHeader;
        std::int16_t page;
        print::JobParameters expected;
    };

    // The first number follows the job: 3 preview, -1 default printer, 1 print dialog, 2 EMF
    // pages. A preview not made after the header ignores the page it is given, so 7 becomes 1;
    // after the header 7 is kept and the fourth number drops from 0.9 to 0.5. The other jobs pass
    // their page through, up to both ends of the 16-bit range.
    const LineCase cases[] = {
        {EngineJob::Preview, false, 7, {3, 1.0f, 0.5f, 0.9f, 1, -2, 0}},
        {EngineJob::Preview, true, 7, {3, 1.0f, 0.5f, 0.5f, 7, -2, 0}},
        // Below 0: no numbering and no header replay, as the number asks.
        {EngineJob::Preview, true, -1, {3, 1.0f, 0.5f, 0.5f, -1, -2, 0}},
        {EngineJob::DefaultPrinter, false, 4, {-1, 1.0f, 0.5f, 0.9f, 4, -2, 0}},
        {EngineJob::PrintDialog, false, -32768, {1, 1.0f, 0.5f, 0.9f, -32768, -2, 0}},
        {EngineJob::EmfPages, false, 32767, {2, 1.0f, 0.5f, 0.9f, 32767, -2, 0}},
    };
    for (const LineCase &c : cases) {
        const std::string line = jobLineFor(c.job, c.afterHeader, c.page);
        SCOPED_TRACE(line);
        const std::optional<print::JobParameters> read = print::decodeJobLine(line);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.expected);
    }
}

// i_ret is a plain int here, so this table cannot describe a run that left no result;
// AnEarlierResultFileIsNeverReadAsThisRunsOwn covers that.
struct OutcomeCase
{
    EngineJob job;
    int i_ret;
    int exitStatus;
    const char *expected; ///< a piece of the message, or nullptr for none
};

TEST(EngineFailureMessage, NamesWhatFailedAndStaysSilentOnlyForACancelledDialog)
{
    namespace r = print::result;
    // Both numbers count: i_ret 1 with exit status 0 is silent, while i_ret 1 with 139 is
    // reported.
    const OutcomeCase cases[] = {
        {EngineJob::Preview, 1, 0, nullptr},
        {EngineJob::DefaultPrinter, 2, 0, nullptr},
        {EngineJob::PrintDialog, r::kCancelled, 0, nullptr},
        {EngineJob::EmfPages, r::kCancelled, 0, nullptr},
        // A preview or a default-printer job has no dialog to cancel: 0 is a failure there.
        {EngineJob::Preview, r::kCancelled, 0, "Nie można utworzyć metapliku podglądu."},
        {EngineJob::DefaultPrinter, r::kCancelled, 0, "nie wykonał zadania"},
        {EngineJob::DefaultPrinter, r::kNoDefaultPrinter, 1, "Nie ma drukarki domyślnej"},
        {EngineJob::PrintDialog, r::kPrintDialogFailed, 1, "okna wyboru drukarki"},
        {EngineJob::EmfPages, r::kSaveDialogFailed, 1, "okna zapisu pliku"},
        {EngineJob::EmfPages, r::kCannotCreateOutput, 1, "Nie można utworzyć pliku EMF."},
        {EngineJob::Preview, r::kCannotCreateOutput, 1, "Nie można utworzyć metapliku podglądu."},
        {EngineJob::DefaultPrinter, r::kCannotCreateOutput, 1, "Nie można utworzyć wydruku."},
        {EngineJob::EmfPages, r::kCannotCreatePage, 1, "kolejnej strony"},
        {EngineJob::DefaultPrinter, r::kCannotStartDocument, 1, "Drukarka nie przyjęła"},
        {EngineJob::Preview, r::kCannotFinishOutput, 1, "folderze tymczasowym"},
        {EngineJob::Preview, r::kCannotOpenCommandFile, 1, "LME.wyd"},
        {EngineJob::Preview, r::kMainFileNotOpen, 1, "LME.wyd"},
        {EngineJob::Preview, r::kNoJobFile, 1, "W_KK.txt"},
        {EngineJob::DefaultPrinter, r::kHeaderTooTall, 1, "Nagłówek strony"},
        {EngineJob::EmfPages, r::kItemNeverFits, 1, "na żadnej stronie"},
        {EngineJob::EmfPages, r::kCommandOutOfRange, 1, "liczbę spoza zakresu"},
        {EngineJob::Preview, r::kBadJobFile, 1, "niepełny"},
        {EngineJob::DefaultPrinter, -99, 1, "kodem błędu -99"},
        // A success code but a crash of the program afterwards.
        {EngineJob::DefaultPrinter, 1, 139, "z kodem 139"},
    };
    // Indexed by the numeric value of EngineJob, so the order must match the enum: preview,
    // default printer, print dialog, EMF pages. Both printing jobs share one sentence.
    const char *what[] = {"Nie udało się przygotować podglądu raportu.",
                          "Nie udało się wydrukować raportu.",
                          "Nie udało się wydrukować raportu.",
                          "Nie udało się zapisać raportu w plikach EMF."};
    PrintEngineFolders folders{"/opt/lamina/", "/home/inz/lamina/", "/tmp/lamina-x/"};
    for (const OutcomeCase &c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.job)) + " " + std::to_string(c.i_ret));
        EngineRun run;
        // The run is filled in by hand and no engine is started. Left false, this would describe
        // an engine that could not be launched.
        run.started = true;
        run.exitStatus = c.exitStatus;
        run.i_ret = c.i_ret;
        const auto message = engineFailureMessage(c.job, run, folders);
        if (!c.expected) {
            // The streamed text is evaluated only when the check fails, so an empty message is not
            // dereferenced. The continue also keeps the null expected pointer away from find.
            EXPECT_FALSE(message) << message->text;
            continue;
        }
        ASSERT_TRUE(message);
        // The sentence for the job must come first, while the reason may stand anywhere after it.
        // For EmfPages with kItemNeverFits, the text opens with the EMF sentence and contains "na
        // żadnej stronie".
        EXPECT_TRUE(message->text.starts_with(what[static_cast<int>(c.job)])) << message->text;
        EXPECT_NE(message->text.find(c.expected), std::string::npos) << message->text;
    }
}

} // namespace
} // namespace lm::report
