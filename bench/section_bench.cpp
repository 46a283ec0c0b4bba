// The gross-section run of each profile code: the wall model, every integral and the trace files.

#include "app/design/message_box.h"
#include "app/section/gross_section.h"
#include "app/section/wall_model.h"
#include "platform/folders.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Input
{
    int code;
    float h, b, c, D, E, F, t, r, alpha;
};

// The benchmarks pick a row by its index, so a row added here is run only once the DenseRange
// bounds below are widened. Codes 6 and 14, 7 and 15, and 8 and 19 share their dimensions, so each
// pair differs by code alone.
const Input kInputs[] = {
    {6, 200, 70, 20, 0, 0, 0, 2, 3, 0},
    {7, 200, 70, 15, 25, 0, 0, 2, 3, 10},
    {8, 200, 70, 20, 50, 50, 22, 2, 3, 0},
    {10, 200, 70, 20, 60, 0, 0, 2, 3, 30},
    {12, 150, 100, 0, 0, 0, 0, 4, 4, 0},
    {14, 200, 70, 20, 0, 0, 0, 2, 3, 0},
    {15, 200, 70, 15, 25, 0, 0, 2, 3, 10},
    {19, 200, 70, 20, 50, 50, 22, 2, 3, 0},
};

// Strengths and Technologia are the same for every row, so runs differ only in code and
// dimensions.
std::unique_ptr<lm::design::DesignData> Section(const Input &in)
{
    auto dd = std::make_unique<lm::design::DesignData>();
    dd->ProfileType = static_cast<lm::design::Int16>(in.code);
    dd->SectionHeight = in.h;
    dd->FlangeWidth = in.b;
    dd->LipLength = in.c;
    dd->DimensionD = in.D;
    dd->DimensionE = in.E;
    dd->DimensionF = in.F;
    dd->Thickness = in.t;
    dd->BendRadius = in.r;
    dd->AllRadiiEqual = 1;
    dd->LipAngle = in.alpha;
    dd->YieldStrength = 350;
    dd->UltimateStrength = 420;
    dd->Technologia = 7;
    return dd;
}

void RunSection(benchmark::State &state, bool traces)
{
    // The argument is a row number, not a profile code: 0 selects code 6 and 7 selects code 19.
    const Input &in = kInputs[state.range(0)];
    auto base = Section(in);
    auto dd = std::make_unique<lm::design::DesignData>();
    const auto folder = lm::platform::createPrivateTemporaryDirectory("section-bench");
    const std::string dir = folder ? *folder : lm::platform::systemTemporaryDirectory();
    lm::design::RecordingMessageBoxes messages;
    // Each iteration starts from a fresh copy of base, so nothing left by the previous run carries
    // over. The copy is inside the timed loop and counts in the figure.
    for (auto _ : state) {
        *dd = *base;
        const auto result = lm::section::RunGrossSection(*dd, messages, dir, {traces});
        benchmark::DoNotOptimize(result.completed);
        // Emptied each time so the record does not grow with the number of iterations.
        messages.shown.clear();
    }
    // The benchmark's name shows only the row index, so the label tells the code.
    state.SetLabel("code " + std::to_string(in.code));
}

// The arithmetic of the run: wall model and every integral of the gross section.
void BM_GrossSectionRun(benchmark::State &state)
{
    RunSection(state, false);
}

// Both bounds are included, which makes eight runs, one for each row.
BENCHMARK(BM_GrossSectionRun)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The same with its ten trace files formatted and written whole, as the program runs it.
void BM_GrossSectionRunWithTraces(benchmark::State &state)
{
    RunSection(state, true);
}

BENCHMARK(BM_GrossSectionRunWithTraces)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_WallModel(benchmark::State &state)
{
    const Input &in = kInputs[state.range(0)];
    auto dd = Section(in);
    // Unlike RunSection, this reuses one object without resetting it, so no copying is timed.
    for (auto _ : state) {
        lm::section::BuildWallModel(*dd);
        benchmark::DoNotOptimize(dd->ElementGeometry[1][1]);
    }
    state.SetLabel("code " + std::to_string(in.code));
}

BENCHMARK(BM_WallModel)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace
