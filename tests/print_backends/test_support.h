#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lm::print::testing {

/// The one Qt application object of the test run (offscreen, as the test environment sets it).
inline QApplication &application()
{
    // Without a desktop session Qt would make its runtime folder in /tmp; keep it with the output.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        static const std::filesystem::path runtime =
            std::filesystem::path(LM_TEST_OUTPUT_DIR) / "print_backends" / "runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    static int argc = 1;
    static char name[] = "print_backends_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

/// A fresh folder for the running test under the build's test output folder, named after `name`
/// and the test (ctest runs tests side by side); PNG pictures written there stay for a person to
/// look at.
inline std::string outputFolder(const std::string &name)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path p = std::filesystem::path(LM_TEST_OUTPUT_DIR) / "print_backends"
                              / (name + "-" + (test ? test->name() : "setup"));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string() + "/";
}

} // namespace lm::print::testing
