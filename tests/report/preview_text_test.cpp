// The reader's text of a picture: texts put into rows (a subscript and an exponent in their
// row, a row close below kept apart), the rows' texts in order with a blank where a gap divides
// them, and the lines, words and characters a reader steps over.

#include "app/report/preview_text.h"

#include "printengine/emf/font_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm::report {
namespace {

using print::EmfTextRun;

/// A text of equal advances, its base line at `baseline`, in a face `ascent` high above it and
/// `descent` below (device units, as the report's body text at its scale).
EmfTextRun run(const char *utf8,
               double left,
               double baseline,
               double ascent,
               double descent,
               double advance = 20)
{
    EmfTextRun r;
    r.text = print::utf8ToUtf16(utf8);
    r.baseline = baseline;
    for (std::size_t i = 0; i < r.text.size(); ++i)
        r.cells.push_back({left + advance * static_cast<double>(i),
                           baseline - ascent,
                           left + advance * static_cast<double>(i + 1),
                           baseline + descent});
    r.box = {left,
             baseline - ascent,
             left + advance * static_cast<double>(r.text.size()),
             baseline + descent};
    return r;
}

std::string text(const PreviewText &t)
{
    return print::utf16ToUtf8(t.text());
}

// Two rows of the report's geometric properties as the engine draws them, 99 units apart (the
// body's 4.2 mm line): the main text, its subscript 1 mm lower in smaller letters, the text
// after it, the exponent 1.5 mm higher, and a value far to the right; a text of blanks only; the
// records in an order of their own.
TEST(PreviewText, TextsJoinTheirRowsInTheOrderOfTheirLeftEdges)
{
    const std::vector<EmfTextRun> runs = {
        run("Moment bezwładności I", 170, 1099, 75, 20),
        run("4", 882, 965, 45, 12, 12),
        run("Moment bezwładności I", 170, 1000, 75, 20),
        run("y", 590, 1024, 45, 12, 12),
        run(" =   447.00 cm", 602, 1000, 75, 20),
        run("z", 590, 1123, 45, 12, 12),
        run(" =   45.50 cm", 602, 1099, 75, 20),
        run("4", 862, 1064, 45, 12, 12),
        run("Mz,max =  0.4 kNm", 3000, 1000, 75, 20),
        run("      ", 1500, 1200, 75, 20),
        run("Dane elementu", 85, 1250, 100, 26),
    };
    const PreviewText t = PreviewText::fromRuns(runs);
    EXPECT_EQ(text(t),
              "Moment bezwładności Iy =   447.00 cm⁴ Mz,max =  0.4 kNm\n"
              "Moment bezwładności Iz =   45.50 cm⁴\n"
              "Dane elementu");
    ASSERT_EQ(t.lines().size(), 3u);
    // Each character keeps its cell; the blank put in stands for the gap it fills.
    const std::u16string &all = t.text();
    const std::size_t gap = all.find(u" Mz,max");
    EXPECT_EQ(t.cell(gap).left, 882 + 12);
    EXPECT_EQ(t.cell(gap).right, 3000);
    EXPECT_EQ(t.cell(gap + 1).left, 3000);
    EXPECT_EQ(t.cell(all.find(u'y')).top, 1024 - 45);
    const std::size_t lineBreak = all.find(u'\n');
    EXPECT_EQ(t.cell(lineBreak).left, t.lines()[0].box.right) << "at the line's end";
    EXPECT_EQ(t.cell(lineBreak).right, t.lines()[0].box.right);
}

// A text's own leading and trailing blanks end with the row; two texts that touch are one word;
// two rows of one base line at the ends of the page are one line.
TEST(PreviewText, TheBlanksOfARowsEndsGoAndTouchingTextsStayOneWord)
{
    const PreviewText t = PreviewText::fromRuns({
        run("   N = - 50.0 kN (ściskanie)     ", 56, 500, 75, 20),
        run("V", 1400, 500, 75, 20),
        run("z", 1420, 524, 45, 12, 12),
        run(" =  15.0 kN   ", 1432, 500, 75, 20),
        run("18/12/26  04:16", 4000, 500, 75, 20),
    });
    EXPECT_EQ(text(t), "N = - 50.0 kN (ściskanie)     Vz =  15.0 kN   18/12/26  04:16");
    EXPECT_EQ(t.lines().front().length, t.text().size());
}

// A text printed as an exponent of the text it touches is heard as a power: its digits and
// signs raised one for one, each keeping its cell. A subscript, a text of the base's size raised
// (a fraction's numerator), a small text raised apart from what it follows and a row's first
// text stay as printed.
TEST(PreviewText, AnExponentIsHeardAsAPower)
{
    struct Case
    {
        const char *name;
        std::vector<EmfTextRun> runs;
        const char *said;
    };

    const Case cases[] = {
        {"a power of ten",
         {run("3.000 * 10", 100, 1000, 75, 20),
          run("6", 300, 965, 45, 12, 12),
          run(" / 43991", 312, 1000, 75, 20)},
         "3.000 * 10⁶ / 43991"},
        {"a unit's power, 1 mm up",
         {run("A = 7.36 cm", 100, 1000, 75, 20), run("2", 320, 976, 45, 12, 12)},
         "A = 7.36 cm²"},
        {"every digit and sign",
         {run("10", 100, 1000, 75, 20), run("-1234567890+=()", 140, 970, 45, 12, 12)},
         "10⁻¹²³⁴⁵⁶⁷⁸⁹⁰⁺⁼⁽⁾"},
        {"letters stay", {run("e", 100, 1000, 75, 20), run("ix", 120, 970, 45, 12, 12)}, "eix"},
        {"a subscript", {run("I", 100, 1000, 75, 20), run("2", 120, 1024, 45, 12, 12)}, "I2"},
        {"the base's size raised", {run("N", 100, 1000, 75, 20), run("2", 120, 960, 75, 20)}, "N2"},
        {"raised apart", {run("cm", 100, 1000, 75, 20), run("2", 400, 970, 45, 12, 12)}, "cm 2"},
        {"a little higher only",
         {run("cm", 100, 1000, 75, 20), run("2", 140, 990, 45, 12, 12)},
         "cm2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewText t = PreviewText::fromRuns(c.runs);
        EXPECT_EQ(text(t), c.said);
        std::size_t units = 0;
        for (const EmfTextRun &r : c.runs)
            units += r.text.size();
        ASSERT_GE(t.text().size(), units) << "one unit for each printed unit";
        const EmfTextRun &raised = c.runs[1];
        const std::size_t at =
            t.text().size() - (c.runs.size() > 2 ? c.runs[2].text.size() : 0) - raised.text.size();
        EXPECT_EQ(t.cell(at).left, raised.cells.front().left);
        EXPECT_EQ(t.cell(at).top, raised.cells.front().top);
    }
}

TEST(PreviewText, NoTextsOrNoMetafileGiveNoText)
{
    EXPECT_TRUE(PreviewText::fromRuns({}).text().empty());
    EXPECT_TRUE(PreviewText::fromRuns({run("   ", 0, 100, 75, 20)}).lines().empty());
    const PreviewText none = PreviewText::fromMetafile("not a metafile");
    EXPECT_TRUE(none.text().empty());
    EXPECT_EQ(none.lineSpan(0), (TextSpan{0, 0}));
    EXPECT_EQ(none.wordSpan(3), (TextSpan{0, 0}));
    EXPECT_EQ(none.characterSpan(0), (TextSpan{0, 0}));
}

// The spans of each kind cover the text without gap or overlap; a word takes the blanks after
// it and, at its line's end, the break; a surrogate pair is one character.
TEST(PreviewText, LinesWordsAndCharactersCoverTheText)
{
    const PreviewText t = PreviewText::fromRuns({
        run("fyb = 350.0   fya", 100, 500, 75, 20),
        run("\xF0\x9D\x9B\xBE = 1.00", 100, 600, 75, 20), // U+1D6FE, two UTF-16 units
        run("Dane", 100, 700, 75, 20),
    });
    const std::u16string &all = t.text();
    ASSERT_EQ(text(t), "fyb = 350.0   fya\n\xF0\x9D\x9B\xBE = 1.00\nDane");

    struct Kind
    {
        const char *name;
        TextSpan (PreviewText::*span)(std::size_t) const;
        std::vector<std::string> expected;
    };

    const Kind kinds[] = {
        {"lines",
         &PreviewText::lineSpan,
         {"fyb = 350.0   fya\n", "\xF0\x9D\x9B\xBE = 1.00\n", "Dane"}},
        {"words",
         &PreviewText::wordSpan,
         {"fyb ", "= ", "350.0   ", "fya\n", "\xF0\x9D\x9B\xBE ", "= ", "1.00\n", "Dane"}},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<std::string> found;
        std::size_t at = 0;
        while (at < all.size()) {
            const TextSpan span = (t.*kind.span)(at);
            ASSERT_EQ(span.start, at);
            ASSERT_GT(span.end, span.start);
            for (std::size_t inside = span.start; inside < span.end; ++inside)
                ASSERT_EQ((t.*kind.span)(inside), span) << inside;
            found.push_back(print::utf16ToUtf8(all.substr(span.start, span.end - span.start)));
            at = span.end;
        }
        EXPECT_EQ(found, kind.expected);
        EXPECT_EQ((t.*kind.span)(all.size()).end, all.size()) << "the end: the last one";
    }
    const std::size_t pair = all.find(u'\n') + 1;
    EXPECT_EQ(t.characterSpan(pair), (TextSpan{pair, pair + 2}));
    EXPECT_EQ(t.characterSpan(pair + 2), (TextSpan{pair + 2, pair + 3}));
    EXPECT_EQ(t.characterSpan(all.size()), (TextSpan{all.size(), all.size()}));
    EXPECT_EQ(t.lineAt(pair - 1), 0u) << "the line break is its line's";
    EXPECT_EQ(t.lineAt(pair), 1u);
    EXPECT_EQ(t.lineAt(all.size() + 5), 2u);
}

} // namespace
} // namespace lm::report
