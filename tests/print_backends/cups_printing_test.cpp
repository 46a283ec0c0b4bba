/*
 * Runs a separate probe program against a CUPS server started just for the test and judges it by
 * its exit code and the files it leaves. The fixture starts the server before each test and stops
 * it afterwards, and its environment is passed to every tool, so that the probe and the CUPS
 * commands talk to this server and not to the machine's own. The tests cover a printed document,
 * the page size by orientation, the trace of the printer's set-up, and the two ways of having no
 * default printer: a server without queues and no server at all.
 */
#include "platform/atomic_file.h"
#include "platform/process.h"
#include "test_support.h"
#include "tests/cups_test_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace lm::print {
namespace {

namespace fs = std::filesystem;

using namespace cupstest;

// A new fixture object, and with it a new server and an empty list of outputs, is made for each
// test, so one test may delete the queue without harming the next.
class PrivateCupsServer : public ::testing::Test
{
protected:
    void SetUp() override { server.start("/tmp/lm-cups-XXXXXX", "LaminaTest", "lmprinttest"); }

    void TearDown() override
    {
        server.stop(false);
        // Runs even when an assertion ended the test early. A listed file that was never made is
        // no error for remove.
        for (const std::string &file : outputs)
            fs::remove(file);
    }

    std::vector<std::pair<std::string, std::string>> cupsEnvironment() const
    {
        return server.environment();
    }

    CupsTestServer server;
    // Files a test leaves in the printer's output folder, listed as soon as they are known so that
    // TearDown can delete them.
    std::vector<std::string> outputs;
};

TEST_F(PrivateCupsServer, TheDefaultPrinterPrintsEveryPageWithItsText)
{
    // The process number keeps the job apart from files that another run left in the same output
    // folder.
    const std::string title = "lmprinttest" + std::to_string(::getpid());
    ASSERT_EQ(runTool(LM_PRINTER_PROBE, {"print", title}, cupsEnvironment()), 0);

    std::string pdf;
    // Tried repeatedly until it holds: a file whose name starts with the title exists, the queue
    // can be asked about its jobs, and the text can be extracted. The order matters, since the
    // extraction needs the path found first.
    auto jobDone = [&] {
        for (const auto &entry : fs::directory_iterator(kAnonymousOutput)) {
            if (entry.path().filename().string().starts_with(title)) {
                pdf = entry.path().string();
                // Later tries find the same file again, so it is listed only once.
                if (std::find(outputs.begin(), outputs.end(), pdf) == outputs.end())
                    outputs.push_back(pdf);
            }
        }
        // The file is complete once the queue has no job left.
        return !pdf.empty() && runTool(kLpstat, {"-o", server.queue}, cupsEnvironment()) == 0
               && runTool(kPdfToText, {pdf, pdf + ".txt"}) == 0;
    };
    ASSERT_TRUE(waitFor(jobDone, std::chrono::seconds(300)))
        << "no PDF from cups-pdf; see " << server.folder << "/log/error_log";
    outputs.push_back(pdf + ".txt");
    // A copy stays with the test output for a person to look at.
    fs::copy_file(pdf,
                  testing::outputFolder("cups_printing") + "printed.pdf",
                  fs::copy_options::overwrite_existing);
    platform::Result<std::string> text = platform::readFileBytes(pdf + ".txt");
    ASSERT_TRUE(text);
    // pdftotext marks the end of a page with a form feed, so the first one separates page one from
    // the rest.
    size_t pageBreak = text->find('\f');
    ASSERT_NE(pageBreak, std::string::npos) << *text;
    EXPECT_NE(text->substr(0, pageBreak).find("przekroju"), std::string::npos) << *text;
    // Looking only behind the first page break shows that the second page was really printed with
    // its text.
    EXPECT_NE(text->substr(pageBreak).find("Strona 2"), std::string::npos) << *text;
}

TEST_F(PrivateCupsServer, TheDefaultPrinterTakesTheJobsOrientation)
{
    const std::string out = testing::outputFolder("cups_caps");
    // Has the probe write the page's width and height to a file and reads them back. The file is
    // named after both codes, for example "1_-1", so the calls do not overwrite each other.
    auto sizeFor = [&](int orientation, int duplex) {
        const std::string file = out + std::to_string(orientation) + "_" + std::to_string(duplex);
        EXPECT_EQ(runTool(LM_PRINTER_PROBE,
                          {"caps", std::to_string(orientation), std::to_string(duplex), file},
                          cupsEnvironment()),
                  0);
        // Both stay 0 if the file cannot be read, and the strict comparisons below then fail.
        int width = 0, height = 0;
        std::ifstream(file) >> width >> height;
        return std::pair{width, height};
    };
    auto [portraitWidth, portraitHeight] = sizeFor(1, -1);
    auto [landscapeWidth, landscapeHeight] = sizeFor(2, -1);
    // Only the proportions are compared, so the test does not depend on the paper size the queue
    // uses.
    EXPECT_GT(portraitHeight, portraitWidth);
    EXPECT_GT(landscapeWidth, landscapeHeight);
    // A duplex code the queue cannot do (cups-pdf prints one side) is left aside, not a failure.
    auto [duplexWidth, duplexHeight] = sizeFor(1, 2);
    EXPECT_EQ(duplexWidth, portraitWidth);
    EXPECT_EQ(duplexHeight, portraitHeight);
}

TEST_F(PrivateCupsServer, TheDefaultPrintersSetUpIsTraced)
{
    const std::string file = testing::outputFolder("cups_trace") + "trace.txt";
    ASSERT_EQ(runTool(LM_PRINTER_PROBE, {"trace", file}, cupsEnvironment()), 0);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The device context, the printer's name, its opening (no error, the duplex code left as
    // set, cups-pdf's one-sided default) and its document settings.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " po PRINTDLG_Struct%hDC   hDC= 1");
    // The name must be that of the queue made for this test, which shows that the default printer
    // was taken from the private server.
    EXPECT_EQ(lines[1], server.queue);
    // The four numbers follow the order of the four names: handle 1, error 0, duplex mode -1,
    // default 1.
    EXPECT_EQ(lines[2], " hPrinter, Last_Error, DuplexMode, FWP_DUPLEXMODE_DEFAULT 1 0 -1 1");
    EXPECT_EQ(lines[3], " Last_Error po DocumentProperties  0");
}

TEST_F(PrivateCupsServer, NoPrinterConfiguredIsAReportedFailureNotACrash)
{
    // A server without queues: no default printer.
    ASSERT_EQ(runTool(kLpadmin, {"-x", server.queue}, cupsEnvironment()), 0);
    // Exit code 0 is the pass here too: in this mode the probe expects to find no printer.
    EXPECT_EQ(runTool(LM_PRINTER_PROBE, {"no-default-printer"}, cupsEnvironment()), 0);
}

// Does not use the fixture, so no server is started for it.
TEST(NoCupsServer, NoDefaultPrinterIsAReportedFailureNotACrash)
{
    // No server at all answers on this socket.
    const std::string folder = testing::outputFolder("no_cups");
    fs::create_directories(folder + "runtime");
    // The runtime folder is made accessible to its owner alone, as XDG_RUNTIME_DIR is required to
    // be.
    fs::permissions(folder + "runtime", fs::perms::owner_all);
    EXPECT_EQ(
        runTool(LM_PRINTER_PROBE,
                {"no-default-printer"},
                {{"CUPS_SERVER", folder + "none.sock"}, {"XDG_RUNTIME_DIR", folder + "runtime"}}),
        0);
}

} // namespace
} // namespace lm::print
