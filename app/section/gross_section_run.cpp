#include "app/design/profile_codes.h"
#include "app/section/gross_section.h"
#include "app/section/gross_section_steps.h"
#include "app/section/wall_model.h"

namespace lm::section {

GrossSectionResult RunGrossSection(design::DesignData &dd,
                                   design::MessageBoxes &messages,
                                   const std::string &programFolder,
                                   GrossSectionOptions options)
{
    GrossSectionResult result;
    detail::SectionRun run{dd, messages, programFolder, result, options.writeTraces};
    if (!BuildWallModel(dd)) {
        dd.ShowSectionWindow = design::kFalse;
        return result;
    }
    detail::ComputeAreaAndCentroid(run);
    result.fibres = ComputeExtremeFibres(dd);
    detail::WriteMovedGeometry(run);
    if (!design::isTube(dd))
        detail::ComputeFlangePartProperties(run);
    detail::CheckWallSlenderness(run);
    detail::ComputeSecondMoments(run);
    if (!detail::CheckZedStrongAxis(run))
        return result;
    detail::ComputeAxesAndTorsion(run);
    detail::ComputeShearCentreAndWarping(run);
    detail::ComputePairAndRadii(run);
    detail::ComputeStiffenersAndYield(run);
    result.completed = true;
    return result;
}

} // namespace lm::section
