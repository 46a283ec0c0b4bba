// The scripted driver, run as the tests and benchmarks run it.

#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace lm::design {
namespace {

using test::ScratchFolder;

const std::string kDriver = std::string(LM_BIN_DIR) + "/lamina-driver";
const std::string kHandFile = std::string(LM_TEST_DATA_DIR) + "/LM_hand.cfg";

struct DriverRun
{
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the driver with `arguments` (no quoting needed: scratch paths hold no blanks).
DriverRun runDriver(const ScratchFolder &scratch, const std::string &arguments)
{
    const std::string out = scratch.file("stdout.txt");
    const std::string err = scratch.file("stderr.txt");
    int raw = std::system((kDriver + " " + arguments + " >" + out + " 2>" + err).c_str());
    DriverRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const auto textOf = [](const std::string &path) {
        auto bytes = platform::readFileBytes(path);
        return bytes.ok() ? *bytes : std::string();
    };
    r.out = textOf(out);
    r.err = textOf(err);
    return r;
}

std::string bytesOf(const std::string &path)
{
    auto bytes = platform::readFileBytes(path);
    return bytes.ok() ? *bytes : std::string("<unreadable>");
}

TEST(Driver, SettingsStageWritesAHandWrittenFileBackByteIdentical)
{
    ScratchFolder dir;
    ScratchFolder scratch;
    ASSERT_TRUE(platform::writeFileAtomically(dir.file("LM.cfg"), bytesOf(kHandFile)));
    DriverRun r = runDriver(scratch, "--until settings " + dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(bytesOf(dir.file("LM.cfg")), bytesOf(kHandFile));
    EXPECT_EQ(r.err.find("LM.cfg"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST(Driver, DumpIsOneJsonObjectWithEveryArrayWhole)
{
    ScratchFolder dir;
    ScratchFolder scratch;
    ASSERT_TRUE(platform::writeFileAtomically(dir.file("LM.cfg"), bytesOf(kHandFile)));
    DriverRun r = runDriver(scratch, "--until settings --dump " + dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.front(), '{');
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
    for (const char *part : {
             "\"ReportHeaderLine1\":\"  Hala, segment A\"",
             "\"ReportHeaderLine2\":\"Płatew \\\"dachowa\\\" – poz. 2\"",
             "\"Thickness\":1.5,",
             "\"BendRadii\":[0,2.2,3,3.5,0,0]",
             "\"LoadCharacterMy\":[1,2,0,0,0,0]",
             "\"MomentYDiagram\":[[0,0,0],[0,2,0],[0,0,0],[0,1,0],",
             "\"SchemeCount\":1,",
             "\"EffectiveInertiaMy\":{\"Jx\":0,\"Jy\":0,\"Jxy\":0}",
             "\"TransverseLoad\":[0,1.23,0.53,0,0,0,0]",
         }) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
}

TEST(Driver, ABadSettingsFileIsKeptAndTheMessageGoesToStandardError)
{
    ScratchFolder dir;
    ScratchFolder scratch;
    auto lines = platform::readCp1250Lines(kHandFile);
    ASSERT_TRUE(lines.ok());
    lines.value().pop_back();
    ASSERT_TRUE(platform::writeCp1250Lines(dir.file("LM.cfg"), *lines));
    const std::string bad = bytesOf(dir.file("LM.cfg"));

    DriverRun r = runDriver(scratch, "--until settings " + dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("UWAGA | Nie można odczytać pliku ustawień LM.cfg (64 wierszy zamiast "
                         "65).\\nPlik zachowano jako LM.cfg.bad.\\nPrzyjęto ustawienia "
                         "początkowe programu.\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(bytesOf(dir.file("LM.cfg.bad")), bad);
    // The first settings, written back by the exit.
    EXPECT_EQ(bytesOf(dir.file("LM.cfg")), bytesOf(std::string(LM_SOURCE_DIR) + "/data/LM.cfg"));
}

TEST(Driver, BadUsageAndUnusableFoldersExitWithTwo)
{
    ScratchFolder scratch;
    ScratchFolder dir;
    ASSERT_TRUE(platform::writeFileAtomically(scratch.file("bad.answers"), "GM8 fyb 300\n"));
    for (const std::string &args :
         {std::string(""),
          std::string("--until nowhere ") + dir.path(),
          std::string("--bogus ") + dir.path(),
          std::string("/nonexistent/folder"),
          std::string("--answers ") + scratch.file("missing.answers") + " " + dir.path(),
          std::string("--answers ") + scratch.file("bad.answers") + " " + dir.path(),
          dir.path() + " " + dir.path()}) {
        SCOPED_TRACE(args);
        DriverRun r = runDriver(scratch, args);
        EXPECT_EQ(r.status, 2);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_EQ(r.err.rfind("lamina-driver: ", 0), 0u);
    }
    EXPECT_FALSE(platform::fileExists(dir.file("LM.cfg")));
}

TEST(Driver, AnswersFileOfTheDocumentedFormIsAccepted)
{
    ScratchFolder dir;
    ScratchFolder scratch;
    ASSERT_TRUE(platform::writeFileAtomically(dir.file("LM.cfg"), bytesOf(kHandFile)));
    ASSERT_TRUE(platform::writeFileAtomically(scratch.file("a.answers"),
                                              "# user steel\nGM8.name = \" Moja, stal\"\n"
                                              "GM8.fyb = 300\n\nGM8.fu=400\n"));
    DriverRun r = runDriver(
        scratch, "--until settings --answers " + scratch.file("a.answers") + " " + dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace
} // namespace lm::design
