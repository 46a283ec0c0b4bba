#include "app/program/core/program_run.h"

#include "app/checks/member_check_steps.h"

#include <utility>

namespace lm::program {

namespace {

/// The member checks of the program; the shear check's own trace goes to the program folder.
std::unique_ptr<calc::MemberChecks> makeMemberChecks(const std::string &programFolder)
{
    return std::make_unique<checks::MemberCheckSteps>(programFolder);
}

} // namespace

ProgramRun::ProgramRun(design::DesignData &d, design::TraceFiles &trace, std::string programFolder)
    : m_d(d)
    , m_trace(trace)
    , m_programFolder(std::move(programFolder))
    , m_work(std::make_unique<calc::PassWorkingData>())
    , m_checks(makeMemberChecks(m_programFolder))
{}

ProgramRun::~ProgramRun() = default;

calc::RunResult ProgramRun::calculate(calc::RunWindow &window,
                                      calc::RunDialogs &dialogs,
                                      design::MessageBoxes &messages,
                                      RunScope scope)
{
    calc::CalcContext c{m_d, *m_work, m_trace, messages};
    calc::MemberChecks &checks = scope == RunScope::MemberChecks ? *m_checks : m_noChecks;
    calc::RunEnvironment env{window, dialogs, checks, m_passes, m_programFolder, m_report.get()};
    return calc::runCalculation(c, env);
}

} // namespace lm::program
