#pragma once

#include "printengine/device.h"
#include "printengine/emf/emf_writer.h"
#include "printengine/emf/font_metrics.h"

#include <cstddef>
#include <optional>
#include <string>

namespace lm::print {

/// A device that records every page as an Enhanced Metafile in memory and measures text with the
/// installed metric-compatible faces. The EMF pages, the metafile clipboard and the printer (which
/// plays each recorded page onto the printer's painter) differ only in what they do with a
/// finished page.
///
/// Every page begins by selecting the pen, brush, text colour, alignment and font in force, so a
/// page stands on its own whatever the renderer selects again.
///
/// No page passes `maxMetafileBytes`. A page that would is overfull: it is never finished, and
/// the output is overfull from then on.
class RecordedDevice : public Device
{
public:
    explicit RecordedDevice(const DeviceCaps &caps,
                            std::size_t maxMetafileBytes = kMaxMetafileSize);

    DeviceCaps caps() const override { return m_caps; }

    bool overfull() const override { return m_overfull || (m_page && m_page->overfull()); }

    platform::Result<int> beginDocument(const std::string &documentName) override;
    platform::Status beginPage() override;
    platform::Status endPage() override;
    platform::Status endDocument() override;

    void selectPen(const PenSpec &pen) override;
    void selectBrush(Brush brush) override;
    void setTextColour(Colour colour) override;
    void setTextAlign(TextAlign align) override;
    bool selectFont(const FontSpec &font) override;

    Size textExtent(std::string_view utf8Text) override;
    std::size_t fitCharacters(std::string_view utf8Text, int maxExtent) override;

    void moveTo(Point p) override;

    Point currentPosition() const override { return m_position; }

    void textOut(std::string_view utf8Text) override;

    void polyline(std::span<const Point> points) override;
    void ellipse(const Rect &box) override;
    void rectangle(const Rect &box) override;
    void stretchBitmap(const Rect &box, const DibImage &image) override;

protected:
    /// A page begins: its index (0 the first page). A failure ends the run before it draws.
    virtual platform::Status pageBegun(int) { return {}; }

    /// A finished page: its metafile bytes and its index (0 the first page).
    virtual platform::Status pageFinished(std::string emfBytes, int pageIndex) = 0;

    /// After the last page.
    virtual platform::Status documentFinished() { return {}; }

    /// A page that would have passed the size a metafile may have: it is dropped unfinished.
    virtual void pageRefused(int) {}

    /// The picture frame of a finished page, from what it drew; the whole page by default.
    virtual Rect pageFrame(const EmfRecorder &page) const;

    /// Whether every beginPage() starts a new picture (false: one picture for the whole run).
    virtual bool breaksPages() const { return true; }

private:
    EmfRecorder &page();
    void startRecording();
    /// Drops the current page when it is overfull; false then.
    bool pageWithinSize();
    std::u16string shownText(std::string_view utf8Text) const;

    DeviceCaps m_caps;
    std::size_t m_maxMetafileBytes;
    bool m_overfull = false;
    std::optional<EmfRecorder> m_page;
    int m_pageIndex = 0;
    Point m_position;
    std::optional<PenSpec> m_pen;
    Brush m_brush = Brush::White;
    Colour m_textColour = 0;
    TextAlign m_align = TextAlign::Left;
    std::optional<EmfFont> m_font;
    FontMetrics &m_metrics;
};

/// The reference surface of EMF output: an A4 portrait page at 600 units per inch, colour, no
/// unprintable edge, so the pages keep the report's millimetres and readers show them as paper.
DeviceCaps emfPageCaps();

} // namespace lm::print
