#pragma once

#include "app/design/number_format.h"
#include "app/section/gross_section.h"
#include "app/section/input_acceptance.h"

#include <string>

namespace lm::calc::testing {

/// A section as the user types it: profile code, h, b, c, D, E, F, t, r (mm) and the lip angle
/// (degrees).
struct SectionCase
{
    const char *name;
    int code;
    float h, b, c, D, E, F, t, r, alpha;
};

/// Sections of every profile code that acceptance lets through, ordinary ones and ones near the
/// limits (thin walls, long lips, sloped lips).
inline const SectionCase kSections[] = {
    {"C 200x70x20", 6, 200, 70, 20, 0, 0, 0, 2, 3, 0},
    {"C thin web h/t 500", 6, 500, 60, 12, 0, 0, 0, 1, 1, 0},
    {"C lip 0.6 b", 6, 200, 70, 42, 0, 0, 0, 2, 3, 0},
    {"C thick", 6, 60, 30, 12, 0, 0, 0, 5, 2, 0},
    {"C+ 200x70", 7, 200, 70, 15, 25, 0, 0, 2, 3, 0},
    {"C+ sloped", 7, 250, 80, 12, 30, 0, 0, 2.5f, 4, 20},
    {"Sigma 200", 8, 200, 70, 20, 50, 50, 22, 2, 3, 0},
    {"Sigma thin", 8, 300, 70, 20, 80, 60, 22, 1.2f, 2, 0},
    {"Z+ 200", 10, 200, 70, 20, 60, 0, 0, 2, 3, 30},
    {"Z+ equal flanges", 10, 250, 75, 22, 75, 0, 0, 2.5f, 3, 0},
    {"RHS 150x100", 12, 150, 100, 0, 0, 0, 0, 4, 4, 0},
    {"RHS square thin", 12, 150, 150, 0, 0, 0, 0, 1.5f, 1.5f, 0},
    {"2C 200x70x20", 14, 200, 70, 20, 0, 0, 0, 2, 3, 0},
    {"2C thin", 14, 400, 60, 15, 0, 0, 0, 1, 1, 0},
    {"2C+ sloped", 15, 200, 70, 15, 25, 0, 0, 2, 3, 10},
    {"2 Sigma", 19, 200, 70, 20, 50, 50, 22, 2, 3, 0},
};

/// Types the section into `d` as the main window's fields would (the fourth steel grade), runs
/// acceptance and the gross section: whether both went through.
inline bool acceptSection(design::DesignData &d,
                          const SectionCase &s,
                          design::MessageBoxes &boxes,
                          const std::string &folder)
{
    auto text = [](float v) {
        return design::formatGeneral(v, '.');
    };
    d.ProfileType = static_cast<design::Int16>(s.code);
    section::AcceptanceInput in;
    in.Text2 = text(s.t);
    in.Text3.fill(text(s.r));
    in.Text4 = {text(s.h), text(s.b), text(s.D), text(s.E), text(s.F), "0", text(s.c)};
    in.Text14 = text(s.alpha);
    in.steelIndex = 3;
    const section::AcceptanceResult r = section::AcceptInput(d, in, boxes);
    if (!r.goOn)
        return false;
    return section::RunGrossSection(d, boxes, folder).completed;
}

} // namespace lm::calc::testing
