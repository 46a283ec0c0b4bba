#pragma once

#include "app/design/design_data.h"

#include <array>
#include <string>

namespace lm::design {

/// The patterns the main window's boxes show their fields with: the window fills its boxes with
/// them and the exit compares what the boxes hold with them.
inline constexpr const char *kThicknessPattern = "##0.0#";
inline constexpr const char *kRadiusPattern = "##0.0";
inline constexpr const char *kRadiiPattern = "####0.0#";
inline constexpr const char *kSizePattern = "###0.0";     ///< h and b
inline constexpr const char *kDimensionPattern = "##0.0"; ///< D, E, F, the spare, c, the angle
inline constexpr const char *kLoadPattern = "####0.00";
inline constexpr const char *kLengthPattern = "####0";
inline constexpr const char *kFactorPattern = "0.000";
inline constexpr const char *kCoefficientPattern = "#0.0000";

/// The main window's boxes whose value LM.cfg keeps from the design data, as they show (UTF-8).
/// Rows r = scheme - 1.
struct HandOverBoxes
{
    std::string Text2;                   ///< thickness t
    std::array<std::string, 6> Text3{};  ///< the common radius r, then r1..r5
    std::array<std::string, 7> Text4{};  ///< h, b, D, E, F, the spare dimension, the lip c
    std::string Text14;                  ///< lip angle
    std::array<std::string, 6> Text5{};  ///< N
    std::array<std::string, 6> Text7{};  ///< Mz (end 1)
    std::array<std::string, 6> Text9{};  ///< Vz
    std::string Text10;                  ///< member length
    std::array<std::string, 2> Text11{}; ///< buckling-length factors
    std::string Text12;                  ///< bracing spacing
    std::array<std::string, 2> Text15{}; ///< free-flange coefficients
};

/// The boxes as the main window's start-up fills them from `d`.
HandOverBoxes handOverBoxesShowing(const DesignData &d);

/// The Mz box of `scheme` (1..6) as start-up fills it from `d`: what the window shows there
/// once the tube's Mz dialog has stored the scheme's Mz.1.
void ShowStoredMomentZ(HandOverBoxes &boxes, const DesignData &d, int scheme);

/// Before the settings are saved, each box hands over what was typed since its field was last
/// taken (`TakeTypedValue`: silently, a text that is no number keeps the field), but only a box
/// the run itself reads for the profile and the scheme count shown: the acceptance's dimension
/// and radius boxes, the layout pass's length, factors and spacing, the run's coefficients, and
/// N, Vz and (not for the tube) Mz of schemes 1..`SchemeCount`. Any other box may hold a text
/// no run has read (the tube's hidden Mz box one typed for another profile), so its field is
/// kept.
void TakeTypedValues(DesignData &d, const HandOverBoxes &boxes);

} // namespace lm::design
