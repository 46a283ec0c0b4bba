#pragma once

// The steps of the gross-section run, in the files that compute them; used by the run only.

#include "app/design/trace_file.h"
#include "app/section/gross_section.h"

#include <vector>

namespace lm::section::detail {

struct SectionRun
{
    design::DesignData &dd;
    design::MessageBoxes &messages;
    std::string folder;
    GrossSectionResult &result;
    bool writeTraces = true;

    /// The trace files that could not be written, each with why, in the order they were closed.
    std::vector<design::TraceFiles::Unwritten> unwritten;

    /// Opens the trace file `name` in the program folder, unless traces are left out (the file
    /// then stays closed and takes no lines).
    void openTrace(design::TraceFile &file, const char *name) const
    {
        if (writeTraces)
            file.open(folder + name);
    }

    /// Writes a trace file whole; one that cannot be written is kept for the run to tell.
    void closeTrace(design::TraceFile &file)
    {
        if (const platform::Status written = file.close(); !written)
            unwritten.push_back({file.path(), written.cause()});
    }
};

/// Area and centroid of one profile, `Geom1.lmx`, the move to the centroid and the pair's
/// mirrored profile.
void ComputeAreaAndCentroid(SectionRun &run);
/// `Geom2.lmx`: the model after the move.
void WriteMovedGeometry(SectionRun &run);
/// The wall width-to-thickness check (EN 1993-1-3 Table 5.1), with its messages.
void CheckWallSlenderness(SectionRun &run);
/// The free-flange part (EN 1993-1-3 10.1) with `Sztypas.lmx`; not for the tube.
void ComputeFlangePartProperties(SectionRun &run);
/// `Geom_dod.lmy`, the chord walk for the second moments with `Rxry.lmx`.
void ComputeSecondMoments(SectionRun &run);
/// The stop of the Z profile; returns false when the run stops.
bool CheckZedStrongAxis(SectionRun &run);
/// The closed cell of the tube, the principal axes, or the torsion constant of the pair.
void ComputeAxesAndTorsion(SectionRun &run);
/// Shear centre and warping constant.
void ComputeShearCentreAndWarping(SectionRun &run);
/// The pair's values, the principal moments of the Z profile and the radii of gyration.
void ComputePairAndRadii(SectionRun &run);
/// Stiffener groups, flat widths, average yield strength and the lip check.
void ComputeStiffenersAndYield(SectionRun &run);

} // namespace lm::section::detail
