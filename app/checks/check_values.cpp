#include "app/checks/check_values.h"

namespace lm::checks {

Buckling bucklingCurve(float slenderness, float alpha)
{
    Buckling b;
    if (!std::isfinite(slenderness) || slenderness < 0)
        return b;
    b.slenderness = slenderness;
    b.phi = 0.5f * (1 + alpha * (slenderness - 0.2f) + slenderness * slenderness);
    // Phi >= lambda for every lambda >= 0 and alpha >= 0, so the root is real; the guard keeps a
    // rounding just below zero from giving NaN.
    const float root = rootOf(b.phi * b.phi - slenderness * slenderness);
    const float chi = quotient(1.0f, b.phi + root);
    b.chi = chi > 1 ? 1.0f : chi;
    return b;
}

Buckling bucklingCurveOfSquare(float square, float alpha)
{
    if (!(std::isfinite(square) && square > 0))
        return {};
    return bucklingCurve(std::sqrt(square), alpha);
}

} // namespace lm::checks
