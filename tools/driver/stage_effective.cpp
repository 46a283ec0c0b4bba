// Stage "effective": the calculation run (the calculate button) with the effective sections of
// every load scheme; with the "checks" stage after it, the run with every member check, and with
// the "report" stage the report's composition at its end. Its dialogs are answered from
// --answers: `DIALOG.button = ok | next | back | skip | exit | end | close` and the dialog's
// fields (ScriptedRunDialogs::answerFields); each showing takes the next value of each; OK when
// none is left.

#include "app/checks/shear_notice.h"
#include "app/design/gui/picture_file.h"
#include "app/design/gui/pictures.h"
#include "app/design/main_window_tables.h"
#include "app/program/core/program_run.h"
#include "driver.h"
#include "driver_dialogs.h"
#include "tools/scripted/scripted_run.h"

#include <QGuiApplication>

namespace lm::driver {

namespace {

/// The main window's boxes as the data holds them; its two sketches drawn as the window shows
/// them: the installed picture of the profile (300 x 300) and of its support (150 x 100),
/// centred on white to the proportions of their boxes in the report.
class DriverRunWindow : public calc::ScriptedRunWindow
{
public:
    explicit DriverRunWindow(DriverContext &ctx)
        : m_ctx(ctx)
    {}

    void showStoredMomentZ(const design::DesignData &d, int scheme) override
    {
        calc::ScriptedRunWindow::showStoredMomentZ(d, scheme);
        // The exit hands over what the window's box then shows.
        design::ShowStoredMomentZ(m_ctx.startUpBoxes, d, scheme);
    }

    platform::Status saveSupportSketch(const std::string &path) override
    {
        const design::DesignData &d = m_ctx.d;
        const bool shown = d.Kod_podparcia == 0 || d.Kod_podparcia == 1;
        return save(shown ? design::supportPictureName(d.Kod_podparcia, d.ProfileType) : "",
                    QSize(150, 100),
                    design::kSupportSketchBoxMm,
                    path);
    }

    platform::Status saveProfileSketch(const std::string &path) override
    {
        const design::DesignData &d = m_ctx.d;
        return save(design::sketchPictureName(d.AllRadiiEqual == 1, d.ProfileType),
                    QSize(300, 300),
                    design::kProfileSketchBoxMm,
                    path);
    }

private:
    platform::Status
    save(const std::string &picture, QSize size, QSizeF boxMm, const std::string &path)
    {
        // Pictures need the toolkit, which the section stage has started.
        QPixmap pixmap;
        if (!picture.empty() && QGuiApplication::instance())
            pixmap = design::loadPicture(m_ctx.contentFolder, picture, size);
        return design::SavePictureBmp(
            design::PictureForBox(design::PictureOnWhite(pixmap, size), boxMm), path);
    }

    DriverContext &m_ctx;
};

class AnswerFileRunDialogs : public calc::ScriptedRunDialogs
{
public:
    AnswerFileRunDialogs(DriverContext &ctx)
        : calc::ScriptedRunDialogs(ctx.boxes)
        , m_ctx(ctx)
    {}

protected:
    calc::DialogAnswer next(const char *dialog) override
    {
        const std::string a = button(dialog);
        if (a == "back")
            return calc::DialogAnswer::Back;
        if (a == "skip")
            return calc::DialogAnswer::Skip;
        if (a == "exit")
            return calc::DialogAnswer::Exit;
        return calc::DialogAnswer::Ok;
    }

    std::string button(const char *dialog) override
    {
        return m_ctx.answers.take(dialog, "button").value_or("ok");
    }

    std::optional<std::string> field(const char *dialog, const char *name) override
    {
        return m_ctx.answers.take(dialog, name);
    }

    bool hasMore(const char *dialog) override { return m_ctx.answers.has(dialog); }

public:
    calc::ShearNoticeAnswer LME_DuzeV(design::DesignData &d, design::TraceFiles &trace) override
    {
        // The notice stops the run whichever button: it is said as the message boxes are.
        m_ctx.boxes.show(
            checks::kShearNoticeCaption, checks::kShearNoticeText, design::MessageIcon::None);
        return calc::ScriptedRunDialogs::LME_DuzeV(d, trace);
    }

private:
    DriverContext &m_ctx;
};

} // namespace

StageResult effectiveStage(DriverContext &ctx)
{
    // The section stage runs first, so the run always finds an accepted section.
    if (ctx.d.ElementCount <= 0 || ctx.d.GrossArea <= 0)
        return StageResult::Stopped;
    design::TraceFiles trace;
    program::ProgramRun run(ctx.d, trace, ctx.programFolder, ctx.contentFolder);
    DriverRunWindow window(ctx);
    window.schemeCount = ctx.schemeCount;
    window.controls = ctx.layout;
    window.messages = &ctx.boxes;
    window.inputs = calc::inputsFromDesignData(ctx.d, ctx.schemeCount);
    window.inputs.chkSpraw_podpTicked = ctx.window.chkSpraw_podp;
    AnswerFileRunDialogs dialogs(ctx);
    const program::RunScope scope = ctx.composeReport  ? program::RunScope::Everything
                                    : ctx.memberChecks ? program::RunScope::MemberChecks
                                                       : program::RunScope::EffectiveSections;
    const calc::RunResult r = run.calculate(window, dialogs, ctx.boxes, scope);
    ctx.reportComposed = run.reportComposed();
    ctx.refusedAnswer = dialogs.refusedAnswer();
    (void)trace.closeAll();
    // The end buttons (the shear notice's, the report's) end the program as its exit button
    // does: LM.cfg is saved first. The stage still stops there.
    if (r.endProgram)
        (void)exitProgram(ctx);
    // A listing that could not be written is a message of the program: the run did not do
    // everything it was asked to, but the stages after it go on as the program does.
    if (design::showUnwrittenTraceFiles(trace, ctx.boxes) || r.traceFilesUnwritten)
        ctx.filesUnwritten = true;
    return r.stop == calc::RunStop::Completed && !r.endProgram ? StageResult::Reached
                                                               : StageResult::Stopped;
}

} // namespace lm::driver
