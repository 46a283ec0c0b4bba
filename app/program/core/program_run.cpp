/*
 * Assembles one calculation from parts that outlast it and hands them to calc::runCalculation. The
 * constructor builds the working data, the member checks and the report step once; each calculate
 * call wraps the working data in a fresh context and picks checks and report step by scope. The
 * report step keeps its outcome until the next calculate call, and reportComposed reads it there.
 */
#include "app/program/core/program_run.h"

#include "app/checks/member_check_steps.h"
#include "app/report/compose_report.h"
#include "platform/folders.h"

#include <utility>

namespace lm::program {

namespace {

/// The member checks of the program; the shear check's own trace goes to the program folder.
std::unique_ptr<calc::MemberChecks> makeMemberChecks(const std::string &programFolder)
{
    return std::make_unique<checks::MemberCheckSteps>(programFolder);
}

/// The report's command files, composed from the design data the run leaves, at the local time
/// and in the process's locale; its messages are kept for the caller.
class ReportComposition : public calc::ReportStep
{
public:
    explicit ReportComposition(report::ReportFolders folders)
        : m_folders(std::move(folders))
    {}

    void composeReport(calc::CalcContext &c) override
    {
        design::RecordingMessageBoxes boxes;
        const bool written =
            report::WriteReportFiles(
                c.d, m_folders, report::currentLocalTime(), report::systemReportLocale(), boxes)
                .ok();
        // Set on failure too, so an empty optional means this step did not finish. A failed write
        // gives written = false with its reason among the messages; a logo that cannot be read
        // only adds a message.
        composed = ProgramRun::ReportComposed{written, std::move(boxes.shown)};
    }

    std::optional<ProgramRun::ReportComposed> composed;

private:
    report::ReportFolders m_folders;
};

} // namespace

// The checks and the report read m_programFolder because the parameter has been moved from by
// then; this needs m_programFolder declared before both in the class.
ProgramRun::ProgramRun(design::DesignData &d,
                       design::TraceFiles &trace,
                       std::string programFolder,
                       std::string contentFolder)
    : m_d(d)
    , m_trace(trace)
    , m_programFolder(std::move(programFolder))
    , m_work(std::make_unique<calc::PassWorkingData>())
    , m_checks(makeMemberChecks(m_programFolder))
    , m_report(std::make_unique<ReportComposition>(report::ReportFolders{
          m_programFolder,
          contentFolder.empty() ? platform::executableFolder() : std::move(contentFolder)}))
{}

const std::optional<ProgramRun::ReportComposed> &ProgramRun::reportComposed() const
{
    // The cast holds because the constructor puts a ReportComposition in m_report and nothing
    // replaces it.
    return static_cast<const ReportComposition &>(*m_report).composed;
}

ProgramRun::~ProgramRun() = default;

calc::RunResult ProgramRun::calculate(calc::RunWindow &window,
                                      calc::RunDialogs &dialogs,
                                      design::MessageBoxes &messages,
                                      RunScope scope)
{
    calc::CalcContext c{m_d, *m_work, m_trace, messages};
    calc::MemberChecks &checks = scope == RunScope::EffectiveSections ? m_noChecks : *m_checks;
    auto &report = static_cast<ReportComposition &>(*m_report);
    // Cleared before the run, so one that stops early or leaves the report out cannot show the
    // previous run's outcome.
    report.composed.reset();
    calc::RunEnvironment env{window,
                             dialogs,
                             checks,
                             m_passes,
                             m_programFolder,
                             scope == RunScope::Everything ? m_report.get() : nullptr};
    return calc::runCalculation(c, env);
}

} // namespace lm::program
