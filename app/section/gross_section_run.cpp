#include "app/design/profile_codes.h"
#include "app/section/gross_section.h"
#include "app/section/gross_section_steps.h"
#include "app/section/wall_model.h"

namespace lm::section {

namespace {

/// The steps after the wall model; false when the Z profile's stop ended them.
bool RunSteps(detail::SectionRun &run)
{
    design::DesignData &dd = run.dd;
    detail::ComputeAreaAndCentroid(run);
    run.result.fibres = ComputeExtremeFibres(dd);
    detail::WriteMovedGeometry(run);
    if (!design::isTube(dd))
        detail::ComputeFlangePartProperties(run);
    detail::CheckWallSlenderness(run);
    detail::ComputeSecondMoments(run);
    if (!detail::CheckZedStrongAxis(run))
        return false;
    detail::ComputeAxesAndTorsion(run);
    detail::ComputeShearCentreAndWarping(run);
    detail::ComputePairAndRadii(run);
    detail::ComputeStiffenersAndYield(run);
    return true;
}

} // namespace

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
    result.completed = RunSteps(run);
    // The files written up to the end, or up to the Z profile's stop, as the calculation run
    // tells its own.
    result.tracesUnwritten = design::showUnwrittenTraceFiles(run.unwritten, messages);
    return result;
}

} // namespace lm::section
