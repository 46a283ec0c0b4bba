/*
 * Answers an accessibility client's questions about a QLineEdit and carries out the edits it asks
 * for. No answer is stored: each call goes to the line edit, so replies follow its present text,
 * cursor, selection and echo mode. Offsets pass unchanged as positions in the box's QString, with
 * end offsets exclusive. Points and rectangles are exchanged in screen coordinates and converted
 * here to the box's own.
 */
#include "app/design/widgets/box_accessible.h"

#include <QTextLayout>
#include <QValidator>

namespace lm::design::widgets {

BoxAccessible::BoxAccessible(QLineEdit *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
    // Objects connected to these signals are what QAccessibleWidget's relations name as controlled
    // by the box.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void *BoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so the cast to the exact interface has to happen here: with
    // several bases, that part of the object may lie at another address than `this`.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString BoxAccessible::text(QAccessible::Text t) const
{
    QString told;
    // In a password mode "abcd" is told as four asterisks; with NoEcho not even the length is
    // given away, and the question falls through to QAccessibleWidget.
    if (t == QAccessible::Value) {
        if (readable())
            told = box()->text();
        else if (box()->echoMode() != QLineEdit::NoEcho)
            told = QString(box()->text().size(), QLatin1Char('*'));
    }
    if (told.isEmpty())
        told = QAccessibleWidget::text(t);
    // Asked last, so a placeholder never displaces a description or tooltip that Qt already tells.
    if (told.isEmpty() && t == QAccessible::Description)
        told = box()->placeholderText();
    return told;
}

void BoxAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // A value the box's validator would refuse whole is not set.
    QString value = text;
    // validate() may rewrite its arguments, so it gets the copy, and the rewritten text is what is
    // set. Intermediate is turned away just as Invalid is.
    if (const QValidator *validator = box()->validator()) {
        int position = 0;
        if (validator->validate(value, position) != QValidator::Acceptable)
            return;
    }
    box()->setText(value);
}

QAccessible::State BoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = box()->isReadOnly();
    state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void BoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(box()->selectedText().size());
}

int BoxAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

// A line edit holds one selection, so adding one replaces whatever was selected.
void BoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void BoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void BoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a length, not an end: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int BoxAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void BoxAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QRect BoxAccessible::characterRect(int offset) const
{
    QLineEdit *b = box();
    const QString text = b->text();
    if (!readable() || offset < 0 || offset >= text.size())
        return QRect();
    // The box answers where a click puts the cursor: after a character once the click passes its
    // middle. That middle, found by halving, places the character whatever the box's alignment,
    // margins and scrolling; its width is the text's own.
    QTextLayout layout(text, b->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal left = line.cursorToX(offset);
    const qreal width = line.cursorToX(offset + 1) - left;
    // Only its vertical extent serves: the middle row for probing the box, top and height for the
    // result.
    const QRect cursor = b->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int y = cursor.center().y();
    int low = 0;
    int high = b->width();
    if (b->cursorPositionAt(QPoint(high - 1, y)) <= offset)
        return QRect(); // scrolled out of sight
    // Throughout, x positions left of `low` answer with at most `offset`, and `high` stands at or
    // right of the first one that answers with more. The loop ends with both on that first x, the
    // character's middle.
    while (low < high) {
        const int mid = (low + high) / 2;
        if (b->cursorPositionAt(QPoint(mid, y)) > offset)
            high = mid;
        else
            low = mid + 1;
    }
    // With the middle at 57 and a width of 8, the character starts at x = 53.
    const int x = qRound(low - width / 2);
    // A combining mark can have no width of its own; one pixel keeps its rectangle from being
    // empty.
    const QRect shown(x, cursor.top(), qMax(1, qRound(width)), cursor.height());
    return QRect(b->mapToGlobal(shown.topLeft()), shown.size());
}

int BoxAccessible::offsetAtPoint(const QPoint &point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

// The box scrolls to follow its cursor. Setting `startIndex` last leaves the cursor there, and an
// earlier selection is dropped.
void BoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

// Goes through setText, as insertText and replaceText do: the undo history is cleared, the cursor
// moves to the end, and textChanged is emitted but not textEdited.
void BoxAccessible::deleteText(int startOffset, int endOffset)
{
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void BoxAccessible::insertText(int offset, const QString &text)
{
    // setText cuts at the box's maxLength: with a limit of 5, "X" inserted at 0 into "abcde"
    // leaves "Xabcd".
    box()->setText(box()->text().insert(offset, text));
}

void BoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // A single setText, so listeners never see the text with the old part gone and the new one not
    // yet in.
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace lm::design::widgets
