// The scripted driver, run as the tests and benchmarks run it.

#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "scratch_folder.h"
#include "tests/guarded_run.h"
#include "tests/link_chain.h"
#include "tests/stand_in_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lm::design {
namespace {

using test::ScratchFolder;

const std::string kDriver = std::string(LM_BIN_DIR) + "/lamina-driver";
const std::string kHandFile = std::string(LM_TEST_DATA_DIR) + "/LM_hand.cfg";

using DriverRun = deadline::GuardedRun;

/// Runs the driver with `arguments`, its output caught in `scratch`.
DriverRun runDriver(const ScratchFolder &scratch, std::vector<std::string> arguments)
{
    return deadline::runGuarded(kDriver, std::move(arguments), scratch.path());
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
    DriverRun r = runDriver(scratch, {"--until", "settings", dir.path()});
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
    DriverRun r = runDriver(scratch, {"--until", "settings", "--dump", dir.path()});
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

    DriverRun r = runDriver(scratch, {"--until", "settings", dir.path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("UWAGA | Nie można odczytać pliku ustawień LM.cfg (64 wiersze zamiast "
                         "65).\\nPlik zachowano jako LM.cfg.bad.\\nPrzyjęto ustawienia "
                         "początkowe programu.\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(bytesOf(dir.file("LM.cfg.bad")), bad);
    // The first settings, written back by the exit.
    EXPECT_EQ(bytesOf(dir.file("LM.cfg")), bytesOf(std::string(LM_SOURCE_DIR) + "/data/LM.cfg"));
}

// An LM.cfg the system cannot follow to its end is no missing file: the start tells the read's own
// cause, as the save at the exit tells its own.
TEST(Driver, AnLmCfgInALoopIsToldByItsCauseAtTheStartAndAtTheExit)
{
    const struct
    {
        const char *what;
        int links; ///< in a row, the last leading to a file (0: a link to itself)
    } cases[] = {
        {"a link to itself", 0},
        {"one link more than the system follows", testfiles::kLinksFollowed + 1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        ScratchFolder scratch;
        if (c.links == 0) {
            std::filesystem::create_symlink("LM.cfg", dir.file("LM.cfg"));
        } else {
            ASSERT_TRUE(platform::writeFileAtomically(dir.file("LM.cfg.plik"), bytesOf(kHandFile)));
            testfiles::makeLinkChain(dir.file("LM.cfg"), c.links, "LM.cfg.plik");
        }
        const DriverRun r = runDriver(scratch, {"--until", "settings", dir.path()});
        EXPECT_EQ(r.status, 1) << "the settings could not be saved";
        EXPECT_EQ(r.err,
                  "UWAGA | Nie można odczytać pliku ustawień LM.cfg (zbyt wiele poziomów dowiązań "
                  "symbolicznych).\\nPrzyjęto ustawienia początkowe programu.\n"
                  "UWAGA! | Nie zapisano ustawień w pliku LM.cfg:\\nzbyt wiele poziomów "
                  "dowiązań symbolicznych: "
                      + dir.file("LM.cfg") + "\n");
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("LM.cfg")));
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(dir.file("LM.cfg.bad"))));
    }
}

TEST(Driver, BadUsageAndUnusableFoldersExitWithTwo)
{
    ScratchFolder scratch;
    ScratchFolder dir;
    ASSERT_TRUE(platform::writeFileAtomically(scratch.file("bad.answers"), "GM8 fyb 300\n"));
    const std::vector<std::vector<std::string>> usages = {
        {},
        {"--until", "nowhere", dir.path()},
        {"--bogus", dir.path()},
        {"/nonexistent/folder"},
        {"--answers", scratch.file("missing.answers"), dir.path()},
        {"--answers", scratch.file("bad.answers"), dir.path()},
        {dir.path(), dir.path()},
    };
    for (const std::vector<std::string> &args : usages) {
        SCOPED_TRACE(::testing::PrintToString(args));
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
        scratch, {"--until", "settings", "--answers", scratch.file("a.answers"), dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
}

// The user steel's file may be what is no file: an endless device, a FIFO nobody writes to, a
// folder. The GM8 dialog of steel grade 36 then shows what a missing Istal.txt gives, at once,
// and the file is left as it was.
TEST(Driver, AnIstalTxtThatIsNoRegularFileIsTakenAsMissing)
{
    namespace fs = std::filesystem;
    ScratchFolder dir;
    ScratchFolder scratch;
    auto settings = platform::readCp1250Lines(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
    ASSERT_TRUE(settings.ok());
    settings.value()[42] = " 36           Nrstali";
    ASSERT_TRUE(platform::writeCp1250Lines(dir.file("LM.cfg"), *settings));
    const std::string istal = dir.file("Istal.txt");

    // Without the file the boxes keep the grade's empty strengths, and OK refuses them.
    const DriverRun missing = runDriver(scratch, {"--until", "section", "--dump", dir.path()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "Lamina | Granica plastyczności fyb musi leżeć w przedziale od 100 do 1000 N/mm2.\n");

    const auto &standIns = testfiles::kStandInFiles;

    for (const auto &standIn : standIns) {
        SCOPED_TRACE(standIn.name);
        standIn.make(istal);
        const DriverRun r = runDriver(scratch, {"--until", "section", "--dump", dir.path()});
        EXPECT_EQ(r.status, missing.status);
        EXPECT_EQ(r.err, missing.err);
        EXPECT_EQ(r.out, missing.out);
        EXPECT_EQ(fs::symlink_status(istal).type(), standIn.left);
        fs::remove(istal);
    }
}

// The section stage's OK that cannot write its files names those that failed, each with its path
// and why, once, in the section window's words.
TEST(Driver, ASectionFileThatCannotBeWrittenIsNamedWithItsCause)
{
    namespace fs = std::filesystem;
    ScratchFolder dir;
    ScratchFolder scratch;
    auto settings = platform::readCp1250Lines(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
    ASSERT_TRUE(settings.ok());
    ASSERT_TRUE(platform::writeCp1250Lines(dir.file("LM.cfg"), *settings));

    const struct
    {
        const char *file; ///< a folder stands in its place
        const char *what;
        const char *written; ///< a file of the OK written all the same
    } cases[] = {
        {"Geom.lmx", "pliku opisu przekroju", "Opis.lmx"},
        {"LMrysrob.bmp", "szkicu przekroju", "Geom.lmx"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove(dir.file(c.file));
        ASSERT_TRUE(fs::create_directory(dir.file(c.file)));
        const DriverRun r = runDriver(scratch, {"--until", "section", dir.path()});
        EXPECT_EQ(r.status, 1);
        // The driver writes a message on one line.
        const std::string message = std::string("UWAGA: | Nie można zapisać ") + c.what + " "
                                    + dir.file(c.file) + " (w miejscu pliku jest folder).";
        const std::vector<std::string> lines = platform::splitLines(r.err);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), message), 1) << r.err;
        EXPECT_EQ(std::count_if(lines.begin(),
                                lines.end(),
                                [](const std::string &l) { return l.starts_with("UWAGA: |"); }),
                  1)
            << r.err;
        EXPECT_TRUE(platform::fileExists(dir.file(c.written)));
        fs::remove(dir.file(c.file));
    }
}

} // namespace
} // namespace lm::design
