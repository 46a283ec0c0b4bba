#pragma once

// Effective section under the moments of the current load scheme: the My pass (force type 2,
// bending about the horizontal wall-model axis, moment `Mxskoryg`) and the Mz pass (force type 3,
// about the vertical axis, moment `Myskoryg`), each iterated to 0.5 % of its second moment in at
// most 7 passes. Wall-model axes, N mm, mm, N/mm2 (compression negative).

#include "app/calc/calc_context.h"

namespace lm::calc {

/// Convergence of a bending iteration: it ends when the second moment about the bending axis
/// changes by `tolerance` or less, or after `repeats` further passes (7 passes at most).
struct BendingIterationLimits
{
    float tolerance = 0.005f;
    int repeats = 6;
};

/// The My iteration and its results (`EffectiveArea`(s, 1), `EffectiveSecondMomentY`(s, 1), ...,
/// `CorrectedMoments`(1, s), `EffectiveInertiaMy`). Starts from the hand-over of the N stage.
/// A zero moment takes the gross section. Returns false when the run must stop (no solution of
/// a Sigma stiffener pair).
bool ComputeEffectiveSectionMy(CalcContext &c, const BendingIterationLimits &limits = {});

/// The hand-over to the Mz pass (moments corrected again from the centroid under N), the Mz
/// iteration and its results (`EffectiveArea`(s, 2), ..., `CorrectedMoments`(2, s),
/// `EffectiveInertiaMz`). A zero moment takes the gross section.
bool ComputeEffectiveSectionMz(CalcContext &c, const BendingIterationLimits &limits = {});

/// Both bending passes of scheme `CurrentScheme`, My first. Returns false when the run must stop.
bool ComputeEffectiveSectionBending(CalcContext &c);

} // namespace lm::calc
