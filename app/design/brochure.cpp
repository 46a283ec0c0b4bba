/*
 * Opens the program's brochure in the PDF reader that a helper program finds. One object lives for
 * one click: it checks the folder and the brochure, clears the old answer file, runs the helper,
 * reads the reader's path from the file the helper leaves, then runs that reader. Each step
 * depends on the one before, and the first that fails shows its message and ends the click with
 * false. Both child programs are waited for, so the call blocks its caller throughout.
 */
#include "app/design/brochure.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/soft_assert.h"
#include "platform/text_file.h"
#include "readerlocator/reader_path_contract.h"

namespace lm::design {

namespace {

using locator::kReaderNotFoundText;

class BrochureClick
{
public:
    BrochureClick(const std::string &programFolder,
                  const std::string &temporaryFolder,
                  MessageBoxes &messages)
        : m_programFolder(platform::withTrailingSlash(programFolder))
        , m_temporaryFolderGiven(temporaryFolder)
        , m_temporaryFolder(platform::withTrailingSlash(temporaryFolder))
        , m_brochure(m_programFolder + kBrochureRelativePath)
        , m_messages(messages)
    {}

    bool run()
    {
        // An empty folder would make the reader-path file "/FORT.99", outside any private folder.
        if (!LM_SOFT_ASSERT(!m_temporaryFolderGiven.empty()))
            return failWithHint("Nie określono folderu tymczasowego programu.");
        // This failure goes without the hint, which would send the user to a file that is not
        // there.
        if (!platform::fileExists(m_brochure))
            return fail("Nie znaleziono broszury programu:\n" + m_brochure);

        // Must name the same folder that the helper gets as TMPDIR below, or the answer would be
        // looked for in the wrong place.
        const std::string readerPathFile = m_temporaryFolder + locator::kReaderPathFileName;
        // An answer left by an earlier run must never be taken for this one's.
        if (platform::fileExists(readerPathFile) && !platform::removeFile(readerPathFile)
            && platform::fileExists(readerPathFile))
            return failWithHint("Nie można usunąć starego pliku " + readerPathFile + ".");

        const std::string locator = m_programFolder + kLocatorProgram;
        auto pid = platform::startProcess({.program = locator,
                                           .arguments = {" "},
                                           .environment = {{"TMPDIR", m_temporaryFolder}},
                                           .style = platform::WindowStyle::Minimised});
        if (!pid)
            return failWithHint("Nie można uruchomić programu " + locator
                                + ", który wyszukuje przeglądarkę plików PDF.");
        (void)platform::waitForProcessExit(*pid);

        // The helper's exit status is dropped above; whether this file can be read decides if it
        // answered.
        auto bytes = platform::readFileBytes(readerPathFile, locator::kReaderPathFileMaxBytes);
        if (!bytes)
            return failWithHint("Program wyszukujący przeglądarkę plików PDF nie zapisał pliku "
                                + readerPathFile + ".");
        // Only the first line counts. An empty file gives an empty line, which ends in the
        // not-found message below.
        const std::string line(platform::LineCursor(*bytes).next().value_or(""));
        const std::string reader = readTextItem(line);
        // The not-found line reads as its text without the leading blank.
        if (reader.empty() || reader == kReaderNotFoundText.substr(1))
            return failWithHint("Nie znaleziono zarejestrowanej przeglądarki plików PDF.");
        // Checked before the start so that a stale path gets its own message, apart from a reader
        // that fails to start.
        if (!platform::isExecutableFile(reader))
            return failWithHint("Przeglądarka plików PDF " + reader
                                + " nie istnieje lub nie jest programem.");

        auto readerPid = platform::startProcess(
            {.program = reader, .arguments = {m_brochure}, .style = platform::WindowStyle::Normal});
        if (!readerPid)
            return failWithHint("Nie można uruchomić przeglądarki plików PDF " + reader + ".");
        // The main window stays blocked until the reader ends. A reader that gives up (a
        // desktop opener without a handler for PDF files, say) tells only its own standard
        // error, which nobody sees.
        const platform::Result<int> status = platform::waitForProcessExit(*readerPid);
        // Only a status that was obtained and is not zero counts as a failure; when the wait
        // itself fails, the click still returns true.
        if (status && *status != 0)
            return failWithHint("Przeglądarka plików PDF " + reader
                                + " zakończyła pracę z błędem (kod " + std::to_string(*status)
                                + ").");
        return true;
    }

private:
    // Returns false always, so a step can report and leave in one statement.
    bool fail(const std::string &text)
    {
        m_messages.show(kBrochureMessageTitle, text, MessageIcon::Exclamation);
        return false;
    }

    bool failWithHint(const std::string &text)
    {
        return fail(text
                    + "\n\nBroszurę można otworzyć samodzielnie w dowolnej przeglądarce "
                      "plików PDF:\n"
                    + m_brochure);
    }

    // The order of these fields matters: members are initialised as declared, and m_brochure is
    // built from m_programFolder, which must therefore come first.
    const std::string m_programFolder;
    // Kept as given because the copy with the added slash no longer shows that the folder was
    // empty.
    const std::string m_temporaryFolderGiven;
    const std::string m_temporaryFolder;
    const std::string m_brochure;
    MessageBoxes &m_messages;
};

} // namespace

// A quoted item may hold commas: "/opt/a,b" in quotes gives /opt/a,b, while the same text without
// quotes gives /opt/a. A line that is empty or all blanks gives an empty string.
std::string readTextItem(std::string_view line)
{
    auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    line.remove_prefix(start);
    if (line.front() == '"') {
        line.remove_prefix(1);
        // With no closing quote, find returns npos and substr takes the rest of the line.
        return std::string(line.substr(0, line.find('"')));
    }
    // Blanks before the comma stay in the item, since only leading ones are skipped.
    return std::string(line.substr(0, line.find(',')));
}

bool openBrochure(const std::string &programFolder,
                  const std::string &temporaryFolder,
                  MessageBoxes &messages)
{
    return BrochureClick(programFolder, temporaryFolder, messages).run();
}

} // namespace lm::design
