/*
 * Chooses the interfaces by which a screen reader reads line edits, combo boxes and labels. The
 * factory picks one by the class name Qt asks with; the installer registers that factory once,
 * then drops the interfaces of another kind that existing widgets already had, so that the next
 * question makes them anew.
 */
#include "app/design/widgets/text_interfaces.h"

#include "app/design/widgets/box_accessible.h"
#include "app/design/widgets/caption_accessible.h"
#include "app/design/widgets/list_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace lm::design::widgets {

namespace {

bool toldHere(QAccessibleInterface *told)
{
    return dynamic_cast<BoxAccessible *>(told) || dynamic_cast<ListAccessible *>(told)
           || dynamic_cast<CaptionAccessible *>(told);
}

} // namespace

QAccessibleInterface *textInterfaceFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QLineEdit")) {
        // A spin box's line is read through its spin box, as in Qt.
        if (object->objectName() == QLatin1String("qt_spinbox_lineedit"))
            return nullptr;
        // The static casts here rest on `className` being the object's own class or one of its
        // bases.
        return new BoxAccessible(static_cast<QLineEdit *>(object));
    }
    if (className == QLatin1String("QComboBox"))
        return new ListAccessible(static_cast<QComboBox *>(object));
    if (className == QLatin1String("QLabel"))
        return new CaptionAccessible(static_cast<QLabel *>(object));
    return nullptr;
}

void installTextInterfaces()
{
    // Returning before the flag is set lets a later call, made once QApplication exists, still
    // install.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Qt keeps its factories for the whole program.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(textInterfaceFactory);
    for (QWidget *w : QApplication::allWidgets()) {
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w)
            && !qobject_cast<QLabel *>(w))
            continue;
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(w);
        // A spin box's line is dropped here too, but the factory declines it again.
        if (told && !toldHere(told))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
    }
}

} // namespace lm::design::widgets
