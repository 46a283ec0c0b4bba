// The brochure button's click, run against the real locator in a program folder of the test's
// own, with a stand-in reader that records the arguments it was given.
#include "app/design/brochure.h"

#include "platform/atomic_file.h"
#include "readerlocator/reader_path_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace lm::design {
namespace {

namespace fs = std::filesystem;

TEST(ReadTextItem, FirstItemOfTheLine)
{
    // The cases fix these rules: blanks before the item are skipped and those within it kept; a
    // bare item ends at the first comma, a quoted one at its closing quote or, without one, at the
    // line's end. So /opt/a,b/reader gives /opt/a when bare and the whole path when quoted. A line
    // with nothing before the comma gives an empty item.
    struct Case
    {
        const char *line;
        const char *item;
    } cases[] = {
        {"/usr/bin/evince", "/usr/bin/evince"},
        {"   /usr/bin/evince", "/usr/bin/evince"},
        {"/opt/My Reader/pdf reader", "/opt/My Reader/pdf reader"},
        {"/opt/a,b/reader", "/opt/a"},
        {"\"/opt/a,b/reader\",x", "/opt/a,b/reader"},
        {" \"/opt/unterminated", "/opt/unterminated"},
        {" nie zostal znaleziony opis rejestru", "nie zostal znaleziony opis rejestru"},
        {"", ""},
        {"   ", ""},
        {",x", ""},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(readTextItem(c.line), c.item);
    }
}

// The locator's text is compared from its second character on, because it starts with a blank that
// readTextItem() skips.
TEST(ReadTextItem, NotFoundTextIsTheLocatorsOwn)
{
    // The button recognises the locator's answer by its text; both must spell it alike.
    EXPECT_EQ(std::string(locator::kReaderNotFoundText).substr(1),
              readTextItem(locator::kReaderNotFoundText));
}

/// A stand-in reader: records the count of its arguments and each one on a line of its own in
/// the file named by the program's path + ".args".
constexpr const char *kRecordingReader = "#!/bin/sh\n"
                                         "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } "
                                         "> \"$0.args\"\n";

// A click goes through three programs' worth of files: the copied seekview writes FORT.99 into
// m_temp, openBrochure() reads the reader's path from it, and the reader started leaves its
// arguments in a ".args" file. The environment belongs to the whole process, so the fixture puts
// back each variable it changed.
class BrochureButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::string(LM_TEST_OUTPUT_DIR) + "/brochure/" + info->name() + "/";
        // A FORT.99 or ".args" file left from an earlier run would pass for a result of this one.
        // The wipe also lets a test call SetUp() again to start afresh.
        fs::remove_all(m_root);
        // Blanks in the program folder: the brochure's path must still reach the reader whole.
        m_program = m_root + "Program Folder/";
        m_temp = m_root + "session tmp/";
        fs::create_directories(m_program + "Opis");
        fs::create_directories(m_temp);
        fs::create_directories(m_root + "desktop");
        // The tests work on a copy because some of them delete or replace the locator and put a
        // seekview.cfg beside it.
        fs::copy_file(std::string(LM_BIN_DIR) + "/seekview", m_program + "seekview");
        write(m_program + "Opis/BroszuraLME.pdf", "%PDF-1.4\n");
        // No desktop settings and no xdg-open, unless a test names a reader.
        setVariable("XDG_CONFIG_HOME", m_root + "desktop");
        setVariable("XDG_CONFIG_DIRS", m_root + "desktop");
        setVariable("XDG_DATA_HOME", m_root + "desktop");
        setVariable("XDG_DATA_DIRS", m_root + "desktop");
        setVariable("PATH", m_root + "desktop");
        // The locator must take the folder it is given, not the one of the process.
        setVariable("TMPDIR", m_root + "desktop");
    }

    void TearDown() override
    {
        // An empty optional marks a variable that was not set before the test. It is unset again,
        // since an empty string would not be the same state.
        for (const auto &[name, value] : m_saved)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

    void setVariable(const std::string &name, const std::string &value)
    {
        // Only the first change saves the old value. When SetUp() runs a second time the variable
        // already holds the test's own folder, and saving that would make TearDown() restore the
        // wrong value.
        if (!m_saved.count(name)) {
            const char *old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    static void write(const std::string &path, const std::string &content, bool executable = false)
    {
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream is closed at the end of this statement, so the content is complete
        // before the file is made executable or run.
        std::ofstream(path, std::ios::binary) << content;
        if (executable)
            fs::permissions(path, fs::perms(0755));
    }

    /// A recording reader at `path`, named to the locator through its override file.
    std::string installReader(const std::string &path, const std::string &named = "")
    {
        // `path` is where the script is put and what is returned; `named`, when given, is what the
        // override file says instead. The comma test needs the two to differ.
        write(path, kRecordingReader, true);
        write(m_program + "seekview.cfg", (named.empty() ? path : named) + "\r\n");
        return path;
    }

    static std::string recordedArguments(const std::string &reader)
    {
        // A real record begins with the argument count, so the fallback text cannot be mistaken
        // for one.
        auto bytes = platform::readFileBytes(reader + ".args");
        return bytes ? *bytes : "(not started)";
    }

    std::string brochure() const { return m_program + "Opis/BroszuraLME.pdf"; }

    std::string hint() const
    {
        return "\n\nBroszurę można otworzyć samodzielnie w dowolnej przeglądarce plików PDF:\n"
               + brochure();
    }

    bool click() { return openBrochure(m_program, m_temp, m_messages); }

    std::string m_root, m_program, m_temp;
    RecordingMessageBoxes m_messages;
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST_F(BrochureButton, ReaderGetsTheBrochurePathWhole)
{
    const std::string reader = installReader(m_root + "My Readers/pdf reader");
    EXPECT_TRUE(click());
    EXPECT_TRUE(m_messages.shown.empty());
    // The leading 1 is the argument count. Had the path been split at the blank in "Program
    // Folder", the count would be at least 2.
    EXPECT_EQ(recordedArguments(reader), "1\n" + brochure() + "\n");
    // The locator wrote its answer into the session's folder.
    EXPECT_EQ(platform::readFileBytes(m_temp + "FORT.99").value(), reader + "\r\n");
}

TEST_F(BrochureButton, ProgramFolderWithoutTrailingSlash)
{
    const std::string reader = installReader(m_root + "reader");
    EXPECT_TRUE(openBrochure(m_program.substr(0, m_program.size() - 1),
                             m_temp.substr(0, m_temp.size() - 1),
                             m_messages));
    EXPECT_EQ(recordedArguments(reader), "1\n" + brochure() + "\n");
}

TEST_F(BrochureButton, ReaderPathEndsAtTheFirstComma)
{
    // The locator writes the whole path; the button takes the part before the comma.
    write(m_root + "a,b/reader", kRecordingReader, true);
    // Both scripts exist and can run: the override names "a,b/reader", while the one expected to
    // start is "a", the part before the comma. The two records show which of them ran.
    const std::string cut = installReader(m_root + "a", m_root + "a,b/reader");
    EXPECT_TRUE(click());
    EXPECT_EQ(recordedArguments(cut), "1\n" + brochure() + "\n");
    EXPECT_EQ(recordedArguments(m_root + "a,b/reader"), "(not started)");
}

TEST_F(BrochureButton, NoRegisteredReaderIsTold)
{
    EXPECT_FALSE(click());
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].title, "Broszura");
    EXPECT_EQ(m_messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(m_messages.shown[0].text,
              "Nie znaleziono zarejestrowanej przeglądarki plików PDF." + hint());
}

TEST_F(BrochureButton, StaleAnswerIsNeverUsed)
{
    // The old answer names a reader that works, so using it by mistake would leave a record and
    // not merely a different message.
    const std::string reader = m_root + "old reader";
    write(reader, kRecordingReader, true);

    struct Case
    {
        const char *name;
        const char *locator; ///< replacement of seekview, or nullptr for the real one
        std::string message;
    } cases[] = {
        {"locator finds nothing",
         nullptr,
         "Nie znaleziono zarejestrowanej przeglądarki plików PDF."},
        {"locator writes nothing",
         "#!/bin/sh\nexit 0\n",
         "Program wyszukujący przeglądarkę plików PDF nie zapisał pliku " + m_temp + "FORT.99."},
        {"locator dies",
         "#!/bin/sh\nkill -9 $$\n",
         "Program wyszukujący przeglądarkę plików PDF nie zapisał pliku " + m_temp + "FORT.99."},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.shown.clear();
        // The replaced locator stays in place for the following rounds, so the case that needs the
        // real one has to come first.
        if (c.locator) {
            fs::remove(m_program + "seekview");
            write(m_program + "seekview", c.locator, true);
        }
        // The old answer is laid down again in each round, because the click before may have
        // replaced or removed it.
        write(m_temp + "FORT.99", reader + "\r\n");
        EXPECT_FALSE(click());
        ASSERT_EQ(m_messages.shown.size(), 1u);
        EXPECT_EQ(m_messages.shown[0].text, c.message + hint());
        EXPECT_EQ(recordedArguments(reader), "(not started)");
    }
}

TEST_F(BrochureButton, EveryFailureGivesItsMessage)
{
    struct Case
    {
        const char *name;
        // The messages are built once, before the loop, while `arrange` runs inside it. They stay
        // right because SetUp() gives m_root and m_program the same values each time within one
        // test.
        std::function<void()> arrange;
        std::string message;
    } cases[] = {
        {"no brochure",
         [&] { fs::remove(brochure()); },
         "Nie znaleziono broszury programu:\n" + brochure()},
        {"no locator",
         [&] { fs::remove(m_program + "seekview"); },
         "Nie można uruchomić programu " + m_program
             + "seekview, który wyszukuje przeglądarkę plików PDF." + hint()},
        {"named reader does not exist",
         [&] { write(m_program + "seekview.cfg", "/no/such/reader\r\n"); },
         "Przeglądarka plików PDF /no/such/reader nie istnieje lub nie jest programem." + hint()},
        {"named reader is not a program",
         [&] {
             // This file exists but gets no execute permission, which sets it apart from the
             // missing reader above; both give the same message.
             write(m_root + "notes.txt", "x");
             write(m_program + "seekview.cfg", m_root + "notes.txt\r\n");
         },
         "Przeglądarka plików PDF " + m_root + "notes.txt nie istnieje lub nie jest programem."
             + hint()},
        {"named reader does not start",
         [&] {
             // The file has the execute permission and the ELF signature but no usable program
             // behind them, so it fails only when started. The literal is split because E is a
             // hexadecimal digit and would otherwise be read as part of the \x7f escape.
             write(m_root + "broken",
                   std::string("\x7f"
                               "ELF\x01garbage",
                               11),
                   true);
             write(m_program + "seekview.cfg", m_root + "broken\r\n");
         },
         "Nie można uruchomić przeglądarki plików PDF " + m_root + "broken." + hint()},
        {"reader ends with a failure status",
         [&] {
             // As a desktop opener does when no program takes PDF files.
             write(
                 m_root + "xdg-open", "#!/bin/sh\necho 'no method available' >&2\nexit 3\n", true);
             write(m_program + "seekview.cfg", m_root + "xdg-open\r\n");
         },
         "Przeglądarka plików PDF " + m_root + "xdg-open zakończyła pracę z błędem (kod 3)."
             + hint()},
        {"relative reader name",
         [&] { write(m_program + "seekview.cfg", "evince\r\n"); },
         "Przeglądarka plików PDF evince nie istnieje lub nie jest programem." + hint()},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to undo the case before, which may have removed the brochure or the
        // locator. TearDown() still runs once, at the end.
        SetUp();
        m_messages.shown.clear();
        c.arrange();
        EXPECT_FALSE(click());
        // The assertion ends the test when there is no box, so the line below does not index an
        // empty list.
        ASSERT_EQ(m_messages.shown.size(), 1u);
        EXPECT_EQ(m_messages.shown[0].text, c.message);
    }
}

} // namespace
} // namespace lm::design
