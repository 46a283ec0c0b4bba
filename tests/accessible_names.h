#pragma once

// What a screen reader speaks for the controls of a window: a control whose face is a picture
// speaks the name it was given, and no two controls of one window speak the same name.

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lm::test {

/// The name a screen reader speaks for `w`.
inline QString spokenName(QWidget *w)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(w);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

/// Each of `objectNames` is a control of `window` that shows a picture instead of words: it
/// has a tooltip and a name of its own, and a reader speaks that name, not the title of the
/// frame it stands in.
inline void expectPictureControlsNamed(QWidget &window,
                                       const std::vector<const char *> &objectNames)
{
    for (const char *objectName : objectNames) {
        SCOPED_TRACE(window.objectName().toStdString() + " " + objectName);
        const QList<QWidget *> found =
            window.findChildren<QWidget *>(QString::fromUtf8(objectName));
        ASSERT_EQ(found.size(), 1);
        QWidget *control = found.front();
        EXPECT_FALSE(control->toolTip().isEmpty());
        EXPECT_FALSE(control->accessibleName().isEmpty());
        EXPECT_EQ(spokenName(control), control->accessibleName());
    }
}

/// No two controls of `window`, shown or hidden, speak the same name. A caption speaks its
/// own text and is no control: two unit labels "mm" are no fault. Nor is a frame, whose title
/// a reader speaks as the group of what it holds, and for the one box it may hold alone.
inline void expectNoSharedSpokenNames(QWidget &window)
{
    std::map<QString, std::vector<std::string>> speakers;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const auto *frame = qobject_cast<QGroupBox *>(w);
        if (qobject_cast<QLabel *>(w) || (frame && !frame->isCheckable()))
            continue;
        // Its own name where it has one: on Linux Qt speaks a list by its value even then.
        const QString name = w->accessibleName().isEmpty() ? spokenName(w) : w->accessibleName();
        if (!name.isEmpty())
            speakers[name].push_back(w->objectName().toStdString() + " ("
                                     + w->metaObject()->className() + ")");
    }
    for (const auto &[name, controls] : speakers) {
        if (controls.size() < 2)
            continue;
        std::string list;
        for (const std::string &c : controls)
            list += " " + c;
        ADD_FAILURE() << window.objectName().toStdString() << ": \"" << name.toStdString()
                      << "\" is spoken for" << list;
    }
}

} // namespace lm::test
