#pragma once

class QWidget;

namespace lm::design {

/// CentreForm: puts the window in the middle of the screen it is on (the primary screen before
/// it is shown).
void CentreForm(QWidget *window);

} // namespace lm::design
