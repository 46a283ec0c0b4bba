#include "printengine/emf/font_table.h"

#include <gtest/gtest.h>

#include <array>

namespace lm::print {
namespace {

TEST(FontTable, FaceNamesOfTheCommandFilesMapToMetricCompatibleFaces)
{
    struct Case
    {
        const char *name;
        const char *family;
        bool symbol;
    };

    const std::array<Case, 10> cases = {{
        {"Arial CE", "Liberation Sans", false},
        {"Times New Roman CE", "Liberation Serif", false},
        {"Courier New CE", "Liberation Mono", false},
        {"Symbol", "Liberation Serif", true},
        {"System CE", "Liberation Sans", false},
        {"ARIAL", "Liberation Sans", false},
        {"Times New Roman CYR", "Liberation Serif", false},
        {"  Courier New  ", "Liberation Mono", false},
        {"Liberation Serif", "Liberation Serif", false},
        {"Wingdings", "Liberation Sans", false},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InstalledFace face = mapFaceName(c.name);
        EXPECT_EQ(face.family, c.family);
        EXPECT_EQ(face.symbolText, c.symbol);
    }
}

TEST(FontTable, SymbolTextShowsTheGreekLettersOfTheReport)
{
    // The report writes Greek symbols as Latin letters in the Symbol font.
    EXPECT_EQ(symbolTextToUnicode("a c F l m r s S w"), "α χ Φ λ μ ρ σ Σ ω");
    EXPECT_EQ(symbolTextToUnicode("b d e g p t"), "β δ ε γ π τ");
    // Digits, the decimal separator and brackets are the same in both fonts.
    EXPECT_EQ(symbolTextToUnicode("(0,5)"), "(0,5)");
    // The minus sign of the Symbol font.
    EXPECT_EQ(symbolTextToUnicode("-"), "−");
}

TEST(FontTable, SymbolCodesOfTheUpperHalfReadTheCommandFilesByte)
{
    // A code page 1250 command file holds 0xA3 ("Ł") and 0xB3 ("ł"); in the Symbol font these
    // codes are the less-or-equal and greater-or-equal signs.
    EXPECT_EQ(symbolTextToUnicode("Ł ł"), "≤ ≥");
    EXPECT_EQ(symbolTextToUnicode("ą"), "≠"); // 0xB9
    // A byte without a meaning of its own in the Symbol font stays as the file had it.
    EXPECT_EQ(symbolTextToUnicode("ä"), "ä");
}

TEST(FontTable, Utf16RoundTripKeepsPolishLettersAndSurrogatePairs)
{
    const std::string text = "Zażółć gęślą jaźń 𝜎";
    std::u16string wide = utf8ToUtf16(text);
    EXPECT_EQ(wide.size(), 20u); // 17 letters and blanks, one blank, a surrogate pair
    EXPECT_EQ(utf16ToUtf8(wide), text);
    EXPECT_EQ(utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx"); // a lone surrogate becomes U+FFFD
}

} // namespace
} // namespace lm::print
