/*
 * The notice's two answers: one clears ContinueCalculation, the other closes every trace file.
 */
#include "app/checks/shear_notice.h"

namespace lm::checks {

void ShearNoticeBack(design::DesignData &d)
{
    d.ContinueCalculation = design::kFalse;
}

void ShearNoticeEnd(design::TraceFiles &trace)
{
    trace.closeAll();
}

} // namespace lm::checks
