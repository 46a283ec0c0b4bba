#include "printengine/pagination.h"

#include "printengine/command_reader.h"
#include "printengine/renderer.h"

#include <cmath>

namespace lm::print {

namespace {

/// Automatic page breaks in a row that may leave a page without a single body item (a gap in
/// the body's y that spans pages). Beyond them no page is taken to hold what follows.
constexpr int kMaxBlankBreaks = 50;

} // namespace

void Pagination::setFiles(std::vector<std::string> mainLines,
                          std::optional<std::vector<std::string>> headerLines)
{
    m_main.lines = std::move(mainLines);
    if (headerLines) {
        m_header.lines = std::move(*headerLines);
        m_hasHeader = true;
    }
}

bool Pagination::endOfFile()
{
    switch (m_channel) {
    case Channel::Header:
        m_header.pos = 0;
        m_channel = Channel::Main;
        j_max_y = subtractUnits(j_max_y, iy_os);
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
        if (m_mode.clipboard && m_deferralOn && !m_deferral.lines.empty()) {
            // The picture's extent is how far the drawing went: held, as its positions are.
            m_geo.line_width = subtractUnits(m_pos.max_x, m_geo.initial_x);
            m_geo.max_y = addUnits(addUnits(m_geo.line_height, m_pos.lastPlacedY), j_Sto);
            m_deferralOn = false;
            m_channel = Channel::Deferral;
            m_deferral.pos = 0;
            return true;
        }
        return false;
    }
    return false;
}

void Pagination::rebase(float &y)
{
    if (!m_mode.printer || m_channel != Channel::Main)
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

void Pagination::pageCheck(Point &p)
{
    if (m_measuring || m_mode.clipboard)
        return;
    const PageGeometry &g = m_geo;
    p.x = std::clamp(p.x, g.initial_x, std::max(g.initial_x, addUnits(g.initial_x, g.line_width)));
    p.y = std::max(p.y, g.initial_y);
    if (m_channel == Channel::Header)
        return;
    const int lowest = subtractUnits(addUnits(g.initial_y, g.max_y), j_Sto);
    if (!m_overflow && p.y > lowest) {
        m_overflow = true;
        m_overflowY = p.y;
        m_trace.line("P_op iy,initial_y+max_y -j_Sto", p.y, lowest);
        m_trace.line(" initial_y,max_y,j_Sto", g.initial_y, g.max_y, j_Sto);
    }
}

bool Pagination::refuseBreak(int code)
{
    m_trace.line(" pozycja ponizej strony, rysowana bez zmiany strony");
    m_overflow = false;
    if (m_runawayCode == 0)
        m_runawayCode = code;
    return false;
}

int Pagination::headerReplayHeight()
{
    // A replay is the same every time: nothing in the header file breaks a page or depends on
    // the body, so its height is measured once from its texts with an unprefixed y.
    if (!m_headerHeight) {
        int height = 0;
        std::size_t at = 0;
        while (at < m_header.lines.size()) {
            const ReadResult r = readCommand(m_header.lines, at);
            if (r.status == ReadStatus::EndOfFile)
                break;
            const auto *t = std::get_if<TextFields>(&r.command.fields);
            if (r.status == ReadStatus::Command && t && !t->positionBlank
                && t->yPrefix == Prefix::None && !t->y.blank())
                height = std::max(height, m_geo.unitsY(t->y.value));
            at += std::max<std::size_t>(r.records, 1);
        }
        m_headerHeight = height;
    }
    return *m_headerHeight;
}

bool Pagination::breakAllowed()
{
    // A break moves the page on by max_y - j_Sto - line_height, and the header replay takes
    // its height back: when that leaves nothing, no page can ever hold the item.
    const int advance = subtractUnits(m_geo.max_y, addUnits(j_Sto, m_geo.line_height));
    if (advance <= 0 || m_blankBreaks >= kMaxBlankBreaks)
        return refuseBreak(result::kItemNeverFits);
    if (m_pageCounter >= 0 && m_hasHeader && headerReplayHeight() >= advance)
        return refuseBreak(result::kHeaderTooTall);
    return true;
}

bool Pagination::breakAllowed(std::size_t records)
{
    if (!breakAllowed())
        return false;
    // The same command overflowing again on the fresh page the last break gave it, and no
    // higher: it is taller than a page, or pinned below the reserve line.
    const std::size_t at = current().pos - records;
    if (m_blankBreaks > 0 && at == m_lastBreakAt && m_overflowY >= m_lastOverflowY)
        return refuseBreak(result::kItemNeverFits);
    m_lastBreakAt = at;
    m_lastOverflowY = m_overflowY;
    return true;
}

void Pagination::automaticBreak(std::size_t records)
{
    source(m_channel).pos -= records;
    m_x2 = m_restore;
    j_max_y = addUnits(j_max_y, subtractUnits(m_geo.max_y, addUnits(j_Sto, m_geo.line_height)));
    ++m_blankBreaks;
    m_overflow = false;
    switchToHeader();
    breakPage(true);
}

void Pagination::breakWithinText(int y)
{
    j_max_y =
        subtractUnits(subtractUnits(addUnits(y, j_max_y), m_geo.initial_y), m_geo.line_height);
    ++m_blankBreaks;
    switchToHeader();
    breakPage(false);
}

void Pagination::newPage()
{
    m_trace.line("iy_old,j_max_y,iy_os", m_pos.iy_old, j_max_y, iy_os);
    j_max_y = subtractUnits(addUnits(m_pos.iy_old, j_max_y), m_geo.initial_y);
    switchToHeader();
    breakPage(true);
}

void Pagination::bottomReserve(float heightMm)
{
    j_Sto = m_geo.unitsY(std::fabs(heightMm));
    m_trace.line("j_sto=", j_Sto);
}

void Pagination::needSpace(float heightMm)
{
    const int need = m_geo.unitsY(std::fabs(heightMm));
    m_pos.ixy = m_dev.currentPosition();
    m_trace.line("potrzeba na stronie buff=", heightMm);
    m_trace.line("ixy.y,initial_y,max_y,j_Sto", m_pos.ixy.y, m_geo.initial_y, m_geo.max_y, j_Sto);
    const int reach = addUnits(need, m_pos.ixy.y);
    if (reach <= subtractUnits(addUnits(m_geo.initial_y, m_geo.max_y), j_Sto) || m_mode.clipboard)
        return;
    m_trace.line(" Wysokosc niezbedna wszedl bo", reach);
    j_max_y = subtractUnits(addUnits(m_pos.iy_old, j_max_y), m_geo.initial_y);
    m_trace.line(" nowy j_max_y=", j_max_y);
    switchToHeader();
    breakPage(true);
}

void Pagination::beginBlock()
{
    if (m_channel != Channel::Main || m_mode.clipboard || m_measuring)
        return;
    l_roz_dc = 0;
    m_blockStart = m_pos.iy_old;
    h_max = 0;
    m_measuring = true;
    m_measureCorrectionSet = false;
    // The block is read again from here: its exact position, whatever its lines held.
    m_blockPos = m_main.pos;
    m_trace.line(" iy_old,j_max_y", m_pos.iy_old, j_max_y);
}

void Pagination::endBlock()
{
    if (m_measuring && m_channel == Channel::Main)
        closeBlock();
}

void Pagination::closeBlock()
{
    // l_roz_dc already holds the EndBlock line: the command loop counts every record read
    // while measuring.
    const float d = static_cast<float>(h_max) / m_geo.scaleY;
    m_trace.line(" l_roz_dc,h_max,j_max_y", l_roz_dc, h_max, j_max_y);
    m_trace.line(" x1=", d);
    m_main.pos = m_blockPos;
    l_roz_dc = -1;
    h_max = -1;
    m_measuring = false;
    m_pos.iy_old = m_blockStart;
    m_pos.lastPlacedY = m_blockStart;
    needSpace(d);
}

void Pagination::switchToHeader()
{
    if (!m_hasHeader)
        return;
    if (m_pageCounter >= 0) {
        m_channel = Channel::Header;
        return;
    }
    // Pages without numbers and header: a printer puts the first item after a break where the
    // lowest item so far stood, which can be above the top margin. The header's room is kept
    // free instead, so the body begins where it would below the header (a page the header
    // would leave no room on keeps its old start).
    const int room = headerReplayHeight();
    if (m_mode.printer && room < subtractUnits(m_geo.max_y, addUnits(j_Sto, m_geo.line_height)))
        j_max_y = subtractUnits(j_max_y, room);
}

void Pagination::breakPage(bool firstAfterBreak)
{
    m_trace.line(" zmiana strony");
    if (!m_dev.endPage().ok()) {
        m_failureCode = result::kCannotFinishOutput;
        m_failed = true;
        return;
    }
    if (const auto page = m_dev.beginPage(); !page.ok()) {
        m_trace.line("niemozliwe odtwarcie do zapisu pliku emf (FileName", page.error());
        m_failureCode = result::kCannotCreatePage;
        m_failed = true;
        return;
    }
    m_pos.ref = {m_geo.initial_x, m_geo.initial_y};
    m_dev.moveTo(m_pos.ref);
    m_drawing.forgetFontPart();
    if (m_mode.printer && firstAfterBreak)
        m_firstAfterBreak = true;
    m_drawing.reselectOnNewPage();
}

void Pagination::defer(const FixedLine &line, const std::string *text)
{
    m_deferral.lines.push_back(lineForDeferral(line.text()));
    if (text)
        m_deferral.lines.push_back(lineForDeferral(*text));
}

} // namespace lm::print
