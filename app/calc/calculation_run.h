#pragma once

#include "app/calc/calc_context.h"
#include "app/calc/member_checks_hook.h"
#include "app/calc/run_dialogs.h"

#include <string>

namespace lm::calc {

/// The three effective-section passes of a scheme. ProgramPasses runs the program's own; tests
/// put theirs in to drive the run's order and stops. Each returns false when it has stopped the
/// run (its message shown, every trace file closed).
class EffectiveSectionPasses
{
public:
    virtual ~EffectiveSectionPasses() = default;
    /// Effective section under N, centroid shift and corrected moments.
    virtual bool passN(CalcContext &c) = 0;
    /// Effective section under the moment about the horizontal axis (the report's My).
    virtual bool passMy(CalcContext &c) = 0;
    /// Effective section under the moment about the vertical axis (the report's Mz).
    virtual bool passMz(CalcContext &c) = 0;
};

/// The effective-section passes of the program.
class ProgramPasses : public EffectiveSectionPasses
{
public:
    bool passN(CalcContext &c) override;
    bool passMy(CalcContext &c) override;
    bool passMz(CalcContext &c) override;
};

/// Where the run stopped; Completed when it reached the report (or the end of the last scheme).
enum class RunStop {
    Completed,
    LoadSchemes,    ///< L: a load-scheme check or the bracing question
    TubeMzDialog,   ///< M: LM_MzRHS left with its back button or its close box
    GoverningLoad,  ///< LM_SkrB could not take its input (a stand-in that cannot correct it)
    SegmentMoments, ///< E: a braced-segment end moment above the design moment
    EffectiveN,     ///< N: wall slenderness of the N pass
    StiffenerPair,  ///< T: no solution for two interacting stiffeners
    Stability,      ///< K: back in a stability dialog
    Shear,          ///< S: back from the shear stop notice
    Support,        ///< P: exit of a support dialog
    RefusedInput,   ///< a box of the main window holds a value a member cannot have
    NotFinite,      ///< a value of the run came out not finite: no report is composed
};

struct RunResult
{
    RunStop stop = RunStop::Completed;
    /// The user chose to end the program (LME_DuzeV's or the report's end button).
    bool endProgram = false;
    /// Schemes whose effective sections were computed (steps 14..19 done).
    int schemesComputed = 0;
    /// A trace file closed during the run could not be written (its message was shown).
    bool traceFilesUnwritten = false;
};

/// The report's composition at the hand-over, after the last scheme and before the report window
/// LME_Wyniki opens: it writes the report's files from the design data.
class ReportStep
{
public:
    virtual ~ReportStep() = default;
    virtual void composeReport(CalcContext &c) = 0;
};

/// Everything the run reaches outside the calculation.
struct RunEnvironment
{
    RunWindow &window;
    RunDialogs &dialogs;
    MemberChecks &checks;
    EffectiveSectionPasses &passes;
    /// Folder the trace files and sketches go to, with a trailing separator.
    std::string programFolder;
    /// Nothing to compose when empty: the report window is then shown on the data alone.
    ReportStep *report = nullptr;
};

/// Steps of one scheme i before its member checks: CurrentScheme, the pass counters and the
/// working centroids and second moments afresh, the scheme's heading lines, the passes under N,
/// My and Mz and the results of the Mz pass. Returns false when a pass stopped the run
/// (PairUnsolved tells a stiffener pair from a wall-slenderness stop).
bool computeSchemeEffectiveSections(CalcContext &c, EffectiveSectionPasses &passes, int i);

/// The Click handler of cmdOblicz: load schemes, design moments, the pre-loop dialogs, the trace
/// files, then for every scheme the effective sections under N, My and Mz and the member checks,
/// and at the end the report. Every stop closes the trace files, and so does the hand-over to the
/// report; none ends the program unless the user chose to. The trace files that cannot be written
/// are told in one exclamation message, each once.
RunResult runCalculation(CalcContext &c, RunEnvironment &env);

} // namespace lm::calc
