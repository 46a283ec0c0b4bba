#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    EXPECT_EQ(bytes.size(), 27u); // one byte a character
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
    EXPECT_EQ(utf8ToCp1250("\xC5"), "?"); // cut short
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

TEST(Folders, PrivateTemporaryFolderIsOwnerOnly)
{
    std::string dir = scratchFolder();
    EXPECT_EQ(dir.back(), '/');
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    removeFolderShallow(dir);
}

} // namespace
} // namespace lm::platform
