/*
 * Exercises the text and file layer on real files: code page 1250 and UTF-8 conversion, line
 * splitting, whole-file replacement, bounded reads and private temporary folders. Most tests that
 * touch the disk take a fresh scratch folder, set up files, links or devices in it, call the
 * function and then check both the returned status and what is left on disk. Failure texts are
 * compared word for word in many places, so rewording a Polish message means changing the
 * expectations here too. Cleanup is the last step of each such test, so an ASSERT that stops a
 * test early leaves its folder behind.
 */
#include "platform/text_file.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "tests/bounded_files.h"
#include "tests/deadline.h"
#include "tests/link_chain.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lm::platform {
namespace {

// Makes a new private folder for each call and hands it to the caller, who must remove it. The
// path ends in a slash, which is why the tests append file names to it directly.
std::string scratchFolder()
{
    auto dir = createPrivateTemporaryDirectory("lm-text-test");
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a string cannot do.
    EXPECT_TRUE(dir.ok()) << dir.error();
    return *dir;
}

TEST(Cp1250, PolishLettersRoundTrip)
{
    const std::string polish = "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ";
    std::string bytes = utf8ToCp1250(polish);
    // 6 + 5 + 4 + 9 letters and three blanks make 27, while the UTF-8 text is longer because each
    // Polish letter takes two bytes there.
    EXPECT_EQ(bytes.size(), 27u);                           // one byte a character
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xBFu); // ż
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xF3u); // ó
    EXPECT_EQ(cp1250ToUtf8(bytes), polish);
}

TEST(Cp1250, CharacterOutsideTheCodePageBecomesQuestionMark)
{
    // The Greek alpha has no place in code page 1250 and turns into one question mark, not one for
    // each of its two UTF-8 bytes. The euro sign does have a place, 0x80, so it must survive.
    EXPECT_EQ(utf8ToCp1250("a\u03b1b€"), std::string("a?b\x80"));
}

TEST(Utf8, MalformedBytesDecodeAsThemselvesAndFourByteFormsRoundTrip)
{
    // A lead byte above 0xF7 starts no sequence: each byte stands for itself, none is folded
    // into a control character.
    EXPECT_EQ(utf8ToCp1250("\xF8\x80\x80\x81"), "????");
    // 0xC5 announces a second byte that never comes. It is then taken as the character U+00C5,
    // which code page 1250 lacks, hence a single question mark.
    EXPECT_EQ(utf8ToCp1250("\xC5"), "?");  // cut short
    // The payload bits of the four bytes are 0, 0x1D, 0x1C and 0x0E; shifted by 18, 12, 6 and 0
    // bits they add up to 0x1D70E.
    std::string text = "\xF0\x9D\x9C\x8E"; // U+1D70E
    std::size_t at = 0;
    EXPECT_EQ(decodeUtf8(text, at), U'\U0001D70E');
    // The position is passed by reference and moves past the whole sequence, so a caller can
    // decode in a loop without working out lengths itself.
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
    // The empty line in the middle is written as a bare CR LF, and the last line gets its line end
    // as well. The letter ł becomes the single byte 0xB3.
    EXPECT_EQ(*bytes, std::string("Stal\r\n\r\n\xB3uk\r\n"));

    // One text mixes CR LF, LF and a lone CR. CR LF must count once, or an empty line would appear
    // between "a" and "b".
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A line end closes its line and does not open another, so no empty line follows "a".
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
    // A missing folder is an error for the caller to handle; the write does not create it.
    EXPECT_FALSE(writeFileAtomically(dir + "no-such-folder/x", "y").ok());
    removeFile(path);
    removeFolderShallow(dir);
}

// Counts the direct entries of a folder, hidden ones included. A link counts as one entry and
// subfolders are not entered, so a leftover temporary file raises the number by one.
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
    // The chain is now LM.cfg to link1 to real/LM.cfg, so the write has to follow two links before
    // it reaches a file.
    std::filesystem::create_symlink("link1", dir + "LM.cfg");

    ASSERT_TRUE(writeFileAtomically(dir + "LM.cfg", "new").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "LM.cfg"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "link1"));
    // Reading by the real path shows that the file at the end was changed, and not a new file put
    // in place of a link.
    EXPECT_EQ(*readFileBytes(dir + "real/LM.cfg"), "new");

    struct stat st
    {};

    ASSERT_EQ(::stat((dir + "real/LM.cfg").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions to
    // compare with the 0640 set above.
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its mode";
    EXPECT_EQ(entriesIn(dir + "real"), 1);
    // The folder real and the two links. Together with the count in real, this shows that no
    // temporary file stayed in either place, beside the link or beside its target.
    EXPECT_EQ(entriesIn(dir), 3);

    // A link whose target does not exist yet makes the target.
    std::filesystem::create_symlink(dir + "real/new.txt", dir + "dangling");
    ASSERT_TRUE(writeFileAtomically(dir + "dangling", "made").ok());
    EXPECT_EQ(*readFileBytes(dir + "real/new.txt"), "made");

    // A link to itself has no end to write to, so the write must give up with an error and not go
    // on following it.
    std::filesystem::create_symlink("loop", dir + "loop");
    EXPECT_FALSE(writeFileAtomically(dir + "loop", "x").ok());
    // The folder holds a subfolder with files of its own, so the whole tree is removed.
    std::filesystem::remove_all(dir);
}

// What the system reads through, a write goes through too: every chain of links it follows is
// written at its end, the links staying links; one link more is refused as the system refuses it.
TEST(AtomicFile, WritesThroughEveryChainOfLinksTheSystemFollows)
{
    // Each case gives the number of links between LM.cfg and the file, and whether the write must
    // succeed. The last two sit on either side of the limit, so a count that is off by one fails
    // one of them.
    const struct
    {
        const char *what;
        int links;
        bool written;
    } cases[] = {
        {"one link", 1, true},
        {"39 links", 39, true},
        {"as many links as the system follows", testfiles::kLinksFollowed, true},
        {"one link more", testfiles::kLinksFollowed + 1, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = scratchFolder();
        ASSERT_TRUE(writeFileAtomically(dir + "real", "old").ok());
        testfiles::makeLinkChain(dir + "LM.cfg", c.links, "real");
        // The read comes first and must have the same outcome as the write. If it fails here, the
        // limit assumed by the cases is not the one the reading side meets.
        EXPECT_EQ(readFileBytes(dir + "LM.cfg").ok(), c.written) << "read as the system reads";

        const Status s = writeFileAtomically(dir + "LM.cfg", "new");
        EXPECT_EQ(s.ok(), c.written) << (s.ok() ? "" : s.error());
        // The target is read by its own name, without links. A refused write must leave the old
        // content whole.
        EXPECT_EQ(*readFileBytes(dir + "real"), c.written ? "new" : "old");
        if (!c.written) {
            // The cause is the bare reason, and the error adds the path as the caller gave it, not
            // the name of some link within the chain.
            EXPECT_EQ(s.cause(), "zbyt wiele poziomów dowiązań symbolicznych");
            EXPECT_EQ(s.error(), "zbyt wiele poziomów dowiązań symbolicznych: " + dir + "LM.cfg");
            EXPECT_TRUE(s.throughLinks()) << "the file is to blame, not its folder";
            EXPECT_EQ(s.linkTarget(), "") << "links that lead nowhere have no end to tell";
        }
        // A write that replaced the first link with a plain file would pass the content check on
        // its own for a reader of LM.cfg; this check would catch it.
        EXPECT_TRUE(std::filesystem::is_symlink(dir + "LM.cfg"));
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(dir + "real")));
        // The links plus the file real. With 39 links that makes 40 entries.
        EXPECT_EQ(entriesIn(dir), c.links + 1) << "no temporary file left behind";
        std::filesystem::remove_all(dir);
    }

    // A link to itself, and two that lead to each other.
    const std::string dir = scratchFolder();
    std::filesystem::create_symlink("loop", dir + "loop");
    std::filesystem::create_symlink("pong", dir + "ping");
    std::filesystem::create_symlink("ping", dir + "pong");
    // Covers a cycle of one link and a cycle of two. Neither has an end, so both must give the
    // same reason as a chain that is too long.
    for (const char *name : {"loop", "ping"}) {
        SCOPED_TRACE(name);
        const Status s = writeFileAtomically(dir + name, "x");
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.cause(), "zbyt wiele poziomów dowiązań symbolicznych");
        EXPECT_TRUE(s.throughLinks());
    }
    // Still loop, ping and pong: the refused writes added nothing and replaced nothing.
    EXPECT_EQ(entriesIn(dir), 3);
    std::filesystem::remove_all(dir);
}

// A file written through a link is named by the name it is written by, the one the program
// knows, and then where the link leads; the cause alone, for a message that names the file
// itself, tells where the link leads too.
TEST(AtomicFile, AFailureThroughALinkNamesTheLinkedFileAndWhereItLeads)
{
    // Each link set up below leads to a different obstacle: a device, a folder, a read-only file,
    // a missing folder. The table then states the exact texts expected for each.
    const std::string dir = scratchFolder();
    std::filesystem::create_directory(dir + "folder");
    ASSERT_TRUE(writeFileAtomically(dir + "kept", "kept").ok());
    ::chmod((dir + "kept").c_str(), 0444);
    std::filesystem::create_symlink("/dev/full", dir + "LME.wyd");
    std::filesystem::create_symlink(dir + "folder", dir + "LME1.wyd");
    std::filesystem::create_symlink("kept", dir + "LM.cfg");
    // Three links in a row whose end lies in a folder that does not exist. The message must name
    // that end, not the second or third link.
    testfiles::makeLinkChain(dir + "Wyniki.txt", 3, "gone/Wyniki.txt");
    // Relative links that go up: past a folder, and past a link to a folder deeper down, where
    // the system goes up from the link's end.
    std::filesystem::create_directories(dir + "folder/deep");
    std::filesystem::create_directory(dir + "folder/up");
    std::filesystem::create_symlink("folder/deep", dir + "down");
    std::filesystem::create_symlink("./folder/../folder", dir + "Geom.lmx");
    // The system enters down, arrives in folder/deep, goes up to folder and then into folder/up.
    // Shortening the text "down/../up" to "up" would name a path that does not exist.
    std::filesystem::create_symlink("down/../up", dir + "Rxry.lmx");

    // For each file the full error, with the path and the link's end in parentheses, and the
    // cause, which leaves the path out and joins the link's end with a semicolon.
    const struct
    {
        const char *file;
        std::string reason;
        std::string cause;
    } cases[] = {
        {"LME.wyd",
         "w miejscu pliku " + dir + "LME.wyd jest urządzenie (dowiązanie do /dev/full)",
         "w miejscu pliku jest urządzenie; dowiązanie do /dev/full"},
        {"LME1.wyd",
         "w miejscu pliku " + dir + "LME1.wyd jest folder (dowiązanie do " + dir + "folder)",
         "w miejscu pliku jest folder; dowiązanie do " + dir + "folder"},
        {"LM.cfg",
         "plik " + dir + "LM.cfg jest tylko do odczytu (dowiązanie do " + dir + "kept)",
         "plik jest tylko do odczytu; dowiązanie do " + dir + "kept"},
        // The error number's wording and the link's end share one parenthesis.
        {"Wyniki.txt",
         "nie można utworzyć pliku " + dir
             + "Wyniki.txt (nie ma takiego pliku ani folderu; dowiązanie do " + dir
             + "gone/Wyniki.txt)",
         "nie ma takiego pliku ani folderu; dowiązanie do " + dir + "gone/Wyniki.txt"},
        // Told tidied, as a person would write it.
        {"Geom.lmx",
         "w miejscu pliku " + dir + "Geom.lmx jest folder (dowiązanie do " + dir + "folder)",
         "w miejscu pliku jest folder; dowiązanie do " + dir + "folder"},
        // Not as "…/up": that is no folder of the program folder.
        {"Rxry.lmx",
         "w miejscu pliku " + dir + "Rxry.lmx jest folder (dowiązanie do " + dir + "down/../up)",
         "w miejscu pliku jest folder; dowiązanie do " + dir + "down/../up"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const Status s = writeFileAtomically(dir + c.file, "y");
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error(), c.reason);
        EXPECT_EQ(s.cause(), c.cause);
        // The first slash in a cause is where the absolute target starts, because the words before
        // it contain none. For LME.wyd this cuts out "/dev/full".
        EXPECT_EQ(s.linkTarget(), c.cause.substr(c.cause.find("/")))
            << "the link's end, for a message that names the file in its own words";
        EXPECT_TRUE(s.throughLinks());
    }
    // The refused write through LM.cfg must not have touched the read-only file behind it.
    EXPECT_EQ(*readFileBytes(dir + "kept"), "kept");
    ::chmod((dir + "kept").c_str(), 0644);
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

    // Both names reach the same read-only file, directly and through a link. Only the linked name
    // adds where it leads, and only it reports throughLinks.
    for (const char *name : {"LM.cfg", "link"}) {
        SCOPED_TRACE(name);
        const Status s = writeFileAtomically(dir + name, "replaced");
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.error(),
                  "plik " + dir + name + " jest tylko do odczytu"
                      + (name == std::string("link") ? " (dowiązanie do " + dir + "LM.cfg)" : ""));
        EXPECT_EQ(s.throughLinks(), name == std::string("link"));
        EXPECT_EQ(*readFileBytes(dir + "LM.cfg"), "kept");

        struct stat st
        {};

        ASSERT_EQ(::stat((dir + "LM.cfg").c_str(), &st), 0);
        // The mode is still 0444, so the write did not get its way by making the file writable.
        EXPECT_EQ(st.st_mode & 0777, 0444u);
    }
    // Neither a folder nor a FIFO may be replaced by a regular file. Both are checked below to be
    // what they were before.
    for (const char *name : {"folder", "fifo"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(writeFileAtomically(dir + name, "x").ok());
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir + "folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir + "fifo"));
    // LM.cfg, link, folder and fifo.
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

    // A read names the path it was given and, unlike a write, adds nothing about where a link
    // leads: the case zero reports its own name and not /dev/zero.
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
        // The read runs under a deadline, so one that hangs on the FIFO or the endless device
        // fails the test and does not block the run. The lambda turns success into text as well,
        // so an unexpected read shows up in the comparison.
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
        // Two real bytes go in first and the file is then stretched to the wanted size, the rest
        // reading as zeros. Writing it anew in the second round also replaces the stretched file
        // of the first.
        ASSERT_TRUE(writeFileAtomically(path, "BM").ok());
        std::filesystem::resize_file(path, size);
        const auto bytes = readFileBytes(path);
        if (size <= kMaxReadFileSize) {
            ASSERT_TRUE(bytes.ok()) << bytes.error();
            EXPECT_EQ(bytes->size(), size);
            // The length 3 is given because the third byte is a zero, at which a plain C string
            // would end. It shows that the stretched part is read too.
            EXPECT_EQ(bytes->substr(0, 3), std::string("BM\0", 3));
        } else {
            ASSERT_FALSE(bytes.ok());
            EXPECT_EQ(bytes.error(), "plik " + path + " jest większy niż 64 MiB");
        }
    }
    std::filesystem::remove_all(dir);
}

// Runs each text through the split, the count, the cursor and the first-lines function and
// compares all four with one expected list.
TEST(TextLines, EveryWayOfSplittingCutsTheSameLines)
{
    // The cursor, the count, the whole split and the first lines must agree on every line end,
    // or a reader's bound would count other lines than its reader reads.
    const struct
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing", "", {}},
        {"one line end", "\n", {""}},
        {"CR LF is one end", "a\r\nb", {"a", "b"}},
        {"a lone CR and LF CR are two", "a\rb\n\rc", {"a", "b", "", "c"}},
        {"CR at the very end", "a\r", {"a"}},
        {"blank lines are kept", "\r\n\r\n x \n", {"", "", " x "}},
        {"a last line without an end", "a\nbc", {"a", "bc"}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitLines(c.bytes), c.lines);
        EXPECT_EQ(countLines(c.bytes), c.lines.size());
        std::vector<std::string> walked;
        // The loop ends when next() yields nothing. A blank line must still count as a line there,
        // or the walk would stop at the first one.
        for (LineCursor cursor(c.bytes); auto line = cursor.next();)
            walked.emplace_back(*line);
        EXPECT_EQ(walked, c.lines);
        // Asks for no line, one, three and one more than there are. Asking for too many gives all
        // the lines and is not an error.
        for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, c.lines.size() + 1}) {
            const std::size_t kept = std::min(n, c.lines.size());
            EXPECT_EQ(firstLines(c.bytes, n),
                      std::vector<std::string>(c.lines.begin(), c.lines.begin() + kept));
        }
    }
}

TEST(TextLines, AReaderTakesAFileUpToItsBoundsAndRefusesItBeyondEither)
{
    const std::string dir = scratchFolder();
    const TextBounds bounds{1000, 20};
    const std::string path = dir + "t.txt";
    // The real lines in code page 1250, then blank lines up to the bounds.
    const std::string base = "Stal \xB3uk\r\n235\r\n";
    for (const auto &c : testfiles::boundCases(bounds, base)) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFileAtomically(path, testfiles::paddedFile(base, c.lines, c.bytes)).ok());
        // The same file goes through the three readers with the same bounds, and all must agree on
        // whether it is accepted.
        const auto bytes = readTextFile(path, bounds);
        const auto raw = readLines(path, bounds);
        const auto text = readCp1250Lines(path, bounds);
        ASSERT_EQ(bytes.ok(), c.reads) << bytes.error();
        ASSERT_EQ(raw.ok(), c.reads);
        ASSERT_EQ(text.ok(), c.reads);
        if (c.reads) {
            EXPECT_EQ(bytes->size(), c.bytes);
            ASSERT_EQ(raw->size(), c.lines);
            ASSERT_EQ(text->size(), c.lines);
            // The raw reader keeps the byte 0xB3 as it stands, while the code page reader turns it
            // into the UTF-8 letter ł.
            EXPECT_EQ((*raw)[0], "Stal \xB3uk");
            EXPECT_EQ((*text)[0], "Stal łuk");
            EXPECT_EQ((*text)[1], "235");
        } else {
            // The same reason from each reader: the line count's in Polish, with the path.
            EXPECT_EQ(raw.error(), bytes.error());
            EXPECT_EQ(text.error(), bytes.error());
            EXPECT_NE(bytes.error().find(path), std::string::npos) << bytes.error();
            if (c.lines > bounds.maxLines) {
                EXPECT_EQ(bytes.error(), "plik " + path + " ma więcej wierszy niż 20");
            }
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(ReadFileBytes, AReadersOwnBoundIsHeldAsTheLargestIs)
{
    const std::string dir = scratchFolder();
    const std::string path = dir + "big";

    const struct
    {
        std::size_t bound;
        // The text the bound must appear as in the message: 4096 is 4 times 1024 and shows as KiB,
        // 3 shifted by 20 bits shows as MiB, and 1000 is no whole number of KiB and stays in
        // bytes.
        const char *shown;
    } bounds[] = {{4096, "4 KiB"}, {std::size_t{3} << 20, "3 MiB"}, {1000, "1000 B"}};

    for (const auto &b : bounds) {
        // A file of exactly the bound is read, and one byte more is refused.
        for (const std::size_t size : {b.bound, b.bound + 1}) {
            SCOPED_TRACE(std::to_string(b.bound) + " " + std::to_string(size));
            ASSERT_TRUE(writeFileAtomically(path, "BM").ok());
            std::filesystem::resize_file(path, size);
            const auto bytes = readFileBytes(path, b.bound);
            if (size <= b.bound) {
                ASSERT_TRUE(bytes.ok()) << bytes.error();
                EXPECT_EQ(bytes->size(), size);
            } else {
                ASSERT_FALSE(bytes.ok());
                EXPECT_NE(bytes.error().find(b.shown), std::string::npos) << bytes.error();
                EXPECT_NE(bytes.error().find(path), std::string::npos) << bytes.error();
            }
        }
    }
    // A bound above the largest is the largest.
    std::filesystem::resize_file(path, kMaxReadFileSize + 1);
    // The file is one byte over the largest size but far below the bound asked for, so only a
    // bound cut down to the largest refuses it.
    EXPECT_FALSE(readFileBytes(path, kMaxReadFileSize * 2).ok());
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
    // Copied before setenv, which may invalidate the pointer that getenv returned. Afterwards the
    // pointer is only tested for null, to tell an unset variable from an empty one.
    const std::string saved = was ? was : "";
    ::setenv("TMPDIR", "/nonexistent-lm-folder/tmp", 1);
    const Result<std::string> dir = createPrivateTemporaryDirectory("lm-fallback-test");
    if (was)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    // Checked only after TMPDIR is restored: a fatal failure leaves the test at once, and later
    // tests would otherwise run with the broken value.
    ASSERT_TRUE(dir.ok()) << dir.error();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(dir->rfind("/tmp/lm-fallback-test-", 0), 0u) << *dir;

    struct stat st
    {};

    ASSERT_EQ(::stat(dir->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    removeFolderShallow(*dir);
}

// A forked child installs the handler and waits, the parent sends it one signal, then checks how
// the child ended and that the folder is gone. A separate process is needed because each signal
// has to end the one it hits.
TEST(Folders, TerminationSignalsRemoveTheFolderAndEndTheProcess)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string dir = scratchFolder();
        for (const char *name : {"FORT.99", "preview.emf", ".hidden"})
            ASSERT_TRUE(writeFileAtomically(dir + name, "x").ok());
        // The child reports through this pipe that its handler is in place. A signal sent earlier
        // would end the child by default and leave the folder standing.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only what a forked child of a test may do: set the handler, say so, wait.
            removeFolderOnTerminationSignals(dir);
            (void)!::write(ready[1], "r", 1);
            // The loop keeps the child from ever running on into the rest of the test, even if
            // pause returns.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        // The parent has closed its own write end, so if the child dies before writing, the read
        // returns 0 and fails here instead of waiting for good.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must die from the signal itself and not exit with a code, so that whoever
        // started it can tell the two apart.
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal) << "ended as the signal would have ended it";
        EXPECT_FALSE(std::filesystem::exists(dir)) << dir;
        std::filesystem::remove_all(dir);
    }
}

} // namespace
} // namespace lm::platform
