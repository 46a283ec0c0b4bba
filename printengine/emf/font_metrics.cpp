/*
 * Measures text by turning a font request into an installed outline file and reading that file's
 * design advances. resolve() maps the face name, has Impl load the file through fontconfig and
 * FreeType, and derives em size, ascent, descent and stretch. The resulting ResolvedFont carries
 * an index into Impl's list of faces, which the measuring methods use to find the outline again.
 * advances() is the base of textWidth() and fitCount(), so the three agree on every rounding.
 * Where no outline could be loaded the index is -1 and widths are estimated from the em size
 * alone.
 */
#include "font_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <algorithm>
#include <array>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <limits>
#include <map>
#include <unordered_map>

namespace lm::print {

namespace {

// Weights per thousand of the lower-case letters and the space, the definition of a Windows
// font's average character width (OS/2 table versions 0 to 2).
constexpr std::array<int, 26> kLetterWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                                56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
// The 26 letter weights add up to 834 and the space brings the total to 1000, the divisor in
// naturalAverageUnits().
constexpr int kSpaceWeight = 166;

// The largest advance of one character, device units: held there rather than rounded out of
// the 32-bit range.
constexpr double kMaxAdvance = 1e9;

// A default font (height 0) is about a 12-point screen font.
constexpr double kDefaultEmSize = 16.0;

// An opened outline with its vertical measures in font units. The FreeType handle is a plain
// pointer that copies would share; ~FontMetrics() releases it once for each entry of Impl::faces.
struct LoadedFace
{
    FT_Face face = nullptr;
    std::string file;
    double unitsPerEm = 2048;
    double winAscent = 0;
    // Counted positive downwards, unlike FreeType's own descender.
    double winDescent = 0;
    // Filled by Impl::advanceUnits() as characters are first measured, keyed by code point.
    std::unordered_map<char32_t, int> advanceUnits;
};

// Fontconfig answers with its closest match, so the file may belong to another family when the
// wanted one is not installed. The result is empty when there is no match or the match names no
// file.
std::string findFontFile(const std::string &family, bool bold, bool italic)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch() expects a pattern completed by both substitutions, so they come first. The
    // null argument means fontconfig's current configuration.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8 *path = nullptr;
        // The path points into the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char *>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

} // namespace

// Faces are only ever appended, which keeps an index held in a ResolvedFont valid. A reference
// into the vector does not survive a later loadFace() that adds a face.
struct FontMetrics::Impl
{
    FT_Library library = nullptr;
    std::vector<LoadedFace> faces;
    std::map<std::string, int> faceByKey; // family|bold|italic -> index, -1 when not loadable

    int loadFace(const std::string &family, bool bold, bool italic)
    {
        // A bold upright Liberation Sans gets the key "Liberation Sans|bn". A failed load is
        // remembered as -1 as well, so a missing file is looked for once per key.
        std::string key = family + (bold ? "|b" : "|r") + (italic ? "i" : "n");
        if (auto it = faceByKey.find(key); it != faceByKey.end())
            return it->second;
        int index = -1;
        std::string file = library ? findFontFile(family, bold, italic) : std::string();
        FT_Face face = nullptr;
        if (!file.empty() && FT_New_Face(library, file.c_str(), 0, &face) == 0) {
            LoadedFace loaded;
            loaded.face = face;
            loaded.file = file;
            // Bitmap-only faces have no em size; the substitute keeps later divisions away from
            // zero.
            loaded.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
            auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            // Without usable Windows measures the face's general ascender and descender serve.
            // FreeType gives the descender as negative below the base line, hence the changed
            // sign.
            if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
                loaded.winAscent = os2->usWinAscent;
                loaded.winDescent = os2->usWinDescent;
            } else {
                loaded.winAscent = face->ascender;
                loaded.winDescent = -face->descender;
            }
            faces.push_back(std::move(loaded));
            index = static_cast<int>(faces.size()) - 1;
        }
        faceByKey[key] = index;
        return index;
    }

    // Design advance of one character in font units; a character the face lacks advances as its
    // missing-glyph box does.
    int advanceUnits(LoadedFace &face, char32_t c)
    {
        if (auto it = face.advanceUnits.find(c); it != face.advanceUnits.end())
            return it->second;
        int units = 0;
        FT_UInt glyph = FT_Get_Char_Index(face.face, c);
        // Unscaled loading gives the advance in font units and needs no size set on the face. A
        // glyph that fails to load counts as 0, and that is cached too.
        if (FT_Load_Glyph(face.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            units = static_cast<int>(face.face->glyph->advance.x);
        face.advanceUnits[c] = units;
        return units;
    }

    double naturalAverageUnits(LoadedFace &face)
    {
        double sum = kSpaceWeight * advanceUnits(face, U' ');
        for (int i = 0; i < 26; ++i)
            sum += kLetterWeights[static_cast<size_t>(i)]
                   * advanceUnits(face, U'a' + static_cast<char32_t>(i));
        return sum / 1000.0;
    }
};

FontMetrics &FontMetrics::shared()
{
    static FontMetrics instance;
    return instance;
}

FontMetrics::FontMetrics()
    : m_impl(std::make_unique<Impl>())
{
    // With a null library loadFace() looks for no file, and every font falls back to the estimate.
    if (FT_Init_FreeType(&m_impl->library) != 0)
        m_impl->library = nullptr;
}

FontMetrics::~FontMetrics()
{
    // Faces go before the library, because FT_Done_FreeType() would free them itself and leave
    // these handles dangling.
    for (LoadedFace &face : m_impl->faces)
        FT_Done_Face(face.face);
    if (m_impl->library)
        FT_Done_FreeType(m_impl->library);
}

ResolvedFont FontMetrics::resolve(const FontRequest &request)
{
    ResolvedFont font;
    font.face = mapFaceName(request.faceName);
    font.bold = request.weight >= 600;
    font.italic = request.italic;
    font.faceIndex = m_impl->loadFace(font.face.family, font.bold, font.italic);

    // Here the measures are fractions of an em, so the formulas below hold unchanged. A cell
    // height of 100 gives an em of 100 / 1.117 = 89.5, ascent 81 and descent 19.
    double ascentUnits = 0.905, descentUnits = 0.212, unitsPerEm = 1.0; // Arial's proportions
    if (font.faceIndex >= 0) {
        const LoadedFace &face = m_impl->faces[static_cast<size_t>(font.faceIndex)];
        ascentUnits = face.winAscent;
        descentUnits = face.winDescent;
        unitsPerEm = face.unitsPerEm;
    }
    // The conversion to double comes before the sign change, so even the lowest 32-bit height can
    // be negated.
    if (request.height < 0)
        font.emSize = -static_cast<double>(request.height);
    else if (request.height > 0)
        font.emSize = request.height * unitsPerEm / (ascentUnits + descentUnits);
    else
        font.emSize = kDefaultEmSize;
    // Held as an advance is: a metafile's font may ask for any 32-bit height, and the cell
    // height ascent + descent must still fit.
    font.ascent = static_cast<std::int32_t>(
        std::lround(std::min(ascentUnits * font.emSize / unitsPerEm, kMaxAdvance)));
    // Two values of at most 1,000,000,000 add up to less than the 32-bit limit of 2,147,483,647.
    font.descent = static_cast<std::int32_t>(
        std::lround(std::min(descentUnits * font.emSize / unitsPerEm, kMaxAdvance)));

    // Needs emSize set above. If the natural average is 40 units and 30 are requested, the stretch
    // is 0.75; a zero or negative width leaves it at 1.
    if (request.width > 0) {
        double natural = weightedAverageWidth(font);
        if (natural > 0)
            font.xScale = request.width / natural;
    }
    return font;
}

double FontMetrics::weightedAverageWidth(const ResolvedFont &font)
{
    if (font.faceIndex < 0)
        return 0.5 * font.emSize;
    LoadedFace &face = m_impl->faces[static_cast<size_t>(font.faceIndex)];
    return m_impl->naturalAverageUnits(face) * font.emSize / face.unitsPerEm;
}

std::vector<std::int32_t> FontMetrics::advances(const ResolvedFont &font, std::u16string_view text)
{
    std::vector<std::int32_t> out(text.size(), 0);
    LoadedFace *face =
        font.faceIndex >= 0 ? &m_impl->faces[static_cast<size_t>(font.faceIndex)] : nullptr;
    // At an em of 100 and 2048 units per em, an advance of 1139 units becomes 55.6 and is rounded
    // to 56. Rounding is per character, so errors do not carry over to the next one.
    double unitScale = face ? font.emSize / face->unitsPerEm * font.xScale : 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The units D83D DE00 combine to U+1F600. A surrogate without its partner is measured
        // under its own value.
        bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
                    && text[i + 1] < 0xE000;
        if (pair)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        double width =
            face ? m_impl->advanceUnits(*face, c) * unitScale : 0.5 * font.emSize * font.xScale;
        out[i] =
            static_cast<std::int32_t>(std::lround(std::clamp(width, -kMaxAdvance, kMaxAdvance)));
        if (pair)
            ++i; // its second unit keeps 0
    }
    return out;
}

std::int32_t FontMetrics::textWidth(const ResolvedFont &font, std::u16string_view text)
{
    // Summed wide: the command reader keeps character sizes in range, but a sum of 32-bit
    // advances must never be what overflows.
    std::int64_t sum = 0;
    for (std::int32_t a : advances(font, text))
        sum += a;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::size_t
FontMetrics::fitCount(const ResolvedFont &font, std::u16string_view text, std::int32_t maxWidth)
{
    std::vector<std::int32_t> widths = advances(font, text);
    std::int64_t sum = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Advances of 10, 10 and 10 against a limit of 20 or 25 give 2, as an exact fit still
        // counts. The second unit of a surrogate pair adds 0, so the cut never falls inside a
        // pair.
        sum += widths[i];
        if (sum > maxWidth)
            return i;
    }
    return widths.size();
}

std::string FontMetrics::faceFile(const ResolvedFont &font) const
{
    if (font.faceIndex < 0)
        return {};
    return m_impl->faces[static_cast<size_t>(font.faceIndex)].file;
}

} // namespace lm::print
