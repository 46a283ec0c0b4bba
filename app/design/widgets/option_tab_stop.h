#pragma once

class QAbstractButton;

namespace lm::design::widgets {

// Tab reaches a set of options (a frame's options, or a button group's) at one stop, and Qt keeps
// that stop on the option last focused, which is the first of the set until one has the focus. A
// window therefore opened on the set's first option, and Tab came back to it, whichever option
// was chosen. Here the stop is kept on the chosen option: as a window is shown, whenever an
// option is checked or cleared, enabled or disabled, shown or hidden, and as the focus leaves an
// option. A set with no chosen option, or whose chosen option cannot take the focus, is reached
// at its first option that can, as Qt starts a set. An option of the set that has the focus
// keeps the stop until the focus leaves it. The arrows, a click and a reader's Toggle work as
// before.

/// Keeps the stops as above in every window of the application. Runs once for each
/// QApplication; without one it does nothing.
void keepOptionTabStopsOnChosen();

/// Puts the Tab stop of `option`'s set on its chosen option now (nothing for an option that is
/// in no set). The windows call it through the above; a test may call it directly.
void placeOptionTabStop(QAbstractButton *option);

} // namespace lm::design::widgets
