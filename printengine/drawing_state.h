#pragma once

// The renderer's drawing state: the pens and their colours, the font table, the current font and
// the text settings a font part leaves for later texts, the character set, the text alignment and
// the fill brush. It selects them on the device, and again on every new page.

#include "printengine/command_reader.h"
#include "printengine/device.h"
#include "printengine/page_geometry.h"
#include "printengine/trace.h"

#include <array>
#include <string>

namespace lm::print {

class DrawingState
{
public:
    DrawingState(Device &device, Trace &trace, PageGeometry &geometry)
        : m_dev(device)
        , m_trace(trace)
        , m_geo(geometry)
    {}

    /// The font table's five starting faces and the eight starting pens for `caps`.
    void setUp(const DeviceCaps &caps);
    /// Pen 1, its text colour, left alignment and the white brush on the first page.
    void selectStartingSettings();
    /// The run's starting font: sized to the line for more than 80 characters per line, one
    /// point high otherwise. `usableWidth` is HORZRES less both margins.
    void selectStartingFont(int j_c, int usableWidth, int logPixelsY);

    /// Pen `p` becomes the current one when it exists and differs; any other number is ignored.
    void choosePen(int p);
    void penColours(const TableFields &t, bool measuring);
    void fontTable(const TableFields &t, bool measuring);
    void textAlign(int value);

    void charset(int value) { m_charsetValue = value == 1 ? 1 : 0; }

    /// Applies a text's font part (columns 23-51) when it differs from the last one applied;
    /// line_height follows the font.
    void applyFontPart(const TextFields &t, const FixedLine &line);

    /// The next text applies its font part whatever it holds (a new page).
    void forgetFontPart() { PCARA = kFreshFontPart; }

    /// The fill flag of shapes: above 0 hollow, otherwise white.
    void fill(int value);

    /// A new page's surface starts bare: pen, colours, brush, alignment and font again.
    void reselectOnNewPage();

    int pen() const { return m_pen; }

    bool russian() const { return m_charsetValue == 1; }

    int fontHeight() const { return font_height; }

    bool haveFont() const { return m_haveFont; }

private:
    inline static const std::string kFreshFontPart = "1" + std::string(27, ' ');

    void buildPens(int count);
    int writingDirection() const;

    Device &m_dev;
    Trace &m_trace;
    PageGeometry &m_geo;
    DeviceCaps m_caps;

    std::array<Colour, 9> HCOL{};
    std::array<int, 9> GRUB{};
    std::array<PenSpec, 9> HPEN{};
    int m_penCount = 8;
    int m_pen = 1;

    std::array<std::string, 11> WFONT_TAB;
    int m_fontCount = 5;
    int m_fontEntry = 1;
    std::string WFONT = "Courier New CE";
    FontSpec m_font;
    bool m_haveFont = false;
    bool m_fixedPitch = false;
    int font_height = 0, font_width = 0;

    // Text settings. Hy starts at the report's body height, so a text that leaves it blank
    // before any text has given one is readable.
    float Hx = 0, Hy = 3.0f, Cosa = 1, Sina = 0;
    int t_bo = 400;
    bool m_italic = false, m_underline = false, m_strikeOut = false;
    int m_charsetValue = 0;
    int m_alignValue = 0;
    std::string PCARA = kFreshFontPart;

    int m_fill = 0;
};

} // namespace lm::print
