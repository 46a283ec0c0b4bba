#include "printengine/renderer.h"

#include "platform/atomic_file.h"
#include "printengine/page_geometry.h"
#include "printengine/picture_cache.h"
#include "printengine/testing/recording_device.h"
#include "tests/bmp_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace lm::print {
namespace {

using testing::RecordingDevice;
using Kind = testing::Recorded::Kind;

// 254 dots per inch: exactly 10 device units per mm, so every position below is worked out by
// hand. A4 at that resolution is 2100 x 2970 units.
DeviceCaps tenUnitsPerMm(int numColours = 256)
{
    DeviceCaps c;
    c.widthMm = 210;
    c.heightMm = 297;
    c.widthPixels = 2100;
    c.heightPixels = 2970;
    c.logPixelsX = 254;
    c.logPixelsY = 254;
    c.numColours = numColours;
    return c;
}

// With margins 1.0, 0.5 and 1.0 inch: initial_x 254, right margin 127, initial_y 254,
// line_width 2100 - 254 - 127 = 1719. The starting font is one point, -(254 + 36) / 72 = -4
// units, so max_y = 2970 - 2 * 254 - 4 = 2458 and the usable page ends at 2712.
constexpr int kInitialX = 254;
constexpr int kInitialY = 254;
constexpr int kLineWidth = 1719;
constexpr int kMaxY = 2458;

struct Rendered
{
    RecordingDevice device{tenUnitsPerMm()};
    RenderOutcome outcome;
    Trace trace{true};
    int dibMessages = 0;

    std::vector<testing::Recorded> texts(int page = -2) const
    {
        return device.ofKind(Kind::Text, page);
    }

    std::vector<testing::Recorded> lines(int page = -2) const
    {
        return device.ofKind(Kind::Polyline, page);
    }
};

struct JobSpec
{
    OutputKind output = OutputKind::EmfPages;
    std::vector<std::string> main;
    std::optional<std::vector<std::string>> header;
    int nr_s = 1;
    int j_c = -2;
    float mar_h = 1.0f, mar_hr = 0.5f, mar_v = 1.0f;
    DeviceCaps caps = tenUnitsPerMm();
    std::function<BitmapReading(const std::string &)> readPicture;
};

std::unique_ptr<Rendered> render(const JobSpec &setup)
{
    auto r = std::make_unique<Rendered>();
    r->device = RecordingDevice(setup.caps);
    RenderJob job;
    job.output = setup.output;
    job.mar_h = setup.mar_h;
    job.mar_hr = setup.mar_hr;
    job.mar_v = setup.mar_v;
    job.nr_s = setup.nr_s;
    job.j_c = setup.j_c;
    job.documentName = "LME.wyd";
    job.mainLines = setup.main;
    job.headerLines = setup.header;
    job.readPicture = setup.readPicture;
    Rendered *raw = r.get();
    r->outcome = renderCommandFile(
        r->device, job, [raw] { ++raw->dibMessages; }, r->trace);
    return r;
}

// A body text in 3 mm characters of Arial CE (font entry 5) at (x, y) mm.
std::vector<std::string>
bodyText(const std::string &x, const std::string &y, const std::string &text)
{
    return {"3," + x + "," + y + ",1,0,3.0,1.,0.,0,0,0,400,5", text};
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(RendererSetUp, PageFrameGeometryAndPens)
{
    const auto r =
        render({.main = {"14,$0.,$0.,0", "14,0.,$0.,1,2", "1,10.,20.,1", "14,$-5.,0.,1,9"}});
    EXPECT_GT(r->outcome.i_ret, 0);
    const auto lines = r->lines();
    ASSERT_EQ(lines.size(), 3u);
    // A move to the bottom-right corner of the usable page, then a line along the bottom.
    const Point bottomRight{kInitialX + kLineWidth, kInitialY + kMaxY};
    EXPECT_EQ(lines[0].points, (std::vector<Point>{bottomRight, {kInitialX, kInitialY + kMaxY}}));
    // Pen 2 is blue, 0.2 mm wide on a colour device: trunc(10 x 0.2) = 2 units.
    EXPECT_EQ(lines[0].pen, (PenSpec{0xFF0000, 2}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{kInitialX, kInitialY + kMaxY}, {354, 454}}));
    // Pen 9 does not exist: pen 2 stays.
    EXPECT_EQ(lines[2].points,
              (std::vector<Point>{{354, 454}, {kInitialX + kLineWidth - 50, kInitialY}}));
    EXPECT_EQ(lines[2].pen.colour, 0xFF0000u);
    EXPECT_EQ(r->device.pagesBegun, 1);
    EXPECT_TRUE(r->device.documentEnded);
}

TEST(RendererSetUp, MarginsOutOfRangeAndNegative)
{
    // -1 keeps 0.5 inch (127 units); a margin wider than the page becomes 0.
    const auto r = render({.main = {"1,0.,0.,0"}, .mar_h = -1.0f, .mar_hr = 20.0f, .mar_v = -1});
    const auto moves = r->device.ofKind(Kind::Move);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().at, (Point{127, 127}));
    const auto frame = render({.main = {"14,$0.,0.,0"}, .mar_h = -1.0f, .mar_hr = 20.0f});
    EXPECT_EQ(frame->device.ofKind(Kind::Move).back().at.x, 2100) << "127 + (2100 - 127 - 0)";
}

TEST(RendererSetUp, MonochromePensAreBlackWithTheirOwnWidths)
{
    JobSpec setup{.main = {"1,1.,1.,1,1", "1,2.,2.,1,6", "1,3.,3.,1,7"}};
    setup.caps = tenUnitsPerMm(2);
    const auto r = render(setup);
    const auto lines = r->lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pen, (PenSpec{0, 3}));
    EXPECT_EQ(lines[1].pen, (PenSpec{0, 1})) << "0.05 mm is less than a unit: at least 1";
    EXPECT_EQ(lines[2].pen, (PenSpec{0, 4}));
}

TEST(RendererSetUp, FixedPitchFontSizedToTheLine)
{
    // 1719 units / 122 characters / 10 = 1.409 mm: width 14 units, height -trunc(14 x 1.8).
    const auto r = render({.main = bodyText("5.", "28.", "x"), .j_c = 120});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.width, 14);
    EXPECT_EQ(texts[0].font.height, -25);
    // Few characters on a wide line: a 3.6 mm cell height and the face's own width.
    JobSpec wideSpec{.main = bodyText("5.", "28.", "x"), .j_c = 81};
    wideSpec.caps.widthPixels = 4000; // 3619 units / 83 = 4.36 mm per character
    const auto wide = render(wideSpec);
    EXPECT_EQ(wide->texts()[0].font.height, 36);
    EXPECT_EQ(wide->texts()[0].font.width, 0);
}

TEST(RendererSetUp, LargestCharactersPerLineDoNotOverflow)
{
    // 1719 units over 2147483649 characters: no whole unit per character.
    const auto r = render({.main = bodyText("5.", "28.", "x"), .j_c = 2147483647});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.width, 0);
    EXPECT_EQ(texts[0].font.height, 0);
}

TEST(RendererDrawing, TextPlacementFontAndReferencePoint)
{
    const auto r = render({.main = concat({{"3,5.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5", "Tekst"},
                                           {"1,50.,28.,1"},
                                           {"1,60.,40.,0", "3", "dalej"}})});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].at, (Point{304, 534}));
    EXPECT_EQ(texts[0].font.height, -30);
    EXPECT_EQ(texts[0].font.width, 14);
    EXPECT_EQ(texts[0].font.face, "Arial CE");
    EXPECT_EQ(texts[0].font.charset, Charset::EastEurope);
    // The line starts at the text's start point, not at its end.
    EXPECT_EQ(r->lines()[0].points.front(), (Point{304, 534}));
    // A move with Ig_d 0, then a text with blank position continues there.
    EXPECT_EQ(texts[1].at, (Point{854, 654}));
}

TEST(RendererDrawing, EscapementWeightAndFontReuse)
{
    struct Case
    {
        const char *cosa, *sina;
        int escapement;
    };

    const Case cases[] = {{"0.", "1.", 900},
                          {"-1.", "0.", 1800},
                          {"0.5", "-0.866", 3000},
                          {"1.", "0.", 0},
                          {"2.", "0.", 0},
                          {"0.", "-1.", 2700}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cosa) + " " + c.sina);
        const auto r = render(
            {.main = {std::string("3,5.,28.,1,,3.0,") + c.cosa + "," + c.sina + ",,,,", "a"}});
        EXPECT_EQ(r->texts()[0].font.escapement, c.escapement);
    }
    const auto weights = render({.main = concat({{"3,5.,28.,1,,3.,1.,0.,,,,900,5", "a"},
                                                 {"3,5.,38.,1,,3.,1.,0.,,,,700,5", "b"},
                                                 {"3,5.,48.,1,,3.,1.,0.,,,,700", "c"}})});
    const auto fonts = weights->device.ofKind(Kind::Font);
    // The starting font, then one font per different font part: the third text, the same part
    // without a font in column 51, reuses the font.
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[1].font.weight, 400);
    EXPECT_EQ(fonts[2].font.weight, 700);
}

TEST(RendererDrawing, FontTableAndSelector)
{
    const auto r = render({.main = concat({{"12,2", "Times New Roman CE", "Symbol"},
                                           {"3,5.,28.,1,,3.,1.,0.,,,,,2", "a"},
                                           {"3,5.,38.,1,,3.,1.,0.,,,,,3", "b"},
                                           {"3,5.,48.,1,,3.,1.,0.,,,,,1", "c"}})});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].font.face, "Symbol");
    EXPECT_EQ(texts[1].font.face, "Symbol") << "entry 3 lies beyond the table of 2";
    EXPECT_EQ(texts[2].font.face, "Times New Roman CE");
}

TEST(RendererDrawing, DroppedPolylineChoosesItsPenFirst)
{
    // A bad point line drops the polyline, but pen 4 (red) is chosen before the points are
    // read; the line after it has no pen of its own.
    const auto bad = render({.main = {"2,2,4", "10,20", "zz", "1,5.,5.,1"}});
    ASSERT_EQ(bad->lines().size(), 1u);
    EXPECT_EQ(bad->lines()[0].pen.colour, 0x0000FFu);
    const auto cut = render({.main = {"1,1.,1.,0", "2,3,3", "10,20"}});
    EXPECT_TRUE(cut->lines().empty());
    EXPECT_EQ(cut->device.pen.colour, 0x00BB00u) << "the end of the file inside the points";
}

TEST(RendererDrawing, PenColoursLimitThePens)
{
    const auto r = render(
        {.main = {"11,3", "000000FF", "0000FF00", "00FF0000", "1,1.,1.,1,3", "1,2.,2.,1,5"}});
    const auto lines = r->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.colour, 0x00FF0000u);
    EXPECT_EQ(lines[1].pen.colour, 0x00FF0000u) << "pen 5 is no longer there";
}

TEST(RendererDrawing, OversizedTablesAreRefusedWithTheirLines)
{
    // Nine colour lines that would read as NewPage commands: refused whole, nothing breaks.
    std::vector<std::string> main = {"11,9"};
    for (int i = 0; i < 9; ++i)
        main.push_back("10");
    main.push_back("2,101");
    for (int i = 0; i < 101; ++i)
        main.push_back("10 " + std::to_string(i));
    main.push_back("1,5.,5.,1,4");
    const auto r = render({.main = main});
    EXPECT_EQ(r->device.pagesBegun, 1);
    ASSERT_EQ(r->lines().size(), 1u);
    EXPECT_EQ(r->lines()[0].pen.colour, 0x0000FFu) << "the pens are as they were";
    EXPECT_NE(r->trace.text().find(" odrzucono: pen colours: 9 asked, at most 8"),
              std::string::npos);
    EXPECT_NE(r->trace.text().find(" odrzucono: polyline of 101 points, at most 100"),
              std::string::npos);
}

TEST(RendererDrawing, ShapesKeepTheirSizesAndFill)
{
    const auto r = render(
        {.main = {
             "6,50.,50.,1,20.,0.,0", "6,100.,50.,1,,,", "4,50.,100.,1,5.,5.,1", "4,100.,100.,1"}});
    const auto rects = r->device.ofKind(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    // A 20 mm square from the x scale; the next keeps b = a.
    EXPECT_EQ(rects[0].box, (Rect{654, 654, 854, 854}));
    EXPECT_EQ(rects[1].box, (Rect{1154, 654, 1354, 854}));
    const auto ellipses = r->device.ofKind(Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].box, (Rect{704, 1204, 804, 1304}));
    EXPECT_EQ(ellipses[0].brush, Brush::Hollow);
    EXPECT_EQ(ellipses[1].brush, Brush::Hollow) << "a blank fill flag keeps the setting";
}

TEST(RendererDrawing, FractionalMillimetresAreTruncatedToDeviceUnits)
{
    // At 10 units per mm every fraction below is the part a rounding would carry up.
    const auto r = render(
        {.main = {
             "1,12.36,28.47,0", "3,@1.56,@-1.56,1,,2.57,1.,0.,,,,,5", "a", "6,50.,50.,1,2.57,,0"}});
    // x 254 + trunc(123.6), y 254 + trunc(284.7).
    EXPECT_EQ(r->device.ofKind(Kind::Move)[0].at, (Point{377, 538}));
    ASSERT_EQ(r->texts().size(), 1u);
    // Relative to that point: + trunc(15.6) and + trunc(-15.6), toward zero; the character
    // height -trunc(25.7).
    EXPECT_EQ(r->texts()[0].at, (Point{392, 523}));
    EXPECT_EQ(r->texts()[0].font.height, -25);
    // Half the side of a 2.57 mm square: trunc(12.85) around the centre (754, 754).
    EXPECT_EQ(r->device.ofKind(Kind::Rectangle)[0].box, (Rect{742, 742, 766, 766}));

    // 600 units per inch, no margins: 1 mm is 23.62 units, written as 23.
    JobSpec printer{.output = OutputKind::Printer,
                    .main = {"1,1.,1.,0", "1,2.5,0.7,1"},
                    .mar_h = 0,
                    .mar_hr = 0,
                    .mar_v = 0,
                    .caps = testing::a4Caps(600)};
    const auto p = render(printer);
    EXPECT_EQ(p->device.ofKind(Kind::Move)[0].at, (Point{23, 23}));
    // trunc(59.06) and trunc(16.54).
    ASSERT_EQ(p->lines().size(), 1u);
    EXPECT_EQ(p->lines()[0].points.back(), (Point{59, 16}));
}

TEST(RendererText, WrapsBetweenCharactersAtTheLeftMargin)
{
    // 3 mm characters half as wide as high in the recording device: 15 units each. From x 304
    // the first line holds (1973 - 304) / 15 = 111, later lines 1719 / 15 = 114.
    const auto r = render({.main = bodyText("5.", "28.", std::string(300, 'w'))});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text.size(), 111u);
    EXPECT_EQ(texts[1].text.size(), 114u);
    EXPECT_EQ(texts[2].text.size(), 75u);
    EXPECT_EQ(texts[1].at, (Point{kInitialX, 534 + 30}));
    EXPECT_EQ(texts[2].at, (Point{kInitialX, 534 + 60}));
}

TEST(RendererText, CharacterWiderThanTheLineStillEnds)
{
    // Hx 200 mm: one character is 2000 units, wider than the 1719-unit line.
    const auto r = render({.main = {"3,5.,28.,1,200.,3.,1.,0.,,,,,5", "abc"}});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "a");
    EXPECT_EQ(texts[2].text, "c");
}

TEST(RendererText, AlignmentAndPageNumbers)
{
    const auto r = render({.main = concat({{"7,1"},
                                           bodyText("100.", "28.", "prawo"),
                                           {"7,12"},
                                           {"13,5.,40.,1", "Strona 1 z wielu"},
                                           {"7,2"},
                                           {"13,5.,50.,1", "bez numeru"}}),
                           .nr_s = 12});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].align, TextAlign::Right);
    EXPECT_EQ(texts[1].align, TextAlign::Right) << "7,12 reads column 3 only";
    EXPECT_EQ(texts[1].text, "Strona 12");
    EXPECT_EQ(texts[2].align, TextAlign::Centre);
    EXPECT_EQ(texts[2].text, "bez numeru");
    EXPECT_EQ(r->outcome.pageCounter, 13);

    const auto off = render({.main = {"13,5.,40.,1", "Strona 1"}, .nr_s = -1});
    EXPECT_EQ(off->texts()[0].text, "Strona 1");
    EXPECT_EQ(off->outcome.pageCounter, -1);
}

TEST(RendererText, PageCounterStopsAtItsLargestValue)
{
    const auto r = render(
        {.main = {"13,5.,40.,1", "Strona 1", "13,5.,50.,1", "Strona 1"}, .nr_s = 2147483647});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Strona 2147483647");
    EXPECT_EQ(texts[1].text, "Strona 2147483647");
    EXPECT_EQ(r->outcome.pageCounter, 2147483647);
}

TEST(RendererText, PageNumberTakenToTheNextPageKeepsItsNumber)
{
    const auto r = render({.main = {"9,10", "13,5.,240.,1,0,3.", "Strona 1"}, .nr_s = 4});
    ASSERT_EQ(r->device.pagesBegun, 2);
    ASSERT_EQ(r->texts(1).size(), 1u);
    EXPECT_EQ(r->texts(1)[0].text, "Strona 4");
    EXPECT_EQ(r->outcome.pageCounter, 5);
}

TEST(RendererText, CharsetTakesEffectWithTheNextFontPartApplied)
{
    const auto r = render({.main = concat({bodyText("5.", "20.", "a"),
                                           {"8,1"},
                                           {"3,5.,30.,1,0,3.0,1.,0.,0,0,0,400", "b"},
                                           {"3,5.,40.,1,0,3.0,1.,0.,0,0,0,700", "\xC4\xE0"}})});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].font.charset, Charset::EastEurope);
    EXPECT_EQ(texts[1].font.charset, Charset::EastEurope) << "unchanged font part: old font";
    EXPECT_EQ(texts[2].font.charset, Charset::Russian);
    EXPECT_EQ(texts[2].text, "Да") << "code page 1251 in the Russian set";
}

TEST(RendererText, BlankXOrYTakesTheCurrentDrawingPosition)
{
    // After "ab" (2 characters of 15 units from x 304) the current position is (334, 534).
    const auto r = render(
        {.main = concat({bodyText("5.", "28.", "ab"), {"3,,12.5,1", "c"}, {"3,50.,,1", "d"}})});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].at, (Point{334, 254 + 125}));
    EXPECT_EQ(texts[2].at, (Point{754, 254 + 125}));
}

TEST(RendererText, TextsAreDrawnAsUtf8)
{
    // "ęł" in code page 1250.
    const auto r = render({.main = bodyText("5.", "28.", "\xEA\xB3")});
    EXPECT_EQ(r->texts()[0].text, "ęł");
}

// Page layout used below: bottom reserve 10 mm (100 units), so items overflow below
// 254 + 2458 - 100 = 2612, and after the body font (cell 30 units) a break advances the page
// offset by 2458 - 100 - 30 = 2328.
TEST(RendererPages, EmfBreakMovesEveryItemUpByTheSameOffset)
{
    const auto r = render({.main = concat({{"9,10"},
                                           bodyText("5.", "230.", "ostatni"),
                                           bodyText("5.", "240.", "a"),
                                           bodyText("5.", "250.", "b")})});
    EXPECT_EQ(r->device.pagesBegun, 2);
    ASSERT_EQ(r->texts(0).size(), 1u);
    EXPECT_EQ(r->texts(0)[0].at.y, 2554);
    const auto second = r->texts(1);
    ASSERT_EQ(second.size(), 2u);
    // 42 units below the reserve line on the old page: 42 below initial_y + line_height.
    EXPECT_EQ(second[0].at.y, 254 + 30 + 42);
    EXPECT_EQ(second[1].at.y, 254 + 30 + 42 + 100);
}

TEST(RendererPages, PrinterBreakClosesUpTheGap)
{
    const auto r = render({.output = OutputKind::Printer,
                           .main = concat({{"9,10"},
                                           bodyText("5.", "230.", "ostatni"),
                                           bodyText("5.", "240.", "a"),
                                           bodyText("5.", "250.", "b")})});
    const auto second = r->texts(1);
    ASSERT_EQ(second.size(), 2u);
    // The overflowing item is mapped onto the last y before it (230 mm, 58 units above the
    // reserve line): line_height - 58 = -28 below the top margin, clamped to the margin; the
    // next item keeps its 10 mm distance to the unclamped place.
    EXPECT_EQ(second[0].at.y, kInitialY);
    EXPECT_EQ(second[1].at.y, 254 - 28 + 100);
}

TEST(RendererPages, TextBreakingThePageUsesItsOwnLineHeight)
{
    // The text at 240 mm changes to 6 mm characters (cell 60 units) and overflows the limit
    // 2612 by 2654 - 2612 = 42. The break advances the page by max_y - j_Sto - line_height with
    // the new font: 2458 - 100 - 60 = 2298, so it lands 42 below initial_y + 60.
    const std::vector<std::string> main = concat(
        {{"9,10"}, bodyText("5.", "230.", "a"), {"3,5.,240.,1,0,6.0,1.,0.,0,0,0,400,5", "b"}});
    const auto emf = render({.main = main});
    ASSERT_EQ(emf->device.pagesBegun, 2);
    ASSERT_EQ(emf->texts(1).size(), 1u);
    EXPECT_EQ(emf->texts(1)[0].at.y, 254 + 60 + 42);
    EXPECT_EQ(emf->texts(1)[0].font.height, -60);
    // Printer output maps it onto the last y before it (230 mm, 58 above the reserve line):
    // line_height - 58 = 2 below the top margin.
    const auto printer = render({.output = OutputKind::Printer, .main = main});
    ASSERT_EQ(printer->texts(1).size(), 1u);
    EXPECT_EQ(printer->texts(1)[0].at.y, 254 + 2);

    // Characters 250 mm high leave no page room for their line (2458 - 100 - 2500 < 0): the
    // text stays on its page and the job ends there.
    const auto huge = render({.main = concat({{"9,10"},
                                              bodyText("5.", "230.", "a"),
                                              {"3,5.,240.,1,0,250.,1.,0.,0,0,0,400,5", "b"}})});
    EXPECT_EQ(huge->outcome.i_ret, result::kItemNeverFits);
    EXPECT_EQ(huge->device.pagesBegun, 1);
    EXPECT_EQ(huge->texts(0).size(), 2u);
}

TEST(RendererPages, HeaderReplayAfterEveryBreakButNotOnTheFirstPage)
{
    const std::vector<std::string> header = concat({bodyText("5.", "10.", "Naglowek"),
                                                    bodyText("5.", "20.", "Rama"),
                                                    {"13,$-20.,$5.,1", "Strona 1"}});
    const std::vector<std::string> body = concat({{"13,$-20.,$5.,1", "Strona 1"},
                                                  {"9,10"},
                                                  bodyText("5.", "230.", "x"),
                                                  bodyText("5.", "240.", "y")});
    const auto r = render({.main = body, .header = header});
    const auto first = r->texts(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, "Strona 1");
    const auto second = r->texts(1);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].text, "Naglowek");
    EXPECT_EQ(second[0].at.y, 354);
    EXPECT_EQ(second[2].text, "Strona 2");
    // The body continues below the header's lowest text (20 mm): 326 + 200.
    EXPECT_EQ(second[3].text, "y");
    EXPECT_EQ(second[3].at.y, 326 + 200);
    EXPECT_EQ(r->outcome.pageCounter, 3);

    const auto noReplay = render({.main = body, .header = header, .nr_s = -1});
    ASSERT_EQ(noReplay->texts(1).size(), 1u);
    EXPECT_EQ(noReplay->texts(1)[0].at.y, 326);

    // A printer maps the overflowing text onto the last y before it (230 mm, 58 above the
    // reserve line), 30 - 58 = 28 above the top margin: without numbering it keeps the
    // header's room of 20 mm free instead of drawing the text cut at the top.
    const auto printed =
        render({.output = OutputKind::Printer, .main = body, .header = header, .nr_s = -1});
    ASSERT_EQ(printed->texts(1).size(), 1u);
    EXPECT_EQ(printed->texts(1)[0].text, "y");
    EXPECT_EQ(printed->texts(1)[0].at.y, 254 - 28 + 200);
}

TEST(RendererPages, EveryPageReselectsPenFontAndAlignment)
{
    const auto r = render({.main = {"7,1",
                                    "9,10",
                                    "3,5.,230.,3,0,3.0,1.,0.,0,0,0,400,5",
                                    "x",
                                    "3,5.,240.,3,0,3.0,1.,0.,0,0,0,400,5",
                                    "y"}});
    bool pen = false, font = false, align = false;
    for (const auto &c : r->device.calls) {
        if (c.page < 1)
            continue;
        if (c.kind == Kind::Text)
            break;
        pen = pen || (c.kind == Kind::Pen && c.pen.colour == 0x00BB00);
        font = font || (c.kind == Kind::Font && c.font.face == "Arial CE");
        align = align || (c.kind == Kind::Align && c.align == TextAlign::Right);
    }
    EXPECT_TRUE(pen);
    EXPECT_TRUE(font);
    EXPECT_TRUE(align);
}

TEST(RendererPages, NeedSpaceAndNewPage)
{
    // After a text at 215 mm, 20.8 mm are left above the reserve; at 225 mm, 10.8 mm.
    const auto fits = render(
        {.main = concat(
             {{"9,10"}, bodyText("5.", "215.", "a"), {"15,16."}, bodyText("5.", "230.", "b")})});
    EXPECT_EQ(fits->device.pagesBegun, 1);
    const auto breaks = render(
        {.main = concat(
             {{"9,10"}, bodyText("5.", "225.", "a"), {"15,16."}, bodyText("5.", "230.", "b")})});
    ASSERT_EQ(breaks->device.pagesBegun, 2);
    // The last item's y becomes the top: page offset 2504 - 254 = 2250.
    EXPECT_EQ(breaks->texts(1)[0].at.y, 2554 - 2250);

    const auto newPage = render(
        {.main = concat({bodyText("5.", "100.", "a"), {"10"}, bodyText("5.", "110.", "b")})});
    ASSERT_EQ(newPage->device.pagesBegun, 2);
    EXPECT_EQ(newPage->texts(1)[0].at.y, 1354 - 1000);
}

TEST(RendererPages, KeepTogetherBlockMovesToTheNextPage)
{
    // 35.8 mm left after the text at 200 mm; the block reaches 40 mm below it.
    const auto r = render({.main = concat({{"9,10"},
                                           bodyText("5.", "200.", "przed"),
                                           {"16"},
                                           bodyText("5.", "210.", "a"),
                                           {"; w bloku"},
                                           bodyText("5.", "240.", "b"),
                                           {"17"}})});
    ASSERT_EQ(r->device.pagesBegun, 2);
    ASSERT_EQ(r->texts(0).size(), 1u);
    const auto second = r->texts(1);
    ASSERT_EQ(second.size(), 2u);
    // The block start (2254) becomes the top of the new page.
    EXPECT_EQ(second[0].at.y, 2354 - 2000);
    EXPECT_EQ(second[1].at.y, 2654 - 2000);

    const auto small = render({.main = concat({{"9,10"},
                                               bodyText("5.", "200.", "przed"),
                                               {"16"},
                                               bodyText("5.", "210.", "a"),
                                               {"17"}})});
    EXPECT_EQ(small->device.pagesBegun, 1);
    EXPECT_EQ(small->texts().size(), 2u);
}

TEST(RendererPages, BlockTraceCountsItsRecordsOnceAndGivesItsHeight)
{
    // Four records of two texts and the EndBlock line; the comment counts for nothing. The
    // block runs from the text at 200 mm (2254) to its lowest text at 230 mm: 300 units, 30 mm.
    const auto r = render({.main = concat({bodyText("5.", "200.", "przed"),
                                           {"16"},
                                           bodyText("5.", "210.", "a"),
                                           {"; w bloku"},
                                           bodyText("5.", "230.", "b"),
                                           {"17"}})});
    EXPECT_NE(r->trace.text().find(" l_roz_dc,h_max,j_max_y 5 300 0\r\n x1= 30.000000\r\n"),
              std::string::npos)
        << r->trace.text();
}

TEST(RendererPages, PrinterBlockIsMeasuredWithTheGapsClosedUp)
{
    // The break after 230 mm closes up a gap of 270 mm; the block that follows is 20 mm high
    // and fits below it. Measured without that correction it would seem 290 mm high.
    const auto r = render({.output = OutputKind::Printer,
                           .main = concat({{"9,10"},
                                           bodyText("5.", "230.", "a"),
                                           bodyText("5.", "500.", "b"),
                                           {"16"},
                                           bodyText("5.", "510.", "c"),
                                           bodyText("5.", "520.", "d"),
                                           {"17"}})});
    EXPECT_EQ(r->device.pagesBegun, 2);
    const auto second = r->texts(1);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[1].at.y, 2654 - 2328);
    EXPECT_EQ(second[2].at.y, 2754 - 2328);
}

TEST(RendererPages, BlockNeverClosedIsDrawnAtTheEnd)
{
    const auto r = render({.main = concat({bodyText("5.", "20.", "a"),
                                           {"16"},
                                           {"; komentarz w bloku"},
                                           bodyText("5.", "30.", "b"),
                                           bodyText("5.", "40.", "c")})});
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "b") << "a comment inside the block does not shift its replay";
    EXPECT_EQ(texts[2].text, "c");
}

TEST(RendererPages, NestedAdjacentAndOverTallBlocksDrawEveryLineOnce)
{
    // Texts every 20 mm from 20 to 580 mm, over three pages of 236 mm usable each.
    std::vector<std::string> lines;
    std::vector<std::string> names;
    auto text = [&](int i) {
        names.push_back("t" + std::to_string(i));
        const auto t = bodyText("5.", std::to_string(20 + 20 * i) + ".", names.back());
        lines.insert(lines.end(), t.begin(), t.end());
    };
    lines.push_back("9,10");
    text(0);
    // A block inside a block, then two blocks side by side, then one taller than a page.
    lines.push_back("16");
    text(1);
    lines.push_back("16");
    text(2);
    lines.push_back("17");
    text(3);
    lines.push_back("17");
    for (int b = 0; b < 2; ++b) {
        lines.push_back("16");
        text(4 + 2 * b);
        text(5 + 2 * b);
        lines.push_back("17");
    }
    lines.push_back("16");
    for (int i = 8; i < 28; ++i)
        text(i);
    lines.push_back("17");
    text(28);
    for (OutputKind output : {OutputKind::EmfPages, OutputKind::Printer}) {
        SCOPED_TRACE(static_cast<int>(output));
        const auto r = render({.output = output, .main = lines});
        EXPECT_GT(r->outcome.i_ret, 0);
        std::vector<std::string> drawn;
        for (const auto &t : r->texts())
            drawn.push_back(t.text);
        EXPECT_EQ(drawn, names);
        // The tall block begins a page and is broken where it runs past it.
        EXPECT_GE(r->device.pagesBegun, 3);
    }
}

TEST(RendererPages, WrappedLinesBreakThePageAndContinue)
{
    // 300 characters from 235 mm: the second line would stand at 2634, below the 2612 limit.
    const auto r = render({.main = concat({{"9,10"},
                                           bodyText("5.", "235.", std::string(300, 'w')),
                                           bodyText("5.", "236.", "po")})});
    ASSERT_EQ(r->device.pagesBegun, 2);
    ASSERT_EQ(r->texts(0).size(), 1u);
    const auto second = r->texts(1);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].at, (Point{kInitialX, kInitialY + 30}));
    EXPECT_EQ(second[0].text.size(), 114u);
    EXPECT_EQ(second[1].text.size(), 75u);
}

TEST(RendererPages, ReserveTallerThanThePageDoesNotBreakForEver)
{
    const auto r = render({.main = concat({{"9,400"}, bodyText("5.", "20.", "a")})});
    EXPECT_EQ(r->device.pagesBegun, 1);
    EXPECT_EQ(r->texts().size(), 1u);
}

// A body of `n` texts 10 mm apart from 20 mm down, the report's running sheet.
std::vector<std::string> longBody(int n)
{
    std::vector<std::string> body = {"9,10"};
    for (int i = 0; i < n; ++i) {
        const auto text =
            bodyText("5.", std::to_string(20 + 10 * i) + ".", "w" + std::to_string(i));
        body.insert(body.end(), text.begin(), text.end());
    }
    return body;
}

TEST(RendererPages, HeaderThatCannotFitEndsTheJobWithoutFurtherPages)
{
    // A header text at 305 mm: after its replay the body would continue 3050 units below the
    // top, more than the 2328 a break gains. The first break is refused: the item that needed
    // it is drawn where it falls and the job ends there with its code.
    const auto tall = render({.main = longBody(30), .header = bodyText("5.", "305.", "Naglowek")});
    EXPECT_EQ(tall->outcome.i_ret, result::kHeaderTooTall);
    EXPECT_EQ(tall->device.pagesBegun, 1);
    EXPECT_TRUE(tall->device.documentEnded);
    // 22 texts fit above the limit 2612 (the last at 230 mm, 2554); the 23rd, at 240 mm, is
    // drawn where it falls, and nothing after it.
    EXPECT_EQ(tall->texts().size(), 23u);

    // A body used as its own header: its lowest text (310 mm) leaves no room either.
    const std::vector<std::string> body = longBody(30);
    const auto self = render({.main = body, .header = body});
    EXPECT_EQ(self->outcome.i_ret, result::kHeaderTooTall);
    EXPECT_EQ(self->device.pagesBegun, 1);

    // Without replay (page numbering off) the same header is no obstacle.
    const auto off =
        render({.main = longBody(30), .header = bodyText("5.", "305.", "Naglowek"), .nr_s = -1});
    EXPECT_GT(off->outcome.i_ret, 0);
    EXPECT_EQ(off->device.pagesBegun, 2);
    // At 232.8 mm the header takes exactly the 2328 units a break gains: refused as well.
    const auto exact = render({.main = longBody(30), .header = bodyText("5.", "232.8", "N")});
    EXPECT_EQ(exact->outcome.i_ret, result::kHeaderTooTall);
    // A header of 100 mm is replayed as usual: the text at 240 mm (2654, 42 below the limit)
    // continues 254 + 30 + 42 + 1000 down the second page.
    const auto fits = render({.main = longBody(30), .header = bodyText("5.", "100.", "N")});
    EXPECT_GT(fits->outcome.i_ret, 0);
    ASSERT_GE(fits->texts(1).size(), 2u);
    EXPECT_EQ(fits->texts(1)[0].text, "N");
    EXPECT_EQ(fits->texts(1)[1].text, "w22");
    EXPECT_EQ(fits->texts(1)[1].at.y, 1326);
}

TEST(RendererPages, ItemNoPageCanTakeEndsTheJob)
{
    // A rectangle 500 mm high: once its centre stands at the top of a fresh page its lower
    // edge (254 + 2500) still lies below the reserve line. Three of them in a row with texts
    // between: the first ends the job, it does not reset a guard for the next.
    std::vector<std::string> main = {"9,10"};
    for (int i = 0; i < 3; ++i) {
        main.push_back("6,100.," + std::to_string(100 + 50 * i) + ".,1,20.,500.,1");
        main.push_back("3,5.," + std::to_string(120 + 50 * i) + ".,1");
        main.push_back("po");
    }
    for (const OutputKind output : {OutputKind::EmfPages, OutputKind::Printer}) {
        SCOPED_TRACE(static_cast<int>(output));
        const auto r = render({.output = output, .main = main});
        EXPECT_EQ(r->outcome.i_ret, result::kItemNeverFits);
        EXPECT_LE(r->device.pagesBegun, 3) << "one fresh page is enough to tell";
        EXPECT_TRUE(r->texts().empty());
        EXPECT_EQ(r->device.ofKind(Kind::Rectangle).size(), 1u);
    }
    // A reserve taller than the page: no page can take any item.
    const auto reserve = render({.main = concat({{"9,400"}, bodyText("5.", "20.", "a")})});
    EXPECT_EQ(reserve->outcome.i_ret, result::kItemNeverFits);
}

TEST(RendererPages, GapSpanningPagesStillBreaksThroughToItsItem)
{
    // EMF output makes no correction: a text 2000 mm down the sheet crosses eight blank pages
    // to reach its place, as the page offset grows by 2328 units with each break.
    const auto r = render(
        {.main = concat({{"9,10"}, bodyText("5.", "20.", "a"), bodyText("5.", "2000.", "b")})});
    EXPECT_GT(r->outcome.i_ret, 0);
    // 20000 + 254 - 2612 = 17642 beyond the first page's limit: ceil(17642 / 2328) = 8 breaks.
    EXPECT_EQ(r->device.pagesBegun, 9);
    ASSERT_EQ(r->texts(8).size(), 1u);
    EXPECT_EQ(r->texts(8)[0].at.y, 20254 - 8 * 2328);

    // A gap of more than fifty pages (30 m: 129 breaks) is taken for a runaway: the job ends
    // after fifty blank pages, with the item drawn where it falls on the last.
    const auto far = render({.main = concat({{"9,10"},
                                             bodyText("5.", "20.", "a"),
                                             bodyText("5.", "30000.", "b"),
                                             bodyText("5.", "30010.", "c")})});
    EXPECT_EQ(far->outcome.i_ret, result::kItemNeverFits);
    EXPECT_EQ(far->device.pagesBegun, 51);
    EXPECT_EQ(far->texts().size(), 2u);
}

TEST(RendererPages, PolylinePageCheckUsesTheLastPoint)
{
    const auto r = render({.main = {"9,10", "2,3", "10,200", "10,240", "20,230"}});
    EXPECT_EQ(r->device.pagesBegun, 1);
    ASSERT_EQ(r->lines().size(), 1u);
    EXPECT_EQ(r->lines()[0].points[1].y, 2654);
}

// Clipboard output: a screen of 1000 x 800 units on 400 x 320 mm, scale 2.5 x 1.2 = 3 units
// per mm, no margins.
DeviceCaps screen()
{
    DeviceCaps c;
    c.widthMm = 400;
    c.heightMm = 320;
    c.widthPixels = 1000;
    c.heightPixels = 800;
    c.logPixelsX = 96;
    c.logPixelsY = 96;
    c.numColours = -1;
    return c;
}

TEST(RendererClipboard, FrameAndFooterAreDrawnLastAgainstTheDrawnExtent)
{
    const float scale = 1000.0f / 400.0f * 1.2f;
    const int reserve = static_cast<int>(10.0f * scale);
    JobSpec setup{.output = OutputKind::Clipboard,
                  .main = concat({{"14,0.,0.,0", "14,$0.,0.,1", "14,$0.,$0.,1"},
                                  {"3,$-20.,$5.,1", "stopka   "},
                                  {"9,10", "10", "16"},
                                  bodyText("5.", "400.", "koniec tresci"),
                                  {"17"}}),
                  .mar_h = 0,
                  .mar_hr = 0,
                  .mar_v = 0,
                  .caps = screen()};
    const auto r = render(setup);
    EXPECT_EQ(r->device.pagesBegun, 1) << "no page breaks in one picture";
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "koniec tresci");
    const int lastY = texts[0].at.y;
    EXPECT_EQ(lastY, static_cast<int>(400.0f * scale));
    const int lineHeight = static_cast<int>(3.0f * scale);
    const int bottom = lineHeight + lastY + reserve;
    const auto lines = r->lines();
    ASSERT_EQ(lines.size(), 2u);
    const int right = static_cast<int>(5.0f * scale) + 13 * (lineHeight / 2);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{0, 0}, {right, 0}}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{right, 0}, {right, bottom}}));
    EXPECT_EQ(texts[1].text, "stopka") << "trailing blanks of a deferred text are dropped";
    EXPECT_EQ(
        texts[1].at,
        (Point{right + static_cast<int>(-20.0f * scale), bottom + static_cast<int>(5.0f * scale)}));
}

TEST(RendererClipboard, NothingIsClampedToThePage)
{
    JobSpec setup{.output = OutputKind::Clipboard,
                  .main = {"1,-10.,-5.,0", "3,-20.,-30.,1,0,3.", "x"},
                  .mar_h = 0,
                  .mar_hr = 0,
                  .mar_v = 0,
                  .caps = screen()};
    const auto r = render(setup);
    const float scale = 1000.0f / 400.0f * 1.2f;
    EXPECT_EQ(r->device.ofKind(Kind::Move)[0].at,
              (Point{static_cast<int>(-10.0f * scale), static_cast<int>(-5.0f * scale)}));
    EXPECT_EQ(r->texts()[0].at,
              (Point{static_cast<int>(-20.0f * scale), static_cast<int>(-30.0f * scale)}));
}

TEST(RendererClipboard, DeferredTextKeeps256Characters)
{
    JobSpec setup{.output = OutputKind::Clipboard,
                  .main = {"3,0.,$0.,1,0.1,3.", std::string(300, 'z')},
                  .mar_h = 0,
                  .mar_hr = 0,
                  .mar_v = 0,
                  .caps = screen()};
    const auto r = render(setup);
    std::size_t drawn = 0;
    for (const auto &t : r->texts())
        drawn += t.text.size();
    EXPECT_EQ(drawn, 256u);
}

// A screen of 4 million units over 400 mm: 12000 units per mm with the fifth added, so a
// character 100 mm wide is 1.2 million units and a text of 500 of them 600 million.
DeviceCaps wideScreen()
{
    DeviceCaps c = screen();
    c.widthPixels = 4000000;
    c.heightPixels = 3200000;
    return c;
}

TEST(RendererClipboard, TextsWalkingThePenFarHoldItAndTheFrameDrawnAgainstIt)
{
    // From 80 m left of the picture, five texts without a position of their own would walk
    // the pen to 2040 million units; the frame line from that right edge, 100 m on, drawn last,
    // would lie beyond the int range.
    const std::string wide(500, 'w');
    JobSpec setup{.output = OutputKind::Clipboard,
                  .main = {"14,$100000.,0.,1",
                           "3,-80000.,0.,1,100.,100.",
                           wide,
                           "3",
                           wide,
                           "3",
                           wide,
                           "3",
                           wide,
                           "3",
                           wide},
                  .mar_h = 0,
                  .mar_hr = 0,
                  .mar_v = 0,
                  .caps = wideScreen()};
    const auto r = render(setup);
    EXPECT_GT(r->outcome.i_ret, 0);
    const auto texts = r->texts();
    ASSERT_EQ(texts.size(), 5u) << "no text wrapped";
    const int starts[] = {-960000000, -360000000, 240000000, 840000000, kHeldUnits};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].at, (Point{starts[i], 0}));
    }
    EXPECT_EQ(r->device.currentPosition(), (Point{kHeldUnits, 0}));
    const auto lines = r->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points.back(), (Point{kHeldUnits, 0}));
}

TEST(LineForDeferral, CutsAfterTheLastNonBlankLessOneTab)
{
    EXPECT_EQ(lineForDeferral("abc   "), "abc");
    EXPECT_EQ(lineForDeferral("   "), " ");
    EXPECT_EQ(lineForDeferral(""), " ");
    EXPECT_EQ(lineForDeferral("ab\t"), "ab");
    EXPECT_EQ(lineForDeferral(std::string(300, 'q')).size(), 256u);
}

class RendererBitmap : public ::testing::Test
{
protected:
    std::string folder = std::string(LM_TEST_OUTPUT_DIR) + "/renderer_bitmap/";

    void SetUp() override { std::filesystem::create_directories(folder); }

    /// A 2 x 2 picture of 24 bits with an information header of `headerSize` bytes.
    std::string bmp(std::uint32_t headerSize, std::size_t cutTo = 0)
    {
        std::string b =
            testfiles::bmpFile({.width = 2, .height = 2, .infoHeaderSize = headerSize}, 16);
        if (cutTo)
            b.resize(cutTo);
        return b;
    }

    std::string write(const std::string &name, const std::string &bytes)
    {
        const std::string path = folder + name;
        EXPECT_TRUE(platform::writeFileAtomically(path, bytes).ok());
        return path;
    }
};

TEST_F(RendererBitmap, MessageForAnUnexpectedHeaderAndSkipWhenItDoesNotRead)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        int messages;
        std::size_t drawn;
    };

    const Case cases[] = {
        {"plain.bmp", bmp(40), 0, 1},
        {"v5.bmp", bmp(124), 1, 1},
        {"short.bmp", bmp(40, 40), 1, 0},
        {"garbage.bmp", std::string(100, 'x'), 1, 0},
        {"tiny.bmp", "BM", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.name, c.bytes);
        const auto r = render({.main = {"5,10.,10.,20.,20.", path}});
        EXPECT_EQ(r->dibMessages, c.messages);
        const auto drawn = r->device.ofKind(Kind::Bitmap);
        ASSERT_EQ(drawn.size(), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(drawn[0].box, (Rect{354, 354, 554, 554}));
        }
    }
    const auto missing = render({.main = {"5,10.,10.", folder + "missing.bmp"}});
    EXPECT_EQ(missing->dibMessages, 0);
    EXPECT_TRUE(missing->device.ofKind(Kind::Bitmap).empty());
}

TEST_F(RendererBitmap, APictureNamedAgainIsReadOncePerJob)
{
    const std::string plain = write("again.bmp", bmp(40));
    const std::string v5 = write("again_v5.bmp", bmp(124));
    const std::string missing = folder + "again_missing.bmp";
    std::map<std::string, int> reads;
    const auto counting = [&](const std::string &path) {
        ++reads[path];
        return readBitmapFile(path);
    };
    // 20 mm squares at x 10 mm, one every 30 mm down the page.
    const std::vector<std::string> main = {"5,10.,10.,20.,20.",
                                           plain,
                                           "5,10.,40.",
                                           v5,
                                           "5,10.,70.",
                                           plain,
                                           "5,10.,100.",
                                           missing,
                                           "5,10.,130.",
                                           v5,
                                           "5,10.,160.",
                                           missing};
    const auto r = render({.main = main, .readPicture = counting});
    EXPECT_EQ(reads, (std::map<std::string, int>{{plain, 1}, {v5, 1}, {missing, 1}}));
    // Each command still draws its picture where it says, and says each time that the header
    // is not the expected one.
    std::vector<int> tops;
    for (const auto &drawn : r->device.ofKind(Kind::Bitmap)) {
        tops.push_back(drawn.box.top);
        EXPECT_EQ(drawn.box.bottom - drawn.box.top, 200);
    }
    EXPECT_EQ(
        tops,
        (std::vector<int>{kInitialY + 100, kInitialY + 400, kInitialY + 700, kInitialY + 1300}));
    EXPECT_EQ(r->dibMessages, 2);
    EXPECT_GT(r->outcome.i_ret, 0);

    // The next job reads them afresh.
    render({.main = main, .readPicture = counting});
    EXPECT_EQ(reads, (std::map<std::string, int>{{plain, 2}, {v5, 2}, {missing, 2}}));
}

TEST_F(RendererBitmap, OnePictureSpeltManyWaysIsReadOnce)
{
    namespace fs = std::filesystem;
    const std::string base = folder + "spelt/";
    fs::remove_all(base);
    fs::create_directories(base + "pic");
    fs::create_directories(base + "sub");
    const std::string picture = base + "pic/p.bmp";
    ASSERT_TRUE(platform::writeFileAtomically(picture, bmp(124)).ok());
    fs::create_symlink(picture, base + "link.bmp");
    fs::create_directory_symlink("pic", base + "folder");
    fs::create_hard_link(picture, base + "hard.bmp");
    const std::string spellings[] = {picture,
                                     base + "./pic/p.bmp",
                                     base + "pic//p.bmp",
                                     base + "sub/../pic/p.bmp",
                                     base + "link.bmp",
                                     base + "folder/p.bmp",
                                     base + "hard.bmp",
                                     fs::relative(picture).string()};
    std::vector<std::string> main;
    int y = 10;
    for (const std::string &path : spellings) {
        main.push_back("5,10.," + std::to_string(y) + ".,20.,20.");
        main.push_back(path);
        y += 25;
    }
    std::vector<std::string> reads;
    const auto counting = [&](const std::string &path) {
        reads.push_back(path);
        return readBitmapFile(path);
    };
    const auto r = render({.main = main, .readPicture = counting});
    EXPECT_EQ(reads, std::vector<std::string>{picture});
    // Every command draws it where it says and tells of its header.
    const auto drawn = r->device.ofKind(Kind::Bitmap);
    ASSERT_EQ(drawn.size(), std::size(spellings));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(spellings[i]);
        EXPECT_EQ(drawn[i].box.top, kInitialY + 100 + 250 * static_cast<int>(i));
        EXPECT_EQ(drawn[i].text, "2x2");
    }
    EXPECT_EQ(r->dibMessages, static_cast<int>(std::size(spellings)));
}

// A picture rewritten in place while the job runs keeps its device and inode, as a new file
// given the inode of one deleted does: the next page draws the picture that stands there then,
// not the one read for the first.
TEST_F(RendererBitmap, APictureChangedDuringTheJobIsDrawnAsItIsThen)
{
    const std::string path = write("changing.bmp", bmp(40));
    const auto before = platform::fileIdentity(path);
    int reads = 0;
    const auto rewritingAfterTheFirst = [&](const std::string &p) {
        BitmapReading reading = readBitmapFile(p);
        if (++reads == 1) {
            std::ofstream out(p, std::ios::binary | std::ios::trunc);
            out << testfiles::bmpFile({.width = 3, .height = 1}, 12);
        }
        return reading;
    };
    const auto r = render({.main = {"5,10.,10.,20.,20.", path, "10", "5,10.,10.", path},
                           .readPicture = rewritingAfterTheFirst});
    const auto after = platform::fileIdentity(path);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->inode, before->inode);
    EXPECT_EQ(reads, 2);
    const auto drawn = r->device.ofKind(Kind::Bitmap);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "2x2");
    EXPECT_EQ(drawn[1].text, "3x1");
    EXPECT_GT(r->outcome.i_ret, 0);
}

TEST_F(RendererBitmap, AJobHoldsNoMoreOfItsPicturesThanItsBudget)
{
    // Pictures of just over half the budget, so two are never held together; none is on disk,
    // so each is known by its spelling.
    std::map<std::string, int> reads;
    const auto large = [&](const std::string &path) {
        ++reads[path];
        BitmapReading reading = readBitmapBytes(bmp(40));
        reading.image->file.resize(kPictureCacheBytes / 2 + 1);
        return reading;
    };
    std::vector<std::string> main;
    int y = 10;
    for (const char *path : {"a.bmp", "a.bmp", "b.bmp", "b.bmp", "a.bmp"}) {
        main.push_back("5,10.," + std::to_string(y) + ".,20.,20.");
        main.push_back(folder + "held/" + path);
        y += 25;
    }
    const auto r = render({.main = main, .readPicture = large});
    EXPECT_EQ(reads,
              (std::map<std::string, int>{{folder + "held/a.bmp", 2}, {folder + "held/b.bmp", 1}}));
    EXPECT_EQ(r->device.ofKind(Kind::Bitmap).size(), 5u);
    EXPECT_GT(r->outcome.i_ret, 0);
}

TEST_F(RendererBitmap, PrinterShiftsAPictureBackToTheRightEdge)
{
    const std::string path = write("shift.bmp", bmp(40));
    // 50 mm wide, starting 11.9 mm before the right edge.
    const auto r = render({.output = OutputKind::Printer, .main = {"5,160.,10.,50.,20.", path}});
    const auto drawn = r->device.ofKind(Kind::Bitmap);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].box.right, kInitialX + kLineWidth);
    EXPECT_EQ(drawn[0].box.left, kInitialX + kLineWidth - 500);
}

/// A device whose page passes the size a metafile may have at the first picture drawn on it, as
/// the metafile back ends refuse one.
class FillingDevice : public RecordingDevice
{
public:
    using RecordingDevice::RecordingDevice;

    void stretchBitmap(const Rect &box, const DibImage &image) override
    {
        RecordingDevice::stretchBitmap(box, image);
        m_full = true;
    }

    bool overfull() const override { return m_full; }

private:
    bool m_full = false;
};

TEST(RendererFailures, APageRefusedForItsSizeEndsTheRunThere)
{
    const std::string folder = std::string(LM_TEST_OUTPUT_DIR) + "/renderer_refused/";
    std::filesystem::create_directories(folder);
    const std::string picture = folder + "p.bmp";
    // A 1 x 1 picture of 24 bits.
    ASSERT_TRUE(platform::writeFileAtomically(picture, testfiles::bmpFile({}, 4)).ok());

    int reads = 0;
    RenderJob job;
    job.output = OutputKind::EmfPages;
    job.mar_h = job.mar_hr = job.mar_v = 1;
    job.readPicture = [&](const std::string &path) {
        ++reads;
        return readBitmapFile(path);
    };
    job.mainLines = concat({bodyText("10.", "10.", "przed"),
                            {"5,10.,20.,20.,20.", picture},
                            bodyText("10.", "50.", "po"),
                            {"1,10.,60.,1", "5,10.,70.", folder + "other.bmp", "10"},
                            bodyText("10.", "10.", "dalej")});
    FillingDevice device(tenUnitsPerMm());
    Trace trace(true);
    EXPECT_EQ(renderCommandFile(device, job, {}, trace).i_ret, result::kCannotCreateOutput);
    // Nothing after the refused picture is drawn, read or begun.
    std::vector<std::string> texts;
    for (const auto &t : device.ofKind(Kind::Text))
        texts.push_back(t.text);
    EXPECT_EQ(texts, std::vector<std::string>{"przed"});
    EXPECT_EQ(device.ofKind(Kind::Bitmap).size(), 1u);
    EXPECT_TRUE(device.ofKind(Kind::Polyline).empty());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(device.pagesBegun, 1);
    EXPECT_EQ(device.pagesEnded, 0);
}

TEST(RendererFailures, PagesThatCannotBeCreatedHaveTheirOwnCodes)
{
    auto r = std::make_unique<Rendered>();
    r->device = RecordingDevice(tenUnitsPerMm());
    r->device.failBeginPageAt = 1;
    RenderJob job;
    job.output = OutputKind::EmfPages;
    job.mar_h = job.mar_hr = job.mar_v = 1;
    job.mainLines = {"3,1.,1.,1", "a", "10", "3,1.,1.,1", "b"};
    EXPECT_EQ(renderCommandFile(r->device, job, {}, r->trace).i_ret, result::kCannotCreatePage);

    RecordingDevice first(tenUnitsPerMm());
    first.failBeginPageAt = 0;
    EXPECT_EQ(renderCommandFile(first, job, {}, r->trace).i_ret, result::kCannotCreateOutput);

    RecordingDevice printer(tenUnitsPerMm());
    printer.documentResult = platform::Result<int>::failure("no spooler");
    job.output = OutputKind::Printer;
    EXPECT_EQ(renderCommandFile(printer, job, {}, r->trace).i_ret, result::kCannotStartDocument);
}

} // namespace
} // namespace lm::print
