// The driver's "effective" stage end to end: lamina-driver on a scratch folder, as anyone
// reproducing a run would call it.

#include "calc_fixture.h"
#include "platform/atomic_file.h"
#include "platform/process.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lm::calc {
namespace {

using testing::CalcFixture;

class DriverEffectiveTest : public ::testing::Test, public CalcFixture
{
protected:
    const std::string driver = std::string(LM_BIN_DIR) + "/lamina-driver";

    int runDriver(std::vector<std::string> args)
    {
        args.push_back(folder);
        platform::ProcessRequest request{.program = driver, .arguments = args};
        request.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
        auto status = platform::runProcess(request);
        return status.ok() ? status.value() : -1;
    }

    std::vector<std::string> lines(const std::string &name)
    {
        auto l = platform::readCp1250Lines(folder + name);
        return l.ok() ? l.value() : std::vector<std::string>{};
    }
};

TEST_F(DriverEffectiveTest, SixSchemesGiveSixSummaryBlocksAndEveryTraceFile)
{
    ASSERT_TRUE(platform::fileExists(driver)) << driver;
    ASSERT_EQ(runDriver({"--until", "effective", "--schemes", "6"}), 0);
    const auto summary = lines("Wyniki.txt");
    const auto blocks = std::count_if(summary.begin(), summary.end(), [](const std::string &l) {
        return l.rfind("SCHEMAT OBCIĄŻENIA Nr ", 0) == 0;
    });
    EXPECT_EQ(blocks, 6);
    for (const char *name : {"Iteracje.lmx",
                             "Anal_uszt.lmx",
                             "Wspolusz.lmx",
                             "Grubosci.lmx",
                             "Wytrzyma.lmx",
                             "Wyboczel.lmx"})
        EXPECT_TRUE(platform::fileExists(folder + name)) << name;
}

TEST_F(DriverEffectiveTest, ATraceFileThatCannotBeWrittenIsSaidAndTheRunFails)
{
    ASSERT_TRUE(platform::fileExists(driver)) << driver;
    // A folder where the summary goes: the file cannot be written in its place.
    ASSERT_EQ(::mkdir((folder + "Wyniki.txt").c_str(), 0755), 0);
    const std::string err = folder + "stderr.txt";
    const int raw = std::system(
        ("ASAN_OPTIONS=detect_leaks=0 " + driver + " --until effective " + folder + " 2>" + err)
            .c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    // The driver writes its messages in UTF-8.
    const auto messages = platform::splitLines(platform::readFileBytes(err).value());
    const std::string expected = "UWAGA! | Nie można zapisać pliku " + folder
                                 + "Wyniki.txt (a folder stands at " + folder + "Wyniki.txt)";
    EXPECT_EQ(std::count(messages.begin(), messages.end(), expected), 1)
        << ::testing::PrintToString(messages);
    // The other listings are written all the same.
    EXPECT_TRUE(platform::fileExists(folder + "Iteracje.lmx"));
    ::rmdir((folder + "Wyniki.txt").c_str());
}

TEST_F(DriverEffectiveTest, SchemeCountOutsideTheBoxIsRefused)
{
    ASSERT_TRUE(platform::fileExists(driver)) << driver;
    EXPECT_EQ(runDriver({"--until", "effective", "--schemes", "7"}), 2);
    EXPECT_EQ(runDriver({"--until", "effective", "--schemes"}), 2);
    EXPECT_FALSE(platform::fileExists(folder + "Wyniki.txt"));
}

} // namespace
} // namespace lm::calc
