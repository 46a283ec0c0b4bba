#pragma once

// The drawing surface the renderer draws through. It mirrors the few GDI services the engine needs
// (device values, pens, fonts, text with a current position, lines, shapes, stretched bitmaps), so
// the renderer keeps the arithmetic of device units exactly and the back ends (EMF pages, printer,
// metafile clipboard, the recording device of the tests) stay small.
//
// All coordinates are whole device units, x to the right and y downwards from the top-left corner
// of the page's printable surface. Text is UTF-8 throughout.

#include "platform/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lm::print {

struct Point
{
    int x = 0;
    int y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

struct Size
{
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

/// Left, top, right, bottom, as GDI boxes: right and bottom are the far edges.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect &, const Rect &) = default;
};

/// A colour as the command files write it: 0x00BBGGRR (blue in the high byte).
using Colour = std::uint32_t;

constexpr std::uint8_t redOf(Colour c)
{
    return static_cast<std::uint8_t>(c & 0xFFu);
}

constexpr std::uint8_t greenOf(Colour c)
{
    return static_cast<std::uint8_t>((c >> 8) & 0xFFu);
}

constexpr std::uint8_t blueOf(Colour c)
{
    return static_cast<std::uint8_t>((c >> 16) & 0xFFu);
}

/// The values the renderer reads once from the surface (GetDeviceCaps).
struct DeviceCaps
{
    int physicalOffsetX = 0; ///< unprintable left edge, device units
    int physicalOffsetY = 0; ///< unprintable top edge, device units
    int widthMm = 0;         ///< HORZSIZE
    int heightMm = 0;        ///< VERTSIZE
    int widthPixels = 0;     ///< HORZRES, device units
    int heightPixels = 0;    ///< VERTRES, device units
    int logPixelsX = 0;      ///< device units per inch
    int logPixelsY = 0;
    int numColours = 0; ///< NUMCOLORS; 1 or 2 marks a monochrome device

    bool monochrome() const { return numColours == 1 || numColours == 2; }
};

/// A solid pen. Width in device units, at least 1.
struct PenSpec
{
    Colour colour = 0;
    int width = 1;
    friend bool operator==(const PenSpec &, const PenSpec &) = default;
};

enum class Brush {
    Hollow, ///< NULL_BRUSH: shapes get only their outline
    White,  ///< WHITE_BRUSH: shapes are painted white inside
};

/// Horizontal alignment of text on the current position; always on the base line, and every text
/// moves the current position (TA_BASELINE | TA_UPDATECP).
enum class TextAlign {
    Left,   ///< text starts at the current position, which moves to its end
    Right,  ///< text ends at the current position, which moves to its start
    Centre, ///< text is centred on the current position, which stays
};

/// The character sets a command file can ask for.
enum class Charset : std::uint8_t {
    Default = 1,      ///< DEFAULT_CHARSET: the starting font only
    Russian = 204,    ///< RUSSIAN_CHARSET
    EastEurope = 238, ///< EASTEUROPE_CHARSET
};

/// A font as LOGFONT describes it.
struct FontSpec
{
    /// Below 0: character height (em) in device units; above 0: cell height (ascent + descent).
    int height = 0;
    /// Average character width in device units; 0 takes the face's own width for the height.
    int width = 0;
    /// Escapement and orientation, tenths of a degree counter-clockwise from the x axis.
    int escapement = 0;
    int weight = 400; ///< 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Charset charset = Charset::EastEurope;
    std::string face; ///< as the command file names it ("Arial CE", "Symbol", ...)
    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

/// A device-independent bitmap as read from a BMP file: the bytes of the whole file and where the
/// information header (with its colour table) and the pixel data lie in it. The reader has checked
/// that both ranges lie inside the file and that the pixel data is large enough for the size.
struct DibImage
{
    std::vector<std::uint8_t> file;
    std::size_t infoOffset = 14; ///< the information header follows the 14-byte file header
    std::size_t infoSize = 0;    ///< header and colour table, bytes
    std::size_t bitsOffset = 0;  ///< bfOffBits
    std::size_t bitsSize = 0;
    std::int32_t width = 0;  ///< biWidth
    std::int32_t height = 0; ///< biHeight; below 0 the rows run top-down
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0; ///< BI_RGB 0, BI_RLE8 1, BI_RLE4 2, BI_BITFIELDS 3

    /// The BITMAPINFO: header and colour table.
    std::span<const std::uint8_t> info() const { return {file.data() + infoOffset, infoSize}; }

    std::span<const std::uint8_t> bits() const { return {file.data() + bitsOffset, bitsSize}; }
};

/// One output: a printer job, a set of EMF pages or the metafile clipboard.
///
/// Call order: caps() at any time; beginDocument(); then for each page beginPage(), drawing, and
/// endPage(); finally endDocument(). After beginPage() the surface is fresh: the renderer sets the
/// pen, brush, text colour, alignment and font again before it draws, so a back end need not carry
/// them from one page to the next. Drawing calls that fail are not reported; the run goes on.
class Device
{
public:
    virtual ~Device() = default;

    virtual DeviceCaps caps() const = 0;

    /// Starts the document. Returns the print job's number for a printer, 1 for metafile output,
    /// or why it could not be started.
    virtual platform::Result<int> beginDocument(const std::string &documentName) = 0;
    /// Starts the next page. For EMF pages this creates the page's file (page 0 is the first name
    /// given, page k the name emfPagePath() derives); a failure ends the run.
    virtual platform::Status beginPage() = 0;
    /// Finishes the current page (for EMF pages the file is complete and closed).
    virtual platform::Status endPage() = 0;
    /// Finishes the output: a printer job is sent, the metafile clipboard is written whole.
    virtual platform::Status endDocument() = 0;

    /// Whether a drawing was refused because its page (for the metafile clipboard, the picture)
    /// would pass the size a metafile may have. Such a page is never finished, so the run ends
    /// there without success.
    virtual bool overfull() const { return false; }

    virtual void selectPen(const PenSpec &pen) = 0;
    virtual void selectBrush(Brush brush) = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void setTextAlign(TextAlign align) = 0;
    /// Creates and selects the font. Returns false when it cannot be had; the previous font stays.
    virtual bool selectFont(const FontSpec &font) = 0;

    /// Extent of `text` in the current font, device units (GetTextExtentPoint32); cy is the line's
    /// cell height.
    virtual Size textExtent(std::string_view utf8Text) = 0;
    /// How many characters (Unicode code points) from the start of `text` fit into `maxExtent`
    /// device units along the writing direction (GetTextExtentExPoint).
    virtual std::size_t fitCharacters(std::string_view utf8Text, int maxExtent) = 0;

    virtual void moveTo(Point p) = 0;
    virtual Point currentPosition() const = 0;
    /// Draws `text` at the current position with the current font, text colour and alignment, on
    /// a transparent background, and moves the current position as TextAlign says (along the
    /// writing direction of the font's escapement).
    virtual void textOut(std::string_view utf8Text) = 0;

    /// Joins the points in order with the current pen; the current position stays.
    virtual void polyline(std::span<const Point> points) = 0;
    /// Outlined with the current pen, filled with the current brush, inside the box.
    virtual void ellipse(const Rect &box) = 0;
    virtual void rectangle(const Rect &box) = 0;
    /// Stretches the whole picture into the box (its proportions are not kept).
    virtual void stretchBitmap(const Rect &box, const DibImage &image) = 0;
};

} // namespace lm::print
