// The driver's "effective" stage end to end: lamina-driver on a scratch folder, as anyone
// reproducing a run would call it.

#include "calc_fixture.h"
#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "tests/guarded_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lm::calc {
namespace {

using testing::CalcFixture;

class DriverEffectiveTest : public ::testing::Test, public CalcFixture
{
protected:
    const std::string driver = std::string(LM_BIN_DIR) + "/lamina-driver";

    /// Runs the driver on `folder` with `args`; what it says on its standard error is kept.
    int runDriver(std::vector<std::string> args)
    {
        args.push_back(folder);
        const deadline::GuardedRun r = deadline::runGuarded(
            driver, std::move(args), folder, {{"ASAN_OPTIONS", "detect_leaks=0"}});
        messages = platform::splitLines(r.err);
        return r.status;
    }

    std::vector<std::string> messages;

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
    EXPECT_EQ(runDriver({"--until", "effective"}), 1);
    // The sentence and the path are said once, the cause after them, in UTF-8 as the driver
    // writes its messages.
    const std::string expected =
        "UWAGA! | Nie można zapisać pliku " + folder + "Wyniki.txt (w miejscu pliku jest folder)";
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

/// An input a member cannot have, put into the installed settings: the driver refuses it with
/// its message before anything is computed, and keeps LM.cfg as it was.
struct RefusedInput
{
    const char *name;
    std::vector<std::pair<int, std::string>> lines; ///< line number (1-based), its text
    std::string message;
};

const RefusedInput kRefusedInputs[] = {
    {"length 0",
     {{41, " 0             6000 Dlugosc"}},
     "UWAGA! | Długość elementu musi być liczbą całkowitą od 1 do 32767."},
    {"mu 0",
     {{39, "0.000"}},
     "UWAGA! | Współczynnik długości wyboczeniowej μy (w płaszczyźnie xz) musi być liczbą "
     "większą od 0 i nie większą od 20."},
    {"mu -1",
     {{40, "-1.000"}},
     "UWAGA! | Współczynnik długości wyboczeniowej μz (w płaszczyźnie xy) musi być liczbą "
     "większą od 0 i nie większą od 20."},
    {"bracing spacing 0",
     {{47, " 1             0            Stezenia"}},
     "UWAGA! | Rozstaw stężeń musi być liczbą całkowitą od 1 do 32767."},
    // C 300x70x20 t1.2: hw/t = (300 - 1.2) / 1.2 = 249.
    {"hw/t 249 with the support check",
     {{6, "120   12   0"},
      {7, "3000   700   200   0   0   0   0"},
      {46, " 10           Kod_podparcia"}},
     "UWAGA: | Przekroczona smukłość środnika hw/t > 200: nośność środnika na podporze nie może "
     "być sprawdzona (EN 1993-1-3, 6.1.7)"},
    // 4e8 kNm, in tenths.
    {"a huge My",
     {{10, "0   4000000000   0   0   0"}},
     "UWAGA! | Moment My.1 schematu 1 musi być liczbą od -100000 do 100000 kNm."},
};

TEST_F(DriverEffectiveTest, ImpossibleMemberDataIsRefusedBeforeAnyComputation)
{
    ASSERT_TRUE(platform::fileExists(driver)) << driver;
    auto installed = platform::readCp1250Lines(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
    ASSERT_TRUE(installed.ok());
    for (const RefusedInput &k : kRefusedInputs) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> cfg = *installed;
        for (const auto &[number, text] : k.lines)
            cfg[static_cast<std::size_t>(number - 1)] = text;
        for (const char *name : {"Iteracje.lmx", "Wyniki.txt", "LME.wyd", "Geom.lmx"})
            platform::removeFile(folder + name);
        ASSERT_TRUE(platform::writeCp1250Lines(folder + "LM.cfg", cfg));
        const auto before = platform::readFileBytes(folder + "LM.cfg");
        EXPECT_EQ(runDriver({"--until", "report"}), 1);
        EXPECT_NE(std::find(messages.begin(), messages.end(), k.message), messages.end())
            << ::testing::PrintToString(messages);
        // No computation: no trace file, no report; the settings as they were.
        for (const char *name : {"Iteracje.lmx", "Wyniki.txt", "LME.wyd"})
            EXPECT_FALSE(platform::fileExists(folder + name)) << name;
        EXPECT_EQ(platform::readFileBytes(folder + "LM.cfg").value(), before.value());
    }
}

} // namespace
} // namespace lm::calc
