/*
 * Adapts the calculation run's member-check hook to the free functions of this namespace, handing
 * each one the design data from the run's context. Results stay in that data for later steps, as
 * the effective moduli do for buckling. Both flexural buckling steps also see to the interaction
 * factors, and the shear step settles its trace folder first.
 */
#include "app/checks/member_check_steps.h"

#include "app/checks/correction_factor.h"
#include "app/checks/double_profile.h"
#include "app/checks/interaction_factors.h"
#include "app/checks/open_buckling.h"
#include "app/checks/section_moduli.h"
#include "app/checks/shear_check.h"
#include "app/checks/tube_buckling.h"

namespace lm::checks {

namespace {

/// The factors of a scheme the run does not ask for (axial force not compressive): n = 0.
void interactionAtNoCompression(design::DesignData &d)
{
    const int s = d.CurrentScheme;
    // The range test comes first because s indexes AxialForce. Compression is negative, so -5 is
    // left to the run, while 0 and 12 are computed here.
    if (s >= 1 && s <= design::kMaxSchemes && !(d.AxialForce[s] < 0))
        checks::ComputeInteractionFactors(d);
}

// Keeps the final slash because the shear check appends its file name directly: "out/a.lmx" gives
// "out/", a bare "a.lmx" gives an empty folder.
std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

void MemberCheckSteps::ComputeEffectiveSectionModuli(calc::CalcContext &c)
{
    checks::ComputeEffectiveSectionModuli(c.d);
}

void MemberCheckSteps::ComputeDoubleProfileWeakAxis(calc::CalcContext &c)
{
    checks::ComputeDoubleProfileWeakAxis(c.d);
}

void MemberCheckSteps::ComputeFreeFlangeMoments(calc::CalcContext &c)
{
    checks::ComputeFreeFlangeMoments(c.d);
}

void MemberCheckSteps::ComputeCorrectionFactorKc(calc::CalcContext &c, calc::RunDialogs &dialogs)
{
    checks::ComputeCorrectionFactorKc(c.d, dialogs);
}

void MemberCheckSteps::ComputeOpenProfileBuckling(calc::CalcContext &c)
{
    checks::ComputeOpenProfileBuckling(c.d);
    interactionAtNoCompression(c.d);
}

void MemberCheckSteps::ComputeRhsLateralTorsionalBuckling(calc::CalcContext &c)
{
    checks::ComputeRhsLateralTorsionalBuckling(c.d);
}

void MemberCheckSteps::ComputeRhsFlexuralBuckling(calc::CalcContext &c)
{
    checks::ComputeRhsFlexuralBuckling(c.d);
    interactionAtNoCompression(c.d);
}

void MemberCheckSteps::ComputeInteractionFactors(calc::CalcContext &c)
{
    checks::ComputeInteractionFactors(c.d);
}

bool MemberCheckSteps::CheckShearResistance(calc::CalcContext &c, calc::RunDialogs &dialogs)
{
    const std::string folder =
        m_programFolder.empty() ? folderOf(c.trace[calc::TraceResistance].path()) : m_programFolder;
    // True means only that the shear notice was answered with EndProgram; a plain stop returns
    // false and shows in ContinueCalculation.
    return checks::CheckShearResistance(c.d, dialogs, c.trace, folder);
}

} // namespace lm::checks
