/*
 * Turns the elastic support and stress of each stiffener into a reduced thickness for distortional
 * buckling. Spring coefficients are computed first and kept per scheme in the working data. The
 * critical stress comes either from a closed formula for a stiffener on its own spring, or from a
 * numerical search when two stiffeners of a Sigma profile interact. Both routes then go through
 * slenderness and reduction factor to a thickness per stiffener group, which is spread over the
 * section's elements. Stiffener areas, second moments and stresses must be in place before the
 * reduction, and compression is negative throughout.
 */
#include "app/calc/distortional_buckling.h"

#include "app/calc/stiffener_sections.h"
#include "app/calc/trace_items.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "platform/soft_assert.h"

#include <algorithm>
#include <cmath>

namespace lm::calc {

namespace {
// 4 (1 - nu^2) with nu = 0.3, the plate-bending factor of EN 1993-1-3 (5.10b).
constexpr float kPlateFactor = 3.64f;
} // namespace

// Spring stiffness per unit length of flange 1, with flange 2 entering only through the `kf` term.
// For t = 2, hw = 198, b1 = b2 = 50 and kf = 1 the denominator is 495000 + 125000 + 247500 =
// 867500, giving K of about 0.53 N/mm2; with kf = 0 it rises to about 0.74. Absolute values let
// the distances come with either sign.
float flangeSpringStiffness(float t, float hw, float b1, float b2, float kf)
{
    const float denominator =
        b1 * b1 * hw + std::fabs(b1 * b1 * b1) + 0.5f * std::fabs(b2 * b1) * hw * kf;
    // Written as a negated comparison so that a NaN denominator also ends here. Zero stands for
    // "no spring", which `stiffenerCriticalStress` turns into a zero critical stress.
    if (!(denominator > 0.0f))
        return 0.0f;
    return (kYoungModulus * t * t * t / kPlateFactor) / denominator;
}

// Critical stress 2 sqrt(K E Is) / As of a strut on a continuous elastic support. A missing
// spring, inertia or area gives 0, which `distortionalSlenderness` reads as "no resistance" and
// not as "no buckling", so incomplete data leads to a strong reduction.
float stiffenerCriticalStress(float K, float Is, float As)
{
    if (!(K > 0.0f) || !(Is > 0.0f) || !(As > 0.0f))
        return 0.0f;
    return 2.0f * std::sqrt(K * kYoungModulus * Is) / As;
}

float distortionalSlenderness(float fyb, float sigmaCr)
{
    // Without a critical stress the stiffener has no distortional mode to resist it; a huge
    // slenderness makes chi_d small instead of dividing by zero.
    if (!(sigmaCr > 0.0f))
        return 1.0e6f;
    return std::sqrt(fyb / sigmaCr);
}

// Three-branch curve: no reduction up to 0.65, a straight line to 1.38, then a hyperbola. A
// slenderness of 1.0 gives 1.47 - 0.723 = 0.747. The substitute slenderness of 1.0e6 falls in the
// last branch and gives almost zero, never exactly zero.
float distortionalReductionFactor(float lambdaD)
{
    if (lambdaD <= 0.65f)
        return 1.0f;
    if (lambdaD < 1.38f)
        return 1.47f - 0.723f * lambdaD;
    return 0.66f / lambdaD;
}

} // namespace lm::calc

namespace lm::calc {

using design::formatGeneral;
using design::formatPattern;

namespace {

// Division that yields 0 for a zero divisor and for a quotient that is infinite or NaN, so such a
// value does not spread into the design data. Callers must therefore accept 0 as "not available".
float safeDivide(float a, float b)
{
    if (b == 0.0f)
        return 0.0f;
    const float q = a / b;
    return std::isfinite(q) ? q : 0.0f;
}

/// Reduced thickness of a compressed stiffener (EN 1993-1-3 5.5.3.1(7)): chi_d t scaled by the
/// stress ratio, with the option-2 rise to fyb, never above t.
float reducedThickness(const design::DesignData &d, float chiD, float sigma, float sigmaMax)
{
    const float t = d.Thickness;
    // With t = 2, chi_d = 0.6, sigmaMax = 200 and sigma = 150 this gives 1.6 mm. Under option 2
    // with a yield strength of 320 the next step makes it 2.56, because sigmaMax cancels out and
    // only fyb / sigma remains; the cap then returns 2.
    float tRed = safeDivide(chiD * t * std::fabs(sigmaMax), std::fabs(sigma));
    if (d.optBezp == 2 && d.YieldStrength > std::fabs(sigmaMax))
        tRed = safeDivide(tRed * d.YieldStrength, std::fabs(sigmaMax));
    if (tRed > t)
        tRed = t;
    return tRed;
}

/// ElementThickness from the reduced thicknesses of the groups, then the thickness listing.
void applyElementThicknesses(CalcContext &c)
{
    design::DesignData &d = c.d;
    const int groups = std::min<int>(d.StiffenerCount, design::kMaxStiffeners);
    const int n = std::min<int>(d.ElementCount, design::kMaxElements);
    // With no stiffener groups `ElementThickness` keeps what it held before, and only the listing
    // is written.
    if (groups > 0) {
        for (int i = 1; i <= n; ++i) {
            float ti = d.Thickness;
            // Elements outside the groups keep the full thickness. Should the ranges of two groups
            // overlap, the group with the lower number decides.
            for (int k = 1; k <= groups; ++k) {
                if (d.StiffenerFirstElement[k] <= i && i <= d.StiffenerLastElement[k]) {
                    ti = d.StiffenerReducedThickness[k];
                    break;
                }
            }
            d.ElementThickness[i] = ti;
        }
    }
    design::TraceFile &tr = c.trace[TraceThickness];
    tr.line("Grubosci poszczególnych elementow:");
    for (int i = 1; i <= n; ++i)
        tr.line(traceItems(d.ElementThickness[i]));
}

} // namespace

// Computes both springs from the same geometry: the second call swaps the distances and inverts
// the area ratio, so each flange is seen once as the loaded one. The results go to both the N and
// the My table whatever the force type, so the tables hold the values of the latest call for the
// scheme.
void ComputeFlangeSpringStiffness(CalcContext &c, int forceType)
{
    design::DesignData &d = c.d;
    const int s = d.CurrentScheme;
    if (!LM_SOFT_ASSERT(s >= 1 && s <= design::kMaxSchemes))
        return;
    // The stiffener on the opposite flange is group 4 in a Sigma profile, which has two more
    // groups between the flanges, and group 2 otherwise.
    const int j = design::isSigma(d) ? 4 : 2;
    const float b1 = d.StiffenerDistanceB[1];
    const float b2 = d.StiffenerDistanceB[j];
    const float hw = d.SectionHeight - d.Thickness;
    // Under the moment about the horizontal axis the other flange is in tension: no kf term.
    const float kf = forceType == 2 ? 0.0f : safeDivide(d.StiffenerArea[j], d.StiffenerArea[1]);
    const float kfInverse = forceType == 2 ? 0.0f : safeDivide(1.0f, kf);
    const float K1 = flangeSpringStiffness(d.Thickness, hw, b1, b2, kf);
    const float K2 = flangeSpringStiffness(d.Thickness, hw, b2, b1, kfInverse);
    c.w.SpringStiffnessN[s][1] = K1;
    c.w.SpringStiffnessN[s][2] = K2;
    c.w.SpringStiffnessMy[s][1] = K1;
    c.w.SpringStiffnessMy[s][2] = K2;
    c.trace[TraceSprings].line("Sila " + formatGeneral(forceType) + "   K1 = " + formatGeneral(K1)
                               + "    K2 = " + formatGeneral(K2));
}

// Prepares the springs according to the profile. The three lipped types only have their stored
// values listed, so `ComputeFlangeSpringStiffness` must have run for this scheme before; Sigma
// profiles get the k11, k22 and k12 of the interacting pair for both N and My. Any other profile
// gets just the sigma0 line.
void ComputeStiffenerSpringCoefficients(CalcContext &c,
                                        float N,
                                        float Mx,
                                        float My,
                                        int scheme,
                                        int forceType,
                                        float Jx,
                                        float Jy,
                                        float Jxy)
{
    design::DesignData &d = c.d;
    design::TraceFile &tr = c.trace[TraceSprings];
    if (!LM_SOFT_ASSERT(scheme >= 1 && scheme <= design::kMaxSchemes))
        return;
    const float sigma0 = safeDivide(N, d.GrossArea);
    tr.line("Napr. od siły N (Sigma0)" + formatPattern(sigma0, "##0.000") + " N/mm2");
    constexpr const char *kBig = "# ### ### ### ###.### ### ###";
    const Int16 code = d.ProfileType;
    if (code == design::kLippedChannel || code == design::kDoubleLipChannel
        || code == design::kDoubleLipZ) {
        tr.line("Współczynniki k1x,k2x:");
        tr.line(formatPattern(c.w.SpringStiffnessMy[scheme][1], kBig) + "     "
                + formatPattern(c.w.SpringStiffnessMy[scheme][2], kBig));
        tr.line("Współczynniki k1c,k2c:" + formatPattern(c.w.SpringStiffnessN[scheme][1], kBig)
                + "    " + formatPattern(c.w.SpringStiffnessN[scheme][2], kBig));
        return;
    }
    if (!design::isSigmaCode(code))
        return;
    const float t = d.Thickness;
    // E / (12 (1 - nu^2)) rounded, as the plate stiffness D = E t^3 / (12 (1 - nu^2)).
    const float D = 19231.0f * t * t * t;
    const float b = d.CentroidY + d.StiffenerCentroidY[1];
    const float h = d.SectionHeight;
    // Mean of the two levels h/2 - DimensionD and DimensionE/2, measured from mid-height. For h =
    // 200, DimensionD = 50 and DimensionE = 60 it is (50 + 30) / 2 = 40; with hw = 198 the web is
    // then split into a1 = 59 and a2 = 139.
    const float y2 = ((h / 2 - d.DimensionD) + d.DimensionE / 2) / 2;
    tr.line("Profil sigma: y2SC " + formatPattern(y2, "####.##") + " mm");
    const float hw = d.MidlineHeight;
    const float a1 = hw / 2 - y2;
    const float a2 = hw - a1;
    ComputeStiffenerForces(c, sigma0, Jx, Jy, Jxy, Mx, My, forceType);
    PairCoefficientTable &kn = c.w.PairCoefficientsN;
    PairCoefficientTable &km = c.w.PairCoefficientsMy;
    kn.k11[scheme] = safeDivide(6 * D, (3 * hw + 2 * b) * b * b);
    // Since a1 + a2 = hw, this reduces to 6 D / (a1² (3 a2 - a1)), which stays positive as long as
    // 0 < a1 < 3 a2.
    kn.k22[scheme] =
        safeDivide(6 * D * hw, a1 * (2 * a2 * a1 * a1 + 3 * a2 * a2 * a1 - a1 * a1 * a1));
    kn.k12[scheme] = safeDivide(6 * D, 3 * a2 * a1 * b);
    km.k11[scheme] = safeDivide(6 * D, 2 * b * b * (hw + b));
    // The bracket equals 2 a1 a2 because a1 + a2 = hw, so the coefficient is 3 D hw / (a1² a2²).
    km.k22[scheme] = safeDivide(6 * D * hw, (hw * hw - a1 * a1 - a2 * a2) * a1 * a2);
    // Both factors of the divisor are negative while 0 < a2 < hw, so k12 comes out positive. A
    // zero here would make the ratios in `findPairCriticalStress` infinite and leave the pair
    // unsolved.
    km.k12[scheme] = safeDivide(6 * D, (a2 * a2 / (hw * hw) - 1) * (-a2 * hw * b));
    tr.line("Współczynniki Kc...:");
    tr.line(formatPattern(kn.k11[scheme], kBig));
    tr.line(formatPattern(kn.k22[scheme], kBig));
    tr.line(formatPattern(kn.k12[scheme], kBig));
    tr.line("Współczynniki Kx...:");
    tr.line(formatPattern(km.k11[scheme], kBig));
    tr.line(formatPattern(km.k22[scheme], kBig));
    tr.line(formatPattern(km.k12[scheme], kBig));
}

float ComputeDistortionalReduction(CalcContext &c, float sigmaCr, float lambdaD)
{
    const float chiD = distortionalReductionFactor(lambdaD);
    design::TraceFile &tr = c.trace[TraceThickness];
    tr.line(traceItems("Sigma cr uszt ", sigmaCr, " Lambda z kreska ", lambdaD));
    tr.line(traceItems("Kappa_d ", chiD));
    return chiD;
}

// Treats every group as a stiffener on its own spring. `springRow` is indexed by group number from
// 1, slot 0 being unused. A compressed group beyond the end of the row gets K = 0 and so nearly no
// thickness, which means the row must cover every group that can be compressed.
void ReduceStiffenerThickness(CalcContext &c, std::span<const float> springRow, float sigmaMax)
{
    design::DesignData &d = c.d;
    design::TraceFile &tr = c.trace[TraceThickness];
    const int groups = std::min<int>(d.StiffenerCount, 10);
    for (int k = 1; k <= groups; ++k) {
        const float sigma = c.w.StiffenerStress[k];
        tr.line(traceItems("Usztywnienie ", k, "  naprężenie ", sigma, "  napr. max.:", sigmaMax));
        if (sigma >= 0) {
            d.StiffenerReducedThickness[k] = d.Thickness;
            continue;
        }
        const float K = static_cast<std::size_t>(k) < springRow.size() ? springRow[k] : 0.0f;
        const float sigmaCr =
            stiffenerCriticalStress(K, c.w.StiffenerInertia[k], d.StiffenerArea[k]);
        const float lambdaD = distortionalSlenderness(d.YieldStrength, sigmaCr);
        const float chiD = ComputeDistortionalReduction(c, sigmaCr, lambdaD);
        d.StiffenerReducedThickness[k] = reducedThickness(d, chiD, sigma, sigmaMax);
    }
    applyElementThicknesses(c);
}

// Finds the lowest critical stress of two coupled stiffeners, expressed as the stress in the
// first. For each trial x the stress is a root of a quadratic; bending terms fall with x and
// spring terms grow with it, so the search looks for a minimum between them. S1 and S2 are
// compressive stresses taken as positive; only their ratio matters, through beta.
PairCriticalStress findPairCriticalStress(
    float A1, float A2, float I1, float I2, float S1, float S2, float k11, float k22, float k12)
{
    PairCriticalStress out;
    constexpr float E = kYoungModulus;
    const float beta = S2 * A2 / (S1 * A1);
    const float r11 = k11 / k12;
    const float r22 = k22 / k12;
    const float P = r11 * r11 * beta + 1;
    const float Q = (beta * k11 + k22) / k12;
    const float R = r22 * r22 + beta;
    const float U1 = (r11 * r11 * I2 + I1) * E;
    const float U2 = (I2 * k11 + I1 * k22) * E / k12;
    const float U3 = (r22 * r22 * I1 + I2) * E;
    const float B1 = P * k22 - 2 * Q * k11 * k22 / k12 + R * k11;
    const float B0 = P * U3 - 2 * Q * U2 + R * U1;
    // Algebraically this is beta (r11 r22 - 1)², so it vanishes when k11 k22 = k12² or when the
    // second stiffener carries no stress. The quadratic then degenerates, and the setup check
    // rejects it.
    const float C2 = R * P - Q * Q;
    const float sc1 = 2 * std::sqrt(I1 * E * k11) / A1;
    const float sc2 = 2 * std::sqrt(I2 * E * k22) / A2;
    // Half of E: the starting half-wavelength of a stiffener on its spring.
    float x0 = sc1 < sc2 ? ((sc2 + sc1) * 0.5f * (105000.0f * I1 / (A1 * sc1))) / sc1
                         : ((sc2 + sc1) * 0.5f * (105000.0f * I2 / (sc2 * A2))) / sc2;
    const bool finiteSetup = std::isfinite(B0) && std::isfinite(B1) && std::isfinite(C2)
                             && std::isfinite(U1) && std::isfinite(U2) && std::isfinite(U3)
                             && C2 != 0.0f && std::isfinite(x0) && x0 > 0.0f;
    if (!finiteSetup)
        return out;
    out.outcome = PairSearch::Solved;

    bool negative = false;
    // Gives the smaller root, converted from force to stress by A1. A negative or non-finite
    // discriminant is reported through `negative`, so the flag has to be tested before the
    // returned 0 is used.
    auto sigmaAt = [&](float x) {
        const float bx = B0 / x + B1 * x;
        const float m = k11 * k22 * x / k12 + U2 / x;
        const float cx = (x * k22 + U3 / x) * (x * k11 + U1 / x) - m * m;
        const float disc = bx * bx - 4 * C2 * cx;
        if (disc < 0 || !std::isfinite(disc)) {
            negative = true;
            return 0.0f;
        }
        return (bx - std::sqrt(disc)) / (2 * C2 * A1);
    };

    // Walk x until sigma(x) rises past its minimum, then refine with a tenth of the step. The
    // walk is bounded, and x is kept positive (a half-wavelength of zero or less has no meaning):
    // a step that would cross zero halves x instead.
    float x = x0, step = x0, sigma = 0, sigmaPrev = 0, sigmaMin = 0;
    int n = 0, turn = 0;
    bool passed = false;
    bool found = false;
    while (true) {
        ++n;
        if (n > 1)
            sigmaPrev = sigma;
        sigma = sigmaAt(x);
        if (negative) {
            out.outcome = PairSearch::NegativeDiscriminant;
            out.evaluations = n;
            return out;
        }
        sigmaMin = n == 1 ? sigma : std::min(sigmaMin, sigma);
        // A rise already at the second point means the minimum lies lower, so the walk turns back
        // with a third of the step.
        if (n == 2 && sigmaPrev < sigma)
            step = -step / 3;
        // Steps back past the minimum before refining. If points 1, 2, 3, 4, 5 first rise at 5, x
        // returns to 3, the step becomes 0.1 and the next evaluation is at 3.1.
        if (!passed && n > 2 && sigmaPrev < sigma) {
            turn = n;
            passed = true;
            x = x - 2 * step;
            step = step / 10;
        }
        const float next = x + step;
        x = next > 0.0f ? next : x / 2;
        // The first refined point would be compared with the last coarse one, which says nothing
        // about the slope, so a rise counts only from the second refined point on.
        if (passed && n > turn + 1 && sigmaPrev < sigma) {
            found = true;
            break;
        }
        if (n >= kPairSearchEvaluations || !(x > 0.0f))
            break;
    }
    out.evaluations = n;
    out.sigma1cr = sigmaMin;
    if (!found || !(sigmaMin > 0.0f) || !std::isfinite(sigmaMin))
        out.outcome = PairSearch::NoMinimum;
    return out;
}

// Pair version of `ReduceStiffenerThickness` for at most four groups. Returns false only when the
// pair has no solution; `PairUnsolved` then lets the run report a stiffener-pair stop. A tensile
// or zero `sigma1` skips the search and leaves all groups at full thickness.
bool T_zreduk2(CalcContext &c,
               const PairCoefficientTable &k,
               int scheme,
               float sigma1,
               float sigma2,
               int caseCode,
               float sigmaMax)
{
    design::DesignData &d = c.d;
    const int groups = std::min<int>(d.StiffenerCount, 4);
    const float t = d.Thickness;
    if (!LM_SOFT_ASSERT(scheme >= 1 && scheme <= design::kMaxSchemes))
        return true;
    if (sigma1 >= 0) {
        for (int g = 1; g <= groups; ++g)
            d.StiffenerReducedThickness[g] = t;
        applyElementThicknesses(c);
        return true;
    }
    const float S1 = -sigma1;
    const float S2 = -sigma2;
    // The first stiffener of the pair is the one whose stress is `sigma1`: groups 4 and 3 when
    // bending compresses that side, otherwise 1 and 2.
    const int i1 = caseCode == PairBendingSide4 ? 4 : 1;
    const int i2 = caseCode == PairBendingSide4 ? 3 : 2;
    const PairCriticalStress pc = findPairCriticalStress(d.StiffenerArea[i1],
                                                         d.StiffenerArea[i2],
                                                         c.w.StiffenerInertia[i1],
                                                         c.w.StiffenerInertia[i2],
                                                         S1,
                                                         S2,
                                                         k.k11[scheme],
                                                         k.k22[scheme],
                                                         k.k12[scheme]);
    if (pc.outcome != PairSearch::Solved) {
        // Only the run stops: the program and the user's input stay.
        c.messages.show("LM1.T_zreduk2",
                        pc.outcome == PairSearch::NegativeDiscriminant
                            ? "Pierwiastek z liczby ujemnej"
                            : "Nie znaleziono naprężenia krytycznego pary usztywnień",
                        design::MessageIcon::Critical);
        c.trace.closeAll();
        d.CheckOk = design::kFalse;
        c.w.PairUnsolved = true;
        return false;
    }
    const float sigma1cr = pc.sigma1cr;
    // Both stiffeners buckle together at one load factor. Stresses of -200 and -100 with sigma1cr
    // = 300 give sigma2cr = 150, a factor of 1.5 for each.
    const float sigma2cr = sigma1cr * S2 / S1;
    // A side the case leaves uncompressed gets a critical stress too large to reduce anything.
    constexpr float kNoBuckling = 999999.99f;
    Arr<float, 4> sigmaCr{};
    if (caseCode == PairUniform) {
        // Under uniform compression groups 4 and 3 mirror 1 and 2, so one solution serves both
        // pairs. The leading 0 fills the unused slot.
        sigmaCr = {0, sigma1cr, sigma2cr, sigma2cr, sigma1cr};
    } else if (caseCode == PairBendingSide1) {
        sigmaCr = {0, sigma1cr, sigma2cr, kNoBuckling, kNoBuckling};
    } else {
        sigmaCr = {0, kNoBuckling, kNoBuckling, sigma2cr, sigma1cr};
    }
    Arr<float, 4> lambda{};
    for (int g = 1; g <= 4; ++g)
        lambda[g] = distortionalSlenderness(d.YieldStrength, sigmaCr[g]);
    design::TraceFile &tr = c.trace[TraceThickness];
    tr.line(design::PrintLine().item("Lambda z kreska_1").next(lambda[1]).text());
    tr.line(design::PrintLine().item("Lambda z kreska_2").next(lambda[2]).text());
    tr.line(traceItems("sig1cr ", sigma1cr, "  sig2cr ", sigma2cr));
    for (int g = 1; g <= groups; ++g) {
        // The pair's solution sets the critical stress, but each group is reduced by its own
        // stress, so a group in tension keeps the full thickness even within a compressed pair.
        const float sigma = c.w.StiffenerStress[g];
        if (sigma >= 0) {
            d.StiffenerReducedThickness[g] = t;
            continue;
        }
        const float chiD = ComputeDistortionalReduction(c, sigmaCr[g], lambda[g]);
        d.StiffenerReducedThickness[g] = reducedThickness(d, chiD, sigma, sigmaMax);
    }
    applyElementThicknesses(c);
    return true;
}

} // namespace lm::calc
