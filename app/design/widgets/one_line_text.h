#pragma once

#include <QAccessible>
#include <QString>

namespace lm::design::widgets {

/// What a screen reader reads of the one line of text a control shows (a box's value, a list's
/// chosen item), told whole. Qt 6.4 tells each attribute run of a line edit as ending where it
/// starts, from which Orca takes the text to end one character short of the last ("6000" read
/// "600"); and its search for the word or the sentence at the end of a text, or at a leading
/// blank, never ends. Here one run, without attributes, spans the whole text, and every piece a
/// reader asks for is found at once: the character, the word (a run of blanks is a piece of its
/// own, as in Qt), the sentence, and the line, which is the whole text at every offset up to
/// its end. Where no piece stands (at the text's end, for a character) the piece is empty, at
/// that offset; an offset outside the text, or a text a reader may not read, answers -1. The
/// offsets -1 and -2 stand for the text's end and the caret (readerOffset).
class OneLineText : public QAccessibleTextInterface
{
public:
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
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    /// The text the control shows.
    virtual QString shownText() const = 0;

    /// Whether a reader may read the text (a password is counted, not read).
    virtual bool readable() const { return true; }
};

} // namespace lm::design::widgets
