#pragma once

#include <QKeySequence>
#include <QString>

namespace lm::design::widgets {

/// `text` as a reader speaks a caption: without the '&' that marks its mnemonic letter, "&&" as
/// a plain '&'.
inline QString withoutMnemonicMarker(QString text)
{
    // Each '&' goes; the character after it stays, a second '&' too.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'&')
            text.remove(i, 1);
    return text;
}

/// The key that reaches a caption's control by its mnemonic ("Alt+G"), or nothing.
inline QString mnemonicKeyOf(const QString &text)
{
    return QKeySequence::mnemonic(text).toString(QKeySequence::NativeText);
}

} // namespace lm::design::widgets
