// Effective sections of six load schemes for each profile code: the passes under N, My and Mz
// of every scheme, as the calculation run computes them (trace files closed, so only the
// arithmetic and the formatting of the trace lines count).

#include "app/calc/calculation_run.h"
#include "app/calc/load_schemes.h"
#include "app/design/number_format.h"
#include "app/section/gross_section.h"
#include "app/section/input_acceptance.h"
#include "bench_sections.h"
#include "platform/folders.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace lm;

using bench::kSections;
using bench::Prepared;
using bench::Section;

std::unique_ptr<Prepared> prepare(const Section &s)
{
    auto p = bench::prepareSection(s, "lm-calc-bench");
    design::DesignData &d = p->d;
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
