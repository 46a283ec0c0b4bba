/*
 * Connects the ProgramPasses members to the effective-section calculations for N, My and Mz,
 * handing each routine's bool result back unchanged.
 */
#include "app/calc/calculation_run.h"
#include "app/calc/effective_section_bending.h"
#include "app/calc/effective_section_n.h"

namespace lm::calc {

bool ProgramPasses::passN(CalcContext &c)
{
    return ComputeEffectiveSectionN(c);
}

bool ProgramPasses::passMy(CalcContext &c)
{
    return ComputeEffectiveSectionMy(c);
}

bool ProgramPasses::passMz(CalcContext &c)
{
    return ComputeEffectiveSectionMz(c);
}

} // namespace lm::calc
