#pragma once

// What a reader is told of the report's preview: the texts the picture shows, a line for each
// row of the picture, top to bottom, each row's texts left to right, as printed.

#include "printengine/emf/emf_text_runs.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lm::report {

/// A stretch of the reader's text: units `start` up to `end`, `end` not included.
struct TextSpan
{
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

/// One row of the picture in the reader's text.
struct PreviewLine
{
    std::size_t start = 0;  ///< offset of its first UTF-16 unit
    std::size_t length = 0; ///< its units, the line break after it left out
    print::UnitBox box;     ///< device units: all its texts' cells
};

/// The picture's texts as one text of lines joined by line breaks, with the place of each unit.
class PreviewText
{
public:
    PreviewText() = default;

    /// The rows of `runs`: a text belongs to the row whose first, tallest text it overlaps most,
    /// by at least half its own height, so a subscript or an exponent stays in its row; texts
    /// of blanks only show nothing and are left out. In a row the texts follow their left
    /// edges, a blank put between two that a gap divides and no blank of their own does; the
    /// blanks a row begins or ends with are left out. A text printed as an exponent of the text
    /// it follows (smaller, on a raised base line) has its digits and signs in their superscript
    /// forms, one for one, so that it is heard as a power.
    static PreviewText fromRuns(const std::vector<print::EmfTextRun> &runs);

    /// The texts of the metafile `emf`; no text when the bytes are not a metafile.
    static PreviewText fromMetafile(std::string_view emf);

    /// The lines, each but the last followed by "\n".
    const std::u16string &text() const { return m_text; }

    const std::vector<PreviewLine> &lines() const { return m_lines; }

    /// The device-unit box of the unit at `offset`: a character's cell, the gap a blank put
    /// between two texts stands for, a line break's empty box at its line's end. An offset
    /// beyond the text gives the last line's end; no text gives an empty box.
    print::UnitBox cell(std::size_t offset) const;

    /// The line that holds `offset` (its line break included); the last line for an offset
    /// beyond the text. No text: 0.
    std::size_t lineAt(std::size_t offset) const;

    /// The units a reader steps over at `offset`, each kind covering the text without a gap or
    /// an overlap. The line: its units and the line break after it. The word: its units, the
    /// blanks after it and, at the line's end, the line break. The character: one unit, or the
    /// two of a surrogate pair. An offset at or beyond the text's end gives the last line or
    /// word, and an empty character there.
    TextSpan lineSpan(std::size_t offset) const;
    TextSpan wordSpan(std::size_t offset) const;
    TextSpan characterSpan(std::size_t offset) const;

private:
    std::u16string m_text;
    std::vector<print::UnitBox> m_cells;
    std::vector<PreviewLine> m_lines;
};

} // namespace lm::report
