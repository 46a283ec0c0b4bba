#pragma once

// Qt's own windows (the print and save dialogs, the standard buttons of message boxes) in
// Polish, the language of the programs' own texts. Both lamina and imprima install them at start.

#include <QString>

class QTranslator;

namespace lm::print {

/// The name of Qt's Polish translations of its own windows, in Qt's translations folder.
inline constexpr const char *kQtPolishTranslations = "qtbase_pl";

/// Installs qtbase_pl.qm from `folder` (empty: Qt's own translations folder) into the running
/// application and returns the translator, which the application owns. Nothing when the file is
/// not there or does not load: Qt's windows then stay in English and the program starts all the
/// same.
QTranslator *installPolishQtTranslations(const QString &folder = QString());

} // namespace lm::print
