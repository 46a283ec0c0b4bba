#pragma once

#include "app/design/design_data.h"
#include "app/section/gross_section.h"

#include <array>
#include <string>

namespace lm::section {

/// The texts of the section window's labels: each label's caption, then its value formatted in
/// the system locale, then the unit (areas in cm2, second moments in cm4, Iw in cm6).
struct SectionLabelTexts
{
    std::string lblA, lblJx, lblJy, lblJxy, lblIw, lblIs, lblxssp, lblyssp;
    std::array<std::string, 4> Label2; ///< ymin, ymax, zmin, zmax
    std::string lblixy, lblfya;
};

SectionLabelTexts FormatSectionLabels(const design::DesignData &dd, const ExtremeFibres &fibres);

} // namespace lm::section
