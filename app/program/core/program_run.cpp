#include "app/program/core/program_run.h"

#include <utility>

namespace lm::program {

namespace {

/// The member checks of the program. The hook's defaults compute nothing and leave every result
/// as it stands, so no check is reported done before its implementation is put here.
std::unique_ptr<calc::MemberChecks> makeMemberChecks()
{
    return std::make_unique<calc::MemberChecks>();
}

} // namespace

ProgramRun::ProgramRun(design::DesignData &d, design::TraceFiles &trace, std::string programFolder)
    : m_d(d)
    , m_trace(trace)
    , m_programFolder(std::move(programFolder))
    , m_work(std::make_unique<calc::PassWorkingData>())
    , m_checks(makeMemberChecks())
{}

ProgramRun::~ProgramRun() = default;

calc::RunResult ProgramRun::calculate(calc::RunWindow &window,
                                      calc::RunDialogs &dialogs,
                                      design::MessageBoxes &messages)
{
    calc::CalcContext c{m_d, *m_work, m_trace, messages};
    calc::RunEnvironment env{window, dialogs, *m_checks, m_passes, m_programFolder, m_report.get()};
    return calc::runCalculation(c, env);
}

} // namespace lm::program
