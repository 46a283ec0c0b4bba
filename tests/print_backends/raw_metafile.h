#pragma once

// A metafile written record by record with the fields given as they stand, for the cases our own
// recorder never writes: any object number, stock objects, every text alignment.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lm::print::testing {

/// SetTextAlign flags.
inline constexpr std::uint32_t kAlignTop = 0x00;
inline constexpr std::uint32_t kAlignRight = 0x02;
inline constexpr std::uint32_t kAlignCentre = 0x06;
inline constexpr std::uint32_t kAlignBottom = 0x08;
inline constexpr std::uint32_t kAlignBaseline = 0x18;
/// The bit that makes an object number a stock object's.
inline constexpr std::uint32_t kStock = 0x80000000u;

/// The records of one page of 210 × 297 mm at 4960 × 7015 units; `finish` puts the header in
/// front and the end record behind.
class RawMetafile
{
public:
    /// An ExtCreateFontIndirectW of `face` at `height` (a LOGFONT's), regular and upright.
    void font(std::uint32_t ih, std::int32_t height, std::u16string_view face = u"Liberation Sans")
    {
        std::string r = start(82, 104);
        put(r, 8, ih);
        put(r, 12, static_cast<std::uint32_t>(height));
        put(r, 28, 400);
        for (std::size_t i = 0; i < face.size() && i < 31; ++i) {
            r[40 + 2 * i] = static_cast<char>(face[i] & 0xFF);
            r[41 + 2 * i] = static_cast<char>(face[i] >> 8);
        }
        add(r);
    }

    /// A CreatePen of a solid pen `width` units wide in `colour` (0x00BBGGRR).
    void pen(std::uint32_t ih, std::uint32_t colour, std::int32_t width = 40)
    {
        std::string r = start(38, 28);
        put(r, 8, ih);
        put(r, 16, static_cast<std::uint32_t>(width));
        put(r, 24, colour);
        add(r);
    }

    void select(std::uint32_t ih) { single(37, ih); }

    void remove(std::uint32_t ih) { single(40, ih); }

    void align(std::uint32_t flags) { single(22, flags); }

    void moveTo(std::int32_t x, std::int32_t y)
    {
        std::string r = start(27, 16);
        put(r, 8, static_cast<std::uint32_t>(x));
        put(r, 12, static_cast<std::uint32_t>(y));
        add(r);
    }

    void lineTo(std::int32_t x, std::int32_t y)
    {
        std::string r = start(54, 16);
        put(r, 8, static_cast<std::uint32_t>(x));
        put(r, 12, static_cast<std::uint32_t>(y));
        add(r);
    }

    /// An ExtTextOutW at the reference point (x, y) with the advance of each UTF-16 unit.
    void text(std::int32_t x,
              std::int32_t y,
              std::u16string_view text,
              std::initializer_list<std::uint32_t> advances)
    {
        const std::size_t stringAt = 76;
        const std::size_t dxAt = stringAt + (2 * text.size() + 3) / 4 * 4;
        std::string r = start(84, dxAt + 4 * advances.size());
        put(r, 28, 0x3F800000u); // scales of 1.0
        put(r, 32, 0x3F800000u);
        put(r, 36, static_cast<std::uint32_t>(x));
        put(r, 40, static_cast<std::uint32_t>(y));
        put(r, 44, static_cast<std::uint32_t>(text.size()));
        put(r, 48, static_cast<std::uint32_t>(stringAt));
        put(r, 72, static_cast<std::uint32_t>(dxAt));
        for (std::size_t i = 0; i < text.size(); ++i) {
            r[stringAt + 2 * i] = static_cast<char>(text[i] & 0xFF);
            r[stringAt + 2 * i + 1] = static_cast<char>(text[i] >> 8);
        }
        std::size_t at = dxAt;
        for (std::uint32_t dx : advances) {
            put(r, at, dx);
            at += 4;
        }
        add(r);
    }

    /// The whole metafile: its header, the records, its end.
    std::string finish() const
    {
        std::string eof = start(14, 20);
        put(eof, 16, 20);
        std::string h = start(1, 88);
        put(h, 16, 4959); // bounds
        put(h, 20, 7014);
        put(h, 32, 20999); // frame, hundredths of a millimetre
        put(h, 36, 29699);
        put(h, 40, 0x464D4520u); // " EMF"
        put(h, 44, 0x10000);
        const std::string body = m_records + eof;
        put(h, 48, static_cast<std::uint32_t>(88 + body.size()));
        put(h, 52, static_cast<std::uint32_t>(2 + m_count));
        put(h, 56, 16); // handles
        put(h, 72, 4960);
        put(h, 76, 7015);
        put(h, 80, 210);
        put(h, 84, 297);
        return h + body;
    }

private:
    std::string start(std::uint32_t type, std::size_t size) const
    {
        std::string r(size, '\0');
        put(r, 0, type);
        put(r, 4, static_cast<std::uint32_t>(size));
        return r;
    }

    void single(std::uint32_t type, std::uint32_t value)
    {
        std::string r = start(type, 12);
        put(r, 8, value);
        add(r);
    }

    void add(const std::string &r)
    {
        m_records += r;
        ++m_count;
    }

    static void put(std::string &r, std::size_t at, std::uint32_t v)
    {
        for (std::size_t i = 0; i < 4; ++i)
            r[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }

    std::string m_records;
    std::size_t m_count = 0;
};

} // namespace lm::print::testing
