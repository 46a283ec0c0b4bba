// The member checks of six load schemes for each profile code, as the run calls them after the
// effective sections: moduli and free-flange moments (the pairs' weak axis first), the kc step
// with its dialogs answered by the scripted seam, buckling, interaction factors, the shear
// resistance and a support point's web crippling. The shear check's own trace file is left out:
// only the arithmetic counts.

#include "app/calc/calculation_run.h"
#include "app/calc/load_schemes.h"
#include "app/checks/correction_factor.h"
#include "app/checks/double_profile.h"
#include "app/checks/interaction_factors.h"
#include "app/checks/open_buckling.h"
#include "app/checks/section_moduli.h"
#include "app/checks/shear_check.h"
#include "app/checks/support_dialog.h"
#include "app/checks/tube_buckling.h"
#include "app/checks/tube_support_dialog.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/section/gross_section.h"
#include "app/section/input_acceptance.h"
#include "bench_sections.h"
#include "platform/folders.h"
#include "tools/scripted/scripted_run.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace lm;

using bench::kSections;
using bench::Prepared;
using bench::Section;

// Leaves one section in the state the timed checks start from: accepted, with its gross section,
// six load schemes and one run of effective sections. All of this happens before the benchmark
// loop, so none of it is timed. The scheme and support arrays are filled from index 1; element 0
// stays unset here.
std::unique_ptr<Prepared> prepare(const Section &s)
{
    auto p = bench::prepareSection(s, "lm-checks-bench");
    design::DesignData &d = p->d;
    d.SchemeCount = 6;
    d.optBezp = 1;
    d.Dlugosc = 3000;
    d.BucklingLengthFactorY = 1;
    d.BucklingLengthFactorZ = 1;
    // One row per scheme: axial force, My, Mz and shear force. Scheme i reads row i - 1, so scheme
    // 4 has no axial force, My -10, Mz 1 and shear 2.
    const float loads[6][4] = {{-50, 0, 0, 5},
                               {50, 0, 0, 0},
                               {0, 10, 0, 10},
                               {0, -10, 1, 2},
                               {-30, 8, -1, 4},
                               {-20, -6, 0.5f, 1}};
    for (int i = 1; i <= 6; ++i) {
        // The Internal fields repeat the same load in smaller units, forces times 1000 and moments
        // times 1.0e6: the Mz of 0.5 in scheme 6 is stored as 500000. Both forms must come from
        // the same row to agree.
        d.AxialForceInternal[i] = 1000 * loads[i - 1][0];
        d.AxialForce[i] = loads[i - 1][0];
        // Both ends get the same My, so no scheme has a moment that varies between its ends.
        d.MomentYEnd1[i] = d.MomentYEnd2[i] = loads[i - 1][1];
        d.DesignMomentY[i] = loads[i - 1][1];
        d.DesignMomentYInternal[i] = 1.0e6f * loads[i - 1][1];
        d.DesignMomentZ[i] = loads[i - 1][2];
        d.DesignMomentZInternal[i] = 1.0e6f * loads[i - 1][2];
        d.ShearForceZ[i] = loads[i - 1][3];
        d.EquivalentMomentFactorY[i] = 1;
        d.EquivalentMomentFactorZ[i] = 1;
    }
    d.LoadCharacterMy[2] = 1; // scheme 3 asks LM_CorMom
    d.TransverseLoad[3] = 2;
    d.MomentYDiagram[3][1] = 2;
    d.MomentYSpan[3] = 10;
    // Divides by the yield strength, so it has to follow prepareSection, which accepts the steel.
    // A strength of 235 gives 1, and 355 gives about 0.81.
    d.Epsilon = std::sqrt(235.0f / d.YieldStrength);
    calc::MainWindowInputs window;
    window.txtNr_strony = "1";
    calc::InitialiseCalculation(p->c, window);
    calc::ProgramPasses passes;
    // Runs once per scheme for what it leaves in the context; the return value is not needed. The
    // checks work on the same design data afterwards.
    for (int i = 1; i <= 6; ++i)
        (void)calc::computeSchemeEffectiveSections(p->c, passes, i);
    (void)p->trace.closeAll();
    // Two supports for each of the six schemes, all alike, so whichever one a scheme selects holds
    // usable input.
    for (int q = 1; q <= 12; ++q) {
        d.SupportBearingLength[q] = 50;
        d.SupportEndDistance[q] = 100;
        d.SupportForce[q] = 10;
        d.SupportType[q] = 1;
    }
    return p;
}

// The benchmark argument is an index into kSections, not a profile code; the label carries the
// code. Every iteration works on the same design data, so from the second one on the checks
// overwrite their own earlier results.
void BM_MemberChecksSixSchemes(benchmark::State &state)
{
    const Section &s = kSections[state.range(0)];
    auto p = prepare(s);
    design::DesignData &d = p->d;
    calc::ScriptedRunDialogs dialogs(p->boxes);
    // Built once outside the loop, so making the strings is not part of the measured time.
    const checks::SupportDialogTexts support{"50", "1", "10", "5", "100", " 1A"};
    for (auto _ : state) {
        for (int i = 1; i <= 6; ++i) {
            // Most of the checks below take only the design data, so the scheme and support must
            // be selected here first. Schemes 1 to 6 select supports 1, 3, 5, 7, 9 and 11.
            d.CurrentScheme = static_cast<design::Int16>(i);
            d.CurrentSupport = static_cast<design::Int16>(2 * i - 1);
            // Tubes have their own buckling checks and skip the free-flange and kc steps, so times
            // of tube and open profiles cover different work.
            if (design::isTube(d)) {
                checks::ComputeEffectiveSectionModuli(d);
                checks::ComputeRhsLateralTorsionalBuckling(d);
                checks::ComputeRhsFlexuralBuckling(d);
            } else {
                if (design::isBackToBack(d))
                    checks::ComputeDoubleProfileWeakAxis(d);
                checks::ComputeFreeFlangeMoments(d);
                checks::ComputeCorrectionFactorKc(d, dialogs);
                checks::ComputeOpenProfileBuckling(d);
            }
            checks::ComputeInteractionFactors(d);
            const checks::ShearValues v = checks::computeShearValues(d, i);
            // The ratio uses a fixed force of 1000, not the shear force of the scheme: a Vr of 500
            // gives 2. A Vr of zero or less gives 0 instead of a division by zero.
            benchmark::DoNotOptimize(checks::shearReductionRho(v.Vr > 0 ? 1000 / v.Vr : 0));
            benchmark::DoNotOptimize(design::isTube(d)
                                         ? checks::NextTubeSupportDialog(d, support, p->boxes)
                                         : checks::NextSupportDialog(d, support, p->boxes));
        }
        // The record of answered dialogs would otherwise grow with each iteration and add its
        // memory cost to the timing.
        dialogs.shown.clear();
        benchmark::ClobberMemory();
    }
    state.SetLabel("profile code " + std::to_string(s.code));
    // One item is one scheme, so the reported rate is schemes per second, not whole iterations.
    state.SetItemsProcessed(state.iterations() * 6);
}

// DenseRange includes both ends, so 0 to 7 covers the eight entries of kSections. Change it
// together with that table: a shorter table would be read past its end.
BENCHMARK(BM_MemberChecksSixSchemes)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace
