#pragma once

#include "driver.h"

namespace lm::driver {

/// `SetSteelGrade` as the acceptance calls it, with the steel list at `Nrstali`. For the user
/// steel the dialog GM8 is answered from `--answers`: its load shows `Istal.txt`, then
/// `GM8.name`, `GM8.fyb` and `GM8.fu` replace what it shows (each left as shown when not
/// given), `GM8.save = 1` presses the save button, and OK is pressed. A refused OK takes the
/// next set of answers; when none is left the dialog would stay open, and the run stops.
StageResult answerSteelGrade(DriverContext &ctx);

} // namespace lm::driver
