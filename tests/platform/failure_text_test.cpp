#include "platform/failure_text.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lm::platform {
namespace {

/// The locales a reason must read the same under: "C" always, Polish where it is installed.
std::vector<std::string> localesToTry()
{
    std::vector<std::string> names = {"C"};
    for (const char *polish : {"pl_PL.UTF-8", "pl_PL.utf8"}) {
        if (std::setlocale(LC_ALL, polish) != nullptr) {
            names.emplace_back(polish);
            break;
        }
    }
    std::setlocale(LC_ALL, "C");
    return names;
}

/// A file name the folder takes whose temporary name beside it (".XXXXXX" more) it does not.
std::string longName(char letter)
{
    return std::string(NAME_MAX - 6, letter) + ".lmx";
}

/// Makes a plain file at `path` without the atomic writer, which needs a name beside it.
bool makeFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

TEST(FailureText, NoSystemErrorNumberIsToldInTheCLibrarysEnglish)
{
    std::setlocale(LC_ALL, "C");
    for (int e = 1; e < 134; ++e) {
        SCOPED_TRACE(e);
        const std::string english = std::strerror(e);
        const std::string polish = systemErrorText(e);
        EXPECT_FALSE(polish.empty());
        EXPECT_EQ(polish.find(english), std::string::npos) << polish;
    }
    EXPECT_EQ(systemErrorText(9999), "błąd systemowy nr 9999");
}

TEST(FailureText, AWordingWithoutAPathNamesNoFile)
{
    const struct
    {
        FileFailure failure;
        const char *text;
    } cases[] = {
        {FileFailure::Missing, "brak pliku"},
        {FileFailure::Folder, "w miejscu pliku jest folder"},
        {FileFailure::Device, "w miejscu pliku jest urządzenie"},
        {FileFailure::Fifo, "w miejscu pliku jest potok (FIFO)"},
        {FileFailure::NotPlain, "to nie jest zwykły plik"},
    };

    for (const auto &c : cases)
        EXPECT_EQ(fileFailureText(c.failure, {}), c.text);
    EXPECT_EQ(fileFailureText(FileFailure::Missing, "LMpl.txt"), "brak pliku LMpl.txt");
    EXPECT_EQ(fileTooLargeText("/x/LM.cfg", 64 * 1024), "plik /x/LM.cfg jest większy niż 64 KiB");
}

// Every failure of a file reached through a link is named by the file and then the link's end,
// once, in the one parenthesis with the error number's wording where the wording has one.
TEST(FailureText, AFailureThroughALinkSaysWhereTheLinkLeadsOnceWhateverItsWording)
{
    const std::string path = "/p/LME.wyd";
    const std::string target = "/dev/full";
    const std::string note = "dowiązanie do " + target;
    for (int f = static_cast<int>(FileFailure::Missing);
         f <= static_cast<int>(FileFailure::CreateFolder);
         ++f) {
        const auto failure = static_cast<FileFailure>(f);
        for (const int error : {0, ENOENT, EACCES, ENOSPC}) {
            SCOPED_TRACE(std::to_string(f) + ", " + std::to_string(error));
            const std::string plain = fileFailureText(failure, path, error);
            const std::string linked = linkedFileFailureText(failure, path, target, error);
            EXPECT_EQ(linkedFileFailureText(failure, path, path, error), plain);
            ASSERT_EQ(linked.find(note), linked.rfind(note)) << linked;
            const std::size_t at = linked.find(note);
            ASSERT_NE(at, std::string::npos) << linked;
            EXPECT_EQ(linked.substr(0, at).find(target), std::string::npos) << "named first";
            EXPECT_TRUE(linked.ends_with(note + ")")) << linked;
            // What is left without the note is the wording as it is.
            std::string without = linked;
            const bool shared = linked.substr(0, at).ends_with("; ");
            // "…; note)" or "… (note)"
            without.erase(at - 2, note.size() + (shared ? 2 : 3));
            EXPECT_EQ(without, plain);
            if (!plain.ends_with("(FIFO)")) {
                EXPECT_EQ(linked.find(") ("), std::string::npos) << "one parenthesis: " << linked;
            }
        }
    }
}

TEST(FailureText, ACountTakesTheNounsFormItsNumberAsks)
{
    const struct
    {
        std::size_t count;
        const char *text;
    } cases[] = {
        {0, "0 wierszy"},
        {1, "1 wiersz"},
        {2, "2 wiersze"},
        {4, "4 wiersze"},
        {5, "5 wierszy"},
        {11, "11 wierszy"},
        {12, "12 wierszy"},
        {14, "14 wierszy"},
        {21, "21 wierszy"},
        {22, "22 wiersze"},
        {64, "64 wiersze"},
        {79, "79 wierszy"},
        {112, "112 wierszy"},
        {122, "122 wiersze"},
    };

    for (const auto &c : cases)
        EXPECT_EQ(countText(c.count, "wiersz", "wiersze", "wierszy"), c.text) << c.count;
}

/// Real failures of the platform's calls, told in Polish whatever the locale, with the path as
/// it was given.
TEST(FailureText, EveryFailureOfAFileOrAProgramIsToldInPolishUnderEveryLocale)
{
    auto folder = createPrivateTemporaryDirectory("lm-failure-text");
    ASSERT_TRUE(folder.ok()) << folder.error();
    const std::string dir = *folder;
    ASSERT_TRUE(writeFileAtomically(dir + "LM.cfg", "x").ok());
    ::chmod((dir + "LM.cfg").c_str(), 0444);
    ASSERT_TRUE(writeFileAtomically(dir + "plain", "x").ok());
    std::filesystem::create_directory(dir + "Wyniki.txt");
    ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0644), 0);
    // Names the folder takes, and that the temporary name beside them (".XXXXXX" more) passes.
    const std::string standing = longName('s');
    const std::string missing = longName('m');
    ASSERT_TRUE(makeFile(dir + standing));

    const auto reasonOf = [](const auto &outcome) {
        return outcome.ok() ? std::string("(no failure)") : outcome.error();
    };

    const struct
    {
        const char *what;
        std::function<std::string()> reason;
        std::string expected;
    } cases[] = {
        {"read a missing file",
         [&] { return reasonOf(readFileBytes(dir + "LMlogo.bmp")); },
         "brak pliku " + dir + "LMlogo.bmp"},
        {"read a FIFO",
         [&] { return reasonOf(readCp1250Lines(dir + "fifo")); },
         "w miejscu pliku " + dir + "fifo jest potok (FIFO)"},
        {"read below a plain file",
         [&] { return reasonOf(readFileBytes(dir + "plain/LM.cfg")); },
         "nie można otworzyć pliku " + dir + "plain/LM.cfg (część ścieżki nie jest folderem)"},
        {"write a read-only file",
         [&] { return reasonOf(writeFileAtomically(dir + "LM.cfg", "y")); },
         "plik " + dir + "LM.cfg jest tylko do odczytu"},
        {"write where a folder stands",
         [&] { return reasonOf(writeFileAtomically(dir + "Wyniki.txt", "y")); },
         "w miejscu pliku " + dir + "Wyniki.txt jest folder"},
        {"write where a FIFO stands",
         [&] { return reasonOf(writeCp1250Lines(dir + "fifo", {"y"})); },
         "w miejscu pliku " + dir + "fifo jest potok (FIFO)"},
        {"write into a missing folder",
         [&] { return reasonOf(writeFileAtomically(dir + "gone/Istal.txt", "y")); },
         "nie można utworzyć pliku " + dir + "gone/Istal.txt (nie ma takiego pliku ani folderu)"},
        // The new content goes to a name beside the file: a file that stands is one that cannot
        // be written, a missing one one that cannot be made.
        {"write a file that stands, the name beside it too long",
         [&] { return reasonOf(writeFileAtomically(dir + standing, "y")); },
         "nie można zapisać pliku " + dir + standing + " (zbyt długa nazwa pliku)"},
        {"write a missing file, the name beside it too long",
         [&] { return reasonOf(writeFileAtomically(dir + missing, "y")); },
         "nie można utworzyć pliku " + dir + missing + " (zbyt długa nazwa pliku)"},
        {"start a missing program",
         [&] { return reasonOf(startProcess({.program = dir + "imprima"})); },
         "nie można uruchomić programu " + dir + "imprima (nie ma takiego pliku ani folderu)"},
        {"start a program by a relative name",
         [&] { return reasonOf(startProcess({.program = "imprima"})); },
         "ścieżka programu imprima nie jest bezwzględna"},
        {"wait for no child",
         [&] { return reasonOf(waitForProcessExit(1)); },
         "nie można zaczekać na zakończenie programu (brak procesu potomnego)"},
    };

    for (const std::string &locale : localesToTry()) {
        ASSERT_NE(std::setlocale(LC_ALL, locale.c_str()), nullptr);
        for (const auto &c : cases) {
            SCOPED_TRACE(locale + ": " + c.what);
            EXPECT_EQ(c.reason(), c.expected);
        }
    }
    std::setlocale(LC_ALL, "C");
    ::chmod((dir + "LM.cfg").c_str(), 0644);
    std::filesystem::remove_all(dir);
}

// A message that names the file itself takes the failure's cause: neither the sentence nor the
// path again.
TEST(FailureText, AWriteTellsItsCauseApartFromItsSentenceAndPath)
{
    auto folder = createPrivateTemporaryDirectory("lm-failure-cause");
    ASSERT_TRUE(folder.ok()) << folder.error();
    const std::string dir = *folder;
    ASSERT_TRUE(writeFileAtomically(dir + "LM.cfg", "x").ok());
    ::chmod((dir + "LM.cfg").c_str(), 0444);
    std::filesystem::create_directory(dir + "Wyniki.txt");
    ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0644), 0);
    // A link to itself, and a link that leads to it.
    std::filesystem::create_symlink("loop", dir + "loop");
    std::filesystem::create_symlink("loop", dir + "link to loop");
    const std::string standing = longName('s');
    ASSERT_TRUE(makeFile(dir + standing));

    const struct
    {
        const char *file;
        std::string cause;
    } written[] = {
        {"LM.cfg", "plik jest tylko do odczytu"},
        {"Wyniki.txt", "w miejscu pliku jest folder"},
        {"fifo", "w miejscu pliku jest potok (FIFO)"},
        {"gone/Istal.txt", "nie ma takiego pliku ani folderu"},
        {"loop", "zbyt wiele poziomów dowiązań symbolicznych"},
        {"loop/Istal.txt", "zbyt wiele poziomów dowiązań symbolicznych"},
        {"link to loop", "zbyt wiele poziomów dowiązań symbolicznych"},
        {standing.c_str(), "zbyt długa nazwa pliku"},
    };

    for (const auto &c : written) {
        SCOPED_TRACE(c.file);
        const Status s = writeFileAtomically(dir + c.file, "y");
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.cause(), c.cause);
        EXPECT_NE(s.error(), s.cause()) << "the whole reason names the file";
        EXPECT_EQ(s.cause().find(dir), std::string::npos) << "the cause names no path";
        EXPECT_EQ(s.linkTarget(), "") << "no link was followed to a file";
    }
    // A full disk, a read-only mount and a folder the program may not write, as the writer
    // meets them.
    EXPECT_EQ(fileFailureCause(FileFailure::Write, ENOSPC), "brak miejsca na dysku");
    EXPECT_EQ(fileFailureCause(FileFailure::Create, EROFS), "system plików tylko do odczytu");
    EXPECT_EQ(fileFailureCause(FileFailure::Flush, EDQUOT),
              "przekroczony przydział miejsca na dysku");
    EXPECT_EQ(fileFailureCause(FileFailure::Write, EACCES), "brak uprawnień");
    // A failure without a cause of its own tells its whole reason.
    EXPECT_EQ(Status::failure("rysunek nie ma ani jednego piksela").cause(),
              "rysunek nie ma ani jednego piksela");
    ::chmod((dir + "LM.cfg").c_str(), 0644);
    std::filesystem::remove_all(dir);
}

// A file on a read-only mount is writable by its mode: the write tells the mount, not a mode the
// file does not have. The mount is made in a mount namespace of a child of its own, so nothing
// outside it sees the mount; where the test may not make one (no privilege for it) it is skipped,
// and the wording alone is held by the cases above.
TEST(FailureText, AFileOnAReadOnlyMountIsToldByTheMountsReason)
{
    auto folder = createPrivateTemporaryDirectory("lm-failure-mount");
    ASSERT_TRUE(folder.ok()) << folder.error();
    const std::string dir = *folder;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    constexpr int kNoMount = 77;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::unshare(CLONE_NEWNS) != 0
            || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("lm-test", dir.c_str(), "tmpfs", 0, "size=64k") != 0
            || !makeFile(dir + "LM.cfg")
            || ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(kNoMount);
        std::string told;
        for (const char *name : {"LM.cfg", "Istal.txt"}) {
            const Status s = writeFileAtomically(dir + name, "y");
            told += (s.ok() ? "(no failure)" : s.error() + "|" + s.cause()) + "\n";
        }
        const bool sent =
            ::write(pipeEnds[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string told;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMount)
        GTEST_SKIP() << "no mount namespace of our own may be made here";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(told,
              "nie można zapisać pliku " + dir
                  + "LM.cfg (system plików tylko do odczytu)|system plików tylko do odczytu\n"
                    "nie można utworzyć pliku "
                  + dir
                  + "Istal.txt (system plików tylko do odczytu)|system plików tylko do odczytu\n");
}

} // namespace
} // namespace lm::platform
