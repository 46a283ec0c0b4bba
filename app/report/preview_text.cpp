#include "app/report/preview_text.h"

#include "app/design/raised_form.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace lm::report {

namespace {

using print::EmfTextRun;
using print::UnitBox;

// A gap wider than this share of the row's height divides two texts: a blank is some 0.28 of a
// face's height, the advances of texts written one after another leave none.
constexpr double kDividingGap = 0.15;
// A text overlapping a row by at least this share of its own height stands in the row.
constexpr double kRowOverlap = 0.5;
// An exponent stands on a base line raised by at least this share of its base's height (the
// report raises them 1 to 1.5 mm over 3 mm letters); a subscript's base line is lower.
constexpr double kRaisedShare = 0.2;
// An exponent's letters are smaller than its base's: a text of the same size is no exponent.
constexpr double kSmallerShare = 0.95;

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

bool allBlank(const std::u16string &text)
{
    return std::all_of(text.begin(), text.end(), isBlank);
}

double overlap(const UnitBox &a, const UnitBox &b)
{
    return std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
}

UnitBox unite(const UnitBox &a, const UnitBox &b)
{
    return {std::min(a.left, b.left),
            std::min(a.top, b.top),
            std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

/// Whether `run` is printed as an exponent of `before`, the text its left edge touches: in
/// smaller letters on a raised base line.
bool raisedAfter(const EmfTextRun &run, const EmfTextRun &before, double dividingGap)
{
    const double height = before.box.height();
    return run.box.left - before.box.right <= dividingGap
           && run.box.height() < kSmallerShare * height
           && before.baseline - run.baseline >= kRaisedShare * height;
}

struct Row
{
    UnitBox anchor; ///< the box of its first, tallest text
    std::vector<const EmfTextRun *> runs;
};

/// The rows of the texts that show something, top to bottom.
std::vector<Row> rowsOf(const std::vector<EmfTextRun> &runs)
{
    std::vector<const EmfTextRun *> shown;
    for (const EmfTextRun &run : runs)
        if (!allBlank(run.text) && run.box.height() > 0)
            shown.push_back(&run);
    // The tallest first: a row is anchored on its main text, never on its exponent.
    std::stable_sort(shown.begin(), shown.end(), [](const EmfTextRun *a, const EmfTextRun *b) {
        return a->box.height() > b->box.height();
    });
    std::vector<Row> rows;
    for (const EmfTextRun *run : shown) {
        Row *best = nullptr;
        double bestOverlap = kRowOverlap * run->box.height();
        for (Row &row : rows) {
            const double o = overlap(row.anchor, run->box);
            if (o >= bestOverlap) {
                best = &row;
                bestOverlap = o;
            }
        }
        if (best)
            best->runs.push_back(run);
        else
            rows.push_back(Row{run->box, {run}});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.anchor.top != b.anchor.top ? a.anchor.top < b.anchor.top
                                            : a.anchor.left < b.anchor.left;
    });
    for (Row &row : rows)
        std::stable_sort(
            row.runs.begin(), row.runs.end(), [](const EmfTextRun *a, const EmfTextRun *b) {
                return a->box.left < b->box.left;
            });
    return rows;
}

} // namespace

PreviewText PreviewText::fromRuns(const std::vector<EmfTextRun> &runs)
{
    PreviewText out;
    for (const Row &row : rowsOf(runs)) {
        if (!out.m_lines.empty()) {
            const PreviewLine &last = out.m_lines.back();
            const UnitBox &end = last.box;
            out.m_text += u'\n';
            out.m_cells.push_back({end.right, end.top, end.right, end.bottom});
        }
        std::u16string line;
        std::vector<UnitBox> cells;
        const double dividingGap = kDividingGap * row.anchor.height();
        const EmfTextRun *before = nullptr;
        for (const EmfTextRun *run : row.runs) {
            if (!cells.empty()) {
                const double right = cells.back().right;
                const double gap = run->box.left - right;
                if (gap > dividingGap && !isBlank(line.back()) && !isBlank(run->text.front())) {
                    line += u' ';
                    cells.push_back({right, row.anchor.top, run->box.left, row.anchor.bottom});
                }
            }
            if (before && raisedAfter(*run, *before, dividingGap))
                std::transform(run->text.begin(),
                               run->text.end(),
                               std::back_inserter(line),
                               design::raisedForm);
            else
                line += run->text;
            before = run;
            cells.insert(cells.end(), run->cells.begin(), run->cells.end());
        }
        std::size_t first = 0, end = line.size();
        while (first < end && isBlank(line[first]))
            ++first;
        while (end > first && isBlank(line[end - 1]))
            --end;
        PreviewLine placed;
        placed.start = out.m_text.size();
        placed.length = end - first;
        placed.box = row.anchor;
        for (std::size_t i = first; i < end; ++i)
            placed.box = unite(placed.box, cells[i]);
        out.m_text.append(line, first, end - first);
        out.m_cells.insert(out.m_cells.end(),
                           cells.begin() + static_cast<std::ptrdiff_t>(first),
                           cells.begin() + static_cast<std::ptrdiff_t>(end));
        out.m_lines.push_back(placed);
    }
    return out;
}

PreviewText PreviewText::fromMetafile(std::string_view emf)
{
    platform::Result<print::EmfDocument> doc = print::EmfDocument::parse(emf);
    if (!doc)
        return {};
    return fromRuns(print::emfTextRuns(*doc));
}

UnitBox PreviewText::cell(std::size_t offset) const
{
    if (offset < m_cells.size())
        return m_cells[offset];
    if (m_lines.empty())
        return {};
    const UnitBox &end = m_lines.back().box;
    return {end.right, end.top, end.right, end.bottom};
}

std::size_t PreviewText::lineAt(std::size_t offset) const
{
    if (m_lines.empty())
        return 0;
    // The first line that ends at or after the offset, its line break counted in.
    auto it = std::lower_bound(
        m_lines.begin(), m_lines.end(), offset, [](const PreviewLine &line, std::size_t at) {
            return line.start + line.length < at;
        });
    if (it == m_lines.end())
        return m_lines.size() - 1;
    return static_cast<std::size_t>(it - m_lines.begin());
}

TextSpan PreviewText::lineSpan(std::size_t offset) const
{
    if (m_lines.empty())
        return {};
    const std::size_t i = lineAt(offset);
    const PreviewLine &line = m_lines[i];
    const std::size_t end = line.start + line.length + (i + 1 < m_lines.size() ? 1 : 0);
    return {line.start, end};
}

TextSpan PreviewText::wordSpan(std::size_t offset) const
{
    if (m_lines.empty())
        return {};
    const TextSpan line = lineSpan(offset);
    const PreviewLine &shown = m_lines[lineAt(offset)];
    const std::size_t lineEnd = shown.start + shown.length;
    std::size_t at = std::min(offset, lineEnd == 0 ? 0 : lineEnd - 1);
    at = std::max(at, line.start);
    // Back over the blanks before the offset, then over the word they follow.
    std::size_t start = at;
    while (start > line.start && isBlank(m_text[start]))
        --start;
    while (start > line.start && !isBlank(m_text[start - 1]))
        --start;
    // On over the word, then over the blanks after it; the line's last word takes its break.
    std::size_t end = std::max(at, start);
    while (end < lineEnd && !isBlank(m_text[end]))
        ++end;
    while (end < lineEnd && isBlank(m_text[end]))
        ++end;
    if (end == lineEnd)
        end = line.end;
    return {start, end};
}

TextSpan PreviewText::characterSpan(std::size_t offset) const
{
    if (offset >= m_text.size())
        return {m_text.size(), m_text.size()};
    const bool pair = offset + 1 < m_text.size() && m_text[offset] >= 0xD800
                      && m_text[offset] <= 0xDBFF && m_text[offset + 1] >= 0xDC00
                      && m_text[offset + 1] <= 0xDFFF;
    return {offset, offset + (pair ? 2 : 1)};
}

} // namespace lm::report
