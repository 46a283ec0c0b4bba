#pragma once

class QDialog;
class QLabel;
class QWidget;

namespace lm::design {

/// Gives `dialog` a title bar of its own in place of the window manager's frame: the window is
/// frameless, so no window manager can offer a close box on it (some offer one whatever the
/// window asks for), and the bar shows the window title and moves the window when dragged. Call
/// it in the constructor, before the dialog has a layout; the dialog's own layout goes on the
/// returned widget, below the bar. The window takes the size its contents ask for.
QWidget *useOwnTitleBar(QDialog &dialog);

/// The same frameless window and title bar for a dialog that places its widgets itself: the bar
/// is returned unplaced, a child of `dialog`, at its own height; the caller gives it its place.
QLabel *makeOwnTitleBar(QDialog &dialog);

} // namespace lm::design
