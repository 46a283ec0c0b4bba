#pragma once

// A window of options, check boxes and push buttons in the states the program's windows put them
// in, and all a screen reader is told of each of them but what its actions do. Built in the tests
// with the program's control behaviour installed, and by `qt_told_controls` with Qt's own
// interfaces, so that the two can be compared.

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>
#include <string>

namespace lm::test {

/// Fills `window` with the controls (at a fixed place on the screen) and shows it.
inline void buildToldControls(QWidget &window)
{
    window.setObjectName(QStringLiteral("window"));
    auto *layout = new QVBoxLayout(&window);
    auto *group = new QGroupBox(QStringLiteral("Podparcie"), &window);
    group->setObjectName(QStringLiteral("group"));
    auto *inGroup = new QVBoxLayout(group);
    const auto add = [](QLayout *in, QWidget *control, const char *name) {
        control->setObjectName(QString::fromLatin1(name));
        in->addWidget(control);
        return control;
    };

    auto *chosen = new QRadioButton(QStringLiteral("Poprzez &środnik && pas"));
    add(inGroup, chosen, "chosen");
    chosen->setChecked(true);
    add(inGroup, new QRadioButton(QStringLiteral("Poprzez &pas")), "other");
    auto *off = new QRadioButton(QStringLiteral("Wyłączona"));
    add(inGroup, off, "disabled option");
    off->setEnabled(false);

    auto *ticked = new QCheckBox(QStringLiteral("Sprawdź &nośność"));
    add(layout, ticked, "ticked");
    ticked->setChecked(true);
    auto *box = new QLineEdit;
    add(layout, box, "controlled box");
    // The box follows the tick: a controlling relation.
    QObject::connect(ticked, &QCheckBox::toggled, box, &QLineEdit::setEnabled);

    auto *named = new QCheckBox(QStringLiteral("Promienie"));
    add(layout, named, "named");
    named->setAccessibleName(QStringLiteral("Promienie gięcia równe"));
    named->setAccessibleDescription(QStringLiteral("Wszystkie promienie jednakowe"));
    named->setToolTip(QStringLiteral("Promienie wewnętrzne"));

    auto *mixed = new QCheckBox(QStringLiteral("Częściowo"));
    add(layout, mixed, "mixed");
    mixed->setTristate(true);
    mixed->setCheckState(Qt::PartiallyChecked);

    auto *caption = new QLabel(QStringLiteral("&Język:"));
    add(layout, caption, "caption");
    auto *labelled = new QCheckBox(QStringLiteral("Angielski"));
    add(layout, labelled, "labelled");
    caption->setBuddy(labelled);

    auto *hidden = new QCheckBox(QStringLiteral("Ukryta"));
    add(layout, hidden, "hidden");
    hidden->hide();

    auto *back = new QPushButton(QStringLiteral("&Wróć"));
    add(layout, back, "back button");
    // The box follows the clicks: a controlling relation.
    QObject::connect(back, &QPushButton::clicked, box, &QLineEdit::clear);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    add(layout, ok, "default button");
    ok->setDefault(true);
    auto *picture = new QPushButton;
    add(layout, picture, "picture button");
    picture->setAccessibleName(QStringLiteral("Akceptuj dane przekroju"));
    picture->setToolTip(QStringLiteral("Akceptuj dane przekroju"));
    auto *grey = new QPushButton(QStringLiteral("Oblicz"));
    add(layout, grey, "disabled button");
    grey->setEnabled(false);
    auto *menu = new QPushButton(QStringLiteral("Więcej"));
    add(layout, menu, "menu button");
    menu->setMenu(new QMenu(menu));
    auto *unseen = new QPushButton(QStringLiteral("Ukryty"));
    add(layout, unseen, "hidden button");
    unseen->hide();

    window.setGeometry(120, 80, 360, 600);
    window.show();
    window.activateWindow();
    chosen->setFocus(Qt::OtherFocusReason);
}

/// The name by which a description refers to `told`'s widget.
inline std::string referredAs(QAccessibleInterface *told)
{
    if (!told || !told->object())
        return "(none)";
    return told->object()->objectName().toStdString();
}

/// Everything a reader is told of `control` but the effect of its actions, a line for each.
inline std::string describeTold(QWidget *control)
{
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(control);
    if (!told)
        return control->objectName().toStdString() + ": not told\n";
    std::string out = control->objectName().toStdString() + ":\n";
    const auto line = [&out](const std::string &what, const QString &value) {
        out += "  " + what + " = " + value.toStdString() + "\n";
    };
    line("role", QString::number(told->role()));
    const std::pair<const char *, QAccessible::Text> texts[] = {
        {"name", QAccessible::Name},
        {"description", QAccessible::Description},
        {"value", QAccessible::Value},
        {"help", QAccessible::Help},
        {"accelerator", QAccessible::Accelerator},
    };
    for (const auto &[what, text] : texts)
        line(what, told->text(text));
    const QAccessible::State state = told->state();
    quint64 bits = 0;
    static_assert(sizeof(state) == sizeof(bits));
    std::memcpy(&bits, &state, sizeof(bits));
    line("states", QString::number(bits, 16));
    const QRect area = told->rect();
    line("area",
         QStringLiteral("%1,%2 %3x%4")
             .arg(area.x())
             .arg(area.y())
             .arg(area.width())
             .arg(area.height()));
    for (const auto &[other, relation] : told->relations())
        line("relation " + QString::number(relation, 16).toStdString(),
             QString::fromStdString(referredAs(other)));
    line("parent", QString::fromStdString(referredAs(told->parent())));
    line("children", QString::number(told->childCount()));
    line("interfaces",
         QStringLiteral("text %1, editable %2, value %3, action %4")
             .arg(told->textInterface() != nullptr)
             .arg(told->editableTextInterface() != nullptr)
             .arg(told->valueInterface() != nullptr)
             .arg(told->actionInterface() != nullptr));
    if (QAccessibleActionInterface *actions = told->actionInterface()) {
        const QStringList names = actions->actionNames();
        line("actions", names.join(u','));
        QStringList asked = names;
        for (const QString &also : {QAccessibleActionInterface::pressAction(),
                                    QAccessibleActionInterface::toggleAction(),
                                    QAccessibleActionInterface::setFocusAction()})
            if (!asked.contains(also))
                asked << also;
        for (const QString &action : asked) {
            line("keys of " + action.toStdString(),
                 actions->keyBindingsForAction(action).join(u','));
            line("described " + action.toStdString(), actions->localizedActionDescription(action));
        }
    }
    return out;
}

/// `describeTold` of every option, check box and push button of `window`, in the order they
/// were made.
inline std::string describeToldControls(QWidget &window)
{
    std::string out;
    for (QWidget *w : window.findChildren<QWidget *>())
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)
            || qobject_cast<QPushButton *>(w))
            out += describeTold(w);
    return out;
}

} // namespace lm::test
