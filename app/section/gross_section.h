#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/trace_file.h"

#include <array>
#include <string>
#include <vector>

namespace lm::section {

/// Outer-face coordinates of the section relative to the centroid (wall-model axes, mm), as the
/// section window lists them.
struct ExtremeFibres
{
    float ymin = 0, ymax = 0, zmin = 0, zmax = 0;
};

/// One wall of the width-to-thickness check: its type code and the notional end points (mm).
struct CheckedWall
{
    float type = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/// What the gross-section run leaves besides the design data: the values the section window
/// shows and the walls of the slenderness check.
struct GrossSectionResult
{
    /// False when the run stopped (the Z profile stiffer about its vertical axis, or a profile
    /// code without a model); `ShowSectionWindow` is then 0.
    bool completed = false;
    /// A trace file of the run could not be written; the run has told which and why.
    bool tracesUnwritten = false;
    ExtremeFibres fibres;
    std::array<CheckedWall, 21> walls{}; ///< rows 1..wallCount
    int wallCount = 0;
    /// Notional flat widths of the flat walls outside the stiffeners, 1..flatCount (mm).
    std::array<float, 57> flatWidths{};
    int flatCount = 0;
};

/// How the run is made: the program always writes its trace files; a benchmark can leave them out
/// to time the arithmetic alone.
struct GrossSectionOptions
{
    bool writeTraces = true;
};

/// Computes the whole gross section of `ProfileType` and the section input into the design data
/// (wall model moved to the centroid, the pair's mirrored profile, area, second moments, torsion
/// and warping constants, principal axes, shear centre, radii of gyration, free-flange part,
/// stiffener groups, average yield strength), in the order the section window's load runs it,
/// with its messages and its trace files in `programFolder` (ending in "/"); the trace files that
/// could not be written are told at its end in one message. Preconditions: the input passed
/// acceptance (positive t, h, b and non-negative flat lengths).
GrossSectionResult RunGrossSection(design::DesignData &dd,
                                   design::MessageBoxes &messages,
                                   const std::string &programFolder,
                                   GrossSectionOptions options = {});

/// The outer-face coordinates of the section by profile code from the wall model after the move
/// to the centroid (all 0 for a code without a table).
ExtremeFibres ComputeExtremeFibres(const design::DesignData &dd);

/// The trace files of the section window's OK: `Opis.lmx` (descriptors) and `Geom.lmx`
/// (geometry) of the elements of one profile. Returns the files that could not be written, in
/// that order, each with why; none when both were.
std::vector<design::TraceFiles::Unwritten> WriteSectionOkTraces(const design::DesignData &dd,
                                                                const std::string &programFolder);

} // namespace lm::section
