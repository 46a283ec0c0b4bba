// The driver's "checks" stage end to end: lamina-driver on a scratch folder with the installed
// settings (a lipped channel whose first scheme carries a transverse load, so LM_CorMom opens).

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace lm::checks {
namespace {

class DriverChecksTest : public ::testing::Test
{
protected:
    const std::string driver = std::string(LM_BIN_DIR) + "/lamina-driver";
    std::string folder;  ///< the program folder the driver works in
    std::string scratch; ///< answers and captured output
    std::string out, err;

    void SetUp() override
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-driver-checks");
        folder = dir.ok() ? dir.value() : platform::systemTemporaryDirectory();
        auto other = platform::createPrivateTemporaryDirectory("lm-driver-checks-io");
        scratch = other.ok() ? other.value() : folder;
    }

    void TearDown() override
    {
        platform::removeFolderShallow(folder);
        platform::removeFolderShallow(scratch);
    }

    int runDriver(std::vector<std::string> args, const std::string &answers = {})
    {
        if (!answers.empty()) {
            const std::string path = scratch + "run.answers";
            EXPECT_TRUE(platform::writeFileAtomically(path, answers).ok());
            args.insert(args.begin(), {"--answers", path});
        }
        std::string command = "ASAN_OPTIONS=detect_leaks=0 " + driver;
        for (const std::string &a : args)
            command += " " + a;
        command += " " + folder + " >" + scratch + "out.txt 2>" + scratch + "err.txt";
        const int raw = std::system(command.c_str());
        out = textOf(scratch + "out.txt");
        err = textOf(scratch + "err.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    static std::string textOf(const std::string &path)
    {
        auto bytes = platform::readFileBytes(path);
        return bytes.ok() ? *bytes : std::string();
    }

    bool dumped(const std::string &fragment) const
    {
        return out.find(fragment) != std::string::npos;
    }
};

TEST_F(DriverChecksTest, ChecksStageDumpsFiniteCheckValues)
{
    ASSERT_TRUE(platform::fileExists(driver)) << driver;
    ASSERT_EQ(runDriver({"--until", "checks", "--schemes", "3", "--dump"}), 0) << err;
    for (const char *field : {"\"ChiY\":[0,0.", "\"ShearResistance\":[0,", "\"LtbMethod\":[0,1,"})
        EXPECT_TRUE(dumped(field)) << field;
    // A value that is not finite would be written as null.
    EXPECT_FALSE(dumped("null"));
    EXPECT_TRUE(platform::fileExists(folder + "Scinanie.lmx"));
}

TEST_F(DriverChecksTest, EffectiveStageLeavesTheChecksOut)
{
    ASSERT_EQ(runDriver({"--until", "effective", "--dump"}), 0) << err;
    EXPECT_TRUE(dumped("\"ChiY\":[0,0,0,0,0,0,0]"));
    EXPECT_FALSE(platform::fileExists(folder + "Scinanie.lmx"));
}

TEST_F(DriverChecksTest, AnswersNameTheDataModelFields)
{
    // A refused Mcr, then the next set of answers: method 0 with 12,5 kNm.
    const std::string answers = "LM_CorMom.method = 0\n"
                                "LM_CorMom.CriticalMoment = 0.01\n"
                                "LM_CorMom.CriticalMoment = 12,5\n";
    ASSERT_EQ(runDriver({"--until", "checks", "--dump"}, answers), 0) << err;
    EXPECT_TRUE(dumped("\"CriticalMoment\":[0,12.5,")) << out.substr(0, 200);
    EXPECT_TRUE(dumped("\"LtbMethod\":[0,0,"));
    EXPECT_NE(err.find("Musisz podać wartośc Momentu krytycznego Mcr"), std::string::npos) << err;
}

TEST_F(DriverChecksTest, BackInTheLtbDialogStopsTheRun)
{
    EXPECT_EQ(runDriver({"--until", "checks"}, "LM_CorMom.button = back\n"), 1);
    EXPECT_FALSE(platform::fileExists(folder + "Scinanie.lmx"));
}

TEST_F(DriverChecksTest, EndButtonOfTheShearNoticeSavesTheSettings)
{
    // The installed settings with Vz of scheme 1 (line 10, tenths of kN) far beyond any web,
    // within the range a box takes.
    auto installed = platform::readFileBytes(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
    ASSERT_TRUE(installed.ok());
    std::string cfg = *installed;
    std::size_t at = 0;
    for (int line = 1; line < 10; ++line)
        at = cfg.find("\r\n", at) + 2;
    const std::size_t end = cfg.find("\r\n", at);
    cfg.replace(at, end - at, "0   0   0   0   900000");
    ASSERT_TRUE(platform::writeFileAtomically(folder + "LM.cfg", cfg).ok());
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(folder + "LM.cfg", past);

    EXPECT_EQ(runDriver({"--until", "checks"}, "LME_DuzeV.button = end\n"), 1) << err;
    EXPECT_GT(std::filesystem::last_write_time(folder + "LM.cfg"), past);
    EXPECT_FALSE(platform::fileExists(folder + "Scinanie.lmx"));
    // Back instead: the run stops without saving.
    std::filesystem::last_write_time(folder + "LM.cfg", past);
    EXPECT_EQ(runDriver({"--until", "checks"}, "LME_DuzeV.button = back\n"), 1) << err;
    EXPECT_EQ(std::filesystem::last_write_time(folder + "LM.cfg"), past);
}

TEST_F(DriverChecksTest, UnknownAnswersAreRefused)
{
    for (const char *answers : {"LM_Nowhere.button = ok\n",
                                "LM_CorMom.Mcr = 3\n",
                                "LME_Podpar0.button = back\n",
                                "LM_SkrB.button = back\n"}) {
        SCOPED_TRACE(answers);
        EXPECT_EQ(runDriver({"--until", "checks"}, answers), 2);
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(err.rfind("lamina-driver: ", 0), 0u) << err;
    }
}

} // namespace
} // namespace lm::checks
