// The report of six load schemes for each profile code: the frame (with the installed logo read
// and checked), the member data page, the factor blocks and every check, composed in memory; and
// the same written to the program folder as LME1.wyd and LME.wyd.

#include "app/design/message_box.h"
#include "app/design/profile_codes.h"
#include "app/report/compose_report.h"
#include "platform/folders.h"
#include "tests/report/report_fixtures.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace lm;

// Only the fields set here differ from the lipped-channel fixture. The other dimensions stay as
// the fixture gives them, whatever the code.
design::DesignData sixSchemes(int code)
{
    design::DesignData d = report::test::lippedChannelInCompression();
    d.ProfileType = static_cast<design::Int16>(code);
    d.ProfileCount = design::isBackToBackCode(code) ? 2 : 1;
    d.Kod_podparcia = design::isSigmaCode(code) ? 1 : 0;
    d.DoubleFlangeEffectiveModulusZ = 7000;
    report::test::copySchemes(d, 6);
    // Schemes count from 1: 1, 3 and 5 get -50, while 2, 4 and 6 get 20, so one report holds axial
    // forces of both signs.
    for (int s = 1; s <= 6; ++s)
        d.AxialForce[static_cast<std::size_t>(s)] = s % 2 == 0 ? 20.0f : -50.0f;
    // Both last arguments alternate together: p = 1 gives 2 and 2, p = 2 gives 1 and 1.
    for (int p = 1; p <= 12; ++p)
        report::test::checkedSupport(d, p, p % 2 + 1, p % 2 + 1);
    return d;
}

// A fixed clock and locale keep the composed text independent of the day and of the machine's
// settings.
const report::ReportClock kClock{2026, 12, 16, 9, 5};
const report::ReportLocale kPolish{',', ".", ":"};

void BM_ComposeReportSixSchemes(benchmark::State &state)
{
    const design::DesignData d = sixSchemes(static_cast<int>(state.range(0)));
    const report::ReportFolders folders{"/run/", std::string(LM_BIN_DIR) + "/"};
    design::RecordingMessageBoxes boxes;
    // Declared outside the loop so that the size from the last iteration is still there for the
    // counter.
    std::size_t bytes = 0;
    for (auto _ : state) {
        const report::ComposedReport r = report::composeReport(d, folders, kClock, kPolish, boxes);
        bytes = r.body.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["LME.wyd bytes"] = static_cast<double>(bytes);
}

// Each argument is the profile code itself, passed straight to sixSchemes.
BENCHMARK(BM_ComposeReportSixSchemes)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Arg(10)
    ->Arg(12)
    ->Arg(14)
    ->Arg(15)
    ->Arg(19);

void BM_WriteReportFilesSixSchemes(benchmark::State &state)
{
    const design::DesignData d = sixSchemes(6);
    auto dir = platform::createPrivateTemporaryDirectory("lm-report-bench");
    // SkipWithError only marks the run as failed. The return is what keeps the empty result from
    // being dereferenced below.
    if (!dir) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const report::ReportFolders folders{*dir, std::string(LM_BIN_DIR) + "/"};
    design::RecordingMessageBoxes boxes;
    for (auto _ : state)
        benchmark::DoNotOptimize(report::writeReportFiles(d, folders, kClock, kPolish, boxes).ok());
    platform::removeFolderShallow(*dir);
}

BENCHMARK(BM_WriteReportFilesSixSchemes);

} // namespace
