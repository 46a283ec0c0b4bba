#pragma once

#include <functional>

class QWidget;

namespace lm::design::widgets {

// A screen reader's Press of a control does what a click of the mouse does, focus and all. The
// press of the mouse moves the focus before anything else: onto the control when it takes the
// focus by a click, else onto the nearest widget around it that does. The box the focus leaves
// runs its rule then, which may refuse it; the click follows only when nothing that the move set
// off stopped it. Without the move, a reader's Press would act on a box whose rule never ran.

/// Presses `control` for a reader as the mouse would: nothing happens while a modal window it
/// does not stand in is open; else the focus moves as above (with the mouse's reason, when the
/// control's window is the active one), and `click` runs only if the focus stayed where the move
/// put it all the while (a refusal's message takes it away as it opens, though it gives it back
/// as it closes; a rule may put it back into its box) and the control is still there and
/// enabled. Call it from the event loop, never within the reader's own call, which would wait for
/// any window the rule or the click opens.
void pressAsTheMouseDoes(QWidget *control, const std::function<void()> &click);

/// Whether a modal window that `control` does not stand in is open: it keeps the mouse and the
/// keys from the windows below it, and so a reader's action too, which would otherwise open a
/// second window of the same kind over the first, or turn a page under a message.
bool blockedByAModalWindow(const QWidget *control);

/// Whether `control` is being clicked now by `pressAsTheMouseDoes`, its focus moved first: the
/// click and that move are one action of the user, as a mouse's press and its release are.
bool readerPressClicking(const QWidget *control);

} // namespace lm::design::widgets
