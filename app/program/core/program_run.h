#pragma once

#include "app/calc/calc_context.h"
#include "app/calc/calculation_run.h"
#include "app/calc/member_checks_hook.h"
#include "app/calc/run_dialogs.h"
#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/trace_file.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lm::program {

/// How much of the run a calculation does.
enum class RunScope {
    EffectiveSections, ///< the effective sections of every scheme, no member check
    MemberChecks,      ///< the member checks of every scheme too, no report
    Everything,        ///< the member checks and the report's command files: the program's run
};

/// The calculation run as the program assembles it, once for lamina and the scripted driver: the
/// effective-section passes, the member checks, the passes' working data and the report step.
/// Each caller hands in only its main window, its dialogs and its message boxes. One object
/// serves every run of a program's life, so the working data lasts as long as the design data.
class ProgramRun
{
public:
    /// `d` and `trace` belong to the caller and outlive this object; the trace files, the
    /// sketches and the report's command files go to `programFolder` (ending in "/"); the
    /// report's logo and bracing pictures come from `contentFolder`, by default the folder of
    /// the running program.
    ProgramRun(design::DesignData &d,
               design::TraceFiles &trace,
               std::string programFolder,
               std::string contentFolder = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    /// The calculate button: load schemes, design moments, the pre-loop dialogs, every scheme's
    /// effective sections and member checks, and the report. Every stop has closed the trace
    /// files; the result says where the run stopped and whether the user ended the program.
    /// `scope` EffectiveSections leaves the member checks out and MemberChecks the report (the
    /// scripted driver's "effective" and "checks" stages); the program always runs everything.
    calc::RunResult calculate(calc::RunWindow &window,
                              calc::RunDialogs &dialogs,
                              design::MessageBoxes &messages,
                              RunScope scope = RunScope::Everything);

    /// What the last run's composition of the report's command files (LME1.wyd, LME.wyd) came
    /// to: nothing when the run stopped before the report or did not ask for it; else the
    /// messages it would show (a logo that cannot be had, a folder that cannot be written) and
    /// whether both files were written. The run shows none of them: the report window composes
    /// again as it opens and says what it finds, and the driver says them at its report stage.
    struct ReportComposed
    {
        bool written = false;
        std::vector<design::Message> messages;
    };

    const std::optional<ReportComposed> &reportComposed() const;

    /// The passes' working data, kept from one run to the next.
    calc::PassWorkingData &workingData() { return *m_work; }

    /// The member checks every scheme of a run calls.
    calc::MemberChecks &memberChecks() { return *m_checks; }

private:
    design::DesignData &m_d;
    design::TraceFiles &m_trace;
    std::string m_programFolder;
    std::unique_ptr<calc::PassWorkingData> m_work;
    calc::ProgramPasses m_passes;
    std::unique_ptr<calc::MemberChecks> m_checks;
    calc::MemberChecks m_noChecks;              ///< the hook's defaults: nothing computed
    std::unique_ptr<calc::ReportStep> m_report; ///< the report's composition at the hand-over
};

} // namespace lm::program
