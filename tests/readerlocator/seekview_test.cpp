// The built locator run as the main program runs it, against desktop settings laid out in the
// test's own folder.
#include "platform/atomic_file.h"
#include "platform/process.h"
#include "readerlocator/app_paths_registry.h"
#include "readerlocator/desktop_handler.h"
#include "scratch_tree.h"
#include "tests/bounded_files.h"
#include "tests/deadline.h"
#include "tests/stand_in_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lm::locator {
namespace {

std::string replaceRoot(std::string text, const std::string &root)
{
    for (auto at = text.find("{root}"); at != std::string::npos; at = text.find("{root}"))
        text.replace(at, 6, root);
    return text;
}

class Seekview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_program = m_tree.folder("prog/") + "seekview";
        // A copy of its own, so that the override file beside it belongs to this test alone.
        std::filesystem::copy_file(std::string(LM_BIN_DIR) + "/seekview", m_program);
        m_tree.folder("bin");
        m_tree.folder("tmp");
    }

    /// Runs the locator with the tree as the desktop; the exit status.
    int run(std::vector<std::pair<std::string, std::string>> extra = {},
            const std::string &temporaryFolder = "tmp/")
    {
        const std::string r = m_tree.root();
        std::vector<std::pair<std::string, std::string>> env = {{"HOME", r + "home"},
                                                                {"XDG_CONFIG_HOME", r + "config"},
                                                                {"XDG_CONFIG_DIRS", r + "etc"},
                                                                {"XDG_DATA_HOME", r + "data"},
                                                                {"XDG_DATA_DIRS", r + "share"},
                                                                {"XDG_CURRENT_DESKTOP", ""},
                                                                {"PATH", r + "bin"},
                                                                {"TMPDIR", r + temporaryFolder}};
        env.insert(env.end(), extra.begin(), extra.end());
        auto status = deadline::runWithin(
            {.program = m_program, .arguments = {" "}, .environment = env, .workingDirectory = r});
        EXPECT_TRUE(status.ok()) << status.error();
        return status.ok() ? *status : -1;
    }

    std::string readerPathFile() const
    {
        auto bytes = platform::readFileBytes(m_tree.root() + "tmp/FORT.99");
        return bytes ? *bytes : "(no file)";
    }

    /// A registered handler of PDF files whose program is `program` (relative to the tree).
    void registerHandler(const std::string &program)
    {
        m_tree.program(program);
        m_tree.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=r.desktop\n");
        m_tree.write("share/applications/r.desktop",
                     "[Desktop Entry]\nType=Application\nName=R\nExec=\"" + m_tree.root() + program
                         + "\" %U\nMimeType=application/pdf;\n");
    }

    testing::ScratchTree m_tree;
    std::string m_program;
};

TEST_F(Seekview, ReaderPathLineForEachDesktop)
{
    struct Case
    {
        const char *name;
        std::string handler;      ///< program of a registered handler, "" for none
        std::string overrideFile; ///< content of seekview.cfg, "" for no file
        bool xdgOpen;             ///< an xdg-open in PATH
        std::string expected;     ///< the whole file
    } cases[] = {
        {"registered handler", "bin/reader", "", true, "{root}bin/reader\r\n"},
        {"path with blanks",
         "My Programs/pdf reader",
         "",
         false,
         "{root}My Programs/pdf reader\r\n"},
        {"path with a comma is written whole", "a,b/reader", "", false, "{root}a,b/reader\r\n"},
        {"no handler: xdg-open", "", "", true, "{root}bin/xdg-open\r\n"},
        {"nothing at all: the not-found line",
         "",
         "",
         false,
         " nie zostal znaleziony opis rejestru\r\n"},
        {"override with quotes and references beats the handler",
         "bin/reader",
         "\"%LM_TEST_SITE%/Reader %LM_TEST_KIND%/reader\"\r\n",
         true,
         "/opt/site/Reader PDF/reader\r\n"},
        {"override naming an unset variable",
         "",
         "%LM_TEST_UNSET_VARIABLE%/usr/bin/reader\n",
         false,
         "/usr/bin/reader\r\n"},
        {"empty override is no override", "bin/reader", "\r\n", false, "{root}bin/reader\r\n"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string r = m_tree.root();
        std::filesystem::remove_all(r + "config");
        std::filesystem::remove_all(r + "share");
        std::filesystem::remove_all(r + "bin");
        std::filesystem::remove(r + "prog/seekview.cfg");
        m_tree.folder("bin");
        if (!c.handler.empty())
            registerHandler(c.handler);
        if (!c.overrideFile.empty())
            m_tree.write("prog/seekview.cfg", c.overrideFile);
        if (c.xdgOpen)
            m_tree.program("bin/xdg-open");
        EXPECT_EQ(run({{"LM_TEST_SITE", "/opt/site"}, {"LM_TEST_KIND", "PDF"}}), 0);
        EXPECT_EQ(readerPathFile(), replaceRoot(c.expected, r));
    }
}

// The override file, the desktop's mimeapps.list and the handler's entry may each be what is no
// file: an endless device, a FIFO nobody writes to, a folder. Each is passed over at once, as if
// it were not there, and left as it was.
TEST_F(Seekview, WhatIsNoRegularFileCountsAsNoFile)
{
    namespace fs = std::filesystem;

    const auto &standIns = testfiles::kStandInFiles;

    const struct
    {
        const char *file;
        const char *expected; ///< the answer without that file
    } roles[] = {
        {"prog/seekview.cfg", "{root}bin/reader\r\n"},
        // The entry itself lists the type.
        {"config/mimeapps.list", "{root}bin/reader\r\n"},
        {"share/applications/r.desktop", "{root}bin/xdg-open\r\n"},
    };

    for (const auto &role : roles) {
        for (const auto &standIn : standIns) {
            SCOPED_TRACE(std::string(role.file) + " is " + standIn.name);
            const std::string r = m_tree.root();
            for (const char *dir : {"config", "share", "bin", "prog/seekview.cfg"})
                fs::remove_all(r + dir);
            m_tree.folder("bin");
            m_tree.program("bin/xdg-open");
            registerHandler("bin/reader");
            fs::remove(r + role.file);
            standIn.make(r + role.file);

            EXPECT_EQ(run(), 0);
            EXPECT_EQ(readerPathFile(), replaceRoot(role.expected, r));
            EXPECT_EQ(fs::symlink_status(r + role.file).type(), standIn.left);
        }
    }
}

// The override file, a mimeapps.list and a desktop entry are each read up to their bounds; a
// file beyond them is passed over as if it were not there.
TEST_F(Seekview, AFileBeyondItsBoundsCountsAsNoFile)
{
    const std::string r = m_tree.root();

    const struct
    {
        const char *file;
        std::string base;
        platform::TextBounds bounds;
        const char *read;   ///< the answer with the file read
        const char *passed; ///< the answer without it
        bool linesBounded = true;
    } roles[] = {
        // Only the first line of the override file counts: its size alone is bounded.
        {"prog/seekview.cfg",
         r + "bin/other\n",
         {kReaderOverrideMaxBytes, kReaderOverrideMaxBytes / 2},
         "{root}bin/other\r\n",
         "{root}bin/reader\r\n",
         false},
        // The other entry lists no type: only the mimeapps.list leads to it.
        {"config/mimeapps.list",
         "[Default Applications]\napplication/pdf=o.desktop\n",
         kKeyFileBounds,
         "{root}bin/other\r\n",
         "{root}bin/reader\r\n"},
        {"share/applications/r.desktop",
         "[Desktop Entry]\nType=Application\nName=R\nExec=" + r
             + "bin/reader %U\nMimeType=application/pdf;\n",
         kKeyFileBounds,
         "{root}bin/reader\r\n",
         "{root}bin/xdg-open\r\n"},
    };

    for (const auto &role : roles) {
        for (const auto &c : testfiles::boundCases(role.bounds, role.base)) {
            if (c.lines > role.bounds.maxLines && !role.linesBounded)
                continue;
            SCOPED_TRACE(std::string(role.file) + " " + c.name);
            for (const char *dir : {"config", "share", "bin", "prog/seekview.cfg"})
                std::filesystem::remove_all(r + dir);
            m_tree.folder("bin");
            m_tree.program("bin/xdg-open");
            m_tree.program("bin/other");
            registerHandler("bin/reader");
            m_tree.write("share/applications/o.desktop",
                         "[Desktop Entry]\nType=Application\nName=O\nExec=" + r + "bin/other %U\n");
            m_tree.write(role.file, testfiles::paddedFile(role.base, c.lines, c.bytes));
            EXPECT_EQ(run(), 0);
            EXPECT_EQ(readerPathFile(), replaceRoot(c.reads ? role.read : role.passed, r));
        }
    }
}

TEST_F(Seekview, ReplacesAnEarlierFile)
{
    m_tree.write("tmp/FORT.99", "/old/reader\r\n");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(readerPathFile(), " nie zostal znaleziony opis rejestru\r\n");
    // Written whole through a temporary name: nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_tree.root() + "tmp"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Seekview, AnEarlierFileThatCannotBeReplacedFailsTheRun)
{
    // A read-only answer of somebody else's: refused, then removed, so no answer is left that
    // this run did not give.
    m_tree.write("tmp/FORT.99", "/planted/reader\r\n");
    ::chmod((m_tree.root() + "tmp/FORT.99").c_str(), 0444);
    EXPECT_NE(run(), 0);
    EXPECT_EQ(readerPathFile(), "(no file)");

    // A folder in its place can be neither replaced nor removed.
    m_tree.folder("tmp/FORT.99/x");
    EXPECT_NE(run(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_tree.root() + "tmp/FORT.99"));
    std::filesystem::remove_all(m_tree.root() + "tmp/FORT.99");
}

TEST_F(Seekview, AnotherUsersFileInASharedFolderFailsTheRun)
{
    // The shared temporary folder of a system: world-writable with the sticky bit, an answer
    // planted by another user. The locator runs as an ordinary user.
    if (::geteuid() != 0 || !platform::isExecutableFile("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs the superuser to plant a file as another user";
    m_tree.write("tmp/FORT.99", "/planted/reader\r\n");
    for (const std::string dir : {"", "prog/", "tmp/"})
        ::chmod((m_tree.root() + dir).c_str(), dir == "tmp/" ? 01777 : 0755);
    auto status = deadline::runWithin(
        {.program = "/usr/bin/setpriv",
         .arguments = {"--reuid=65534", "--regid=65534", "--clear-groups", m_program, " "},
         .environment = {{"TMPDIR", m_tree.root() + "tmp/"},
                         {"PATH", m_tree.root() + "bin"},
                         {"HOME", m_tree.root() + "home"}}});
    ASSERT_TRUE(status.ok()) << status.error();
    EXPECT_NE(*status, 0);
    EXPECT_EQ(readerPathFile(), "/planted/reader\r\n") << "not ours to remove";
}

TEST_F(Seekview, MissingTemporaryFolderWritesNothing)
{
    EXPECT_EQ(run({}, "no-such-folder/"), 0);
    EXPECT_FALSE(std::filesystem::exists(m_tree.root() + "no-such-folder"));
}

} // namespace
} // namespace lm::locator
