#pragma once

// A reader asks a text for the piece at, before or after the offsets -1 and -2, which stand for
// the text's end and the caret (Orca asks at the caret so): each text interface of the program
// reads them alike, as Qt's own do.

#include <QAccessible>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace lm::test {

/// What `text` answers to each question asked at `offset`, one line for each.
inline std::string answersAt(QAccessibleTextInterface *text, int offset)
{
    std::string told;
    const auto add = [&told](const char *what, const QString &piece, int start, int end) {
        told += std::string(what) + " '" + piece.toStdString() + "' " + std::to_string(start) + "-"
                + std::to_string(end) + "\n";
    };
    for (const QAccessible::TextBoundaryType boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
        int start = -9, end = -9;
        add("at", text->textAtOffset(offset, boundary, &start, &end), start, end);
        start = end = -9;
        add("before", text->textBeforeOffset(offset, boundary, &start, &end), start, end);
        start = end = -9;
        add("after", text->textAfterOffset(offset, boundary, &start, &end), start, end);
    }
    int start = -9, end = -9;
    add("attributes", text->attributes(offset, &start, &end), start, end);
    return told;
}

/// `text`, with its caret within it, answers at -1 as at its end and at -2 as at its caret.
inline void expectEndAndCaretOffsetsRead(QAccessibleTextInterface *text)
{
    ASSERT_NE(text, nullptr);
    const int count = text->characterCount();
    const int caret = text->cursorPosition();
    ASSERT_GT(count, 0);
    EXPECT_EQ(answersAt(text, -1), answersAt(text, count)) << "-1 is the text's end";
    EXPECT_EQ(answersAt(text, -2), answersAt(text, caret)) << "-2 is the caret, at " << caret;
    // Any other offset outside the text answers nothing.
    int start = 0, end = 0;
    EXPECT_TRUE(text->textAtOffset(-3, QAccessible::LineBoundary, &start, &end).isEmpty());
    EXPECT_EQ(start, -1);
    EXPECT_TRUE(text->textAtOffset(count + 1, QAccessible::LineBoundary, &start, &end).isEmpty());
    EXPECT_EQ(start, -1);
}

} // namespace lm::test
