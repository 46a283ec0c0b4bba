/*
 * Settles how lateral-torsional buckling of the current scheme is assessed: with end moments only,
 * kc comes straight from their ratio; with a transverse load one of three dialogs asks the user
 * and fills the same design data.
 */
#include "app/checks/correction_factor.h"

#include "app/checks/check_values.h"

#include <cmath>

namespace lm::checks {

float endMomentRatio(float Ma, float Mb)
{
    if (Ma == 0 || Mb == 0)
        return 0;
    // Dividing by the larger magnitude keeps psi within -1..1, with the signs deciding its sign:
    // 10 and -20 give psi = -0.5 and kc = 1 / 1.495 = 0.669.
    const float psi = std::fabs(Ma) <= std::fabs(Mb) ? Ma / Mb : Mb / Ma;
    return psi > 1 ? 1.0f : (psi < -1 ? -1.0f : psi);
}

float endMomentKc(float Ma, float Mb)
{
    const float psi = endMomentRatio(Ma, Mb);
    return static_cast<float>(1.0 / (1.33 - 0.33 * static_cast<double>(psi)));
}

void ComputeCorrectionFactorKc(design::DesignData &d, calc::RunDialogs &dialogs)
{
    const int s = currentScheme(d);
    if (s == 0)
        return;
    const int character = d.LoadCharacterMy[s - 1];
    if (d.Stezenia != 1) {
        if (character != 0) {
            dialogs.LM_CorMom(d);
            return;
        }
        d.CorrectionFactorKc[s] = endMomentKc(d.MomentYEnd1[s], d.MomentYEnd2[s]);
        d.LtbMethod[s] = 3;
        return;
    }
    if (character == 0) {
        d.CorrectionFactorKc[s] = endMomentKc(d.SegmentMomentA[s], d.SegmentMomentB[s]);
        d.LtbMethod[s] = 3;
    } else if (character == 1) {
        dialogs.LM_CorMSt(d);
    } else {
        dialogs.LM_CorMomSt(d);
    }
}

} // namespace lm::checks
