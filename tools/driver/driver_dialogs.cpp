/*
 * Plays the steel-grade choice without a window, feeding scripted answers to the user-steel dialog
 * until its OK is accepted or the answers run out.
 */
#include "driver_dialogs.h"

#include "app/design/number_format.h"
#include "app/design/steel_grades.h"
#include "app/design/user_steel.h"

namespace lm::driver {

StageResult answerSteelGrade(DriverContext &ctx)
{
    design::DesignData &d = ctx.d;
    std::optional<int> selected;
    // The stored grade counts from 1 and the list from 0, so grade 1 selects entry 0; a number out
    // of range selects nothing.
    if (d.Nrstali >= 1 && d.Nrstali <= design::kSteelGradeCount)
        selected = d.Nrstali - 1;
    if (design::SetSteelGrade(d, selected) != design::SteelGradeFollowUp::ShowUserSteelDialog)
        return StageResult::Reached;

    // The dialog's load: Istal.txt into the data, shown in the boxes.
    (void)design::LoadUserSteel(d, ctx.programFolder);
    std::string name = d.SteelName;
    std::string fyb = design::formatGeneral(d.YieldStrength);
    std::string fu = design::formatGeneral(d.UltimateStrength);
    // Forces one pass without answers, so OK is still pressed on the loaded values. Later passes
    // start from the texts of the refused one.
    bool first = true;
    while (first || ctx.answers.has("GM8")) {
        first = false;
        name = ctx.answers.take("GM8", "name").value_or(name);
        fyb = ctx.answers.take("GM8", "fyb").value_or(fyb);
        fu = ctx.answers.take("GM8", "fu").value_or(fu);
        if (ctx.answers.take("GM8", "save").value_or("0") == "1")
            (void)design::SaveUserSteel(d, name, fyb, fu, ctx.programFolder, ctx.boxes);
        if (design::AcceptUserSteel(d, name, fyb, fu, ctx.boxes))
            return StageResult::Reached; // the window then disables cmdOblicz
    }
    return StageResult::Stopped;
}

} // namespace lm::driver
