/*
 * Turns the slenderness, chi and equivalent moment factors already stored for the current scheme
 * into its interaction factors, so those inputs must be computed first. One formula serves both
 * axes, and the remaining factors are derived from or copied from its results.
 */
#include "app/checks/interaction_factors.h"

#include "app/checks/check_values.h"
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"

#include <cmath>

namespace lm::checks {

using namespace lm::design;

float interactionFactor(float C, float slenderness, float chi, float NEd, float Aeff, float fyb)
{
    const float n = quotient(NEd, chi * Aeff * fyb);
    const float k = C * (1 + 0.6f * slenderness * n);
    // The limit governs once the slenderness exceeds 1: C = 0.9, n = 0.5 and slenderness 1.4 give
    // k = 1.278, cut to 1.17.
    const float limit = C * (1 + 0.6f * n);
    return k > limit ? limit : k;
}

void ComputeInteractionFactors(DesignData &d)
{
    const int s = currentScheme(d);
    if (s == 0)
        return;
    const float Aeff = d.EffectiveArea[s][0] * (isBackToBack(d) ? 2.0f : 1.0f);
    // Compression is stored as a negative force in kN.
    const float NEd =
        d.AxialForce[s] < 0 ? std::fabs(d.AxialForce[s] * kNewtonsPerKilonewton) : 0.0f;
    const float fyb = d.YieldStrength;
    const float Cmy = d.EquivalentMomentFactorY[s];
    const float Cmz = d.EquivalentMomentFactorZ[s];
    d.InteractionKyy[s] = interactionFactor(Cmy, d.SlendernessY[s], d.ChiY[s], NEd, Aeff, fyb);
    d.InteractionKzz[s] = interactionFactor(Cmz, d.SlendernessZ1[s], d.ChiZ1[s], NEd, Aeff, fyb);
    // Reads the kyy stored just above, so the order matters.
    d.InteractionKzy[s] = 0.8f * d.InteractionKyy[s];
    d.InteractionKyz[s] = d.InteractionKzz[s];
    d.InteractionKzz2[s] =
        isZ(d) ? interactionFactor(Cmz, d.SlendernessZ2[s], d.ChiZ2[s], NEd, Aeff, fyb)
               : d.InteractionKzz[s];
    d.InteractionKyz2[s] = d.InteractionKzz2[s];
}

} // namespace lm::checks
