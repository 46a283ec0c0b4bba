#pragma once

// A CUPS server of a test's own: its configuration, spool and logs in a private folder, reached
// through a socket there only (no network port), ended by its process id. Its one queue prints
// through cups-pdf and is the server's default.

#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lm::cupstest {

inline constexpr const char *kCupsd = "/usr/sbin/cupsd";
inline constexpr const char *kLpadmin = "/usr/sbin/lpadmin";
inline constexpr const char *kLpstat = "/usr/bin/lpstat";
inline constexpr const char *kCupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
inline constexpr const char *kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
// cups-pdf writes the jobs of users without an account here (its own spool, from its package).
inline constexpr const char *kAnonymousOutput = "/var/spool/cups-pdf/ANONYMOUS";
inline constexpr const char *kCupsPdfLogs = "/var/log/cups";
inline constexpr const char *kPdfToText = "/usr/bin/pdftotext";

/// Runs a tool to its end: its exit status, -1 where it could not be run.
inline int runTool(const std::string &program,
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

/// Asks `condition` every 200 ms until it holds or `limit` has passed.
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

class CupsTestServer
{
public:
    /// Starts the server in a new folder made from `folderPattern` (mkdtemp's "XXXXXX" at its end)
    /// with the queue `queuePrefix` + the process id, jobs sent as `user`. Skips the running test
    /// where a tool is missing or the test does not run as root, fails it where the server does
    /// not start: the caller looks at IsSkipped() and HasFatalFailure() after it.
    void start(const std::string &folderPattern,
               const std::string &queuePrefix,
               const std::string &jobUser)
    {
        namespace fs = std::filesystem;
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

        std::string pattern = folderPattern;
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        user = jobUser;
        // The filters run as the user lp: they must reach the spool and the temporary files.
        fs::permissions(folder, fs::perms(0755));
        for (const char *sub : {"root", "spool", "tmp", "cache", "state", "log", "runtime"})
            fs::create_directories(folder + "/" + sub);
        fs::permissions(folder + "/runtime", fs::perms::owner_all);
        fs::permissions(folder + "/tmp", fs::perms(01777));
        socket = folder + "/cups.sock";
        queue = queuePrefix + std::to_string(::getpid());
        std::ofstream(folder + "/root/cupsd.conf")
            << "Listen " + socket
                   + "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                     "</Policy>\n";
        std::ofstream(folder + "/root/cups-files.conf")
            << "ServerRoot " + folder + "/root\nRequestRoot " + folder + "/spool\nTempDir " + folder
                   + "/tmp\nCacheDir " + folder + "/cache\nStateDir " + folder + "/state\nErrorLog "
                   + folder + "/log/error_log\nAccessLog " + folder + "/log/access_log\nPageLog "
                   + folder + "/log/page_log\nFileDevice No\n";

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
        ASSERT_TRUE(waitFor([&] { return runTool(kLpadmin, addQueue, environment()) == 0; },
                            std::chrono::seconds(120)))
            << "the private CUPS server did not start; see " << folder << "/log/error_log";
        ASSERT_EQ(runTool(kLpadmin, {"-d", queue}, environment()), 0);
    }

    /// Ends the server and removes its folder (unless `keepFolder`, for a person to read the logs)
    /// and cups-pdf's log of the queue.
    void stop(bool keepFolder)
    {
        namespace fs = std::filesystem;
        if (daemonPid > 0) {
            ::kill(daemonPid, SIGTERM);
            (void)platform::waitForProcessExit(daemonPid);
            daemonPid = -1;
        }
        if (!folder.empty() && !keepFolder)
            fs::remove_all(folder);
        if (!queue.empty())
            fs::remove(std::string(kCupsPdfLogs) + "/cups-pdf-" + queue + "_log");
    }

    /// The environment of a program that talks to this server. A user without an account:
    /// cups-pdf writes the job to its anonymous folder. The Qt programs get a runtime folder of
    /// their own here.
    std::vector<std::pair<std::string, std::string>> environment() const
    {
        return {
            {"CUPS_SERVER", socket}, {"CUPS_USER", user}, {"XDG_RUNTIME_DIR", folder + "/runtime"}};
    }

    std::string folder;
    std::string socket;
    std::string queue;
    std::string user;
    pid_t daemonPid = -1;
};

} // namespace lm::cupstest
