#pragma once

#include "app/calc/run_dialogs.h"
#include "app/design/design_data.h"

namespace lm::checks {

/// kc of EN 1993-1-1 Table 6.6 for a linear moment diagram with end moments Ma, Mb (any unit,
/// signs kept): psi = the smaller moment over the larger (0 when either is 0), kc = 1 / (1.33 -
/// 0.33 psi).
float endMomentKc(float Ma, float Mb);
/// psi of endMomentKc: -1 <= psi <= 1.
float endMomentRatio(float Ma, float Mb);

/// How lateral-torsional buckling of scheme CurrentScheme of an open profile is assessed. End
/// moments only: kc from the end-moment ratio (member ends when unbraced, segment ends when
/// braced), LtbMethod 3. With a transverse load the user answers in LM_CorMom (unbraced),
/// LM_CorMSt (braced, distributed) or LM_CorMomSt (braced, concentrated), which leave LtbMethod,
/// CriticalMoment or CorrectionFactorKc and ContinueCalculation (0: the run stops).
void ComputeCorrectionFactorKc(design::DesignData &d, calc::RunDialogs &dialogs);

} // namespace lm::checks
