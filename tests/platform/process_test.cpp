#include "platform/process.h"

#include <gtest/gtest.h>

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
