/*
 * Presents the preview pane's text to screen readers through Qt's accessibility interfaces. Qt
 * asks the installed factory for an interface, and the object it gets holds no text or caret of
 * its own: it reads both from the pane at each call, so it cannot go stale. textAtOffset does the
 * main work, and the calls for the text before and after find their neighbour through it. Offsets
 * count UTF-16 units, span ends are exclusive, and -1 for start and end means there is no such
 * span.
 */
#include "app/report/ui/preview_accessible.h"

#include "app/design/widgets/reader_offset.h"
#include "app/report/ui/preview_pane.h"

#include <QAccessible>

#include <algorithm>

namespace lm::report {

namespace {

// Qt asks with the class name of the object and then of its base classes, so both the type and the
// name are checked; null lets Qt go on looking. Qt's accessibility cache takes ownership of the
// returned interface.
QAccessibleInterface *previewInterface(const QString &className, QObject *object)
{
    auto *pane = qobject_cast<PreviewPane *>(object);
    if (!pane || className != QLatin1String(PreviewPane::staticMetaObject.className()))
        return nullptr;
    return new PreviewAccessible(pane);
}

/// The stretch of `boundary` kind that holds `offset` in `text`.
TextSpan spanAt(const PreviewText &text, std::size_t offset, QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary:
        return text.characterSpan(offset);
    case QAccessible::WordBoundary:
        return text.wordSpan(offset);
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
        // Each row of the picture stands alone: a row is the reader's sentence and paragraph.
        return text.lineSpan(offset);
    case QAccessible::NoBoundary:
        break;
    }
    // Without a boundary the whole text is one span, so nothing comes before or after it.
    return {0, text.text().size()};
}

} // namespace

PreviewAccessible::PreviewAccessible(PreviewPane *pane)
    : QAccessibleWidget(pane, QAccessible::EditableText)
{}

PreviewPane *PreviewAccessible::pane() const
{
    // The cast holds because the constructor takes nothing but a PreviewPane.
    return static_cast<PreviewPane *>(widget());
}

QAccessible::Role PreviewAccessible::role() const
{
    return QAccessible::EditableText;
}

QAccessible::State PreviewAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // The role alone would promise a text one can type in; this state takes that back.
    s.readOnly = true;
    s.multiLine = true;
    return s;
}

QString PreviewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return pane()->readerName();
    return QAccessibleWidget::text(t);
}

void *PreviewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void PreviewAccessible::selection(int, int *startOffset, int *endOffset) const
{
    // Nothing is ever selected: the reader is told the caret instead.
    *startOffset = -1;
    *endOffset = -1;
}

int PreviewAccessible::cursorPosition() const
{
    return pane()->caret();
}

void PreviewAccessible::setCursorPosition(int position)
{
    // setCaret holds the position within the text and also scrolls the caret's line into view.
    pane()->setCaret(position);
}

QString PreviewAccessible::text(int startOffset, int endOffset) const
{
    const QString &all = pane()->text();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    // Clamped against the start already held, so a reversed range gives an empty text: 8 to 3
    // becomes 8 to 8.
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

QString PreviewAccessible::textAtOffset(int offset,
                                        QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset,
                                        int *endOffset) const
{
    const QString &all = pane()->text();
    *startOffset = *endOffset = -1;
    offset = design::widgets::readerOffset(offset, static_cast<int>(all.size()), pane()->caret());
    // An offset equal to the length is valid: the caret may stand after the last character.
    if (offset < 0 || offset > all.size())
        return {};
    const TextSpan span =
        spanAt(pane()->previewText(), static_cast<std::size_t>(offset), boundaryType);
    *startOffset = static_cast<int>(span.start);
    *endOffset = static_cast<int>(span.end);
    return all.mid(*startOffset, *endOffset - *startOffset);
}

QString PreviewAccessible::textBeforeOffset(int offset,
                                            QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset,
                                            int *endOffset) const
{
    int start = -1, end = -1;
    textAtOffset(offset, boundaryType, &start, &end);
    *startOffset = *endOffset = -1;
    // Covers both a failed lookup (-1) and a span that opens the text (0). Otherwise start - 1
    // lies in the span before: for a line starting at 6, offset 5 is asked.
    if (start <= 0)
        return {};
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString PreviewAccessible::textAfterOffset(int offset,
                                           QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset,
                                           int *endOffset) const
{
    int start = -1, end = -1;
    textAtOffset(offset, boundaryType, &start, &end);
    *startOffset = *endOffset = -1;
    // The exclusive end is also the first offset of the next span: after a line from 0 to 6,
    // offset 6 is asked. An end at the character count has nothing after it.
    if (end < 0 || end >= characterCount())
        return {};
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

int PreviewAccessible::characterCount() const
{
    return static_cast<int>(pane()->text().size());
}

QRect PreviewAccessible::characterRect(int offset) const
{
    const QRect local = pane()->characterRect(offset);
    // A null rectangle is returned as it is; mapping it would give it a place on the screen. A
    // caret cell with height but no width is not null and still passes.
    if (local.isNull())
        return {};
    return QRect(pane()->mapToGlobal(local.topLeft()), local.size());
}

int PreviewAccessible::offsetAtPoint(const QPoint &point) const
{
    // The point comes in screen coordinates; the pane answers -1 when it lies outside or on no
    // character.
    return pane()->offsetAt(pane()->mapFromGlobal(point));
}

void PreviewAccessible::scrollToSubstring(int startIndex, int)
{
    // Only the start counts: its whole line is brought into view, and the caret stays where it is.
    pane()->showOffset(startIndex);
}

QString PreviewAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run without attributes of its own from the first character to past the last.
    const int count = characterCount();
    offset = design::widgets::readerOffset(offset, count, pane()->caret());
    // The end position belongs to the run too, so a caret after the last character still gets an
    // answer.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

void installPreviewAccessibleFactory()
{
    static bool installed = false;
    // Each PreviewPane constructor calls this, so the flag keeps later panes from installing the
    // factory again.
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(previewInterface);
}

} // namespace lm::report
