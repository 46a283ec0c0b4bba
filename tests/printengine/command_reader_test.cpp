/*
 * Checks how the lines of a command file become commands, from the bottom up. The first tests lay
 * a comma-form line out in fixed columns and read its code, the next read single numbers, and the
 * later ones give readCommand a list of lines with a start index and look at the status, the
 * number of lines used and the typed fields. At the end parseCommandText takes a whole text.
 * Columns count from 1, while indexes into a list of lines count from 0.
 */
#include "printengine/command_reader.h"

#include <gtest/gtest.h>

#include <optional>

namespace lm::print {
namespace {

// Copies the columns into a string for EXPECT_EQ to compare and print. Both ends are included: 1
// to 12 gives 12 characters.
std::string columns(const FixedLine &line, std::size_t first, std::size_t last)
{
    return std::string(line.columns(first, last));
}

// The code is the exception to left alignment: a single digit goes to column 2 and leaves column 1
// blank, so "9,10" becomes a blank, 9 and then 10 from column 3 on.
TEST(NormaliseCommandLine, FieldsLandLeftAlignedInTheirSlots)
{
    struct Case
    {
        const char *line;
        std::size_t first, last;
        const char *expected;
    };

    // In a code 3 line x starts at column 3, y at 12, the pen at 21, hx at 23, hy at 28, cosa at
    // 33, sina at 39, the three flags at 45, the weight at 48 and the font at 51. Widths depend on
    // the code: x has nine columns in code 3 but ten in code 1, where 123456789012345 is cut to
    // 1234567890 and the 2 of the next field follows directly.
    const Case cases[] = {
        {"9,10", 1, 12, " 910        "},
        {"3,5.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5",
         1,
         51,
         " 35.       28.      1 1.45 3.0  1.    0.    0004005"},
        // A prefix written first in its field lands in the prefix column.
        {"3,@0.,@-1.5", 3, 20, "@0.      @-1.5    "},
        {"14,178.,$-0.1,1", 3, 25, "178.      $-0.1     1  "},
        // Characters beyond a slot are dropped; blanks inside a field too.
        {"1,123456789012345,2", 3, 22, "12345678902         "},
        {"3,1,2,1,,,,,,,,,Times New Roman CE", 51, 80, "TimesNewRomanCE               "},
        // Fields beyond the command's count are dropped; code 10 drops them all.
        {"7,1,99", 1, 6, " 71   "},
        {"10,5,6", 1, 6, "10    "},
        {"  5 ,1,2", 1, 12, " 51        2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto fixed = normaliseCommandLine(c.line);
        // An ASSERT, since the next line dereferences the optional; it ends the test, and the
        // cases after it are not run.
        ASSERT_TRUE(fixed.has_value());
        EXPECT_EQ(columns(*fixed, c.first, c.last), c.expected);
    }
}

// The code has to be a whole number above zero: 3.5 is not cut to 3, and an empty code is rejected
// although parseInteger reads an empty field as 0.
TEST(NormaliseCommandLine, RejectsABadOrNonPositiveCode)
{
    for (const char *line : {"0,5", "-3,1", "x,1", ",1", "3.5,1", "--3,1", "-+3,1"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(normaliseCommandLine(line).has_value());
    }
}

// A 0 in the table covers two outcomes that the check does not tell apart: prepareCommandLine
// gives no line, or commandCode gives 0. A single digit counts in column 1 as well as in column 2,
// as "1 " shows.
TEST(CommandCode, OnlyOneToSeventeenInColumnsOneAndTwo)
{
    struct Case
    {
        const char *line;
        int code;
    };

    const Case cases[] = {
        {"16", 16},
        {"17", 17},
        {"1 ", 1},
        {"18,1", 0},
        {"0,5", 0},
        {"ab", 0},
        {"", 0},
        {"; 3,1,1", 0},
        {"   16", 16},
        {"999,1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto fixed = prepareCommandLine(c.line);
        EXPECT_EQ(fixed ? commandCode(*fixed) : 0, c.code);
    }
}

// An empty field is a zero, not a failure; text that is no number gives an empty result. D works
// as an exponent letter like E, so 1.5D1 is 1.5 times 10, or 15. EXPECT_EQ compares floats
// exactly: 2E-1 has to give the very float 0.2f, not a neighbour of it.
TEST(FieldReadForms, FixedPointIntegerAndFreeForm)
{
    EXPECT_EQ(parseFixedPoint(""), 0.0f);
    EXPECT_EQ(parseFixedPoint("25"), 25.0f);
    EXPECT_EQ(parseFixedPoint("-1.5"), -1.5f);
    EXPECT_EQ(parseFixedPoint("+.5"), 0.5f);
    EXPECT_EQ(parseFixedPoint("1.5D1"), 15.0f);
    EXPECT_EQ(parseFixedPoint("2E-1"), 0.2f);
    EXPECT_FALSE(parseFixedPoint("1,5"));
    EXPECT_FALSE(parseFixedPoint("$1"));
    EXPECT_FALSE(parseFixedPoint("1.2.3"));
    EXPECT_FALSE(parseFixedPoint("1e"));
    EXPECT_EQ(parseInteger("-12"), -12);
    EXPECT_EQ(parseInteger(""), 0);
    EXPECT_FALSE(parseInteger("1.5"));
    EXPECT_FALSE(parseInteger("-"));
    EXPECT_EQ(firstFreeFormReal(" 1.45 9"), 1.45f);
    EXPECT_EQ(firstFreeFormInteger("700x"), std::nullopt);

    // Columns 3 to 11 hold a 1 in column 6 and a 5 in column 8, which join to 15. The literal is
    // 17 characters long, so columns 20 to 30 lie beyond its end and read as blank with the value
    // 0.
    FixedLine line("3    1 5         ");
    EXPECT_EQ(line.fixedPoint(3, 11).value, 15.0f) << "blanks inside a field are ignored";
    EXPECT_TRUE(line.fixedPoint(20, 30).blank());
    EXPECT_EQ(line.fixedPoint(20, 30).value, 0.0f);
}

// A number has one sign at most; the ends of the int range read as they stand, one beyond is
// refused rather than wrapped.
TEST(FieldReadForms, ANumberTakesOneSignAtMost)
{
    struct IntegerCase
    {
        const char *text;
        std::optional<int> value;
    };

    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    const IntegerCase integers[] = {
        {"--2", std::nullopt},
        {"+-2", std::nullopt},
        {"-+2", std::nullopt},
        {"++2", std::nullopt},
        {"--2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"+2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"-99999999999999999999", std::nullopt},
        {"+7", 7},
        {"-0", 0},
    };
    for (const IntegerCase &c : integers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInteger(c.text), c.value);
    }
    // The free form reads its first item the same way.
    EXPECT_EQ(firstFreeFormInteger(" --7 1"), std::nullopt);
    // Columns 3 to 5 hold "--2". Such a field is bad, which is not the same as blank: a blank one
    // reads as 0.
    EXPECT_TRUE(FixedLine("  --2").integer(3, 5).bad());

    // The rule holds for the exponent's sign too: 1e--2 is refused, while -2.5e-1, with one sign
    // in each place, is read.
    for (const char *text : {"--2", "+-2", "-+2", "--2.5", "1e--2", "1e+-2", "1D-+2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseFixedPoint(text));
    }
    EXPECT_EQ(parseFixedPoint("-2.5e-1"), -0.25f);
}

// Returns a copy, so it can be called on a temporary ReadResult. std::get throws when the command
// holds another type of fields, so a line that was not read as a text fails the test here.
TextFields textOf(const ReadResult &r)
{
    return std::get<TextFields>(r.command.fields);
}

TEST(ReadCommand, TextPositionsAndPrefixes)
{
    {
        const std::vector<std::string> lines = {"3,,12.5,1", "tekst"};
        const ReadResult r = readCommand(lines, 0);
        ASSERT_EQ(r.status, ReadStatus::Command);
        EXPECT_EQ(r.records, 2u);
        const TextFields t = textOf(r);
        // positionBlank needs both coordinates blank: here x is blank but y is given. The bare "3"
        // below sets it.
        EXPECT_FALSE(t.positionBlank);
        EXPECT_TRUE(t.x.blank());
        EXPECT_EQ(t.y.value, 12.5f);
        EXPECT_EQ(t.text, "tekst");
    }
    {
        const std::vector<std::string> lines = {"3,@0.,@-1.5", "x"};
        const TextFields t = textOf(readCommand(lines, 0));
        EXPECT_EQ(t.xPrefix, Prefix::CurrentPosition);
        EXPECT_EQ(t.yPrefix, Prefix::CurrentPosition);
        EXPECT_EQ(t.x.value, 0.0f);
        EXPECT_EQ(t.y.value, -1.5f);
    }
    {
        // Code 13 fills the same TextFields as code 3. The prefix is taken off before the number
        // is read, so "$-20." gives Edge and -20, with the minus kept.
        const std::vector<std::string> lines = {"13,$-20.,$5.,1", "Strona 1"};
        const TextFields t = textOf(readCommand(lines, 0));
        EXPECT_EQ(t.xPrefix, Prefix::Edge);
        EXPECT_EQ(t.yPrefix, Prefix::Edge);
        EXPECT_EQ(t.x.value, -20.0f);
        EXPECT_EQ(t.y.value, 5.0f);
    }
    {
        const std::vector<std::string> lines = {"3", "ciąg dalszy"};
        const TextFields t = textOf(readCommand(lines, 0));
        EXPECT_TRUE(t.positionBlank);
        EXPECT_TRUE(t.fontPartBlank);
    }
}

TEST(ReadCommand, TextFontPart)
{
    const std::vector<std::string> lines = {
        "3,5.,28.,1,1.45,3.0,1.,0.,1,0,x,700,5", "a", "3,5.,28.,1,,,,,,,,,Arial CE", "b"};
    const TextFields t = textOf(readCommand(lines, 0));
    EXPECT_EQ(t.hx.value, 1.45f);
    EXPECT_EQ(t.hy.value, 3.0f);
    EXPECT_EQ(t.cosa.value, 1.0f);
    EXPECT_EQ(t.sina.value, 0.0f);
    // The three flags are 1, 0 and x. The x counts as set, so a flag need not be a number.
    EXPECT_TRUE(t.italic);
    EXPECT_FALSE(t.underline);
    EXPECT_TRUE(t.strikeOut);
    EXPECT_EQ(t.weight.value, 700);
    EXPECT_EQ(t.selector, FontSelector::Entry);
    EXPECT_EQ(t.fontEntry, 5);
    // 28 is the width of columns 23 to 50, from the start of hx to the end of the weight.
    EXPECT_EQ(t.fontColumns.size(), 28u);

    // In the comma form a face name loses its blanks.
    const TextFields named = textOf(readCommand(lines, 2));
    EXPECT_EQ(named.selector, FontSelector::Face);
    EXPECT_EQ(named.face, "ArialCE");
    EXPECT_TRUE(named.hx.blank());

    // In fixed columns the face keeps them, less the trailing blanks.
    std::string fixed(80, ' ');
    // replace counts from 0, so position 50 is column 51, where the font starts.
    fixed.replace(0, 2, "3 ");
    fixed.replace(50, 8, "Arial CE");
    const std::vector<std::string> fixedLines = {fixed + "      ", "c"};
    EXPECT_EQ(textOf(readCommand(fixedLines, 0)).face, "Arial CE");
}

// Index 2 is the second command, as a text takes two lines. Trailing blanks are part of the text,
// unlike those of a bitmap path or a face name: "ab  " stays four characters long.
TEST(ReadCommand, TextLineIsCutAt512AndKeepsTrailingBlanks)
{
    const std::vector<std::string> lines = {
        "3,1.,1.,1", std::string(600, 'x'), "3,1.,1.,1", "ab  "};
    EXPECT_EQ(textOf(readCommand(lines, 0)).text.size(), 512u);
    EXPECT_EQ(textOf(readCommand(lines, 2)).text, "ab  ");
}

// The path line follows its command line as a text does. The blank in "Projekty 2026" stays, and
// the three after the file name go.
TEST(ReadCommand, BitmapPathIsTheWholeLineWithBlanksInsideAndWithoutTrailingOnes)
{
    // A program folder deep in a home folder: a path well past 254 characters, with blanks.
    const std::string folder = "/home/inżynier/Projekty 2026/" + std::string(300, 'k') + "/";
    const std::vector<std::string> lines = {"5,1.,1.,20.,20.", folder + "LMrob2.bmp   "};
    const ReadResult r = readCommand(lines, 0);
    ASSERT_EQ(r.status, ReadStatus::Command);
    EXPECT_EQ(std::get<BitmapFields>(r.command.fields).path, folder + "LMrob2.bmp");
}

// The number of records matters as much as the status: it says how many lines were used up, and so
// which line is read as the next command. EndOfFile goes with 0 records, when the line that must
// follow is not there.
TEST(ReadCommand, FailureTable)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        ReadStatus status;
        std::size_t records;
    };

    // A text or bad pen table shows where reading stops. With "3 x" one record is used, so the
    // "16" after it is left to run as a command. A polyline of 3 points that meets "oops" uses its
    // command line, the good point and the bad one, 3 in all, and is ignored; a pen table that
    // meets "zz" also uses 3 but stays a command with the colours read so far. A count beyond the
    // limit is refused together with the lines that follow it, as far as there are any.
    const Case cases[] = {
        {"comment", {"; 3,1,1", "x"}, ReadStatus::Ignored, 1},
        {"code 18", {"18,1"}, ReadStatus::Ignored, 1},
        {"code 0", {"0,5"}, ReadStatus::Ignored, 1},
        {"line with $ in x", {"1,$5.,10.,1,1"}, ReadStatus::Ignored, 1},
        {"frame line with $", {"14,$-0.1,$-0.1,1,1"}, ReadStatus::Command, 1},
        {"line bad pen", {"1,5.,10.,1,x"}, ReadStatus::Ignored, 1},
        {"text bad x leaves its line", {"3 x", "16"}, ReadStatus::Ignored, 1},
        {"text bad pen", {"3,1.,1.,q", "t"}, ReadStatus::Ignored, 1},
        {"text at end of file", {"3,1.,1.,1"}, ReadStatus::EndOfFile, 0},
        {"polyline", {"2,2,3", "1,1", "2 2"}, ReadStatus::Command, 3},
        {"polyline bad count", {"2,x", "1,1"}, ReadStatus::Ignored, 1},
        {"polyline bad point", {"2,3", "1,1", "oops", "16"}, ReadStatus::Ignored, 3},
        {"polyline cut by end", {"2,3", "1,1"}, ReadStatus::Ignored, 2},
        {"polyline too long", {"2,101", "1,1", "2,2"}, ReadStatus::Refused, 3},
        {"ellipse bad pen", {"4,1.,1.,z"}, ReadStatus::Ignored, 1},
        {"bitmap", {"5,1.,1.,20.,20.", "/tmp/a.bmp"}, ReadStatus::Command, 2},
        {"bitmap at end", {"5,1.,1."}, ReadStatus::EndOfFile, 0},
        {"bottom reserve bad", {"9,abc"}, ReadStatus::Ignored, 1},
        {"need space", {"15,16."}, ReadStatus::Command, 1},
        {"pen colours bad n", {"11,x", "FF"}, ReadStatus::Ignored, 1},
        {"pen colours bad line", {"11,3", "FF", "zz", "16"}, ReadStatus::Command, 3},
        {"pen colours too many", {"11,9", "0", "0"}, ReadStatus::Refused, 3},
        {"font table too many", {"12,11", "a"}, ReadStatus::Refused, 2},
        {"font table short", {"12,3", "Arial CE"}, ReadStatus::Command, 2},
        {"begin block bare", {"16"}, ReadStatus::Command, 1},
        {"end block bare", {"17"}, ReadStatus::Command, 1},
        {"text 1e30 mm wide", {"3,5.,28.,1,1e30,3.0", "t"}, ReadStatus::OutOfRange, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readCommand(c.lines, 0);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.records, c.records);
    }
}

// Every number of a command that becomes device units is refused beyond its range, so no sum
// of the drawing can overflow; a value at the limit is still drawn.
TEST(ReadCommand, NumbersOutOfRangeAreRefused)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        ReadStatus status;
        std::size_t records;
    };

    // The limits differ by kind: a character width of 1000 passes and 1001 does not, while a
    // position of 1e5 passes and 2e5 does not. Size counts whatever the sign, so a height of -2e3
    // is refused too. 3e38 still fits a float, whose largest value is about 3.4e38, so it is the
    // range and not the number's form that refuses it. A refused command still uses up its text,
    // path or point lines, or they would be read as commands.
    const Case cases[] = {
        {"character width at the limit", {"3,5.,28.,1,1000,3.0", "t"}, ReadStatus::Command, 2},
        {"character width beyond", {"3,5.,28.,1,1001,3.0", "t"}, ReadStatus::OutOfRange, 2},
        {"negative character height", {"3,5.,28.,1,1.4,-2e3", "t"}, ReadStatus::OutOfRange, 2},
        {"text x", {"3,-1e6,28.,1", "t"}, ReadStatus::OutOfRange, 2},
        {"text relative y", {"3,5.,@3e38,1", "t"}, ReadStatus::OutOfRange, 2},
        {"text y at the limit", {"3,5.,1e5,1", "t"}, ReadStatus::Command, 2},
        {"line x", {"1,2e5,10.,1,1"}, ReadStatus::OutOfRange, 1},
        {"frame line from the bottom", {"14,0.,$-1e9,1"}, ReadStatus::OutOfRange, 1},
        {"polyline point", {"2,2,1", "1,1", "1e7 2"}, ReadStatus::OutOfRange, 3},
        {"ellipse semi-axis", {"4,10.,10.,1,1e20"}, ReadStatus::OutOfRange, 1},
        {"rectangle height", {"6,10.,10.,1,5.,-1e20"}, ReadStatus::OutOfRange, 1},
        {"bitmap width", {"5,1.,1.,1e30,20.", "/tmp/a.bmp"}, ReadStatus::OutOfRange, 2},
        {"bitmap y", {"5,1.,-1e30,20.,20.", "/tmp/a.bmp"}, ReadStatus::OutOfRange, 2},
        {"bottom reserve", {"9,1e12"}, ReadStatus::OutOfRange, 1},
        {"need space", {"15,-1e12"}, ReadStatus::OutOfRange, 1},
        // A field that cannot be read keeps its own rule of the failure table.
        {"unreadable width keeps the old one", {"3,5.,28.,1,x,3.0", "t"}, ReadStatus::Command, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readCommand(c.lines, 0);
        EXPECT_EQ(r.status, c.status) << r.reason;
        EXPECT_EQ(r.records, c.records);
    }
}

TEST(ReadCommand, SettingsAndTables)
{
    // Three commands in one list: the setting at index 0, the pen colours at 1 with their lines at
    // 2 to 4, and the font table at 5.
    const std::vector<std::string> lines = {
        "7,12", "11,3", "00FF0000", " FF", "bad!", "12,2", "Arial CE   ", "Symbol"};
    const ReadResult align = readCommand(lines, 0);
    EXPECT_EQ(std::get<ValueFields>(align.command.fields).value.value, 1)
        << "only column 3 is read";

    const ReadResult pens = readCommand(lines, 1);
    const auto &p = std::get<TableFields>(pens.command.fields);
    // count is the number the command announces, not the number read: "bad!" ends the table after
    // two of three colours, and complete tells the difference. A colour may have a leading blank
    // and fewer than eight digits, so " FF" is 0xFF.
    EXPECT_EQ(p.count, 3);
    EXPECT_FALSE(p.complete);
    ASSERT_EQ(p.colours.size(), 2u);
    EXPECT_EQ(p.colours[0], 0x00FF0000u);
    EXPECT_EQ(p.colours[1], 0xFFu);

    const ReadResult fonts = readCommand(lines, 5);
    const auto &f = std::get<TableFields>(fonts.command.fields);
    EXPECT_TRUE(f.complete);
    // Names lose their trailing blanks but keep those inside.
    EXPECT_EQ(f.names, (std::vector<std::string>{"Arial CE", "Symbol"}));
}

TEST(ParseCommands, BadTextCodeMakesItsTextLineACommand)
{
    // A text whose code is bad is ignored; its text line, a valid comma-form command, runs.
    const auto commands = parseCommandText("3x,1.,1.,1\r\n9,10\r\n16\r\n3,1.,2.,1\r\nab\r\n17\r\n");
    // Six lines give four commands: the first is ignored, and the text takes two. The lines end in
    // CR LF, and the carriage return must not spoil the codes 16 and 17.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].code, CommandCode::BottomReserve);
    EXPECT_EQ(std::get<ValueFields>(commands[0].fields).height.value, 10.0f);
    EXPECT_EQ(commands[1].code, CommandCode::BeginBlock);
    EXPECT_EQ(commands[2].code, CommandCode::Text);
    EXPECT_EQ(commands[3].code, CommandCode::EndBlock);
}

// The third argument of readCommand keeps the leading blanks. The 16 then stands in columns 4 and
// 5, columns 1 and 2 hold no code, and the line is ignored.
TEST(ParseCommands, LeadingBlanksAreRemovedExceptInTheDeferralFile)
{
    const std::vector<std::string> lines = {"   16"};
    EXPECT_EQ(readCommand(lines, 0).status, ReadStatus::Command);
    EXPECT_EQ(readCommand(lines, 0, true).status, ReadStatus::Ignored);
}

} // namespace
} // namespace lm::print
