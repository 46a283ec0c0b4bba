#pragma once

#include <functional>

class QAccessibleEvent;

namespace lm::design::widgets {

// What the buttons, options and pickable pictures of every window of the program do beyond Qt's
// own, so that the keyboard and a screen reader work them as a click does:
//
// - A screen reader's Toggle (or Press) of an option or a check box clicks it. Qt's own Toggle
//   only flips the checked state, so the handlers, which follow `clicked` as every user's change
//   does (a click, Space, the arrow keys in a group), would not run. The program's own
//   `setChecked` stays silent, as before.
// - A reader's Press of a push button, and its Toggle or Press of anything above, moves the focus
//   first as the mouse's press does, so that the box it leaves runs its rule, and clicks only if
//   nothing that set off stopped it (reader_press.h). Qt's own Press of a push button clicks it
//   where the focus stands.
// - A `Pressable` control is told as a push button whose Press does what a click does; one that
//   is one of a set of choices is told checkable, and checked while it is the chosen one.
// - Enter (Return or the keypad's) on a push button or tool button that has the focus presses
//   that button, as Space does, once however long it is held. Qt leaves it to the window (a
//   dialog presses its forward button), which would let Enter on "back" go on. Enter anywhere
//   else keeps its meaning in the window.

/// Installs the above for the whole program: Qt asks for a control's accessible interface once
/// and keeps it, so this runs after QApplication is made (whose own widget interfaces it must
/// come after) and before any window is shown. A control made before it is told anew. Every
/// window reaches it as it is built (the main window's constructor, the title bar every dialog
/// gets, `setForwardButton`, every `Pressable`); a further call does nothing. Without a
/// QApplication it does nothing.
void installControlBehaviour();

/// Tells a screen reader of `event` (a control's changed state, say) as Qt does, and shows it to
/// the watcher set by `watchReaderEvents`. Every event the program itself tells goes this way.
void tellReader(QAccessibleEvent &event);

/// Lets `watcher` see every event `tellReader` tells, until it is set again (empty: none). Qt
/// hands an event on only while a reader listens, which no reader does where the tests run.
void watchReaderEvents(std::function<void(const QAccessibleEvent &)> watcher);

} // namespace lm::design::widgets
