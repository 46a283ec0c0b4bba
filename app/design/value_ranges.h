#pragma once

#include "app/design/message_box.h"

#include <optional>
#include <string>
#include <string_view>

namespace lm::design {

// The ranges a member's input can have. Each is far beyond any cold-formed member, and small
// enough that LM.cfg's formats keep it (a real scaled by 10 or 100 stays a 32-bit real) and the
// checks' products of two such values (N mm squared, stresses over moduli) stay finite.

/// A real input's range, both ends included unless `lowOpen` (then the value must lie above
/// `low`), with its unit as the message says it.
struct ValueRange
{
    float low;
    float high;
    const char *unit;
    bool lowOpen = false;
};

/// Section dimensions and radii, mm (acceptance refuses a dimension beyond this).
inline constexpr float kLargestDimension = 10000.0f;
/// The thinnest wall whose single-precision integrals (mm^6, t^4 terms) keep their range.
inline constexpr float kThinnestWall = 0.01f;

/// The lip angle alpha, degrees (the double-lip profiles need it below 90).
inline constexpr ValueRange kLipAngleRange{-90.0f, 90.0f, "stopni"};

/// Member length and bracing spacing, whole mm: above 0, up to the 16-bit field LM.cfg keeps.
inline constexpr int kShortestLength = 1;
inline constexpr int kLongestLength = 32767;

/// Buckling-length factor mu: above 0; 20 is beyond any support condition of a member.
inline constexpr ValueRange kBucklingFactorRange{0.0f, 20.0f, "", true};
/// Axial force N and shear forces V, kN.
inline constexpr ValueRange kForceRange{-100000.0f, 100000.0f, "kN"};
/// Bending moments My, Mz and the braced-segment moments, kNm.
inline constexpr ValueRange kMomentRange{-100000.0f, 100000.0f, "kNm"};
/// The free-flange moment coefficients (1/8 and 1/4 for a simple span; a continuous span's are
/// negative over a support).
inline constexpr ValueRange kFreeFlangeCoefficientRange{-10.0f, 10.0f, ""};

/// The first page number of the report, as LM.cfg's 16-bit field and the header dialog take
/// it: 0 or below prints no page number, -1 also switches the page-header replay off.
inline constexpr int kLowestFirstPage = -32768;
inline constexpr int kHighestFirstPage = 32767;

/// True when `v` lies in `range` (a value that is not finite never does).
bool inValueRange(float v, const ValueRange &range);

/// The refusal of a value outside its range, naming the box by `what`, e.g. "Współczynnik
/// długości wyboczeniowej μy musi być liczbą większą od 0 i nie większą od 20."
std::string outOfValueRangeText(std::string_view what, const ValueRange &range);

/// `v` when it lies in `range`; otherwise the refusal (title "UWAGA!", critical) is shown and
/// nothing is given.
std::optional<float>
checkValueRange(float v, const ValueRange &range, std::string_view what, MessageBoxes &boxes);

} // namespace lm::design
