#pragma once

// A built program run as the tests run one: under the hang guard, whatever the machine's load,
// with its standard output and error caught in files and read back.

#include "platform/atomic_file.h"
#include "tests/deadline.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lm::deadline {

struct GuardedRun
{
    int status = -1; ///< the exit status; -1 when the run did not start or the guard ended it
    std::string out; ///< its standard output
    std::string err; ///< its standard error
};

/// Runs `program` (a full path) with `arguments`, split at blanks as the shell splits words (the
/// tests' paths hold none), with `environment` added to ours, under the guard. Its output goes to
/// out.txt and err.txt in `outputFolder` (ending in a slash). A run the guard ended, or one that
/// did not start, fails the test.
inline GuardedRun runGuarded(const std::string &program,
                             const std::string &arguments,
                             const std::string &outputFolder,
                             std::vector<std::pair<std::string, std::string>> environment = {})
{
    const std::string out = outputFolder + "out.txt";
    const std::string err = outputFolder + "err.txt";
    // The program and the files are handed over as the shell's parameters, quoted by it.
    const auto status = runWithin(
        {.program = "/bin/sh",
         .arguments = {"-c", "exec \"$0\" " + arguments + " >\"$1\" 2>\"$2\"", program, out, err},
         .environment = std::move(environment)});
    EXPECT_TRUE(status.ok()) << program << ": " << status.error();
    const auto textOf = [](const std::string &path) {
        auto bytes = platform::readFileBytes(path);
        return bytes.ok() ? *bytes : std::string();
    };
    return {status.ok() ? *status : -1, textOf(out), textOf(err)};
}

} // namespace lm::deadline
