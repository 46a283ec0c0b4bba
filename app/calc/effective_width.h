#pragma once

// The plate rule of the effective section: stress case, buckling factor k_sigma, slenderness
// factor, reduction factor rho and the split of the effective width into its two zones, for one
// flat wall element (PN-EN 1993-1-5 4.4, Tables 4.1 and 4.2; PN-EN 1993-1-3 5.5.3.2 for the
// single edge fold). Stresses in N/mm2, compression negative; widths in mm.

#include "app/calc/calc_context.h"
#include "app/design/design_data.h"

namespace lm::calc {

using lm::design::Int16;

/// Stress cases of an outstand (one free edge): 0 no compression, 3 free edge at least as
/// compressed as the supported edge, 4 free edge compressed and supported edge in tension,
/// 5 supported edge compressed and free edge in tension, 6 supported edge the more compressed.
enum OutstandCase : Int16 {
    kOutstandNoCompression = 0,
    kOutstandFreeEdgeMore = 3,
    kOutstandFreeEdgeCompressed = 4,
    kOutstandSupportedEdgeCompressed = 5,
    kOutstandSupportedEdgeMore = 6
};

/// Stress cases of an internal element: 0 no compression, 2/3 both ends compressed with end 1/2
/// the more compressed, 4/5 end 1/2 compressed with -1 <= psi < 0, 6/7 the same with psi < -1.
enum InternalCase : Int16 {
    kInternalNoCompression = 0,
    kInternalEnd1More = 2,
    kInternalEnd2More = 3,
    kInternalEnd1Compressed = 4,
    kInternalEnd2Compressed = 5,
    kInternalEnd1CompressedWide = 6,
    kInternalEnd2CompressedWide = 7
};

/// Kinds handed to the rho rule.
enum PlateKind : Int16 {
    kOutstand = 1,
    kInternal = 2
};

/// Stress case of an outstand element; sigmaFree is the stress at its free edge.
Int16 ClassifyOutstandStressCase(float sigmaFree, float sigmaSupported);

/// Stress case of an element supported on both edges (sigma1 at end 1, sigma2 at end 2).
Int16 ClassifyInternalStressCase(float sigma1, float sigma2);

/// psi handed to the rho rule: the stress at the less compressed end over the stress at the more
/// compressed end (sigma1 / sigma2 when sigma2 < sigma1, else sigma2 / sigma1). Returns 1 when
/// the more compressed end carries no stress, so that no 0/0 reaches the formulas.
float ComputeStressRatio(float sigma1, float sigma2);

/// Width in tension bt and compressed width bc of a wall of width b whose ends carry sigma1 and
/// sigma2. With both ends compressed (or neither end in tension) bt = 0 and bc = b.
struct CompressedWidth
{
    float bt = 0;
    float bc = 0;
};

CompressedWidth ComputeCompressedWidth(float sigma1, float sigma2, float b);

/// k_sigma of an outstand by PN-EN 1993-1-5 Table 4.2 for the stress cases 3 to 6; 0 for case 0.
float ComputeOutstandKSigma(Int16 stressCase, float sigmaFree, float sigmaSupported);

/// k_sigma of a single edge fold, PN-EN 1993-1-3 5.5.3.2(5), on r = b_p,c / b_p (lip over
/// flange flat width): 0.5 up to 0.35, 0.5 + 0.83 (r - 0.35)^(2/3) up to 0.7, 0.08776 above.
float ComputeEdgeFoldKSigma(float ratio);

/// k_sigma of an internal element by PN-EN 1993-1-5 Table 4.1; 0 for case 0.
float ComputeInternalKSigma(Int16 stressCase, float psi);

/// True for the profile codes whose lips are single edge folds (6, 8, 10, 14, 19): their lips
/// take the edge-fold k_sigma instead of Table 4.2.
bool HasSingleEdgeFold(Int16 profileType);

/// Factor f that scales the plate slenderness by the stress level of the element:
/// sqrt(|min(sigma1, sigma2)| / sigmaMax), times sqrt(sigmaMax / fyb) under `optBezp` 2 when
/// fyb > sigmaMax. Returns 0 when sigmaMax is not positive (no stress, no buckling).
float ComputeSlendernessStressFactor(const lm::design::DesignData &d,
                                     float sigma1,
                                     float sigma2,
                                     float sigmaMax);

/// Result of the rho rule besides beff, for the trace line and the tests.
struct RhoResult
{
    float beff = 0;    ///< effective width rho * bc, mm
    float lambdaP = 0; ///< plate slenderness after the factor f
};

/// Plate slenderness lambda_p = b / (28.4 t eps sqrt(k_sigma)) * f (t = `Thickness`), then rho by
/// PN-EN 1993-1-5 4.4(2) for `kind` 1 (outstand, limit 0.748) or 2 (internal, limit
/// 0.5 + sqrt(0.085 - 0.055 psi)), capped at 1; another kind leaves rho as passed in. rho is the
/// element's `ElementRho` entry (in-out). Returns beff = rho * bc and lambda_p. A slenderness
/// that is not finite (no thickness, no k_sigma) gives rho = 0.
RhoResult ComputeReductionFactorRhoDetailed(const lm::design::DesignData &d,
                                            float psi,
                                            Int16 kind,
                                            float kSigma,
                                            float epsilon,
                                            float b,
                                            float bc,
                                            float f,
                                            float &rho);

/// `ComputeReductionFactorRhoDetailed` that also writes its line to `Iteracje.lmx`
/// ("bscisk, Lambdapkr, ro  ", bc, lambda_p, rho). Returns beff, mm.
float ComputeReductionFactorRho(CalcContext &c,
                                float psi,
                                Int16 kind,
                                float kSigma,
                                float epsilon,
                                float b,
                                float bc,
                                float f,
                                float &rho);

/// Where the effective width lies along an element: `atEnd1` from end 1 and `atEnd2` from end 2;
/// what lies between is ineffective. `wholly` marks an element without compression (both zone
/// points at its mid-point).
struct ZoneWidths
{
    bool wholly = false;
    float atEnd1 = 0;
    float atEnd2 = 0;
};

/// Zones of an internal element: cases 2 and 3 be1 = 2 beff / (5 - psi) at the more compressed
/// end and beff - be1 at the other; cases 4 to 7 0.4 beff at the compressed end and
/// 0.6 beff + bt at the end in tension.
ZoneWidths SplitInternalZones(Int16 stressCase, float psi, float beff, float bt);

/// Zones of an outstand element whose free edge is end 1 (`freeEdgeAtEnd1`) or end 2: cases 3
/// and 6 beff at the supported edge; case 4 beff + bt at the supported edge; case 5 beff at the
/// supported edge and the tension zone bt at the free edge.
ZoneWidths SplitOutstandZones(Int16 stressCase, float beff, float bt, bool freeEdgeAtEnd1);

} // namespace lm::calc
