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
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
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

/// Where the keys typed go, as the bus tells it: the focus widget, or the part of it that Qt
/// names its focus child (an editable list's line edit, whose text changes a reader reads out).
inline QAccessibleInterface *focusOnTheBus()
{
    QWidget *focus = QApplication::focusWidget();
    QAccessibleInterface *at = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    while (at) {
        QAccessibleInterface *inner = at->focusChild();
        if (!inner || inner == at)
            break;
        at = inner;
    }
    return at;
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

/// What Orca says `w` is called: the names of the labels that label it by relation (its
/// frame's title left out) when it has any, else its own name. Orca takes a caption before the
/// control's own name.
inline QString heardName(QWidget *w)
{
    const QStringList labels = labelsByRelation(w);
    return labels.isEmpty() ? spokenName(w) : labels.join(QLatin1Char(' '));
}

/// The layout within `layout` that holds `w` itself, or nullptr.
inline QLayout *layoutHolding(QLayout *layout, const QWidget *w)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w)
            return layout;
        if (QLayout *inner = layoutHolding(item->layout(), w))
            return inner;
    }
    return nullptr;
}

/// The unit shown just after `box` in the row it stands in ("mm", "N/mm²", "kNm", "°"): the
/// label that comes next in its layout, when that label reads as a unit; otherwise nothing.
inline QString unitShownBeside(QWidget *box)
{
    QWidget *parent = box->parentWidget();
    QLayout *layout = parent ? layoutHolding(parent->layout(), box) : nullptr;
    if (!layout)
        return {};
    QWidget *next = nullptr;
    const int at = layout->indexOf(box);
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        if (QLayoutItem *item = grid->itemAtPosition(row, column + columns))
            next = item->widget();
    } else if (auto *line = qobject_cast<QBoxLayout *>(layout);
               line && (line->direction() == QBoxLayout::LeftToRight)) {
        for (int i = at + 1; i < line->count() && !next; ++i)
            next = line->itemAt(i)->widget();
    }
    const auto *unit = qobject_cast<QLabel *>(next);
    if (!unit)
        return {};
    static const QStringList units{QStringLiteral("mm"),
                                   QStringLiteral("N/mm²"),
                                   QStringLiteral("kN"),
                                   QStringLiteral("kNm"),
                                   QStringLiteral("kN/m"),
                                   QStringLiteral("°")};
    const QString text = unit->text().trimmed();
    return units.contains(text) ? text : QString();
}

/// Whether `w` is something a user acts on: a button, option, box, list, slider, or any other
/// widget that takes the focus (a picture that answers a click and the keyboard).
inline bool isControl(QWidget *w)
{
    if (const auto *frame = qobject_cast<QGroupBox *>(w))
        return frame->isCheckable();
    if (qobject_cast<QLabel *>(w))
        return w->focusPolicy() != Qt::NoFocus;
    // A list's own line, a spin box's line and the like are parts of their control (an editable
    // list's line is checked with its list, expectNoSharedSpokenNames).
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

/// Every box `window` shows with a unit beside it is heard with that unit, "[mm]": its own name,
/// and the name of every label that labels it. A box with a name of its own is heard by it.
/// Returns how many boxes with a unit were found.
inline int expectBoxesHeardWithTheirUnits(QWidget &window)
{
    int withUnits = 0;
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        if (box->window() != &window || !box->isVisibleTo(&window) || !isControl(box))
            continue;
        const std::string where =
            window.objectName().toStdString() + ": " + box->objectName().toStdString();
        if (!box->accessibleName().isEmpty()) {
            EXPECT_EQ(heardName(box).toStdString(), spokenName(box).toStdString()) << where;
        }
        const QString unit = unitShownBeside(box);
        if (unit.isEmpty())
            continue;
        ++withUnits;
        const QString heard = QLatin1Char('[') + unit + QLatin1Char(']');
        EXPECT_TRUE(spokenName(box).endsWith(heard))
            << where << " is named \"" << spokenName(box).toStdString() << "\"";
        for (const QString &label : labelsByRelation(box)) {
            EXPECT_TRUE(label.endsWith(heard))
                << where << " is labelled \"" << label.toStdString() << "\"";
        }
    }
    return withUnits;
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
/// control: two unit labels "mm" are no fault. Nor is a frame. An editable list is typed in a
/// line edit of its own, where the keyboard stands and which the bus shows as a text box apart,
/// with no label beside it: that line edit is spoken as its list is.
inline void expectNoSharedSpokenNames(QWidget &window)
{
    for (QWidget *w : shownControls(window)) {
        EXPECT_FALSE(spokenLabel(w).isEmpty())
            << window.objectName().toStdString() << ": " << w->objectName().toStdString() << " ("
            << w->metaObject()->className() << ") has no spoken name";
        if (auto *list = qobject_cast<QComboBox *>(w); list && list->lineEdit()) {
            EXPECT_EQ(spokenLabel(list->lineEdit()).toStdString(), spokenLabel(list).toStdString())
                << window.objectName().toStdString() << ": the line edit of "
                << list->objectName().toStdString() << " is not spoken as its list";
        }
    }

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

/// Whether `layout` or a layout within it holds `w`.
inline bool layoutHolds(QLayout *layout, const QWidget *w)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w || layoutHolds(item->layout(), w))
            return true;
    }
    return false;
}

/// The labels of `window` that only a reader hears: a label that labels a control by relation,
/// with the control's own name, and stands in no layout, so that it has no place on the screen.
inline std::vector<QLabel *> labelsOutOfSight(QWidget &window)
{
    std::vector<QLabel *> labels;
    for (QLabel *l : window.findChildren<QLabel *>()) {
        if (l->window() != &window || !l->buddy() || !l->parentWidget()
            || l->text() != l->buddy()->accessibleName())
            continue;
        if (!layoutHolds(l->parentWidget()->layout(), l))
            labels.push_back(l);
    }
    return labels;
}

/// `window`, shown, has `count` labels that only a reader hears, and none of them is seen: none
/// is visible, and the window looks the same with all of them hidden.
inline void expectLabelsOutOfSightUnseen(QWidget &window, std::size_t count)
{
    const std::vector<QLabel *> labels = labelsOutOfSight(window);
    EXPECT_EQ(labels.size(), count) << window.objectName().toStdString();
    for (QLabel *l : labels)
        EXPECT_FALSE(l->isVisibleTo(&window)) << window.objectName().toStdString() << ": \""
                                              << l->text().toStdString() << "\" is seen";
    const QImage seen = window.grab().toImage();
    std::vector<bool> hidden;
    for (QLabel *l : labels) {
        hidden.push_back(l->isHidden());
        l->hide();
    }
    EXPECT_TRUE(window.grab().toImage() == seen)
        << window.objectName().toStdString() << " looks otherwise with its unseen labels hidden";
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setHidden(hidden[i]);
}

} // namespace lm::test
