#pragma once

#include "app/calc/calc_context.h"

#include <span>

namespace lm::calc {

// Distortional buckling of edge and intermediate stiffeners, EN 1993-1-3 5.5.3. Stresses N/mm2
// (compression negative), lengths mm, E = 210000 N/mm2, nu = 0.3; single precision throughout.

/// Spring stiffness per unit length of an edge stiffener, EN 1993-1-3 (5.10b), N/mm per mm:
/// (E t^3 / (4 (1 - nu^2))) / (b1^2 hw + |b1^3| + 0.5 |b1 b2| hw kf). t, hw (web depth between the
/// flange mid-lines), b1, b2 in mm; kf = 0 when the other flange is in tension.
float flangeSpringStiffness(float t, float hw, float b1, float b2, float kf);

/// Elastic critical stress of a stiffener on its spring, EN 1993-1-3 (5.15): 2 sqrt(K E Is) / As,
/// N/mm2; 0 when K, Is or As is not positive (no spring or no stiffener: no distortional mode).
float stiffenerCriticalStress(float K, float Is, float As);

/// Relative slenderness sqrt(fyb / sigma_cr); a sigma_cr of 0 or below gives a very large value.
float distortionalSlenderness(float fyb, float sigmaCr);

/// Reduction factor chi_d of EN 1993-1-3 (5.12a)-(5.12c).
float distortionalReductionFactor(float lambdaD);

/// Both edge-stiffener springs K1, K2 of the current scheme into row s of SpringStiffnessN and
/// SpringStiffnessMy; trace line to Wspolusz.lmx.
void ComputeFlangeSpringStiffness(CalcContext &c, int forceType);

/// The sigma0 line and spring-coefficient lines; for the Sigma profiles the pair coefficients of
/// row `scheme` and the stiffener force listing. N in N, Mx, My in N mm, Jx, Jy, Jxy in mm4.
void ComputeStiffenerSpringCoefficients(CalcContext &c,
                                        float N,
                                        float Mx,
                                        float My,
                                        int scheme,
                                        int forceType,
                                        float Jx,
                                        float Jy,
                                        float Jxy);

/// chi_d for lambda_d (sigmaCr only for the trace); writes two lines to Grubosci.lmx.
float ComputeDistortionalReduction(CalcContext &c, float sigmaCr, float lambdaD);

/// Single stiffeners: StiffenerReducedThickness and ElementThickness from the springs of the
/// current scheme (`springRow`, indexed by stiffener group) and the largest stress sigmaMax.
void ReduceStiffenerThickness(CalcContext &c, std::span<const float> springRow, float sigmaMax);

/// Case codes of the Sigma stiffener pair.
enum PairCase : int {
    PairUniform = 1,
    PairBendingSide1 = 21,
    PairBendingSide4 = 22
};

/// One interacting stiffener pair of a Sigma profile: StiffenerReducedThickness and
/// ElementThickness. Returns false when the pair has no solution ("Pierwiastek z liczby
/// ujemnej", or no critical stress found): the message has been shown, every trace file closed,
/// CheckOk is 0, and the run must stop.
bool T_zreduk2(CalcContext &c,
               const PairCoefficientTable &k,
               int scheme,
               float sigma1,
               float sigma2,
               int caseCode,
               float sigmaMax);

/// How the pair's critical-stress search ended.
enum class PairSearch {
    Solved,
    NegativeDiscriminant, ///< no real critical stress: "Pierwiastek z liczby ujemnej"
    NoMinimum, ///< sigma(x) did not rise within the bound or stayed non-positive (no stable pair)
};

/// Result of the pair's critical-stress search, in N/mm2 (for tests and the trace).
struct PairCriticalStress
{
    PairSearch outcome = PairSearch::NoMinimum;
    float sigma1cr = 0; ///< edge stiffener
    int evaluations = 0;
};

/// The smallest critical stress of the edge stiffener of an interacting pair over the buckling
/// half-wavelength (x = (l / pi)^2, mm2). A1, A2 mm2, I1, I2 mm4, S1, S2 the compressive stresses
/// (positive), k11, k22, k12 N/mm2. The search keeps x positive and takes at most
/// kPairSearchEvaluations evaluations; a search that finds no minimum there, or only a
/// non-positive one, ends NoMinimum.
constexpr int kPairSearchEvaluations = 400;
PairCriticalStress findPairCriticalStress(
    float A1, float A2, float I1, float I2, float S1, float S2, float k11, float k22, float k12);

} // namespace lm::calc
