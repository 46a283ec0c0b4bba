// Stage "report": the report's command files LME1.wyd and LME.wyd, composed by the run at its end
// as the program composes them before the report window opens (the effective stage's run does
// it when this stage follows), and the job file W_KK.txt that the report window's load writes
// for its preview. No window opens and the engine is not started.

#include "app/report/report_session.h"
#include "driver.h"
#include "platform/folders.h"

#include <filesystem>

namespace lm::driver {

StageResult reportStage(DriverContext &ctx)
{
    // The run composed without a window; its messages are the program's messages.
    if (!ctx.reportComposed)
        return StageResult::Stopped;
    for (const design::Message &m : ctx.reportComposed->messages)
        ctx.boxes.show(m);
    if (!ctx.reportComposed->written)
        return StageResult::Stopped;
    const std::string line =
        report::jobLineFor(report::EngineJob::Preview, false, ctx.d.FirstPageNumber);
    // The engine is started from anywhere: the job file names the command file by its full path.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(ctx.programFolder, ec);
    const std::string programFolder =
        ec ? ctx.programFolder : platform::withTrailingSlash(folder.lexically_normal().string());
    const platform::Status st = report::writePrintJobFile(programFolder, line, false);
    if (!st) {
        ctx.boxes.show(report::kReportMessageTitle,
                       report::unwrittenJobFileText(programFolder, st),
                       design::MessageIcon::Critical);
        return StageResult::Stopped;
    }
    return StageResult::Reached;
}

} // namespace lm::driver
