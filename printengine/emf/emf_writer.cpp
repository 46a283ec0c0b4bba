/*
 * Builds an Enhanced Metafile in memory, record by record, and hands back its bytes. The
 * constructor holds room for the header; the drawing and selecting calls then have the uemf
 * encoder allocate a record, which is copied to the end of m_records and freed. Drawing calls also
 * widen m_bounds, since the header needs the area drawn. finish() adds the end record, writes the
 * real header into the held room and moves the buffer out, so it comes last. Once a record does
 * not fit the size limit, it and those after it are dropped.
 */
#include "emf_writer.h"

#include "printengine/little_endian.h"
#include "printengine/page_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <uemf.h>

namespace lm::print {

namespace {

// Handle-table slots; 0 is the metafile itself.
constexpr std::uint32_t kPenSlots[2] = {1, 2};
// Pens and fonts have two slots each, so that a new object can be created and selected while the
// old one still exists.
constexpr std::uint32_t kFontSlots[2] = {3, 4};
// Slots 1 to 4 and the metafile's own slot 0; it must grow with any slot added above.
constexpr std::uint16_t kHandleCount = 5;
constexpr std::uint32_t kBiBitfields = 3;
/// The end record without a palette: the record and its closing size field.
constexpr std::size_t kEndRecordSize = U_SIZE_EMREOF + sizeof(std::uint32_t);

U_RECTL toRectl(const Rect &r)
{
    U_RECTL out;
    out.left = r.left;
    out.top = r.top;
    out.right = r.right;
    out.bottom = r.bottom;
    return out;
}

U_POINTL toPointl(Point p)
{
    return point32_set(p.x, p.y);
}

// Needs at least one point, as it starts from points[0]; polyline() returns early on none. The
// pen's width is not counted here.
Rect boundsOf(std::span<const Point> points)
{
    Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Point p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

/// The header record, as the encoder allocates it; its size depends on the description alone.
char *headerRecord(const Rect &bounds, const Rect &frame, Size deviceSize, Size deviceMm)
{
    static const char16_t kDescription[] = u"imprima\0page\0";
    std::vector<std::uint16_t> description(std::begin(kDescription), std::end(kDescription) - 1);
    return U_EMRHEADER_set(toRectl(bounds),
                           toRectl(frame),
                           nullptr,
                           static_cast<U_CBSTR>(description.size()),
                           description.data(),
                           sizel_set(deviceSize.cx, deviceSize.cy),
                           sizel_set(deviceMm.cx, deviceMm.cy),
                           0);
}

// The family and pitch are a hint for a player that lacks the named face and has to choose another
// of the same kind.
std::uint8_t pitchAndFamily(FaceKind kind)
{
    switch (kind) {
    case FaceKind::Serif:
        return U_FF_ROMAN | U_VARIABLE_PITCH;
    case FaceKind::Mono:
        return U_FF_MODERN | U_FIXED_PITCH;
    case FaceKind::Sans:
        break;
    }
    return U_FF_SWISS | U_VARIABLE_PITCH;
}

} // namespace

// Each result sets the base line, so the reference point given to textOut() lies on it. None sets
// the update flag, so EmfTextDecoder starts such text at the record's own reference point and not
// at the current position.
std::uint32_t emfTextAlignFlags(TextAlign align)
{
    switch (align) {
    case TextAlign::Right:
        return U_TA_BASELINE | U_TA_RIGHT;
    case TextAlign::Centre:
        return U_TA_BASELINE | U_TA_CENTER;
    case TextAlign::Left:
        break;
    }
    return U_TA_BASELINE | U_TA_LEFT;
}

EmfRecorder::EmfRecorder(Size deviceSize, Size deviceMm, std::size_t maxBytes)
    : m_deviceSize(deviceSize)
    , m_deviceMm(deviceMm)
    , m_maxBytes(maxBytes)
{
    // The header is written in its place at the end; holding its room from the start lets the
    // finished metafile be these very bytes, never a second copy of a large page.
    if (char *header = headerRecord({}, {}, m_deviceSize, m_deviceMm)) {
        m_headerSize = reinterpret_cast<const U_EMR *>(header)->nSize;
        std::free(header);
    }
    // Zero bytes hold the place until finish() puts the real header over them. The map mode record
    // must come after this, since records are appended behind the header's room.
    m_records.assign(m_headerSize, '\0');
    // Device units are the logical units: MM_TEXT, the GDI default, said once for every reader.
    append(U_EMRSETMAPMODE_set(U_MM_TEXT));
}

// The sizes are unsigned, so each subtraction relies on the test before it to keep from wrapping.
// With a limit of 1000, 900 bytes held and an end record of 20, a record of 80 fits and one of 84
// does not.
bool EmfRecorder::fits(std::size_t size) const
{
    return !m_overfull && m_records.size() <= m_maxBytes && size <= m_maxBytes - m_records.size()
           && kEndRecordSize <= m_maxBytes - m_records.size() - size;
}

// A refusal is remembered: a smaller record that would still fit is refused as well, so what is
// kept is an unbroken run of records from the start.
bool EmfRecorder::makeRoom(std::size_t size)
{
    if (!fits(size)) {
        m_overfull = true;
        return false;
    }
    // Room for the end record too, and never beyond the metafile's size: a page of one large
    // picture is not copied again to grow by twenty bytes.
    const std::size_t needed = m_records.size() + size + kEndRecordSize;
    // Capacity doubles up to the limit, which keeps many small records from copying the buffer
    // each time. With capacity 1000, a limit of 1500 and 1100 needed, it reserves 1500.
    if (needed > m_records.capacity())
        m_records.reserve(std::max(needed, std::min(2 * m_records.capacity(), m_maxBytes)));
    return true;
}

// Takes ownership of the encoder's malloc'ed record and frees it whether or not it fits. A null
// record is skipped without marking the metafile overfull. The length comes from the record's own
// size field, and the count goes into the header.
void EmfRecorder::append(char *record)
{
    if (!record)
        return;
    const std::uint32_t size = reinterpret_cast<const U_EMR *>(record)->nSize;
    if (makeRoom(size)) {
        m_records.append(record, size);
        ++m_recordCount;
    }
    std::free(record);
}

void EmfRecorder::extendBounds(const Rect &r)
{
    // The first box is taken as it is; merging it with an unset one could stretch the bounds to a
    // place where nothing was drawn.
    if (!m_hasBounds) {
        m_bounds = r;
        m_hasBounds = true;
        return;
    }
    m_bounds.left = std::min(m_bounds.left, r.left);
    m_bounds.top = std::min(m_bounds.top, r.top);
    m_bounds.right = std::max(m_bounds.right, r.right);
    m_bounds.bottom = std::max(m_bounds.bottom, r.bottom);
}

// Alternates between the two slots: the first pen goes to 1, the next to 2, then 1 again. The old
// pen is deleted after the new one is selected, because an object should not be deleted while in
// use. The width, at least 1, is kept for the bounds polyline() works out.
void EmfRecorder::selectPen(const PenSpec &pen)
{
    std::uint32_t slot = m_penSlot == kPenSlots[0] ? kPenSlots[1] : kPenSlots[0];
    U_LOGPEN logPen =
        logpen_set(U_PS_SOLID,
                   point32_set(std::max(pen.width, 1), 0),
                   colorref3_set(redOf(pen.colour), greenOf(pen.colour), blueOf(pen.colour)));
    append(U_EMRCREATEPEN_set(slot, logPen));
    append(U_EMRSELECTOBJECT_set(slot));
    if (m_penSlot != 0)
        append(U_EMRDELETEOBJECT_set(m_penSlot));
    m_penSlot = slot;
    m_penWidth = std::max(pen.width, 1);
}

// Both brushes are stock objects, so they take no slot and need no create or delete record.
void EmfRecorder::selectBrush(Brush brush)
{
    append(U_EMRSELECTOBJECT_set(brush == Brush::Hollow ? U_NULL_BRUSH : U_WHITE_BRUSH));
}

void EmfRecorder::setTextColour(Colour colour)
{
    append(U_EMRSETTEXTCOLOR_set(colorref3_set(redOf(colour), greenOf(colour), blueOf(colour))));
}

void EmfRecorder::setTextAlign(TextAlign align)
{
    append(U_EMRSETTEXTALIGN_set(emfTextAlignFlags(align)));
}

void EmfRecorder::setTransparentBackground()
{
    append(U_EMRSETBKMODE_set(U_TRANSPARENT));
}

// Records the resolved family, not the name requested, together with the requested sizes and
// styles. The slots alternate as in selectPen().
void EmfRecorder::selectFont(const EmfFont &font)
{
    std::u16string face = utf8ToUtf16(font.resolved.face.family);
    std::uint16_t faceName[U_LF_FACESIZE] = {};
    // Stops one unit short of the array, so the last unit stays 0 and a longer name is cut but
    // still terminated.
    for (size_t i = 0; i < face.size() && i + 1 < U_LF_FACESIZE; ++i)
        faceName[i] = face[i];
    const FontRequest &r = font.request;
    U_LOGFONT logFont = logfont_set(r.height,
                                    r.width,
                                    r.escapement,
                                    r.orientation,
                                    r.weight,
                                    r.italic ? 1 : 0,
                                    r.underline ? 1 : 0,
                                    r.strikeOut ? 1 : 0,
                                    r.charSet,
                                    0,
                                    0,
                                    0,
                                    pitchAndFamily(font.resolved.face.kind),
                                    faceName);
    std::uint32_t slot = m_fontSlot == kFontSlots[0] ? kFontSlots[1] : kFontSlots[0];
    append(
        U_EMREXTCREATEFONTINDIRECTW_set(slot, reinterpret_cast<const char *>(&logFont), nullptr));
    append(U_EMRSELECTOBJECT_set(slot));
    if (m_fontSlot != 0)
        append(U_EMRDELETEOBJECT_set(m_fontSlot));
    m_fontSlot = slot;
}

void EmfRecorder::moveTo(Point p)
{
    append(U_EMRMOVETOEX_set(toPointl(p)));
}

void EmfRecorder::textOut(Point reference,
                          std::u16string_view text,
                          std::span<const std::int32_t> advances,
                          const Rect &bounds)
{
    if (text.empty())
        return;
    std::vector<std::uint16_t> units(text.begin(), text.end());
    std::vector<std::uint32_t> dx(text.size(), 0);
    // The record's advances are unsigned, so a negative one is raised to 0; -4 would be read back
    // as 4294967292. Missing advances stay 0: three units with advances 50 and -4 give 50, 0, 0.
    for (size_t i = 0; i < dx.size() && i < advances.size(); ++i)
        dx[i] = static_cast<std::uint32_t>(std::max(advances[i], 0));
    // Each unit is 2 bytes. Options of 0 leave the no-rectangle flag clear, so the rectangle is
    // present and EmfTextDecoder looks for the advances' offset at 72, not 56.
    char *emrText = emrtext_set(toPointl(reference),
                                static_cast<U_NUM_STR>(units.size()),
                                2,
                                units.data(),
                                0,
                                toRectl(bounds),
                                dx.data());
    if (!emrText)
        return;
    append(U_EMREXTTEXTOUTW_set(
        toRectl(bounds), U_GM_ADVANCED, 0.0f, 0.0f, reinterpret_cast<PU_EMRTEXT>(emrText)));
    // This block is only an input to the text record; append() frees the finished record, not this
    // one.
    std::free(emrText);
    extendBounds(bounds);
}

void EmfRecorder::polyline(std::span<const Point> points)
{
    if (points.empty())
        return;
    std::vector<U_POINTL> pts;
    pts.reserve(points.size());
    for (Point p : points)
        pts.push_back(toPointl(p));
    Rect r = boundsOf(points);
    // The line spreads half the pen's width to each side of its points: with width 4, a line from
    // (10, 10) to (50, 10) inks 8, 8, 52, 12. Clamping keeps points near the ends of the int range
    // from overflowing.
    const double half = m_penWidth / 2;
    Rect inked{clampToInt32(r.left - half),
               clampToInt32(r.top - half),
               clampToInt32(r.right + half),
               clampToInt32(r.bottom + half)};
    append(U_EMRPOLYLINE_set(toRectl(inked), static_cast<std::uint32_t>(pts.size()), pts.data()));
    extendBounds(inked);
}

void EmfRecorder::ellipse(const Rect &box)
{
    append(U_EMRELLIPSE_set(toRectl(box)));
    extendBounds(box);
}

void EmfRecorder::rectangle(const Rect &box)
{
    append(U_EMRRECTANGLE_set(toRectl(box)));
    extendBounds(box);
}

// Rebuilds the picture's description as a 40-byte header and a colour table, has the encoder make
// a record from that, then appends the pixels itself. Info too short to state its header's size
// records nothing.
void EmfRecorder::stretchDibits(const Rect &box, const DibImage &image)
{
    std::span<const std::uint8_t> info = image.info();
    if (info.size() < 4)
        return;
    std::uint32_t headerSize = le32(info.data());
    // The fields of the 40-byte header open every larger header too (V4, V5).
    U_BITMAPINFOHEADER header{};
    if (headerSize >= sizeof(U_BITMAPINFOHEADER) && info.size() >= sizeof(U_BITMAPINFOHEADER)) {
        std::memcpy(&header, info.data(), sizeof(header));
    } else {
        // Without a full 40-byte header the values come from the image. biClrUsed stays 0, which
        // below means a full table for pictures of up to 8 bits.
        header.biWidth = image.width;
        header.biHeight = image.height;
        header.biPlanes = 1;
        header.biBitCount = image.bitCount;
        header.biCompression = image.compression;
    }
    header.biSize = sizeof(U_BITMAPINFOHEADER);
    // The colour table follows the header as the file had it. Its length is said explicitly,
    // so the record never copies more than the table this picture can have (256 entries at most).
    const size_t tableStart = std::min<size_t>(headerSize, info.size());
    // tableStart is held at the end of info, so a header size larger than the data leaves 0
    // entries instead of wrapping.
    const size_t available = (info.size() - tableStart) / 4;
    size_t colours = 0;
    if (header.biBitCount >= 1 && header.biBitCount <= 8) {
        const size_t full = size_t{1} << header.biBitCount;
        // A count of 0 means the full table: 16 entries at 4 bits. A stated count of 300 at 8 bits
        // is cut to 256.
        colours = header.biClrUsed != 0 ? std::min<size_t>(header.biClrUsed, full) : full;
    } else {
        colours = std::min<size_t>({header.biClrUsed, available, 256});
    }
    header.biClrUsed = static_cast<U_NUM_RGBQUAD>(colours);
    // The colour masks stand right after the first 40 bytes, inside a larger header as in the
    // table after the short one; the usual 32-bit masks are plain BGRX.
    if (header.biCompression == kBiBitfields && header.biBitCount == 32 && info.size() >= 52
        && le32(info.data() + 40) == 0x00FF0000u && le32(info.data() + 44) == 0x0000FF00u
        && le32(info.data() + 48) == 0x000000FFu)
        header.biCompression = U_BI_RGB;
    // Entries the file does not supply stay zero, which is black: with 16 colours and 10
    // available, 40 bytes are copied and 6 entries remain black.
    std::vector<char> bmi(sizeof(header) + 4 * colours, 0);
    std::memcpy(bmi.data(), &header, sizeof(header));
    std::memcpy(
        bmi.data() + sizeof(header), info.data() + tableStart, std::min(available, colours) * 4);

    // The difference of two ints can exceed an int, so it is taken as a real: from -2000000000 to
    // 2000000000 is held at 2147483647.
    const std::int32_t width = clampToInt32(static_cast<double>(box.right) - box.left);
    const std::int32_t height = clampToInt32(static_cast<double>(box.bottom) - box.top);
    // The encoder writes the record up to its pixels, which follow it here, padded to whole
    // words: a large picture is copied once, straight into the page, and only when it fits.
    char noPixels[4] = {};
    // A negative image height marks rows stored top down. The sign stays in the bitmap header,
    // while the source extent here takes the plain row count.
    char *record = U_EMRSTRETCHDIBITS_set(toRectl(box),
                                          point32_set(box.left, box.top),
                                          point32_set(width, height),
                                          point32_set(0, 0),
                                          point32_set(image.width, std::abs(image.height)),
                                          U_DIB_RGB_COLORS,
                                          U_SRCCOPY,
                                          reinterpret_cast<PU_BITMAPINFO>(bmi.data()),
                                          0,
                                          noPixels);
    if (!record)
        return;
    std::span<const std::uint8_t> bits = image.bits();
    auto *fields = reinterpret_cast<U_EMRSTRETCHDIBITS *>(record);
    const std::size_t head = fields->emr.nSize;
    // Record sizes must be multiples of 4, or EmfDocument::parse() refuses the file: 10 bytes of
    // pixels take 12. cbBitsSrc keeps the unpadded 10.
    const std::size_t padded = (bits.size() + 3) / 4 * 4;
    // Room for the whole record is secured before any part is written, so a picture that does not
    // fit leaves neither a partial record nor a change to the bounds.
    if (makeRoom(head + padded)) {
        fields->emr.nSize = static_cast<std::uint32_t>(head + padded);
        fields->cbBitsSrc = static_cast<std::uint32_t>(bits.size());
        m_records.append(record, head);
        m_records.append(reinterpret_cast<const char *>(bits.data()), bits.size());
        m_records.append(padded - bits.size(), '\0');
        ++m_recordCount;
        extendBounds(box);
    }
    std::free(record);
}

std::string EmfRecorder::finish(std::optional<Rect> frame)
{
    EMFTRACK track{};
    // Its room was kept by every record before it.
    if (char *end = U_EMREOF_set(0, nullptr, &track)) {
        m_records.append(end, reinterpret_cast<const U_EMR *>(end)->nSize);
        ++m_recordCount;
        std::free(end);
    }

    // Bounds are inclusive, so a right edge before the left one says that nothing was drawn; 0, 0,
    // 0, 0 would claim one pixel. Without a given frame, the area drawn becomes the frame.
    Rect bounds = m_hasBounds ? m_bounds : Rect{0, 0, -1, -1};
    Rect frameUnits = frame ? *frame : (m_hasBounds ? m_bounds : Rect{0, 0, 0, 0});
    // The frame is in hundredths of a millimetre, through the reference device's size.
    // A frame far beyond the paper is held at the field's end.
    auto toHundredthsX = [&](int v) {
        // On a device 2100 units and 210 mm wide, unit 1050 becomes 10500, or 105 mm. Starting
        // from 100.0 keeps the product out of int arithmetic, and a device size of 0 is divided as
        // 1.
        return clampToInt32(std::round(100.0 * v * m_deviceMm.cx / std::max(m_deviceSize.cx, 1)));
    };
    auto toHundredthsY = [&](int v) {
        return clampToInt32(std::round(100.0 * v * m_deviceMm.cy / std::max(m_deviceSize.cy, 1)));
    };
    Rect frameHundredths{toHundredthsX(frameUnits.left),
                         toHundredthsY(frameUnits.top),
                         toHundredthsX(frameUnits.right),
                         toHundredthsY(frameUnits.bottom)};

    char *record = headerRecord(bounds, frameHundredths, m_deviceSize, m_deviceMm);
    std::string out = std::move(m_records);
    m_records.clear();
    if (!record)
        return out.substr(m_headerSize);
    auto *header = reinterpret_cast<U_EMRHEADER *>(record);
    // The held room is swapped for the real header in the total, so the size stays right even if
    // the two lengths differ.
    header->nBytes = static_cast<std::uint32_t>(out.size() - m_headerSize + header->emr.nSize);
    // The header counts as a record but did not pass through append(), hence the one added.
    header->nRecords = m_recordCount + 1;
    header->nHandles = kHandleCount;
    out.replace(0, m_headerSize, record, header->emr.nSize);
    std::free(record);
    return out;
}

} // namespace lm::print
