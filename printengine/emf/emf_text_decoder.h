#pragma once

// The text records of a metafile read once for every reader of them: the fonts the records make,
// select and delete, the text alignment and the current position in force, and each text placed
// by them. The player draws what it gives and the reader's text runs measure it, so what a reader
// is told of a picture cannot drift from what the picture shows.

#include "printengine/emf/emf_reader.h"
#include "printengine/emf/font_metrics.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lm::print {

/// A font object of a metafile: the request its record makes and what that resolves to.
struct EmfFontObject
{
    FontRequest request;
    ResolvedFont resolved;
};

/// One text record placed. Its own frame has the origin at `origin`, x along the base line and y
/// across it downwards, turned by minus the font's escapement; all in device units.
struct EmfPlacedText
{
    std::u16string text;
    std::vector<double> advances; ///< of each UTF-16 unit, as the record gives them
    double width = 0;             ///< the advances' sum
    Point origin;                 ///< the reference point, or the current position it starts from
    double start = 0;             ///< x of the first cell's near edge, from the alignment
    double baseline = 0;          ///< y of the base line, from the alignment and the font
};

/// Follows a metafile's records in their order, as far as the placement of text depends on them.
class EmfTextDecoder
{
public:
    /// Before any font is selected, the default face at its default size is in force.
    EmfTextDecoder();

    /// Takes `record` into the state. For a text record returns it placed, and moves the current
    /// position past it when the alignment says so; a text record too damaged to be drawn, and
    /// every other record, return nothing. Stock objects never change the font.
    std::optional<EmfPlacedText> read(const EmfRecord &record);

    /// The font in force.
    const EmfFontObject &font() const { return m_font; }

    /// The current position, device units.
    Point position() const { return m_position; }

    /// Whether object number `ih` holds a font: a number holds one object at a time, so a pen
    /// made on it is no font, and a font made on it is no pen.
    bool holdsFont(std::uint32_t ih) const { return m_fonts.contains(ih); }

private:
    void createFont(const EmfRecord &r);
    std::optional<EmfPlacedText> placeText(const EmfRecord &r);

    std::map<std::uint32_t, EmfFontObject> m_fonts;
    EmfFontObject m_font;
    std::uint32_t m_align = 0;
    Point m_position;
};

} // namespace lm::print
