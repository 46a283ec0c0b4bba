// Stage "section": the accept button on the boxes as start-up fills them from LM.cfg, the
// section window's load (the gross section) and its OK (traces and the sketch LMrysrob.bmp),
// without a window.

#include "app/design/exit_hand_over.h"
#include "app/design/main_window_rules.h"
#include "app/design/profile_codes.h"
#include "app/section/gross_section.h"
#include "app/section/gui/section_sketch.h"
#include "app/section/input_acceptance.h"
#include "driver.h"
#include "driver_dialogs.h"

#include <QGuiApplication>

namespace lm::driver {

namespace {

/// The dimension boxes as the main window's start-up writes them.
section::AcceptanceInput StartUpBoxTexts(const DriverContext &ctx)
{
    const design::DesignData &d = ctx.d;
    const design::HandOverBoxes shown = design::handOverBoxesShowing(d);
    section::AcceptanceInput in;
    in.Text2 = shown.Text2;
    in.Text3 = shown.Text3;
    in.Text4 = shown.Text4;
    in.Text14 = shown.Text14;
    in.supportCheckTicked = ctx.window.chkSpraw_podp;
    if (d.Nrstali >= 1 && d.Nrstali <= design::kSteelGradeCount)
        in.steelIndex = d.Nrstali - 1;
    return in;
}

/// Drawing the sketch needs the toolkit's fonts, so a headless application is started once.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lamina-driver";
    static char *argv[] = {name, nullptr};
    // Lives as long as the driver.
    new QGuiApplication(argc, argv);
}

} // namespace

StageResult sectionStage(DriverContext &ctx)
{
    // As the accept button: the member's length, factors and spacing before any section.
    const bool braced = ctx.layout.chkStezenia && !design::isTube(ctx.d);
    if (design::CheckMemberBoxes(ctx.layout, braced, ctx.boxes) != design::MemberBox::None)
        return StageResult::Stopped;
    const section::AcceptanceResult accepted =
        section::AcceptInput(ctx.d, StartUpBoxTexts(ctx), ctx.boxes);
    if (!accepted.goOn)
        return StageResult::Stopped;
    if (accepted.steel == design::SteelGradeFollowUp::ShowUserSteelDialog
        && answerSteelGrade(ctx) != StageResult::Reached)
        return StageResult::Stopped;
    // The run has told its trace files that could not be written; the section window opens all
    // the same.
    if (section::RunGrossSection(ctx.d, ctx.boxes, ctx.programFolder).tracesUnwritten)
        ctx.filesUnwritten = true;
    if (ctx.d.ShowSectionWindow != design::kTrue)
        return StageResult::Stopped;
    EnsureGuiApplication();
    const QImage sketch = section::DrawSectionSketch(ctx.d);
    if (const auto unsaved = section::ConfirmSection(ctx.d, sketch, ctx.programFolder);
        !unsaved.empty()) {
        ctx.boxes.show(
            "UWAGA:", section::unsavedSectionText(unsaved), design::MessageIcon::Critical);
        return StageResult::Stopped;
    }
    return StageResult::Reached;
}

} // namespace lm::driver
