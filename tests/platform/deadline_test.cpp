// The tests' own guard against a hang: it ends a child that spins or waits forever, and never one
// that is merely slow because the machine is busy.

#include "tests/deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace lm::deadline {
namespace {

using std::chrono::milliseconds;

struct Case
{
    const char *what;
    std::string script;
    milliseconds cpuLimit;
    milliseconds wallLimit;
    bool killed;
};

TEST(Deadline, ASpinIsEndedByItsCpuTimeAWaitByTheWallClockAndAnIdleChildNever)
{
    const Case cases[] = {
        // A child that waits past its CPU limit uses no CPU time: only the wall clock counts.
        {"idle past the CPU limit",
         "sleep 1; exit 7",
         milliseconds(100),
         milliseconds(60000),
         false},
        {"spinning", "while :; do :; done", milliseconds(300), milliseconds(60000), true},
        {"waiting forever", "exec sleep 600", milliseconds(30000), milliseconds(500), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const auto status = runWithin(
            {.program = "/bin/sh", .arguments = {"-c", c.script}}, c.cpuLimit, c.wallLimit);
        EXPECT_EQ(!status.ok(), c.killed) << (status.ok() ? "" : status.error());
        if (status.ok())
            EXPECT_EQ(*status, 7);
        else
            EXPECT_NE(status.error().find("killed"), std::string::npos) << status.error();
        // Far below the 600 s the blocked child would take, or the wall limit of the spin.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
    }
}

} // namespace
} // namespace lm::deadline
