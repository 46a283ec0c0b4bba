#pragma once

#include "app/design/design_data.h"
#include "app/design/profile_codes.h"

#include <array>
#include <string>

namespace lm::design {

/// The items of icbProfil: text and profile code, in list order.
struct ProfileItem
{
    const char *text;
    Int16 code;
};

inline constexpr std::array<ProfileItem, 8> kProfileItems{{
    {"Ceownik 4-gięty", kLippedChannel},
    {"Ceownik 6-gięty(C+)", kDoubleLipChannel},
    {"Sigma", kSigmaProfile},
    {"Zetownik 4-gięty(Z+)", kDoubleLipZ},
    {"Rura prostokątna (RHS)", kTubeProfile},
    {"2 Ceowniki 4-gięte(2C)", kPairLippedChannel},
    {"2 Ceowniki 6-gięte(2C+)", kPairDoubleLipChannel},
    {"2 Sigmy", kPairSigma},
}};

/// List index (0..7) of a profile code; -1 for a code that is not one of the eight.
int profileItemIndex(Int16 code);

/// What the section-geometry tab shows for a profile: the captions of Label4(1)..Label4(4),
/// the number of dimension rows after the height, the lip caption, and the derived fields.
struct ProfileInputs
{
    std::array<const char *, 4> captions;
    int rows;
    const char *lipCaption;
    Int16 bendRadiusCount;
    Int16 family;
    bool hasEdgeStiffener;
    Flag hasLipAngle;
};

/// The row of the profile code; an unknown code gets the lipped channel's row.
const ProfileInputs &profileInputs(Int16 code);

/// Free-flange coefficients of a support scheme (distributed, concentrated load).
struct FlangeCoefficients
{
    float distributed;
    float concentrated;
};

/// Single-span schemes of icbSchemat, items 1..3 in elements 0..2.
inline constexpr std::array<FlangeCoefficients, 3> kSingleSpanCoefficients{{
    {0.125f, 0.25f},
    {-0.125f, -0.1875f},
    {-0.0833f, 0.125f},
}};

/// Multi-span schemes of cmbSchemat between braces, positions 1..7 in elements 0..6.
struct MultiSpanScheme
{
    const char *text;
    FlangeCoefficients coefficients;
};

inline constexpr std::array<MultiSpanScheme, 7> kMultiSpanSchemes{{
    {"1 stężenie w przęśle belki 1-przęsłowej", {0.125f, 0.0f}},
    {"1 stężenie w przęśle belki 2-przęsłowej", {-0.107f, 0.0f}},
    {"1 stężenie w przęśle belki 3-przęsłowej", {-0.1053f, 0.0f}},
    {"2 stężenia w przęśle belki 1-przęsłowej", {-0.1f, 0.175f}},
    {"2 stężenia w przęśle belki 2-przęsłowej", {-0.1056f, 0.1707f}},
    {"2 stężenia w przęśle belki 3-przęsłowej", {-0.1056f, 0.1707f}},
    {"3 stężenia w przęśle", {-0.1057f, 0.0f}},
}};

// How the refusal of a whole-number box names the box.
inline constexpr const char *kSchemeCountWhat = "Liczba przypadków obciążenia";
inline constexpr const char *kLengthWhat = "Długość elementu";
inline constexpr const char *kSpacingWhat = "Rozstaw stężeń";

// Names of the installed pictures (files pictures/<name>.svg).
std::string profilePictureName(Int16 code);                     ///< ilsProfil
std::string sketchPictureName(bool oneRadius, Int16 code);      ///< ilsProfiw / ilsProfilwr
std::string supportPictureName(Int16 kodPodparcia, Int16 code); ///< ilsPodpar0/1, code - 4
std::string signPictureName(Int16 nrZnaku);                     ///< ilsZnaki, Nr_znaku + 1
std::string flangeSchemePictureName(int item);                  ///< ilsB, 1..3

} // namespace lm::design
