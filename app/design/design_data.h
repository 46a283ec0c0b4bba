#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lm::design {

// The data model's element types: integers and flags are 16-bit (flags hold -1 true, 0 false),
// reals are single precision; only five fields are double.
using Int16 = std::int16_t;
using Flag = std::int16_t;
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

/// An array declared (0 To N): N + 1 elements, element 0 unused unless its field says otherwise.
template <typename T, std::size_t N>
using Arr = std::array<T, N + 1>;
/// An array declared (0 To N, 0 To M), indexed [first][second].
template <typename T, std::size_t N, std::size_t M>
using Arr2 = std::array<std::array<T, M + 1>, N + 1>;

/// Second moments and product moment in wall-model axes (x horizontal, y vertical), mm^4.
struct InertiaTriple
{
    float Jx = 0;
    float Jy = 0;
    float Jxy = 0;
};

/// Force types of the per-force-type arrays (1..3); the per-scheme tables use these minus one.
enum ForceType : int {
    ForceN = 1,
    ForceMy = 2,
    ForceMz = 3
};

/// Largest counts the model is sized for.
constexpr int kMaxSchemes = 6;
constexpr int kMaxSupports = 12;
constexpr int kMaxElements = 56;
constexpr int kMaxStiffeners = 20;
/// Elements of one profile that `ElementDescriptors` describes (the pair's second profile repeats
/// them).
constexpr int kMaxProfileElements = 30;

/// The one program-wide set of variables of the main program, with the main window's working
/// data. Owned by the application and passed by reference; every window and procedure reads and
/// writes the fields directly. Per-scheme arrays use elements 1..6, per-support 1..12,
/// per-element 1..56, per-stiffener 1..20; `LoadCharacterMy` and `Charobcz` hold scheme s in
/// element s - 1. Inputs keep screen units (mm, kN, kNm, kN/m, N/mm2, degrees); computed values
/// use N, N mm, mm, mm2, mm4, mm6 as each comment says.
struct DesignData
{
    // ---- ReportHeader
    std::string ReportHeaderLine1;
    std::string ReportHeaderLine2;
    Int16 FirstPageNumber = 0;

    // ---- SectionInput
    Int16 ProfileType = 0;     ///< 6 C, 7 C+, 8 Sigma, 10 Z+, 12 RHS, 14 2C, 15 2C+, 19 2 Sigma
    float Thickness = 0;       ///< t, mm
    float BendRadius = 0;      ///< inner r of every bend, mm
    Arr<float, 5> BendRadii{}; ///< r1..r5 when AllRadiiEqual is 0, mm
    Int16 AllRadiiEqual = 0;
    Int16 BendRadiusCount = 0;
    float SectionHeight = 0; ///< outside h, mm
    float FlangeWidth = 0;   ///< outside b (Z+: b1), mm
    float LipLength = 0;     ///< c (C+: return dy; Z+: cz), mm
    float DimensionD = 0;    ///< C+: lip depth D; Sigma: stiffener vertex depth; Z+: b2, mm
    float DimensionE = 0;    ///< Sigma web stiffener E, mm
    float DimensionF = 0;    ///< Sigma web stiffener F, mm
    float SpareDimension = 0;
    float LipAngle = 0; ///< degrees
    bool HasEdgeStiffener = false;
    Flag HasLipAngle = 0;
    Int16 ProfileFamily = 0;
    Int16 Kod_podparcia = 0; ///< 0 bears through the flange, 1 through the web
    Int16 ProfileCount = 0;  ///< 1 single, 2 back-to-back pair

    // ---- Material
    Int16 Nrstali = 0; ///< 1..36, 36 is the user steel
    std::string SteelName;
    float YieldStrength = 0;        ///< fyb, N/mm2
    float UltimateStrength = 0;     ///< fu, N/mm2
    float AverageYieldStrength = 0; ///< fya, N/mm2
    Int16 Technologia = 0;          ///< k: 7 roll forming, 5 other forming

    // ---- MemberSettings
    Int16 Dlugosc = 0; ///< member length, whole mm
    float BucklingLengthFactorY = 0;
    float BucklingLengthFactorZ = 0;
    Int16 Stezenia = 0;       ///< 1 braced against lateral-torsional buckling
    Int16 BracingSpacing = 0; ///< whole mm
    Int16 BracingSpacingLimit = 0;
    Int16 optBezp = 0;        ///< 1 stress equals fyb, 2 stays below fyb
    Int16 ResultLanguage = 0; ///< 0 Polish, 2 English, 3 French, 4 German
    Int16 Nr_znaku = 0;       ///< sign-convention picture 0..2

    // ---- Values that only pass through the settings file
    Int16 ShowIntermediateResults = 0;
    Int16 DisplayFlag2 = 0;
    Int16 DisplayFlag3 = 0;
    Int16 ReservedValue1 = 0;
    Int16 ReservedValue2 = 0;
    Arr<float, 6> ShearForceY{}; ///< kN
    Arr<float, 6> MiyValue{};
    Arr<float, 6> MixValue{};
    Arr<Int16, 6> MiyFlag{};
    Arr<Int16, 6> MixFlag{};

    // ---- LoadScheme (index = scheme number)
    Int16 SchemeCount = 0;
    Int16 CurrentScheme = 0;
    Arr<float, 6> AxialForce{};         ///< N, kN, negative is compression
    Arr<float, 6> MomentYEnd1{};        ///< kNm
    Arr<float, 6> MomentYEnd2{};        ///< kNm
    Arr<float, 6> MomentYSpan{};        ///< kNm
    Arr<float, 6> MomentZEnd1{};        ///< kNm
    Arr<float, 6> MomentZEnd2{};        ///< kNm
    Arr<float, 6> MomentZSpan{};        ///< kNm
    Arr<float, 6> ShearForceZ{};        ///< kN
    Arr<float, 6> SegmentMomentA{};     ///< kNm
    Arr<float, 6> SegmentMomentB{};     ///< kNm
    Arr2<Int16, 6, 2> MomentYDiagram{}; ///< type of scheme s in [s][1]: 0 A, 1 B, 2 C
    Arr<Int16, 6> Przeb_Mz{};
    Arr<Int16, 5> LoadCharacterMy{};       ///< scheme s in element s - 1
    Arr<Int16, 5> Charobcz{};              ///< scheme s in element s - 1
    Arr<float, 6> LoadEccentricity{};      ///< mm
    Arr<float, 6> TransverseLoad{};        ///< kN/m or kN
    Arr<float, 6> DesignMomentY{};         ///< kNm
    Arr<float, 6> DesignMomentZ{};         ///< kNm
    Arr<float, 6> DesignMomentYInternal{}; ///< N mm
    Arr<float, 6> DesignMomentZInternal{}; ///< N mm
    Arr<float, 6> AxialForceInternal{};    ///< N
    Arr<float, 6> SchemeMomentZ{};         ///< kNm

    // ---- GrossSection
    float GrossArea = 0;       ///< mm2
    float SecondMomentY = 0;   ///< mm4
    float SecondMomentZ = 0;   ///< mm4
    float ProductMomentYZ = 0; ///< mm4
    float CentroidY = 0;
    float CentroidZ = 0;
    float PrincipalAxisAngle = 0; ///< rad
    float PrincipalMomentMax = 0;
    float PrincipalMomentMin = 0;
    float TorsionConstant = 0; ///< mm4
    float WarpingConstant = 0; ///< mm6
    float ShearCentreY = 0;    ///< relative to the centroid, mm
    float ShearCentreZ = 0;
    float RadiusOfGyrationY = 0;
    float RadiusOfGyrationZ = 0;
    float MidlineHeight = 0;
    float MidlineFlangeWidth = 0;
    float MidlineFlangeWidth1 = 0;
    float MidlineFlangeWidth2 = 0;
    float AsymmetryIntegralZ = 0; ///< mm5
    float AsymmetryIntegralY = 0; ///< mm5
    float StiffenerAccumY = 0;
    float StiffenerAccumZ = 0;
    float StiffenerAccumYZ = 0;
    float ChordPoleDistance = 0;

    // ---- FreeFlangePart
    float FlangePartArea = 0;
    float FlangePartSecondMoment = 0;
    float FlangePartAxisPosition = 0;
    float TopFlangePartArea = 0;
    float TopFlangePartSecondMoment = 0;
    float TopFlangePartModulus = 0;
    float BottomFlangePartModulus = 0;
    float SingleFlangeSecondMoment = 0;
    float DoubleFlangeSecondMomentZ = 0;
    double DoubleFlangeEffectiveModulusZ = 0;
    double DoubleFlangeEffectiveSecondMomentZ = 0;
    double DoubleFlangeAreaRatio = 0;
    float DoubleFlangeHalfSum = 0;
    float DoubleFlangeHalfDiff = 0;
    float DoubleNeutralAxisShift = 0;

    // ---- SectionExtent (mid-line points, mm)
    float ExtentMinY = 0;
    float ExtentMaxY = 0;
    float ExtentMinZ = 0;
    float ExtentMaxZ = 0;

    // ---- WallModel
    Int16 ElementCount = 0;
    Int16 SectionElementCount = 0;
    /// Columns 1..5: a wall x1, y1, x2, y2, direction angle; a bend start angle, sweep,
    /// centre x, centre y, mid-line radius.
    Arr2<float, 56, 5> ElementGeometry{};
    /// Columns 1..5: kind (0 straight), stiffener mark, wall number, carrying wall, wall type.
    Arr2<Int16, kMaxProfileElements, 6> ElementDescriptors{};
    Arr<float, 56> ElementThickness{};
    Arr2<float, 56, 6> RelativeGeometryMy{};
    Arr2<float, 56, 6> RelativeGeometryMz{};
    Arr<float, 56> FlatPartStartY{};
    Arr<float, 56> FlatPartStartZ{};
    Arr<float, 56> FlatPartEndY{};
    Arr<float, 56> FlatPartEndZ{};
    /// [scheme 1..6][force type 1..3][coordinate 1..4][part 1..64]: P1 (1, 2) and P2 (3, 4).
    std::array<std::array<Arr2<float, 4, 64>, 4>, 7> EffectivePartCoords{};

    // ---- StiffenerGroup (index = stiffener group)
    Int16 StiffenerCount = 0;
    Int16 SectionStiffenerCount = 0;
    Arr<Int16, 20> StiffenerFirstElement{};
    Arr<Int16, 20> StiffenerLastElement{};
    Arr<float, 20> StiffenerArea{};
    Arr<float, 20> StiffenerCentroidY{};
    Arr<float, 20> StiffenerCentroidZ{};
    Arr<float, 20> StiffenerSecondMomentY{};
    Arr<float, 20> StiffenerSecondMomentZ{};
    Arr<float, 20> StiffenerProductMomentYZ{};
    Arr<float, 20> StiffenerSecondMomentTheta{};
    Arr<float, 20> StiffenerReducedThickness{};
    Arr<float, 4> StiffenerDistanceB{};
    Arr<float, 6> WebStiffenerSecondMoment{}; ///< per scheme

    // ---- EffectiveSection ([scheme][force type 0 N, 1 My, 2 Mz])
    Arr2<float, 6, 2> EffectiveArea{};
    Arr2<float, 6, 2> EffectiveSecondMomentY{};
    Arr2<float, 6, 2> EffectiveSecondMomentZ{};
    Arr2<float, 6, 2> EffectiveProductMomentYZ{};
    Arr<float, 3> EffectiveSectionCentroidY{}; ///< per force type 1..3
    Arr<float, 3> EffectiveSectionCentroidZ{};

    // ---- SchemeResult (per scheme unless noted)
    Arr2<float, 2, 6> CorrectedMoments{}; ///< [1][s] My, [2][s] Mz, N mm
    Arr<float, 6> EndMomentRatioY{};
    Arr<float, 6> EquivalentMomentFactorY{};
    Arr<float, 6> EndMomentRatioZ{};
    Arr<float, 6> EquivalentMomentFactorZ{};
    Arr<Int16, 6> LtbMethod{};
    Arr<float, 6> CriticalMoment{}; ///< kNm
    Arr<float, 6> CorrectionFactorKc{};
    Arr<float, 6> SlendernessY{};
    Arr<float, 6> SlendernessZ1{};
    Arr<float, 6> SlendernessZ2{};
    Arr<float, 6> SlendernessLT{};
    Arr<float, 6> PhiY{};
    Arr<float, 6> PhiZ1{};
    Arr<float, 6> PhiZ2{};
    Arr<float, 6> PhiLT{};
    Arr<float, 6> ChiY{};
    Arr<float, 6> ChiZ1{};
    Arr<float, 6> ChiZ2{};
    Arr<float, 6> ChiLT{};
    Arr<float, 6> InteractionKyy{};
    Arr<float, 6> InteractionKzz{};
    Arr<float, 6> InteractionKyz{};
    Arr<float, 6> InteractionKzy{};
    Arr<float, 6> InteractionKyz2{};
    Arr<float, 6> InteractionKzz2{};
    Arr<float, 6> ShearForceZInternal{}; ///< N
    Arr<float, 6> ShearResistance{};     ///< N
    Arr<float, 6> ShearUtilisation{};
    Arr<float, 6> ShearReductionRho{};
    Arr<float, 6> EffectiveModulusYTop{}; ///< mm3
    Arr<float, 6> EffectiveModulusYBottom{};
    Arr<float, 6> EffectiveModulusYMin{};
    Arr<float, 6> EffectiveModulusZMin{};
    Arr<float, 6> EffectiveModulusZ1{};
    Arr<float, 6> EffectiveModulusZ2{};
    Arr<float, 6> TopFlangeMomentMy{}; ///< kNm
    Arr<float, 6> TopFlangeMomentLoad{};
    Arr<float, 6> TopFlangeMomentMz{};
    Arr<float, 6> BottomFlangeMomentMy{};
    Arr<float, 6> BottomFlangeMomentLoad{};
    Arr<float, 6> BottomFlangeMomentMz{};
    Arr<Int16, 6> TopFlangeUsesFya{};
    Arr<Int16, 6> BottomFlangeUsesFya{};
    Arr<std::string, 6> CheckNoteShearQy{};
    Arr<std::string, 6> CheckNoteShearQx{};

    // ---- SupportPoint (index = support point; 2s - 1 and 2s belong to scheme s)
    Int16 CurrentSupport = 0;
    Arr<Int16, 12> SupportType{};
    Arr<Int16, 12> SupportCategory{};
    Arr<float, 12> SupportBearingLength{}; ///< mm
    Arr<float, 12> SupportMoment{};        ///< kNm
    Arr<float, 12> SupportForce{};         ///< kN
    Arr<float, 12> SupportShear{};         ///< kN
    Arr<float, 12> SupportEndDistance{};   ///< mm
    Arr<Flag, 12> SupportChecked{};
    Arr<std::string, 12> SupportSymbol{};
    Arr<float, 12> SupportCripplingResistance{}; ///< kN
    Arr<float, 12> SupportEffectiveBearingLength{};
    Arr<float, 12> CripplingK{};
    Arr<float, 12> CripplingK1{};
    Arr<float, 12> CripplingK2{};
    Arr<float, 12> CripplingK3{};
    Arr<float, 12> CripplingK4{};
    Arr<float, 12> CripplingK5{};
    Arr<float, 12> CripplingK7{};
    Arr<double, 12> CripplingK5Star{};
    Arr<double, 12> CripplingK6{};
    Arr<float, 2> CripplingResistanceByMethod{}; ///< N

    // ---- FreeFlangeSettings
    std::array<Int16, 2> FlangeSupportScheme{}; ///< both elements used
    float FreeFlangeCoefDistributed = 0;
    float FreeFlangeCoefConcentrated = 0;
    Int16 TopFlangeRestrained = 0;

    // ---- Result-language tables
    Arr<std::string, 7> ReportHeadings{};
    Arr<std::string, 73> ReportTexts{};
    Int16 LoadedLanguage = 0;

    // ---- Run-control flags
    Flag CheckOk = 0;
    Flag ContinueCalculation = 0;
    Flag ShowSectionWindow = 0;

    // ---- Working data of the main window, shared by the run and the member checks
    Arr2<float, 3, 56> ElementRho{}; ///< [force type 1..3][element]
    Arr<float, 56> ElementWidth{};   ///< mm
    float Epsilon = 0;
    InertiaTriple EffectiveInertiaMy;
    InertiaTriple EffectiveInertiaMz;
    Arr<float, 3> EffectiveCentroidWallX{}; ///< per force type 1..3
    Arr<float, 3> EffectiveCentroidWallY{};
};

} // namespace lm::design
