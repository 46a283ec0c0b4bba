/*
 * Walks the design data field by field through one list of name and member pairs, and builds a
 * check for bad numbers on top of it. visitDesignDataFields holds the list; visitDesignDataReals
 * wraps it with a generic lambda that decides at compile time, from a field's type, whether there
 * are reals to pass on; firstNotFiniteReal feeds that walk a visitor that remembers one name.
 * Nothing is kept between calls. The order of the list is the order of the visits, so it also
 * decides which bad field is reported.
 */
#pragma once

#include "design_data.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace lm::design {

/// Calls `visit(name, field)` for every field of the design data, in declaration order, under
/// its data-model name. The driver's dump and the tests walk the data through this one list;
/// a field added to DesignData is added here too.
template <typename Data, typename Visitor>
void visitDesignDataFields(Data &d, Visitor &&visit)
{
    // The name and the member are written out separately and the compiler does not compare them,
    // so a renamed member needs both changed. The visitor is called as an lvalue and never
    // forwarded: one object receives the whole walk, and what it stores on one field is still
    // there on the next. Each call may have a different argument type, so the visitor must be
    // generic or overloaded.
    visit("ReportHeaderLine1", d.ReportHeaderLine1);
    visit("ReportHeaderLine2", d.ReportHeaderLine2);
    visit("FirstPageNumber", d.FirstPageNumber);
    visit("ProfileType", d.ProfileType);
    visit("Thickness", d.Thickness);
    visit("BendRadius", d.BendRadius);
    // An indexed field takes one call here, whatever its length; visitDesignDataReals later splits
    // it up and repeats the same name for each real in it. The exit hand-over uses elements 1 to 5
    // of this one, but the walk covers whatever the container holds, so an element with no box of
    // its own must be finite too.
    visit("BendRadii", d.BendRadii);
    visit("AllRadiiEqual", d.AllRadiiEqual);
    // A visitor that picks a field by name has to compare the whole string: "BendRadius" is also
    // the start of this name, just as "CripplingK" is the start of "CripplingK1".
    visit("BendRadiusCount", d.BendRadiusCount);
    visit("SectionHeight", d.SectionHeight);
    visit("FlangeWidth", d.FlangeWidth);
    // The order here is not that of the window's boxes. This field comes right after FlangeWidth,
    // while HandOverBoxes keeps it last in Text4, at index 6, behind the spare dimension.
    // Positions in one must not be used as indexes into the other.
    visit("LipLength", d.LipLength);
    visit("DimensionD", d.DimensionD);
    visit("DimensionE", d.DimensionE);
    visit("DimensionF", d.DimensionF);
    visit("SpareDimension", d.SpareDimension);
    visit("LipAngle", d.LipAngle);
    visit("HasEdgeStiffener", d.HasEdgeStiffener);
    visit("HasLipAngle", d.HasLipAngle);
    visit("ProfileFamily", d.ProfileFamily);
    visit("Kod_podparcia", d.Kod_podparcia);
    visit("ProfileCount", d.ProfileCount);
    visit("Nrstali", d.Nrstali);
    visit("SteelName", d.SteelName);
    visit("YieldStrength", d.YieldStrength);
    visit("UltimateStrength", d.UltimateStrength);
    visit("AverageYieldStrength", d.AverageYieldStrength);
    visit("Technologia", d.Technologia);
    // A visitor receives the stored field itself, not the text that the length box shows with the
    // pattern "####0", so a dump and the window need not show the same digits.
    visit("Dlugosc", d.Dlugosc);
    visit("BucklingLengthFactorY", d.BucklingLengthFactorY);
    visit("BucklingLengthFactorZ", d.BucklingLengthFactorZ);
    visit("Stezenia", d.Stezenia);
    visit("BracingSpacing", d.BracingSpacing);
    visit("BracingSpacingLimit", d.BracingSpacingLimit);
    visit("optBezp", d.optBezp);
    visit("ResultLanguage", d.ResultLanguage);
    visit("Nr_znaku", d.Nr_znaku);
    visit("ShowIntermediateResults", d.ShowIntermediateResults);
    visit("DisplayFlag2", d.DisplayFlag2);
    visit("DisplayFlag3", d.DisplayFlag3);
    visit("ReservedValue1", d.ReservedValue1);
    visit("ReservedValue2", d.ReservedValue2);
    visit("ShearForceY", d.ShearForceY);
    visit("MiyValue", d.MiyValue);
    visit("MixValue", d.MixValue);
    visit("MiyFlag", d.MiyFlag);
    visit("MixFlag", d.MixFlag);
    // The walk does not look at this count. The per-scheme fields below are visited whole, whereas
    // the exit hand-over clamps the count to 1..kMaxSchemes and stops there. With a count of 2, a
    // NaN left in AxialForce[5] is still found and reported, although scheme 5 is not shown.
    visit("SchemeCount", d.SchemeCount);
    visit("CurrentScheme", d.CurrentScheme);
    // Elements are numbered by scheme, from 1: the hand-over pairs box row r with element r + 1,
    // so row 0 is scheme 1 and row 5 is scheme 6. MomentZEnd1 and ShearForceZ below follow the
    // same numbering.
    visit("AxialForce", d.AxialForce);
    visit("MomentYEnd1", d.MomentYEnd1);
    visit("MomentYEnd2", d.MomentYEnd2);
    visit("MomentYSpan", d.MomentYSpan);
    // For the tube the exit hand-over leaves this field as it is, since the tube's own dialog
    // stores it; for other profiles the box text may replace it.
    visit("MomentZEnd1", d.MomentZEnd1);
    visit("MomentZEnd2", d.MomentZEnd2);
    visit("MomentZSpan", d.MomentZSpan);
    visit("ShearForceZ", d.ShearForceZ);
    visit("SegmentMomentA", d.SegmentMomentA);
    visit("SegmentMomentB", d.SegmentMomentB);
    visit("MomentYDiagram", d.MomentYDiagram);
    visit("Przeb_Mz", d.Przeb_Mz);
    visit("LoadCharacterMy", d.LoadCharacterMy);
    visit("Charobcz", d.Charobcz);
    visit("LoadEccentricity", d.LoadEccentricity);
    visit("TransverseLoad", d.TransverseLoad);
    visit("DesignMomentY", d.DesignMomentY);
    visit("DesignMomentZ", d.DesignMomentZ);
    visit("DesignMomentYInternal", d.DesignMomentYInternal);
    visit("DesignMomentZInternal", d.DesignMomentZInternal);
    visit("AxialForceInternal", d.AxialForceInternal);
    visit("SchemeMomentZ", d.SchemeMomentZ);
    visit("GrossArea", d.GrossArea);
    visit("SecondMomentY", d.SecondMomentY);
    visit("SecondMomentZ", d.SecondMomentZ);
    visit("ProductMomentYZ", d.ProductMomentYZ);
    visit("CentroidY", d.CentroidY);
    visit("CentroidZ", d.CentroidZ);
    visit("PrincipalAxisAngle", d.PrincipalAxisAngle);
    visit("PrincipalMomentMax", d.PrincipalMomentMax);
    visit("PrincipalMomentMin", d.PrincipalMomentMin);
    visit("TorsionConstant", d.TorsionConstant);
    visit("WarpingConstant", d.WarpingConstant);
    visit("ShearCentreY", d.ShearCentreY);
    visit("ShearCentreZ", d.ShearCentreZ);
    visit("RadiusOfGyrationY", d.RadiusOfGyrationY);
    visit("RadiusOfGyrationZ", d.RadiusOfGyrationZ);
    visit("MidlineHeight", d.MidlineHeight);
    visit("MidlineFlangeWidth", d.MidlineFlangeWidth);
    visit("MidlineFlangeWidth1", d.MidlineFlangeWidth1);
    visit("MidlineFlangeWidth2", d.MidlineFlangeWidth2);
    visit("AsymmetryIntegralZ", d.AsymmetryIntegralZ);
    visit("AsymmetryIntegralY", d.AsymmetryIntegralY);
    visit("StiffenerAccumY", d.StiffenerAccumY);
    visit("StiffenerAccumZ", d.StiffenerAccumZ);
    visit("StiffenerAccumYZ", d.StiffenerAccumYZ);
    visit("ChordPoleDistance", d.ChordPoleDistance);
    visit("FlangePartArea", d.FlangePartArea);
    visit("FlangePartSecondMoment", d.FlangePartSecondMoment);
    visit("FlangePartAxisPosition", d.FlangePartAxisPosition);
    visit("TopFlangePartArea", d.TopFlangePartArea);
    visit("TopFlangePartSecondMoment", d.TopFlangePartSecondMoment);
    visit("TopFlangePartModulus", d.TopFlangePartModulus);
    visit("BottomFlangePartModulus", d.BottomFlangePartModulus);
    visit("SingleFlangeSecondMoment", d.SingleFlangeSecondMoment);
    visit("DoubleFlangeSecondMomentZ", d.DoubleFlangeSecondMomentZ);
    visit("DoubleFlangeEffectiveModulusZ", d.DoubleFlangeEffectiveModulusZ);
    visit("DoubleFlangeEffectiveSecondMomentZ", d.DoubleFlangeEffectiveSecondMomentZ);
    visit("DoubleFlangeAreaRatio", d.DoubleFlangeAreaRatio);
    visit("DoubleFlangeHalfSum", d.DoubleFlangeHalfSum);
    visit("DoubleFlangeHalfDiff", d.DoubleFlangeHalfDiff);
    visit("DoubleNeutralAxisShift", d.DoubleNeutralAxisShift);
    // These four are the bounding box, in mm, that FitDrawingWindow fits into a picture. It needs
    // each maximum above its minimum and returns nothing otherwise; a NaN in any of them makes the
    // difference NaN and ends the same way.
    visit("ExtentMinY", d.ExtentMinY);
    visit("ExtentMaxY", d.ExtentMaxY);
    visit("ExtentMinZ", d.ExtentMinZ);
    visit("ExtentMaxZ", d.ExtentMaxZ);
    visit("ElementCount", d.ElementCount);
    visit("SectionElementCount", d.SectionElementCount);
    visit("ElementGeometry", d.ElementGeometry);
    visit("ElementDescriptors", d.ElementDescriptors);
    visit("ElementThickness", d.ElementThickness);
    visit("RelativeGeometryMy", d.RelativeGeometryMy);
    visit("RelativeGeometryMz", d.RelativeGeometryMz);
    visit("FlatPartStartY", d.FlatPartStartY);
    visit("FlatPartStartZ", d.FlatPartStartZ);
    visit("FlatPartEndY", d.FlatPartEndY);
    visit("FlatPartEndZ", d.FlatPartEndZ);
    visit("EffectivePartCoords", d.EffectivePartCoords);
    visit("StiffenerCount", d.StiffenerCount);
    visit("SectionStiffenerCount", d.SectionStiffenerCount);
    visit("StiffenerFirstElement", d.StiffenerFirstElement);
    visit("StiffenerLastElement", d.StiffenerLastElement);
    visit("StiffenerArea", d.StiffenerArea);
    visit("StiffenerCentroidY", d.StiffenerCentroidY);
    visit("StiffenerCentroidZ", d.StiffenerCentroidZ);
    visit("StiffenerSecondMomentY", d.StiffenerSecondMomentY);
    visit("StiffenerSecondMomentZ", d.StiffenerSecondMomentZ);
    visit("StiffenerProductMomentYZ", d.StiffenerProductMomentYZ);
    visit("StiffenerSecondMomentTheta", d.StiffenerSecondMomentTheta);
    visit("StiffenerReducedThickness", d.StiffenerReducedThickness);
    visit("StiffenerDistanceB", d.StiffenerDistanceB);
    visit("WebStiffenerSecondMoment", d.WebStiffenerSecondMoment);
    visit("EffectiveArea", d.EffectiveArea);
    visit("EffectiveSecondMomentY", d.EffectiveSecondMomentY);
    visit("EffectiveSecondMomentZ", d.EffectiveSecondMomentZ);
    visit("EffectiveProductMomentYZ", d.EffectiveProductMomentYZ);
    visit("EffectiveSectionCentroidY", d.EffectiveSectionCentroidY);
    visit("EffectiveSectionCentroidZ", d.EffectiveSectionCentroidZ);
    visit("CorrectedMoments", d.CorrectedMoments);
    visit("EndMomentRatioY", d.EndMomentRatioY);
    visit("EquivalentMomentFactorY", d.EquivalentMomentFactorY);
    visit("EndMomentRatioZ", d.EndMomentRatioZ);
    visit("EquivalentMomentFactorZ", d.EquivalentMomentFactorZ);
    visit("LtbMethod", d.LtbMethod);
    visit("CriticalMoment", d.CriticalMoment);
    visit("CorrectionFactorKc", d.CorrectionFactorKc);
    visit("SlendernessY", d.SlendernessY);
    visit("SlendernessZ1", d.SlendernessZ1);
    visit("SlendernessZ2", d.SlendernessZ2);
    visit("SlendernessLT", d.SlendernessLT);
    visit("PhiY", d.PhiY);
    visit("PhiZ1", d.PhiZ1);
    visit("PhiZ2", d.PhiZ2);
    visit("PhiLT", d.PhiLT);
    visit("ChiY", d.ChiY);
    visit("ChiZ1", d.ChiZ1);
    visit("ChiZ2", d.ChiZ2);
    visit("ChiLT", d.ChiLT);
    visit("InteractionKyy", d.InteractionKyy);
    visit("InteractionKzz", d.InteractionKzz);
    visit("InteractionKyz", d.InteractionKyz);
    visit("InteractionKzy", d.InteractionKzy);
    visit("InteractionKyz2", d.InteractionKyz2);
    visit("InteractionKzz2", d.InteractionKzz2);
    visit("ShearForceZInternal", d.ShearForceZInternal);
    visit("ShearResistance", d.ShearResistance);
    visit("ShearUtilisation", d.ShearUtilisation);
    visit("ShearReductionRho", d.ShearReductionRho);
    visit("EffectiveModulusYTop", d.EffectiveModulusYTop);
    visit("EffectiveModulusYBottom", d.EffectiveModulusYBottom);
    visit("EffectiveModulusYMin", d.EffectiveModulusYMin);
    visit("EffectiveModulusZMin", d.EffectiveModulusZMin);
    visit("EffectiveModulusZ1", d.EffectiveModulusZ1);
    visit("EffectiveModulusZ2", d.EffectiveModulusZ2);
    visit("TopFlangeMomentMy", d.TopFlangeMomentMy);
    visit("TopFlangeMomentLoad", d.TopFlangeMomentLoad);
    visit("TopFlangeMomentMz", d.TopFlangeMomentMz);
    visit("BottomFlangeMomentMy", d.BottomFlangeMomentMy);
    visit("BottomFlangeMomentLoad", d.BottomFlangeMomentLoad);
    visit("BottomFlangeMomentMz", d.BottomFlangeMomentMz);
    visit("TopFlangeUsesFya", d.TopFlangeUsesFya);
    visit("BottomFlangeUsesFya", d.BottomFlangeUsesFya);
    visit("CheckNoteShearQy", d.CheckNoteShearQy);
    visit("CheckNoteShearQx", d.CheckNoteShearQx);
    visit("CurrentSupport", d.CurrentSupport);
    visit("SupportType", d.SupportType);
    visit("SupportCategory", d.SupportCategory);
    visit("SupportBearingLength", d.SupportBearingLength);
    visit("SupportMoment", d.SupportMoment);
    visit("SupportForce", d.SupportForce);
    visit("SupportShear", d.SupportShear);
    visit("SupportEndDistance", d.SupportEndDistance);
    visit("SupportChecked", d.SupportChecked);
    visit("SupportSymbol", d.SupportSymbol);
    visit("SupportCripplingResistance", d.SupportCripplingResistance);
    visit("SupportEffectiveBearingLength", d.SupportEffectiveBearingLength);
    visit("CripplingK", d.CripplingK);
    visit("CripplingK1", d.CripplingK1);
    visit("CripplingK2", d.CripplingK2);
    visit("CripplingK3", d.CripplingK3);
    visit("CripplingK4", d.CripplingK4);
    visit("CripplingK5", d.CripplingK5);
    // The order is K5, K7, K5Star, K6, not numerical, because the list follows the declarations.
    // Sorting it would reorder a dump and change what the finite check returns: with K7 and K6
    // both NaN, the name given is "CripplingK7", the first one visited.
    visit("CripplingK7", d.CripplingK7);
    visit("CripplingK5Star", d.CripplingK5Star);
    visit("CripplingK6", d.CripplingK6);
    visit("CripplingResistanceByMethod", d.CripplingResistanceByMethod);
    visit("FlangeSupportScheme", d.FlangeSupportScheme);
    visit("FreeFlangeCoefDistributed", d.FreeFlangeCoefDistributed);
    visit("FreeFlangeCoefConcentrated", d.FreeFlangeCoefConcentrated);
    visit("TopFlangeRestrained", d.TopFlangeRestrained);
    visit("ReportHeadings", d.ReportHeadings);
    visit("ReportTexts", d.ReportTexts);
    visit("LoadedLanguage", d.LoadedLanguage);
    visit("CheckOk", d.CheckOk);
    visit("ContinueCalculation", d.ContinueCalculation);
    visit("ShowSectionWindow", d.ShowSectionWindow);
    visit("ElementRho", d.ElementRho);
    visit("ElementWidth", d.ElementWidth);
    visit("Epsilon", d.Epsilon);
    visit("EffectiveInertiaMy", d.EffectiveInertiaMy);
    visit("EffectiveInertiaMz", d.EffectiveInertiaMz);
    visit("EffectiveCentroidWallX", d.EffectiveCentroidWallX);
    // A new member goes at the place where DesignData declares it, which need not be here at the
    // end. Leaving one out still compiles: it is then absent from the walk, and a NaN in it is not
    // noticed by firstNotFiniteReal.
    visit("EffectiveCentroidWallY", d.EffectiveCentroidWallY);
}

/// Calls visit(name, value) for every float and double of the design data: plain fields and each
/// element of their arrays of one or two dimensions.
template <class Data, class Visitor>
void visitDesignDataReals(Data &d, Visitor &&visit)
{
    // The fields are passed as `d` holds them: writable unless `d` is const.
    visitDesignDataFields(d, [&](const char *name, auto &field) {
        using F = std::decay_t<decltype(field)>;
        // The decayed type is needed because decltype(field) is a reference, and
        // is_floating_point_v is false for a reference such as double &. Fields of integer, bool
        // or enum type match neither branch and are passed over without a call.
        if constexpr (std::is_floating_point_v<F>) {
            visit(name, field);
        } else if constexpr (requires {
                                 field.size();
                                 field[0];
                             }) {
            // Only a field with size() and [] gets here. A plain C array has no size() and would
            // be skipped silently, so an array of reals has to be a std::array, std::vector or
            // similar. An empty container gives no calls. The elements are bound by reference so
            // that the visitor can change them; a std::vector<bool> would not compile here, as its
            // elements come out as temporaries.
            for (auto &e : field) {
                using E = std::decay_t<decltype(e)>;
                // A one-dimensional array ends in the first branch and a two-dimensional one in
                // the second, row by row: 3 rows of 2 doubles give six calls under one name. Text
                // passes through without a call: the characters of a string have no size(), and an
                // array of strings does reach the inner loop, since a char plus 0.0 is valid, but
                // its characters fail the last type test.
                if constexpr (std::is_floating_point_v<E>)
                    visit(name, e);
                else if constexpr (requires {
                                       e.size();
                                       e[0] + 0.0;
                                   })
                    for (auto &x : e)
                        if constexpr (std::is_floating_point_v<std::decay_t<decltype(x)>>)
                            visit(name, x);
            }
        }
    });
}

/// The first field of the design data holding a real that is not finite (NaN or infinity); ""
/// when every real is finite. The calculation run stops on one before its report is composed.
inline std::string firstNotFiniteReal(const DesignData &d)
{
    // Empty doubles as "nothing found yet", which works because the list has no empty name.
    std::string bad;
    // The value is taken by copy, as it is only read; auto lets the same lambda serve float and
    // double.
    visitDesignDataReals(d, [&](const char *name, auto v) {
        // The walk cannot be stopped early, so the empty test keeps the first name and ignores
        // later ones. If Thickness is NaN and AxialForce[3] is infinite, the result is
        // "Thickness"; once that is put right, it is "AxialForce", without the index.
        if (bad.empty() && !std::isfinite(v))
            bad = name;
    });
    return bad;
}

} // namespace lm::design
