#include "app/design/widgets/one_line_text.h"

#include "app/design/widgets/reader_offset.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace lm::design::widgets {

namespace {

struct Piece
{
    int start = -1;
    int end = -1;
};

std::optional<QTextBoundaryFinder::BoundaryType> finderType(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary:
        return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        // A line, a paragraph, no boundary: the whole line.
        return std::nullopt;
    }
}

/// Whether the finder stands where a piece (a word, a run of blanks, a sentence) starts or ends.
/// Qt's finder also stops inside a run of punctuation, which is no edge.
bool atEdge(const QTextBoundaryFinder &finder)
{
    return finder.boundaryReasons()
           & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

/// The piece of `text` of `type` that `offset` (0 to the text's length) stands in: from the edge
/// at or before it to the next edge after that, or to the text's end. At the end of a text that
/// ends with its last piece the piece is empty, there.
Piece pieceAt(const QString &text, int offset, QAccessible::TextBoundaryType type)
{
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset > length)
        return {};
    const std::optional<QTextBoundaryFinder::BoundaryType> finderKind = finderType(type);
    if (!finderKind || length == 0)
        return {0, length};
    QTextBoundaryFinder finder(*finderKind, text);
    finder.setPosition(offset);
    while (finder.position() > 0 && !atEdge(finder))
        finder.toPreviousBoundary();
    const int start = std::max(0, static_cast<int>(finder.position()));
    int end = start;
    finder.setPosition(start);
    do {
        end = static_cast<int>(finder.toNextBoundary());
    } while (end > 0 && end < length && !atEdge(finder));
    // Past the last boundary the finder answers -1: the piece ends with the text.
    return {start, end < 0 ? length : end};
}

QString told(const QString &text, Piece piece, int *startOffset, int *endOffset)
{
    *startOffset = piece.start;
    *endOffset = piece.end;
    return piece.start < 0 ? QString() : text.mid(piece.start, piece.end - piece.start);
}

} // namespace

QString OneLineText::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset || !readable())
        return QString();
    return shownText().mid(startOffset, endOffset - startOffset);
}

QString OneLineText::textAtOffset(int offset,
                                  QAccessible::TextBoundaryType boundaryType,
                                  int *startOffset,
                                  int *endOffset) const
{
    if (!readable())
        return told(QString(), {}, startOffset, endOffset);
    const QString shown = shownText();
    offset = readerOffset(offset, static_cast<int>(shown.size()), cursorPosition());
    return told(shown, pieceAt(shown, offset, boundaryType), startOffset, endOffset);
}

QString OneLineText::textBeforeOffset(int offset,
                                      QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset,
                                      int *endOffset) const
{
    if (!readable())
        return told(QString(), {}, startOffset, endOffset);
    const QString shown = shownText();
    offset = readerOffset(offset, static_cast<int>(shown.size()), cursorPosition());
    const Piece at = pieceAt(shown, offset, boundaryType);
    if (at.start < 0)
        return told(shown, at, startOffset, endOffset);
    const Piece before = at.start > 0 ? pieceAt(shown, at.start - 1, boundaryType) : Piece{0, 0};
    return told(shown, before, startOffset, endOffset);
}

QString OneLineText::textAfterOffset(int offset,
                                     QAccessible::TextBoundaryType boundaryType,
                                     int *startOffset,
                                     int *endOffset) const
{
    if (!readable())
        return told(QString(), {}, startOffset, endOffset);
    const QString shown = shownText();
    offset = readerOffset(offset, static_cast<int>(shown.size()), cursorPosition());
    const int length = static_cast<int>(shown.size());
    const Piece at = pieceAt(shown, offset, boundaryType);
    if (at.start < 0)
        return told(shown, at, startOffset, endOffset);
    const Piece after =
        at.end < length ? pieceAt(shown, at.end, boundaryType) : Piece{length, length};
    return told(shown, after, startOffset, endOffset);
}

int OneLineText::characterCount() const
{
    return static_cast<int>(shownText().size());
}

QString OneLineText::attributes(int offset, int *startOffset, int *endOffset) const
{
    // No attributes: one empty run over the whole text.
    const int length = characterCount();
    offset = readerOffset(offset, length, cursorPosition());
    const bool within = offset >= 0 && offset <= length;
    *startOffset = within ? 0 : -1;
    *endOffset = within ? length : -1;
    return QString();
}

} // namespace lm::design::widgets
