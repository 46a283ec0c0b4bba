// The tests' own guard against a hang: it ends a child that spins or waits forever, with every
// process the child started, and never one that is merely slow because the machine is busy;
// nothing of the child runs on after the guard, or the test binary, has ended.

#include "tests/deadline.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "tests/guarded_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lm::deadline {
namespace {

using std::chrono::milliseconds;

enum class Ends {
    Itself,      ///< with status 7
    ByCpuTime,   ///< killed for the CPU time its group used
    ByWallClock, ///< killed for the time it waited
};

struct Case
{
    const char *what;
    std::string script; ///< run by /bin/sh; "$1" is a file to write a grandchild's number to
    milliseconds cpuLimit;
    milliseconds wallLimit;
    Ends ends;
};

/// True while the process `pid` runs: it stands in /proc and has not ended as a zombie.
bool runs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
        return false;
    const char state = line.at(line.rfind(')') + 2);
    return state != 'Z' && state != 'X';
}

TEST(Deadline, ASpinIsEndedByItsCpuTimeAWaitByTheWallClockAndAnIdleChildNever)
{
    const Case cases[] = {
        // A child that waits past its CPU limit uses no CPU time: only the wall clock counts.
        {"idle past the CPU limit",
         "sleep 1; exit 7",
         milliseconds(100),
         milliseconds(60000),
         Ends::Itself},
        {"spinning",
         "while :; do :; done",
         milliseconds(300),
         milliseconds(60000),
         Ends::ByCpuTime},
        {"waiting forever",
         "exec sleep 600",
         milliseconds(30000),
         milliseconds(500),
         Ends::ByWallClock},
        // The child itself only waits: the CPU time is its child's, and both are ended.
        {"waiting for a spinning child",
         "(while :; do :; done) & echo $! >\"$1\"; wait",
         milliseconds(300),
         milliseconds(20000),
         Ends::ByCpuTime},
        // What the child leaves running is ended with it.
        {"leaving a spinning child behind",
         "(while :; do :; done) & echo $! >\"$1\"; exit 7",
         milliseconds(30000),
         milliseconds(60000),
         Ends::Itself},
        // A child that leaves its group is ended all the same ("$1" gets its own number).
        {"leaving its group for a session of its own",
         "sleep 0.2; echo $$ >\"$1\"; exec setsid sleep 600",
         milliseconds(30000),
         milliseconds(5000),
         Ends::ByWallClock},
    };
    auto folder = platform::createPrivateTemporaryDirectory("lm-deadline");
    ASSERT_TRUE(folder.ok());
    const std::string pidFile = *folder + "grandchild";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::removeFile(pidFile);
        const auto start = std::chrono::steady_clock::now();
        const auto status =
            runWithin({.program = "/bin/sh", .arguments = {"-c", c.script, "sh", pidFile}},
                      c.cpuLimit,
                      c.wallLimit);
        EXPECT_EQ(status.ok(), c.ends == Ends::Itself) << (status.ok() ? "" : status.error());
        if (status.ok()) {
            EXPECT_EQ(*status, 7);
        } else {
            EXPECT_NE(status.error().find("killed"), std::string::npos) << status.error();
            EXPECT_EQ(status.error().find("CPU time") != std::string::npos,
                      c.ends == Ends::ByCpuTime)
                << status.error();
        }
        // Far below the 600 s the blocked child would take, or the wall limit of a spin.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
        const auto grandchild = platform::readFileBytes(pidFile);
        EXPECT_EQ(grandchild.ok(), c.script.find("$1") != std::string::npos);
        if (grandchild.ok()) {
            const pid_t pid = static_cast<pid_t>(std::atol(grandchild->c_str()));
            ASSERT_GT(pid, 0);
            EXPECT_FALSE(runs(pid)) << "the grandchild runs on after the guard returned";
            if (runs(pid))
                ::kill(pid, SIGKILL);
        }
    }
    platform::removeFile(pidFile);
    platform::removeFolderShallow(*folder);
}

/// The numbers in the file `path` once it holds a whole line, or none after `within`.
std::optional<pid_t> pidWritten(const std::string &path, std::chrono::seconds within)
{
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
        const auto text = platform::readFileBytes(path);
        if (text.ok() && text->ends_with("\n"))
            return static_cast<pid_t>(std::atol(text->c_str()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

/// True when `pid` has stopped running within 10 s: a killed process takes a moment to end.
bool ends(pid_t pid)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runs(pid) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !runs(pid);
}

/// A child that leaves a spinning child of its own and ends: its number goes to "$1", the
/// spinner's to "$2".
platform::ProcessRequest leavingASpinner(const std::string &childFile, const std::string &spinFile)
{
    return {.program = "/bin/sh",
            .arguments = {"-c",
                          "(while :; do :; done) & echo $! >\"$2\"; echo $$ >\"$1\"; wait",
                          "sh",
                          childFile,
                          spinFile}};
}

// A child the test reaps itself cannot be waited for by the guard: its group is ended all the
// same, and its keeper reaped.
TEST(Deadline, AChildThatCannotBeWaitedForHasItsGroupEndedAllTheSame)
{
    auto folder = platform::createPrivateTemporaryDirectory("lm-deadline");
    ASSERT_TRUE(folder.ok());
    const std::string spinFile = *folder + "spinner";
    const auto child = startWithin(
        {.program = "/bin/sh",
         .arguments = {"-c", "(while :; do :; done) & echo $! >\"$1\"; exit 7", "sh", spinFile}});
    ASSERT_TRUE(child.ok()) << child.error();
    int status = 0;
    ASSERT_EQ(::waitpid(child->pid, &status, 0), child->pid);
    const std::optional<pid_t> spinner = pidWritten(spinFile, std::chrono::seconds(60));
    ASSERT_TRUE(spinner.has_value());
    const auto waited = waitWithin(*child);
    EXPECT_EQ(waited.ok() ? std::string() : waited.error(), "cannot wait for the child");
    EXPECT_TRUE(ends(*spinner)) << "the spinner runs on after the guard returned";
    const pid_t keeper = ::waitpid(child->group, nullptr, WNOHANG);
    const int error = errno;
    EXPECT_TRUE(keeper == -1 && error == ECHILD) << "the keeper is not reaped";
    if (runs(*spinner))
        ::kill(*spinner, SIGKILL);
    platform::removeFile(spinFile);
    platform::removeFolderShallow(*folder);
}

// The guarded child is in a group of its own, out of the reach of a Ctrl+C or a CI runner's end
// of the test binary's group: however the test binary ends, with the child still running, the
// child and what it started end with it. A forked process stands for the test binary.
TEST(Deadline, AGuardedChildEndsWithTheTestBinaryHoweverItEnds)
{
    const struct
    {
        const char *what;
        int signal; ///< sent to the test binary; 0: it ends itself
    } cases[] = {
        {"killed outright", SIGKILL},
        {"interrupted", SIGINT},
        {"terminated", SIGTERM},
        {"ending by itself", 0},
    };

    auto folder = platform::createPrivateTemporaryDirectory("lm-deadline");
    ASSERT_TRUE(folder.ok());
    const std::string childFile = *folder + "child";
    const std::string spinFile = *folder + "spinner";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::removeFile(childFile);
        platform::removeFile(spinFile);
        const pid_t testBinary = ::fork();
        ASSERT_GE(testBinary, 0);
        if (testBinary == 0) {
            const auto child = startWithin(leavingASpinner(childFile, spinFile));
            if (!child || !pidWritten(childFile, std::chrono::seconds(60)))
                ::_exit(1);
            if (c.signal == 0)
                ::_exit(0);
            for (;;)
                ::pause();
        }
        const std::optional<pid_t> child = pidWritten(childFile, std::chrono::seconds(60));
        const std::optional<pid_t> spinner = pidWritten(spinFile, std::chrono::seconds(60));
        if (c.signal != 0)
            ::kill(testBinary, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(testBinary, &status, 0), testBinary);
        EXPECT_TRUE(c.signal == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                                  : WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
            << "the test binary's stand-in ended otherwise: " << status;
        ASSERT_TRUE(child.has_value() && spinner.has_value());
        EXPECT_TRUE(ends(*child)) << "the child runs on after the test binary";
        EXPECT_TRUE(ends(*spinner)) << "the child's spinner runs on after the test binary";
        for (const pid_t pid : {*child, *spinner})
            if (runs(pid))
                ::kill(pid, SIGKILL);
    }
    platform::removeFile(childFile);
    platform::removeFile(spinFile);
    platform::removeFolderShallow(*folder);
}

// A guarded run hands each argument over as it is: no blank splits one, no quote, "$" or ";"
// means anything, and an empty one stays.
TEST(GuardedRun, EachArgumentReachesTheProgramAsItIs)
{
    auto folder = platform::createPrivateTemporaryDirectory("lm-guarded-run");
    ASSERT_TRUE(folder.ok());
    const std::vector<std::string> words = {"a b", "'q'", "\"d\"", "$HOME", ";", "", ">x", "*"};
    std::vector<std::string> arguments = {
        "-c", "printf '%s|' \"$@\"; printf '%s' \"$LM_WORD\" >&2; exit 3", "sh"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    const GuardedRun r =
        runGuarded("/bin/sh", arguments, *folder, {{"LM_WORD", "słowo z odstępem"}});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "a b|'q'|\"d\"|$HOME|;||>x|*|");
    EXPECT_EQ(r.err, "słowo z odstępem");
    EXPECT_FALSE(platform::fileExists(*folder + "x"));
    platform::removeFile(*folder + "out.txt");
    platform::removeFile(*folder + "err.txt");
    platform::removeFolderShallow(*folder);
}

} // namespace
} // namespace lm::deadline
