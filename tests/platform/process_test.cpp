#include "platform/process.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace lm::platform {
namespace {

TEST(Process, ArgumentsReachTheChildWithoutAShell)
{
    // A shell would expand $HOME and split on the blank; the child must see both texts verbatim.
    ProcessRequest r{.program = "/bin/sh",
                     .arguments = {"-c", "test \"$1\" = 'a b $HOME' && exit 7", "x", "a b $HOME"}};
    auto status = runProcess(r);
    ASSERT_TRUE(status.ok()) << status.error();
    EXPECT_EQ(*status, 7);
}

TEST(Process, EnvironmentIsPassed)
{
    ProcessRequest r{.program = "/bin/sh",
                     .arguments = {"-c", "test \"$TMPDIR\" = /private/ && exit 3"},
                     .environment = {{"TMPDIR", "/private/"}}};
    EXPECT_EQ(*runProcess(r), 3);
}

// The standard output and error go to the files named, over what stood there; one that cannot
// be made fails the start.
TEST(Process, OutputAndErrorGoToTheFilesNamed)
{
    auto dir = createPrivateTemporaryDirectory("lm-process-test");
    ASSERT_TRUE(dir.ok()) << dir.error();
    ASSERT_TRUE(writeFileAtomically(*dir + "out.txt", "an earlier run's longer output\n").ok());
    ProcessRequest r{.program = "/bin/sh",
                     .arguments = {"-c", "echo wyjście; echo błąd >&2; exit 4"},
                     .outputFile = *dir + "out.txt",
                     .errorFile = *dir + "err.txt"};
    auto status = runProcess(r);
    ASSERT_TRUE(status.ok()) << status.error();
    EXPECT_EQ(*status, 4);
    EXPECT_EQ(*readFileBytes(*dir + "out.txt"), "wyjście\n");
    EXPECT_EQ(*readFileBytes(*dir + "err.txt"), "błąd\n");
    r.outputFile = *dir + "gone/out.txt";
    EXPECT_FALSE(runProcess(r).ok());
    removeFolderShallow(*dir);
}

// A child asked to lead a group of its own leads it; by default it stays in ours.
TEST(Process, AChildLeadsTheGroupItIsGivenOrStaysInOurs)
{
    ProcessRequest r{.program = "/bin/sh", .arguments = {"-c", "exec sleep 0.2"}};
    for (const std::optional<pid_t> group : {std::optional<pid_t>(), std::optional<pid_t>(0)}) {
        r.processGroup = group;
        auto pid = startProcess(r);
        ASSERT_TRUE(pid.ok()) << pid.error();
        // Not waited for yet: the number stays the child's.
        EXPECT_EQ(::getpgid(*pid), group ? *pid : ::getpgrp());
        EXPECT_EQ(*waitForProcessExit(*pid), 0);
    }
}

TEST(Process, RelativeOrMissingProgramIsRefused)
{
    EXPECT_FALSE(runProcess({.program = "sh"}).ok());
    EXPECT_FALSE(runProcess({.program = "/no/such/program"}).ok());
}

TEST(Process, OnlyAnAbsolutePathOfAnExecutableRegularFileIsAProgram)
{
    EXPECT_TRUE(isExecutableFile("/bin/sh"));
    EXPECT_FALSE(isExecutableFile("bin/sh"));      // relative
    EXPECT_FALSE(isExecutableFile("/bin"));        // a folder
    EXPECT_FALSE(isExecutableFile("/etc/passwd")); // not executable
    EXPECT_FALSE(isExecutableFile(""));
}

} // namespace
} // namespace lm::platform
