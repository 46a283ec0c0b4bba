#pragma once

// The sections the benchmarks run: one ordinary section per profile code, through acceptance and
// the gross section as the section window's load runs them.

#include "app/calc/calc_context.h"
#include "app/design/number_format.h"
#include "app/section/gross_section.h"
#include "app/section/input_acceptance.h"
#include "platform/folders.h"

#include <memory>

namespace lm::bench {

struct Section
{
    int code;
    float h, b, c, D, E, F, t, r;
};

inline const Section kSections[] = {
    {6, 200, 70, 20, 0, 0, 0, 2, 3},
    {7, 200, 70, 15, 25, 0, 0, 2, 3},
    {8, 200, 70, 20, 50, 50, 22, 2, 3},
    {10, 200, 70, 20, 60, 0, 0, 2, 3},
    {12, 150, 100, 0, 0, 0, 0, 4, 4},
    {14, 200, 70, 20, 0, 0, 0, 2, 3},
    {15, 200, 70, 15, 25, 0, 0, 2, 3},
    {19, 200, 70, 20, 50, 50, 22, 2, 3},
};

/// The data of one run with its context.
struct Prepared
{
    design::DesignData d;
    calc::PassWorkingData w;
    design::TraceFiles trace;
    design::RecordingMessageBoxes boxes;
    calc::CalcContext c{d, w, trace, boxes};
};

/// `s` accepted and its gross section computed (its trace files in a scratch folder named after
/// `folderPrefix`, removed after).
inline std::unique_ptr<Prepared> prepareSection(const Section &s, const char *folderPrefix)
{
    auto p = std::make_unique<Prepared>();
    design::DesignData &d = p->d;
    d.ProfileType = static_cast<design::Int16>(s.code);
    const auto text = [](float v) {
        return design::formatGeneral(v, '.');
    };
    section::AcceptanceInput in;
    in.Text2 = text(s.t);
    in.Text3.fill(text(s.r));
    in.Text4 = {text(s.h), text(s.b), text(s.D), text(s.E), text(s.F), "0", text(s.c)};
    in.Text14 = "0";
    in.steelIndex = 3;
    section::AcceptInput(d, in, p->boxes);
    const auto folder = platform::createPrivateTemporaryDirectory(folderPrefix);
    if (folder.ok()) {
        section::RunGrossSection(d, p->boxes, folder.value());
        platform::removeFolderShallow(folder.value());
    }
    return p;
}

} // namespace lm::bench
