#pragma once

// The renderer's pagination: the three files it reads in turn (the main file, the page-header
// file replayed after every break, the deferral file of clipboard output), the page offset that
// maps the main file's running y onto the current page, the y correction of printer output, the
// page check, the breaks (automatic, NewPage, NeedSpace), keep-together blocks measured before
// they are drawn, and the commands clipboard output puts aside until the main file ends.

#include "printengine/command_line.h"
#include "printengine/device.h"
#include "printengine/drawing_state.h"
#include "printengine/page_geometry.h"
#include "printengine/trace.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lm::print {

enum class Channel {
    Main,
    Header,
    Deferral
};

/// The lines of one file and the next one to read.
struct Source
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
};

/// What the renderer's pagination needs to know of its output.
struct PaginationMode
{
    bool printer = false;   ///< y correction after breaks, bitmaps shifted to the right edge
    bool clipboard = false; ///< one picture: no breaks, "$" commands put aside
};

class Pagination
{
public:
    Pagination(Device &device,
               Trace &trace,
               PageGeometry &geometry,
               DrawingPosition &position,
               DrawingState &drawing,
               PaginationMode mode)
        : m_dev(device)
        , m_trace(trace)
        , m_geo(geometry)
        , m_pos(position)
        , m_drawing(drawing)
        , m_mode(mode)
    {}

    void setFiles(std::vector<std::string> mainLines,
                  std::optional<std::vector<std::string>> headerLines);

    void setPageCounter(int value) { m_pageCounter = value; }

    // Files.
    Channel channel() const { return m_channel; }

    bool inMainFile() const { return m_channel == Channel::Main; }

    bool inHeaderFile() const { return m_channel == Channel::Header; }

    Source &current() { return source(m_channel); }

    /// The current file has ended: moves on to the file read next. False when the run ends.
    bool endOfFile();

    /// Page offset subtracted from device y: the main file's running sheet; the page-header
    /// file is page-relative for every command.
    int jod() const { return m_channel == Channel::Header ? 0 : j_max_y; }

    int pageOffset() const { return j_max_y; }

    /// The y correction of printer output (RebaseVerticalPosition) of one item's y in mm.
    void rebase(float &y);

    /// The page check: clamps `p` into the usable page and sets the overflow flag when it lies
    /// below the reserve line.
    void pageCheck(Point &p);

    bool overflow() const { return m_overflow; }

    void clearOverflow() { m_overflow = false; }

    /// Whether a break can still help the wrapped lines of a text that run past the page.
    /// When it cannot, the flag is cleared, the item is drawn where it falls and the job ends
    /// after the command with runawayCode().
    bool breakAllowed();
    /// The same for the command `records` back that overflowed: also refused when the last
    /// break already took that command to a fresh page and it overflowed again no higher.
    bool breakAllowed(std::size_t records);
    /// Steps the current file back over the command's `records` and breaks the page; the
    /// command is read again on the new page.
    void automaticBreak(std::size_t records);
    /// A text whose wrapped line at device `y` runs past the usable page: the page breaks so
    /// that line stands one line below the new page's top.
    void breakWithinText(int y);

    void newPage();
    void bottomReserve(float heightMm);
    void needSpace(float heightMm);

    int reserve() const { return j_Sto; }

    // Keep-together blocks.
    bool measuring() const { return m_measuring; }

    void beginBlock();
    void endBlock();

    /// Records read while a block is measured.
    void countRecords(std::size_t records)
    {
        if (m_measuring)
            l_roz_dc += static_cast<int>(records);
    }

    /// A text of the measured block at device y `iy`.
    void raiseBlockHeight(int iy) { h_max = std::max(h_max, iy - m_blockStart); }

    /// A text of the page-header file `dy` units below its top.
    void raiseHeaderHeight(int dy) { iy_os = std::max(iy_os, dy); }

    int headerHeight() const { return iy_os; }

    // Clipboard output.
    bool deferring() const
    {
        return m_mode.clipboard && m_deferralOn && m_channel == Channel::Main;
    }

    /// Puts a command line (and a text's line) aside until the main file ends.
    void defer(const FixedLine &line, const std::string *text);

    /// An item of the main file has been placed on the page.
    void itemPlaced()
    {
        if (m_channel == Channel::Main)
            m_blankBreaks = 0;
    }

    int &pageCounter() { return m_pageCounter; }

    /// A page that could not be finished or begun ends the run with this code.
    bool failed() const { return m_failed; }

    int failureCode() const { return m_failureCode; }

    /// No page can take what is to be drawn: the job ends, its pages finished, with this code.
    bool runaway() const { return m_runawayCode != 0; }

    int runawayCode() const { return m_runawayCode; }

private:
    Source &source(Channel c)
    {
        return c == Channel::Main ? m_main : c == Channel::Header ? m_header : m_deferral;
    }

    void closeBlock();
    bool refuseBreak(int code);
    /// trunc(y × scale y) of the lowest text the page-header file places: iy_os after a replay.
    int headerReplayHeight();
    void switchToHeader();
    void breakPage(bool firstAfterBreak);

    Device &m_dev;
    Trace &m_trace;
    PageGeometry &m_geo;
    DrawingPosition &m_pos;
    DrawingState &m_drawing;
    PaginationMode m_mode;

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
    std::size_t m_lastBreakAt = 0; ///< main-file record of the command the last break took on
    int m_lastOverflowY = 0;       ///< where that command overflowed
    int m_overflowY = 0;           ///< the device y that set the overflow flag
    std::optional<int> m_headerHeight;
    int m_runawayCode = 0;
    int m_pageCounter = 0;
    bool m_deferralOn = true;
    bool m_failed = false;
    int m_failureCode = 0;
};

} // namespace lm::print
