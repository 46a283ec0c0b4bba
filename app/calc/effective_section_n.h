#pragma once

// Effective section under the axial force N of the current load scheme: the notional flat parts
// and their widths, the wall-slenderness check, and the iteration (at most 11 passes, to 1 % of
// the area) of effective widths, reduced stiffener thicknesses, area and centroid; then the
// design moments corrected for the shift of the centroid. Wall-model axes, N, N mm, mm.

#include "app/calc/calc_context.h"

namespace lm::calc {

/// ro(i, j) = 1 for force types i = 1..3 and elements j = 1..`ElementCount`.
void Jedynkowanie_ro(const design::DesignData &d, Arr2<float, 3, 56> &ro);

/// The b/t limit of straight element j by profile code (lips 50, flanges 60 or 90, webs 500).
/// Sets result to -1, or on a violation shows the critical message "Przekroczona smukłość
/// elementu", sets result to 0 and closes every trace file (the caller disables the button).
void CheckElementSlenderness(CalcContext &c, design::Flag &result, int j);

/// The b/t limit of element j for the profile code, or 0 when the element is not checked.
int ElementSlendernessLimit(Int16 profileType, int j);

/// Notional flat parts of the straight elements (`FlatPart*`, `ElementWidth`) and their
/// slenderness checks. Returns false when a check stopped the run (message shown, files closed).
bool ComputeNotionalFlatParts(CalcContext &c);

/// The whole N stage of scheme `CurrentScheme`: flat parts, the iteration and its results, the
/// corrected moments `Mxskoryg`, `Myskoryg` and the hand-over to the My pass. Returns false when
/// the run must stop (a slenderness check, the Sigma web, or no solution of a stiffener pair);
/// `CheckOk` is then 0.
bool ComputeEffectiveSectionN(CalcContext &c);

} // namespace lm::calc
