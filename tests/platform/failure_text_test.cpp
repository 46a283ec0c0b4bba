#include "platform/failure_text.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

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

    const struct
    {
        const char *file;
        std::string cause;
    } written[] = {
        {"LM.cfg", "plik jest tylko do odczytu"},
        {"Wyniki.txt", "w miejscu pliku jest folder"},
        {"fifo", "w miejscu pliku jest potok (FIFO)"},
        {"gone/Istal.txt", "nie ma takiego pliku ani folderu"},
    };

    for (const auto &c : written) {
        SCOPED_TRACE(c.file);
        const Status s = writeFileAtomically(dir + c.file, "y");
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.cause(), c.cause);
        EXPECT_NE(s.error(), s.cause()) << "the whole reason names the file";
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

} // namespace
} // namespace lm::platform
