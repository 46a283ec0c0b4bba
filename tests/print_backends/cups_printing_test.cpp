#include "platform/atomic_file.h"
#include "platform/process.h"
#include "test_support.h"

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

constexpr const char *kCupsd = "/usr/sbin/cupsd";
constexpr const char *kLpadmin = "/usr/sbin/lpadmin";
constexpr const char *kLpstat = "/usr/bin/lpstat";
constexpr const char *kCupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char *kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
// cups-pdf writes the jobs of users without an account here (its own spool, from its package).
constexpr const char *kAnonymousOutput = "/var/spool/cups-pdf/ANONYMOUS";
constexpr const char *kCupsPdfLogs = "/var/log/cups";
constexpr const char *kPdfToText = "/usr/bin/pdftotext";

int run(const std::string &program,
        std::vector<std::string> arguments,
        std::vector<std::pair<std::string, std::string>> environment = {})
{
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = std::move(arguments);
    request.environment = std::move(environment);
    platform::Result<int> status = platform::runProcess(request);
    return status ? *status : -1;
}

template <typename Condition>
bool waitFor(Condition condition, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return condition();
}

// A CUPS server of the test's own: its configuration, spool and logs in a private folder, reached
// through a socket there only (no network port), ended by its process id. Its one queue prints
// through cups-pdf.
class PrivateCupsServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {kCupsd,
                                 kLpadmin,
                                 kLpstat,
                                 kCupsPdfBackend,
                                 kCupsPdfPpd,
                                 kAnonymousOutput,
                                 kPdfToText}) {
            if (!fs::exists(tool))
                GTEST_SKIP() << tool
                             << " is missing: scripts/install-deps.sh --tests installs "
                                "cups, printer-driver-cups-pdf and poppler-utils";
        }
        if (::geteuid() != 0)
            GTEST_SKIP() << "cups-pdf's backend runs only under a CUPS server started as root";

        char pattern[] = "/tmp/lm-cups-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        // The filters run as the user lp: they must reach the spool and the temporary files.
        fs::permissions(folder, fs::perms(0755));
        for (const char *sub : {"root", "spool", "tmp", "cache", "state", "log", "runtime"})
            fs::create_directories(folder + "/" + sub);
        fs::permissions(folder + "/runtime", fs::perms::owner_all);
        fs::permissions(folder + "/tmp", fs::perms(01777));
        socket = folder + "/cups.sock";
        queue = "LaminaTest" + std::to_string(::getpid());
        write(
            folder + "/root/cupsd.conf",
            "Listen " + socket
                + "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        write(folder + "/root/cups-files.conf",
              "ServerRoot " + folder + "/root\nRequestRoot " + folder + "/spool\nTempDir " + folder
                  + "/tmp\nCacheDir " + folder + "/cache\nStateDir " + folder + "/state\nErrorLog "
                  + folder + "/log/error_log\nAccessLog " + folder + "/log/access_log\nPageLog "
                  + folder + "/log/page_log\nFileDevice No\n");

        platform::ProcessRequest daemon;
        daemon.program = kCupsd;
        daemon.arguments = {
            "-f", "-c", folder + "/root/cupsd.conf", "-s", folder + "/root/cups-files.conf"};
        platform::Result<pid_t> pid = platform::startProcess(daemon);
        ASSERT_TRUE(pid) << pid.error();
        daemonPid = *pid;
        // CUPS's PostScript route through ghostscript loses the text's Unicode names; the
        // pdftocairo route keeps them for the Latin letters. The queue can be added once the
        // server answers.
        const std::vector<std::string> addQueue = {"-p",
                                                   queue,
                                                   "-E",
                                                   "-v",
                                                   "cups-pdf:/",
                                                   "-P",
                                                   kCupsPdfPpd,
                                                   "-o",
                                                   "pdftops-renderer-default=pdftocairo"};
        ASSERT_TRUE(waitFor([&] { return run(kLpadmin, addQueue, cupsEnvironment()) == 0; },
                            std::chrono::seconds(15)))
            << "the private CUPS server did not start; see " << folder << "/log/error_log";
        ASSERT_EQ(run(kLpadmin, {"-d", queue}, cupsEnvironment()), 0);
    }

    void TearDown() override
    {
        if (daemonPid > 0) {
            ::kill(daemonPid, SIGTERM);
            (void)platform::waitForProcessExit(daemonPid);
        }
        if (!folder.empty())
            fs::remove_all(folder);
        for (const std::string &file : outputs)
            fs::remove(file);
        if (!queue.empty())
            fs::remove(std::string(kCupsPdfLogs) + "/cups-pdf-" + queue + "_log");
    }

    std::vector<std::pair<std::string, std::string>> cupsEnvironment() const
    {
        // A user without an account: cups-pdf writes the job to its anonymous folder. The Qt
        // programs get a runtime folder of their own here.
        return {{"CUPS_SERVER", socket},
                {"CUPS_USER", "lmprinttest"},
                {"XDG_RUNTIME_DIR", folder + "/runtime"}};
    }

    static void write(const std::string &path, const std::string &text)
    {
        std::ofstream(path) << text;
    }

    std::string folder;
    std::string socket;
    std::string queue;
    pid_t daemonPid = -1;
    std::vector<std::string> outputs;
};

TEST_F(PrivateCupsServer, TheDefaultPrinterPrintsEveryPageWithItsText)
{
    const std::string title = "lmprinttest" + std::to_string(::getpid());
    ASSERT_EQ(run(LM_PRINTER_PROBE, {"print", title}, cupsEnvironment()), 0);

    std::string pdf;
    auto jobDone = [&] {
        for (const auto &entry : fs::directory_iterator(kAnonymousOutput)) {
            if (entry.path().filename().string().starts_with(title)) {
                pdf = entry.path().string();
                if (std::find(outputs.begin(), outputs.end(), pdf) == outputs.end())
                    outputs.push_back(pdf);
            }
        }
        // The file is complete once the queue has no job left.
        return !pdf.empty() && run(kLpstat, {"-o", queue}, cupsEnvironment()) == 0
               && run(kPdfToText, {pdf, pdf + ".txt"}) == 0;
    };
    ASSERT_TRUE(waitFor(jobDone, std::chrono::seconds(60)))
        << "no PDF from cups-pdf; see " << folder << "/log/error_log";
    outputs.push_back(pdf + ".txt");
    // A copy stays with the test output for a person to look at.
    fs::copy_file(pdf,
                  testing::outputFolder("cups_printing") + "printed.pdf",
                  fs::copy_options::overwrite_existing);
    platform::Result<std::string> text = platform::readFileBytes(pdf + ".txt");
    ASSERT_TRUE(text);
    size_t pageBreak = text->find('\f');
    ASSERT_NE(pageBreak, std::string::npos) << *text;
    EXPECT_NE(text->substr(0, pageBreak).find("przekroju"), std::string::npos) << *text;
    EXPECT_NE(text->substr(pageBreak).find("Strona 2"), std::string::npos) << *text;
}

TEST_F(PrivateCupsServer, TheDefaultPrinterTakesTheJobsOrientation)
{
    const std::string out = testing::outputFolder("cups_caps");
    auto sizeFor = [&](int orientation, int duplex) {
        const std::string file = out + std::to_string(orientation) + "_" + std::to_string(duplex);
        EXPECT_EQ(run(LM_PRINTER_PROBE,
                      {"caps", std::to_string(orientation), std::to_string(duplex), file},
                      cupsEnvironment()),
                  0);
        int width = 0, height = 0;
        std::ifstream(file) >> width >> height;
        return std::pair{width, height};
    };
    auto [portraitWidth, portraitHeight] = sizeFor(1, -1);
    auto [landscapeWidth, landscapeHeight] = sizeFor(2, -1);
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
    ASSERT_EQ(run(LM_PRINTER_PROBE, {"trace", file}, cupsEnvironment()), 0);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The device context, the printer's name, its opening (no error, the duplex code left as
    // set, cups-pdf's one-sided default) and its document settings.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " po PRINTDLG_Struct%hDC   hDC= 1");
    EXPECT_EQ(lines[1], queue);
    EXPECT_EQ(lines[2], " hPrinter, Last_Error, DuplexMode, FWP_DUPLEXMODE_DEFAULT 1 0 -1 1");
    EXPECT_EQ(lines[3], " Last_Error po DocumentProperties  0");
}

TEST_F(PrivateCupsServer, NoPrinterConfiguredIsAReportedFailureNotACrash)
{
    // A server without queues: no default printer.
    ASSERT_EQ(run(kLpadmin, {"-x", queue}, cupsEnvironment()), 0);
    EXPECT_EQ(run(LM_PRINTER_PROBE, {"no-default-printer"}, cupsEnvironment()), 0);
}

TEST(NoCupsServer, NoDefaultPrinterIsAReportedFailureNotACrash)
{
    // No server at all answers on this socket.
    const std::string folder = testing::outputFolder("no_cups");
    fs::create_directories(folder + "runtime");
    fs::permissions(folder + "runtime", fs::perms::owner_all);
    EXPECT_EQ(run(LM_PRINTER_PROBE,
                  {"no-default-printer"},
                  {{"CUPS_SERVER", folder + "none.sock"}, {"XDG_RUNTIME_DIR", folder + "runtime"}}),
              0);
}

} // namespace
} // namespace lm::print
