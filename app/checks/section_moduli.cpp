/*
 * Turns the effective section properties and corrected moments of the current scheme into moduli
 * and flange moments, stored per scheme in the design data. The tube and open-profile routines
 * write the same top and bottom moduli about y, so whichever runs last decides them. Open-profile
 * buckling by critical moment reads those moduli and needs them stored beforehand.
 */
#include "app/checks/section_moduli.h"

#include "app/checks/check_values.h"
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"

#include <cmath>

namespace lm::checks {

using namespace lm::design;

void ComputeEffectiveSectionModuli(DesignData &d)
{
    const int s = currentScheme(d);
    if (s == 0)
        return;
    const float Iy = d.EffectiveInertiaMy.Jx;
    const float Iz = d.EffectiveInertiaMz.Jy;
    const float zc = d.EffectiveSectionCentroidZ[ForceMy];
    const float yc = d.EffectiveSectionCentroidY[ForceMz];
    const float h2 = d.SectionHeight / 2;
    const float b2 = d.FlangeWidth / 2;
    // The face farther from the centroid governs, whichever way it shifted. With h2 = 50 and zc =
    // 4 the distances are 54 for the minimum, 46 for the top and 54 for the bottom.
    d.EffectiveModulusYMin[s] = quotient(Iy, std::fabs(zc) + h2);
    d.EffectiveModulusYTop[s] = quotient(Iy, h2 - zc);
    d.EffectiveModulusYBottom[s] = quotient(Iy, h2 + zc);
    d.EffectiveModulusZMin[s] = quotient(Iz, std::fabs(yc) + b2);
    d.EffectiveModulusZ1[s] = quotient(Iz, b2 + yc);
    d.EffectiveModulusZ2[s] = quotient(Iz, b2 - yc);
}

FlangeGeometry flangeGeometry(const DesignData &d)
{
    // In the wall rows read here, column 1 is the horizontal and column 2 the vertical coordinate.
    // Double-lip profiles use rows two higher than the plain C: 7, 5, 9 instead of 5, 3, 7.
    const auto &g = d.ElementGeometry;
    const float halfT = d.Thickness / 2;
    FlangeGeometry f;
    switch (d.ProfileType) {
    case kDoubleLipChannel:
        f = {g[7][1], g[5][2], g[9][2]};
        break;
    case kPairDoubleLipChannel:
        f = {g[7][1] - halfT, g[5][2], g[9][2]};
        break;
    case kPairLippedChannel:
        f = {g[5][1] - halfT, g[3][2], g[7][2]};
        break;
    case kSigmaProfile:
    case kPairSigma:
        // The pair of Sigmas measures the web from its own mid-line, without the half thickness.
        f = {g[5][1], g[3][2], g[15][2]};
        break;
    default: // C, Z+
        f = {g[5][1], g[3][2], g[7][2]};
        break;
    }
    return f;
}

namespace {

/// Lateral moment of a flange from the transverse load with lever `a` (mm) over the span L:
/// q (kN/m = N/mm) L^2 or Q (kN) L, divided by the web depth hw; kNm. Load character 0 has none.
float loadMoment(int loadCharacter, float coefficient, float a, float load, float L, float hw)
{
    // With coefficient 0.1, a = 20, load 2, L = 3000 and hw = 200 this is 3.6e7 / (200 * 1e6) =
    // 0.18 kNm. A concentrated load is already in kN, hence the other unit factor below.
    if (loadCharacter == 1)
        return quotient(coefficient * a * load * L * L, hw * kNmmPerKNm);
    if (loadCharacter == 2)
        return quotient(coefficient * a * load * L, hw * kKNmmPerKNm);
    return 0;
}

} // namespace

void ComputeFreeFlangeMoments(DesignData &d)
{
    const int s = currentScheme(d);
    if (s == 0)
        return;
    // Cleared first because a restrained top flange skips the whole block below, and the branch
    // for other profiles sets only some of these fields.
    d.TopFlangeMomentMy[s] = 0;
    d.BottomFlangeMomentMy[s] = 0;
    d.TopFlangeMomentLoad[s] = 0;
    d.BottomFlangeMomentLoad[s] = 0;
    d.TopFlangeMomentMz[s] = 0;
    d.BottomFlangeMomentMz[s] = 0;

    const float L =
        d.Stezenia == 1 ? static_cast<float>(d.BracingSpacing) : static_cast<float>(d.Dlugosc);
    // LoadCharacterMy counts schemes from 0, unlike the other per-scheme arrays here, which are
    // indexed by s itself.
    const int character = d.LoadCharacterMy[s - 1];
    const float coefficient =
        character == 1 ? d.FreeFlangeCoefDistributed : d.FreeFlangeCoefConcentrated;
    const float hw = d.SectionHeight - d.Thickness;
    const FlangeGeometry g = flangeGeometry(d);
    const float e = d.LoadEccentricity[s];
    const float q = d.TransverseLoad[s];
    const float My = d.CorrectedMoments[1][s];
    const float Mz = d.CorrectedMoments[2][s];

    if (d.TopFlangeRestrained != 1) {
        if (!isZ(d)) {
            const float a = d.ShearCentreY - g.webX - e;
            d.BottomFlangeMomentLoad[s] = loadMoment(character, coefficient, a, q, L, hw);
            d.TopFlangeMomentLoad[s] = -d.BottomFlangeMomentLoad[s];
            d.TopFlangeMomentMz[s] = 0.5f * Mz * kKNmPerNmm;
        } else {
            // Z+: the flanges share My through the product moment Iyz and Mz by their distances
            // from the shear centre.
            const float du = g.upperZ - d.ShearCentreZ;
            // Each flange's share follows the distance to the opposite one: with hw = 200 and du =
            // 80, dl is 120, so the top flange takes 0.6 of Mz and the bottom 0.4.
            const float dl = hw - du;
            const float a = -e;
            const float Lm = static_cast<float>(d.Dlugosc);
            // Scales My by the square of the braced part of the length: 1 without bracing, 0.0625
            // for a spacing of 1000 in 4000.
            const float span = quotient(L, Lm);
            const float factor = span * span * d.ProductMomentYZ * My;
            d.TopFlangeMomentMy[s] = quotient(factor * dl, d.SecondMomentY * kNmmPerKNm * hw);
            d.BottomFlangeMomentMy[s] = quotient(factor * du, d.SecondMomentY * kNmmPerKNm * hw);
            d.BottomFlangeMomentLoad[s] = loadMoment(character, coefficient, a, q, L, hw);
            d.TopFlangeMomentLoad[s] = loadMoment(character, coefficient, -a, q, L, hw);
            d.TopFlangeMomentMz[s] = quotient(dl * Mz, hw * kNmmPerKNm);
            d.BottomFlangeMomentMz[s] = quotient(du * Mz, hw * kNmmPerKNm);
        }
    }

    // Stays outside the restraint test, since buckling needs the moduli for a held flange too.
    // Despite its name, the centroid field is compared with vertical flange levels.
    const float Iyeff = d.EffectiveSecondMomentY[s][1];
    const float zc = d.EffectiveCentroidWallY[ForceMy];
    d.EffectiveModulusYTop[s] = quotient(Iyeff, std::fabs(g.upperZ - zc));
    d.EffectiveModulusYBottom[s] = quotient(Iyeff, std::fabs(g.lowerZ - zc));
}

} // namespace lm::checks
