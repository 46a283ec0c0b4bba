#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/steel_grades.h"

#include <array>
#include <optional>
#include <string>

namespace lm::section {

/// What the accept button reads from the main window: the texts of its boxes and the state of
/// its controls.
struct AcceptanceInput
{
    std::string Text2; ///< thickness t
    /// Element 0 the common bend radius r, elements 1..5 the individual radii r1..r5.
    std::array<std::string, 6> Text3{};
    /// 0 h, 1 b, 2 D, 3 E, 4 F, 5 the spare dimension, 6 the lip c.
    std::array<std::string, 7> Text4{};
    std::string Text14;              ///< lip angle, degrees
    bool supportCheckTicked = false; ///< `chkSpraw_podp`
    /// Position of the steel list's selection, nothing when none is selected.
    std::optional<int> steelIndex;
};

struct AcceptanceResult
{
    /// True when every limit holds and the geometry can be built: the caller then shows GM8 if
    /// `steel` asks for it, runs the gross section and shows LM2 while `ShowSectionWindow` is -1.
    bool goOn = false;
    design::SteelGradeFollowUp steel = design::SteelGradeFollowUp::None;
};

/// The accept button: sets `ShowSectionWindow` to -1 and reads the nine dimension boxes and the
/// lip angle as numbers typed for a run (`ReadTypedNumber`, each message naming its box): an
/// empty box warns and gives 0; a text that is no number is refused, and so is a number beyond
/// a 32-bit real, with its bound; a refused box keeps its field, and the acceptance stops once
/// every box is read. It then refuses geometry that has no section (t, h or b not positive, t
/// below 0.01 mm or a dimension or radius above 10 000 mm, a lip angle outside -90..90 degrees,
/// a zero divisor of the limits, a Sigma stiffener without a sloping part, a lip angle of 90
/// degrees or more, a negative radius, a flat part of negative length), checks the geometric
/// limits of EN 1993-1-3 for `ProfileType` with one critical message "UWAGA:" per violated
/// limit in their fixed order, and when all hold reads the individual radii (refused as the
/// other boxes are) and sets the steel through `SetSteelGrade`. The values read stay in the
/// design data either way.
AcceptanceResult
AcceptInput(design::DesignData &dd, const AcceptanceInput &input, design::MessageBoxes &messages);

} // namespace lm::section
