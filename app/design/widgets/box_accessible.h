#pragma once

#include "app/design/widgets/one_line_text.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace lm::design::widgets {

/// What a screen reader is told of a box (a QLineEdit): all that Qt tells of it (its role, name,
/// description, states, relations, actions, value, cursor and selection, and the editing a
/// reader does, which sets the box's text as Qt's does), but its text told whole (OneLineText),
/// and each character placed where the box shows it.
class BoxAccessible : public QAccessibleWidget,
                      public OneLineText,
                      public QAccessibleEditableTextInterface
{
public:
    explicit BoxAccessible(QLineEdit *box);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface, beside OneLineText
    using OneLineText::text;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

protected:
    QString shownText() const override { return box()->text(); }

    bool readable() const override { return box()->echoMode() == QLineEdit::Normal; }

private:
    QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }
};

} // namespace lm::design::widgets
