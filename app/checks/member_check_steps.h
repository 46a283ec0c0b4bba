#pragma once

#include "app/calc/member_checks_hook.h"

#include <string>

namespace lm::checks {

/// The member checks of a load scheme as the calculation run calls them, in its order: section
/// moduli and free-flange moments, the pair's weak axis, the kc step with its dialogs, buckling,
/// interaction factors, shear with its stop notice. A scheme that is not in compression gets
/// its interaction factors at n = 0 right after its buckling step (the run asks for them only
/// under compression), so none is left from an earlier run.
class MemberCheckSteps : public calc::MemberChecks
{
public:
    /// `programFolder` (with its trailing separator) takes the shear check's own trace file;
    /// empty: the folder of the run's resistance trace (Wytrzyma.lmx).
    explicit MemberCheckSteps(std::string programFolder = {})
        : m_programFolder(std::move(programFolder))
    {}

    void ComputeEffectiveSectionModuli(calc::CalcContext &c) override;
    void ComputeDoubleProfileWeakAxis(calc::CalcContext &c) override;
    void ComputeFreeFlangeMoments(calc::CalcContext &c) override;
    void ComputeCorrectionFactorKc(calc::CalcContext &c, calc::RunDialogs &dialogs) override;
    void ComputeOpenProfileBuckling(calc::CalcContext &c) override;
    void ComputeRhsLateralTorsionalBuckling(calc::CalcContext &c) override;
    void ComputeRhsFlexuralBuckling(calc::CalcContext &c) override;
    void ComputeInteractionFactors(calc::CalcContext &c) override;
    bool CheckShearResistance(calc::CalcContext &c, calc::RunDialogs &dialogs) override;

private:
    std::string m_programFolder;
};

} // namespace lm::checks
