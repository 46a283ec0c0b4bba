#include "app/checks/shear_check.h"

#include "app/calc/calc_context.h"
#include "app/checks/check_values.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"

#include <algorithm>
#include <cmath>

namespace lm::checks {

using namespace lm::design;

ShearValues computeShearValues(const DesignData &d, int s)
{
    ShearValues v;
    const float t = d.Thickness;
    const float hw = d.MidlineHeight;
    const float bf = d.MidlineFlangeWidth;
    const float fyb = d.YieldStrength;
    const float E = calc::kYoungModulus;
    switch (d.ProfileType) {
    case kDoubleLipZ:
        v.Avy = 2 * std::min(d.MidlineFlangeWidth1, d.MidlineFlangeWidth2) * t;
        v.Avz = hw * t;
        break;
    case kTubeProfile:
        v.Avy = 2 * bf * t;
        v.Avz = 2 * hw * t;
        break;
    case kPairLippedChannel:
    case kPairDoubleLipChannel:
    case kPairSigma:
        v.Avy = 4 * bf * t;
        v.Avz = 2 * hw * t;
        break;
    default:
        v.Avy = 2 * bf * t;
        v.Avz = hw * t;
        break;
    }

    const float root = rootOf(quotient(fyb, E));
    if (d.ProfileType == kSigmaProfile) {
        // Developed mid-line of the stiffened web: two outer flat parts, four bends taken equal to
        // the first, two inclined walls and the middle part.
        const auto &g = d.ElementGeometry;
        const float z6 = std::fabs(g[6][4]);
        const float phi6 = std::fabs(g[6][2]);
        const float r6 = g[6][5];
        const float L7 = std::hypot(g[7][3] - g[7][1], g[7][4] - g[7][2]);
        const float z9 = std::fabs(g[9][2]);
        v.sd = (hw - 2 * z6) + 4 * phi6 * r6 + 2 * L7 + 2 * z9;
        v.sp = std::max(std::fabs(g[5][4] - g[5][2]), std::fabs(g[9][4] - g[9][2]));
        const float Is = d.WebStiffenerSecondMoment[s > 0 ? s : 0];
        const float cube = Is > 0 && v.sd > 0 ? std::cbrt(Is / v.sd) : 0.0f;
        v.kTau = 5.34f + quotient(2.10f, t) * cube;
        v.lambdaW = 0.346f * quotient(v.sd, t) * rootOf(quotient(5.34f * fyb, v.kTau * E));
        v.lambdaWPrime = 0.346f * quotient(v.sp, t) * root;
        if (v.lambdaWPrime > v.lambdaW)
            v.lambdaW = v.lambdaWPrime;
    } else {
        v.lambdaW = 0.346f * quotient(hw, t) * root;
    }

    // Table 6.1: a web stiffened at the support (bearing through the web) keeps 0.48 fyb /
    // lambda_w at every slenderness.
    if (v.lambdaW < 1.4f || d.Kod_podparcia != 0)
        v.fbv = quotient(0.48f * fyb, v.lambdaW);
    else
        v.fbv = quotient(0.67f * fyb, v.lambdaW * v.lambdaW);
    v.Vpl = fyb * v.Avz / std::sqrt(3.0f);
    // No slenderness leaves fbv without a value; the plastic resistance bounds it then.
    v.Vb = v.lambdaW > 0 ? v.fbv * v.Avz : v.Vpl;
    v.Vr = v.Vb < v.Vpl ? v.Vb : v.Vpl;
    return v;
}

float shearReductionRho(float utilisation)
{
    if (!(utilisation > 0.5f))
        return 0;
    const float f = 2 * utilisation - 1;
    return f * f;
}

bool CheckShearResistance(DesignData &d,
                          calc::RunDialogs &dialogs,
                          TraceFiles &trace,
                          const std::string &folder)
{
    const int s = currentScheme(d);
    if (s == 0)
        return false;
    d.ShearUtilisation[s] = 0;
    const ShearValues v = computeShearValues(d, s);
    d.ShearResistance[s] = v.Vr;
    const float V = d.ShearForceZ[s] * kNewtonsPerKilonewton;
    d.ShearForceZInternal[s] = V;
    // A section without shear resistance carries no shear force: the notice stops the run.
    const bool noResistance = !(v.Vr > 0) && V != 0;
    d.ShearUtilisation[s] = std::fabs(quotient(V, v.Vr));
    if (d.ShearUtilisation[s] > kShearNoticeLimit || noResistance) {
        // Either button stops the run, whatever the window itself has left in the flag.
        const calc::ShearNoticeAnswer answer = dialogs.LME_DuzeV(d, trace);
        d.ContinueCalculation = kFalse;
        return answer == calc::ShearNoticeAnswer::EndProgram;
    }
    if (d.ContinueCalculation == kFalse)
        return false;
    d.ShearReductionRho[s] = shearReductionRho(d.ShearUtilisation[s]);

    TraceFile &own = trace[calc::TraceShear];
    own.open(folder + kShearTraceFileName);
    own.line("ten wydruk jest bez sensu dla katownikow");
    own.line("znaczki y (x) oznaczaja sile rownolegla (prostop) do srodnika");
    own.line("Avy" + formatPattern(v.Avy, "### ### ###.#") + "mm2");
    own.line("Avz" + formatPattern(v.Avz, "### ### ###.#") + "mm2");
    TraceFile &run = trace[calc::TraceResistance];
    run.line("Kt = " + formatPattern(v.kTau, "#######0.000000"));
    run.line("Lambda w prim z kreska " + formatPattern(v.lambdaWPrime, "#######0.000000"));
    own.line("lambda w z kreska (2) " + formatPattern(v.lambdaW, "###.00"));
    own.line("Vb = " + formatFree(v.Vb));
    own.line("Vpl = " + formatFree(v.Vpl));
    own.line("Vr = " + formatFree(v.Vr));
    own.line("Schemat nr " + formatFree(s));
    own.line(d.CheckNoteShearQy[s]);
    own.line("lambda w z kreska (2) " + formatPattern(0, "###.00"));
    own.line("VbH = " + formatFree(0));
    own.line("VplH = " + formatFree(0));
    own.line("VrH = " + formatFree(0));
    own.line("Schemat nr " + formatFree(s));
    own.line(d.CheckNoteShearQx[s]);
    // Written whole now; a file that cannot be written is kept for the run to tell.
    (void)trace.close(calc::TraceShear);
    return false;
}

} // namespace lm::checks
