#pragma once

#include "app/calc/run_dialogs.h"
#include "app/design/design_data.h"
#include "app/design/trace_file.h"

#include <string>

namespace lm::checks {

/// The stop notice opens above this utilisation (compared in single precision, so a stored 0.99
/// does not open it).
inline constexpr float kShearNoticeLimit = 0.99f;
/// The shear check's own trace file, rewritten at every call.
inline constexpr const char *kShearTraceFileName = "Scinanie.lmx";

/// The web in shear of one scheme, EN 1993-1-3 6.1.5 with no partial factor. Forces in N,
/// areas in mm2, stresses in N/mm2.
struct ShearValues
{
    float Avy = 0; ///< shear area parallel to the flanges (trace only)
    float Avz = 0; ///< shear area of the web(s)
    float sd = 0;  ///< Sigma: developed web depth, mm
    float sp = 0;  ///< Sigma: largest flat part of the web, mm
    float kTau = 0;
    float lambdaWPrime = 0; ///< Sigma: slenderness of the largest flat part
    float lambdaW = 0;
    float fbv = 0;
    float Vb = 0;
    float Vpl = 0;
    float Vr = 0;
};

/// Shear areas, web slenderness (Sigma: with the stiffeners' k_tau of 6.1.5(1) Table 6.1 and
/// its flat parts), fbv of Table 6.1 (web stiffened at the support when it bears through the
/// web), Vb, Vpl and Vr = min(Vb, Vpl) of scheme s. A zero slenderness gives Vb = Vpl.
ShearValues computeShearValues(const design::DesignData &d, int s);

/// rho for combined bending and shear: 0 up to a utilisation of 0.5, else (2 u - 1)^2.
float shearReductionRho(float utilisation);

/// The shear check of scheme CurrentScheme: ShearResistance, ShearForceZInternal (the scheme's
/// Vz), ShearUtilisation; above 0.99 the stop notice LME_DuzeV, after which the check itself
/// clears ContinueCalculation and returns (no rho, no trace). Otherwise ShearReductionRho, the
/// trace file Scinanie.lmx in `folder` (rewritten) and two lines on the run's trace 5. Returns
/// true when the user ended the program from the notice (every file closed).
bool CheckShearResistance(design::DesignData &d,
                          calc::RunDialogs &dialogs,
                          design::TraceFiles &trace,
                          const std::string &folder);

} // namespace lm::checks
