#include "app/design/language_tables.h"
#include "driver.h"

namespace lm::driver {

namespace {

/// "settings": nothing between start-up and exit.
StageResult settingsStage(DriverContext &)
{
    return StageResult::Reached;
}

} // namespace

const std::vector<Stage> &driverStages()
{
    // Later stages go after "settings", in the order the program runs them.
    static const std::vector<Stage> stages = {
        {"settings", settingsStage},
        {"section", sectionStage},
        {"effective", effectiveStage},
        {"checks", checksStage},
        {"report", reportStage},
    };
    return stages;
}

StageResult startUp(DriverContext &ctx)
{
    design::LoadedSettings loaded =
        design::LoadSettings(ctx.d, ctx.programFolder, ctx.contentFolder, ctx.boxes);
    ctx.window = loaded.window;
    // The count box starts at "1": every start shows one load scheme.
    ctx.d.SchemeCount = 1;
    ctx.layout = design::StartUpMainWindowData(ctx.d);
    design::LoadResultLanguageTables(ctx.d, ctx.contentFolder, ctx.boxes);
    design::LoadSchemeLayoutRules(ctx.d, ctx.layout, ctx.boxes);
    ctx.startUpBoxes = design::handOverBoxesShowing(ctx.d);
    return StageResult::Reached;
}

StageResult exitProgram(DriverContext &ctx)
{
    // The member boxes as the layout rules left them (a spacing cut to the length shows cut).
    design::HandOverBoxes shown = ctx.startUpBoxes;
    shown.Text10 = ctx.layout.Text10;
    shown.Text11 = ctx.layout.Text11;
    shown.Text12 = ctx.layout.Text12;
    design::TakeTypedValues(ctx.d, shown);
    design::SettingsBoxes boxes = design::settingsBoxesShowing(ctx.d, ctx.window.chkSpraw_podp);
    return design::SaveSettings(ctx.d, boxes, ctx.programFolder, ctx.boxes) ? StageResult::Reached
                                                                            : StageResult::Stopped;
}

} // namespace lm::driver
