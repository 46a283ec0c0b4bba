#pragma once

// The options and check boxes of a window, worked by a screen reader's action against a click:
// what a window shows, and the reader's action done through Qt's accessibility interface, as the
// bus does it.

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm::test {

/// The options and check boxes of `window`, in the order they were made.
inline std::vector<QAbstractButton *> optionsOf(QWidget &window)
{
    std::vector<QAbstractButton *> options;
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>())
        if (b->window() == &window
            && (qobject_cast<QRadioButton *>(b) || qobject_cast<QCheckBox *>(b)))
            options.push_back(b);
    return options;
}

/// Does the reader's action `action` (Toggle, Press) on `control` through its accessible
/// interface, and lets the events it leaves run, as the reader's call returns before the click
/// comes; false when the control offers no action interface.
inline bool doReaderAction(QWidget *control, const QString &action)
{
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface *actions = told ? told->actionInterface() : nullptr;
    if (!actions)
        return false;
    actions->doAction(action);
    QCoreApplication::processEvents();
    return true;
}

/// What `window` shows, a line for each named widget: whether it is enabled and shown, checked,
/// and the text it shows (a box's, a list's, a caption's or a button's).
inline std::vector<std::string> shownState(QWidget &window)
{
    std::vector<std::string> lines;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || w->objectName().isEmpty())
            continue;
        std::string line = w->objectName().toStdString()
                           + (w->isEnabled() ? " enabled" : " disabled")
                           + (w->isVisibleTo(&window) ? " shown" : " hidden");
        QString text;
        // A picture picked from a set is told checked (its border shows it).
        if (QAccessibleInterface *told = QAccessible::queryAccessibleInterface(w);
            told && told->state().checkable)
            line += told->state().checked ? " checked" : " unchecked";
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            text = b->text();
        } else if (auto *box = qobject_cast<QLineEdit *>(w)) {
            text = box->text();
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            text = list->currentText();
        } else if (auto *caption = qobject_cast<QLabel *>(w)) {
            text = caption->text();
        }
        lines.push_back(line + " \"" + text.toStdString() + "\"");
    }
    return lines;
}

} // namespace lm::test
