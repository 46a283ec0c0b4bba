// Effective sections of six load schemes for each profile code: the passes under N, My and Mz
// of every scheme, as the calculation run computes them (trace files closed, so only the
// arithmetic and the formatting of the trace lines count).

#include "app/calc/calculation_run.h"
#include "app/calc/load_schemes.h"
#include "app/design/number_format.h"
#include "app/section/gross_section.h"
#include "app/section/input_acceptance.h"
#include "platform/folders.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace lm;

struct Section
{
    int code;
    float h, b, c, D, E, F, t, r;
};

// One ordinary section per profile code.
const Section kSections[] = {
    {6, 200, 70, 20, 0, 0, 0, 2, 3},
    {7, 200, 70, 15, 25, 0, 0, 2, 3},
    {8, 200, 70, 20, 50, 50, 22, 2, 3},
    {10, 200, 70, 20, 60, 0, 0, 2, 3},
    {12, 150, 100, 0, 0, 0, 0, 4, 4},
    {14, 200, 70, 20, 0, 0, 0, 2, 3},
    {15, 200, 70, 15, 25, 0, 0, 2, 3},
    {19, 200, 70, 20, 50, 50, 22, 2, 3},
};

struct Prepared
{
    design::DesignData d;
    calc::PassWorkingData w;
    design::TraceFiles trace;
    design::RecordingMessageBoxes boxes;
    calc::CalcContext c{d, w, trace, boxes};
};

std::unique_ptr<Prepared> prepare(const Section &s)
{
    auto p = std::make_unique<Prepared>();
    design::DesignData &d = p->d;
    d.ProfileType = static_cast<design::Int16>(s.code);
    const auto text = [](float v) {
        return design::formatGeneral(v, '.');
    };
    section::AcceptanceInput in;
    in.Text2 = text(s.t);
    in.Text3.fill(text(s.r));
    in.Text4 = {text(s.h), text(s.b), text(s.D), text(s.E), text(s.F), "0", text(s.c)};
    in.Text14 = "0";
    in.steelIndex = 3;
    section::AcceptInput(d, in, p->boxes);
    const auto folder = platform::createPrivateTemporaryDirectory("lm-calc-bench");
    if (folder.ok()) {
        section::RunGrossSection(d, p->boxes, folder.value());
        platform::removeFolderShallow(folder.value());
    }
    d.SchemeCount = 6;
    d.optBezp = 2;
    const float loads[6][3] = {
        {-50, 0, 0}, {50, 0, 0}, {0, 10, 0}, {0, -10, 1}, {-30, 8, -1}, {-20, -6, 0.5f}};
    for (int i = 1; i <= 6; ++i) {
        d.AxialForceInternal[i] = 1000 * loads[i - 1][0];
        d.AxialForce[i] = loads[i - 1][0];
        d.DesignMomentY[i] = loads[i - 1][1];
        d.DesignMomentYInternal[i] = 1.0e6f * loads[i - 1][1];
        d.DesignMomentZ[i] = loads[i - 1][2];
        d.DesignMomentZInternal[i] = 1.0e6f * loads[i - 1][2];
    }
    d.Epsilon = std::sqrt(235.0f / d.YieldStrength);
    calc::MainWindowInputs window;
    window.optBezp0 = false;
    window.txtNr_strony = "1";
    calc::InitialiseCalculation(p->c, window);
    return p;
}

void BM_EffectiveSectionsSixSchemes(benchmark::State &state)
{
    const Section &s = kSections[state.range(0)];
    auto p = prepare(s);
    calc::ProgramPasses passes;
    const float grossArea = p->d.GrossArea;
    for (auto _ : state) {
        for (int i = 1; i <= 6; ++i) {
            p->d.GrossArea = grossArea;
            benchmark::DoNotOptimize(calc::computeSchemeEffectiveSections(p->c, passes, i));
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel("profile code " + std::to_string(s.code));
    state.SetItemsProcessed(state.iterations() * 6);
}

BENCHMARK(BM_EffectiveSectionsSixSchemes)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace
