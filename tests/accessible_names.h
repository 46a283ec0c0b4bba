#pragma once

// What a screen reader on Linux speaks for the controls of a window. Qt hands the bus a
// control's name and, apart from it, the labels that label it by relation (a label whose buddy
// it is, and the titled frame it stands in). A drop-down list's name is its current value
// there, so a list is known only by its labels; a frame's title introduces the group and is no
// name of the control's own.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lm::test {

/// The name Qt gives the bus for `w` (a list's is its value).
inline QString spokenName(QWidget *w)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(w);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

/// The texts of the labels that label `w` by relation, its frame's title left out.
inline QStringList labelsByRelation(QWidget *w)
{
    QStringList labels;
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(w);
    if (!spoken)
        return labels;
    for (const auto &[label, relation] : spoken->relations(QAccessible::Label)) {
        if (!label || qobject_cast<QGroupBox *>(label->object()))
            continue;
        labels.push_back(label->text(QAccessible::Name));
    }
    return labels;
}

/// What a reader says `w` is, without the title of the frame it stands in: its own name, or
/// where that is empty, only the frame's title or (for a list) its value, its labels.
inline QString spokenLabel(QWidget *w)
{
    const QString labels = labelsByRelation(w).join(QLatin1Char(' '));
    if (qobject_cast<QComboBox *>(w))
        return labels;
    QString name = spokenName(w);
    const auto *frame = qobject_cast<QGroupBox *>(w->parentWidget());
    if (frame && w->accessibleName().isEmpty() && name == frame->title())
        name.clear();
    return name.isEmpty() ? labels : name;
}

/// Whether `w` is something a user acts on: a button, option, box, list, slider, or any other
/// widget that takes the focus (a picture that answers a click and the keyboard).
inline bool isControl(QWidget *w)
{
    if (const auto *frame = qobject_cast<QGroupBox *>(w))
        return frame->isCheckable();
    if (qobject_cast<QLabel *>(w))
        return w->focusPolicy() != Qt::NoFocus;
    // A list's own line, a spin box's line and the like are parts of their control.
    if (qobject_cast<QLineEdit *>(w)
        && (qobject_cast<QComboBox *>(w->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
        return false;
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
           || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
           || qobject_cast<QAbstractSlider *>(w) || w->focusPolicy() != Qt::NoFocus;
}

/// The controls of `window` itself (not of its pop-ups) that a user sees now.
inline std::vector<QWidget *> shownControls(QWidget &window)
{
    std::vector<QWidget *> controls;
    for (QWidget *w : window.findChildren<QWidget *>())
        if (w->window() == &window && w->isVisibleTo(&window) && isControl(w))
            controls.push_back(w);
    return controls;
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
        EXPECT_EQ(spokenLabel(control), control->accessibleName());
    }
}

/// Every control `window` shows now is spoken with a name of its own, and no two controls of
/// `window`, shown or hidden, are spoken alike. A caption speaks its own text and is no
/// control: two unit labels "mm" are no fault. Nor is a frame.
inline void expectNoSharedSpokenNames(QWidget &window)
{
    for (QWidget *w : shownControls(window))
        EXPECT_FALSE(spokenLabel(w).isEmpty())
            << window.objectName().toStdString() << ": " << w->objectName().toStdString() << " ("
            << w->metaObject()->className() << ") has no spoken name";

    std::map<QString, std::vector<std::string>> speakers;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || !isControl(w))
            continue;
        const QString name = spokenLabel(w);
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
