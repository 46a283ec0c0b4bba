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

/// The key that reaches a caption's control by its mnemonic, the letter as the caption writes
/// it ("Alt+ś"), or nothing, as Qt tells it.
inline QString mnemonicKeyOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text[i + 1];
        ++i;
    }
    return QString();
}

} // namespace lm::design::widgets
