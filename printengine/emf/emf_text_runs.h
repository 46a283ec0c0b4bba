#pragma once

// The texts a metafile shows and where: each text record placed as a player places it (the
// alignment in force, the current position when the alignment moves it, the selected font's
// ascent and descent), so that what a reader is told of a picture is what the picture shows.

#include "printengine/emf/emf_reader.h"

#include <string>
#include <vector>

namespace lm::print {

/// A box in device units, x to the right and y downwards; right and bottom are the far edges.
struct UnitBox
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double height() const { return bottom - top; }
};

/// One text record as it is drawn.
struct EmfTextRun
{
    std::u16string text;
    /// The cell of each UTF-16 unit: its advance along the base line, from the font's ascent
    /// above it to its descent below. Text turned by its font's escapement has the upright box
    /// around each turned cell.
    std::vector<UnitBox> cells;
    /// All the cells together.
    UnitBox box;
    double baseline = 0; ///< y of the base line at the text's start
};

/// The text records of `doc` in their order, each with its cells; a record too damaged to be
/// drawn is left out, as the player skips it.
std::vector<EmfTextRun> emfTextRuns(const EmfDocument &doc);

} // namespace lm::print
