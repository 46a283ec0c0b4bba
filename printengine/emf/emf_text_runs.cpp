#include "printengine/emf/emf_text_runs.h"

#include "printengine/emf/emf_text_decoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace lm::print {

namespace {

/// The run of a placed text: each cell from the font's ascent above the base line to its descent
/// below, turned as the player turns the painter, by minus the escapement with y pointing down.
EmfTextRun runOf(const EmfPlacedText &t, const EmfFontObject &font)
{
    EmfTextRun run;
    run.text = t.text;
    const ResolvedFont &f = font.resolved;
    const double angle = -(font.request.escapement / 10.0) * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    auto place = [&](double x, double y, double &px, double &py) {
        px = t.origin.x + x * c - y * s;
        py = t.origin.y + x * s + y * c;
    };
    double x = t.start;
    run.cells.reserve(t.advances.size());
    for (double advance : t.advances) {
        UnitBox cell{1e300, 1e300, -1e300, -1e300};
        for (double along : {x, x + advance}) {
            for (double across : {t.baseline - f.ascent, t.baseline + f.descent}) {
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
    place(t.start, t.baseline, unused, run.baseline);
    if (!run.cells.empty()) {
        run.box = run.cells.front();
        for (const UnitBox &cell : run.cells) {
            run.box.left = std::min(run.box.left, cell.left);
            run.box.top = std::min(run.box.top, cell.top);
            run.box.right = std::max(run.box.right, cell.right);
            run.box.bottom = std::max(run.box.bottom, cell.bottom);
        }
    }
    return run;
}

} // namespace

std::vector<EmfTextRun> emfTextRuns(const EmfDocument &doc)
{
    std::vector<EmfTextRun> runs;
    EmfTextDecoder decoder;
    for (const EmfRecord &record : doc.records()) {
        // A text of no characters shows nothing and has no run.
        if (std::optional<EmfPlacedText> t = decoder.read(record); t && !t->text.empty())
            runs.push_back(runOf(*t, decoder.font()));
    }
    return runs;
}

} // namespace lm::print
