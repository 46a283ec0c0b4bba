#include "app/calc/calculation_run.h"

#include "app/calc/load_schemes.h"
#include "app/design/design_data_fields.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"
#include "app/design/value_ranges.h"
#include "platform/failure_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace lm::calc {

using design::kFalse;
using design::kTrue;

namespace {

/// The trace files in the order the run opens them.
constexpr int kTraceOrder[] = {1, 2, 3, 4, 5, 6, 8};
constexpr const char *kTraceNames[] = {"Iteracje.lmx",
                                       "Anal_uszt.lmx",
                                       "Wspolusz.lmx",
                                       "Grubosci.lmx",
                                       "Wytrzyma.lmx",
                                       "Wyboczel.lmx",
                                       "Wyniki.txt"};

/// A sketch of the report that could not be written.
struct UnsavedSketch
{
    std::string path;
    std::string cause;
    bool left; ///< the previous member's sketch of that name stands (a file; a folder there is
               ///< no picture the report could show)
};

/// Writes one of the report's sketches; one that cannot be written is kept in `unsaved`. The
/// report prints whatever file stands under the sketch's name, so the old one (an earlier
/// member's) goes first: a sketch that cannot be written leaves an empty box in the report, never
/// another member's picture.
void saveSketch(const std::function<platform::Status(const std::string &)> &save,
                const std::string &path,
                std::vector<UnsavedSketch> &unsaved)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    const platform::Status saved = save(path);
    if (saved)
        return;
    std::filesystem::remove(path, ec);
    unsaved.push_back({path, saved.cause(), std::filesystem::is_regular_file(path, ec)});
}

std::string fileNameOf(const std::string &path)
{
    return std::filesystem::path(path).filename().string();
}

/// The sketches that could not be written, told in one message as the trace files are: each
/// path with its cause once, then what the report will show in their place. The list is emptied.
void sayUnsavedSketches(CalcContext &c, std::vector<UnsavedSketch> &unsaved)
{
    if (unsaved.empty())
        return;
    std::string text;
    for (const UnsavedSketch &u : unsaved)
        text += (text.empty() ? "" : "\r\n") + ("Nie można zapisać rysunku " + u.path) + " ("
                + u.cause + ")";
    text += ".";
    const auto left = static_cast<std::size_t>(std::count_if(
        unsaved.begin(), unsaved.end(), [](const UnsavedSketch &u) { return u.left; }));
    const bool one = unsaved.size() == 1;
    if (left == 0) {
        text += one ? "\r\nRaport zostanie wydrukowany bez tego rysunku."
                    : "\r\nRaport zostanie wydrukowany bez tych rysunków.";
    } else if (left == unsaved.size()) {
        text += one ? "\r\nPoprzedni rysunek o tej nazwie nie dał się usunąć: raport może "
                      "pokazać rysunek innego elementu."
                    : "\r\nPoprzednie rysunki o tych nazwach nie dały się usunąć: raport może "
                      "pokazać rysunki innego elementu.";
    } else {
        for (const UnsavedSketch &u : unsaved)
            text += u.left
                        ? "\r\nPoprzedni rysunek " + fileNameOf(u.path)
                              + " nie dał się usunąć: raport może pokazać rysunek innego "
                                "elementu."
                        : "\r\nRaport zostanie wydrukowany bez rysunku " + fileNameOf(u.path) + ".";
    }
    unsaved.clear();
    c.messages.show("UWAGA!", text, design::MessageIcon::Exclamation);
}

RunResult stopped(RunStop stop, int schemes)
{
    RunResult r;
    r.stop = stop;
    r.schemesComputed = schemes;
    return r;
}

/// The run's steps 20..27 for scheme i: the member checks in their order, the design yield
/// strength of the trace, the flange flags and the support dialogs.
RunResult
memberChecksOfScheme(CalcContext &c, RunEnvironment &env, const MainWindowInputs &in, int i)
{
    design::DesignData &d = c.d;
    MemberChecks &checks = env.checks;
    const Int16 code = d.ProfileType;
    RunResult go;
    go.schemesComputed = i;

    if (design::isTubeCode(code)) {
        checks.ComputeEffectiveSectionModuli(c);
    } else if (design::isBackToBackCode(code)) {
        checks.ComputeDoubleProfileWeakAxis(c);
        checks.ComputeFreeFlangeMoments(c);
    } else {
        checks.ComputeFreeFlangeMoments(c);
    }

    // fya when the effective area under N differs from the gross area by less than 0.5 %. A
    // pair's gross area is both profiles', its effective area one profile's.
    const float profiles = design::isBackToBackCode(code) ? 2.0f : 1.0f;
    const float areaN = profiles * d.EffectiveArea[i][0];
    const float A = d.GrossArea;
    const float lhs = 0.005f * A;
    const float rhs = std::fabs(A - areaN);
    const float fyN = lhs > rhs ? d.AverageYieldStrength : d.YieldStrength;

    d.ContinueCalculation = kTrue;
    if (!design::isTubeCode(code)) {
        checks.ComputeCorrectionFactorKc(c, env.dialogs);
        if (d.ContinueCalculation == kFalse) {
            c.trace.closeAll();
            return stopped(RunStop::Stability, i);
        }
        checks.ComputeOpenProfileBuckling(c);
    } else {
        checks.ComputeRhsLateralTorsionalBuckling(c);
        checks.ComputeRhsFlexuralBuckling(c);
    }
    if (d.AxialForce[i] < 0)
        checks.ComputeInteractionFactors(c);
    const bool endProgram = checks.CheckShearResistance(c, env.dialogs);
    if (endProgram || d.ContinueCalculation == kFalse) {
        c.trace.closeAll();
        RunResult r = stopped(RunStop::Shear, i);
        r.endProgram = endProgram;
        return r;
    }
    c.trace[TraceResistance].line("fyN    " + design::formatPattern(fyN, "######.#"));

    // Flange flags: 1 when the fibre is in tension under N and the corrected My (kN/mm2, only
    // the sign counts). The moduli are computed for every scheme, held by sheeting or not; a
    // fibre without a modulus (a stand-in that computed none) adds no bending stress.
    {
        const float My = d.CorrectedMoments[1][i];
        const float axial = areaN > 0 ? d.AxialForce[i] / areaN : 0.0f;
        const float wTop = d.EffectiveModulusYTop[i];
        const float wBottom = d.EffectiveModulusYBottom[i];
        const float top = axial + (wTop != 0 ? design::kKilonewtonsPerNewton * My / wTop : 0.0f);
        const float bottom =
            axial - (wBottom != 0 ? design::kKilonewtonsPerNewton * My / wBottom : 0.0f);
        d.TopFlangeUsesFya[i] = top > 0 ? 1 : 0;
        d.BottomFlangeUsesFya[i] = bottom > 0 ? 1 : 0;
    }

    if (in.chkSpraw_podpTicked && in.chkSpraw_podpEnabled) {
        // The Sigma profiles get no support dialog.
        const bool tube = design::isTubeCode(code);
        const bool open = design::isKnownProfileCode(code) && !tube && !design::isSigmaCode(code);
        if (open || tube) {
            for (int point : {2 * i - 1, 2 * i}) {
                d.CheckOk = kTrue;
                d.CurrentSupport = static_cast<Int16>(point);
                if (open)
                    env.dialogs.LME_Podpar0(d, c.trace);
                else
                    env.dialogs.LME_Podpar(d, c.trace);
                if (d.CheckOk == kFalse) {
                    c.trace.closeAll();
                    return stopped(RunStop::Support, i);
                }
            }
        }
    }
    return go;
}

} // namespace

bool computeSchemeEffectiveSections(CalcContext &c, EffectiveSectionPasses &passes, int i)
{
    design::DesignData &d = c.d;
    PassWorkingData &w = c.w;
    d.CurrentScheme = static_cast<Int16>(i);
    w.IterationCountN = 0;
    w.IterationCountMy = 0;
    w.IterationCountMz = 0;
    for (int f = 1; f <= 3; ++f) {
        d.EffectiveCentroidWallX[f] = 0;
        d.EffectiveCentroidWallY[f] = 0;
    }
    c.trace[TraceSummary].line("SCHEMAT OBCIĄŻENIA Nr " + std::to_string(i));
    const InertiaTriple gross{d.SecondMomentY, d.SecondMomentZ, d.ProductMomentYZ};
    w.IterationInertiaMy = gross;
    w.IterationInertiaMz = gross;
    c.trace[TraceIterations].line("Schemat nr " + design::formatPattern(i, "###"));

    // A stop of the N pass is a wall-slenderness stop unless a stiffener pair had no solution;
    // the bending passes can stop only for the pair.
    if (!passes.passN(c))
        return false;
    if (!passes.passMy(c) || !passes.passMz(c)) {
        w.PairUnsolved = true;
        return false;
    }
    d.CorrectedMoments[2][i] = w.Myskoryg;
    d.EffectiveSecondMomentY[i][2] = d.EffectiveInertiaMz.Jx;
    d.EffectiveSecondMomentZ[i][2] = d.EffectiveInertiaMz.Jy;
    d.EffectiveProductMomentYZ[i][2] = d.EffectiveInertiaMz.Jxy;
    return true;
}

namespace {

/// Tells the trace files closed so far that could not be written, unless the run has said
/// already that their folder takes no files. True when there was one.
bool sayUnwrittenTraceFiles(CalcContext &c, bool folderSaid)
{
    if (folderSaid)
        return !c.trace.takeUnwritten().empty();
    return design::showUnwrittenTraceFiles(c.trace, c.messages);
}

RunResult runSteps(CalcContext &c,
                   RunEnvironment &env,
                   bool &folderSaid,
                   std::vector<UnsavedSketch> &sketches)
{
    design::DesignData &d = c.d;
    PassWorkingData &w = c.w;
    // Nothing of an earlier run (or an earlier member) may reach this run's report: the support
    // points are checked anew and every scheme's LTB method is set by its own kc step.
    for (int p = 1; p <= design::kMaxSupports; ++p)
        d.SupportChecked[p] = kFalse;
    for (int s = 1; s <= design::kMaxSchemes; ++s)
        d.LtbMethod[s] = 0;
    // No input is a real that is not finite (every one is refused first), so such a value is
    // what an earlier stopped run computed: left in a scheme this run no longer counts, or in a
    // value it does not compute again, it would stop this run and every later one.
    design::visitDesignDataReals(d, [](const char *, auto &v) {
        if (!std::isfinite(v))
            v = 0;
    });

    MainWindowInputs in = env.window.readInputs();
    d.ReportHeaderLine1 = in.txtNaz_proj[0];
    d.ReportHeaderLine2 = in.txtNaz_proj[1];

    // A refused box stops the run before anything is computed; the box keeps what was typed.
    if (!env.window.applyLayout(d))
        return stopped(RunStop::RefusedInput, 0);
    in = env.window.readInputs();

    if (d.Kod_podparcia == 1 && design::isBackToBack(d))
        c.messages.show("UWAGA",
                        "Z uwagi na konieczność wycięcia półki dolnej podparcie przez środnik\r\n"
                        "znacznie obniża nośność przekroju na podporze (Mpodp !!).",
                        design::MessageIcon::Information,
                        design::MessageButtons::OkCancel);

    const std::string supportSketch = env.programFolder + "LMrysro3.bmp";
    saveSketch([&](const std::string &p) { return env.window.saveSupportSketch(p); },
               supportSketch,
               sketches);
    if (d.TopFlangeRestrained == 1)
        env.window.tickSheetingRestraint();
    const char *const coefficientWhat[2] = {"Współczynnik Mfz'' dla obc. ciągłego",
                                            "Współczynnik Mfz'' dla obc. skupionego"};
    float *const coefficient[2] = {&d.FreeFlangeCoefDistributed, &d.FreeFlangeCoefConcentrated};
    bool coefficientsTaken = true;
    for (std::size_t k = 0; k < 2; ++k) {
        if (const auto taken = design::ReadTypedNumber(
                in.Text15[k], coefficientWhat[k], design::kFreeFlangeCoefficientRange, c.messages))
            *coefficient[k] = *taken;
        else
            coefficientsTaken = false;
    }
    if (!coefficientsTaken)
        return stopped(RunStop::RefusedInput, 0);

    ReadLoadSchemes(c, in, d.CheckOk);
    if (d.CheckOk == kFalse)
        return stopped(RunStop::LoadSchemes, 0);
    ComputeEquivalentMomentFactors(c, d.CheckOk);
    if (d.CheckOk == kFalse)
        return stopped(RunStop::LoadSchemes, 0);
    PrepareDesignMoments(c, in, d.CheckOk);
    if (d.CheckOk == kFalse)
        return stopped(RunStop::LoadSchemes, 0);

    const std::string profileSketch = env.programFolder + "LMrob2.bmp";
    saveSketch([&](const std::string &p) { return env.window.saveProfileSketch(p); },
               profileSketch,
               sketches);
    // The two sketches fail together when their folder does: one message for both.
    sayUnsavedSketches(c, sketches);

    if (design::isTube(d)) {
        const auto before = d.MomentZEnd1;
        env.dialogs.LM_MzRHS(d, c.trace);
        // OK stores Mz.1 of every scheme shown; an OK refused at a later scheme has stored the
        // schemes before it, even when the dialog is then left by its back button.
        const int shown = std::clamp<int>(d.SchemeCount, 0, design::kMaxSchemes);
        for (int s = 1; s <= shown; ++s)
            if (d.CheckOk != kFalse || d.MomentZEnd1[s] != before[s])
                env.window.showStoredMomentZ(d, s);
        if (d.CheckOk == kFalse) {
            c.trace.closeAll();
            return stopped(RunStop::TubeMzDialog, 0);
        }
    }
    InitialiseCalculation(c, in);
    ShowGoverningLoadDialog(c, env.dialogs);
    // The window itself stays open until its input is right; a stand-in that cannot correct the
    // input stops the run instead of taking it.
    if (d.CheckOk == kFalse) {
        c.trace.closeAll();
        return stopped(RunStop::GoverningLoad, 0);
    }

    for (std::size_t k = 0; k < std::size(kTraceOrder); ++k)
        c.trace[kTraceOrder[k]].open(env.programFolder + kTraceNames[k]);
    // The files are written when closed; a folder that takes no files is said at once, and the
    // run goes on (its results are in the design data all the same).
    folderSaid =
        ::access(env.programFolder.empty() ? "." : env.programFolder.c_str(), W_OK | X_OK) != 0;
    const int folderError = errno;
    if (folderSaid)
        c.messages.show("UWAGA!",
                        "Nie można zapisać plików obliczeń (Iteracje.lmx, Wyniki.txt, ...) w "
                        "folderze programu:\r\n"
                            + env.programFolder + " (" + platform::systemErrorText(folderError)
                            + ")",
                        design::MessageIcon::Exclamation);

    CheckSegmentEndMoments(c, in, d.CheckOk);
    if (d.CheckOk == kFalse) {
        c.trace.closeAll();
        return stopped(RunStop::SegmentMoments, 0);
    }
    // Acceptance lets no steel without a yield strength through; 1 keeps a broken input finite.
    d.Epsilon = d.YieldStrength > 0 ? std::sqrt(235.0f / d.YieldStrength) : 1.0f;

    // The member checks may change these; every scheme starts from the run's values.
    const float grossArea = d.GrossArea;
    const float grossIy = d.SecondMomentY;
    w.PairUnsolved = false;
    const int count = std::clamp<int>(d.SchemeCount, 0, design::kMaxSchemes);
    for (int i = 1; i <= count; ++i) {
        d.GrossArea = grossArea;
        d.SecondMomentY = grossIy;
        if (!computeSchemeEffectiveSections(c, env.passes, i)) {
            c.trace.closeAll();
            return stopped(w.PairUnsolved ? RunStop::StiffenerPair : RunStop::EffectiveN, i - 1);
        }

        RunResult r = memberChecksOfScheme(c, env, in, i);
        if (r.stop != RunStop::Completed)
            return r;
    }

    // A value that is not a number would print as "inf" or "nan" beside checks that pass: the
    // run stops instead, before its report is composed.
    if (const std::string bad = design::firstNotFiniteReal(d); !bad.empty()) {
        c.trace.closeAll();
        c.messages.show("UWAGA!",
                        "Obliczenia dały wartość, która nie jest skończoną liczbą (" + bad
                            + ").\r\nRaportu nie sporządzono: sprawdź dane elementu.",
                        design::MessageIcon::Critical);
        return stopped(RunStop::NotFinite, count);
    }
    c.trace.close(TraceBuckling);
    c.trace.close(TraceIterations);
    // Nothing goes into the others after the last scheme, so they are written now too: one
    // message before the report opens names every listing of the run that is missing, once.
    (void)c.trace.closeAll();
    RunResult done;
    done.traceFilesUnwritten = sayUnwrittenTraceFiles(c, folderSaid);
    done.schemesComputed = count;
    if (env.report)
        env.report->composeReport(c);
    done.endProgram = env.dialogs.LME_Wyniki(d, c.trace) == ReportAnswer::EndProgram;
    return done;
}

} // namespace

RunResult runCalculation(CalcContext &c, RunEnvironment &env)
{
    bool folderSaid = false;
    std::vector<UnsavedSketch> sketches;
    RunResult r = runSteps(c, env, folderSaid, sketches);
    // A run stopped between the two sketches tells the first here.
    sayUnsavedSketches(c, sketches);
    // Every stop closes the trace files; a file that could not be written is said at the end.
    if (sayUnwrittenTraceFiles(c, folderSaid))
        r.traceFilesUnwritten = true;
    return r;
}

} // namespace lm::calc
