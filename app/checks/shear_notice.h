#pragma once

// The logic of LME_DuzeV, the stop notice of the shear check (utilisation above 0.99): its back
// button stops the run without a report, its end button ends the program. The notice has no
// close box and nothing to load.

#include "app/design/design_data.h"
#include "app/design/trace_file.h"

namespace lm::checks {

inline constexpr const char *kShearNoticeCaption = "Lamina E";
inline constexpr const char *kShearNoticeText =
    "Z uwagi na znaczne przekroczenie nośności obliczenia zostaną przerwane!";

/// The back button (cmdWroc): ContinueCalculation 0; the run then closes its files and stops.
void ShearNoticeBack(design::DesignData &d);

/// The end button (cmdKoniec): every open file is closed. The caller then saves LM.cfg (as the
/// exit button does, so the member just typed is kept) and ends the program; the dialog
/// interface answers calc::ShearNoticeAnswer::EndProgram.
void ShearNoticeEnd(design::TraceFiles &trace);

} // namespace lm::checks
