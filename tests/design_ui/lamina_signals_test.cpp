// The built lamina ended from outside: its private session folder goes with it.

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "tests/deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace lm::program {
namespace {

namespace fs = std::filesystem;

/// The session folder lamina made in `parent`, once it is there (nothing after 120 s: a loaded
/// machine can hold a sanitizer build's start that long).
std::string sessionFolderIn(const std::string &parent)
{
    for (int i = 0; i < 1200; ++i) {
        for (const auto &entry : fs::directory_iterator(parent))
            if (entry.path().filename().string().rfind("lamina-", 0) == 0)
                return entry.path().string();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

TEST(LaminaProcess, EndedByASignalItLeavesNoSessionFolderAndWritesNoSettings)
{
    const std::string lamina = std::string(LM_BIN_DIR) + "/lamina";
    const std::string settings = std::string(LM_BIN_DIR) + "/LM.cfg";
    ASSERT_TRUE(platform::isExecutableFile(lamina));
    const auto parent = platform::createPrivateTemporaryDirectory("lm-signal-test");
    ASSERT_TRUE(parent.ok()) << parent.error();
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const auto before = platform::readFileBytes(settings);
        const auto child =
            deadline::startWithin({.program = lamina,
                                   .environment = {{"TMPDIR", *parent},
                                                   {"QT_QPA_PLATFORM", "offscreen"},
                                                   {"ASAN_OPTIONS", "detect_leaks=0"}}});
        ASSERT_TRUE(child.ok()) << child.error();
        const std::string session = sessionFolderIn(*parent);
        EXPECT_FALSE(session.empty()) << "no session folder in " << *parent;
        // The handler follows the folder at once; give the window time to come up as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(child->pid, signal);
        const auto status = deadline::waitWithin(*child);
        ASSERT_TRUE(status.ok()) << status.error();
        EXPECT_EQ(*status, 128 + signal);
        EXPECT_FALSE(session.empty() || fs::exists(session)) << session;
        const auto after = platform::readFileBytes(settings);
        EXPECT_EQ(before.ok() ? *before : "", after.ok() ? *after : "")
            << "the settings are written only by the program's own exit";
    }
    fs::remove_all(*parent);
}

} // namespace
} // namespace lm::program
