/*
 * Checks the command lines a writer produces for the report, from single numbers up to a whole
 * file on disk. Two tests pin down how a length in millimetres becomes text, one of them against
 * the formatter in the design code. The rest fill a CommandWriter, take its bytes, split them into
 * lines and either compare these literally or parse them back with the reader, so that writer and
 * reader are held to the same format. Two edges of that format get tests of their own: characters
 * that could break the line structure, and characters outside code page 1250.
 */
#include "printengine/command_writer.h"

#include "app/design/number_format.h"
#include "platform/text_file.h"
#include "printengine/command_reader.h"
#include "report_parse.h"

#include <gtest/gtest.h>

namespace lm::print {
namespace {

using report::test::readWhole;

TEST(FormatMillimetres, OneDecimalHalfAwayFromZeroOnTheStoredValue)
{
    struct Case
    {
        float mm;
        const char *text;
    };

    // The decimal literals are not all what the float holds, and the stored value decides: 0.05f
    // lies just above the half and gives 0.1, 9.95f lies just below it and gives 9.9. Only an
    // exact half such as 0.25f shows the rule of rounding away from zero.
    const Case cases[] = {
        {28.0f, "28.0"},
        {151.0f, "151.0"},
        {0.0f, "0.0"},
        {-0.0f, "0.0"},
        {-0.04f, "0.0"}, // rounds to zero: no minus sign
        {0.25f, "0.3"},  // exactly half: away from zero
        {-0.25f, "-0.3"},
        {0.05f, "0.1"}, // 0.0500000007...
        {9.95f, "9.9"}, // 9.9499998...
        {99.96f, "100.0"},
        {-3.3f, "-3.3"},
        {123456.7f, "123456.7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatMillimetres(c.mm), c.text);
    }
    EXPECT_EQ(formatMillimetres(2.675f, 2), "2.67"); // 2.67499995...
    // With no decimals the point stays, so a whole number is written as "12." and not "12".
    EXPECT_EQ(formatMillimetres(12.0f, 0), "12.");
}

// The report's coordinates must be those FormatWithDot writes with "###0.0", in every locale.
TEST(FormatMillimetres, AgreesWithFormatWithDotUnderBothDecimalSigns)
{
    for (const char sign : {',', '.'}) {
        design::ScopedDecimalSeparator locale(sign);
        // Steps through -25 mm to 500 mm. As 7 shares no factor with 8, the steps also meet values
        // at half a tenth, where two rounding rules would part: k = -1972 gives -24.65.
        for (int k = -2000; k <= 40000; k += 7) {
            const float mm = static_cast<float>(k) * 0.0125f;
            // An ASSERT, so that a rounding difference ends the test at its first value instead of
            // reporting thousands.
            ASSERT_EQ(formatMillimetres(mm), design::FormatWithDot(mm, "###0.0")) << mm;
            ASSERT_EQ(formatMillimetres(mm), design::FormatWithDot(mm, "##0.0")) << mm;
        }
    }
}

// Shared by the read-back test and the commit test. The read-back test addresses these commands by
// index, so a call added, removed or moved here needs its list of codes and its indexes changed
// too.
CommandWriter everyCommand()
{
    CommandWriter w;
    w.frameLine(Position::fixed("178."), Position::fixed("$-0.1"), 1, 1);
    w.line(Position::mm(5), Position::mm(151), 0, 1);
    w.line(Position::fixed("1."), Position::mm(80.25f), 0);
    w.text(Position::fixed("5."), Position::mm(28), kBodyText, "Wyniki");
    w.continueText(TextSettings{"1,1.3,2.6"}, "eff");
    w.text(Position::blank(), Position::relative(-1.5f), TextSettings{"1,,3.0"}, "2");
    w.pageNumberText(Position::fixed("143."), Position::fixed("18.5"), kBodyText, "Str. 1");
    w.bitmap(Position::mm(2),
             Position::mm(21),
             Position::fixed("45."),
             Position::fixed("45."),
             "/opt/Lamina E/LMrysrob.bmp");
    w.bottomReserve(Position::fixed("10"));
    w.needSpace(Position::mm(12));
    w.beginBlock();
    w.endBlock();
    return w;
}

TEST(CommandWriter, EveryCommandReadsBackWithNoLineLeftOver)
{
    const std::string bytes = everyCommand().bytes();
    const auto lines = platform::splitLines(bytes);
    const report::test::Reading r = readWhole(lines);
    EXPECT_TRUE(r.skipped.empty());
    // Three Text entries stand for two text() calls and the continueText() between them: a
    // continued text reads back with the same code and differs only in its blank position.
    const std::vector<CommandCode> expected = {
        CommandCode::FrameLine,
        CommandCode::Line,
        CommandCode::Line,
        CommandCode::Text,
        CommandCode::Text,
        CommandCode::Text,
        CommandCode::PageNumberText,
        CommandCode::Bitmap,
        CommandCode::BottomReserve,
        CommandCode::NeedSpace,
        CommandCode::BeginBlock,
        CommandCode::EndBlock,
    };
    // Must stop the test on a mismatch, since the checks below index the commands up to 9.
    ASSERT_EQ(r.commands.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r.commands[i].code, expected[i]) << i;

    // The "$" in "$-0.1" reads back as a distance from the bottom edge, with the minus sign kept
    // in the value; "178." has no such prefix.
    const auto &frame = std::get<LineFields>(r.commands[0].fields);
    EXPECT_TRUE(frame.xFromRight == false && frame.yFromBottom);
    EXPECT_FLOAT_EQ(frame.y.value, -0.1f);
    // The 80.25 given to Position::mm is an exact half, so it was written, and is read back, as
    // 80.3. The pen was left out of the call and must come back blank, not as 0.
    const auto &move = std::get<LineFields>(r.commands[2].fields);
    EXPECT_FLOAT_EQ(move.y.value, 80.3f);
    EXPECT_TRUE(move.pen.blank());

    const auto &text = std::get<TextFields>(r.commands[3].fields);
    EXPECT_FLOAT_EQ(text.x.value, 5.0f);
    EXPECT_FLOAT_EQ(text.y.value, 28.0f);
    EXPECT_FLOAT_EQ(text.hx.value, 1.45f);
    EXPECT_EQ(text.weight.value, 400);
    EXPECT_EQ(text.fontEntry, 5);
    EXPECT_EQ(text.text, "Wyniki");

    const auto &sub = std::get<TextFields>(r.commands[4].fields);
    EXPECT_TRUE(sub.positionBlank);
    const auto &raised = std::get<TextFields>(r.commands[5].fields);
    EXPECT_EQ(raised.yPrefix, Prefix::CurrentPosition);
    EXPECT_FLOAT_EQ(raised.y.value, -1.5f);
    // The settings "1,,3.0" leave the second item empty, which must be read as blank and not as
    // zero.
    EXPECT_TRUE(raised.hx.blank());

    const auto &picture = std::get<BitmapFields>(r.commands[7].fields);
    EXPECT_EQ(picture.path, "/opt/Lamina E/LMrysrob.bmp"); // blanks kept in the path
    EXPECT_FLOAT_EQ(picture.width.value, 45.0f);
    EXPECT_FLOAT_EQ(std::get<ValueFields>(r.commands[8].fields).height.value, 10.0f);
    EXPECT_FLOAT_EQ(std::get<ValueFields>(r.commands[9].fields).height.value, 12.0f);

    EXPECT_TRUE(report::test::wellFormedFile(bytes));
}

TEST(CommandWriter, ExactLinesOfTheReportsForms)
{
    CommandWriter w;
    w.frameLine(Position::fixed("14"), Position::fixed("$0"), 0); // any literal field
    w.text(Position::fixed("3."), Position::mm(128), kBodyText, "x");
    w.text(Position::fixed("5."), Position::fixed("28."), TextSettings{}, " ");
    w.text(Position::fixed("26."), Position::fixed("10."), TextSettings{"1,1.7,3.8,"}, "");
    w.needSpace(Position::fixed("10."));
    w.bitmap(Position::fixed("1.0"),
             Position::fixed("0.0"),
             Position::mm(24),
             Position::mm(20),
             "/p/logo.bmp");
    // In "14,14,$0,0" the first 14 is the command code and the second the x given. Fixed positions
    // and settings appear exactly as passed, including the comma that ends "1,1.7,3.8,"; empty
    // settings add no comma after "28.". An empty text still takes its own line, or the next
    // command would be taken for the text.
    const std::vector<std::string> expected = {
        "14,14,$0,0",
        "3,3.,128.0,1,1.45,3.0,1.,0.,0,0,0,400,5",
        "x",
        "3,5.,28.",
        " ",
        "3,26.,10.,1,1.7,3.8,",
        "",
        "15,10.",
        "5,1.0,0.0,24.0,20.0",
        "/p/logo.bmp",
    };
    EXPECT_EQ(platform::splitLines(w.bytes()), expected);
}

// A header typed with a line break must stay one text: the part after the break would otherwise
// be read as a command line, "9,500" as a bottom reserve of half a metre.
TEST(CommandWriter, TextLinesNeverCarryALineBreakOfTheirOwn)
{
    CommandWriter w;
    w.text(Position::fixed("26."), Position::fixed("5.4"), kBodyText, "Hala A\r\n9,500\nB");
    w.endBlock();
    const std::string bytes = w.bytes();
    const auto r = readWhole(platform::splitLines(bytes));
    ASSERT_EQ(r.commands.size(), 2u);
    // Carriage return and line feed are each replaced by a blank, hence two blanks after "Hala A"
    // and one before "B".
    EXPECT_EQ(std::get<TextFields>(r.commands[0].fields).text, "Hala A  9,500 B");
    EXPECT_TRUE(report::test::wellFormedFile(bytes));
}

TEST(CommandWriter, TextsAreCodePage1250WithAQuestionMarkOutsideIt)
{
    CommandWriter w;
    w.continueText(kBodyText,
                   "Stal: \xC5\x9B\xC4\x87 20\xC2\xB0 \xE2\x82\xAC \xE4\xB8\xAD"); // ść 20° € 中
    const auto r = readWhole(platform::splitLines(w.bytes()));
    ASSERT_EQ(r.commands.size(), 1u);
    // One byte for each character: the three UTF-8 bytes of the last one become a single question
    // mark.
    EXPECT_EQ(std::get<TextFields>(r.commands[0].fields).text, "Stal: \x9C\xE6 20\xB0 \x80 ?");
}

TEST(CommandWriter, APathOutsideTheCodePageKeepsTheFileSystemsBytes)
{
    // The first path fits the code page, so its two-byte letter becomes the single byte B3. The
    // second does not, and a question mark there would name a different file, so its UTF-8 bytes
    // stay.
    EXPECT_EQ(commandPathLine("/home/\xC5\x82ukasz/a.bmp"), "/home/\xB3ukasz/a.bmp");
    EXPECT_EQ(commandPathLine("/home/\xE4\xB8\xAD/a.bmp"), "/home/\xE4\xB8\xAD/a.bmp");
}

TEST(CommandWriter, CommitWritesTheFileWhole)
{
    const std::string path = std::string(LM_TEST_OUTPUT_DIR) + "/command_writer_commit.wyd";
    const CommandWriter w = everyCommand();
    ASSERT_TRUE(w.commit(path).ok());
    auto bytes = platform::readCp1250Lines(path);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes->size(), w.lineCount());
    // A missing folder must come back as a failed status.
    EXPECT_FALSE(w.commit(std::string(LM_TEST_OUTPUT_DIR) + "/no such folder/LME.wyd").ok());
}

} // namespace
} // namespace lm::print
