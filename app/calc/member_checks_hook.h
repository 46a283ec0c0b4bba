#pragma once

#include "app/calc/calc_context.h"
#include "app/calc/run_dialogs.h"

namespace lm::calc {

/// The member checks the run calls for each scheme, after its effective sections, in the run's
/// order. Each works on the scheme CurrentScheme and on the shared data and leaves its results
/// and the run-control flags there. The defaults do nothing: the member checks fill them in.
class MemberChecks
{
public:
    virtual ~MemberChecks() = default;

    /// Tube: effective section moduli of the scheme.
    virtual void ComputeEffectiveSectionModuli(CalcContext &) {}

    /// Back-to-back profiles: the pair's weak-axis effective section.
    virtual void ComputeDoubleProfileWeakAxis(CalcContext &) {}

    /// Every profile but the tube: free-flange moments and the top and bottom moduli.
    virtual void ComputeFreeFlangeMoments(CalcContext &) {}

    /// Open profiles: kc or the critical moment (may show LM_CorMom, LM_CorMSt, LM_CorMomSt);
    /// ContinueCalculation 0 afterwards stops the run.
    virtual void ComputeCorrectionFactorKc(CalcContext &, RunDialogs &) {}

    virtual void ComputeOpenProfileBuckling(CalcContext &) {}

    virtual void ComputeRhsLateralTorsionalBuckling(CalcContext &) {}

    virtual void ComputeRhsFlexuralBuckling(CalcContext &) {}

    /// Only when the axial force of the scheme is compressive.
    virtual void ComputeInteractionFactors(CalcContext &) {}

    /// Shear check (may show LME_DuzeV); ContinueCalculation 0 afterwards stops the run. Returns
    /// true when the user ended the program from the stop notice (every file already closed).
    virtual bool CheckShearResistance(CalcContext &, RunDialogs &) { return false; }
};

} // namespace lm::calc
