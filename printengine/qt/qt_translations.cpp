#include "printengine/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lm::print {

QTranslator *installPolishQtTranslations(const QString &folder)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Owned by the application, so it lives as long as the windows it translates.
    auto *translator = new QTranslator(app);
    if (!translator->load(QString::fromLatin1(kQtPolishTranslations), from)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace lm::print
