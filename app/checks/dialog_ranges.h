#pragma once

// The ranges of the values the run's dialogs take, and their refusals. Each is wide enough for
// any cold-formed member the checks are meant for, and narrow enough that every value stays a
// finite single-precision number through the checks (a moment in Nmm is the kNm value times
// 10^6) and through LM.cfg, which keeps some of them as whole tenths or hundredths. Each box's
// name is the one its messages give it (a text that is no number, an empty box), as the range
// texts name it.

#include "app/design/value_ranges.h"

#include <string>
#include <string_view>

namespace lm::checks {

using design::ValueRange;

/// The name of a box in the row of scheme s of LM_SkrB or LM_MzRHS: its caption and the row's
/// label, e.g. "Mimośród obciążenia e (2. schemat obc.)".
inline std::string schemeRowBoxName(std::string_view caption, int s)
{
    return std::string(caption) + " (" + std::to_string(s) + ". schemat obc.)";
}

/// kc of EN 1993-1-1 Table 6.6 is never below 0.6 (psi = -1); above 1 it only lengthens the
/// member, which is on the safe side, up to ten times its length.
inline constexpr ValueRange kKcRange{0.6f, 10.0f, ""};
inline constexpr const char *kKcBox = "Współczynnik poprawkowy kc";
inline constexpr const char *kKcOutOfRangeText =
    "Współczynnik poprawkowy kc musi leżeć w przedziale od 0.6 do 10.";

/// Mcr typed in the LTB dialogs, kNm; below the least one the dialogs' own message stands.
inline constexpr ValueRange kCriticalMomentRange{0.05f, 100000.0f, "kNm"};
inline constexpr const char *kCriticalMomentBox = "Moment krytyczny Mcr";
inline constexpr const char *kCriticalMomentOutOfRangeText =
    "Moment krytyczny Mcr musi leżeć w przedziale od 0.05 do 100000 kNm.";

/// LM_SkrB: the governing transverse load, kN/m or kN, and its eccentricity, mm; a box's name
/// also gives its row (governing_load_dialog.h).
inline constexpr ValueRange kTransverseLoadRange{-10000.0f, 10000.0f, "kN/m lub kN"};
inline constexpr const char *kTransverseLoadBox = "Obciążenie miarodajne";

/// The range refusal of the load box named `box` (as its other messages name it, row
/// included), e.g. "Obciążenie miarodajne qz (1. schemat obc.) musi leżeć w przedziale od -10000
/// do 10000 (kN/m lub kN).".
inline std::string transverseLoadOutOfRangeText(std::string_view box)
{
    return std::string(box) + " musi leżeć w przedziale od -10000 do 10000 (kN/m lub kN).";
}

inline constexpr ValueRange kLoadEccentricityRange{-1000.0f, 1000.0f, "mm"};
inline constexpr const char *kLoadEccentricityBox = "Mimośród obciążenia e";

inline std::string loadEccentricityOutOfRangeText(std::string_view box)
{
    return std::string(box) + " musi leżeć w przedziale od -1000 do 1000 mm.";
}

/// LM_MzRHS: the weak-axis moments at the ends and in the span, kNm; the moments and forces
/// take the main window's ranges, so a value one window takes no other refuses. The boxes are
/// named after their column headings Mz.1, Mz.2 and Mz.s, and their row.
inline constexpr ValueRange kTubeMomentZRange = design::kMomentRange;
inline constexpr const char *kTubeMomentZBoxes[3] = {
    "Moment zginający Mz.1", "Moment zginający Mz.2", "Moment zginający Mz.s"};

/// The range refusal of the moment box named `box`, e.g. "Moment zginający Mz.2 (1. schemat
/// obc.) musi leżeć w przedziale od -100000 do 100000 kNm.".
inline std::string tubeMomentZOutOfRangeText(std::string_view box)
{
    return std::string(box) + " musi leżeć w przedziale od -100000 do 100000 kNm.";
}

/// The support dialogs: ss and c are never longer than the longest member (32767 mm); below
/// their least values the dialogs' own messages stand.
inline constexpr ValueRange kBearingLengthRange{10.0f, 32767.0f, "mm"};
inline constexpr const char *kBearingLengthBox = "Szerokość podpory ss";
inline constexpr const char *kBearingLengthOutOfRangeText =
    "Szerokość podpory ss musi leżeć w przedziale od 10 do 32767 mm.";
inline constexpr ValueRange kEndDistanceRange{40.0f, 32767.0f, "mm"};
inline constexpr const char *kEndDistanceBox = "Odległość końca elementu od skraju podpory c";
inline constexpr const char *kEndDistanceOutOfRangeText =
    "Odległość końca elementu od skraju podpory c musi leżeć w przedziale od 40 do 32767 mm.";
inline constexpr ValueRange kSupportMomentRange = design::kMomentRange;
inline constexpr const char *kSupportMomentBox = "Moment zginający na podporze My,Ed";
inline constexpr const char *kSupportMomentOutOfRangeText =
    "Moment zginający na podporze My,Ed musi leżeć w przedziale od -100000 do 100000 kNm.";
/// The reaction F and the shear force V beside the support, kN, as their magnitudes.
inline constexpr ValueRange kSupportForceRange{0.0f, design::kForceRange.high, "kN"};
inline constexpr const char *kSupportForceBox = "Siła skupiona (reakcja) FEd";
inline constexpr const char *kSupportShearBox = "Siła poprzeczna przy podporze VEd,1";
inline constexpr const char *kSupportForceOutOfRangeText =
    "Siła skupiona (reakcja) FEd musi leżeć w przedziale od -100000 do 100000 kN.";
inline constexpr const char *kSupportShearOutOfRangeText =
    "Siła poprzeczna przy podporze VEd,1 musi leżeć w przedziale od -100000 do 100000 kN.";

} // namespace lm::checks
