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

/// Runs `program` (a full path) with `arguments`, each passed as it is (no shell), with
/// `environment` added to ours, under the guard. Its output goes to out.txt and err.txt in
/// `outputFolder` (ending in a slash). A run the guard ended, or one that did not start, fails
/// the test.
inline GuardedRun runGuarded(const std::string &program,
                             std::vector<std::string> arguments,
                             const std::string &outputFolder,
                             std::vector<std::pair<std::string, std::string>> environment = {})
{
    const std::string out = outputFolder + "out.txt";
    const std::string err = outputFolder + "err.txt";
    // A run that does not start leaves no file: an earlier run's is not read as its output.
    platform::removeFile(out);
    platform::removeFile(err);
    const auto status = runWithin({.program = program,
                                   .arguments = std::move(arguments),
                                   .environment = std::move(environment),
                                   .outputFile = out,
                                   .errorFile = err});
    EXPECT_TRUE(status.ok()) << program << ": " << status.error();
    const auto textOf = [](const std::string &path) {
        auto bytes = platform::readFileBytes(path);
        return bytes.ok() ? *bytes : std::string();
    };
    return {status.ok() ? *status : -1, textOf(out), textOf(err)};
}

} // namespace lm::deadline
