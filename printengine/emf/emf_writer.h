#pragma once

#include "printengine/device.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/emf/font_metrics.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lm::print {

/// EMF text alignment flags (TA_*) as the records hold them.
std::uint32_t emfTextAlignFlags(TextAlign align);

/// The LOGFONT written for a font: the installed family as the face (so that every reader finds
/// the metric-compatible outline), sizes and flags as requested, and the pitch and family that
/// let a Windows reader substitute the right kind of face.
struct EmfFont
{
    FontRequest request;   ///< what the renderer asked for (face name as in the command file)
    ResolvedFont resolved; ///< what it is measured and drawn with
};

/// Builds one Enhanced Metafile in memory, record by record, with libUEMF's record encoders, and
/// keeps the bounds of what was drawn for the header. Objects use four fixed slots of the handle
/// table (two for pens, two for fonts), so a page never grows its table.
///
/// The metafile never passes `maxBytes`, header and end record included: a record that would take
/// it there is refused before it is kept, and the recorder is overfull from then on, refusing
/// every further record, so that what it holds is never taken for the whole drawing.
class EmfRecorder
{
public:
    /// `deviceSize` the reference device in device units, `deviceMm` its size in millimetres: a
    /// reader maps device units to paper through them.
    EmfRecorder(Size deviceSize, Size deviceMm, std::size_t maxBytes = kMaxMetafileSize);

    void selectPen(const PenSpec &pen);
    void selectBrush(Brush brush);
    void setTextColour(Colour colour);
    void setTextAlign(TextAlign align);
    void setTransparentBackground();
    void selectFont(const EmfFont &font);
    void moveTo(Point p);

    /// One text at its reference point on the base line, with the advance of each character.
    void textOut(Point reference,
                 std::u16string_view text,
                 std::span<const std::int32_t> advances,
                 const Rect &bounds);
    void polyline(std::span<const Point> points);
    void ellipse(const Rect &box);
    void rectangle(const Rect &box);
    /// Draws the DIB into the box (SRCCOPY, DIB_RGB_COLORS). An information header of another size
    /// than 40 bytes is written as the 40-byte header it starts with, so every reader can take it.
    void stretchDibits(const Rect &box, const DibImage &image);

    /// Whether anything was drawn.
    bool empty() const { return !m_hasBounds; }

    /// Whether a record was refused for the metafile's size: the drawing is not whole.
    bool overfull() const { return m_overfull; }

    /// Bounds of everything drawn, device units (inclusive, as the header holds them).
    Rect drawnBounds() const { return m_bounds; }

    /// Ends the metafile and returns its bytes. `frame` is the picture frame in device units;
    /// without it the frame is the drawn bounds. The recorder is spent afterwards.
    std::string finish(std::optional<Rect> frame = std::nullopt);

private:
    /// Whether a record of `size` bytes still leaves room for the end record.
    bool fits(std::size_t size) const;
    /// Room for a record of `size` bytes; false, and overfull, when it does not fit.
    bool makeRoom(std::size_t size);
    void append(char *record);
    void extendBounds(const Rect &r);

    Size m_deviceSize;
    Size m_deviceMm;
    std::size_t m_maxBytes;
    std::size_t m_headerSize = 0; ///< the header record's, held free at the front of m_records
    bool m_overfull = false;
    std::string m_records;
    std::uint32_t m_recordCount = 0;
    Rect m_bounds{0, 0, -1, -1};
    bool m_hasBounds = false;
    int m_penWidth = 1;
    std::uint32_t m_penSlot = 0;  ///< slot of the selected pen, 0 when none was created
    std::uint32_t m_fontSlot = 0; ///< slot of the selected font, 0 when none was created
};

} // namespace lm::print
