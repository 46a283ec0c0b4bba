#pragma once

#include "answers.h"
#include "app/design/design_data.h"
#include "app/design/exit_hand_over.h"
#include "app/design/main_window_rules.h"
#include "app/design/settings_file.h"
#include "app/program/core/program_run.h"
#include "driver_message_boxes.h"

#include <optional>
#include <string>
#include <vector>

namespace lm::driver {

/// Everything one run of the driver works on: the design data the program would hold, its two
/// folders, the answers given in advance and the message boxes.
struct DriverContext
{
    design::DesignData d;
    std::string programFolder; ///< DIR, ending in "/": where the program writes its files
    std::string contentFolder; ///< the driver's own folder: the installed contents
    Answers answers;
    DriverMessageBoxes &boxes;
    design::WindowSettings window; ///< what start-up put into the main window's controls
    design::LayoutControls layout; ///< the boxes and ticks the main window's layout rules read
    /// The other boxes the exit hands over, as start-up filled them; the Mz boxes of the schemes
    /// whose Mz.1 the tube's dialog stored show it as the window shows it then.
    design::HandOverBoxes startUpBoxes;
    int schemeCount = 1;        ///< the load-scheme count box (--schemes N, 1..6)
    bool memberChecks = false;  ///< the run goes on to the "checks" stage
    bool composeReport = false; ///< the run goes on to the "report" stage
    /// What the run's composition of the report came to (written, its messages); nothing when
    /// the run did not reach it.
    std::optional<program::ProgramRun::ReportComposed> reportComposed;
    /// The first answer a dialog of the run could not take, as one line; the run stopped there
    /// and the driver ends with status 2.
    std::optional<std::string> refusedAnswer;
    /// A trace file could not be written (its message said so). The program goes on after such
    /// a message, and so do the stages, so that what a later one cannot write is told too; the
    /// driver still ends with status 1, without the exit's LM.cfg.
    bool filesUnwritten = false;
};

enum class StageResult {
    Reached, ///< the stage ran to its end
    Stopped  ///< the program stopped with a message
};

/// One stage of the main road. Stages run in list order; `--until NAME` runs them up to and
/// including NAME. The program's start-up runs before the first, its exit button after the last
/// that was reached.
struct Stage
{
    const char *name;
    StageResult (*run)(DriverContext &);
};

const std::vector<Stage> &driverStages();

/// "section": acceptance, the gross section and the section window's OK (stage_section.cpp).
StageResult sectionStage(DriverContext &ctx);

/// "effective": the calculation run, effective sections of every scheme (stage_effective.cpp).
StageResult effectiveStage(DriverContext &ctx);

/// "checks": the calculation run with the member checks of every scheme and the support dialogs
/// (the effective stage runs it whole when this stage follows); every check value must be a
/// finite number (stage_checks.cpp).
StageResult checksStage(DriverContext &ctx);

/// The first field of the design data holding a real that is not finite; "" when none does.
std::string firstNotFinite(const design::DesignData &d);

/// "report": the run's composition of the report (done by the effective stage's run when this
/// stage follows) and the job file W_KK.txt of the report window's preview; no window and no
/// engine run (stage_report.cpp).
StageResult reportStage(DriverContext &ctx);

/// The first answer naming a dialog, a field or a button the driver does not know, or giving a
/// choice field (`method`, `sketch`, ...) a value outside its whole numbers, as a one-line
/// reason; nothing when every answer is known.
std::optional<std::string> unknownAnswer(const Answers &answers);

/// Start-up as the main window's load does it, without the window: LM.cfg, the main window's
/// data rules (its load step and its closing layout pass), the language tables, one load scheme.
StageResult startUp(DriverContext &ctx);
/// The exit button: what the boxes show handed over as lamina's exit hands it over, then LM.cfg
/// written back from the data and the boxes.
StageResult exitProgram(DriverContext &ctx);

} // namespace lm::driver
