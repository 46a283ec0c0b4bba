/*
 * Checks how numbers are turned into text and rounded. formatPattern fills a pattern of 0 and #
 * places, formatGeneral writes a short form with a limited number of digits, and formatFree puts
 * blanks round such a form. PrintLine joins items into a line and moves between zones 14 columns
 * wide. The separator can be passed in, which keeps most tests free of the locale; formatPattern
 * without one takes the system's. Patterns round halves away from zero, while roundHalfToEven and
 * toInt16HalfToEven go to the even neighbour, so the two kinds of rounding must not be swapped.
 */
#include "app/design/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace lm::design {
namespace {

// One value and pattern with the text expected under each separator.
struct PatternCase
{
    double value;
    bool isFloat; // the value is the float nearest to `value`, as a field would hold it
    // A 0 place prints a digit even when there is none to show, a # place leaves it out: 5 under
    // "#000.0" is "005.0", and 0 under "#" is an empty text.
    const char *pattern;
    const char *point; // under a point locale
    const char *comma; // under a comma locale
};

class FormatPatternTest : public ::testing::TestWithParam<PatternCase>
{};

TEST_P(FormatPatternTest, LaysOutUnderBothSeparators)
{
    const PatternCase &c = GetParam();
    // The cast selects the precision that is formatted. 2.55 as a float is 2.54999995, so "0.0"
    // gives 2.5; formatting it from rounded decimal text would give 2.6.
    std::string atPoint = c.isFloat ? formatPattern(static_cast<float>(c.value), c.pattern, '.')
                                    : formatPattern(c.value, c.pattern, '.');
    std::string atComma = c.isFloat ? formatPattern(static_cast<float>(c.value), c.pattern, ',')
                                    : formatPattern(c.value, c.pattern, ',');
    EXPECT_EQ(atPoint, c.point);
    EXPECT_EQ(atComma, c.comma);
}

// Expected texts worked out by hand from the exact binary values noted.
INSTANTIATE_TEST_SUITE_P(
    Patterns,
    FormatPatternTest,
    ::testing::Values(
        PatternCase{12.5, true, "#0.000", "12.500", "12,500"},
        PatternCase{0.0, true, "#0.000", "0.000", "0,000"},
        PatternCase{-3.25, true, "##0.00", "-3.25", "-3,25"},
        // Exact ties round away from zero: 0.25, 0.125 and 2.5 are exact in binary.
        PatternCase{0.25, true, "###0.0", "0.3", "0,3"},
        PatternCase{-0.25, true, "###0.0", "-0.3", "-0,3"},
        PatternCase{0.125, false, "0.00", "0.13", "0,13"},
        PatternCase{2.5, true, "#######0", "3", "3"},
        PatternCase{-2.5, true, "#######0", "-3", "-3"},
        // Not ties as stored: 2.675f is 2.67499995..., 2.55f is 2.54999995...
        PatternCase{2.675, true, "0.00", "2.67", "2,67"},
        PatternCase{2.675, false, "0.00", "2.67", "2,67"},
        PatternCase{2.55, true, "0.0", "2.5", "2,5"},
        PatternCase{0.05, true, "###0.0", "0.1", "0,1"}, // 0.0500000007
        // Rounding carries through nines.
        PatternCase{9.996, false, "#0.00", "10.00", "10,00"},
        PatternCase{999.96, false, "###0.0", "1000.0", "1000,0"},
        // A value that rounds to zero has no minus sign.
        PatternCase{-0.4, true, "#######0", "0", "0"},
        PatternCase{-0.0004, false, "#0.000", "0.000", "0,000"},
        PatternCase{-125.0, true, "#######0", "-125", "-125"},
        // Optional decimals.
        PatternCase{2.5, true, "##0.0#", "2.5", "2,5"},
        PatternCase{2.55, true, "##0.0#", "2.55", "2,55"},
        PatternCase{2.0, true, "##0.0#", "2.0", "2,0"},
        PatternCase{2.504, false, "##0.0#", "2.5", "2,5"},
        // "#" in the whole part: nothing for a zero whole part.
        PatternCase{0.5, true, "#.#", ".5", ",5"},
        PatternCase{1.2, true, "#.#", "1.2", "1,2"},
        PatternCase{1.0, true, "#.#", "1.", "1,"},
        PatternCase{0.0, true, "#", "", ""},
        PatternCase{0.5, true, "###.00", ".50", ",50"},
        PatternCase{5.0, true, "#000.0", "005.0", "005,0"},
        PatternCase{7.0, true, " #", " 7", " 7"},
        // Literal characters stay where the pattern has them; surplus digits go in front.
        PatternCase{1234.5, true, "### ##0.0", "1 234.5", "1 234,5"},
        PatternCase{12.5, true, "### ##0.0", " 12.5", " 12,5"},
        PatternCase{1234567.5, true, "### ##0.0", "1234 567.5", "1234 567,5"},
        PatternCase{12345678.0, false, "### ### ##0.00", "12 345 678.00", "12 345 678,00"},
        PatternCase{700.0, true, "   #####0", "   700", "   700"},
        PatternCase{1.5, true, "####0.0000   ", "1.5000   ", "1,5000   "},
        PatternCase{1234.5, false, "# ### ###.### ###", " 1 234.5 ", " 1 234,5 "},
        PatternCase{1e20, false, "0", "100000000000000000000", "100000000000000000000"}));

TEST(FormatPattern, SystemSeparatorIsUsedWhenNoneIsGiven)
{
    // This separator stays in force for the whole test. The inner one covers it for its block
    // only, and the last line shows that leaving the block brings the comma back.
    ScopedDecimalSeparator polish(',');
    EXPECT_EQ(formatPattern(1.5f, "0.0"), "1,5");
    {
        ScopedDecimalSeparator english('.');
        EXPECT_EQ(formatPattern(1.5f, "0.0"), "1.5");
    }
    EXPECT_EQ(systemDecimalSeparator(), ',');
}

TEST(FormatPattern, WholeNumbersOfEveryIntegerType)
{
    EXPECT_EQ(formatPattern(std::int16_t{6000}, "####0", '.'), "6000");
    EXPECT_EQ(formatPattern(-7, "###0", '.'), "-7");
    // The value needs more than 32 bits, and its twelve digits meet a pattern with a single place:
    // surplus digits are put in front and none are dropped.
    EXPECT_EQ(formatPattern(123456789012LL, "0", '.'), "123456789012");
}

struct GeneralCase
{
    float value;
    const char *point;
    const char *comma;
};

TEST(FormatGeneral, ShortestFormWithAtMostSevenDigits)
{
    // Seven digits are the limit before the exponent form starts: 1234567 stays whole, while
    // 12345678 becomes 1.234568E+07 with its last digit rounded. At the small end 0.0001 is still
    // written out and 0.00001 is not. Negative zero loses its sign.
    const GeneralCase cases[] = {
        {0.1f, "0.1", "0,1"},
        {1.0f / 3.0f, "0.3333333", "0,3333333"},
        {-2.5f, "-2.5", "-2,5"},
        {100000.0f, "100000", "100000"},
        {1234567.0f, "1234567", "1234567"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {123456789.0f, "1.234568E+08", "1,234568E+08"},
        {0.0001f, "0.0001", "0,0001"},
        {0.00001f, "1E-05", "1E-05"},
        {-0.0f, "0", "0"},
        {70.0f, "70", "70"},
    };
    for (const GeneralCase &c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(formatGeneral(c.value, '.'), c.point);
        EXPECT_EQ(formatGeneral(c.value, ','), c.comma);
    }
}

TEST(FormatGeneral, DoublesKeepFifteenDigits)
{
    // 1/3 has no end in decimal, so the text shows the digit limit directly: fifteen threes for a
    // double, against seven for the float above.
    EXPECT_EQ(formatGeneral(1.0 / 3.0, '.'), "0.333333333333333");
    EXPECT_EQ(formatGeneral(std::int16_t{-12}, '.'), "-12");
}

TEST(FormatFree, BlankBeforeUnlessNegativeAndBlankAfter)
{
    // The leading blank holds the place of a sign, so 5 and -5 are equally wide. The trailing
    // blank is there in both cases, and PrintLine's expected texts below count on it.
    EXPECT_EQ(formatFree(std::int16_t{5}, '.'), " 5 ");
    EXPECT_EQ(formatFree(std::int16_t{-5}, '.'), "-5 ");
    EXPECT_EQ(formatFree(0, '.'), " 0 ");
    EXPECT_EQ(formatFree(-0.0f, '.'), " 0 ");
    EXPECT_EQ(formatFree(2.5f, ','), " 2,5 ");
    EXPECT_EQ(formatFree(-0.125f, '.'), "-0.125 ");
    EXPECT_EQ(formatFree(70.0f, '.'), " 70 "); // a real holding a whole number: no decimals
}

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour)
{
    // The same 2.5 gives "3" in the pattern tests above. Values that are not halves go to the
    // nearest whole number in either way of rounding.
    EXPECT_EQ(roundHalfToEven(2.5), 2.0);
    EXPECT_EQ(roundHalfToEven(3.5), 4.0);
    EXPECT_EQ(roundHalfToEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfToEven(2.4999), 2.0);
    EXPECT_EQ(roundHalfToEven(-2.6), -3.0);
}

TEST(RoundHalfToEven, SixteenBitConversionRefusesWhatDoesNotFit)
{
    // The range is checked after rounding. 32767.4 comes down to 32767 and fits, 32767.5 goes to
    // the even 32768 and does not, and -32768.5 goes to the even -32768, the lowest value that
    // fits.
    EXPECT_EQ(toInt16HalfToEven(32767.4), std::int16_t{32767});
    EXPECT_FALSE(toInt16HalfToEven(32767.5).has_value()); // 32768 after rounding
    EXPECT_EQ(toInt16HalfToEven(-32768.5), std::int16_t{-32768});
    EXPECT_FALSE(toInt16HalfToEven(-32769.0).has_value());
    // Not-a-number has no whole value and gives an empty optional.
    EXPECT_FALSE(toInt16HalfToEven(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(PrintLine, ZonesStartEveryFourteenColumns)
{
    PrintLine line('.');
    // " 1 " takes 3 columns, so zone() adds 11 blanks to reach the end of the first 14. The second
    // item ends at column 17.
    line.item(std::int16_t{1}).zone().item(std::int16_t{1});
    EXPECT_EQ(line.text(), " 1 " + std::string(11, ' ') + " 1 ");
    // column() is the 1-based column where the next character goes, one past the 17 written.
    EXPECT_EQ(line.column(), 18);

    // Exactly at a zone start, the separator still moves one zone on.
    PrintLine full('.');
    // The text fills its zone exactly and the next column is 15, already a zone start. next()
    // still moves on to column 29, hence 14 blanks.
    full.item("12345678901234").next("x");
    EXPECT_EQ(full.text(), "12345678901234" + std::string(14, ' ') + "x");

    PrintLine empty('.');
    empty.zone().item("a");
    EXPECT_EQ(empty.text(), std::string(14, ' ') + "a");
}

TEST(PrintLine, PolishLettersCountAsOneColumn)
{
    PrintLine line('.');
    line.item("żółw").next("x");
    // The word has 4 letters but 7 bytes in UTF-8. Padding by bytes would add 7 blanks and put x
    // three columns too far left.
    EXPECT_EQ(line.text(), "żółw" + std::string(10, ' ') + "x");
    EXPECT_EQ(line.column(), 16);
}

TEST(PrintLine, JoinedItemsHaveNothingBetweenThem)
{
    PrintLine line(',');
    // item() adds nothing of its own between items: the blanks round 6000 belong to the number's
    // text. next() moves a zone first, from 6 characters to 14.
    line.item(std::int16_t{6000}).next(std::int16_t{6000}).item("Dlugosc");
    EXPECT_EQ(line.text(), " 6000 " + std::string(8, ' ') + " 6000 Dlugosc");
    PrintLine reals(',');
    reals.item(1.5f).item(-2.0f).item("k");
    EXPECT_EQ(reals.text(), " 1,5 -2 k");
}

} // namespace
} // namespace lm::design
