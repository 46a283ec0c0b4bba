#pragma once

#include "font_table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lm::print {

/// A font as a program asks a GDI-style device for it (the fields of a LOGFONT), in device units.
struct FontRequest
{
    std::int32_t height = 0;      ///< < 0: character (em) height; > 0: cell height; 0: default
    std::int32_t width = 0;       ///< average character width; 0: the face's own proportions
    std::int32_t escapement = 0;  ///< direction of the base line, tenths of a degree
    std::int32_t orientation = 0; ///< tenths of a degree
    std::int32_t weight = 400;    ///< 100..900; 600 and above is the bold face
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 1;
    std::string faceName; ///< as the command file names it, e.g. "Arial CE"

    bool operator==(const FontRequest &) const = default;
};

/// A request resolved against an installed face: the sizes the text is measured and drawn with.
struct ResolvedFont
{
    InstalledFace face;
    bool bold = false;
    bool italic = false;
    double emSize = 0;        ///< device units per em
    double xScale = 1;        ///< horizontal stretch that gives the requested average width
    std::int32_t ascent = 0;  ///< device units above the base line (the face's Windows ascent)
    std::int32_t descent = 0; ///< device units below it
    int faceIndex = -1;       ///< the loaded outline file; -1 when none could be loaded
};

/// Text measurement over the installed Liberation faces with FreeType, from the faces' design
/// advances: the same at every resolution and on every machine with the same fonts, so text
/// extents and pagination are stable. Single-threaded, as the engine is.
class FontMetrics
{
public:
    /// The process-wide instance; faces are loaded once and kept.
    static FontMetrics &shared();

    ~FontMetrics();
    FontMetrics(const FontMetrics &) = delete;
    FontMetrics &operator=(const FontMetrics &) = delete;

    /// Resolves a request: the em size from the height (a positive height is the cell height,
    /// ascent plus descent), the stretch from the width measured against the weighted average
    /// width of the lower-case letters and the space. Never fails: without the face's file the
    /// text gets a plain estimate of half an em per character.
    ResolvedFont resolve(const FontRequest &request);

    /// The advance of each UTF-16 unit in whole device units, stretch included (the second unit
    /// of a surrogate pair advances 0). The sum is the text's extent, as GetTextExtentPoint32
    /// sums whole-unit character widths.
    std::vector<std::int32_t> advances(const ResolvedFont &font, std::u16string_view text);

    /// Text extent in device units.
    std::int32_t textWidth(const ResolvedFont &font, std::u16string_view text);

    /// How many leading UTF-16 units fit into `maxWidth` device units (GetTextExtentExPoint).
    std::size_t fitCount(const ResolvedFont &font, std::u16string_view text, std::int32_t maxWidth);

    /// The weighted average width of "a".."z" and " " (weights per thousand from English letter
    /// frequencies, as Windows fonts defined their average character width), unstretched, in
    /// device units at `emSize`.
    double weightedAverageWidth(const ResolvedFont &font);

    /// The outline file of the loaded face, for the player to draw with; empty when none.
    std::string faceFile(const ResolvedFont &font) const;

private:
    FontMetrics();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace lm::print
