#pragma once

#include "app/calc/calc_context.h"

namespace lm::calc {

// Effective sections of the edge and intermediate stiffeners for one pass. Wall-model axes
// (x horizontal, y vertical), mm; force types 1 N, 2 Mx (the report's My), 3 My (the report's Mz).

/// Area, centroid, second moments, Is and the web distance b of every stiffener group of the
/// first profile for the current scheme and force type, from the zone points of the pass.
void ComputeStiffenerSections(CalcContext &c, int forceType);

/// The tube has no stiffener groups: only the heading line.
void ComputeStiffenerSectionsRhs(CalcContext &c, int forceType);

/// StiffenerStress of every group: F / A under N (F in N, A in mm2), the bending stress at the
/// stiffener centroid under Mx (F = Mxskoryg) or My (F = Myskoryg), N/mm2.
void ComputeStiffenerStresses(CalcContext &c, float F, int forceType, float A);

/// Force listing of every stiffener group of the section (Sigma profiles); Jxy is not used.
void ComputeStiffenerForces(
    CalcContext &c, float sigma0, float Jx, float Jy, float Jxy, float Mx, float My, int forceType);

/// Stresses at the two ends (x1, y1), (x2, y2) of a flat part given relative to the effective
/// centroid (points[1..4]). Selector 'x': bending about the horizontal axis with
/// IterationInertiaMy; any other: about the vertical axis with IterationInertiaMz.
void ComputeBendingStresses(CalcContext &c,
                            float &sigma1,
                            float &sigma2,
                            const Arr<float, 4> &points,
                            float Mx,
                            float My,
                            char selector);

} // namespace lm::calc
