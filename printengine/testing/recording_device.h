#pragma once

// A Device that draws nothing and records every call, for the renderer's tests and benchmark.
// Its font metrics are a simple fixed-pitch model, so test expectations can be worked out by hand:
// every character is `width` units wide (half the height when the font leaves the width 0), and a
// line's cell height is the font's height in magnitude.

#include "printengine/device.h"
#include "printengine/page_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace lm::print::testing {

/// One recorded call, readable in a failure message.
struct Recorded
{
    enum class Kind {
        BeginDocument,
        EndDocument,
        BeginPage,
        EndPage,
        Pen,
        Brush,
        TextColour,
        Align,
        Font,
        Move,
        Text,
        Polyline,
        Ellipse,
        Rectangle,
        Bitmap
    };
    Kind kind{};
    int page = -1; ///< 0-based page the call fell on; -1 before the first page
    std::string text;
    Point at; ///< the current position before a text, the point of a move
    std::vector<Point> points;
    Rect box;
    PenSpec pen;
    FontSpec font;
    Brush brush = Brush::White;
    TextAlign align = TextAlign::Left;
    Colour colour = 0;
};

/// Caps of an A4 portrait page at `dpi` with the given unprintable edges.
inline DeviceCaps a4Caps(int dpi, int offsetX = 0, int offsetY = 0, int numColours = 256)
{
    DeviceCaps c;
    c.physicalOffsetX = offsetX;
    c.physicalOffsetY = offsetY;
    c.widthMm = 210;
    c.heightMm = 297;
    c.widthPixels = static_cast<int>(210.0 / 25.4 * dpi) - 2 * offsetX;
    c.heightPixels = static_cast<int>(297.0 / 25.4 * dpi) - 2 * offsetY;
    c.logPixelsX = dpi;
    c.logPixelsY = dpi;
    c.numColours = numColours;
    return c;
}

class RecordingDevice : public Device
{
public:
    explicit RecordingDevice(DeviceCaps caps = a4Caps(600))
        : m_caps(caps)
    {}

    // Failure injection.
    platform::Result<int> documentResult = 7;
    int failBeginPageAt = -1; ///< beginPage() of this 0-based page fails
    bool failFonts = false;

    std::vector<Recorded> calls;
    int pagesBegun = 0;
    int pagesEnded = 0;
    bool documentEnded = false;

    // The current state, as the last calls left it.
    PenSpec pen;
    FontSpec font;
    TextAlign align = TextAlign::Left;
    Colour textColour = 0;
    Brush brush = Brush::White;

    DeviceCaps caps() const override { return m_caps; }

    platform::Result<int> beginDocument(const std::string &documentName) override
    {
        record(Recorded::Kind::BeginDocument).text = documentName;
        return documentResult;
    }

    platform::Status beginPage() override
    {
        if (pagesBegun == failBeginPageAt)
            return platform::Status::failure("page cannot be created");
        ++pagesBegun;
        m_position = {};
        record(Recorded::Kind::BeginPage);
        return {};
    }

    platform::Status endPage() override
    {
        record(Recorded::Kind::EndPage);
        ++pagesEnded;
        return {};
    }

    platform::Status endDocument() override
    {
        record(Recorded::Kind::EndDocument);
        documentEnded = true;
        return {};
    }

    void selectPen(const PenSpec &p) override
    {
        pen = p;
        record(Recorded::Kind::Pen).pen = p;
    }

    void selectBrush(Brush b) override
    {
        brush = b;
        record(Recorded::Kind::Brush).brush = b;
    }

    void setTextColour(Colour c) override
    {
        textColour = c;
        record(Recorded::Kind::TextColour).colour = c;
    }

    void setTextAlign(TextAlign a) override
    {
        align = a;
        record(Recorded::Kind::Align).align = a;
    }

    bool selectFont(const FontSpec &f) override
    {
        if (failFonts)
            return false;
        font = f;
        record(Recorded::Kind::Font).font = f;
        return true;
    }

    int charWidth() const
    {
        if (font.width > 0)
            return font.width;
        return std::max(1, std::abs(font.height) / 2);
    }

    int cellHeight() const { return std::max(1, std::abs(font.height)); }

    Size textExtent(std::string_view text) override
    {
        return {holdUnits(static_cast<long long>(countCharacters(text)) * charWidth()),
                cellHeight()};
    }

    std::size_t fitCharacters(std::string_view text, int maxExtent) override
    {
        const std::size_t n = countCharacters(text);
        if (maxExtent <= 0)
            return 0;
        return std::min(n, static_cast<std::size_t>(maxExtent / charWidth()));
    }

    void moveTo(Point p) override
    {
        m_position = p;
        record(Recorded::Kind::Move).at = p;
    }

    Point currentPosition() const override { return m_position; }

    void textOut(std::string_view text) override
    {
        Recorded &r = record(Recorded::Kind::Text);
        r.text = std::string(text);
        r.at = m_position;
        r.font = font;
        r.align = align;
        r.colour = textColour;
        // Held as the real devices hold the current position.
        const auto cx = static_cast<double>(countCharacters(text)) * charWidth();
        const double angle = font.escapement / 10.0 * std::numbers::pi / 180.0;
        const double dx = std::round(cx * std::cos(angle));
        const double dy = -std::round(cx * std::sin(angle));
        if (align == TextAlign::Left)
            m_position = {addRoundedUnits(m_position.x, dx), addRoundedUnits(m_position.y, dy)};
        else if (align == TextAlign::Right)
            m_position = {addRoundedUnits(m_position.x, -dx), addRoundedUnits(m_position.y, -dy)};
    }

    void polyline(std::span<const Point> points) override
    {
        Recorded &r = record(Recorded::Kind::Polyline);
        r.points.assign(points.begin(), points.end());
        r.pen = pen;
    }

    void ellipse(const Rect &box) override { shape(Recorded::Kind::Ellipse, box); }

    void rectangle(const Rect &box) override { shape(Recorded::Kind::Rectangle, box); }

    void stretchBitmap(const Rect &box, const DibImage &image) override
    {
        Recorded &r = record(Recorded::Kind::Bitmap);
        r.box = box;
        r.text = std::to_string(image.width) + "x" + std::to_string(image.height);
    }

    /// The recorded calls of one kind, optionally on one page only.
    std::vector<Recorded> ofKind(Recorded::Kind kind, int page = -2) const
    {
        std::vector<Recorded> out;
        for (const Recorded &r : calls)
            if (r.kind == kind && (page == -2 || r.page == page))
                out.push_back(r);
        return out;
    }

    static std::size_t countCharacters(std::string_view utf8)
    {
        std::size_t n = 0;
        for (const char c : utf8)
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
                ++n;
        return n;
    }

private:
    Recorded &record(Recorded::Kind kind)
    {
        Recorded r;
        r.kind = kind;
        r.page = pagesBegun - 1;
        calls.push_back(std::move(r));
        return calls.back();
    }

    void shape(Recorded::Kind kind, const Rect &box)
    {
        Recorded &r = record(kind);
        r.box = box;
        r.pen = pen;
        r.brush = brush;
    }

    DeviceCaps m_caps;
    Point m_position;
};

} // namespace lm::print::testing
