// The tests' own guard against a hang: it ends a child that spins or waits forever, with every
// process the child started, and never one that is merely slow because the machine is busy.

#include "tests/deadline.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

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

} // namespace
} // namespace lm::deadline
