#include "app/calc/distortional_buckling.h"

#include <cmath>

namespace lm::calc {

namespace {
// 4 (1 - nu^2) with nu = 0.3, the plate-bending factor of EN 1993-1-3 (5.10b).
constexpr float kPlateFactor = 3.64f;
} // namespace

float flangeSpringStiffness(float t, float hw, float b1, float b2, float kf)
{
    const float denominator =
        b1 * b1 * hw + std::fabs(b1 * b1 * b1) + 0.5f * std::fabs(b2 * b1) * hw * kf;
    if (!(denominator > 0.0f))
        return 0.0f;
    return (kYoungModulus * t * t * t / kPlateFactor) / denominator;
}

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

float distortionalReductionFactor(float lambdaD)
{
    if (lambdaD <= 0.65f)
        return 1.0f;
    if (lambdaD < 1.38f)
        return 1.47f - 0.723f * lambdaD;
    return 0.66f / lambdaD;
}

} // namespace lm::calc
