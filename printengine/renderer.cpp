/*
 * Turns a job's command lines into calls on a Device. run() sets up scales, margins, document,
 * first page and font, then the loop reads a command at the current source's position, steps past
 * it and hands it to its handler. A handler converts mm to device units through m_geo, asks the
 * pagination whether the point still fits, and draws only after that check. m_pos carries the last
 * reference point and the drawing extent from one command to the next. While a block is measured,
 * handlers track positions but draw nothing. Wrapped text cut by a page break waits in
 * m_continuation until the loop is back in the main file.
 */
#include "printengine/renderer.h"

#include "printengine/bitmap_file.h"
#include "printengine/drawing_state.h"
#include "printengine/page_geometry.h"
#include "printengine/pagination.h"
#include "printengine/picture_cache.h"
#include "printengine/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lm::print {

int roundHalfAway(float v)
{
    // lround rounds halves away from zero whatever the rounding mode: 2.5 gives 3 and -2.5 gives
    // -3.
    return static_cast<int>(std::lround(v));
}

// Only ' ' counts as blank here, so a TAB ends the search. "ab", blank, TAB, blank, blank stops at
// the TAB (m = 4), drops it (m = 3) and returns "ab" with one blank after it. A text that is a
// lone TAB comes back empty.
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
    // The size test comes first because an empty text still has m = 1, and text[0] would then be
    // out of bounds.
    if (m <= text.size() && m >= 1 && text[m - 1] == '\t')
        --m;
    std::string out(text.substr(0, std::min(m, text.size())));
    // Pads only when the text is shorter than m, which happens for an empty text: it becomes one
    // blank.
    out.resize(m, ' ');
    return out;
}

namespace {

/// Text that a page break cut off in the middle of its wrapped lines.
struct Continuation
{
    std::string text;  ///< UTF-8, what is left to draw
    int documentY = 0; ///< device y of its next line on the main file's running sheet
};

/// The run: set-up, the command loop and the commands. Pens, fonts and alignment live in the
/// drawing state, pages, header replay, blocks and the clipboard deferral in the pagination.
class Renderer
{
public:
    /// Takes the job's lines over: the run keeps one copy of them.
    Renderer(Device &device, RenderJob &job, const std::function<void()> &dibMessage, Trace &trace)
        : m_dev(device)
        , m_job(job)
        , m_dibMessage(dibMessage)
        , m_trace(trace)
        , m_printer(job.output == OutputKind::Printer)
        , m_clipboard(job.output == OutputKind::Clipboard)
        , m_drawing(device, trace, m_geo)
        , m_pages(device, trace, m_geo, m_pos, m_drawing, {m_printer, m_clipboard})
        , m_pictures(job.readPicture)
    {
        // Empties the line vectors of the job that m_job refers to. The rest of the run must take
        // its lines from m_pages; m_job still serves for margins, document name and the other
        // settings.
        m_pages.setFiles(std::move(job.mainLines), std::move(job.headerLines));
    }

    RenderOutcome run();

private:
    bool setUp();
    void computeScalesAndMargins();
    void commandLoop();

    // Commands.
    void execute(const Command &c, std::size_t records);
    void lineCommand(const Command &c, std::size_t records);
    void polylineCommand(const Command &c, std::size_t records);
    void textCommand(const Command &c, std::size_t records);
    void shapeCommand(const Command &c, std::size_t records);
    void bitmapCommand(const Command &c, std::size_t records);
    void drawText(std::string_view utf8, int ix, int y, bool checked, bool freshLine);
    void drawContinuation();

    /// Device x of a position in mm: trunc(x × scale x) + initial_x.
    int deviceX(float x) const { return addUnits(m_geo.unitsX(x), m_geo.initial_x); }

    /// Device y of a position in mm after its y correction: trunc(y × scale y) + initial_y less
    /// the page offset of the file it comes from.
    int deviceY(float &y)
    {
        // Corrects y in place, so the caller gets the corrected mm back. textCommand needs that
        // value for the header height; the other callers pass a copy of the command's field.
        m_pages.rebase(y);
        return subtractUnits(addUnits(m_geo.unitsY(y), m_geo.initial_y), m_pages.jod());
    }

    /// Places an item's point: ix from x, the y correction, iy from y, each with its offset;
    /// the point becomes the last item placed. The offsets are the line width and page height,
    /// which the preview takes from how far the drawing went: held, as every position is.
    Point placePoint(float x, float y, Point offset = {})
    {
        const int ix = addUnits(deviceX(x), offset.x);
        const int iy = addUnits(deviceY(y), offset.y);
        // Recorded before the page check and also while measuring, since callers place the point
        // before they test measuring().
        setIyOld(iy);
        return {ix, iy};
    }

    /// Page check of `p` with the overflow flag cleared first. True when the page broke: the
    /// command is read again on the next page and must stop.
    bool breaksBefore(Point &p, std::size_t records)
    {
        // Without the clearing, an overflow left by an earlier item would break the page for this
        // one. pageCheck takes the point by reference, and callers go on with the coordinates it
        // leaves there.
        m_pages.clearOverflow();
        m_pages.pageCheck(p);
        return breakIfOverflowed(records);
    }

    // True means the page was broken and the caller must return without drawing. When an overflow
    // meets a break that is not allowed, the result is false and the item is drawn where the check
    // left it.
    bool breakIfOverflowed(std::size_t records)
    {
        if (m_pages.overflow() && m_pages.breakAllowed(records)) {
            m_pages.automaticBreak(records);
            return true;
        }
        return false;
    }

    // Moves both marks together. drawText later moves only lastPlacedY, so after wrapped text it
    // stands at the last line while iy_old stays at the first.
    void setIyOld(int iy)
    {
        m_pos.iy_old = iy;
        m_pos.lastPlacedY = iy;
    }

    // Reads the position back from the device after drawing. A later text with a blank coordinate,
    // or one relative to the current position, starts from it.
    void recordPosition() { m_pos.ixy = m_dev.currentPosition(); }

    Device &m_dev;
    const RenderJob &m_job;
    // Held by reference like the device, job and trace, so the caller's function must outlive the
    // renderer. It may be empty: bitmapCommand tests it before the call.
    const std::function<void()> &m_dibMessage;
    Trace &m_trace;

    bool m_printer = false;
    bool m_clipboard = false;
    // Holds the number beginDocument returned, which is above 0, until a failure or an early end
    // of the run replaces it with a code below 0.
    int i_ret = 0;
    bool m_failed = false;
    // Set once beginDocument has succeeded, so that run() closes the document even when the first
    // page could not be begun.
    bool m_documentStarted = false;
    bool m_outOfRange = false; ///< a command refused for its numbers ended the run

    DeviceCaps m_caps;
    // m_geo and m_pos must stay declared ahead of m_drawing and m_pages: members are built in
    // declaration order, and those constructors are given them.
    PageGeometry m_geo;
    DrawingPosition m_pos;
    DrawingState m_drawing;
    Pagination m_pages;

    // Settings of the graphic commands.
    int Ig_d = 1;
    // Sizes in mm that a shape command sets and later ones reuse when they give none. m_b at 0
    // means no second size yet; shapeCommand then takes m_a for it.
    float m_a = 5, m_b = 0;
    float m_bitmapW = 25, m_bitmapH = 25;

    // Set by drawText when a break falls between wrapped lines and emptied by drawContinuation
    // before it draws, so at most one remainder waits at a time.
    std::optional<Continuation> m_continuation;

    /// The job's pictures as read: one drawn again is not read again while it is held.
    PictureCache m_pictures;
};

// Settles the result after the loop. A pagination failure gives its own code, and an overfull
// device overrides it because it is tested later. Only a run without failure ends its page; a
// failed one just closes the document if that was started.
RenderOutcome Renderer::run()
{
    m_pages.setPageCounter(m_job.nr_s);
    if (setUp())
        commandLoop();
    if (m_pages.failed()) {
        i_ret = m_pages.failureCode();
        m_failed = true;
    }
    if (m_dev.overfull()) {
        // A page would pass the size a metafile may have: it is not left, and the job is no
        // success, whichever step of it noticed.
        m_trace.line(" metaplik zbyt duzy");
        i_ret = result::kCannotCreateOutput;
        m_failed = true;
    }
    if (!m_failed) {
        // The || stops at the first failure, so endDocument is not called after a failed endPage.
        // A write failure also takes precedence over the runaway and out-of-range codes.
        if (!m_dev.endPage().ok() || !m_dev.endDocument().ok()) {
            m_trace.line(" blad zapisu wyniku");
            i_ret = result::kCannotFinishOutput;
        } else if (m_pages.runaway()) {
            // The pages drawn so far are finished; the job did not come to its end.
            i_ret = m_pages.runawayCode();
        } else if (m_outOfRange) {
            i_ret = result::kCommandOutOfRange;
        }
    } else if (m_documentStarted) {
        (void)m_dev.endDocument();
    }
    return {i_ret, m_pages.pageCounter()};
}

// Scales are device units per mm: 600 dpi gives 600 / 25.4 = 23.622, so 10 mm becomes 236 units.
// For the clipboard, a screen of 1920 pixels over 480 mm gives 4, enlarged to 4.8.
void Renderer::computeScalesAndMargins()
{
    const DeviceCaps &c = m_caps;
    if (m_clipboard) {
        // The picture's scale follows the screen's size in mm, enlarged by a fifth; a screen
        // that reports no size falls back to its resolution.
        m_geo.scaleX = c.widthMm > 0
                           ? static_cast<float>(c.widthPixels) / static_cast<float>(c.widthMm)
                           : static_cast<float>(c.logPixelsX) / 25.4f;
        m_geo.scaleY = c.heightMm > 0
                           ? static_cast<float>(c.heightPixels) / static_cast<float>(c.heightMm)
                           : static_cast<float>(c.logPixelsY) / 25.4f;
        m_geo.scaleX *= 1.2f;
        m_geo.scaleY *= 1.2f;
    } else {
        m_geo.scaleX = static_cast<float>(c.logPixelsX) / 25.4f;
        m_geo.scaleY = static_cast<float>(c.logPixelsY) / 25.4f;
    }
    // Written as a negated comparison so that zero, negative and NaN scales all fall back to one
    // unit per mm.
    if (!(m_geo.scaleX > 0))
        m_geo.scaleX = 1;
    if (!(m_geo.scaleY > 0))
        m_geo.scaleY = 1;

    // Zero is a valid margin and is kept; only values below 0 take the half inch.
    const float marH = m_job.mar_h >= 0 ? m_job.mar_h : 0.5f;
    const float marHr = m_job.mar_hr >= 0 ? m_job.mar_hr : 0.5f;
    const float marV = m_job.mar_v >= 0 ? m_job.mar_v : 0.5f;
    // Margins are given from the paper's edge while device coordinates start at the printable
    // area, hence the subtraction. At 600 dpi with an offset of 100, 0.5 inch gives 300 - 100 =
    // 200, while 0.1 inch gives 60 - 100 = -40 and so 0. A margin beyond the printable size also
    // becomes 0.
    const auto margin = [](int dpi, float inches, int offset, int limit) {
        const int m = roundHalfAway(static_cast<float>(dpi) * inches) - offset;
        return m > limit || m < 0 ? 0 : m;
    };
    m_geo.initial_x = margin(c.logPixelsX, marH, c.physicalOffsetX, c.widthPixels);
    m_geo.rightMargin = margin(c.logPixelsX, marHr, c.physicalOffsetX, c.widthPixels);
    m_geo.initial_y = margin(c.logPixelsY, marV, c.physicalOffsetY, c.heightPixels);
}

// Returns false with i_ret and m_failed already set, so run() skips the loop. The order matters:
// the starting font is selected after the page has begun, and the line metrics are measured after
// the font.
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
                 m_geo.scaleX,
                 m_geo.scaleY);

    m_drawing.setUp(m_caps);

    const auto document = m_dev.beginDocument(m_job.documentName);
    // A number of 0 or less counts as a failure too, because the value becomes i_ret and only
    // results above 0 mean success.
    if (!document.ok() || document.value() <= 0) {
        m_trace.line("StartDoc failed, code=",
                     document.ok() ? document.value() : -1,
                     document.ok() ? std::string() : document.error());
        i_ret = m_printer ? result::kCannotStartDocument : result::kCannotCreateOutput;
        m_failed = true;
        return false;
    }
    i_ret = document.value();
    // Set before beginPage, so a failure there still leads run() to endDocument.
    m_documentStarted = true;
    if (const auto page = m_dev.beginPage(); !page.ok()) {
        m_trace.line("niemozliwe odtwarcie do zapisu pliku emf (FileName", page.error());
        i_ret = m_printer ? result::kCannotStartDocument : result::kCannotCreateOutput;
        m_failed = true;
        return false;
    }

    m_drawing.selectStartingSettings();
    m_drawing.selectStartingFont(
        m_job.j_c, m_caps.widthPixels - m_geo.initial_x - m_geo.rightMargin, m_caps.logPixelsY);
    m_trace.line(" WHoriz_Margin, WVert_Margin, font_height,hfont,hOldFont,wJ_col",
                 m_geo.initial_x,
                 m_geo.initial_y,
                 m_drawing.fontHeight(),
                 m_drawing.haveFont(),
                 m_job.j_c);
    // Measures the font just selected; max_y below depends on this height.
    m_geo.line_height = m_dev.textExtent("Ay").cy;
    m_geo.line_width = m_caps.widthPixels - m_geo.initial_x - m_geo.rightMargin;
    // max_y is counted from initial_y, not from the top of the page: initial_y + max_y is the
    // lowest y at which a line still leaves a bottom margin equal to the top one. With a height of
    // 7015, a margin of 300 and a line height of 100 it is 6315: the last line starts at 6615 and
    // ends at 6715, which is 7015 - 300.
    m_geo.max_y = m_caps.heightPixels - 2 * m_geo.initial_y - m_geo.line_height;
    m_trace.line("initial_x,initial_y,line_height,max_y,line_width",
                 m_geo.initial_x,
                 m_geo.initial_y,
                 m_geo.line_height,
                 m_geo.max_y,
                 m_geo.line_width);

    // Gives the first line command a starting point at the top left margin corner.
    m_pos.ref = {m_geo.initial_x, m_geo.initial_y};
    m_pos.ixy = m_dev.currentPosition();
    return true;
}

// Handlers return nothing, so failures, runaway paging and an overfull device are looked up here
// before each command. Otherwise the loop ends when endOfFile() reports that no source is left, or
// on an out-of-range command.
void Renderer::commandLoop()
{
    while (!m_failed && !m_pages.failed() && !m_pages.runaway() && !m_dev.overfull()) {
        // The inMainFile() test holds the remainder back while the page header is replayed.
        if (m_pages.inMainFile() && m_continuation) {
            drawContinuation();
            continue;
        }
        // Fetched anew on every pass, since a page break or the end of a file can change which
        // source is read.
        Source &src = m_pages.current();
        ReadResult r = readCommand(src.lines, src.pos, m_pages.channel() == Channel::Deferral);
        if (r.status == ReadStatus::EndOfFile) {
            // True means there is more to read, possibly from another source, so the loop goes
            // round again.
            if (!m_pages.endOfFile())
                return;
            continue;
        }
        m_trace.line(" buff=", src.lines[src.pos]);
        if (r.status == ReadStatus::OutOfRange) {
            // Its numbers would overflow the drawing's arithmetic: the run ends here, with the
            // pages drawn so far finished.
            m_trace.line(" poza zakresem:", r.reason);
            m_outOfRange = true;
            return;
        }
        if (r.status == ReadStatus::Refused) {
            m_trace.line(" odrzucono:", r.reason);
            src.pos += r.records;
            continue;
        }
        if (r.status == ReadStatus::Ignored) {
            // Clipboard output puts a "$" text aside before its numbers are read.
            const auto *t = std::get_if<TextFields>(&r.command.fields);
            // Mirrors the order in textCommand, which looks at x before y: an Edge prefix on x is
            // enough even when its number is bad, but one on y counts only when x could be read.
            if (t && m_pages.deferring() && t->hasText && !t->pen.bad()
                && (t->xPrefix == Prefix::Edge || (t->yPrefix == Prefix::Edge && !t->x.bad()))) {
                if (t->pen.given())
                    m_drawing.choosePen(t->pen.value);
                m_pages.defer(r.command.line, &t->text);
                src.pos += 2;
                continue;
            }
            // A polyline dropped for a bad point line has chosen its pen first, as every
            // drawing command does.
            if (const auto *pl = std::get_if<PolylineFields>(&r.command.fields);
                pl && pl->pen.given())
                m_drawing.choosePen(pl->pen.value);
            src.pos += r.records;
            continue;
        }
        if (src.lines[src.pos].find(',') != std::string::npos)
            m_trace.line("nowy buff=", r.command.line.trimmed());
        m_trace.line(" kod=", static_cast<int>(r.command.code));
        // The position moves on before the command runs. A handler that breaks the page passes the
        // same record count to automaticBreak, so that the command can be read again.
        src.pos += r.records;
        // Refused and ignored commands have left through continue above, so only commands that are
        // executed are counted.
        m_pages.countRecords(r.records);
        execute(r.command, r.records);
    }
}

void Renderer::execute(const Command &c, std::size_t records)
{
    // Taken once before the switch. Alignment, charset, bottom reserve, new page and space
    // requests have no effect while a block is measured; the pen and font tables are passed the
    // flag and decide for themselves.
    const bool measuring = m_pages.measuring();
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
        if (!measuring)
            m_drawing.textAlign(std::get<ValueFields>(c.fields).value.value);
        break;
    case CommandCode::Charset:
        if (!measuring)
            m_drawing.charset(std::get<ValueFields>(c.fields).value.value);
        break;
    case CommandCode::BottomReserve:
        if (!measuring)
            m_pages.bottomReserve(std::get<ValueFields>(c.fields).height.value);
        break;
    case CommandCode::NewPage:
        // Ignored in the header file as well: the header is replayed after every break, so a break
        // inside it would call for the header again.
        if (!m_clipboard && !measuring && m_pages.inMainFile())
            m_pages.newPage();
        break;
    case CommandCode::PenColours:
        m_drawing.penColours(std::get<TableFields>(c.fields), measuring);
        break;
    case CommandCode::FontTable:
        m_drawing.fontTable(std::get<TableFields>(c.fields), measuring);
        break;
    case CommandCode::NeedSpace:
        // Inside a block being measured the block's own height decides.
        if (!measuring && m_pages.inMainFile())
            m_pages.needSpace(std::get<ValueFields>(c.fields).height.value);
        break;
    case CommandCode::BeginBlock:
        m_pages.beginBlock();
        break;
    case CommandCode::EndBlock:
        m_pages.endBlock();
        break;
    }
}

void Renderer::lineCommand(const Command &c, std::size_t records)
{
    const bool frame = c.code == CommandCode::FrameLine;
    // Put aside before the pen or Ig_d is touched, so a deferred frame line does not alter the
    // settings of the commands that follow it.
    if (frame && m_pages.deferring()) {
        m_pages.defer(c.line, nullptr);
        return;
    }
    const LineFields &f = std::get<LineFields>(c.fields);
    // Shifts the origin to the right edge or the bottom. With a left margin of 300, a line width
    // of 4360 and a scale of 23.622, x = -10 from the right gives 300 - 236 + 4360 = 4424, which
    // is 236 left of the edge at 4660.
    const Point offset{f.xFromRight ? m_geo.line_width : 0, f.yFromBottom ? m_geo.max_y : 0};
    if (f.draw.given())
        Ig_d = f.draw.value;
    if (f.pen.given())
        m_drawing.choosePen(f.pen.value);
    Point p = placePoint(f.x.value, f.y.value, offset);
    m_trace.line("x1,x2,Ig_d ,ikl,jod_y,i1",
                 f.x.value,
                 f.y.value,
                 Ig_d,
                 m_drawing.pen(),
                 m_pages.jod(),
                 static_cast<int>(c.code));
    if (m_pages.measuring())
        return;
    if (breaksBefore(p, records))
        return;
    // Ig_d keeps its last given value: above 0 the line runs from the previous reference point to
    // p, otherwise the command only moves there.
    if (Ig_d > 0) {
        const Point points[2] = {m_pos.ref, p};
        m_dev.polyline(points);
    } else {
        m_dev.moveTo(p);
    }
    m_pos.ref = p;
    recordPosition();
    m_pos.max_x = std::max(m_pos.max_x, m_pos.ixy.x);
    m_pages.itemPlaced();
}

void Renderer::polylineCommand(const Command &c, std::size_t records)
{
    const PolylineFields &f = std::get<PolylineFields>(c.fields);
    // Chosen before the count is tested, so a polyline without points still changes the pen.
    if (f.pen.given())
        m_drawing.choosePen(f.pen.value);
    m_trace.line(" N ikl=", f.count.value, m_drawing.pen());
    if (f.count.value <= 0)
        return;
    std::vector<Point> points;
    points.reserve(f.points.size());
    for (const PointMm &pt : f.points) {
        float y = pt.y;
        const int ix = deviceX(pt.x);
        const int iy = deviceY(y);
        // The polyline's lowest point counts as the last item placed.
        if (iy > m_pos.iy_old)
            setIyOld(iy);
        if (m_pages.measuring())
            continue;
        // Clearing for each point discards the overflow of the points before it.
        m_pages.clearOverflow();
        Point q{ix, iy};
        m_pages.pageCheck(q);
        points.push_back(q);
        m_pos.max_x = std::max(m_pos.max_x, q.x);
    }
    if (m_pages.measuring())
        return;
    // Only the last point's overflow breaks the page.
    if (breakIfOverflowed(records))
        return;
    m_dev.polyline(points);
    // The reference point becomes the first vertex, unlike a line command, which leaves it at the
    // end point. front() relies on a positive count coming with at least one point.
    m_pos.ref = points.front();
    recordPosition();
    m_pos.max_x = std::max(m_pos.max_x, m_pos.ixy.x);
    m_trace.line(" poligon i n=", static_cast<int>(points.size()), f.count.value);
    m_pages.itemPlaced();
}

void Renderer::shapeCommand(const Command &c, std::size_t records)
{
    const ShapeFields &f = std::get<ShapeFields>(c.fields);
    if (f.pen.given())
        m_drawing.choosePen(f.pen.value);
    Point centre = placePoint(f.x.value, f.y.value);
    if (m_pages.measuring())
        return;
    if (breaksBefore(centre, records))
        return;
    m_pos.ref = centre;
    if (f.a.given())
        m_a = f.a.value;
    if (f.b.given())
        m_b = f.b.value;
    // An ellipse's sizes are half-axes, a rectangle's are full sides. At 23.622 units per mm, a =
    // 5 gives an ellipse h = 118 and a box 236 wide, but a rectangle h = 59 and a box 118 wide.
    const float factor = c.code == CommandCode::Ellipse ? 1.0f : 0.5f;
    const int h = truncToInt(m_a * m_geo.scaleX * factor);
    // Without a positive second size the half-height equals the half-width in device units, giving
    // a circle or square on square pixels.
    int v = h;
    if (m_b > 0)
        v = truncToInt(m_b * m_geo.scaleY * factor);
    else
        m_b = m_a;
    Point topLeft{subtractUnits(centre.x, h), subtractUnits(centre.y, v)};
    Point bottomRight{addUnits(centre.x, h), addUnits(centre.y, v)};
    m_pos.max_x = std::max({m_pos.max_x, topLeft.x, bottomRight.x});
    // Cleared once for both corners, so an overflow at either one breaks the page.
    m_pages.clearOverflow();
    m_pages.pageCheck(topLeft);
    m_pages.pageCheck(bottomRight);
    if (breakIfOverflowed(records))
        return;
    // The fill is set only when the shape is certain to be drawn on this page; a break above
    // returns before it.
    if (f.fill.given())
        m_drawing.fill(f.fill.value);
    const Rect box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (c.code == CommandCode::Ellipse)
        m_dev.ellipse(box);
    else
        m_dev.rectangle(box);
    m_pages.itemPlaced();
}

void Renderer::bitmapCommand(const Command &c, std::size_t records)
{
    const BitmapFields &f = std::get<BitmapFields>(c.fields);
    Point p = placePoint(f.x.value, f.y.value);
    if (m_pages.measuring())
        return;
    if (f.width.given())
        m_bitmapW = f.width.value;
    if (f.height.given())
        m_bitmapH = f.height.value;
    const int w = m_geo.unitsX(m_bitmapW);
    const int h = m_geo.unitsY(m_bitmapH);
    m_pos.max_x = std::max({m_pos.max_x, p.x, addUnits(p.x, w)});
    // Only printer output checks the page and the right edge; in the other outputs the picture
    // stays where its coordinates put it.
    if (m_printer) {
        m_pages.clearOverflow();
        // The bottom left corner is checked, as a picture fits only if its lower edge does. Of the
        // checked point only x is taken back; p.y stays as placed.
        Point corner{p.x, addUnits(p.y, h)};
        m_pages.pageCheck(corner);
        p.x = corner.x;
        const int rightEdge = addUnits(m_geo.initial_x, m_geo.line_width);
        m_trace.line(" \"Bitmapa\" ix+jx,initial_x+line_width,iy+jy,initial_y+max_y",
                     addUnits(p.x, w),
                     rightEdge,
                     addUnits(p.y, h),
                     addUnits(m_geo.initial_y, m_geo.max_y));
        if (breakIfOverflowed(records))
            return;
        // Shifts the picture left until it ends at the right edge. With the edge at 4660 and w =
        // 590, x = 4300 would reach 4890 and becomes 4070. A picture wider than the line therefore
        // starts left of the margin.
        if (addUnits(p.x, w) > rightEdge)
            p.x = subtractUnits(rightEdge, w);
    }
    // Set before the picture is read, so a missing or unreadable one still moves the reference
    // point, though it does not count as an item placed.
    m_pos.ref = p;
    const std::string path = filesystemPath(f.path);
    m_trace.line(" Bitmapa Name=", path);
    m_trace.line(" ix iy", p.x, p.y);
    // The shared pointer keeps the pixels alive until the drawing is done, whatever the cache does
    // with its own copy meanwhile.
    const std::shared_ptr<const BitmapReading> held = m_pictures.picture(path);
    const BitmapReading &bitmap = *held;
    if (!bitmap.opened) {
        m_trace.line("INVALID_HANDLE_VALUE ", bitmap.problem);
        m_trace.line("i_ret=", 0);
        return;
    }
    // An unexpected header is reported but does not stop the drawing; only a missing image does.
    if (bitmap.unexpectedHeader && m_dibMessage)
        m_dibMessage();
    if (!bitmap.image) {
        m_trace.line("pheader == 0 ", bitmap.problem);
        m_trace.line("i_ret=", 0);
        return;
    }
    m_trace.line(" hFile, ix,iy, cxPage, cyPage, cxDib,cyDib",
                 1,
                 p.x,
                 p.y,
                 w,
                 h,
                 bitmap.image->width,
                 bitmap.image->height);
    m_dev.stretchBitmap(Rect{p.x, p.y, addUnits(p.x, w), addUnits(p.y, h)}, *bitmap.image);
    m_trace.line("i_ret=", 1);
    m_pages.itemPlaced();
}

// Works in a fixed order: pen, position, page check, move, font, text. The position may be blank,
// absolute, relative to the current point or relative to the page's edge, chosen separately for x
// and y. In clipboard output, edge-relative texts are put aside.
void Renderer::textCommand(const Command &c, std::size_t records)
{
    const TextFields &t = std::get<TextFields>(c.fields);
    if (t.pen.given())
        m_drawing.choosePen(t.pen.value);

    // A wholly blank position keeps the reference point and makes no move, so the text goes on
    // from where the device stands.
    int ix = m_pos.ref.x;
    int iy = m_pos.ref.y;
    bool checked = false;
    if (!t.positionBlank) {
        if (t.xPrefix == Prefix::Edge && m_pages.deferring()) {
            m_pages.defer(c.line, &t.text);
            return;
        }
        if (t.xPrefix == Prefix::None && t.x.blank())
            ix = m_pos.ixy.x;
        else if (t.xPrefix == Prefix::CurrentPosition)
            ix = addUnits(m_pos.ixy.x, m_geo.unitsX(t.x.value));
        else if (t.xPrefix == Prefix::Edge)
            ix = addUnits(addUnits(m_geo.initial_x, m_geo.line_width), m_geo.unitsX(t.x.value));
        else
            ix = deviceX(t.x.value);

        if (t.yPrefix == Prefix::Edge && m_pages.deferring()) {
            m_pages.defer(c.line, &t.text);
            return;
        }
        if (t.yPrefix == Prefix::None && t.y.blank()) {
            iy = m_pos.ixy.y;
        } else if (t.yPrefix == Prefix::CurrentPosition) {
            // Relative to a point already on this page, so neither the page offset nor the page
            // check applies, as with a blank or edge-relative y.
            iy = addUnits(m_pos.ixy.y, m_geo.unitsY(t.y.value));
        } else if (t.yPrefix == Prefix::Edge) {
            iy = addUnits(addUnits(m_geo.initial_y, m_geo.max_y), m_geo.unitsY(t.y.value));
        } else {
            float y = t.y.value;
            iy = deviceY(y);
            setIyOld(iy);
            // Only an absolute y belongs to the file's running sheet, so only it can call for a
            // page break.
            checked = true;
            if (m_pages.measuring())
                m_pages.raiseBlockHeight(iy);
            // Uses y after deviceY has corrected it, without the top margin that iy includes.
            if (m_pages.inHeaderFile())
                m_pages.raiseHeaderHeight(m_geo.unitsY(y));
        }
    }
    if (m_pages.measuring())
        return;

    // Keeps the font part from being applied a second time when an overflow already needed it.
    bool fontApplied = false;
    if (checked) {
        Point p{ix, iy};
        m_pages.clearOverflow();
        m_pages.pageCheck(p);
        if (m_pages.overflow()) {
            // The text's own font decides the line height the break leaves above it.
            m_drawing.applyFontPart(t, c.line);
            fontApplied = true;
            if (m_pages.breakAllowed(records)) {
                m_pages.automaticBreak(records);
                return;
            }
        }
        ix = p.x;
        iy = p.y;
    }
    m_pos.ref = {ix, iy};
    if (!t.positionBlank) {
        m_dev.moveTo({ix, iy});
        m_trace.line(" mov ix iy jod_y,j_max_y", ix, iy, m_pages.jod(), m_pages.pageOffset());
    } else {
        m_trace.line(" nie bylo mov");
    }
    if (!fontApplied)
        m_drawing.applyFontPart(t, c.line);

    std::string bytes = t.text;
    // A reference into the pagination, so the increment below carries to later pages and to the
    // counter run() returns.
    int &pageCounter = m_pages.pageCounter();
    if (c.code == CommandCode::PageNumberText && pageCounter > 0) {
        // With the counter at 12, "Page 1 of 9" becomes "Page 12": everything after the first
        // digit goes too. A text without a digit is drawn unchanged and does not advance the
        // counter.
        const std::size_t digit = bytes.find_first_of("0123456789");
        if (digit != std::string::npos) {
            // The page number replaces the text from its first digit on (CHAR4 when it fits).
            bytes.resize(digit);
            bytes += std::to_string(pageCounter);
            // The counter stops at its largest value rather than wrap to a negative one.
            if (pageCounter < std::numeric_limits<int>::max())
                ++pageCounter;
        }
    }
    if (bytes.empty())
        bytes = " ";
    if (m_pages.inHeaderFile())
        m_trace.line("iy_os=", m_pages.headerHeight());
    // Decoded after the number is put in, because wrapping counts UTF-8 characters, not bytes of
    // the command file.
    const std::string utf8 = decodeCommandText(bytes, m_drawing.russian());
    drawText(utf8, ix, iy, checked && m_pages.inMainFile() && !m_clipboard, false);
    m_pages.itemPlaced();
}

// Wraps by characters, not words. With the right edge at 4660, ix = 4560 and characters 50 wide,
// two fit on the first line; the rest continues from the left margin over the full line width.
// `checked` allows a page break between lines, and `freshLine` says that the text already starts
// at the margin.
void Renderer::drawText(std::string_view utf8, int ix, int y, bool checked, bool freshLine)
{
    const PageGeometry &g = m_geo;
    int space = freshLine ? g.line_width : subtractUnits(addUnits(g.initial_x, g.line_width), ix);
    m_trace.line(" line_len=", space, " line=", std::string(utf8));
    std::string_view rest = utf8;
    while (true) {
        // A start beyond the right edge gives a negative space, held at 0. Nothing then fits on
        // the first line and the whole text moves to the next.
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
        m_pos.max_x = std::max(m_pos.max_x, m_pos.ixy.x);
        m_pos.lastPlacedY = y;
        rest.remove_prefix(piece.size());
        // Returns before y advances, so no empty line is opened and no page is broken after the
        // last piece.
        if (rest.empty())
            return;
        y = addUnits(y, g.line_height);
        if (checked && y > subtractUnits(addUnits(g.initial_y, g.max_y), m_pages.reserve())
            && m_pages.breakAllowed()) {
            // The wrapped lines run past the usable page: the rest goes on the next page, one
            // line below its top (below the header when one is replayed).
            m_continuation = Continuation{std::string(rest), addUnits(y, m_pages.pageOffset())};
            // Must follow the storing of the remainder, whose documentY uses the offset of the
            // page being left. drawContinuation subtracts the new page's offset: y = 6700 stored
            // at offset 0 becomes 400 if the new offset is 6300.
            m_pages.breakWithinText(y);
            return;
        }
        m_dev.moveTo({g.initial_x, y});
        space = g.line_width;
        freshLine = true;
    }
}

void Renderer::drawContinuation()
{
    const Continuation c = std::move(*m_continuation);
    // Emptied before drawing, because drawText may store a new remainder when the text runs over
    // yet another page.
    m_continuation.reset();
    const int y = subtractUnits(c.documentY, m_pages.pageOffset());
    m_pos.ref = {m_geo.initial_x, y};
    m_dev.moveTo(m_pos.ref);
    drawText(c.text, m_geo.initial_x, y, true, true);
    m_pages.itemPlaced();
}

} // namespace

RenderOutcome renderCommandFile(Device &device,
                                const RenderJob &job,
                                const std::function<void()> &dibHeaderMessage,
                                Trace &trace)
{
    // The temporary copy binds to the overload that takes the job over, so the caller's job keeps
    // its lines.
    return renderCommandFile(device, RenderJob(job), dibHeaderMessage, trace);
}

RenderOutcome renderCommandFile(Device &device,
                                RenderJob &&job,
                                const std::function<void()> &dibHeaderMessage,
                                Trace &trace)
{
    // The renderer refers to `job` and takes its lines out, so they are gone from the caller's
    // object afterwards; it does not outlive this call.
    Renderer renderer(device, job, dibHeaderMessage, trace);
    return renderer.run();
}

} // namespace lm::print
