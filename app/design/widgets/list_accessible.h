#pragma once

#include "app/design/widgets/one_line_text.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace lm::design::widgets {

/// What a screen reader is told of a list (a QComboBox): all that Qt tells of it (its role, its
/// name, which on Linux is its value, the states, the pop-up list and an editable list's line
/// as its children, the actions that open and close the pop-up), and besides, for a list that
/// is no editable one, the chosen item's text as the list's text (OneLineText). Orca reads a
/// list's value from its selected child, which Qt 6.4 does not tell on Linux, or else from its
/// text. As the keys change a closed list that has the keyboard, its new text is told inserted
/// in place of the whole, which is told selected, as the chosen one; Orca speaks it at once.
class ListAccessible : public QAccessibleWidget, public OneLineText
{
public:
    explicit ListAccessible(QComboBox *list);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // QAccessibleTextInterface, beside OneLineText: the whole text, the chosen item's, is one
    // selection a reader cannot change, no cursor stands in it, and it is not placed on the
    // screen character by character.
    using OneLineText::text;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;

    void addSelection(int, int) override {}

    void removeSelection(int) override {}

    void setSelection(int, int, int) override {}

    int cursorPosition() const override { return 0; }

    void setCursorPosition(int) override {}

    QRect characterRect(int) const override { return QRect(); }

    int offsetAtPoint(const QPoint &) const override { return -1; }

    void scrollToSubstring(int, int) override {}

protected:
    QString shownText() const override { return list()->currentText(); }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

} // namespace lm::design::widgets
