// The texts of a metafile and their cells against the picture the player draws of it: every
// character's cell holds ink, and the texts' ink stands in their cells, for every alignment, a
// current position that texts move, a turned text and fonts of several sizes.

#include "printengine/emf/emf_text_runs.h"

#include "page_fixtures.h"
#include "platform/atomic_file.h"
#include "printengine/emf/emf_outputs.h"
#include "printengine/emf/emf_writer.h"
#include "printengine/emf/font_table.h"
#include "printengine/qt/emf_player.h"
#include "test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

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
        platform::Result<QImage> picture = renderEmfToImage(emf, kPixelsPerMm);
        ASSERT_TRUE(picture) << picture.error();
        const QTransform toImage = emfToImageTransform(emf, kPixelsPerMm);
        QImage outside = picture->convertToFormat(QImage::Format_RGB32);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const EmfTextRun &run = runs[i];
            SCOPED_TRACE(kTexts[i].text);
            EXPECT_EQ(utf16ToUtf8(run.text), kTexts[i].text);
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
