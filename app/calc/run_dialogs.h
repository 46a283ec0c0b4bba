#pragma once

#include "app/calc/calc_context.h"
#include "platform/result.h"

#include <array>
#include <string>

namespace lm::calc {

/// The boxes of the main window that the calculation run reads, as typed (UTF-8), taken after the
/// run's layout pass. Rows r = scheme - 1.
struct MainWindowInputs
{
    std::array<std::string, 2> txtNaz_proj;
    std::array<std::string, 6> Text5;   ///< N, kN
    std::array<std::string, 18> Text6;  ///< My end 1 (0..5), end 2 (6..11), span (12..17), kNm
    std::array<std::string, 6> Text7;   ///< Mz, kNm
    std::array<std::string, 6> Text9;   ///< Vz, kN
    std::array<std::string, 12> Text13; ///< braced-segment My at end A (0..5) and end B (6..11)
    std::array<bool, 12> Text13Enabled{};
    std::array<std::string, 2> Text15; ///< free-flange coefficients, distributed and concentrated
    std::string txtNr_strony;          ///< hidden first page number
    bool optBezp0 = true;              ///< first local-stability option selected
    bool chkStezenia = false;
    bool chkSpraw_podpTicked = false;
    bool chkSpraw_podpEnabled = false;
};

/// The main window as the run reaches it. The program implements it with LM1; tests and the
/// driver with inputs given in advance.
class RunWindow
{
public:
    virtual ~RunWindow() = default;
    /// SetupProfileInputs, then ApplyLoadSchemeLayout: SchemeCount, Dlugosc, the buckling-length
    /// factors and BracingSpacing from the boxes; cmdOblicz disabled. False when a box's value
    /// was refused (said, its text kept, the focus on it): the run does not start.
    virtual bool applyLayout(design::DesignData &d) = 0;
    /// The boxes as they stand now.
    virtual MainWindowInputs readInputs() = 0;
    /// Ticks chkUsztywPolki.
    virtual void tickSheetingRestraint() = 0;
    /// The tube's Mz dialog has stored MomentZEnd1 of `scheme` (1..6): the scheme's Mz box
    /// (Text7, hidden for the tube) shows it from now on as start-up fills it, so the box, a run
    /// after a change of profile and the exit all take the value stored.
    virtual void showStoredMomentZ(const design::DesignData &d, int scheme) = 0;
    /// Saves the support picture (Picture5) as a BMP file; fails, with the reason, when it
    /// cannot be written.
    virtual platform::Status saveSupportSketch(const std::string &path) = 0;
    /// Saves the profile picture with its dimension symbols (Picture1) as a BMP file.
    virtual platform::Status saveProfileSketch(const std::string &path) = 0;
};

/// What the stop notice LME_DuzeV leaves: back (the run stops) or end (the program ends).
enum class ShearNoticeAnswer {
    Back,
    EndProgram
};
/// How the report window was left.
enum class ReportAnswer {
    Back,
    EndProgram
};

/// Every window the calculation run and its member checks open. Each dialog shows what the design
/// data holds and leaves its values and the run-control flags (CheckOk, ContinueCalculation) there.
class RunDialogs
{
public:
    virtual ~RunDialogs() = default;
    /// Tube Mz diagrams: OK sets MomentZEnd1/End2/Span, EndMomentRatioZ, EquivalentMomentFactorZ,
    /// DesignMomentZ(Internal) and CheckOk -1; back and the close box set CheckOk 0.
    virtual void LM_MzRHS(design::DesignData &d, design::TraceFiles &trace) = 0;
    /// Governing transverse load: TransverseLoad, LoadEccentricity, then SchemeMomentZ.
    virtual void LM_SkrB(design::DesignData &d) = 0;
    /// Critical moment or kc (unbraced; braced distributed; braced concentrated): CriticalMoment or
    /// CorrectionFactorKc, LtbMethod; ContinueCalculation -1 after OK, 0 after back.
    virtual void LM_CorMom(design::DesignData &d) = 0;
    virtual void LM_CorMSt(design::DesignData &d) = 0;
    virtual void LM_CorMomSt(design::DesignData &d) = 0;
    /// Support data of point CurrentSupport (codes 6, 7, 10, 14, 15; and the tube): CheckOk -1
    /// after next or skip, 0 after exit (which has closed every trace file).
    virtual void LME_Podpar0(design::DesignData &d, design::TraceFiles &trace) = 0;
    virtual void LME_Podpar(design::DesignData &d, design::TraceFiles &trace) = 0;
    /// Stop notice of the shear check.
    virtual ShearNoticeAnswer LME_DuzeV(design::DesignData &d, design::TraceFiles &trace) = 0;
    /// The report window: composes and shows the report; closes every trace file.
    virtual ReportAnswer LME_Wyniki(design::DesignData &d, design::TraceFiles &trace) = 0;
};

} // namespace lm::calc
