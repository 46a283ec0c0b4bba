// The report window's load, from the last dialog's OK to the preview shown: the composition of
// LME.wyd and LME1.wyd, the job file, the start and rendering of the real imprima, reading the
// metafile back and playing it into the preview's picture; for a one-scheme and a six-scheme
// report of a lipped channel. Its parts are timed alone beside it.

#include "app/design/language_tables.h"
#include "app/report/compose_report.h"
#include "app/report/ui/report_window.h"
#include "platform/folders.h"
#include "printengine/emf/metafile_clipboard.h"
#include "printengine/qt/emf_player.h"
#include "tests/report/report_fixtures.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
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

} // namespace
