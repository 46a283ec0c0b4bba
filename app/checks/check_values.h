#pragma once

#include "app/design/design_data.h"

#include <cmath>

namespace lm::checks {

using design::Int16;

/// Flexural or lateral-torsional buckling of one direction: slenderness, Phi and chi.
struct Buckling
{
    float slenderness = 0;
    float phi = 0;
    float chi = 0;
};

/// Imperfection factors of the buckling curves the checks use (EN 1993-1-1 Table 6.1): curve b,
/// and curve a for the y-buckling of the back-to-back pairs.
inline constexpr float kAlphaCurveB = 0.34f;
inline constexpr float kAlphaCurveA = 0.21f;
/// lambda1 = 93.9 epsilon (EN 1993-1-1 6.3.1.3).
inline constexpr float kLambda1PerEpsilon = 93.9f;
/// Shear modulus of steel, N/mm2 (the run's E is calc::kYoungModulus).
inline constexpr float kShearModulus = 81000.0f;

/// The buckling curve of EN 1993-1-1 6.3.1.2 with no partial factor: Phi = 0.5 (1 + alpha
/// (lambda - 0.2) + lambda^2), chi = 1 / (Phi + sqrt(Phi^2 - lambda^2)), chi at most 1. A
/// slenderness that is not a finite number >= 0 gives the not-computed result (all 0).
Buckling bucklingCurve(float slenderness, float alpha);

/// The buckling curve at the slenderness sqrt(square) (square = fyb W / Mcr): not computed when
/// the square is not a positive finite number, so a value that cannot be computed never reads as
/// slenderness 0 and chi 1.
Buckling bucklingCurveOfSquare(float square, float alpha);

/// num / den, or 0 when the quotient is not a finite number (a zero section value, a zero
/// length): the checks' results are never NaN or infinite, and 0 reads as "not computed".
inline float quotient(float num, float den)
{
    if (den == 0)
        return 0;
    const float q = num / den;
    return std::isfinite(q) ? q : 0.0f;
}

inline double quotient(double num, double den)
{
    if (den == 0)
        return 0;
    const double q = num / den;
    return std::isfinite(q) ? q : 0.0;
}

/// sqrt of a value that should not be negative; 0 for a negative or non-finite one. A radius of
/// gyration of 0 leaves its slenderness not computed; a slenderness itself takes
/// bucklingCurveOfSquare, and an area ratio effectiveAreaFactor.
inline float rootOf(float v)
{
    return std::isfinite(v) && v > 0 ? std::sqrt(v) : 0.0f;
}

/// sqrt(nAeff / A) of the class 4 slenderness sqrt(Aeff fy / Ncr) = Lcr / (i lambda1) sqrt(Aeff /
/// A), at most 1 (Aeff is never more than the gross area); 0 when the share is not a positive
/// finite number, for the caller to leave the slenderness not computed.
inline float effectiveAreaFactor(float nAeff, float A)
{
    const float r = rootOf(quotient(nAeff, A));
    return r > 1 ? 1.0f : r;
}

/// The scheme the checks work on, CurrentScheme, when it names one of 1..6; else 0.
inline int currentScheme(const design::DesignData &d)
{
    return d.CurrentScheme >= 1 && d.CurrentScheme <= design::kMaxSchemes ? d.CurrentScheme : 0;
}

/// The support point CurrentSupport when it names one of 1..12; else 0.
inline int currentSupport(const design::DesignData &d)
{
    return d.CurrentSupport >= 1 && d.CurrentSupport <= design::kMaxSupports ? d.CurrentSupport : 0;
}

/// The number of schemes the run works on, SchemeCount limited to 0..6.
inline int schemeCount(const design::DesignData &d)
{
    return d.SchemeCount < 0
               ? 0
               : (d.SchemeCount > design::kMaxSchemes ? design::kMaxSchemes : d.SchemeCount);
}

} // namespace lm::checks
