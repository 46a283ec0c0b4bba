// The driver's "effective" stage end to end: lamina-driver on a scratch folder, as anyone
// reproducing a run would call it.

#include "calc_fixture.h"
#include "platform/atomic_file.h"
#include "platform/process.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

TEST_F(DriverEffectiveTest, SchemeCountOutsideTheBoxIsRefused)
{
    ASSERT_TRUE(platform::fileExists(driver)) << driver;
    EXPECT_EQ(runDriver({"--until", "effective", "--schemes", "7"}), 2);
    EXPECT_EQ(runDriver({"--until", "effective", "--schemes"}), 2);
    EXPECT_FALSE(platform::fileExists(folder + "Wyniki.txt"));
}

} // namespace
} // namespace lm::calc
