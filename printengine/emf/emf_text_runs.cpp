#include "printengine/emf/emf_text_runs.h"

#include "printengine/emf/font_metrics.h"
#include "printengine/page_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace lm::print {

namespace {

// The alignment flags of SetTextAlign (TA_*), read as the player reads them.
constexpr std::uint32_t kTaUpdateCp = 0x01;
constexpr std::uint32_t kTaHorizontalMask = 0x06;
constexpr std::uint32_t kTaRight = 0x02;
constexpr std::uint32_t kTaCentre = 0x06;
constexpr std::uint32_t kTaVerticalMask = 0x18;
constexpr std::uint32_t kTaBottom = 0x08;
constexpr std::uint32_t kTaBaseline = 0x18;
constexpr std::uint32_t kEtoNoRect = 0x100;
constexpr std::uint32_t kStockObject = 0x80000000u;

struct Font
{
    std::int32_t escapement = 0;
    ResolvedFont resolved;
};

/// The state the placement of text depends on, moved by the records as the player moves it.
class Placement
{
public:
    Placement()
    {
        FontRequest request;
        request.faceName = "Liberation Sans";
        m_font.resolved = FontMetrics::shared().resolve(request);
    }

    void play(const EmfRecord &r, std::vector<EmfTextRun> &runs)
    {
        switch (r.type()) {
        case kEmrExtCreateFontIndirectW:
            createFont(r);
            break;
        case kEmrSelectObject:
            if (auto ih = r.u32(8); ih && !(*ih & kStockObject))
                if (auto it = m_fonts.find(*ih); it != m_fonts.end())
                    m_font = it->second;
            break;
        case kEmrDeleteObject:
            if (auto ih = r.u32(8))
                m_fonts.erase(*ih);
            break;
        case kEmrCreatePen:
            // A pen takes the object's number from a font of the same number.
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
            text(r, runs);
            break;
        default:
            break;
        }
    }

private:
    void createFont(const EmfRecord &r)
    {
        auto ih = r.u32(8);
        auto height = r.i32(12), width = r.i32(16), escapement = r.i32(20), weight = r.i32(28);
        auto italic = r.u8(32), underline = r.u8(33), strikeOut = r.u8(34);
        if (!ih || !height || !width || !escapement || !weight || !italic || !underline
            || !strikeOut)
            return;
        FontRequest request;
        request.height = *height;
        request.width = *width;
        request.escapement = *escapement;
        request.weight = *weight;
        request.italic = *italic != 0;
        request.underline = *underline != 0;
        request.strikeOut = *strikeOut != 0;
        std::u16string face;
        for (std::size_t i = 0; i < 32; ++i) {
            auto c = r.u16(40 + 2 * i);
            if (!c || *c == 0)
                break;
            face += static_cast<char16_t>(*c);
        }
        request.faceName = utf16ToUtf8(face);
        m_fonts[*ih] = Font{*escapement, FontMetrics::shared().resolve(request)};
    }

    void text(const EmfRecord &r, std::vector<EmfTextRun> &runs)
    {
        auto reference = r.point(36);
        auto count = r.u32(44), offString = r.u32(48), options = r.u32(52);
        if (!reference || !count || !offString || !options)
            return;
        auto offDx = r.u32((*options & kEtoNoRect) ? 56 : 72);
        if (!offDx || !r.bytes(*offString, std::size_t{*count} * 2)
            || !r.bytes(*offDx, std::size_t{*count} * 4))
            return;
        EmfTextRun run;
        std::vector<double> dx(*count, 0);
        double width = 0;
        for (std::size_t i = 0; i < *count; ++i) {
            run.text += static_cast<char16_t>(*r.u16(std::size_t{*offString} + 2 * i));
            dx[i] = *r.u32(std::size_t{*offDx} + 4 * i);
            width += dx[i];
        }

        const Point origin = (m_align & kTaUpdateCp) ? m_position : *reference;
        double start = 0;
        if ((m_align & kTaHorizontalMask) == kTaCentre)
            start = -width / 2;
        else if ((m_align & kTaHorizontalMask) == kTaRight)
            start = -width;
        const ResolvedFont &f = m_font.resolved;
        double baseline = 0;
        if ((m_align & kTaVerticalMask) == kTaBottom)
            baseline = -f.descent;
        else if ((m_align & kTaVerticalMask) != kTaBaseline)
            baseline = f.ascent;

        // The player turns the painter by minus the escapement, y pointing down.
        const double angle = -(m_font.escapement / 10.0) * std::numbers::pi / 180.0;
        const double c = std::cos(angle), s = std::sin(angle);
        auto place = [&](double x, double y, double &px, double &py) {
            px = origin.x + x * c - y * s;
            py = origin.y + x * s + y * c;
        };
        double x = start;
        run.cells.reserve(dx.size());
        for (double advance : dx) {
            UnitBox cell{1e300, 1e300, -1e300, -1e300};
            for (double along : {x, x + advance}) {
                for (double across : {baseline - f.ascent, baseline + f.descent}) {
                    double px = 0, py = 0;
                    place(along, across, px, py);
                    cell.left = std::min(cell.left, px);
                    cell.right = std::max(cell.right, px);
                    cell.top = std::min(cell.top, py);
                    cell.bottom = std::max(cell.bottom, py);
                }
            }
            run.cells.push_back(cell);
            x += advance;
        }
        double unused = 0;
        place(start, baseline, unused, run.baseline);
        if (!run.cells.empty()) {
            run.box = run.cells.front();
            for (const UnitBox &cell : run.cells) {
                run.box.left = std::min(run.box.left, cell.left);
                run.box.top = std::min(run.box.top, cell.top);
                run.box.right = std::max(run.box.right, cell.right);
                run.box.bottom = std::max(run.box.bottom, cell.bottom);
            }
            runs.push_back(std::move(run));
        }

        if (m_align & kTaUpdateCp) {
            // As the player moves it: the width turned by the escapement, held in the int range.
            const double turned = m_font.escapement / 10.0 * std::numbers::pi / 180.0;
            const double moveX = std::round(width * std::cos(turned));
            const double moveY = std::round(width * std::sin(turned));
            if ((m_align & kTaHorizontalMask) == 0)
                m_position = {clampToInt32(origin.x + moveX), clampToInt32(origin.y - moveY)};
            else if ((m_align & kTaHorizontalMask) == kTaRight)
                m_position = {clampToInt32(origin.x - moveX), clampToInt32(origin.y + moveY)};
        }
    }

    std::map<std::uint32_t, Font> m_fonts;
    Font m_font;
    std::uint32_t m_align = 0;
    Point m_position;
};

} // namespace

std::vector<EmfTextRun> emfTextRuns(const EmfDocument &doc)
{
    std::vector<EmfTextRun> runs;
    Placement placement;
    for (const EmfRecord &record : doc.records())
        placement.play(record, runs);
    return runs;
}

} // namespace lm::print
