/*
 * Checks how text typed into a number box becomes a value and which messages that produces.
 * ParseNumber gives a float for each text tried, warning and falling back to 0 when the text is
 * unusable, and ParseWholeNumber16 rounds such a value and refuses it outside its limits.
 * ReadTypedNumber and ReadTypedWholeNumber16 refuse bad text with an empty optional instead. The
 * tests set the decimal separator through ScopedDecimalSeparator, run the call, then compare the
 * result with the messages collected in RecordingMessageBoxes::shown. A recorder keeps adding to
 * its list, so a test that counts messages per text creates a new one for each.
 */
#include "app/design/number_entry.h"

#include "app/design/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace lm::design {
namespace {

// The carriage return between the two sentences is part of the expected text. Tests put a caption
// before this string or " 6" after it, so a change here moves several expectations at once.
const std::string kNotANumber = "Podany ciąg znaków nie tworzy liczby\rPrzyjęto wartość ZERO";

// One text with its expected value under each separator. The two values are equal in each row used
// below, which is the point of the test: point and comma are both accepted whatever the locale
// says.
struct EntryCase
{
    const char *text;
    float atPoint;
    float atComma;
};

// Texts that read as numbers under both separators, with no message.
TEST(ParseNumber, EitherSeparatorUnderEitherLocale)
{
    // The expected values other than the underflow row are exact in binary, so EXPECT_EQ needs no
    // tolerance. "2,5e-1" joins a comma with an exponent: 2.5 times 0.1 is 0.25.
    const EntryCase cases[] = {
        {"2.5", 2.5f, 2.5f},
        {"2,5", 2.5f, 2.5f},
        {"-0,75", -0.75f, -0.75f},
        {"+3", 3.0f, 3.0f},
        {" 12 ", 12.0f, 12.0f},
        {".5", 0.5f, 0.5f},
        {"5.", 5.0f, 5.0f},
        {"1E3", 1000.0f, 1000.0f},
        {"2,5e-1", 0.25f, 0.25f},
        {"1e-60", 0.0f, 0.0f}, // below the smallest real: zero, not an error
    };
    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator locale(separator);
        for (const EntryCase &c : cases) {
            SCOPED_TRACE(std::string(c.text) + " under '" + separator + "'");
            // A recorder per text, so that a message left by an earlier row can't be blamed on
            // this one.
            RecordingMessageBoxes boxes;
            EXPECT_EQ(ParseNumber(c.text, boxes), separator == '.' ? c.atPoint : c.atComma);
            EXPECT_TRUE(boxes.shown.empty());
        }
    }
}

TEST(ParseNumber, TheFloatIsTheOneNearestTheText)
{
    RecordingMessageBoxes boxes;
    ScopedDecimalSeparator locale(',');
    // Neither 0.7 nor 2.55 is exact in binary. Comparing with the float literal asks for the same
    // last bit, so a conversion that loses precision on its way fails here although it would print
    // the same.
    EXPECT_EQ(ParseNumber("0,7", boxes), 0.7f);
    EXPECT_EQ(ParseNumber("2.55", boxes), 2.55f);
}

TEST(ParseNumber, EmptyOrOneBlankWarnsAndGivesZero)
{
    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator locale(separator);
        // Only these two texts are tried as an empty box. Two blanks already belong to the texts
        // that are no number, in the next test, with another title and message.
        for (const char *text : {"", " "}) {
            RecordingMessageBoxes boxes;
            EXPECT_EQ(ParseNumber(text, boxes), 0.0f);
            // ASSERT leaves the test when the count is wrong, because the lines below index
            // shown[0].
            ASSERT_EQ(boxes.shown.size(), 1u);
            // The title has no exclamation mark here, while the other warnings carry "UWAGA!". The
            // difference is part of the expected behaviour.
            EXPECT_EQ(boxes.shown[0].title, "UWAGA");
            EXPECT_EQ(boxes.shown[0].text, "Puste pole - Przyjęto wartość ZERO");
            EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
        }
    }
}

TEST(ParseNumber, TextThatIsNoNumberWarnsAndGivesZero)
{
    // "1.234,5": the wrong separator is replaced, leaving two separators of the locale's kind.
    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator locale(separator);
        // Each text fails in its own way: letters, two blanks, a second separator, trailing
        // letters, a sign without digits, an exponent without digits, a separator after a complete
        // number, and a blank between digits. A reader that stopped at the first bad character
        // would take 12 from "12a" and 1 from "1 2".
        for (const char *text : {"abc", "  ", "1.234,5", "12a", "-", "1e", "2,5,", "1 2"}) {
            SCOPED_TRACE(text);
            RecordingMessageBoxes boxes;
            EXPECT_EQ(ParseNumber(text, boxes), 0.0f);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, "UWAGA!");
            EXPECT_EQ(boxes.shown[0].text, kNotANumber);
            EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Exclamation);
        }
    }
}

TEST(ParseNumber, NumberBeyondARealWarnsWithItsCode)
{
    // 400 nines are just under 1e400. Like "1e400" this is too large even for a double, while 1e39
    // and -4e38 fit a double and pass only the float limit of about 3.4e38. Both kinds must end in
    // the same message.
    const std::string manyNines(400, '9');
    for (const std::string &text :
         {std::string("1e39"), std::string("-4e38"), std::string("1e400"), manyNines}) {
        SCOPED_TRACE(text.substr(0, 10));
        RecordingMessageBoxes boxes;
        EXPECT_EQ(ParseNumber(text, boxes), 0.0f);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "UWAGA!");
        // The text is that of a non-number with " 6" added, so the suffix is all that tells the
        // two warnings apart.
        EXPECT_EQ(boxes.shown[0].text, kNotANumber + " 6");
    }
}

TEST(ParseWholeNumber16, RoundsHalfToEvenAndRefusesWhatDoesNotFit)
{
    // One recorder serves the whole test: it must still be empty after the three accepted texts,
    // hold one message after the first refusal, and have the second refusal at its back.
    RecordingMessageBoxes boxes;
    EXPECT_EQ(ParseWholeNumber16("6000", 1, 32767, "Długość elementu", boxes), 6000);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Rounding halves up would
    // give 3 for the first and still 4 for the second, which is why both are tried.
    EXPECT_EQ(ParseWholeNumber16("2,5", 1, 32767, "Długość elementu", boxes), 2);
    EXPECT_EQ(ParseWholeNumber16("3.5", 1, 32767, "Długość elementu", boxes), 4);
    EXPECT_TRUE(boxes.shown.empty());

    EXPECT_FALSE(ParseWholeNumber16("40000", 1, 32767, "Długość elementu", boxes).has_value());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "UWAGA!");
    EXPECT_EQ(boxes.shown[0].text, "Długość elementu musi być liczbą całkowitą od 1 do 32767.");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Critical);

    // 7 would fit 16 bits easily, so this refusal comes from the box's own maximum of 6. The
    // message prints the limits passed by the caller.
    EXPECT_FALSE(ParseWholeNumber16("7", 1, 6, "Liczba schematów obciążenia", boxes).has_value());
    EXPECT_EQ(boxes.shown.back().text,
              "Liczba schematów obciążenia musi być liczbą całkowitą od 1 do 6.");
}

// With a caption as third argument the warning starts with the caption and a colon. The earlier
// tests leave the argument out and expect the bare text, so both forms are fixed.
TEST(ParseNumber, ABoxNamedByItsCaptionIsNamedInEveryWarning)
{
    const struct
    {
        const char *text;
        std::string message;
    } cases[] = {
        {"sześć", "Długość elementu: " + kNotANumber},
        {"", "Długość elementu: Puste pole - Przyjęto wartość ZERO"},
        {"1e39", "Długość elementu: " + kNotANumber + " 6"},
    };

    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        RecordingMessageBoxes boxes;
        EXPECT_EQ(ParseNumber(k.text, boxes, "Długość elementu"), 0.0f);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, k.message);
    }
    // A whole-number box names itself in the warning and then in its refusal of the 0.
    RecordingMessageBoxes boxes;
    EXPECT_FALSE(ParseWholeNumber16("x", 1, 32767, "Długość elementu", boxes).has_value());
    // Two messages, in this order: the text gives 0 with a warning, and 0 then falls below the
    // minimum of 1.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "Długość elementu: " + kNotANumber);
    EXPECT_EQ(boxes.shown[1].text, "Długość elementu musi być liczbą całkowitą od 1 do 32767.");
}

// A run takes only what was typed: a text that is no number is refused once, naming its box;
// a number beyond a real is no value of any range; an empty box still warns that 0 is taken.
TEST(ReadTypedNumber, RefusesWhatIsNoNumberAndNamesTheBox)
{
    // The bounds appear in the refusal as -100 and 100, without decimals, followed by the unit.
    const ValueRange range{-100.0f, 100.0f, "kNm"};
    const std::string refusal = "Moment Mz: podany ciąg znaków nie tworzy liczby.";
    const std::string outside = "Moment Mz musi być liczbą od -100 do 100 kNm.";

    // An empty value stands for a refusal. In the rows beyond a real, the message is the one about
    // the range and not the one about a text that is no number, because such a number still counts
    // as a number.
    const struct
    {
        const char *text;
        std::optional<float> value;
        std::string message; ///< empty: no message
        MessageIcon icon;
    } cases[] = {
        {"12,5", 12.5f, "", MessageIcon::None},
        {"-7.25", -7.25f, "", MessageIcon::None},
        {"", 0.0f, "Moment Mz: Puste pole - Przyjęto wartość ZERO", MessageIcon::Exclamation},
        {"abc", std::nullopt, refusal, MessageIcon::Critical},
        {"1,2,3", std::nullopt, refusal, MessageIcon::Critical},
        {"1e40", std::nullopt, outside, MessageIcon::Critical},
        {" -1e40", std::nullopt, outside, MessageIcon::Critical},
        {"1e400", std::nullopt, outside, MessageIcon::Critical},
        {"101", std::nullopt, outside, MessageIcon::Critical},
    };

    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator locale(separator);
        for (const auto &k : cases) {
            SCOPED_TRACE(std::string(k.text) + " under '" + separator + "'");
            RecordingMessageBoxes boxes;
            // The optional is compared as a whole, so a refusal and an accepted 0 can't be
            // confused: the empty text gives 0 with a warning, "abc" gives no value.
            EXPECT_EQ(ReadTypedNumber(k.text, "Moment Mz", range, boxes), k.value);
            if (k.message.empty()) {
                EXPECT_TRUE(boxes.shown.empty());
                continue;
            }
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, k.message);
            EXPECT_EQ(boxes.shown[0].icon, k.icon);
        }
    }
}

// Below the smallest double a number is 0 however it is written; only a number whose first
// significant digit stands far above the units lies beyond a real (infinity, for the range).
TEST(ReadTypedNumber, ANumberTooSmallForARealIsZeroHoweverItIsWritten)
{
    // 400 zeros move a digit past the reach of a double. "0." + zeros + "1" is 1e-401; with "e800"
    // it becomes 1e399, infinity again. "1" + zeros is 1e400, which "e-390" brings back to 1e10.
    // Judging by the exponent or by the digits alone would get these rows wrong.
    const std::string zeros(400, '0');
    const float inf = std::numeric_limits<float>::infinity();

    const struct
    {
        std::string text;
        float value;
    } cases[] = {
        {"1e-400", 0.0f},
        {"-1e-400", 0.0f},
        {"123,5e-400", 0.0f},
        {"0." + zeros + "1", 0.0f},
        {"0." + zeros + "1e5", 0.0f},
        {"1e-99999999999999999999", 0.0f},
        {"1" + zeros + "e-400", 1.0f},  // 1e400 times 1e-400
        {"1" + zeros + "e-390", 1e10f}, // a real after all
        {"0.5e309", inf},
        {"1e400", inf},
        {"-1e400", -inf},
        {"0." + zeros + "1e800", inf},
        {"1e99999999999999999999", inf},
    };

    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator locale(separator);
        for (const auto &k : cases) {
            // The trace shows 12 characters and the length, since some texts run to over 400
            // characters.
            SCOPED_TRACE(k.text.substr(0, 12) + "... of " + std::to_string(k.text.size())
                         + " characters under '" + separator + "'");
            RecordingMessageBoxes boxes;
            const std::optional<float> v = ReadTypedNumber(k.text, "F", boxes);
            ASSERT_TRUE(v.has_value());
            // Without a range there is nothing to refuse: both the zero and the infinity are
            // returned silently, and judging them is left to the caller.
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(*v, k.value);
        }
    }
}

TEST(ReadTypedNumber, ANumberBeyondARealIsInfinityOfItsSignForTheCallersRange)
{
    RecordingMessageBoxes boxes;
    const std::optional<float> up = ReadTypedNumber("1e40", "F", boxes);
    const std::optional<float> down = ReadTypedNumber("-1e40", "F", boxes);
    // Both optionals must hold a value before they are dereferenced below.
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(std::isinf(*up) && *up > 0);
    EXPECT_TRUE(std::isinf(*down) && *down < 0);
    EXPECT_TRUE(boxes.shown.empty());
    // A refusal of the caller's own wording replaces the general one.
    EXPECT_FALSE(ReadTypedNumber("1e40", "F", ValueRange{0, 1, "kN"}, boxes, "F za duże."));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "F za duże.");
}

// The whole-number boxes of a run: one message for a text that is no number and one for a
// number outside the box's range, however far outside; an empty box warns and its 0 faces the
// range.
TEST(ReadTypedWholeNumber16, EachBadTextGivesOneMessageNamingTheBox)
{
    const std::string warning = "Długość elementu: Puste pole - Przyjęto wartość ZERO";
    const std::string refusal = "Długość elementu: podany ciąg znaków nie tworzy liczby.";
    const std::string outside = "Długość elementu musi być liczbą całkowitą od 1 do 32767.";
    // The lower limit in the message follows the min of the call, so the row with min 0 needs its
    // own text.
    const std::string outsideFromZero = "Długość elementu musi być liczbą całkowitą od 0 do 32767.";

    // messages lists the expected texts in the order they appear. A blank box with min 1 gives
    // two, the warning and then the refusal of its 0; with min 0 the same 0 is accepted and the
    // warning stands alone.
    const struct
    {
        const char *text;
        int min;
        std::optional<std::int16_t> value;
        std::vector<std::string> messages;
    } cases[] = {
        {"6000", 1, 6000, {}},
        {"2,5", 1, 2, {}},
        {"3.5", 1, 4, {}},
        {"32767.4", 1, 32767, {}},
        {"32767.5", 1, std::nullopt, {outside}}, // rounds to 32768
        {"", 0, 0, {warning}},
        {" ", 1, std::nullopt, {warning, outside}},
        {"sześć", 1, std::nullopt, {refusal}},
        {"12a", 1, std::nullopt, {refusal}},
        {"0", 1, std::nullopt, {outside}},
        {"40000", 1, std::nullopt, {outside}},
        {"1e40", 1, std::nullopt, {outside}},
        {"-1e40", 0, std::nullopt, {outsideFromZero}},
        {"1e400", 1, std::nullopt, {outside}},
    };

    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator locale(separator);
        for (const auto &k : cases) {
            SCOPED_TRACE(std::string(k.text) + " under '" + separator + "'");
            RecordingMessageBoxes boxes;
            EXPECT_EQ(ReadTypedWholeNumber16(k.text, k.min, 32767, "Długość elementu", boxes),
                      k.value);
            // Gathering the texts first lets one comparison check their number, order and wording,
            // and an empty list checks silence.
            std::vector<std::string> texts;
            for (const Message &m : boxes.shown) {
                texts.push_back(m.text);
                // Title and icon go in pairs: the empty-box warning has "UWAGA" with Exclamation,
                // each refusal "UWAGA!" with Critical.
                EXPECT_EQ(m.title, m.text == warning ? "UWAGA" : "UWAGA!");
                EXPECT_EQ(m.icon,
                          m.text == warning ? MessageIcon::Exclamation : MessageIcon::Critical);
            }
            EXPECT_EQ(texts, k.messages);
        }
    }
}

} // namespace
} // namespace lm::design
