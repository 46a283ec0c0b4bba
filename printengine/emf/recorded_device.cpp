/*
 * Records drawing calls into an EmfRecorder per page, or into one for the whole document when
 * breaksPages() is false. Selections are kept in members as well as recorded, so startRecording()
 * can repeat them on a new page. Finished bytes go out through pageFinished(), from endPage() or,
 * for what is still open, from endDocument(). A recorder that ran out of room is dropped through
 * pageRefused(), after which beginPage() and endDocument() report failure.
 */
#include "recorded_device.h"

#include "printengine/page_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lm::print {

namespace {

// Code points among the first `units` UTF-16 units.
std::size_t codePointsIn(std::u16string_view text, std::size_t units)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < units && i < text.size(); ++i) {
        // Second halves of surrogate pairs are skipped, so D83D DE00 counts as one character.
        if (!(text[i] >= 0xDC00 && text[i] < 0xE000))
            ++count;
    }
    return count;
}

platform::Status overfullPage()
{
    return platform::Status::failure("a page would pass the size a metafile may have");
}

} // namespace

DeviceCaps emfPageCaps()
{
    DeviceCaps caps;
    caps.widthMm = 210;
    caps.heightMm = 297;
    caps.logPixelsX = 600;
    caps.logPixelsY = 600;
    // 210 mm and 297 mm at 600 units per inch, truncated as a driver reports them.
    caps.widthPixels = 4960;
    // 210 / 25.4 * 600 is 4960.6 and 297 / 25.4 * 600 is 7015.7; both lose their fraction.
    caps.heightPixels = 7015;
    caps.numColours = -1; // more colours than a palette holds
    return caps;
}

RecordedDevice::RecordedDevice(const DeviceCaps &caps, std::size_t maxMetafileBytes)
    : m_caps(caps)
    , m_maxMetafileBytes(maxMetafileBytes)
    , m_metrics(FontMetrics::shared())
{}

platform::Result<int> RecordedDevice::beginDocument(const std::string &)
{
    return 1;
}

platform::Status RecordedDevice::beginPage()
{
    if (m_overfull)
        return overfullPage();
    // Without page breaks a later page continues on the recorder already open, and pageBegun() is
    // not called again.
    if (!breaksPages() && m_page)
        return {};
    if (platform::Status s = pageBegun(m_pageIndex); !s)
        return s;
    startRecording();
    return {};
}

void RecordedDevice::startRecording()
{
    // This replaces a recorder that a selection made between pages may have opened. The selection
    // survives, because it is held in the members repeated below.
    m_page.emplace(Size{m_caps.widthPixels, m_caps.heightPixels},
                   Size{m_caps.widthMm, m_caps.heightMm},
                   m_maxMetafileBytes);
    // A page stands on its own: what is in force is selected again on it.
    m_page->setTransparentBackground();
    // Pen and font are optional and are repeated only once one has been chosen; brush, colour and
    // alignment have a value at any time.
    if (m_pen)
        m_page->selectPen(*m_pen);
    m_page->selectBrush(m_brush);
    m_page->setTextColour(m_textColour);
    m_page->setTextAlign(m_align);
    if (m_font)
        m_page->selectFont(*m_font);
}

EmfRecorder &RecordedDevice::page()
{
    // Selecting or drawing before beginPage() opens a recorder here, without a call to
    // pageBegun().
    if (!m_page)
        startRecording();
    return *m_page;
}

Rect RecordedDevice::pageFrame(const EmfRecorder &) const
{
    // The edges are inclusive, so a width of 4960 ends at 4959. Passing the whole sheet keeps
    // finish() from shrinking the frame to the drawn bounds.
    return Rect{0, 0, m_caps.widthPixels - 1, m_caps.heightPixels - 1};
}

bool RecordedDevice::pageWithinSize()
{
    if (!m_page || !m_page->overfull())
        return true;
    // The partial drawing is discarded rather than delivered, and the flag set here makes later
    // beginPage() and endDocument() calls fail.
    m_page.reset();
    m_overfull = true;
    pageRefused(m_pageIndex);
    return false;
}

platform::Status RecordedDevice::endPage()
{
    if (!breaksPages())
        return {};
    if (!pageWithinSize())
        return overfullPage();
    // With no recorder open there is nothing to deliver, and the page index stays where it is.
    if (!m_page)
        return {};
    std::string bytes = m_page->finish(pageFrame(*m_page));
    m_page.reset();
    // The hook gets the index of the page just ended; the counter moves on even if the hook fails.
    return pageFinished(std::move(bytes), m_pageIndex++);
}

platform::Status RecordedDevice::endDocument()
{
    // The open page is checked first, since that check may itself set m_overfull; the flag alone
    // tells of an earlier refused page.
    if (!pageWithinSize() || m_overfull)
        return overfullPage();
    if (m_page) {
        std::string bytes = m_page->finish(pageFrame(*m_page));
        m_page.reset();
        if (platform::Status s = pageFinished(std::move(bytes), m_pageIndex++); !s)
            return s;
    }
    return documentFinished();
}

void RecordedDevice::selectPen(const PenSpec &pen)
{
    // An equal pen is skipped only while a recorder is open, because that recorder already has it
    // selected.
    if (m_pen && *m_pen == pen && m_page)
        return;
    // Stored before page() is called, as page() may open a recorder that selects m_pen itself.
    m_pen = pen;
    page().selectPen(pen);
}

void RecordedDevice::selectBrush(Brush brush)
{
    m_brush = brush;
    page().selectBrush(brush);
}

void RecordedDevice::setTextColour(Colour colour)
{
    m_textColour = colour;
    page().setTextColour(colour);
}

void RecordedDevice::setTextAlign(TextAlign align)
{
    m_align = align;
    page().setTextAlign(align);
}

bool RecordedDevice::selectFont(const FontSpec &font)
{
    FontRequest request;
    request.height = font.height;
    request.width = font.width;
    request.escapement = font.escapement;
    // Characters turn together with their base line.
    request.orientation = font.escapement;
    request.weight = font.weight;
    request.italic = font.italic;
    request.underline = font.underline;
    request.strikeOut = font.strikeOut;
    request.charSet = static_cast<std::uint8_t>(font.charset);
    request.faceName = font.face;
    m_font = EmfFont{request, m_metrics.resolve(request)};
    page().selectFont(*m_font);
    return true;
}

std::u16string RecordedDevice::shownText(std::string_view utf8Text) const
{
    // Measuring and drawing both take their text from here, so the widths belong to the characters
    // that are shown.
    if (m_font && m_font->resolved.face.symbolText)
        return utf8ToUtf16(symbolTextToUnicode(utf8Text));
    return utf8ToUtf16(utf8Text);
}

Size RecordedDevice::textExtent(std::string_view utf8Text)
{
    // Measuring without a font selects the default one, which also records it and may open a page.
    if (!m_font)
        selectFont(FontSpec{});
    const ResolvedFont &f = m_font->resolved;
    return {m_metrics.textWidth(f, shownText(utf8Text)), f.ascent + f.descent};
}

std::size_t RecordedDevice::fitCharacters(std::string_view utf8Text, int maxExtent)
{
    if (!m_font)
        selectFont(FontSpec{});
    std::u16string text = shownText(utf8Text);
    std::size_t units = m_metrics.fitCount(m_font->resolved, text, maxExtent);
    // fitCount() counts UTF-16 units, while the result here is in whole characters.
    return codePointsIn(text, units);
}

void RecordedDevice::moveTo(Point p)
{
    m_position = p;
    page().moveTo(p);
}

void RecordedDevice::textOut(std::string_view utf8Text)
{
    if (!m_font)
        selectFont(FontSpec{});
    const ResolvedFont &f = m_font->resolved;
    std::u16string text = shownText(utf8Text);
    std::vector<std::int32_t> advances = m_metrics.advances(f, text);
    // Summed wide: a long text of large characters is wider than an int holds.
    std::int64_t advanceSum = 0;
    for (std::int32_t a : advances)
        advanceSum += a;
    const auto width = static_cast<double>(advanceSum);

    // The escapement is in tenths of a degree, and y grows downwards. At 900 the base line
    // direction is (0, -1), up the page, and the descent lies to the right.
    const double angle = m_font->request.escapement / 10.0 * std::numbers::pi / 180.0;
    const double ux = std::cos(angle), uy = -std::sin(angle); // along the base line
    const double nx = -uy, ny = ux;                           // towards the descent
    double startOffset = 0; // where the text begins along the base line, from the reference point
    // The position is held as the renderer holds its own: texts placed one after another
    // without a position of their own never walk it out of range.
    Point next = m_position;
    // For an unturned text 500 wide at x = 1000, left alignment moves the position to 1500 and
    // right alignment to 500. Centred text covers 750 to 1250 and leaves the position alone.
    switch (m_align) {
    case TextAlign::Left:
        next = {addRoundedUnits(m_position.x, width * ux),
                addRoundedUnits(m_position.y, width * uy)};
        break;
    case TextAlign::Right:
        startOffset = -width;
        next = {addRoundedUnits(m_position.x, -width * ux),
                addRoundedUnits(m_position.y, -width * uy)};
        break;
    case TextAlign::Centre:
        startOffset = -width / 2.0;
        break;
    }
    // The box of the text's cell, turned with its base line.
    double xs[4], ys[4];
    const double along[2] = {startOffset, startOffset + width};
    const double across[2] = {-static_cast<double>(f.ascent), static_cast<double>(f.descent)};
    // Bit 0 of i picks the start or end of the text, bit 1 the ascent or descent edge, which gives
    // the four corners.
    for (int i = 0; i < 4; ++i) {
        double a = along[i & 1], c = across[i >> 1];
        xs[i] = m_position.x + a * ux + c * nx;
        ys[i] = m_position.y + a * uy + c * ny;
    }
    // Rounded outwards, so the whole cell lies inside the box.
    Rect bounds{clampToInt32(std::floor(*std::min_element(xs, xs + 4))),
                clampToInt32(std::floor(*std::min_element(ys, ys + 4))),
                clampToInt32(std::ceil(*std::max_element(xs, xs + 4))),
                clampToInt32(std::ceil(*std::max_element(ys, ys + 4)))};
    page().textOut(m_position, text, advances, bounds);
    // Advanced only after recording, since the text belongs at the old position. No move record is
    // written; each text record is given its own reference point.
    m_position = next;
}

void RecordedDevice::polyline(std::span<const Point> points)
{
    page().polyline(points);
}

void RecordedDevice::ellipse(const Rect &box)
{
    page().ellipse(box);
}

void RecordedDevice::rectangle(const Rect &box)
{
    page().rectangle(box);
}

void RecordedDevice::stretchBitmap(const Rect &box, const DibImage &image)
{
    // Drawing calls return nothing, so a picture refused for its size comes to light only when
    // endPage() or endDocument() checks the recorder.
    page().stretchDibits(box, image);
}

} // namespace lm::print
