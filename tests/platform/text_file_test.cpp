#include "platform/text_file.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "tests/deadline.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lm::platform {
namespace {

std::string scratchFolder()
{
    auto dir = createPrivateTemporaryDirectory("lm-text-test");
    EXPECT_TRUE(dir.ok()) << dir.error();
    return *dir;
}

TEST(Cp1250, PolishLettersRoundTrip)
{
    const std::string polish = "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ";
    std::string bytes = utf8ToCp1250(polish);
    EXPECT_EQ(bytes.size(), 27u);                           // one byte a character
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xBFu); // ż
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xF3u); // ó
    EXPECT_EQ(cp1250ToUtf8(bytes), polish);
}

TEST(Cp1250, CharacterOutsideTheCodePageBecomesQuestionMark)
{
    EXPECT_EQ(utf8ToCp1250("a\u03b1b€"), std::string("a?b\x80"));
}

TEST(Utf8, MalformedBytesDecodeAsThemselvesAndFourByteFormsRoundTrip)
{
    // A lead byte above 0xF7 starts no sequence: each byte stands for itself, none is folded
    // into a control character.
    EXPECT_EQ(utf8ToCp1250("\xF8\x80\x80\x81"), "????");
    EXPECT_EQ(utf8ToCp1250("\xC5"), "?");  // cut short
    std::string text = "\xF0\x9D\x9C\x8E"; // U+1D70E
    std::size_t at = 0;
    EXPECT_EQ(decodeUtf8(text, at), U'\U0001D70E');
    EXPECT_EQ(at, 4u);
    std::string again;
    appendUtf8(again, U'\U0001D70E');
    EXPECT_EQ(again, text);
}

TEST(TextFile, WritesCrLfAndReadsEveryLineEnd)
{
    std::string dir = scratchFolder();
    std::string path = dir + "a.txt";
    ASSERT_TRUE(writeCp1250Lines(path, {"Stal", "", "łuk"}).ok());
    auto bytes = readFileBytes(path);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, std::string("Stal\r\n\r\n\xB3uk\r\n"));

    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n"), (std::vector<std::string>{"a"}));
    removeFolderShallow(dir);
}

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporary)
{
    std::string dir = scratchFolder();
    std::string path = dir + "LM.cfg";
    ASSERT_TRUE(writeFileAtomically(path, "old").ok());
    ASSERT_TRUE(writeFileAtomically(path, "new contents").ok());
    EXPECT_EQ(*readFileBytes(path), "new contents");
    EXPECT_FALSE(writeFileAtomically(dir + "no-such-folder/x", "y").ok());
    removeFile(path);
    removeFolderShallow(dir);
}

int entriesIn(const std::string &dir)
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir),
                                          std::filesystem::directory_iterator()));
}

TEST(AtomicFile, WritesThroughSymbolicLinksAndKeepsThem)
{
    const std::string dir = scratchFolder();
    std::filesystem::create_directory(dir + "real");
    ASSERT_TRUE(writeFileAtomically(dir + "real/LM.cfg", "old").ok());
    ::chmod((dir + "real/LM.cfg").c_str(), 0640);
    // A relative link to a relative link: each is resolved from the folder it lies in.
    std::filesystem::create_symlink("real/LM.cfg", dir + "link1");
    std::filesystem::create_symlink("link1", dir + "LM.cfg");

    ASSERT_TRUE(writeFileAtomically(dir + "LM.cfg", "new").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "LM.cfg"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "link1"));
    EXPECT_EQ(*readFileBytes(dir + "real/LM.cfg"), "new");

    struct stat st
    {};

    ASSERT_EQ(::stat((dir + "real/LM.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its mode";
    EXPECT_EQ(entriesIn(dir + "real"), 1);
    EXPECT_EQ(entriesIn(dir), 3);

    // A link whose target does not exist yet makes the target.
    std::filesystem::create_symlink(dir + "real/new.txt", dir + "dangling");
    ASSERT_TRUE(writeFileAtomically(dir + "dangling", "made").ok());
    EXPECT_EQ(*readFileBytes(dir + "real/new.txt"), "made");

    std::filesystem::create_symlink("loop", dir + "loop");
    EXPECT_FALSE(writeFileAtomically(dir + "loop", "x").ok());
    std::filesystem::remove_all(dir);
}

TEST(AtomicFile, RefusesReadOnlyFilesAndWhatIsNoPlainFile)
{
    const std::string dir = scratchFolder();
    ASSERT_TRUE(writeFileAtomically(dir + "LM.cfg", "kept").ok());
    ::chmod((dir + "LM.cfg").c_str(), 0444);
    std::filesystem::create_symlink("LM.cfg", dir + "link");
    std::filesystem::create_directory(dir + "folder");
    ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0644), 0);

    for (const char *name : {"LM.cfg", "link"}) {
        SCOPED_TRACE(name);
        const Status s = writeFileAtomically(dir + name, "replaced");
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.error(), "plik " + dir + "LM.cfg jest tylko do odczytu");
        EXPECT_EQ(*readFileBytes(dir + "LM.cfg"), "kept");

        struct stat st
        {};

        ASSERT_EQ(::stat((dir + "LM.cfg").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u);
    }
    for (const char *name : {"folder", "fifo"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(writeFileAtomically(dir + name, "x").ok());
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir + "folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir + "fifo"));
    EXPECT_EQ(entriesIn(dir), 4) << "no temporary file left behind";
    std::filesystem::remove_all(dir);
}

TEST(ReadFileBytes, WhatIsNoRegularFileIsRefusedAtOnce)
{
    // An endless device, a FIFO nobody writes to, a folder: read as files, the first would fill
    // the memory, the second wait for good, the third fail only at its first read.
    const std::string dir = scratchFolder();
    ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir + "folder");
    std::filesystem::create_symlink("/dev/zero", dir + "zero");
    std::filesystem::create_symlink("fifo", dir + "link-to-fifo");

    const struct
    {
        std::string path;
        std::string reason;
    } cases[] = {
        {"/dev/zero", "w miejscu pliku /dev/zero jest urządzenie"},
        {dir + "zero", "w miejscu pliku " + dir + "zero jest urządzenie"},
        {dir + "fifo", "w miejscu pliku " + dir + "fifo jest potok (FIFO)"},
        {dir + "link-to-fifo", "w miejscu pliku " + dir + "link-to-fifo jest potok (FIFO)"},
        {dir + "folder", "w miejscu pliku " + dir + "folder jest folder"},
        {dir + "missing", "brak pliku " + dir + "missing"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const auto outcome = deadline::returnsWithin([&] {
            const auto bytes = readFileBytes(c.path);
            return bytes ? "read " + std::to_string(bytes->size()) + " bytes" : bytes.error();
        });
        ASSERT_TRUE(outcome.ok()) << outcome.error();
        EXPECT_EQ(*outcome, c.reason);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir + "fifo"));
    std::filesystem::remove_all(dir);
}

TEST(ReadFileBytes, AFileIsReadWholeUpToTheBoundAndRefusedAboveIt)
{
    const std::string dir = scratchFolder();
    // Sparse: the bound's worth of bytes without writing them.
    for (const std::size_t size : {kMaxReadFileSize, kMaxReadFileSize + 1}) {
        SCOPED_TRACE(size);
        const std::string path = dir + "big";
        ASSERT_TRUE(writeFileAtomically(path, "BM").ok());
        std::filesystem::resize_file(path, size);
        const auto bytes = readFileBytes(path);
        if (size <= kMaxReadFileSize) {
            ASSERT_TRUE(bytes.ok()) << bytes.error();
            EXPECT_EQ(bytes->size(), size);
            EXPECT_EQ(bytes->substr(0, 3), std::string("BM\0", 3));
        } else {
            ASSERT_FALSE(bytes.ok());
            EXPECT_EQ(bytes.error(), "plik " + path + " jest większy niż 64 MiB");
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Folders, PrivateTemporaryFolderIsOwnerOnly)
{
    std::string dir = scratchFolder();
    EXPECT_EQ(dir.back(), '/');

    struct stat st
    {};

    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    removeFolderShallow(dir);
}

TEST(Folders, ATemporaryFolderThatIsGoneFallsBackToTheSystemOne)
{
    const char *was = std::getenv("TMPDIR");
    const std::string saved = was ? was : "";
    ::setenv("TMPDIR", "/nonexistent-lm-folder/tmp", 1);
    const Result<std::string> dir = createPrivateTemporaryDirectory("lm-fallback-test");
    if (was)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_TRUE(dir.ok()) << dir.error();
    EXPECT_EQ(dir->rfind("/tmp/lm-fallback-test-", 0), 0u) << *dir;

    struct stat st
    {};

    ASSERT_EQ(::stat(dir->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    removeFolderShallow(*dir);
}

TEST(Folders, TerminationSignalsRemoveTheFolderAndEndTheProcess)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string dir = scratchFolder();
        for (const char *name : {"FORT.99", "preview.emf", ".hidden"})
            ASSERT_TRUE(writeFileAtomically(dir + name, "x").ok());
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only what a forked child of a test may do: set the handler, say so, wait.
            removeFolderOnTerminationSignals(dir);
            (void)!::write(ready[1], "r", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal) << "ended as the signal would have ended it";
        EXPECT_FALSE(std::filesystem::exists(dir)) << dir;
        std::filesystem::remove_all(dir);
    }
}

} // namespace
} // namespace lm::platform
