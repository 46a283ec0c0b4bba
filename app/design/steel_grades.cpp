/*
 * Holds the fixed table of steels and turns a choice from the list into the steel fields of the
 * design data. `SetSteelGrade` stores the number, looks it up through `steelGrade`, and that reads
 * the table of `steelGrades`. Table order, stored number and list position are therefore tied
 * together, so moving a row would give a number kept from before another steel.
 */
#include "app/design/steel_grades.h"

namespace lm::design {

const std::array<SteelGrade, kSteelGradeCount> &steelGrades()
{
    // H 260LAD to H 420LAD carry the values of H 240LA to H 400LA, not the numbers of their
    // names.
    static const std::array<SteelGrade, kSteelGradeCount> table = {{
        {"St0S", 195, 315},
        {"St3SX,St3SY,St3S,St3V,St3W", 235, 375},
        {"St4VX,St4VY,St4V,St4W", 235, 410},
        {"18G2,18G2A", 355, 490},
        {"18G2AV", 440, 560},
        {"DX51/52/53D-wg PN-EN 10327", 140, 270},
        {"H 240LA - wg PN-EN 10268", 240, 340},
        {"H 280LA - wg PN-EN 10268", 280, 370},
        {"H 320LA - wg PN-EN 10268", 320, 400},
        {"H 360LA - wg PN-EN 10268", 360, 430},
        {"H 400LA - wg PN-EN 10268", 400, 460},
        {"H 260LAD - wg PN-EN 10292", 240, 340},
        {"H 300LAD - wg PN-EN 10292", 280, 370},
        {"H 340LAD - wg PN-EN 10292", 320, 400},
        {"H 380LAD - wg PN-EN 10292", 360, 430},
        {"H 420LAD - wg PN-EN 10292", 400, 460},
        {"CR 220 - wg ISO 4997", 220, 300},
        {"CR 250 - wg ISO 4997", 250, 330},
        {"CR 320 - wg ISO 4997", 320, 400},
        {"S220GD+...- wg PN-EN 10326", 220, 300},
        {"S250GD+...- wg PN-EN 10326", 250, 330},
        {"S280GD+...- wg PN-EN 10326", 280, 360},
        {"S320GD+...- wg PN-EN 10326", 320, 390},
        {"S350GD+...- wg PN-EN 10326", 350, 420},
        {"S390GD+...", 390, 460},
        {"S 315MC - wg PN-EN 10149-2", 315, 390},
        {"S 355MC - wg PN-EN 10149-2", 355, 430},
        {"S 420MC - wg PN-EN 10149-2", 420, 480},
        {"S 460MC - wg PN-EN 10149-2", 460, 520},
        {"S 500MC - wg PN-EN 10149-2", 500, 550},
        {"S 550MC - wg PN-EN 10149-2", 550, 600},
        {"S 260NC - wg PN-EN 10149-3", 260, 370},
        {"S 315NC - wg PN-EN 10149-3", 315, 430},
        {"S 355NC - wg PN-EN 10149-3", 355, 470},
        {"S 420NC - wg PN-EN 10149-3", 420, 530},
        {"inna stal", 0, 0},
    }};
    return table;
}

std::optional<SteelGrade> steelGrade(int nrstali)
{
    // The range is tested before 1 is subtracted, so the index stays within 0..35: number 36 reads
    // element 35, while 0 and 37 give nothing.
    if (nrstali < 1 || nrstali > kSteelGradeCount)
        return std::nullopt;
    return steelGrades()[static_cast<std::size_t>(nrstali - 1)];
}

SteelGradeFollowUp SetSteelGrade(DesignData &d, std::optional<int> selectedIndex)
{
    // A position outside 0..35 counts as no selection and leaves the number alone. Position 3
    // stores 4, which the lookup below turns into "18G2,18G2A" with 355 and 490.
    if (selectedIndex && *selectedIndex >= 0 && *selectedIndex < kSteelGradeCount)
        d.Nrstali = static_cast<Int16>(*selectedIndex + 1);
    auto grade = steelGrade(d.Nrstali);
    if (!grade)
        return SteelGradeFollowUp::None;
    d.SteelName = grade->name;
    // The name is already set here, but the table holds 0 for both strengths of this entry;
    // returning now keeps those zeros out of `d`.
    if (d.Nrstali == kUserSteelGrade)
        return SteelGradeFollowUp::ShowUserSteelDialog;
    d.YieldStrength = grade->fyb;
    d.UltimateStrength = grade->fu;
    return SteelGradeFollowUp::None;
}

} // namespace lm::design
