#include "printengine/renderer.h"

#include "printengine/bitmap_file.h"
#include "printengine/text_encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lm::print {

int roundHalfAway(float v)
{
    return static_cast<int>(std::lround(v));
}

std::string lineForDeferral(std::string_view text, std::size_t n)
{
    text = text.substr(0, std::min(text.size(), n));
    std::size_t m = 1; // FindLastNonBlank gives 1 for an all-blank text
    for (std::size_t i = text.size(); i > 0; --i) {
        if (text[i - 1] != ' ') {
            m = i;
            break;
        }
    }
    if (m <= text.size() && m >= 1 && text[m - 1] == '\t')
        --m;
    std::string out(text.substr(0, std::min(m, text.size())));
    out.resize(m, ' ');
    return out;
}

namespace {

enum class Channel {
    Main,
    Header,
    Deferral
};

struct Source
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
};

/// Text that a page break cut off in the middle of its wrapped lines.
struct Continuation
{
    std::string text;  ///< UTF-8, what is left to draw
    int documentY = 0; ///< device y of its next line on the main file's running sheet
};

// Pen widths on monochrome devices, mm (GRUB), and the starting colours (HCOL), 00BBGGRR.
constexpr std::array<float, 9> kMonochromeWidthMm = {
    0, 0.3f, 0.2f, 0.4f, 0.2f, 0.3f, 0.05f, 0.4f, 0.1f};
constexpr std::array<Colour, 9> kStartColours = {
    0, 0x000000, 0xFF0000, 0x00BB00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x904000, 0xA0A0A0};
const char *const kStartFonts[] = {
    "Courier New CE", "Symbol", "Times New Roman CE", "System CE", "Arial CE"};

/// Automatic page breaks in a row that may leave a page without a single body item. Beyond them
/// an item that still overflows is drawn where it falls: a page that can never hold it (a bottom
/// reserve taller than the page) must not make the engine break pages for ever.
constexpr int kMaxBlankBreaks = 50;

const std::string kFreshFontPart = "1" + std::string(27, ' ');

int truncToInt(float v)
{
    if (!std::isfinite(v))
        return 0;
    if (v > 1e9f)
        return 1000000000;
    if (v < -1e9f)
        return -1000000000;
    return static_cast<int>(v);
}

class Renderer
{
public:
    Renderer(Device &device,
             const RenderJob &job,
             const std::function<void()> &dibMessage,
             Trace &trace)
        : m_dev(device)
        , m_job(job)
        , m_dibMessage(dibMessage)
        , m_trace(trace)
    {
        m_printer = job.output == OutputKind::Printer;
        m_clipboard = job.output == OutputKind::Clipboard;
        m_main.lines = job.mainLines;
        if (job.headerLines) {
            m_header.lines = *job.headerLines;
            m_hasHeader = true;
        }
    }

    RenderOutcome run();

private:
    // Set-up and the end of the run.
    bool setUp();
    void computeScalesAndMargins();
    void buildPens(int count);
    void selectStartingFont();
    void commandLoop();
    bool endOfFile();

    // Commands.
    void execute(const Command &c, std::size_t records);
    void lineCommand(const Command &c, std::size_t records);
    void polylineCommand(const Command &c, std::size_t records);
    void textCommand(const Command &c, std::size_t records);
    void shapeCommand(const Command &c, std::size_t records);
    void bitmapCommand(const Command &c, std::size_t records);
    void penColoursCommand(const Command &c);
    void fontTableCommand(const Command &c);
    void textAlignCommand(const Command &c);
    void needSpace(float heightMm);
    void beginBlock();
    void closeBlock();

    // Text.
    void applyFontPart(const TextFields &t, const FixedLine &line);
    void drawText(std::string_view utf8, int ix, int y, bool checked, bool freshLine);
    void drawContinuation();

    // Shared notions.
    void choosePen(int p);

    int devX(float x) const { return truncToInt(x * m_scaleX) + initial_x; }

    int devY(float y) const { return truncToInt(y * m_scaleY) + initial_y - jod(); }

    /// Page offset subtracted from device y: the main file's running sheet; the page-header file
    /// is page-relative for every command.
    int jod() const { return m_channel == Channel::Header ? 0 : j_max_y; }

    void rebase(float &y);
    void pageCheck(Point &p);

    void setIyOld(int iy)
    {
        iy_old = iy;
        m_lastPlacedY = iy;
    }

    void recordPosition() { m_ixy = m_dev.currentPosition(); }

    void itemPlaced()
    {
        if (m_channel == Channel::Main)
            m_blankBreaks = 0;
    }

    bool deferring() const { return m_clipboard && m_deferralOn && m_channel == Channel::Main; }

    void defer(const FixedLine &line, const std::string *text);
    bool breakAllowed();
    void automaticBreak(std::size_t records);
    void switchToHeader();
    void breakPage(bool firstAfterBreak);
    void reselectOnNewPage();

    Source &source(Channel c)
    {
        return c == Channel::Main ? m_main : c == Channel::Header ? m_header : m_deferral;
    }

    TextAlign alignOf(int value) const
    {
        return value == 1 ? TextAlign::Right : value == 2 ? TextAlign::Centre : TextAlign::Left;
    }

    Device &m_dev;
    const RenderJob &m_job;
    const std::function<void()> &m_dibMessage;
    Trace &m_trace;

    bool m_printer = false;
    bool m_clipboard = false;
    int i_ret = 0;
    bool m_failed = false;
    bool m_documentStarted = false;

    DeviceCaps m_caps;
    float m_scaleX = 1, m_scaleY = 1;
    int initial_x = 0, m_rightMargin = 0, initial_y = 0;
    int line_width = 0, line_height = 0, max_y = 0;

    std::array<Colour, 9> HCOL = kStartColours;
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

    // Drawing settings.
    int Ig_d = 1;
    float m_a = 5, m_b = 0;
    int m_fill = 0;
    float m_bitmapW = 25, m_bitmapH = 25;
    Point m_ref;
    Point m_ixy;
    int iy_old = 0;
    int max_x = 0;
    int m_lastPlacedY = 0;

    // Page state.
    Channel m_channel = Channel::Main;
    Source m_main, m_header, m_deferral;
    bool m_hasHeader = false;
    int j_max_y = 0, j_Sto = 0, iy_os = 0;
    float m_x2 = 0, m_restore = 0, d_x2 = 0;
    bool m_firstAfterBreak = false;
    bool m_overflow = false;
    bool m_measuring = false;
    float m_measureCorrection = 0;
    bool m_measureCorrectionSet = false;
    int l_roz_dc = -1, h_max = -1, m_blockStart = 0;
    std::size_t m_blockPos = 0;
    int m_blankBreaks = 0;
    int m_pageCounter = 0;
    bool m_deferralOn = true;
    std::optional<Continuation> m_continuation;
};

RenderOutcome Renderer::run()
{
    m_pageCounter = m_job.nr_s;
    if (setUp())
        commandLoop();
    if (!m_failed) {
        if (!m_dev.endPage().ok() || !m_dev.endDocument().ok()) {
            m_trace.line(" blad zapisu wyniku");
            i_ret = result::kCannotFinishOutput;
        }
    } else if (m_documentStarted) {
        (void)m_dev.endDocument();
    }
    return {i_ret, m_pageCounter};
}

void Renderer::computeScalesAndMargins()
{
    const DeviceCaps &c = m_caps;
    if (m_clipboard) {
        // The picture's scale follows the screen's size in mm, enlarged by a fifth; a screen
        // that reports no size falls back to its resolution.
        m_scaleX = c.widthMm > 0 ? static_cast<float>(c.widthPixels) / static_cast<float>(c.widthMm)
                                 : static_cast<float>(c.logPixelsX) / 25.4f;
        m_scaleY = c.heightMm > 0
                       ? static_cast<float>(c.heightPixels) / static_cast<float>(c.heightMm)
                       : static_cast<float>(c.logPixelsY) / 25.4f;
        m_scaleX *= 1.2f;
        m_scaleY *= 1.2f;
    } else {
        m_scaleX = static_cast<float>(c.logPixelsX) / 25.4f;
        m_scaleY = static_cast<float>(c.logPixelsY) / 25.4f;
    }
    if (!(m_scaleX > 0))
        m_scaleX = 1;
    if (!(m_scaleY > 0))
        m_scaleY = 1;

    const float marH = m_job.mar_h >= 0 ? m_job.mar_h : 0.5f;
    const float marHr = m_job.mar_hr >= 0 ? m_job.mar_hr : 0.5f;
    const float marV = m_job.mar_v >= 0 ? m_job.mar_v : 0.5f;
    const auto margin = [](int dpi, float inches, int offset, int limit) {
        const int m = roundHalfAway(static_cast<float>(dpi) * inches) - offset;
        return m > limit || m < 0 ? 0 : m;
    };
    initial_x = margin(c.logPixelsX, marH, c.physicalOffsetX, c.widthPixels);
    m_rightMargin = margin(c.logPixelsX, marHr, c.physicalOffsetX, c.widthPixels);
    initial_y = margin(c.logPixelsY, marV, c.physicalOffsetY, c.heightPixels);
}

void Renderer::buildPens(int count)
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

void Renderer::selectStartingFont()
{
    m_fixedPitch = m_job.j_c > 80;
    if (m_fixedPitch) {
        const float widthMm =
            std::min(static_cast<float>(m_caps.widthPixels - initial_x - m_rightMargin)
                         / static_cast<float>(m_job.j_c + 2) / m_scaleX,
                     3.6f);
        if (widthMm >= 3.6f) {
            font_height = truncToInt(3.6f * m_scaleX);
            font_width = 0;
        } else {
            font_width = truncToInt(widthMm * m_scaleX);
            font_height = -truncToInt(static_cast<float>(font_width) * 1.8f);
        }
    } else {
        // A character height of one point (MulDiv rounds).
        font_height = -((m_caps.logPixelsY + 36) / 72);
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

bool Renderer::setUp()
{
    m_caps = m_dev.caps();
    computeScalesAndMargins();
    m_trace.line(" physical offsets, HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY, copies",
                 m_caps.physicalOffsetX,
                 m_caps.physicalOffsetY,
                 m_caps.widthPixels,
                 m_caps.heightPixels,
                 m_caps.logPixelsX,
                 m_caps.logPixelsY,
                 1);
    m_trace.line(" HORZSIZE, VERTSIZE, scale_x, scale_y",
                 m_caps.widthMm,
                 m_caps.heightMm,
                 m_scaleX,
                 m_scaleY);

    for (int i = 0; i < 5; ++i)
        WFONT_TAB[static_cast<std::size_t>(i + 1)] = kStartFonts[i];
    for (std::size_t i = 1; i <= 8; ++i)
        GRUB[i] = truncToInt(m_scaleX * kMonochromeWidthMm[i]);
    buildPens(8);

    const auto document = m_dev.beginDocument(m_job.documentName);
    if (!document.ok() || document.value() <= 0) {
        m_trace.line("StartDoc failed, code=",
                     document.ok() ? document.value() : -1,
                     document.ok() ? std::string() : document.error());
        i_ret = m_printer ? result::kCannotStartDocument : result::kCannotCreateOutput;
        m_failed = true;
        return false;
    }
    i_ret = document.value();
    m_documentStarted = true;
    if (const auto page = m_dev.beginPage(); !page.ok()) {
        m_trace.line("niemozliwe odtwarcie do zapisu pliku emf (FileName", page.error());
        i_ret = m_printer ? result::kCannotStartDocument : result::kCannotCreateOutput;
        m_failed = true;
        return false;
    }

    m_dev.selectPen(HPEN[1]);
    m_dev.setTextColour(HCOL[1]);
    m_dev.setTextAlign(TextAlign::Left);
    m_dev.selectBrush(Brush::White);
    selectStartingFont();
    m_trace.line(" WHoriz_Margin, WVert_Margin, font_height,hfont,hOldFont,wJ_col",
                 initial_x,
                 initial_y,
                 font_height,
                 m_haveFont,
                 m_job.j_c);
    line_height = m_dev.textExtent("Ay").cy;
    line_width = m_caps.widthPixels - initial_x - m_rightMargin;
    max_y = m_caps.heightPixels - 2 * initial_y - line_height;
    m_trace.line("initial_x,initial_y,line_height,max_y,line_width",
                 initial_x,
                 initial_y,
                 line_height,
                 max_y,
                 line_width);

    m_ref = {initial_x, initial_y};
    m_ixy = m_dev.currentPosition();
    return true;
}

void Renderer::commandLoop()
{
    while (!m_failed) {
        if (m_channel == Channel::Main && m_continuation) {
            drawContinuation();
            continue;
        }
        Source &src = source(m_channel);
        ReadResult r = readCommand(src.lines, src.pos, m_channel == Channel::Deferral);
        if (r.status == ReadStatus::EndOfFile) {
            if (!endOfFile())
                return;
            continue;
        }
        m_trace.line(" buff=", src.lines[src.pos]);
        if (r.status == ReadStatus::Refused) {
            m_trace.line(" odrzucono:", r.reason);
            src.pos += r.records;
            continue;
        }
        if (r.status == ReadStatus::Ignored) {
            // Clipboard output puts a "$" text aside before its numbers are read.
            const auto *t = std::get_if<TextFields>(&r.command.fields);
            if (t && deferring() && t->hasText && !t->pen.bad()
                && (t->xPrefix == Prefix::Edge || (t->yPrefix == Prefix::Edge && !t->x.bad()))) {
                if (t->pen.given())
                    choosePen(t->pen.value);
                defer(r.command.line, &t->text);
                src.pos += 2;
                continue;
            }
            src.pos += r.records;
            continue;
        }
        if (src.lines[src.pos].find(',') != std::string::npos)
            m_trace.line("nowy buff=", r.command.line.trimmed());
        m_trace.line(" kod=", static_cast<int>(r.command.code));
        src.pos += r.records;
        if (m_measuring)
            l_roz_dc += static_cast<int>(r.records);
        execute(r.command, r.records);
    }
}

bool Renderer::endOfFile()
{
    switch (m_channel) {
    case Channel::Header:
        m_header.pos = 0;
        m_channel = Channel::Main;
        j_max_y -= iy_os;
        m_trace.line(" j_max_y(po korekcie) iy_os=", j_max_y, iy_os);
        iy_os = 0;
        return true;
    case Channel::Deferral:
        return false;
    case Channel::Main:
        if (m_measuring) {
            // A block never closed is drawn all the same, kept together when it fits.
            m_trace.line(" blok bez konca");
            closeBlock();
            return true;
        }
        if (m_clipboard && m_deferralOn && !m_deferral.lines.empty()) {
            line_width = max_x - initial_x;
            max_y = line_height + m_lastPlacedY + j_Sto;
            m_deferralOn = false;
            m_channel = Channel::Deferral;
            m_deferral.pos = 0;
            return true;
        }
        return false;
    }
    return false;
}

void Renderer::execute(const Command &c, std::size_t records)
{
    switch (c.code) {
    case CommandCode::Line:
    case CommandCode::FrameLine:
        lineCommand(c, records);
        break;
    case CommandCode::Polyline:
        polylineCommand(c, records);
        break;
    case CommandCode::Text:
    case CommandCode::PageNumberText:
        textCommand(c, records);
        break;
    case CommandCode::Ellipse:
    case CommandCode::Rectangle:
        shapeCommand(c, records);
        break;
    case CommandCode::Bitmap:
        bitmapCommand(c, records);
        break;
    case CommandCode::TextAlign:
        textAlignCommand(c);
        break;
    case CommandCode::Charset:
        if (!m_measuring)
            m_charsetValue = std::get<ValueFields>(c.fields).value.value == 1 ? 1 : 0;
        break;
    case CommandCode::BottomReserve:
        if (!m_measuring) {
            j_Sto = truncToInt(std::fabs(std::get<ValueFields>(c.fields).height.value) * m_scaleY);
            m_trace.line("j_sto=", j_Sto);
        }
        break;
    case CommandCode::NewPage:
        if (m_clipboard || m_measuring || m_channel != Channel::Main)
            break;
        m_trace.line("iy_old,j_max_y,iy_os", iy_old, j_max_y, iy_os);
        j_max_y = iy_old + j_max_y - initial_y;
        switchToHeader();
        breakPage(true);
        break;
    case CommandCode::PenColours:
        penColoursCommand(c);
        break;
    case CommandCode::FontTable:
        fontTableCommand(c);
        break;
    case CommandCode::NeedSpace:
        // Inside a block being measured the block's own height decides.
        if (!m_measuring && m_channel == Channel::Main)
            needSpace(std::get<ValueFields>(c.fields).height.value);
        break;
    case CommandCode::BeginBlock:
        beginBlock();
        break;
    case CommandCode::EndBlock:
        if (m_measuring && m_channel == Channel::Main)
            closeBlock();
        break;
    }
}

void Renderer::choosePen(int p)
{
    if (p < 1 || p > m_penCount || p > kMaxPens || p == m_pen)
        return;
    m_pen = p;
    m_dev.selectPen(HPEN[static_cast<std::size_t>(p)]);
    m_dev.setTextColour(HCOL[static_cast<std::size_t>(p)]);
}

void Renderer::rebase(float &y)
{
    if (!m_printer || m_channel != Channel::Main)
        return;
    if (m_measuring) {
        // A block is measured with the correction its commands will get when drawn, without
        // changing it: measured uncorrected, a block would grow by every gap closed up so far.
        if (!m_measureCorrectionSet) {
            m_measureCorrection = m_firstAfterBreak ? d_x2 + (y - m_x2) : d_x2;
            m_measureCorrectionSet = true;
        }
        y -= m_measureCorrection;
        return;
    }
    if (m_firstAfterBreak) {
        d_x2 += y - m_x2;
        m_firstAfterBreak = false;
        m_trace.line(" korekta po zmianie strony x2,m_x2,d_x2", y, m_x2, d_x2);
    }
    if (y > m_x2) {
        m_restore = m_x2;
        m_x2 = y;
    }
    y -= d_x2;
}

void Renderer::pageCheck(Point &p)
{
    if (m_measuring || m_clipboard)
        return;
    p.x = std::clamp(p.x, initial_x, std::max(initial_x, initial_x + line_width));
    p.y = std::max(p.y, initial_y);
    if (m_channel == Channel::Header)
        return;
    if (!m_overflow && p.y > initial_y + max_y - j_Sto) {
        m_overflow = true;
        m_trace.line("P_op iy,initial_y+max_y -j_Sto", p.y, initial_y + max_y - j_Sto);
        m_trace.line(" initial_y,max_y,j_Sto", initial_y, max_y, j_Sto);
    }
}

bool Renderer::breakAllowed()
{
    // A break moves the page on by max_y - j_Sto - line_height; when that is nothing, no page
    // can ever hold the item.
    if (m_blankBreaks < kMaxBlankBreaks && max_y - j_Sto - line_height > 0)
        return true;
    m_trace.line(" pozycja ponizej strony, rysowana bez zmiany strony");
    m_overflow = false;
    return false;
}

void Renderer::automaticBreak(std::size_t records)
{
    source(m_channel).pos -= records;
    m_x2 = m_restore;
    j_max_y += max_y - j_Sto - line_height;
    ++m_blankBreaks;
    m_overflow = false;
    switchToHeader();
    breakPage(true);
}

void Renderer::switchToHeader()
{
    if (m_pageCounter >= 0 && m_hasHeader)
        m_channel = Channel::Header;
}

void Renderer::reselectOnNewPage()
{
    // Every page starts on a fresh surface: pen, colours, brush, alignment and font again.
    m_dev.selectPen(HPEN[static_cast<std::size_t>(std::clamp(m_pen, 1, kMaxPens))]);
    m_dev.setTextColour(HCOL[static_cast<std::size_t>(std::clamp(m_pen, 1, kMaxPens))]);
    m_dev.selectBrush(m_fill > 0 ? Brush::Hollow : Brush::White);
    m_dev.setTextAlign(alignOf(m_alignValue));
    if (m_haveFont)
        m_dev.selectFont(m_font);
}

void Renderer::breakPage(bool firstAfterBreak)
{
    m_trace.line(" zmiana strony");
    if (!m_dev.endPage().ok()) {
        i_ret = result::kCannotFinishOutput;
        m_failed = true;
        return;
    }
    if (const auto page = m_dev.beginPage(); !page.ok()) {
        m_trace.line("niemozliwe odtwarcie do zapisu pliku emf (FileName", page.error());
        i_ret = result::kCannotCreatePage;
        m_failed = true;
        return;
    }
    m_ref = {initial_x, initial_y};
    m_dev.moveTo(m_ref);
    PCARA = kFreshFontPart;
    if (m_printer && firstAfterBreak)
        m_firstAfterBreak = true;
    reselectOnNewPage();
}

void Renderer::defer(const FixedLine &line, const std::string *text)
{
    m_deferral.lines.push_back(lineForDeferral(line.text()));
    if (text)
        m_deferral.lines.push_back(lineForDeferral(*text));
}

void Renderer::lineCommand(const Command &c, std::size_t records)
{
    const bool frame = c.code == CommandCode::FrameLine;
    if (frame && deferring()) {
        defer(c.line, nullptr);
        return;
    }
    const LineFields &f = std::get<LineFields>(c.fields);
    const int xOffset = f.xFromRight ? line_width : 0;
    const int yOffset = f.yFromBottom ? max_y : 0;
    if (f.draw.given())
        Ig_d = f.draw.value;
    if (f.pen.given())
        choosePen(f.pen.value);
    float y = f.y.value;
    const int ix = devX(f.x.value) + xOffset;
    rebase(y);
    const int iy = devY(y) + yOffset;
    setIyOld(iy);
    m_trace.line("x1,x2,Ig_d ,ikl,jod_y,i1",
                 f.x.value,
                 f.y.value,
                 Ig_d,
                 m_pen,
                 jod(),
                 static_cast<int>(c.code));
    if (m_measuring)
        return;
    m_overflow = false;
    Point p{ix, iy};
    pageCheck(p);
    if (m_overflow && breakAllowed()) {
        automaticBreak(records);
        return;
    }
    if (Ig_d > 0) {
        const Point points[2] = {m_ref, p};
        m_dev.polyline(points);
    } else {
        m_dev.moveTo(p);
    }
    m_ref = p;
    recordPosition();
    max_x = std::max(max_x, m_ixy.x);
    itemPlaced();
}

void Renderer::polylineCommand(const Command &c, std::size_t records)
{
    const PolylineFields &f = std::get<PolylineFields>(c.fields);
    if (f.pen.given())
        choosePen(f.pen.value);
    m_trace.line(" N ikl=", f.count.value, m_pen);
    if (f.count.value <= 0)
        return;
    std::vector<Point> points;
    points.reserve(f.points.size());
    for (const PointMm &pt : f.points) {
        float y = pt.y;
        const int ix = devX(pt.x);
        rebase(y);
        const int iy = devY(y);
        if (iy > iy_old)
            setIyOld(iy);
        if (m_measuring)
            continue;
        m_overflow = false;
        Point q{ix, iy};
        pageCheck(q);
        points.push_back(q);
        max_x = std::max(max_x, q.x);
    }
    if (m_measuring)
        return;
    if (m_overflow && breakAllowed()) {
        automaticBreak(records);
        return;
    }
    m_dev.polyline(points);
    m_ref = points.front();
    recordPosition();
    max_x = std::max(max_x, m_ixy.x);
    m_trace.line(" poligon i n=", static_cast<int>(points.size()), f.count.value);
    itemPlaced();
}

void Renderer::shapeCommand(const Command &c, std::size_t records)
{
    const ShapeFields &f = std::get<ShapeFields>(c.fields);
    if (f.pen.given())
        choosePen(f.pen.value);
    float y = f.y.value;
    const int ix = devX(f.x.value);
    rebase(y);
    const int iy = devY(y);
    setIyOld(iy);
    if (m_measuring)
        return;
    m_overflow = false;
    Point centre{ix, iy};
    pageCheck(centre);
    if (m_overflow && breakAllowed()) {
        automaticBreak(records);
        return;
    }
    m_ref = centre;
    if (f.a.given())
        m_a = f.a.value;
    if (f.b.given())
        m_b = f.b.value;
    const float factor = c.code == CommandCode::Ellipse ? 1.0f : 0.5f;
    const int h = truncToInt(m_a * m_scaleX * factor);
    int v = h;
    if (m_b > 0)
        v = truncToInt(m_b * m_scaleY * factor);
    else
        m_b = m_a;
    Point topLeft{centre.x - h, centre.y - v};
    Point bottomRight{centre.x + h, centre.y + v};
    max_x = std::max({max_x, topLeft.x, bottomRight.x});
    m_overflow = false;
    pageCheck(topLeft);
    pageCheck(bottomRight);
    if (m_overflow && breakAllowed()) {
        automaticBreak(records);
        return;
    }
    if (f.fill.given() && f.fill.value != m_fill) {
        m_fill = f.fill.value;
        m_dev.selectBrush(m_fill > 0 ? Brush::Hollow : Brush::White);
    }
    const Rect box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (c.code == CommandCode::Ellipse)
        m_dev.ellipse(box);
    else
        m_dev.rectangle(box);
    itemPlaced();
}

void Renderer::bitmapCommand(const Command &c, std::size_t records)
{
    const BitmapFields &f = std::get<BitmapFields>(c.fields);
    float y = f.y.value;
    int ix = devX(f.x.value);
    rebase(y);
    int iy = devY(y);
    setIyOld(iy);
    if (m_measuring)
        return;
    if (f.width.given())
        m_bitmapW = f.width.value;
    if (f.height.given())
        m_bitmapH = f.height.value;
    const int w = truncToInt(m_bitmapW * m_scaleX);
    const int h = truncToInt(m_bitmapH * m_scaleY);
    max_x = std::max({max_x, ix, ix + w});
    if (m_printer) {
        m_overflow = false;
        Point corner{ix, iy + h};
        pageCheck(corner);
        ix = corner.x;
        m_trace.line(" \"Bitmapa\" ix+jx,initial_x+line_width,iy+jy,initial_y+max_y",
                     ix + w,
                     initial_x + line_width,
                     iy + h,
                     initial_y + max_y);
        if (m_overflow && breakAllowed()) {
            automaticBreak(records);
            return;
        }
        if (ix + w > initial_x + line_width)
            ix = initial_x + line_width - w;
    }
    m_ref = {ix, iy};
    const std::string path = filesystemPath(f.path);
    m_trace.line(" Bitmapa Name=", path);
    m_trace.line(" ix iy", ix, iy);
    const BitmapReading bitmap = readBitmapFile(path);
    if (!bitmap.opened) {
        m_trace.line("INVALID_HANDLE_VALUE ", bitmap.problem);
        m_trace.line("i_ret=", 0);
        return;
    }
    if (bitmap.unexpectedHeader && m_dibMessage)
        m_dibMessage();
    if (!bitmap.image) {
        m_trace.line("pheader == 0 ", bitmap.problem);
        m_trace.line("i_ret=", 0);
        return;
    }
    m_trace.line(" hFile, ix,iy, cxPage, cyPage, cxDib,cyDib",
                 1,
                 ix,
                 iy,
                 w,
                 h,
                 bitmap.image->width,
                 bitmap.image->height);
    m_dev.stretchBitmap(Rect{ix, iy, ix + w, iy + h}, *bitmap.image);
    m_trace.line("i_ret=", 1);
    itemPlaced();
}

void Renderer::penColoursCommand(const Command &c)
{
    const TableFields &t = std::get<TableFields>(c.fields);
    m_penCount = t.count;
    for (std::size_t i = 0; i < t.colours.size() && i < static_cast<std::size_t>(kMaxPens); ++i)
        HCOL[i + 1] = t.colours[i];
    if (!t.complete || m_measuring)
        return;
    buildPens(t.count);
    m_pen = 1;
    m_dev.selectPen(HPEN[1]);
    m_dev.setTextColour(HCOL[1]);
}

void Renderer::fontTableCommand(const Command &c)
{
    const TableFields &t = std::get<TableFields>(c.fields);
    m_fontCount = t.count;
    if (m_measuring)
        return;
    for (std::size_t i = 0; i < t.names.size() && i < static_cast<std::size_t>(kMaxFonts); ++i)
        WFONT_TAB[i + 1] = t.names[i];
    if (!t.complete)
        return;
    m_fontEntry = 1;
    WFONT = WFONT_TAB[1];
}

void Renderer::textAlignCommand(const Command &c)
{
    if (m_measuring)
        return;
    const int v = std::get<ValueFields>(c.fields).value.value;
    m_alignValue = v == 1 || v == 2 ? v : 0;
    m_dev.setTextAlign(alignOf(m_alignValue));
}

void Renderer::needSpace(float heightMm)
{
    const int need = truncToInt(std::fabs(heightMm) * m_scaleY);
    recordPosition();
    m_trace.line("potrzeba na stronie buff=", heightMm);
    m_trace.line("ixy.y,initial_y,max_y,j_Sto", m_ixy.y, initial_y, max_y, j_Sto);
    if (need + m_ixy.y <= initial_y + max_y - j_Sto || m_clipboard)
        return;
    m_trace.line(" Wysokosc niezbedna wszedl bo", need + m_ixy.y);
    j_max_y = iy_old + j_max_y - initial_y;
    m_trace.line(" nowy j_max_y=", j_max_y);
    switchToHeader();
    breakPage(true);
}

void Renderer::beginBlock()
{
    if (m_channel != Channel::Main || m_clipboard || m_measuring)
        return;
    l_roz_dc = 0;
    m_blockStart = iy_old;
    h_max = 0;
    m_measuring = true;
    m_measureCorrectionSet = false;
    // The block is read again from here: its exact position, whatever its lines held.
    m_blockPos = m_main.pos;
    m_trace.line(" iy_old,j_max_y", iy_old, j_max_y);
}

void Renderer::closeBlock()
{
    ++l_roz_dc;
    const float d = static_cast<float>(h_max) / m_scaleY;
    m_trace.line(" l_roz_dc,h_max,j_max_y", l_roz_dc, h_max, j_max_y);
    m_main.pos = m_blockPos;
    l_roz_dc = -1;
    h_max = -1;
    m_measuring = false;
    iy_old = m_blockStart;
    m_lastPlacedY = m_blockStart;
    needSpace(d);
}

void Renderer::applyFontPart(const TextFields &t, const FixedLine &line)
{
    m_trace.line("buff23:51=", std::string(line.columns(23, 51)));
    m_trace.line("pcara1:28=", PCARA);
    if (t.fontPartBlank || (t.fontColumns == PCARA && line.at(51) == ' '))
        return;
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

    // Whole degrees of the writing direction, in tenths. The tiny addend keeps a cosine such
    // as 0.5 from landing a hair below its whole degree through round-off.
    const double degrees =
        std::acos(std::min(1.0, std::fabs(static_cast<double>(Cosa)))) * 180.0 / std::numbers::pi;
    const int k = 10 * static_cast<int>(degrees + 1e-9);
    int kat = 0;
    if (Cosa >= 0)
        kat = Sina >= 0 ? k : 3600 - k;
    else
        kat = Sina >= 0 ? 1800 - k : 1800 + k;
    m_trace.line(" kat Cosa,Sina,Hx,Hy", kat, Cosa, Sina, Hx, Hy);

    if (!m_fixedPitch) {
        font_height = -truncToInt(Hy * m_scaleY);
        font_width = truncToInt(Hx * m_scaleX);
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
    PCARA = t.fontColumns;
    if (m_dev.selectFont(f)) {
        m_font = f;
        m_haveFont = true;
    }
    line_height = m_dev.textExtent("Ay").cy;
    m_trace.line(" kat, font_height,font_width,line_height, t_bo,  hfont,WFont",
                 kat,
                 font_height,
                 font_width,
                 line_height,
                 t_bo,
                 m_haveFont,
                 WFONT);
}

void Renderer::textCommand(const Command &c, std::size_t records)
{
    const TextFields &t = std::get<TextFields>(c.fields);
    if (t.pen.given())
        choosePen(t.pen.value);

    int ix = m_ref.x;
    int iy = m_ref.y;
    bool checked = false;
    if (!t.positionBlank) {
        if (t.xPrefix == Prefix::Edge && deferring()) {
            defer(c.line, &t.text);
            return;
        }
        if (t.xPrefix == Prefix::None && t.x.blank())
            ix = m_ixy.x;
        else if (t.xPrefix == Prefix::CurrentPosition)
            ix = m_ixy.x + truncToInt(t.x.value * m_scaleX);
        else if (t.xPrefix == Prefix::Edge)
            ix = initial_x + line_width + truncToInt(t.x.value * m_scaleX);
        else
            ix = devX(t.x.value);

        if (t.yPrefix == Prefix::Edge && deferring()) {
            defer(c.line, &t.text);
            return;
        }
        if (t.yPrefix == Prefix::None && t.y.blank()) {
            iy = m_ixy.y;
        } else if (t.yPrefix == Prefix::CurrentPosition) {
            iy = m_ixy.y + truncToInt(t.y.value * m_scaleY);
        } else if (t.yPrefix == Prefix::Edge) {
            iy = initial_y + max_y + truncToInt(t.y.value * m_scaleY);
        } else {
            float y = t.y.value;
            rebase(y);
            iy = devY(y);
            setIyOld(iy);
            checked = true;
            if (m_measuring)
                h_max = std::max(h_max, iy - m_blockStart);
            if (m_channel == Channel::Header)
                iy_os = std::max(iy_os, truncToInt(y * m_scaleY));
        }
    }
    if (m_measuring)
        return;

    if (checked) {
        m_overflow = false;
        Point p{ix, iy};
        pageCheck(p);
        if (m_overflow && breakAllowed()) {
            automaticBreak(records);
            return;
        }
        ix = p.x;
        iy = p.y;
    }
    m_ref = {ix, iy};
    if (!t.positionBlank) {
        m_dev.moveTo({ix, iy});
        m_trace.line(" mov ix iy jod_y,j_max_y", ix, iy, jod(), j_max_y);
    } else {
        m_trace.line(" nie bylo mov");
    }
    applyFontPart(t, c.line);

    std::string bytes = t.text;
    if (c.code == CommandCode::PageNumberText && m_pageCounter > 0) {
        const std::size_t digit = bytes.find_first_of("0123456789");
        if (digit != std::string::npos) {
            // The page number replaces the text from its first digit on (CHAR4 when it fits).
            bytes.resize(digit);
            bytes += std::to_string(m_pageCounter);
            ++m_pageCounter;
        }
    }
    if (bytes.empty())
        bytes = " ";
    if (m_channel == Channel::Header)
        m_trace.line("iy_os=", iy_os);
    const std::string utf8 = decodeCommandText(bytes, m_charsetValue == 1);
    drawText(utf8, ix, iy, checked && m_channel == Channel::Main && !m_clipboard, false);
    itemPlaced();
}

void Renderer::drawText(std::string_view utf8, int ix, int y, bool checked, bool freshLine)
{
    int space = freshLine ? line_width : initial_x + line_width - ix;
    m_trace.line(" line_len=", space, " line=", std::string(utf8));
    std::string_view rest = utf8;
    while (true) {
        std::size_t fit = m_dev.fitCharacters(rest, std::max(0, space));
        // A character wider than the whole line is drawn alone on its line, so wrapping
        // always advances.
        if (fit == 0 && freshLine)
            fit = 1;
        const std::string_view piece = utf8Prefix(rest, fit);
        if (!piece.empty()) {
            m_dev.textOut(piece);
            m_trace.line(std::string(piece), static_cast<int>(fit));
        }
        recordPosition();
        max_x = std::max(max_x, m_ixy.x);
        m_lastPlacedY = y;
        rest.remove_prefix(piece.size());
        if (rest.empty())
            return;
        y += line_height;
        if (checked && y > initial_y + max_y - j_Sto && breakAllowed()) {
            // The wrapped lines run past the usable page: the rest goes on the next page, one
            // line below its top (below the header when one is replayed).
            m_continuation = Continuation{std::string(rest), y + j_max_y};
            j_max_y = y + j_max_y - initial_y - line_height;
            ++m_blankBreaks;
            switchToHeader();
            breakPage(false);
            return;
        }
        m_dev.moveTo({initial_x, y});
        space = line_width;
        freshLine = true;
    }
}

void Renderer::drawContinuation()
{
    const Continuation c = std::move(*m_continuation);
    m_continuation.reset();
    const int y = c.documentY - j_max_y;
    m_ref = {initial_x, y};
    m_dev.moveTo(m_ref);
    drawText(c.text, initial_x, y, true, true);
    itemPlaced();
}

} // namespace

RenderOutcome renderCommandFile(Device &device,
                                const RenderJob &job,
                                const std::function<void()> &dibHeaderMessage,
                                Trace &trace)
{
    Renderer renderer(device, job, dibHeaderMessage, trace);
    return renderer.run();
}

} // namespace lm::print
