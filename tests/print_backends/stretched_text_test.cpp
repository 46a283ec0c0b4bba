#include "page_fixtures.h"
#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "printengine/device_factory.h"
#include "printengine/emf/emf_outputs.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/emf/font_metrics.h"
#include "printengine/emf/metafile_clipboard.h"
#include "printengine/qt/emf_player.h"
#include "printengine/renderer.h"
#include "test_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace lm::print {
namespace {

// The report window's preview of a command file: the clipboard's picture, as the engine makes it
// for a preview job (no margins).
std::string previewOf(const std::string &folder, const std::vector<std::string> &lines)
{
    DeviceOpening opening = openMetafileClipboard(folder);
    EXPECT_TRUE(opening.device) << opening.reason;
    if (!opening.device)
        return {};
    RenderJob job;
    job.output = OutputKind::Clipboard;
    job.mar_h = job.mar_hr = job.mar_v = 0;
    job.documentName = "LME.wyd";
    job.mainLines = lines;
    Trace trace;
    EXPECT_EQ(renderCommandFile(*opening.device, job, {}, trace).i_ret, 1) << lines[0];
    platform::Result<std::string> bytes = readMetafileClipboard(folder);
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? *bytes : std::string();
}

// The command files' numbers of two faces of the engine's starting font table.
constexpr int kTimesNewRomanCe = 3;
constexpr int kArialCe = 5;

// A text command of one font: characters `hx` mm wide on average and `hy` mm tall, in the
// direction (cosa, sina), in the face `font` (Arial CE unless told). It stands low enough for its
// tallest glyph to start below the paper's top.
std::string textCommand(double hx, double hy, const char *direction = "1.,0.", int font = kArialCe)
{
    char line[128];
    std::snprintf(line,
                  sizeof line,
                  "3,20.,%.5f,1,%.5f,%.5f,%s,0,0,0,400,%d",
                  28 + hy,
                  hx,
                  hy,
                  direction,
                  font);
    return line;
}

// What the engine wrote for the picture's one text, in device units: where it starts, the sum
// of its advances and its em; and the device's pixels per unit across and down at `pixelsPerMm`.
struct WrittenText
{
    QPointF origin;
    double advance = 0;
    double em = 0;
    double pixelsAcross = 0;
    double pixelsDown = 0;
};

WrittenText writtenText(const std::string &emf, double pixelsPerMm)
{
    WrittenText w;
    platform::Result<EmfDocument> doc = EmfDocument::parse(emf);
    EXPECT_TRUE(doc);
    if (!doc)
        return w;
    const EmfHeader &h = doc->header();
    w.pixelsAcross = pixelsPerMm * h.deviceMm.cx / h.deviceSize.cx;
    w.pixelsDown = pixelsPerMm * h.deviceMm.cy / h.deviceSize.cy;
    for (const EmfRecord &r : doc->records()) {
        if (r.type() == kEmrMoveToEx) // the text moves on from the current position
            w.origin = QPointF(r.point(8)->x, r.point(8)->y);
        if (r.type() == kEmrExtCreateFontIndirectW)
            w.em = -*r.i32(12); // the engine asks for a character height, an em
        if (r.type() == kEmrExtTextOutW) {
            const std::uint32_t count = *r.u32(44);
            const std::uint32_t offDx = *r.u32(72);
            for (std::uint32_t i = 0; i < count; ++i)
                w.advance += *r.u32(offDx + 4 * i);
        }
    }
    return w;
}

// The box of the picture's inked pixels; empty when none is. A glyph squeezed to a sliver inks
// its pixels only faintly, so any pixel short of white counts.
struct Ink
{
    int left = -1, right = -1, top = -1, bottom = -1;

    int width() const { return left < 0 ? 0 : right - left + 1; }

    int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(row[x]) >= 240)
                continue;
            if (ink.left < 0 || x < ink.left)
                ink.left = x;
            ink.right = std::max(ink.right, x);
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
        }
    }
    return ink;
}

// The em in pixels of characters `hy` mm tall played at `pixelsPerMm`: the clipboard's picture
// is a fifth larger than the engine's sizes.
double characterHeightForEm(double emPixels, double pixelsPerMm)
{
    return emPixels / (1.2 * pixelsPerMm);
}

struct StretchCase
{
    const char *name;
    const char *glyph;
    double widthPerHeight; ///< the command's average character width over its height
    double emPixels;
    double pixelsPerMm;
    bool turned = false;   ///< written upwards, at an escapement of 90 degrees
    int coarserAcross = 1; ///< the picture's device made this many times coarser across
    int coarserDown = 1;   ///< and down
    double unitsWide = 0;  ///< an average width in device units instead of the ratio
};

// A glyph stretched to any proportions is drawn at them: its ink spans most of its advance
// ("@" and "m" ink some 0.8 to 0.95 of it) and no more, and stands about an em tall. Text some 20
// to 75 times wider than tall at ems of 52 to 64 pixels is what Qt's glyph cache did not survive;
// the narrowest case is narrower than the 1 per cent a font's stretch can be set to.
TEST(StretchedText, GlyphsOfAnyProportionsAreDrawnAtThem)
{
    testing::application();
    const std::string folder = testing::outputFolder("stretched_text");
    const StretchCase cases[] = {
        {"as the report writes it", "m", 1, 60, 3.78},
        {"three times as wide", "@", 3, 60, 3.78},
        {"40 : 1 at 3.78 px/mm", "@", 40, 61.2, 3.78},
        {"20 : 1 at 1 px/mm", "m", 20, 56, 1},
        {"75 : 1 at 7.56 px/mm", "@", 75, 58, 7.56},
        {"1 : 40 at 3.78 px/mm", "@", 1.0 / 40, 400, 3.78},
        {"a unit and a half wide", "@", 0, 136, 3.78, false, 1, 1, 1.5},
        // A device's unequal resolutions stretch a text along its own direction: written upwards
        // on one four times coarser down, glyphs 8 times as wide as their face's come out 32
        // times as wide in pixels, not twice; on one coarser across, an eighth of their face's
        // width comes out a 32nd, not a half.
        {"turned, 3.5 : 1 on a device coarser down", "@", 3.5, 28, 3.78, true, 1, 4},
        {"turned, 1 : 18 on a device coarser across", "@", 1.0 / 18, 56, 3.78, true, 4, 1},
    };
    for (const StretchCase &c : cases) {
        SCOPED_TRACE(c.name);
        const double hy = characterHeightForEm(c.emPixels, c.pixelsPerMm);
        // A unit of the clipboard's device is 1/28.35 mm: 4960 units over 210 mm, a fifth larger.
        const double hx =
            c.unitsWide > 0 ? c.unitsWide / (4960 / 210.0 * 1.2) : c.widthPerHeight * hy;
        std::string emf =
            previewOf(folder, {textCommand(hx, hy, c.turned ? "0.,1." : "1.,0."), c.glyph});
        ASSERT_FALSE(emf.empty());
        const WrittenText w = writtenText(emf, c.pixelsPerMm);
        QImage image;
        if (c.coarserAcross == 1 && c.coarserDown == 1) {
            platform::Result<QImage> played = renderEmfToImage(emf, c.pixelsPerMm);
            ASSERT_TRUE(played) << played.error();
            image = *played;
        } else {
            // A device of unequal resolutions, as a printer's page: the metafile's units drawn
            // coarser across or down, its text in the middle of a picture that holds it turned
            // any way.
            const double reach = w.advance * w.pixelsAcross * c.coarserDown * c.coarserAcross
                                 + w.em * w.pixelsDown * c.coarserDown * c.coarserAcross;
            const int side = static_cast<int>(2 * reach) + 20;
            image = QImage(side, side, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.translate(side / 2.0, side / 2.0);
            painter.scale(w.pixelsAcross * c.coarserAcross, w.pixelsDown * c.coarserDown);
            painter.translate(-w.origin);
            ASSERT_TRUE(playEmf(painter, emf).ok());
        }
        const Ink ink = inkOf(image);
        // Along the text and across it, in pixels.
        const int along = c.turned ? ink.height() : ink.width();
        const int across = c.turned ? ink.width() : ink.height();
        const double pixelsAcross = w.pixelsAcross * c.coarserAcross;
        const double pixelsDown = w.pixelsDown * c.coarserDown;
        const double advance = w.advance * (c.turned ? pixelsDown : pixelsAcross);
        const double em = w.em * (c.turned ? pixelsAcross : pixelsDown);
        // Two pixels for the antialiased edges.
        EXPECT_LE(along, advance + 2);
        if (advance > 20) {
            EXPECT_GE(along, 0.7 * advance);
        }
        EXPECT_GE(across, 0.45 * em);
        EXPECT_LE(across, 1.2 * em + 2);
    }
}

// What a picture's pixels hold of ink: the sum of how far each falls short of white, in whole
// pixels of black.
double inkTotal(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(row[x]);
    }
    return sum / 255;
}

// How many pixels of `barred` are lighter than in `plain`: ink taken away.
int lighterPixels(const QImage &plain, const QImage &barred)
{
    int lighter = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            lighter += qGray(barred.pixel(x, y)) > qGray(plain.pixel(x, y)) + 2;
    return lighter;
}

// One glyph of Arial CE at an em of 600 units and `xScale` times its face's width, played at 4
// pixels per mm (an em of some 100 pixels): alone, and underlined and struck out.
struct BarredGlyph
{
    QImage plain;
    QImage barred;
};

BarredGlyph playBarred(const std::string &folder, const std::string &glyph, double xScale)
{
    FontSpec font = testing::bodyFont();
    font.height = -600;
    // The face's own average width at this em, from what a given width stretches it to.
    FontRequest request;
    request.faceName = font.face;
    request.height = font.height;
    request.width = 1000;
    const double faceWidth = 1000 / FontMetrics::shared().resolve(request).xScale;
    font.width = static_cast<int>(std::lround(xScale * faceWidth));
    request.width = font.width;
    // The player takes the cache or the outline by this stretch.
    EXPECT_NEAR(FontMetrics::shared().resolve(request).xScale, xScale, 0.01);
    BarredGlyph played;
    for (const bool bars : {false, true}) {
        std::unique_ptr<Device> d = makeEmfPageDevice(folder + "bars.emf");
        EXPECT_TRUE(d->beginPage().ok());
        font.underline = font.strikeOut = bars;
        EXPECT_TRUE(d->selectFont(font));
        d->moveTo({200, 1000});
        d->textOut(glyph);
        EXPECT_TRUE(d->endPage().ok());
        platform::Result<std::string> emf = platform::readFileBytes(folder + "bars.emf");
        EXPECT_TRUE(emf);
        platform::Result<QImage> image =
            emf ? renderEmfToImage(*emf, 4) : platform::Result<QImage>::failure("no page");
        EXPECT_TRUE(image) << image.error();
        (bars ? played.barred : played.plain) = image ? *image : QImage();
    }
    return played;
}

// Text stretched beyond what the glyph cache takes is filled as its outline. Where its
// underline or strike-out crosses a stroke of the letter, both stay ink: no pixel gets lighter
// for the bars, and they add the ink they add through the cache, for the stretch.
TEST(StretchedText, BarsAddTheSameInkOutlinedAsThroughTheGlyphCache)
{
    testing::application();
    const std::string folder = testing::outputFolder("bars");
    // Through the cache at 3.8 times the face's width, as an outline at 4.4.
    constexpr double kCached = 3.8;
    constexpr double kOutlined = 4.4;
    for (const char *glyph : {"g", "m", "Ł", "@"}) {
        SCOPED_TRACE(glyph);
        const BarredGlyph cached = playBarred(folder, glyph, kCached);
        const BarredGlyph outlined = playBarred(folder, glyph, kOutlined);
        ASSERT_FALSE(cached.barred.isNull() || outlined.barred.isNull());
        EXPECT_EQ(lighterPixels(outlined.plain, outlined.barred), 0);
        const double cachedBars = (inkTotal(cached.barred) - inkTotal(cached.plain)) / kCached;
        const double outlinedBars =
            (inkTotal(outlined.barred) - inkTotal(outlined.plain)) / kOutlined;
        ASSERT_GT(cachedBars, 0);
        EXPECT_NEAR(outlinedBars / cachedBars, 1, 0.05);
        outlined.barred.save(QString::fromStdString(folder + glyph + ".png"));
    }
}

// A letter with an ogonek is drawn in Times New Roman CE from contours that overlap where the
// ogonek meets the letter (Arial CE's glyphs have none that overlap). Filled as an outline, 10
// times as wide as tall, the overlap is ink, as the glyph cache fills it: the letter with its
// ogonek is nowhere lighter than the letter alone, and inks more.
TEST(StretchedText, AnOgonekOverlappingItsLetterStaysInkOutlined)
{
    testing::application();
    const std::string folder = testing::outputFolder("ogonek");
    constexpr double kPixelsPerMm = 3.78;
    const double hy = characterHeightForEm(60, kPixelsPerMm);
    const auto play = [&](const char *glyph) {
        const std::string emf = previewOf(
            folder,
            {textCommand(10 * hy, hy, "1.,0.", kTimesNewRomanCe), platform::utf8ToCp1250(glyph)});
        platform::Result<QImage> image = renderEmfToImage(emf, kPixelsPerMm);
        EXPECT_TRUE(image) << image.error();
        return image ? *image : QImage();
    };
    for (const auto &[letter, withOgonek] :
         {std::pair{"a", "ą"}, std::pair{"e", "ę"}, std::pair{"A", "Ą"}, std::pair{"E", "Ę"}}) {
        SCOPED_TRACE(withOgonek);
        const QImage plain = play(letter);
        const QImage marked = play(withOgonek);
        ASSERT_FALSE(plain.isNull() || marked.isNull());
        ASSERT_EQ(plain.size(), marked.size());
        EXPECT_EQ(lighterPixels(plain, marked), 0);
        EXPECT_GT(inkTotal(marked), inkTotal(plain));
        marked.save(QString::fromStdString(folder + letter + "_ogonek.png"));
    }
}

// Every glyph the report's fonts are asked for: printable ASCII and the Polish letters.
std::vector<std::string> everyGlyph()
{
    std::vector<std::string> glyphs;
    for (char c = ' '; c <= '~'; ++c)
        glyphs.emplace_back(1, c);
    for (const char *letter :
         {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"})
        glyphs.emplace_back(letter);
    return glyphs;
}

struct Sweep
{
    std::vector<std::string> glyphs;
    std::vector<double> widthsPerHeight;
    std::vector<double> emsPixels;
    std::vector<double> pixelsPerMm;
};

// Plays each glyph alone at each proportion, em and scale the engine writes (a character is at
// most a metre wide), and returns the slowest play in seconds. Each is drawn: it inks (unless it
// is a blank or too thin to ink a pixel) and stands no taller than its cell.
double playSweep(const Sweep &sweep)
{
    const std::string folder = testing::outputFolder("sweep");
    double slowest = 0;
    for (const double pixelsPerMm : sweep.pixelsPerMm) {
        for (const double emPixels : sweep.emsPixels) {
            for (const double ratio : sweep.widthsPerHeight) {
                const double hy = characterHeightForEm(emPixels, pixelsPerMm);
                if (ratio * hy > 1000)
                    continue;
                for (const std::string &glyph : sweep.glyphs) {
                    SCOPED_TRACE(glyph + " at " + std::to_string(ratio) + " : 1, em "
                                 + std::to_string(emPixels) + " px, " + std::to_string(pixelsPerMm)
                                 + " px/mm");
                    const std::string emf = previewOf(
                        folder, {textCommand(ratio * hy, hy), platform::utf8ToCp1250(glyph)});
                    const WrittenText w = writtenText(emf, pixelsPerMm);
                    const auto start = std::chrono::steady_clock::now();
                    platform::Result<QImage> image = renderEmfToImage(emf, pixelsPerMm);
                    slowest = std::max(
                        slowest,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                            .count());
                    if (!image) {
                        ADD_FAILURE() << image.error();
                        continue;
                    }
                    const Ink ink = inkOf(*image);
                    if (glyph != " " && w.advance * w.pixelsAcross >= 4) {
                        EXPECT_GT(ink.width(), 0);
                    }
                    EXPECT_LE(ink.height(), 1.2 * w.em * w.pixelsDown + 2);
                }
            }
        }
    }
    return slowest;
}

// Qt's glyph cache failed on "@" and "m" some 20 to 75 times wider than tall at ems of 52 to 64
// pixels, at every scale: every glyph is played where those failed, and the two over all the
// proportions. Text 10 to 17 times wider than tall is beyond the cache's bound too; sent through
// the cache, the 17 crashes the glyph loader at ems of 52 pixels and more.
TEST(StretchedText, EveryGlyphPlaysWhereTheGlyphCacheFailed)
{
    testing::application();
    playSweep({everyGlyph(), {17, 40}, {56}, {3.78}});
    playSweep({{"@", "m"}, {1.0 / 40, 1, 10, 15, 17, 20, 40, 75}, {52, 60, 64}, {1, 3.78, 7.56}});
}

// The whole sweep, some 15 000 plays, is a check run by hand (--gtest_also_run_disabled_tests); it
// prints the slowest play.
TEST(StretchedText, DISABLED_EveryGlyphPlaysAtEveryProportionEmAndScale)
{
    testing::application();
    const double slowest = playSweep({everyGlyph(),
                                      {1.0 / 40, 1, 20, 40, 75},
                                      {40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80},
                                      {1, 3.78, 7.56}});
    std::printf("slowest play: %.3f s\n", slowest);
}

} // namespace
} // namespace lm::print
