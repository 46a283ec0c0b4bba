/*
 * Splits a metafile held in memory into its records and reads the bounds, frame and device sizes
 * from its header. Records and the spans they hand out are views into the text given to parse(),
 * so that text must outlive the document. The typed readers go through EmfRecord::bytes(), which
 * answers a field running past its record with an empty optional.
 */
#include "emf_reader.h"

#include "printengine/little_endian.h"

namespace lm::print {

namespace {

constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
// Reaches to the end of the last header field read here, the device height in millimetres in bytes
// 84 to 87.
constexpr std::size_t kMinimalHeaderSize = 88;

} // namespace

std::optional<std::span<const std::uint8_t>> EmfRecord::bytes(std::size_t offset,
                                                              std::size_t length) const
{
    // The offset is tested first so that the subtraction cannot wrap. In a 20-byte record offset
    // 16 with length 4 passes, offset 17 does not.
    if (offset > m_bytes.size() || length > m_bytes.size() - offset)
        return std::nullopt;
    return m_bytes.subspan(offset, length);
}

std::optional<std::uint32_t> EmfRecord::u32(std::size_t offset) const
{
    auto b = bytes(offset, 4);
    if (!b)
        return std::nullopt;
    return le32(b->data());
}

std::optional<std::int32_t> EmfRecord::i32(std::size_t offset) const
{
    auto v = u32(offset);
    if (!v)
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::uint16_t> EmfRecord::u16(std::size_t offset) const
{
    auto b = bytes(offset, 2);
    if (!b)
        return std::nullopt;
    return le16(b->data());
}

std::optional<std::int16_t> EmfRecord::i16(std::size_t offset) const
{
    auto v = u16(offset);
    if (!v)
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

std::optional<std::uint8_t> EmfRecord::u8(std::size_t offset) const
{
    auto b = bytes(offset, 1);
    if (!b)
        return std::nullopt;
    return (*b)[0];
}

std::optional<Point> EmfRecord::point(std::size_t offset) const
{
    auto x = i32(offset), y = i32(offset + 4);
    if (!x || !y)
        return std::nullopt;
    return Point{*x, *y};
}

std::optional<Rect> EmfRecord::rect(std::size_t offset) const
{
    auto a = point(offset), b = point(offset + 8);
    if (!a || !b)
        return std::nullopt;
    return Rect{a->x, a->y, b->x, b->y};
}

platform::Result<EmfDocument> EmfDocument::parse(std::string_view text)
{
    std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t *>(text.data()),
                                       text.size());
    using R = platform::Result<EmfDocument>;
    if (data.size() < kMinimalHeaderSize)
        return R::failure("metaplik jest za krótki na nagłówek EMF");
    if (le32(data.data()) != kEmrHeader)
        return R::failure("pierwszy rekord nie jest nagłówkiem metapliku EMF");
    if (le32(data.data() + 40) != kEmfSignature)
        return R::failure("brak podpisu metapliku EMF");

    EmfDocument doc;
    std::size_t at = 0;
    bool sawEof = false;
    while (at + 8 <= data.size()) {
        std::uint32_t type = le32(data.data() + at);
        std::uint32_t size = le32(data.data() + at + 4);
        // A size of at least 8 keeps the walk moving forward, and one within the remaining bytes
        // keeps the position from passing the end. The record number reported counts from 0, the
        // header.
        if (size < 8 || size % 4 != 0 || size > data.size() - at)
            return R::failure("rekord nr " + std::to_string(doc.m_records.size())
                              + " ma nieprawidłowy rozmiar");
        doc.m_records.emplace_back(type, data.subspan(at, size));
        at += size;
        if (type == kEmrEof) {
            sawEof = true;
            // Bytes after the end record are ignored.
            break;
        }
    }
    if (!sawEof)
        return R::failure("metaplik kończy się bez rekordu końca");

    const EmfRecord &h = doc.m_records.front();
    // The length test at the top covered the whole metafile; the header record may itself state
    // less, and the unchecked dereferences below depend on its having 88 bytes.
    if (h.size() < kMinimalHeaderSize)
        return R::failure("rekord nagłówka jest za krótki");
    doc.m_header.bounds = *h.rect(8);
    doc.m_header.frame = *h.rect(24);
    doc.m_header.records = *h.u32(52);
    doc.m_header.deviceSize = {*h.i32(72), *h.i32(76)};
    doc.m_header.deviceMm = {*h.i32(80), *h.i32(84)};
    return doc;
}

} // namespace lm::print
