#pragma once

// Typed texts in cells of fixed width (the header lines, the steel name): measured with the
// engine's own font metrics on its EMF page, so the composer knows how wide the engine will draw
// them and can shorten one that would leave its cell.

#include "printengine/command_writer.h"

#include <string>
#include <string_view>

namespace lm::report {

/// What a text keeps clear of a wall or a picture, for a preview or printer whose font draws a
/// little wider than the EMF page's.
inline constexpr float kCellMarginMm = 1.5f;
/// The frame's right edge, mm from the left of the body.
inline constexpr float kFrameRightMm = 177.0f;
/// The header lines' room: from their x of 26 mm to the date cell's wall at 143 mm.
inline constexpr float kHeaderCellWidthMm = 143.0f - 26.0f - kCellMarginMm;

/// The width in mm the engine draws `utf8Text` with at `settings`; a field left blank there
/// takes its value from `inherited` (the settings the text before it left), as the engine keeps
/// the current value. The text is measured as it reaches the engine: in code page 1250.
float drawnWidthMm(std::string_view utf8Text,
                   print::TextSettings settings,
                   print::TextSettings inherited = print::kBodyText);

/// `utf8Text` unchanged when it is drawn no wider than `maxMm`; else its longest head that is,
/// with "…" after it. The result is the text as the engine will read it (code page 1250 in UTF-8).
std::string fitToWidth(std::string_view utf8Text,
                       float maxMm,
                       print::TextSettings settings,
                       print::TextSettings inherited = print::kBodyText);

} // namespace lm::report
