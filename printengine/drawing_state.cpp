/*
 * Keeps the current pen, brush, alignment and font in step with the device, so that they can be
 * selected again when a page starts bare. setUp() fills the tables and builds the pens, so it has
 * to run before the starting settings are selected, and it needs m_geo.scaleX set. Table commands
 * replace entries, and applyFontPart() merges a text's font fields into values kept from earlier
 * texts. Pens and faces count from 1.
 */
#include "printengine/drawing_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lm::print {

namespace {

// Pen widths on monochrome devices, mm (GRUB), and the starting colours (HCOL), 00BBGGRR.
constexpr std::array<float, 9> kMonochromeWidthMm = {
    0, 0.3f, 0.2f, 0.4f, 0.2f, 0.3f, 0.05f, 0.4f, 0.1f};
constexpr std::array<Colour, 9> kStartColours = {
    0, 0x000000, 0xFF0000, 0x00BB00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x904000, 0xA0A0A0};
const char *const kStartFonts[] = {
    "Courier New CE", "Symbol", "Times New Roman CE", "System CE", "Arial CE"};

TextAlign alignOf(int value)
{
    return value == 1 ? TextAlign::Right : value == 2 ? TextAlign::Centre : TextAlign::Left;
}

} // namespace

void DrawingState::setUp(const DeviceCaps &caps)
{
    m_caps = caps;
    HCOL = kStartColours;
    for (int i = 0; i < 5; ++i)
        WFONT_TAB[static_cast<std::size_t>(i + 1)] = kStartFonts[i];
    // A thin pen can come out below one unit: at 10 units per mm pen 6, 0.05 mm, is half a unit.
    // buildPens() raises such widths to 1.
    for (std::size_t i = 1; i <= 8; ++i)
        GRUB[i] = truncToInt(m_geo.scaleX * kMonochromeWidthMm[i]);
    buildPens(8);
}

// Rebuilds pens 1 to count; those above keep what they had. On a monochrome device HCOL is
// blackened too, because text takes its colour from there, and the pens differ by width alone. On
// a colour device they share the width of entry 2.
void DrawingState::buildPens(int count)
{
    const bool mono = m_caps.monochrome();
    for (int i = 1; i <= std::min(count, kMaxPens); ++i) {
        if (mono) {
            HCOL[i] = 0;
            HPEN[i] = {0, std::max(1, GRUB[i])};
        } else {
            HPEN[i] = {HCOL[i], std::max(1, GRUB[2])};
        }
    }
}

void DrawingState::selectStartingSettings()
{
    m_dev.selectPen(HPEN[1]);
    m_dev.setTextColour(HCOL[1]);
    m_dev.setTextAlign(TextAlign::Left);
    m_dev.selectBrush(Brush::White);
}

// Above 80 characters the line is divided into j_c + 2 columns of at most 3.6 mm. With 2000 usable
// units, 98 characters and 10 units per mm a column is 2 mm, so the width is 20 and the height
// -36; at the cap the face picks its own width. Otherwise 400 units per inch give (400 + 36) / 72
// = 6, stored as -6.
void DrawingState::selectStartingFont(int j_c, int usableWidth, int logPixelsY)
{
    m_fixedPitch = j_c > 80;
    if (m_fixedPitch) {
        // j_c + 2 in single precision: exact for any line a page holds, and no overflow for
        // the largest j_c.
        const float widthMm = std::min(static_cast<float>(usableWidth)
                                           / (static_cast<float>(j_c) + 2.0f) / m_geo.scaleX,
                                       3.6f);
        if (widthMm >= 3.6f) {
            font_height = truncToInt(3.6f * m_geo.scaleX);
            font_width = 0;
        } else {
            font_width = truncToInt(widthMm * m_geo.scaleX);
            font_height = -truncToInt(static_cast<float>(font_width) * 1.8f);
        }
    } else {
        // A character height of one point (MulDiv rounds).
        font_height = -((logPixelsY + 36) / 72);
        font_width = 0;
    }
    FontSpec f;
    f.height = font_height;
    f.width = font_width;
    f.weight = 400;
    f.charset = Charset::Default;
    f.face = WFONT;
    if (m_dev.selectFont(f)) {
        m_font = f;
        m_haveFont = true;
    }
}

void DrawingState::choosePen(int p)
{
    if (p < 1 || p > m_penCount || p > kMaxPens || p == m_pen)
        return;
    m_pen = p;
    m_dev.selectPen(HPEN[static_cast<std::size_t>(p)]);
    m_dev.setTextColour(HCOL[static_cast<std::size_t>(p)]);
}

void DrawingState::penColours(const TableFields &t, bool measuring)
{
    m_penCount = t.count;
    for (std::size_t i = 0; i < t.colours.size() && i < static_cast<std::size_t>(kMaxPens); ++i)
        HCOL[i + 1] = t.colours[i];
    if (!t.complete || measuring)
        return;
    buildPens(t.count);
    // Set directly, since choosePen(1) would return early with pen 1 already current and leave its
    // old colour on the device.
    m_pen = 1;
    m_dev.selectPen(HPEN[1]);
    m_dev.setTextColour(HCOL[1]);
}

void DrawingState::fontTable(const TableFields &t, bool measuring)
{
    m_fontCount = t.count;
    if (measuring)
        return;
    for (std::size_t i = 0; i < t.names.size() && i < static_cast<std::size_t>(kMaxFonts); ++i)
        WFONT_TAB[i + 1] = t.names[i];
    if (!t.complete)
        return;
    // Changes the face name without touching the device; the new face is selected when a later
    // font part is applied.
    m_fontEntry = 1;
    WFONT = WFONT_TAB[1];
}

void DrawingState::textAlign(int value)
{
    m_alignValue = value == 1 || value == 2 ? value : 0;
    m_dev.setTextAlign(alignOf(m_alignValue));
}

void DrawingState::fill(int value)
{
    if (value == m_fill)
        return;
    m_fill = value;
    m_dev.selectBrush(m_fill > 0 ? Brush::Hollow : Brush::White);
}

// The size of the cosine gives the acute angle to the x axis, and the two signs choose the
// quadrant. Cosa -0.5 with a positive Sina gives k = 600, hence 1800 - 600 = 1200; Cosa 0.5 with a
// negative Sina gives 3000.
int DrawingState::writingDirection() const
{
    // Whole degrees of the writing direction, in tenths. The tiny addend keeps a cosine such
    // as 0.5 from landing a hair below its whole degree through round-off.
    const double degrees =
        std::acos(std::min(1.0, std::fabs(static_cast<double>(Cosa)))) * 180.0 / std::numbers::pi;
    const int k = 10 * static_cast<int>(degrees + 1e-9);
    if (Cosa >= 0)
        return Sina >= 0 ? k : 3600 - k;
    return Sina >= 0 ? 1800 - k : 1800 + k;
}

void DrawingState::applyFontPart(const TextFields &t, const FixedLine &line)
{
    m_trace.line("buff23:51=", std::string(line.columns(23, 51)));
    m_trace.line("pcara1:28=", PCARA);
    // A part equal to the last one applied leaves the font alone, unless column 51 holds a
    // character.
    if (t.fontPartBlank || (t.fontColumns == PCARA && line.at(51) == ' '))
        return;
    // Size, direction and weight keep their earlier values when left blank, while italic,
    // underline and strike-out are replaced by each applied part.
    if (t.hx.given())
        Hx = t.hx.value;
    if (t.hy.given())
        Hy = t.hy.value;
    if (t.cosa.given())
        Cosa = std::fabs(t.cosa.value) > 1 ? 1.0f : t.cosa.value;
    if (t.sina.given())
        Sina = std::fabs(t.sina.value) > 1 ? 0.0f : t.sina.value;
    m_italic = t.italic;
    m_underline = t.underline;
    m_strikeOut = t.strikeOut;
    if (t.weight.given())
        t_bo = t.weight.value;
    if (t_bo < 200 || t_bo > 700)
        t_bo = 400;
    if (t.selector == FontSelector::Entry) {
        if (t.fontEntry != m_fontEntry && t.fontEntry >= 1 && t.fontEntry <= m_fontCount
            && t.fontEntry <= kMaxFonts) {
            m_fontEntry = t.fontEntry;
            WFONT = WFONT_TAB[static_cast<std::size_t>(m_fontEntry)];
        }
    } else if (t.selector == FontSelector::Face) {
        WFONT = t.face.substr(0, kMaxFaceNameLength);
    }

    const int kat = writingDirection();
    m_trace.line(" kat Cosa,Sina,Hx,Hy", kat, Cosa, Sina, Hx, Hy);

    if (!m_fixedPitch) {
        font_height = -m_geo.unitsY(Hy);
        font_width = m_geo.unitsX(Hx);
    }
    FontSpec f;
    f.height = font_height;
    f.width = font_width;
    f.escapement = kat;
    f.weight = t_bo;
    f.italic = m_italic;
    f.underline = m_underline;
    f.strikeOut = m_strikeOut;
    f.charset = m_charsetValue == 1 ? Charset::Russian : Charset::EastEurope;
    f.face = WFONT;
    // Remembered before the selection is tried, so a repeat counts as already applied even if its
    // font could not be had.
    PCARA = t.fontColumns;
    if (m_dev.selectFont(f)) {
        m_font = f;
        m_haveFont = true;
    }
    m_geo.line_height = m_dev.textExtent("Ay").cy;
    m_trace.line(" kat, font_height,font_width,line_height, t_bo,  hfont,WFont",
                 kat,
                 font_height,
                 font_width,
                 m_geo.line_height,
                 t_bo,
                 m_haveFont,
                 WFONT);
}

// Selects straight from the stored values, since choosePen() and fill() return early when nothing
// has changed.
void DrawingState::reselectOnNewPage()
{
    const auto pen = static_cast<std::size_t>(std::clamp(m_pen, 1, kMaxPens));
    m_dev.selectPen(HPEN[pen]);
    m_dev.setTextColour(HCOL[pen]);
    m_dev.selectBrush(m_fill > 0 ? Brush::Hollow : Brush::White);
    m_dev.setTextAlign(alignOf(m_alignValue));
    if (m_haveFont)
        m_dev.selectFont(m_font);
}

} // namespace lm::print
