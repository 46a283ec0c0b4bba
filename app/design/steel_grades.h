#pragma once

#include "app/design/design_data.h"

#include <array>
#include <optional>

namespace lm::design {

/// One entry of the steel list: its list text and nominal strengths (N/mm2).
struct SteelGrade
{
    const char *name;
    float fyb;
    float fu;
};

inline constexpr int kSteelGradeCount = 36;
/// The last entry, "inna stal": the user's own steel from the dialog GM8.
inline constexpr int kUserSteelGrade = 36;

/// The steel list in its order; element i is grade `Nrstali` = i + 1. The user steel's
/// strengths are 0 here (they come from GM8).
const std::array<SteelGrade, kSteelGradeCount> &steelGrades();

/// The grade for `Nrstali` 1..36, nothing outside.
std::optional<SteelGrade> steelGrade(int nrstali);

/// What the main window does after `SetSteelGrade`.
enum class SteelGradeFollowUp {
    None,
    /// Grade 36: show GM8 modally, then disable the calculate button `cmdOblicz`.
    ShowUserSteelDialog
};

/// Turns the steel list's selection into `Nrstali`, `SteelName`, `YieldStrength` and
/// `UltimateStrength`. `selectedIndex` is the list position (0..35), or nothing when no entry is
/// selected, in which case `Nrstali` keeps its value (the one read from LM.cfg). A `Nrstali`
/// outside 1..36 changes nothing else.
SteelGradeFollowUp SetSteelGrade(DesignData &d, std::optional<int> selectedIndex);

} // namespace lm::design
