#pragma once

#include <QAccessibleWidget>

namespace lm::report {

class PreviewPane;

/// The preview as a reader is told it: a read-only text of many lines, the picture's texts
/// row by row, named by the screen in view ("Podgląd raportu, ekran 1 z 3"). Its lines, words
/// and characters follow the rows, and one run of attributes covers the whole text, so a
/// reader that asks where a run ends is never told it ends where it begins.
class PreviewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PreviewAccessible(PreviewPane *pane);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    // The picture and its frame are the text's own drawing, not controls of their own.
    int childCount() const override { return 0; }

    QAccessibleInterface *child(int) const override { return nullptr; }

    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;

    int selectionCount() const override { return 0; }

    void addSelection(int, int) override {}

    void removeSelection(int) override {}

    void setSelection(int, int, int) override {}

    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset,
                             QAccessible::TextBoundaryType boundaryType,
                             int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset,
                            QAccessible::TextBoundaryType boundaryType,
                            int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset,
                         QAccessible::TextBoundaryType boundaryType,
                         int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    PreviewPane *pane() const;
};

/// Gives every PreviewPane the interface above; installed once for each application.
void installPreviewAccessibleFactory();

} // namespace lm::report
