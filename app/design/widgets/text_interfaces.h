#pragma once

#include <QAccessibleInterface>
#include <QString>

namespace lm::design::widgets {

/// Every box (QLineEdit), list (QComboBox) and label (QLabel) of the program tells a screen
/// reader what it shows as Qt does, with what Qt 6.4 leaves out or cuts: a box's text whole
/// (BoxAccessible), a list's chosen item (ListAccessible), a box's name with its unit at its
/// caption (CaptionAccessible). Qt asks for a control's interface once and keeps it: call this
/// after QApplication is made, before the windows are shown; a control told before it is told
/// anew. A further call does nothing.
void installTextInterfaces();

/// The factory that installTextInterfaces installs: the interface of ours for `object` asked
/// as `className`, or nullptr where Qt's own answers.
QAccessibleInterface *textInterfaceFactory(const QString &className, QObject *object);

} // namespace lm::design::widgets
