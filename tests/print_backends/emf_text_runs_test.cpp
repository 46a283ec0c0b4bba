// The texts of a metafile and their cells against the picture the player draws of it: every
// character's cell holds ink, and the texts' ink stands in their cells, for every alignment, a
// current position that texts move, a turned text and fonts of several sizes; and their boxes
// against sizes worked out by hand, for each vertical alignment, stock objects and font numbers
// used again.

#include "printengine/emf/emf_text_runs.h"

#include "page_fixtures.h"
#include "platform/atomic_file.h"
#include "printengine/emf/emf_outputs.h"
#include "printengine/emf/emf_writer.h"
#include "printengine/emf/font_table.h"
#include "printengine/qt/emf_player.h"
#include "raw_metafile.h"
#include "test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace lm::print {
namespace {

constexpr double kPixelsPerMm = 4.0;

struct Placed
{
    const char *text;
    Point at;
    TextAlign align;
    int height;     // the font's em, device units (negative: as LOGFONT gives it)
    int escapement; // tenths of a degree
};

// Texts far enough apart that no ink of one reaches another's cell.
constexpr Placed kTexts[] = {
    {"Nośność przekroju", {400, 600}, TextAlign::Left, -70, 0},
    {"= 172.1 MPa", {4500, 1000}, TextAlign::Right, -70, 0},
    {"Wyniki sprawdzenia", {2480, 1500}, TextAlign::Centre, -150, 0},
    {"y", {1400, 2000}, TextAlign::Left, -40, 0},
    {"Tekst pionowy", {4500, 5500}, TextAlign::Left, -70, 900},
};

std::string pageOf(const std::string &folder)
{
    std::unique_ptr<Device> d = makeEmfPageDevice(folder + "page.emf");
    EXPECT_TRUE(d->beginPage().ok());
    d->setTextColour(0x000000);
    for (const Placed &p : kTexts) {
        FontSpec font = testing::bodyFont();
        font.height = p.height;
        font.escapement = p.escapement;
        EXPECT_TRUE(d->selectFont(font));
        d->setTextAlign(p.align);
        d->moveTo(p.at);
        d->textOut(p.text);
    }
    EXPECT_TRUE(d->endPage().ok());
    platform::Result<std::string> bytes = platform::readFileBytes(folder + "page.emf");
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : std::string();
}

/// Each SetTextAlign made to move the current position (TA_UPDATECP), and each text's own
/// reference point moved far off: a reader that took the reference point would miss the text.
std::string withCurrentPosition(std::string emf)
{
    platform::Result<EmfDocument> doc = EmfDocument::parse(emf);
    EXPECT_TRUE(doc);
    if (!doc)
        return emf;
    std::size_t at = 0;
    for (const EmfRecord &r : doc->records()) {
        if (r.type() == kEmrSetTextAlign)
            emf[at + 8] = static_cast<char>(emf[at + 8] | 0x01);
        if (r.type() == kEmrExtTextOutW)
            emf[at + 36 + 2] = static_cast<char>(0x40); // the reference x some 4 million on
        at += r.size();
    }
    return emf;
}

/// Whether the picture has ink within `box` (pixels, taken inward by `inset`).
bool inked(const QImage &image, const QRectF &box, double inset)
{
    const QRect inner = box.adjusted(inset, inset, -inset, -inset).toAlignedRect() & image.rect();
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 160)
                return true;
    return false;
}

/// Every character's cell of `runs` holds ink in the player's picture of `emf`, and no ink lies
/// outside the cells.
void expectInkInCells(const std::string &emf, const std::vector<EmfTextRun> &runs)
{
    platform::Result<QImage> picture = renderEmfToImage(emf, kPixelsPerMm);
    ASSERT_TRUE(picture) << picture.error();
    const QTransform toImage = emfToImageTransform(emf, kPixelsPerMm);
    QImage outside = picture->convertToFormat(QImage::Format_RGB32);
    for (const EmfTextRun &run : runs) {
        SCOPED_TRACE(utf16ToUtf8(run.text));
        ASSERT_EQ(run.cells.size(), run.text.size());
        for (std::size_t c = 0; c < run.cells.size(); ++c) {
            const UnitBox &cell = run.cells[c];
            const QRectF box = toImage.mapRect(
                QRectF(QPointF(cell.left, cell.top), QPointF(cell.right, cell.bottom)));
            if (run.text[c] != u' ') {
                EXPECT_TRUE(inked(*picture, box, 0.5)) << "character " << c;
            }
            // What the cells cover, widened by a pixel of antialiasing, is wiped.
            const QRect wipe = box.adjusted(-1.5, -1.5, 1.5, 1.5).toAlignedRect();
            for (int y = wipe.top(); y <= wipe.bottom(); ++y) {
                for (int x = wipe.left(); x <= wipe.right(); ++x) {
                    if (outside.rect().contains(x, y))
                        outside.setPixelColor(x, y, Qt::white);
                }
            }
        }
    }
    EXPECT_FALSE(inked(outside, outside.rect(), 0)) << "ink outside every cell";
}

TEST(EmfTextRuns, EveryCellHoldsItsCharactersInkAndNoInkLiesOutsideTheCells)
{
    testing::application();
    const std::string folder = testing::outputFolder("emf_text_runs");
    const std::string page = pageOf(folder);
    const std::pair<const char *, std::string> pages[] = {
        {"at their reference points", page},
        {"at the current position", withCurrentPosition(page)}};
    for (const auto &[placed, emf] : pages) {
        SCOPED_TRACE(placed);
        platform::Result<EmfDocument> doc = EmfDocument::parse(emf);
        ASSERT_TRUE(doc);
        const std::vector<EmfTextRun> runs = emfTextRuns(*doc);
        ASSERT_EQ(runs.size(), std::size(kTexts));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(kTexts[i].text);
            EXPECT_EQ(utf16ToUtf8(runs[i].text), kTexts[i].text);
        }
        expectInkInCells(emf, runs);
    }
}

// Liberation Sans has 2048 units to the em, a Windows ascent of 1854 and a descent of 434: a font
// of an em of 2048 device units stands 1854 above its base line and 434 below, one of 1024 units
// 927 and 217.
constexpr std::int32_t kBigEm = -2048;
constexpr std::int32_t kSmallEm = -1024;

struct PlacedCase
{
    const char *name;
    std::function<void(testing::RawMetafile &)> before; ///< the records ahead of the text
    std::uint32_t align;
    Point at;        ///< the text's reference point
    UnitBox box;     ///< the text's, worked out from the metrics above
    double baseline; ///< y of its base line
};

// "HH" with two advances of 1500 units. Left-aligned at x 200 it runs to 3200; the base line
// alignment puts it 1854 above y 3000 and 434 below with the big font, 927 and 217 with the small.
constexpr UnitBox kBigOnBaseline{200, 1146, 3200, 3434};
constexpr UnitBox kSmallOnBaseline{200, 2073, 3200, 3217};

void bigSelected(testing::RawMetafile &m)
{
    m.font(1, kBigEm);
    m.select(1);
}

/// The big font selected, then the small one made on object number `ih` and stock object `ih`
/// selected: no stock object is a font of ours, whatever its number.
std::function<void(testing::RawMetafile &)> stockAfterFontOn(std::uint32_t ih)
{
    return [ih](testing::RawMetafile &m) {
        bigSelected(m);
        m.font(ih, kSmallEm);
        m.select(testing::kStock | ih);
    };
}

const PlacedCase kPlacedCases[] = {
    // The vertical alignment against the big font.
    {"top", bigSelected, testing::kAlignTop, {200, 3000}, {200, 3000, 3200, 5288}, 4854},
    {"baseline", bigSelected, testing::kAlignBaseline, {200, 3000}, kBigOnBaseline, 3000},
    {"bottom", bigSelected, testing::kAlignBottom, {200, 3000}, {200, 712, 3200, 3000}, 2566},
    {"bottom, right",
     bigSelected,
     testing::kAlignBottom | testing::kAlignRight,
     {4700, 3000},
     {1700, 712, 4700, 3000},
     2566},
    {"top, centred",
     bigSelected,
     testing::kAlignTop | testing::kAlignCentre,
     {2480, 3000},
     {980, 3000, 3980, 5288},
     4854},
    // Stock objects whose numbers a font of the metafile also has: the big font stays.
    {"null brush", stockAfterFontOn(5), testing::kAlignBaseline, {200, 3000}, kBigOnBaseline, 3000},
    {"black pen", stockAfterFontOn(7), testing::kAlignBaseline, {200, 3000}, kBigOnBaseline, 3000},
    {"null pen", stockAfterFontOn(8), testing::kAlignBaseline, {200, 3000}, kBigOnBaseline, 3000},
    {"system font",
     stockAfterFontOn(13),
     testing::kAlignBaseline,
     {200, 3000},
     kBigOnBaseline,
     3000},
    // A font number selected again after what it held was replaced.
    {"made again on its number",
     [](testing::RawMetafile &m) {
         bigSelected(m);
         m.font(1, kSmallEm);
         m.select(1);
     },
     testing::kAlignBaseline,
     {200, 3000},
     kSmallOnBaseline,
     3000},
    {"deleted and made again",
     [](testing::RawMetafile &m) {
         bigSelected(m);
         m.remove(1);
         m.font(1, kSmallEm);
         m.select(1);
     },
     testing::kAlignBaseline,
     {200, 3000},
     kSmallOnBaseline,
     3000},
    // The small font selected, then the big font's number given to a pen or left empty: the
    // number selects no font, and the small one stays.
    {"taken by a pen",
     [](testing::RawMetafile &m) {
         bigSelected(m);
         m.font(2, kSmallEm);
         m.select(2);
         m.pen(1, 0x0000FF);
         m.select(1);
     },
     testing::kAlignBaseline,
     {200, 3000},
     kSmallOnBaseline,
     3000},
    {"deleted",
     [](testing::RawMetafile &m) {
         bigSelected(m);
         m.font(2, kSmallEm);
         m.select(2);
         m.remove(1);
         m.select(1);
     },
     testing::kAlignBaseline,
     {200, 3000},
     kSmallOnBaseline,
     3000},
};

TEST(EmfTextRuns, ATextStandsWhereItsAlignmentAndTheFontInForcePutIt)
{
    testing::application();
    for (const PlacedCase &c : kPlacedCases) {
        SCOPED_TRACE(c.name);
        testing::RawMetafile m;
        c.before(m);
        m.align(c.align);
        m.text(c.at.x, c.at.y, u"HH", {1500, 1500});
        const std::string emf = m.finish();
        platform::Result<EmfDocument> doc = EmfDocument::parse(emf);
        ASSERT_TRUE(doc) << doc.error();
        const std::vector<EmfTextRun> runs = emfTextRuns(*doc);
        ASSERT_EQ(runs.size(), 1u);
        const EmfTextRun &run = runs.front();
        // Whole units along an unturned base line: exact in doubles.
        constexpr double kExact = 1e-9;
        EXPECT_NEAR(run.box.left, c.box.left, kExact);
        EXPECT_NEAR(run.box.top, c.box.top, kExact);
        EXPECT_NEAR(run.box.right, c.box.right, kExact);
        EXPECT_NEAR(run.box.bottom, c.box.bottom, kExact);
        EXPECT_NEAR(run.baseline, c.baseline, kExact);
        ASSERT_EQ(run.cells.size(), 2u);
        EXPECT_NEAR(run.cells[0].right, c.box.left + 1500, kExact);
        EXPECT_NEAR(run.cells[1].left, c.box.left + 1500, kExact);
        // The player draws the text where its run says.
        expectInkInCells(emf, runs);
    }
}

TEST(EmfTextRuns, APictureWithoutTextsHasNone)
{
    EmfRecorder recorder({4960, 7015}, {210, 297});
    recorder.selectPen({0x000000, 10});
    const Point line[] = {{100, 100}, {2000, 100}};
    recorder.polyline(line);
    const std::string emf = recorder.finish();
    platform::Result<EmfDocument> doc = EmfDocument::parse(emf);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(emfTextRuns(*doc).empty());
}

} // namespace
} // namespace lm::print
