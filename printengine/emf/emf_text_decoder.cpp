/*
 * Turns a metafile's text records into placed text by replaying, in file order, the records that
 * text depends on. read() keeps the fonts by object number, the font in force, the alignment flags
 * and the current position, and placeText() combines them for each text record. One decoder must
 * therefore see the records from the first on, without gaps. A record cut off before a field it
 * needs leaves the state as it was.
 */
#include "printengine/emf/emf_text_decoder.h"

#include "printengine/page_geometry.h"

#include <cmath>
#include <numbers>

namespace lm::print {

namespace {

// The alignment flags of SetTextAlign (TA_*).
constexpr std::uint32_t kTaUpdateCp = 0x01;
// Centre and base line set both bits of their masks, so 0x06 contains right's 0x02 and 0x18
// contains bottom's 0x08. The flags are masked and compared whole; testing single bits would take
// centred text for right-aligned.
constexpr std::uint32_t kTaHorizontalMask = 0x06;
constexpr std::uint32_t kTaRight = 0x02;
constexpr std::uint32_t kTaCentre = 0x06;
constexpr std::uint32_t kTaVerticalMask = 0x18;
constexpr std::uint32_t kTaBottom = 0x08;
constexpr std::uint32_t kTaBaseline = 0x18;
constexpr std::uint32_t kEtoNoRect = 0x100;
constexpr std::uint32_t kStockObject = 0x80000000u;

} // namespace

EmfTextDecoder::EmfTextDecoder()
{
    m_font.request.faceName = "Liberation Sans";
    m_font.resolved = FontMetrics::shared().resolve(m_font.request);
}

std::optional<EmfPlacedText> EmfTextDecoder::read(const EmfRecord &r)
{
    switch (r.type()) {
    case kEmrExtCreateFontIndirectW:
        createFont(r);
        break;
    case kEmrSelectObject:
        // Pens are selected by this record too, so a number not in m_fonts leaves the font alone.
        // m_font takes a copy, which is why deleting the object later does not disturb the font in
        // force.
        if (auto ih = r.u32(8); ih && !(*ih & kStockObject))
            if (auto it = m_fonts.find(*ih); it != m_fonts.end())
                m_font = it->second;
        break;
    case kEmrDeleteObject:
        if (auto ih = r.u32(8))
            m_fonts.erase(*ih);
        break;
    case kEmrCreatePen:
        // The pen takes its number from a font made on it before; a record too short for its
        // pen makes none.
        if (auto ih = r.u32(8); ih && r.size() >= 28)
            m_fonts.erase(*ih);
        break;
    case kEmrSetTextAlign:
        if (auto mode = r.u32(8))
            m_align = *mode;
        break;
    case kEmrMoveToEx:
    case kEmrLineTo:
        if (auto p = r.point(8))
            m_position = *p;
        break;
    case kEmrExtTextOutW:
        return placeText(r);
    default:
        break;
    }
    return std::nullopt;
}

void EmfTextDecoder::createFont(const EmfRecord &r)
{
    auto ih = r.u32(8);
    auto height = r.i32(12), width = r.i32(16), escapement = r.i32(20), weight = r.i32(28);
    auto italic = r.u8(32), underline = r.u8(33), strikeOut = r.u8(34);
    if (!ih || !height || !width || !escapement || !weight || !italic || !underline || !strikeOut)
        return;
    EmfFontObject font;
    font.request.height = *height;
    font.request.width = *width;
    font.request.escapement = *escapement;
    font.request.weight = *weight;
    font.request.italic = *italic != 0;
    font.request.underline = *underline != 0;
    font.request.strikeOut = *strikeOut != 0;
    std::u16string face;
    for (std::size_t i = 0; i < 32; ++i) {
        auto c = r.u16(40 + 2 * i);
        if (!c || *c == 0)
            break;
        face += static_cast<char16_t>(*c);
    }
    font.request.faceName = utf16ToUtf8(face);
    font.resolved = FontMetrics::shared().resolve(font.request);
    m_fonts[*ih] = std::move(font);
}

std::optional<EmfPlacedText> EmfTextDecoder::placeText(const EmfRecord &r)
{
    auto reference = r.point(36);
    auto count = r.u32(44), offString = r.u32(48), options = r.u32(52);
    if (!reference || !count || !offString || !options)
        return std::nullopt;
    auto offDx = r.u32((*options & kEtoNoRect) ? 56 : 72);
    // Both arrays are checked whole here, so the loop below may dereference its reads. The count
    // is widened before multiplying: 0x80000000 units times 2 would be 0 in 32 bits and pass.
    if (!offDx || !r.bytes(*offString, std::size_t{*count} * 2)
        || !r.bytes(*offDx, std::size_t{*count} * 4))
        return std::nullopt;
    EmfPlacedText t;
    t.text.reserve(*count);
    t.advances.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        t.text += static_cast<char16_t>(*r.u16(std::size_t{*offString} + 2 * i));
        t.advances.push_back(*r.u32(std::size_t{*offDx} + 4 * i));
    }
    for (double d : t.advances)
        t.width += d;

    t.origin = (m_align & kTaUpdateCp) ? m_position : *reference;
    if ((m_align & kTaHorizontalMask) == kTaCentre)
        t.start = -t.width / 2;
    else if ((m_align & kTaHorizontalMask) == kTaRight)
        t.start = -t.width;
    // With ascent 80 and descent 20, bottom alignment gives a base line of -20, above the
    // reference point, top gives 80, and base line alignment stays at 0.
    const ResolvedFont &f = m_font.resolved;
    if ((m_align & kTaVerticalMask) == kTaBottom)
        t.baseline = -f.descent;
    else if ((m_align & kTaVerticalMask) != kTaBaseline)
        t.baseline = f.ascent; // TA_TOP

    if (m_align & kTaUpdateCp) {
        // The advances are any 32-bit values: the moved position is summed as a real and held
        // within the int range.
        const double angle = m_font.request.escapement / 10.0 * std::numbers::pi / 180.0;
        const double moveX = std::round(t.width * std::cos(angle));
        const double moveY = std::round(t.width * std::sin(angle));
        // Escapement turns counter-clockwise while y points down: at 900 (90 degrees) a width of
        // 100 gives moveX 0 and moveY 100, so left-aligned text changes y by -100. Right-aligned
        // text moves the opposite way; centred text leaves the position alone.
        if ((m_align & kTaHorizontalMask) == 0)
            m_position = {clampToInt32(t.origin.x + moveX), clampToInt32(t.origin.y - moveY)};
        else if ((m_align & kTaHorizontalMask) == kTaRight)
            m_position = {clampToInt32(t.origin.x - moveX), clampToInt32(t.origin.y + moveY)};
    }
    return t;
}

} // namespace lm::print
