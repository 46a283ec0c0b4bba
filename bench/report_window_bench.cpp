// The report window's load, from the last dialog's OK to the preview shown: the composition of
// LME.wyd and LME1.wyd, the job file, the start and rendering of the real imprima, reading the
// metafile back and playing it into the preview's picture; for a one-scheme and a six-scheme
// report of a lipped channel. Its parts are timed alone beside it.
//
// Beside them, the playing of one page of text far wider than tall, turned and with both bars:
// the route the player takes now (the glyph filled as its outline, the bars apart) against the
// route it took before, Qt's own text drawing with the font's stretch held to 40 times its
// face's width, in one run, with both bars and with none. While the bars were filled in one path
// with the glyph, the text of this page took over half a second against some 40 ms the old way.

#include "app/design/language_tables.h"
#include "app/report/compose_report.h"
#include "app/report/ui/report_window.h"
#include "platform/folders.h"
#include "printengine/device_factory.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/emf/font_metrics.h"
#include "printengine/emf/font_table.h"
#include "printengine/emf/metafile_clipboard.h"
#include "printengine/qt/emf_player.h"
#include "printengine/renderer.h"
#include "printengine/trace.h"
#include "tests/report/report_fixtures.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kBin = std::string(LM_BIN_DIR) + "/";

QApplication &application()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "lamina-bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

struct Setting
{
    lm::design::DesignData d;
    lm::report::PrintEngineFolders folders;
    lm::design::RecordingMessageBoxes messages;
};

std::unique_ptr<Setting> setting(int schemes)
{
    auto s = std::make_unique<Setting>();
    s->d = lm::report::test::lippedChannelInCompression();
    lm::report::test::copySchemes(s->d, schemes);
    (void)lm::design::LoadResultLanguageTables(s->d, kBin, s->messages);
    const std::string root = lm::platform::systemTemporaryDirectory() + "lm-report-bench-"
                             + std::to_string(schemes) + "/";
    fs::create_directories(root + "tmp");
    // The engine and the window are Qt programs: a runtime folder of their own, as a desktop gives.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        fs::create_directories(root + "runtime");
        fs::permissions(root + "runtime", fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", (root + "runtime").c_str(), 1);
    }
    s->folders = {kBin, root, root + "tmp/"};
    return s;
}

lm::report::ReportEnvironment environment(Setting &s)
{
    return {s.folders, lm::report::reportComposer({s.folders.programFolder, kBin}, s.messages), {}};
}

void BM_ReportWindowLoad(benchmark::State &state)
{
    auto s = setting(static_cast<int>(state.range(0)));
    application();
    lm::design::TraceFiles trace;
    for (auto _ : state) {
        lm::report::LME_Wyniki window(s->d, environment(*s), s->messages, trace);
        window.load();
        if (window.previewImage().isNull() || !s->messages.shown.empty()) {
            state.SkipWithError("no preview");
            break;
        }
        benchmark::DoNotOptimize(window.previewImage().height());
    }
}

BENCHMARK(BM_ReportWindowLoad)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReportComposition(benchmark::State &state)
{
    auto s = setting(static_cast<int>(state.range(0)));
    auto compose = lm::report::reportComposer({s->folders.programFolder, kBin}, s->messages);
    for (auto _ : state)
        benchmark::DoNotOptimize(compose(s->d).ok());
}

BENCHMARK(BM_ReportComposition)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewEngineRun(benchmark::State &state)
{
    auto s = setting(static_cast<int>(state.range(0)));
    lm::report::ReportSession session(s->d, environment(*s), s->messages);
    (void)session.makePreview(false);
    for (auto _ : state) {
        const lm::report::EngineRun run = lm::report::RunPrintEngine(s->folders);
        benchmark::DoNotOptimize(run.i_ret);
    }
}

BENCHMARK(BM_PreviewEngineRun)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewPlaying(benchmark::State &state)
{
    auto s = setting(static_cast<int>(state.range(0)));
    application();
    lm::report::ReportSession session(s->d, environment(*s), s->messages);
    const std::optional<std::string> emf = session.makePreview(false);
    if (!emf) {
        state.SkipWithError("no preview");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(lm::print::renderEmfToImage(*emf, 96 / 25.4).ok());
}

BENCHMARK(BM_PreviewPlaying)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

using namespace lm::print;

// The preview of the case as it was found slow: 7.56 pixels a millimetre.
constexpr double kStretchedPixelsPerMm = 7.56;

/// The report window's preview metafile of "@" in characters 540 mm wide and 13.5 mm tall,
/// turned 33.3 degrees down the page, underlined and struck out when `bars`; empty when it is
/// not made.
std::optional<std::string> turnedStretchedPage(bool bars)
{
    const std::string folder = lm::platform::systemTemporaryDirectory() + "lm-preview-text-bench/";
    std::filesystem::create_directories(folder);
    DeviceOpening opening = openMetafileClipboard(folder);
    if (!opening.device)
        return std::nullopt;
    const double turn = 33.3 * std::numbers::pi / 180;
    char font[96];
    std::snprintf(font,
                  sizeof font,
                  "3,20.,28.,1,540.,13.5,%.5f,%.5f,0,%d,%d,400,5",
                  std::cos(turn),
                  -std::sin(turn),
                  bars ? 1 : 0,
                  bars ? 1 : 0);
    RenderJob job;
    job.output = OutputKind::Clipboard;
    job.mar_h = job.mar_hr = job.mar_v = 0;
    job.documentName = "LME.wyd";
    job.mainLines = {font, "@"};
    Trace trace;
    if (renderCommandFile(*opening.device, job, {}, trace).i_ret != 1)
        return std::nullopt;
    lm::platform::Result<std::string> bytes = readMetafileClipboard(folder);
    if (!bytes)
        return std::nullopt;
    return *bytes;
}

/// The page played as the player played text before: every record of the page but its one
/// text is of no effect on the picture (header, map mode, colours, the font's creation and
/// selection), and the text is drawn by Qt with the font's stretch held within the bounds the
/// glyph loader was then thought to survive, 1 per cent to 40 times, the device's unevenness
/// taken in. Only a reference for the time; nothing draws this way any more.
std::optional<QImage> playedTheOldWay(const std::string &emf)
{
    lm::platform::Result<EmfDocument> doc = EmfDocument::parse(emf);
    if (!doc)
        return std::nullopt;
    const EmfHeader &h = doc->header();
    const QRectF frame = emfFrameInDeviceUnits(emf);
    const double sx = kStretchedPixelsPerMm * h.deviceMm.cx / h.deviceSize.cx;
    const double sy = kStretchedPixelsPerMm * h.deviceMm.cy / h.deviceSize.cy;
    QImage image(static_cast<int>(std::max(1.0, std::ceil(frame.width() * sx))),
                 static_cast<int>(std::max(1.0, std::ceil(frame.height() * sy))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(sx, sy);
    painter.translate(-frame.left(), -frame.top());

    FontRequest request;
    std::uint32_t align = 0;
    Point position;
    int texts = 0;
    for (const EmfRecord &r : doc->records()) {
        if (r.type() == kEmrSetTextAlign) {
            align = *r.u32(8);
        } else if (r.type() == kEmrMoveToEx) {
            position = *r.point(8);
        } else if (r.type() == kEmrExtCreateFontIndirectW) {
            request.height = *r.i32(12);
            request.width = *r.i32(16);
            request.escapement = *r.i32(20);
            request.weight = *r.i32(28);
            request.underline = *r.u8(33) != 0;
            request.strikeOut = *r.u8(34) != 0;
            std::u16string face;
            for (std::size_t i = 0; i < 32 && r.u16(40 + 2 * i).value_or(0) != 0; ++i)
                face += static_cast<char16_t>(*r.u16(40 + 2 * i));
            request.faceName = utf16ToUtf8(face);
        } else if (r.type() == kEmrExtTextOutW) {
            ++texts;
            // The page's one text: a character placed from the left end of its base line, at its
            // reference point or the current position.
            if (*r.u32(44) != 1 || (align & 0x06) != 0 || (align & 0x18) != 0x18)
                return std::nullopt;
            const Point origin = (align & 0x01) ? position : *r.point(36);
            const QString text(QChar(static_cast<char16_t>(*r.u16(*r.u32(48)))));
            const ResolvedFont f = FontMetrics::shared().resolve(request);
            QFont font(QString::fromStdString(f.face.family));
            font.setPixelSize(static_cast<int>(std::lround(f.emSize)));
            font.setBold(f.bold);
            font.setItalic(f.italic);
            font.setUnderline(request.underline);
            font.setStrikeOut(request.strikeOut);
            font.setKerning(false);
            font.setHintingPreference(QFont::PreferNoHinting);
            painter.save();
            painter.translate(origin.x, origin.y);
            painter.rotate(-(request.escapement / 10.0));
            const QTransform &toPixels = painter.worldTransform();
            const double across = std::hypot(toPixels.m11(), toPixels.m12());
            const double down = std::hypot(toPixels.m21(), toPixels.m22());
            const double uneven = across > 0 && down > 0 ? across / down : 1;
            const double low = std::max(0.01, 0.01 / uneven);
            const double high = std::max(low, std::min(40.0, 40.0 / uneven));
            font.setStretch(static_cast<int>(std::lround(std::clamp(f.xScale, low, high) * 100)));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(0, 0), text);
            painter.restore();
        }
    }
    if (texts != 1)
        return std::nullopt;
    painter.end();
    return image;
}

void BM_TurnedStretchedTextPlaying(benchmark::State &state)
{
    application();
    const bool outline = state.range(0) == 1;
    const bool bars = state.range(1) == 1;
    state.SetLabel(std::string(outline ? "outline (now)" : "Qt's text, stretch held to 40 (before)")
                   + (bars ? ", both bars" : ", no bars"));
    const std::optional<std::string> emf = turnedStretchedPage(bars);
    if (!emf) {
        state.SkipWithError("no preview metafile");
        return;
    }
    for (auto _ : state) {
        if (outline) {
            lm::platform::Result<QImage> image = renderEmfToImage(*emf, kStretchedPixelsPerMm);
            if (!image) {
                state.SkipWithError(image.error().c_str());
                break;
            }
            benchmark::DoNotOptimize(image->height());
        } else {
            std::optional<QImage> image = playedTheOldWay(*emf);
            if (!image) {
                state.SkipWithError("the page is not the one text this reference plays");
                break;
            }
            benchmark::DoNotOptimize(image->height());
        }
    }
}

// The route (0 before, 1 now), and the bars (1) or none (0).
BENCHMARK(BM_TurnedStretchedTextPlaying)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

} // namespace
