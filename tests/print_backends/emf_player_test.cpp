#include "printengine/qt/emf_player.h"

#include "page_fixtures.h"
#include "platform/atomic_file.h"
#include "printengine/emf/emf_outputs.h"
#include "printengine/emf/emf_reader.h"
#include "raw_metafile.h"
#include "test_support.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace lm::print {
namespace {

constexpr double kPixelsPerMm = 4.0;
// The EMF page surface: 4960 units over 210 mm.
constexpr double kPixelsPerUnit = kPixelsPerMm * 210.0 / 4960.0;

int px(int units)
{
    return static_cast<int>(std::floor(units * kPixelsPerUnit));
}

// Every text alignment of the metafile made to move the current position (TA_UPDATECP), as
// other programs write text one piece after another.
void setUpdateCurrentPosition(std::string &emf)
{
    platform::Result<EmfDocument> doc = EmfDocument::parse(emf);
    ASSERT_TRUE(doc);
    std::size_t at = 0;
    for (const EmfRecord &r : doc->records()) {
        if (r.type() == kEmrSetTextAlign)
            emf[at + 8] = static_cast<char>(emf[at + 8] | 0x01);
        at += r.size();
    }
}

bool near(QColor c, int r, int g, int b, int tolerance = 40)
{
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance
           && std::abs(c.blue() - b) <= tolerance;
}

// One page with every kind of record the engine writes, played back into a picture.
class PlayedPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing::application();
        folder = testing::outputFolder("emf_player");
        std::unique_ptr<Device> d = makeEmfPageDevice(folder + "page.emf");
        ASSERT_TRUE(d->beginPage().ok());
        d->selectPen({0x0000FF, 30}); // red, 30 units
        const Point line[] = {{500, 600}, {4000, 600}};
        d->polyline(line);
        // A white-filled rectangle over a black bar hides the bar inside it.
        d->selectPen({0x000000, 60});
        const Point bar[] = {{500, 1000}, {4000, 1000}};
        d->polyline(bar);
        d->selectPen({0x000000, 4});
        d->selectBrush(Brush::White);
        d->rectangle({1000, 800, 1600, 1200});
        // A hollow ellipse over the same bar leaves it visible inside.
        d->selectBrush(Brush::Hollow);
        d->ellipse({2500, 800, 3100, 1200});
        // A hairline of one unit, a sixth of a pixel in the picture.
        d->selectPen({0x000000, 1});
        const Point hairline[] = {{500, 5000}, {4000, 5000}};
        d->polyline(hairline);
        d->stretchBitmap({1000, 2000, 1600, 2600}, testing::twoByTwoDib());
        d->stretchBitmap({2000, 2000, 2600, 2600}, testing::twoByTwoDib(124));
        d->setTextColour(0x000000);
        FontSpec big = testing::bodyFont();
        big.height = -300;
        ASSERT_TRUE(d->selectFont(big));
        d->moveTo({500, 3500});
        d->textOut("Nośność przekroju");
        textWidth = d->textExtent("Nośność przekroju").cx;
        ASSERT_TRUE(d->selectFont(testing::bodyFont("Symbol")));
        d->moveTo({500, 4000});
        d->textOut("s l c");
        FontSpec up = testing::bodyFont();
        up.escapement = 900;
        ASSERT_TRUE(d->selectFont(up));
        d->moveTo({4500, 6000});
        d->textOut("Tekst pionowy");
        ASSERT_TRUE(d->endPage().ok());
        platform::Result<std::string> bytes = platform::readFileBytes(folder + "page.emf");
        ASSERT_TRUE(bytes);
        emf = *bytes;
        platform::Result<QImage> rendered = renderEmfToImage(emf, kPixelsPerMm);
        ASSERT_TRUE(rendered) << rendered.error();
        image = *rendered;
        image.save(QString::fromStdString(folder + "page.png"));
    }

    std::string folder;
    std::string emf;
    QImage image;
    int textWidth = 0;
};

TEST_F(PlayedPage, ThePictureIsThePageAtTheAskedResolution)
{
    EXPECT_EQ(image.width(), 840);   // 210 mm × 4
    EXPECT_EQ(image.height(), 1188); // 297 mm × 4
}

TEST_F(PlayedPage, LinesLandWhereTheyWereDrawnInTheirPenColour)
{
    EXPECT_TRUE(near(image.pixelColor(px(2000), px(600)), 255, 0, 0));
    EXPECT_TRUE(near(image.pixelColor(px(2000), px(800)), 255, 255, 255)); // away from the line
}

TEST_F(PlayedPage, AHairlineStaysOnePixelWideInAReducedPicture)
{
    int darkest = 255;
    for (int y = px(5000) - 2; y <= px(5000) + 2; ++y)
        darkest = std::min(darkest, image.pixelColor(px(2000), y).lightness());
    EXPECT_LT(darkest, 160);
}

TEST_F(PlayedPage, AWhiteBrushFillsAndAHollowBrushDoesNot)
{
    EXPECT_TRUE(near(image.pixelColor(px(1300), px(1000)), 255, 255, 255));
    EXPECT_TRUE(near(image.pixelColor(px(2800), px(1000)), 0, 0, 0));
    EXPECT_TRUE(near(image.pixelColor(px(3500), px(1000)), 0, 0, 0));
}

TEST_F(PlayedPage, BitmapsFillTheirBoxTopRowFirstWhateverTheirHeaderSize)
{
    for (int left : {1000, 2000}) {
        SCOPED_TRACE(left);
        EXPECT_TRUE(near(image.pixelColor(px(left + 150), px(2150)), 255, 0, 0));
        EXPECT_TRUE(near(image.pixelColor(px(left + 450), px(2150)), 0, 255, 0));
        EXPECT_TRUE(near(image.pixelColor(px(left + 150), px(2450)), 0, 0, 255));
        EXPECT_TRUE(near(image.pixelColor(px(left + 450), px(2450)), 255, 255, 255));
    }
}

TEST(PlayedBitmap, APaletteOfTheFileIsKeptAndAnImpossibleColourCountIsNot)
{
    testing::application();
    const std::string folder = testing::outputFolder("palette");

    struct Case
    {
        std::uint32_t clrUsed;
        const char *name;
    };

    // 0 means "all 256", 2 is the table as written, and a count of two billion cannot be: each
    // is drawn from the two colours the file holds, none reads beyond them.
    for (const Case c : {Case{2, "two"}, Case{0, "all"}, Case{0x7FFFFFF0u, "impossible"}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Device> d = makeEmfPageDevice(folder + c.name + ".emf");
        ASSERT_TRUE(d->beginPage().ok());
        d->stretchBitmap({1000, 1000, 1600, 1300}, testing::twoByOnePaletteDib(c.clrUsed));
        ASSERT_TRUE(d->endPage().ok());
        platform::Result<std::string> bytes = platform::readFileBytes(folder + c.name + ".emf");
        ASSERT_TRUE(bytes);
        platform::Result<QImage> image = renderEmfToImage(*bytes, kPixelsPerMm);
        ASSERT_TRUE(image);
        EXPECT_TRUE(near(image->pixelColor(px(1150), px(1150)), 0, 0, 255)); // index 1
        EXPECT_TRUE(near(image->pixelColor(px(1450), px(1150)), 255, 0, 0)); // index 0
    }
}

TEST(PlayedBitmap, ThirtyTwoBitPixelsWithTheUsualMasksKeepTheirColours)
{
    testing::application();
    const std::string path = testing::outputFolder("bitfields") + "page.emf";
    std::unique_ptr<Device> d = makeEmfPageDevice(path);
    ASSERT_TRUE(d->beginPage().ok());
    d->stretchBitmap({1000, 1000, 1600, 1300}, testing::twoByOneBitfieldsDib());
    ASSERT_TRUE(d->endPage().ok());
    platform::Result<std::string> bytes = platform::readFileBytes(path);
    ASSERT_TRUE(bytes);
    platform::Result<QImage> image = renderEmfToImage(*bytes, kPixelsPerMm);
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(image->pixelColor(px(1150), px(1150)), 255, 0, 0));
    EXPECT_TRUE(near(image->pixelColor(px(1450), px(1150)), 0, 0, 255));
}

TEST_F(PlayedPage, TextInksItsMeasuredExtentAndNoMore)
{
    // Ink between the base line and the cap height, over the measured width only.
    auto inkedColumns = [&](int y0, int y1) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = y0; y < y1; ++y) {
                if (image.pixelColor(x, y).lightness() < 128) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        return std::pair{first, last};
    };
    auto [first, last] = inkedColumns(px(3500 - 220), px(3500));
    ASSERT_GE(first, 0);
    // Ink starts after the "N"'s left side bearing and ends short of the "u"'s advance: each
    // under a tenth of the 300-unit em, 5 pixels here. A text drawn at its natural width instead
    // of the measured advances would miss its end by far more.
    EXPECT_NEAR(first, px(500), 6);
    EXPECT_NEAR(last, px(500 + textWidth), 6);
}

TEST_F(PlayedPage, TextTurnedByItsEscapementRunsUpwards)
{
    int inked = 0;
    for (int y = px(4500); y < px(6000); ++y)
        for (int x = px(4500 - 70); x < px(4500); ++x)
            inked += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(inked, 50);
}

// Metafiles of another program may hold any 32-bit values. Each case draws one crafted item and
// then a red line: the picture is played whole and the line after it still lands.
TEST(PlayedExtremes, RecordsAtTheEndsOfTheIntRangeAreDrawnWithoutOverflow)
{
    testing::application();
    const std::string folder = testing::outputFolder("extremes");
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();

    struct Case
    {
        const char *name;
        std::function<void(Device &)> draw;
        bool updateCurrentPosition = false;
    };

    const Case cases[] = {
        {"box wider than an int",
         [](Device &d) {
             d.rectangle({kMin + 5, 500, kMax, 700});
         }},
        {"box taller than an int",
         [](Device &d) {
             d.ellipse({500, kMin + 5, 700, kMax});
         }},
        {"escapement of INT_MIN",
         [](Device &d) {
             FontSpec f = testing::bodyFont();
             f.escapement = kMin;
             ASSERT_TRUE(d.selectFont(f));
             d.moveTo({1000, 1000});
             d.textOut("Obrót");
         }},
        // Stretched beyond any page, each way: drawn as outlines, a glyph of billions of units.
        {"font as wide as the largest int",
         [](Device &d) {
             FontSpec f = testing::bodyFont();
             f.width = kMax;
             ASSERT_TRUE(d.selectFont(f));
             d.moveTo({1000, 1000});
             d.textOut("Szeroki");
         }},
        {"font as tall as the largest int, one unit wide",
         [](Device &d) {
             FontSpec f = testing::bodyFont();
             f.height = kMin + 1;
             f.width = 1;
             ASSERT_TRUE(d.selectFont(f));
             d.moveTo({1000, 1000});
             d.textOut("Wąski");
         }},
        // A text that moves the current position from just short of the largest int.
        {"current position at the largest int",
         [](Device &d) {
             ASSERT_TRUE(d.selectFont(testing::bodyFont()));
             d.moveTo({kMax - 10, 1000});
             d.textOut("Dalej");
             d.textOut("i dalej");
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "crafted.emf";
        std::unique_ptr<Device> d = makeEmfPageDevice(path);
        ASSERT_TRUE(d->beginPage().ok());
        c.draw(*d);
        d->selectPen({0x0000FF, 30});
        const Point mark[] = {{500, 3000}, {4000, 3000}};
        d->polyline(mark);
        ASSERT_TRUE(d->endPage().ok());
        platform::Result<std::string> bytes = platform::readFileBytes(path);
        ASSERT_TRUE(bytes);
        std::string emf = *bytes;
        if (c.updateCurrentPosition)
            setUpdateCurrentPosition(emf);
        platform::Result<QImage> image = renderEmfToImage(emf, kPixelsPerMm);
        ASSERT_TRUE(image) << image.error();
        EXPECT_EQ(image->width(), 840);
        EXPECT_TRUE(near(image->pixelColor(px(2000), px(3000)), 255, 0, 0));
    }
}

// Header fields as a metafile of another program may set them: device units and millimetres of
// the reference device, and the frame in hundredths of a millimetre.
struct HeaderFields
{
    const char *name;
    int unitsX = 4960, unitsY = 7015;
    int mmX = 210, mmY = 297;
    Rect frame{0, 0, 20999, 29699};
    Rect bounds{0, 0, 4959, 7014};
};

void putInt32(std::string &emf, std::size_t at, int v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        emf[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

void putRect(std::string &emf, std::size_t at, const Rect &r)
{
    putInt32(emf, at, r.left);
    putInt32(emf, at + 4, r.top);
    putInt32(emf, at + 8, r.right);
    putInt32(emf, at + 12, r.bottom);
}

// A page with text on it, its header then given the fields of the case.
std::string pageWithHeader(const std::string &folder, const HeaderFields &c)
{
    std::unique_ptr<Device> d = makeEmfPageDevice(folder + "page.emf");
    EXPECT_TRUE(d->beginPage().ok());
    EXPECT_TRUE(d->selectFont(testing::bodyFont()));
    d->moveTo({500, 1000});
    d->textOut("Nośność przekroju");
    d->selectPen({0x0000FF, 30});
    const Point mark[] = {{500, 3000}, {4000, 3000}};
    d->polyline(mark);
    EXPECT_TRUE(d->endPage().ok());
    platform::Result<std::string> bytes = platform::readFileBytes(folder + "page.emf");
    if (!bytes || bytes->size() < 88) {
        ADD_FAILURE() << "no page was written";
        return {};
    }
    std::string emf = *bytes;
    putRect(emf, 8, c.bounds);
    putRect(emf, 24, c.frame);
    putInt32(emf, 72, c.unitsX);
    putInt32(emf, 76, c.unitsY);
    putInt32(emf, 80, c.mmX);
    putInt32(emf, 84, c.mmY);
    return emf;
}

// The drawing's scale comes from the header: a header no page can have would draw text hundreds
// of times wider than tall, which the glyph loader does not survive. It is refused, and nothing
// is drawn; the text on the page would be drawn at that scale otherwise.
TEST(PlayedHeader, ADeviceOrFrameNoPageCanHaveIsRefusedWithoutDrawing)
{
    testing::application();
    const std::string folder = testing::outputFolder("header_range");
    constexpr int kMax = std::numeric_limits<int>::max();
    const HeaderFields refused[] = {
        {.name = "device 1 704 146 mm wide", .mmX = 1704146},
        {.name = "device 6 m tall at the page's resolution", .unitsY = 141700, .mmY = 6000},
        {.name = "under one unit per mm", .unitsX = 150, .unitsY = 200},
        {.name = "over a thousand units per mm", .unitsX = 2100000, .unitsY = 2970000},
        {.name = "ten times finer across than down", .unitsX = 49600, .unitsY = 7015},
        {.name = "device units of the largest int", .unitsX = kMax, .unitsY = kMax},
        {.name = "frame 200 m left of the page", .frame = {-20000000, 0, -19979001, 29699}},
        {.name = "frame 150 m below the page", .frame = {0, 15000000, 20999, 15029699}},
        {.name = "frame at the ends of the int range", .frame = {-kMax, -kMax, kMax, kMax}},
        // An empty frame is taken from the bounds, in device units.
        {.name = "empty frame, bounds far away",
         .frame = {0, 0, 0, 0},
         .bounds = {kMax - 5000, kMax - 7000, kMax, kMax}},
    };
    for (const HeaderFields &c : refused) {
        SCOPED_TRACE(c.name);
        const std::string emf = pageWithHeader(folder, c);
        platform::Result<QImage> image = renderEmfToImage(emf, kPixelsPerMm);
        EXPECT_FALSE(image);
        if (!image) {
            EXPECT_EQ(
                image.error(),
                "nagłówek metapliku podaje wymiary urządzenia lub ramki, jakich nie może mieć "
                "żadna strona");
        }
    }
}

TEST(PlayedHeader, DevicesAndFramesOfRealPagesAreDrawn)
{
    testing::application();
    const std::string folder = testing::outputFolder("header_in_range");
    const HeaderFields drawn[] = {
        {.name = "the engine's own page"},
        {.name = "a printer of 1200 x 600 per inch", .unitsX = 9921, .unitsY = 7015},
        {.name = "an A0 plotter sheet at 300 per inch",
         .unitsX = 9933,
         .unitsY = 14043,
         .mmX = 841,
         .mmY = 1189,
         .frame = {0, 0, 20999, 29699}},
        // The preview runs down all the pages of a report, far below the device's height.
        {.name = "a preview strip four pages tall", .frame = {0, 0, 20999, 118799}},
        {.name = "empty frame, the page's bounds", .frame = {0, 0, 0, 0}},
    };
    for (const HeaderFields &c : drawn) {
        SCOPED_TRACE(c.name);
        const std::string emf = pageWithHeader(folder, c);
        platform::Result<QImage> image = renderEmfToImage(emf, kPixelsPerMm);
        ASSERT_TRUE(image) << image.error();
        EXPECT_FALSE(image->isNull());
    }
}

// A device whose resolutions differ stretches the glyphs as the font does: the two multiply. Text
// stretched far on a device twice as coarse across as down, and the reverse, is drawn as on an
// even one, and the line after it still lands.
TEST(PlayedHeader, AFontStretchedFarOnAnUnevenDeviceIsDrawnAsOnAnEvenOne)
{
    testing::application();
    const std::string folder = testing::outputFolder("uneven_stretch");
    const HeaderFields devices[] = {
        {.name = "even device"},
        {.name = "twice as coarse across", .unitsX = 2480},
        {.name = "twice as coarse down", .unitsY = 3507},
        {.name = "four times as coarse across", .unitsX = 1241},
    };
    // 1500 units wide on a 60 unit em, some 55 times the face's width, and 3 units, a ninth.
    for (const int width : {1500, 3}) {
        for (const HeaderFields &c : devices) {
            SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width));
            const std::string path = folder + "page.emf";
            std::unique_ptr<Device> d = makeEmfPageDevice(path);
            ASSERT_TRUE(d->beginPage().ok());
            FontSpec f = testing::bodyFont();
            f.height = -60;
            f.width = width;
            ASSERT_TRUE(d->selectFont(f));
            d->moveTo({500, 1000});
            d->textOut("Nośność przekroju");
            d->selectPen({0x0000FF, 30});
            const Point mark[] = {{500, 3000}, {4000, 3000}};
            d->polyline(mark);
            ASSERT_TRUE(d->endPage().ok());
            platform::Result<std::string> bytes = platform::readFileBytes(path);
            ASSERT_TRUE(bytes);
            std::string emf = *bytes;
            putInt32(emf, 72, c.unitsX);
            putInt32(emf, 76, c.unitsY);
            // Glyphs of some thousand pixels: the loader gave up on twice that.
            constexpr double kFine = 16;
            platform::Result<QImage> image = renderEmfToImage(emf, kFine);
            ASSERT_TRUE(image) << image.error();
            // The line at 3000 units down, 800 across, in the header's own units.
            const double across = kFine * 210 / c.unitsX;
            const double down = kFine * 297 / c.unitsY;
            EXPECT_TRUE(near(
                image->pixelColor(static_cast<int>(800 * across), static_cast<int>(3000 * down)),
                255,
                0,
                0));
        }
    }
}

// An object number holds what was made on it last, a pen or a font: selecting it draws with
// that pen, or keeps the pen in force when it holds a font or nothing. Each case ends on a line
// from a move, in the colour of the pen it leaves.
TEST(PlayedObjects, ANumberSelectsWhatWasMadeOnItLast)
{
    testing::application();
    constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000; // as a COLORREF holds them

    struct Case
    {
        const char *name;
        std::function<void(testing::RawMetafile &)> objects;
        QColor line;
    };

    const Case cases[] = {
        {"a font made on a red pen's number",
         [](testing::RawMetafile &m) {
             m.pen(1, kRed);
             m.font(1, -70);
             m.pen(2, kBlue);
             m.select(2);
             m.select(1);
         },
         Qt::blue},
        {"a red pen made on a font's number",
         [](testing::RawMetafile &m) {
             m.font(1, -70);
             m.pen(2, kBlue);
             m.select(2);
             m.pen(1, kRed);
             m.select(1);
         },
         Qt::red},
        {"a red pen deleted",
         [](testing::RawMetafile &m) {
             m.pen(1, kRed);
             m.pen(2, kBlue);
             m.select(2);
             m.remove(1);
             m.select(1);
         },
         Qt::blue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing::RawMetafile m;
        c.objects(m);
        m.moveTo(500, 3000);
        m.lineTo(4000, 3000);
        platform::Result<QImage> image = renderEmfToImage(m.finish(), kPixelsPerMm);
        ASSERT_TRUE(image) << image.error();
        EXPECT_TRUE(near(
            image->pixelColor(px(2000), px(3000)), c.line.red(), c.line.green(), c.line.blue()));
    }
}

TEST_F(PlayedPage, DamagedRecordsAreSkippedNotReadBeyond)
{
    platform::Result<EmfDocument> doc = EmfDocument::parse(emf);
    ASSERT_TRUE(doc);
    // Every field after each record's size set to a huge value: counts, offsets, sizes.
    std::size_t at = 0;
    for (const EmfRecord &r : doc->records()) {
        if (r.type() != kEmrHeader && r.type() != kEmrEof) {
            std::string damaged = emf;
            for (std::size_t off = at + 8; off + 4 <= at + r.size(); off += 4) {
                damaged[off + 3] = static_cast<char>(0x7F);
                damaged[off + 2] = static_cast<char>(0xFF);
            }
            QImage target(100, 100, QImage::Format_RGB32);
            QPainter painter(&target);
            painter.scale(0.02, 0.02);
            EXPECT_TRUE(playEmf(painter, damaged).ok());
        }
        at += r.size();
    }
    QImage target(10, 10, QImage::Format_RGB32);
    QPainter painter(&target);
    EXPECT_FALSE(playEmf(painter, emf.substr(0, emf.size() / 2)).ok());
}

} // namespace
} // namespace lm::print
