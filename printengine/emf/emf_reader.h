#pragma once

#include "platform/atomic_file.h"
#include "platform/result.h"
#include "printengine/device.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lm::print {

/// The most a metafile of this program may hold: the preview's picture is read back whole up to
/// it, and every page and picture the engine records stays within it.
inline constexpr std::size_t kMaxMetafileSize = platform::kMaxReadFileSize;

/// EMF record types this program writes and plays (MS-EMF record numbers).
enum EmfRecordType : std::uint32_t {
    kEmrHeader = 1,
    kEmrPolyline = 4,
    kEmrEof = 14,
    kEmrSetMapMode = 17,
    kEmrSetBkMode = 18,
    kEmrSetTextAlign = 22,
    kEmrSetTextColor = 24,
    kEmrMoveToEx = 27,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrLineTo = 54,
    kEmrStretchDibits = 81,
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutW = 84,
    kEmrPolyline16 = 87,
};

/// One record: its type and its bytes (the 8-byte type and size included). Every read through it
/// is checked against the record's end, so a damaged record reads as missing fields, never past
/// the file.
class EmfRecord
{
public:
    EmfRecord(std::uint32_t type, std::span<const std::uint8_t> bytes)
        : m_type(type)
        , m_bytes(bytes)
    {}

    std::uint32_t type() const { return m_type; }

    std::size_t size() const { return m_bytes.size(); }

    std::optional<std::int32_t> i32(std::size_t offset) const;
    std::optional<std::uint32_t> u32(std::size_t offset) const;
    std::optional<std::int16_t> i16(std::size_t offset) const;
    std::optional<std::uint16_t> u16(std::size_t offset) const;
    std::optional<std::uint8_t> u8(std::size_t offset) const;
    std::optional<Rect> rect(std::size_t offset) const;
    std::optional<Point> point(std::size_t offset) const;
    /// `length` bytes from `offset`, or nothing when they do not lie inside the record.
    std::optional<std::span<const std::uint8_t>> bytes(std::size_t offset,
                                                       std::size_t length) const;

private:
    std::uint32_t m_type;
    std::span<const std::uint8_t> m_bytes;
};

/// The header values a player needs.
struct EmfHeader
{
    Rect bounds;     ///< device units, inclusive
    Rect frame;      ///< hundredths of a millimetre, inclusive
    Size deviceSize; ///< reference device, device units
    Size deviceMm;   ///< reference device, millimetres
    std::uint32_t records = 0;
};

/// A parsed metafile: the header and the records up to EOF, all checked to lie inside the bytes.
/// It refers to the bytes it was parsed from, which must outlive it.
class EmfDocument
{
public:
    /// Fails with a reason when the bytes are not an Enhanced Metafile (no header record, wrong
    /// signature) or a record's size is impossible (below 8, not a multiple of 4, or past the end).
    static platform::Result<EmfDocument> parse(std::string_view bytes);

    const EmfHeader &header() const { return m_header; }

    const std::vector<EmfRecord> &records() const { return m_records; }

private:
    EmfHeader m_header;
    std::vector<EmfRecord> m_records;
};

} // namespace lm::print
