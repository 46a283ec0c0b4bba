/*
 * Applies the plate rule to one flat wall element in small steps that share no state. The end
 * stresses give a stress case and the ratio psi, these give k_sigma, then slenderness and rho give
 * the effective width, which is last split into zones along the wall. The case number ties the
 * steps together, and outstand and internal cases reuse the same numbers with different meanings,
 * so a number must only go to functions of its own family. Rho is in-out and belongs to the
 * caller.
 */
#include "app/calc/effective_width.h"

#include "app/design/number_format.h"

#include <algorithm>
#include <cmath>

namespace lm::calc {

// The order of the tests matters, as each one relies on those above having failed. Equal
// compression counts as free edge more. For example, free -100 and supported -50 give case 3,
// while -50 and -100 fall through to case 6.
Int16 ClassifyOutstandStressCase(float sigmaFree, float sigmaSupported)
{
    const float sf = sigmaFree;
    const float ss = sigmaSupported;
    if (sf >= 0 && ss >= 0)
        return kOutstandNoCompression;
    if (sf <= ss && ss <= 0)
        return kOutstandFreeEdgeMore;
    if (sf < 0 && ss > 0)
        return kOutstandFreeEdgeCompressed;
    if (ss < 0 && sf > 0)
        return kOutstandSupportedEdgeCompressed;
    return kOutstandSupportedEdgeMore; // ss < sf <= 0
}

Int16 ClassifyInternalStressCase(float sigma1, float sigma2)
{
    const float s1 = sigma1;
    const float s2 = sigma2;
    if (s1 >= 0 && s2 >= 0)
        return kInternalNoCompression;
    if (s1 <= s2 && s2 <= 0)
        return kInternalEnd1More;
    if (s2 < s1 && s1 <= 0)
        return kInternalEnd2More;
    // Exactly one end is in tension from here on. The comparison tests psi >= -1 without dividing:
    // -100 and 80 give case 4, -100 and 150 (psi = -1.5) give case 6.
    if (s1 < 0) // s2 > 0
        return -s1 >= s2 ? kInternalEnd1Compressed : kInternalEnd1CompressedWide;
    return -s2 >= s1 ? kInternalEnd2Compressed : kInternalEnd2CompressedWide;
}

float ComputeStressRatio(float sigma1, float sigma2)
{
    // Compression is negative, so the smaller value is the more compressed end. For -100 and 50
    // the ratio is -0.5; two tensile stresses give 1 or more.
    const float more = sigma2 < sigma1 ? sigma2 : sigma1;
    const float less = sigma2 < sigma1 ? sigma1 : sigma2;
    if (more == 0)
        return 1;
    return less / more;
}

CompressedWidth ComputeCompressedWidth(float sigma1, float sigma2, float b)
{
    CompressedWidth w{0, b};
    if (!((sigma1 < 0 && sigma2 > 0) || (sigma2 < 0 && sigma1 > 0)))
        return w;
    // Similar triangles place the zero-stress point. For -100 and 50 on b = 60, bt = 50 * 60 /
    // (1.5 * 100) = 20 and bc = 40.
    const float st = std::max(sigma1, sigma2);
    const float sc = std::fabs(std::min(sigma1, sigma2));
    // The division by |sigma_c| first keeps the sum well scaled when the stresses are large.
    w.bt = st * b / ((st / sc + 1) * sc);
    w.bc = b - w.bt;
    return w;
}

float ComputeOutstandKSigma(Int16 stressCase, float sigmaFree, float sigmaSupported)
{
    // The divisor is the more compressed edge in each case, and the classifier guarantees that it
    // is below zero. Passing a case that does not match the stresses loses that guarantee.
    switch (stressCase) {
    case kOutstandFreeEdgeMore:
    case kOutstandFreeEdgeCompressed: {
        const float psi = sigmaSupported / sigmaFree;
        return 0.57f - 0.21f * psi + 0.07f * psi * psi;
    }
    case kOutstandSupportedEdgeCompressed: {
        const float psi = sigmaFree / sigmaSupported;
        return 1.7f - 5.0f * psi + 17.1f * psi * psi;
    }
    case kOutstandSupportedEdgeMore: {
        const float psi = sigmaFree / sigmaSupported;
        return 0.578f / (psi + 0.34f);
    }
    default:
        return 0;
    }
}

float ComputeEdgeFoldKSigma(float ratio)
{
    // This test also keeps the base of the power below positive; a negative base with a fractional
    // exponent would give NaN.
    if (ratio <= 0.35f)
        return 0.5f;
    // EN 1993-1-3 bounds the formula at 0.6; this program applies it up to 0.7.
    if (ratio <= 0.7f)
        return 0.5f + 0.83f * std::pow(ratio - 0.35f, 2.0f / 3.0f);
    return 0.08776f;
}

float ComputeInternalKSigma(Int16 stressCase, float psi)
{
    // The formulas nearly meet at the case borders: at psi = 0 the first two both give about 7.81,
    // and at psi = -1 the last two give 23.88 and 23.92.
    switch (stressCase) {
    case kInternalEnd1More:
    case kInternalEnd2More:
        return 8.2f / (1.05f + psi);
    case kInternalEnd1Compressed:
    case kInternalEnd2Compressed:
        return 7.81f - 6.29f * psi + 9.78f * psi * psi;
    case kInternalEnd1CompressedWide:
    case kInternalEnd2CompressedWide:
        return 5.98f * (1 - psi) * (1 - psi);
    default:
        return 0;
    }
}

bool HasSingleEdgeFold(Int16 profileType)
{
    return profileType == 6 || profileType == 8 || profileType == 10 || profileType == 14
           || profileType == 19;
}

float ComputeSlendernessStressFactor(const lm::design::DesignData &d,
                                     float sigma1,
                                     float sigma2,
                                     float sigmaMax)
{
    // Written as a negation so that a NaN is caught as well.
    if (!(sigmaMax > 0))
        return 0;
    float f = std::sqrt(std::fabs(std::min(sigma1, sigma2)) / sigmaMax);
    // The product cancels sigmaMax and leaves sqrt(|min| / fyb). With 100, sigmaMax 200 and fyb
    // 350, 0.707 * 0.756 = 0.535.
    if (d.optBezp == 2 && d.YieldStrength > sigmaMax)
        f *= std::sqrt(sigmaMax / d.YieldStrength);
    return f;
}

RhoResult ComputeReductionFactorRhoDetailed(const lm::design::DesignData &d,
                                            float psi,
                                            Int16 kind,
                                            float kSigma,
                                            float epsilon,
                                            float b,
                                            float bc,
                                            float f,
                                            float &rho)
{
    RhoResult r;
    // A k_sigma of 0 divides by zero here; the infinity, or the NaN once f is 0 too, is caught by
    // the finite test below.
    r.lambdaP = b / (28.4f * d.Thickness * epsilon * std::sqrt(kSigma));
    r.lambdaP = r.lambdaP * f;
    const float lp = r.lambdaP;
    if (kind == kOutstand || kind == kInternal) {
        if (!std::isfinite(lp)) {
            rho = 0;
        } else if (kind == kOutstand) {
            rho = lp <= 0.748f ? 1.0f : (lp - 0.188f) / (lp * lp);
        } else {
            // The max keeps the root real when psi exceeds about 1.55, which two tensile ends can
            // produce. With psi = 1 the limit is 0.673, and a slenderness of 1 gives rho = 0.78.
            const float limit = 0.5f + std::sqrt(std::max(0.0f, 0.085f - 0.055f * psi));
            rho = lp <= limit ? 1.0f : (lp - 0.055f * (3 + psi)) / (lp * lp);
        }
        // Just above its limit the outstand formula slightly exceeds 1 (about 1.0009 at 0.748),
        // hence the cap.
        rho = std::min(rho, 1.0f);
    }
    r.beff = rho * bc;
    return r;
}

float ComputeReductionFactorRho(CalcContext &c,
                                float psi,
                                Int16 kind,
                                float kSigma,
                                float epsilon,
                                float b,
                                float bc,
                                float f,
                                float &rho)
{
    const RhoResult r =
        ComputeReductionFactorRhoDetailed(c.d, psi, kind, kSigma, epsilon, b, bc, f, rho);
    c.trace[TraceIterations].line("bscisk, Lambdapkr, ro  " + design::formatPattern(bc, "###0.0000")
                                  + "   " + design::formatPattern(r.lambdaP, "###0.0000") + "   "
                                  + design::formatPattern(rho, "###.###"));
    return r.beff;
}

ZoneWidths SplitInternalZones(Int16 stressCase, float psi, float beff, float bt)
{
    ZoneWidths z;
    switch (stressCase) {
    case kInternalEnd1More:
    case kInternalEnd2More: {
        // An even stress (psi = 1) halves beff; psi = 0 gives 0.4 and 0.6, the shares used in the
        // cases below.
        const float be1 = 2 * beff / (5 - psi);
        const float be2 = beff - be1;
        z.atEnd1 = stressCase == kInternalEnd1More ? be1 : be2;
        z.atEnd2 = stressCase == kInternalEnd1More ? be2 : be1;
        return z;
    }
    case kInternalEnd1Compressed:
    case kInternalEnd1CompressedWide:
        // Rho reduced only the compressed width, so bt is added back whole. With bc = 40, bt = 20
        // and beff = 30 the zones are 12 and 38, leaving a gap of 10.
        z.atEnd1 = 0.4f * beff;
        z.atEnd2 = 0.6f * beff + bt;
        return z;
    case kInternalEnd2Compressed:
    case kInternalEnd2CompressedWide:
        z.atEnd1 = 0.6f * beff + bt;
        z.atEnd2 = 0.4f * beff;
        return z;
    default:
        z.wholly = true;
        return z;
    }
}

ZoneWidths SplitOutstandZones(Int16 stressCase, float beff, float bt, bool freeEdgeAtEnd1)
{
    float atFree = 0;
    float atSupported = 0;
    switch (stressCase) {
    case kOutstandFreeEdgeMore:
    case kOutstandSupportedEdgeMore:
        atSupported = beff;
        break;
    case kOutstandFreeEdgeCompressed:
        atSupported = beff + bt;
        break;
    case kOutstandSupportedEdgeCompressed:
        // The ineffective strip, bc - beff wide, lies between the two zones here; in the other
        // compressed cases it reaches the free edge.
        atSupported = beff;
        atFree = bt;
        break;
    default:
        return ZoneWidths{true, 0, 0};
    }
    if (freeEdgeAtEnd1)
        return ZoneWidths{false, atFree, atSupported};
    return ZoneWidths{false, atSupported, atFree};
}

} // namespace lm::calc
