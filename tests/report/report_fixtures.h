#pragma once

// Hand-filled design data of finished runs, as the calculation run and the member checks leave
// them, for composing reports without running the chain.

#include "app/design/design_data.h"
#include "app/design/profile_codes.h"

#include <string>

namespace lm::report::test {

using design::DesignData;

/// A table whose every entry names itself ("H5", "T51"), so a test sees which entry stands
/// where.
inline void fillTaggedTables(DesignData &d)
{
    for (std::size_t i = 1; i < d.ReportHeadings.size(); ++i)
        d.ReportHeadings[i] = "H" + std::to_string(i);
    for (std::size_t i = 1; i < d.ReportTexts.size(); ++i)
        d.ReportTexts[i] = "T" + std::to_string(i);
}

/// One scheme's results, plausible for a 200 x 70 x 20 x 2 channel in S350.
inline void fillSchemeResults(DesignData &d, int s)
{
    const auto i = static_cast<std::size_t>(s);
    d.EffectiveArea[i][0] = 500;
    d.EffectiveArea[i][1] = 700;
    d.CorrectedMoments[1][i] = 10.0e6f;
    d.CorrectedMoments[2][i] = 0.4e6f;
    d.EquivalentMomentFactorY[i] = 1.0f;
    d.EquivalentMomentFactorZ[i] = 1.0f;
    d.LtbMethod[i] = 3;
    d.CorrectionFactorKc[i] = 0.94f;
    d.CriticalMoment[i] = 12.5f;
    d.SlendernessY[i] = 0.62f;
    d.SlendernessZ1[i] = 1.35f;
    d.SlendernessZ2[i] = 1.35f;
    d.SlendernessLT[i] = 0.48f;
    d.PhiY[i] = 0.764f;
    d.PhiZ1[i] = 1.607f;
    d.PhiZ2[i] = 1.607f;
    d.PhiLT[i] = 0.663f;
    d.ChiY[i] = 0.8f;
    d.ChiZ1[i] = 0.40f;
    d.ChiZ2[i] = 0.40f;
    d.ChiLT[i] = 0.9f;
    d.InteractionKyy[i] = 1.1f;
    d.InteractionKyz[i] = 0.95f;
    d.InteractionKyz2[i] = 1.0f;
    d.InteractionKzy[i] = 0.6f;
    d.InteractionKzz[i] = 1.05f;
    d.ShearForceZInternal[i] = 15000;
    d.ShearResistance[i] = 52345;
    d.ShearUtilisation[i] = 15000.0f / 52345.0f;
    d.ShearReductionRho[i] = 0;
    d.EffectiveModulusYTop[i] = 42000;
    d.EffectiveModulusYBottom[i] = 40000;
    d.EffectiveModulusYMin[i] = 40000;
    d.EffectiveModulusZMin[i] = 9000;
    d.EffectiveModulusZ1[i] = 9000;
    d.EffectiveModulusZ2[i] = 12000;
    d.TopFlangeMomentLoad[i] = 0.12f;
    d.TopFlangeMomentMz[i] = 0.05f;
    d.BottomFlangeMomentLoad[i] = 0.15f;
    d.TopFlangeUsesFya[i] = 0;
    d.BottomFlangeUsesFya[i] = 0;
}

/// A lipped channel C 200 x 70 x 20 x 2 of S350, one scheme in compression with bending
/// (N = -50 kN, My = 10 kNm), supported through the web, tables tagged.
inline DesignData lippedChannelInCompression()
{
    DesignData d;
    fillTaggedTables(d);
    d.ReportHeaderLine1 = "Hala magazynowa";
    d.ReportHeaderLine2 = "Płatew dachowa P1";
    d.FirstPageNumber = 1;
    d.ProfileType = design::kLippedChannel;
    d.ProfileFamily = 6;
    d.ProfileCount = 1;
    d.SectionHeight = 200;
    d.FlangeWidth = 70;
    d.LipLength = 20;
    d.Thickness = 2;
    d.BendRadius = 3;
    d.AllRadiiEqual = 1;
    d.BendRadiusCount = 1;
    d.Kod_podparcia = 1;
    d.SteelName = "S350GD";
    d.YieldStrength = 350;
    d.AverageYieldStrength = 371.5f;
    d.Technologia = 7;
    d.Dlugosc = 6000;
    d.BucklingLengthFactorY = 1;
    d.BucklingLengthFactorZ = 1;
    d.Stezenia = 0;
    d.FlangeSupportScheme = {1, 1};
    d.FreeFlangeCoefDistributed = 0.5f;
    d.FreeFlangeCoefConcentrated = 0.29f;
    d.optBezp = 1;
    d.ResultLanguage = 0;
    d.SchemeCount = 1;
    d.AxialForce[1] = -50;
    d.ShearForceZ[1] = 15;
    d.MomentYEnd1[1] = 0;
    d.MomentYEnd2[1] = 0;
    d.MomentYSpan[1] = 10;
    d.MomentYDiagram[1][1] = 1;
    d.LoadCharacterMy[0] = 1;
    d.MomentZEnd1[1] = 0.4f;
    d.TransverseLoad[1] = 2.22f;
    d.LoadEccentricity[1] = 35;
    d.GrossArea = 736;
    d.SecondMomentY = 4.47e6f;
    d.SecondMomentZ = 0.455e6f;
    d.ProductMomentYZ = 0;
    d.TorsionConstant = 981;
    d.WarpingConstant = 3.62e9f;
    d.ShearCentreY = -38.4f;
    d.ShearCentreZ = 0;
    d.RadiusOfGyrationY = 77.9f;
    d.RadiusOfGyrationZ = 24.9f;
    d.FlangePartArea = 214;
    d.FlangePartSecondMoment = 0.101e6f;
    d.TopFlangePartModulus = 5000;
    d.BottomFlangePartModulus = 5000;
    fillSchemeResults(d, 1);
    return d;
}

/// The same member as a double-lip Z (D 65, lips at 75 degrees) with its own flange part:
/// area 190 mm2, second moment 0.09e6 mm4, bottom modulus 4500 mm3.
inline DesignData doubleLipZInCompression()
{
    DesignData d = lippedChannelInCompression();
    d.ProfileType = design::kDoubleLipZ;
    d.DimensionD = 65;
    d.LipAngle = 75;
    d.TopFlangePartArea = 190;
    d.TopFlangePartSecondMoment = 0.09e6f;
    d.BottomFlangePartModulus = 4500;
    return d;
}

/// Schemes 2..n copied from scheme 1.
inline void copySchemes(DesignData &d, int n)
{
    d.SchemeCount = static_cast<design::Int16>(n);
    for (int s = 2; s <= n; ++s) {
        const auto i = static_cast<std::size_t>(s);
        d.AxialForce[i] = d.AxialForce[1];
        d.ShearForceZ[i] = d.ShearForceZ[1];
        d.MomentYSpan[i] = d.MomentYSpan[1];
        d.MomentYDiagram[i][1] = d.MomentYDiagram[1][1];
        d.LoadCharacterMy[i - 1] = d.LoadCharacterMy[0];
        d.TransverseLoad[i] = d.TransverseLoad[1];
        d.LoadEccentricity[i] = d.LoadEccentricity[1];
        fillSchemeResults(d, s);
    }
}

/// A support point p as the support dialog leaves it after its check.
inline void checkedSupport(DesignData &d, int p, int category, int type = 1)
{
    const auto i = static_cast<std::size_t>(p);
    d.SupportChecked[i] = design::kTrue;
    d.SupportSymbol[i] = p % 2 == 1 ? "A" : "B";
    d.SupportCategory[i] = static_cast<design::Int16>(category);
    d.SupportType[i] = static_cast<design::Int16>(type);
    d.SupportBearingLength[i] = 100;
    d.SupportMoment[i] = -5;
    d.SupportForce[i] = 20;
    d.SupportShear[i] = 18;
    d.SupportEndDistance[i] = 50;
    d.SupportCripplingResistance[i] = 25;
    d.SupportEffectiveBearingLength[i] = 120;
    d.CripplingK[i] = 1.1f;
    d.CripplingK1[i] = 0.9f;
    d.CripplingK2[i] = 1.2f;
    d.CripplingK3[i] = 1.05f;
    d.CripplingK4[i] = 0.8f;
    d.CripplingK5[i] = 1.3f;
    d.CripplingK7[i] = 0.95f;
    d.CripplingK5Star[i] = 1.15;
    d.CripplingK6[i] = 0.85;
}

} // namespace lm::report::test
