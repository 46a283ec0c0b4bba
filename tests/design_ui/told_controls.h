/*
 * Two builders fill a window with Qt widgets in fixed states, and two matching describers turn
 * what `QAccessible` answers about those widgets into plain text. A builder has to run first,
 * because the describers find the widgets again by walking the window's children. Object names tie
 * the two halves together: each described widget is headed by its name, and parents and relations
 * are referred to by it. The first pair covers buttons and uses `describeTold`; the second covers
 * boxes, labels, the tab bar and frames, and adds children, picture and text to the same
 * description. The lines come in a fixed order, so two outputs can be compared as strings.
 */
#pragma once

// A window of options, check boxes and push buttons in the states the program's windows put them
// in, and one of boxes, lists, captions, a tab bar and frames, and all a screen reader is told of
// each of them but what its actions do. Built in the tests with the program's control behaviour
// installed, and by `qt_told_controls` with Qt's own interfaces, so that the two can be compared.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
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
    // The widgets are created without a parent: adding one to a layout gives it to the widget the
    // layout belongs to, which then owns and deletes it. That adoption is also what makes it
    // findable through `findChildren` later.
    const auto add = [](QLayout *in, QWidget *control, const char *name) {
        control->setObjectName(QString::fromLatin1(name));
        in->addWidget(control);
        return control;
    };

    // A single & marks the next letter as the shortcut and && stands for one printed ampersand, so
    // this text has both: the letter is ś and the caption reads "środnik & pas".
    auto *chosen = new QRadioButton(QStringLiteral("Poprzez &środnik && pas"));
    add(inGroup, chosen, "chosen");
    chosen->setChecked(true);
    add(inGroup, new QRadioButton(QStringLiteral("Poprzez &pas")), "other");
    auto *off = new QRadioButton(QStringLiteral("Wyłączona"));
    add(inGroup, off, "disabled option");
    off->setEnabled(false);

    auto *ticked = new QCheckBox(QStringLiteral("Sprawdź &nośność"));
    add(layout, ticked, "ticked");
    // Ticked before the connection below exists, so this change does not reach the box. The box is
    // enabled by default, which already agrees with the tick.
    ticked->setChecked(true);
    // `describeToldControls` picks no line edits, so this box gets no entry of its own there. It
    // serves as the receiver of two signals and can show up by name in the relation lines.
    auto *box = new QLineEdit;
    add(layout, box, "controlled box");
    // The box follows the tick: a controlling relation.
    QObject::connect(ticked, &QCheckBox::toggled, box, &QLineEdit::setEnabled);

    auto *named = new QCheckBox(QStringLiteral("Promienie"));
    add(layout, named, "named");
    // Text, accessible name, description and tool tip all differ, so the output shows which of
    // them ends up as name, description or help.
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
    // The buddy links the caption to a check box that has a text of its own, so the name line
    // shows which of the two wins. The shortcut letter in the caption also leads to the check box.
    caption->setBuddy(labelled);

    auto *hidden = new QCheckBox(QStringLiteral("Ukryta"));
    add(layout, hidden, "hidden");
    // A child hidden explicitly stays hidden when its window is shown later, so the order of this
    // call and `window.show()` does not matter.
    hidden->hide();

    auto *back = new QPushButton(QStringLiteral("&Wróć"));
    add(layout, back, "back button");
    // The box follows the clicks: a controlling relation.
    QObject::connect(back, &QPushButton::clicked, box, &QLineEdit::clear);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    add(layout, ok, "default button");
    ok->setDefault(true);
    // It has neither text nor icon, so the accessible name set below is the only name the widget
    // itself can offer.
    auto *picture = new QPushButton;
    add(layout, picture, "picture button");
    picture->setAccessibleName(QStringLiteral("Akceptuj dane przekroju"));
    picture->setToolTip(QStringLiteral("Akceptuj dane przekroju"));
    auto *grey = new QPushButton(QStringLiteral("Oblicz"));
    add(layout, grey, "disabled button");
    grey->setEnabled(false);
    auto *menu = new QPushButton(QStringLiteral("Więcej"));
    add(layout, menu, "menu button");
    // `setMenu` does not take ownership, so the button is made the menu's parent to have it
    // deleted with the button.
    menu->setMenu(new QMenu(menu));
    auto *unseen = new QPushButton(QStringLiteral("Ukryty"));
    add(layout, unseen, "hidden button");
    unseen->hide();

    // The descriptions hold areas in screen coordinates, so place and size are fixed; otherwise
    // the same control would give different text from run to run.
    window.setGeometry(120, 80, 360, 600);
    window.show();
    // Activation is only requested here and the window system may grant it later. The focus set
    // below takes effect once the window is active, so the focus in the states can depend on that.
    window.activateWindow();
    chosen->setFocus(Qt::OtherFocusReason);
}

/// The name by which a description refers to `told`'s widget, its class where it has no name.
inline std::string referredAs(QAccessibleInterface *told)
{
    // An interface may stand for a part of a widget and have no object of its own. It gives
    // "(none)" just as a null one does, so that word does not prove nothing was there.
    if (!told || !told->object())
        return "(none)";
    const QString name = told->object()->objectName();
    return name.isEmpty() ? told->object()->metaObject()->className() : name.toStdString();
}

/// Everything a reader is told of `control` but the effect of its actions, a line for each.
inline std::string describeTold(QWidget *control)
{
    // `QAccessible` keeps and owns the interface it returns, so it is used here and not deleted.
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
    // An empty text still gets its line, so every description has the same five lines and a lost
    // text shows as an empty value, not as a missing line.
    for (const auto &[what, text] : texts)
        line(what, told->text(text));
    const QAccessible::State state = told->state();
    quint64 bits = 0;
    // `State` is a struct of one-bit fields with no conversion to a number. Its bytes are copied
    // whole, which is valid only while it is exactly 64 bits wide; another size stops the build
    // here. Printed in hexadecimal, bits 0 and 4 alone would read "11".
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
    // The comparisons with null print as 1 or 0, so a line such as "text 1, editable 0" tells
    // which interfaces the control offers.
    line("interfaces",
         QStringLiteral("text %1, editable %2, value %3, action %4")
             .arg(told->textInterface() != nullptr)
             .arg(told->editableTextInterface() != nullptr)
             .arg(told->valueInterface() != nullptr)
             .arg(told->actionInterface() != nullptr));
    if (QAccessibleActionInterface *actions = told->actionInterface()) {
        const QStringList names = actions->actionNames();
        line("actions", names.join(u','));
        // The three standard actions are asked about even where the control does not list them, to
        // show its answer then too. A control listing only press is asked about press, toggle and
        // set focus, each once.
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
    // The search goes down through all levels, so options inside the group box are found too. It
    // lists a parent's children in the order they were added, each followed by its own
    // descendants.
    for (QWidget *w : window.findChildren<QWidget *>())
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)
            || qobject_cast<QPushButton *>(w))
            out += describeTold(w);
    return out;
}

/// Fills `window` with boxes, lists, captions, a tab bar and frames (at a fixed place on the
/// screen) in the states the program's windows put them in, and shows it.
inline void buildToldTexts(QWidget &window)
{
    window.setObjectName(QStringLiteral("window"));
    auto *grid = new QGridLayout(&window);
    // Shared by reference with the lambdas below: each one advances it once after placing its
    // control, so every call takes a row of its own.
    int row = 0;
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // The label goes into the grid first and so comes before its control in the description. Only
    // the second `addWidget` advances `row`, which keeps the two side by side.
    const auto captioned = [&](const char *caption, const char *captionName, QWidget *control) {
        auto *label = new QLabel(QString::fromUtf8(caption));
        named(label, captionName);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
    };
    const auto alone = [&](QWidget *control) {
        grid->addWidget(control, row++, 1);
    };

    auto *length = new QLineEdit(QStringLiteral("6000"));
    named(length, "length");
    length->setToolTip(QStringLiteral("L"));
    length->setAlignment(Qt::AlignRight);
    captioned("&Długość elementu:", "length caption", length);
    auto *moment = new QLineEdit(QStringLiteral("12.5"));
    named(moment, "moment");
    moment->setAccessibleName(QStringLiteral("Moment krytyczny Mcr [kNm]"));
    captioned("Mcr", "moment caption", moment);
    auto *strength = new QLineEdit(QStringLiteral("200.0"));
    named(strength, "strength");
    strength->setAccessibleName(QString::fromUtf8("fyb [N/mm²]"));
    // `setValidator` leaves ownership with the caller, so the box is made the validator's parent.
    strength->setValidator(new QDoubleValidator(strength));
    captioned("f<sub>yb</sub> =", "strength caption", strength);
    // The leading and doubled spaces count as characters: the text has nine, at offsets 0 to 8,
    // and "Stal" begins at 5.
    auto *symbol = new QLineEdit(QStringLiteral(" 1A  Stal"));
    named(symbol, "symbol");
    symbol->setReadOnly(true);
    alone(symbol);
    auto *secret = new QLineEdit(QStringLiteral("abc"));
    named(secret, "password");
    secret->setEchoMode(QLineEdit::Password);
    alone(secret);
    auto *empty = new QLineEdit;
    named(empty, "placeholder");
    empty->setPlaceholderText(QStringLiteral("mm"));
    alone(empty);
    auto *off = new QLineEdit(QStringLiteral("5"));
    named(off, "disabled box");
    off->setEnabled(false);
    alone(off);
    alone(named(new QLabel(QStringLiteral("mm")), "unit"));
    // Without a buddy a label does not treat & as a shortcut mark, unlike the captions above.
    alone(named(new QLabel(QStringLiteral("&Stal && blacha")), "marked without buddy"));
    auto *picture = new QLabel;
    named(picture, "picture");
    QPixmap pixels(20, 10);
    // A new pixmap's contents are undefined until it is filled.
    pixels.fill(Qt::red);
    picture->setPixmap(pixels);
    picture->setToolTip(QStringLiteral("Schemat"));
    alone(picture);

    auto *profile = new QComboBox;
    named(profile, "profile");
    profile->addItems(
        {QStringLiteral("Ceownik"), QStringLiteral("Zetownik"), QStringLiteral("Sigma")});
    profile->setCurrentIndex(1);
    profile->setToolTip(QStringLiteral("Wybór kształtu profilu"));
    captioned("&Profil:", "profile caption", profile);
    auto *typed = new QComboBox;
    named(typed, "editable list");
    typed->addItems({QStringLiteral("S235"), QStringLiteral("S350")});
    // `lineEdit()` is null until the list is editable, so this must come before the line is named.
    // That inner line is a `QLineEdit` found by the search as well, so it gets its own description
    // beside the list's.
    typed->setEditable(true);
    typed->lineEdit()->setObjectName(QStringLiteral("editable list line"));
    alone(typed);

    auto *pages = new QTabWidget;
    named(pages, "pages");
    // The tab widget makes its bar itself. `describeToldTexts` picks the bar and not the tab
    // widget, so the bar needs a name of its own.
    pages->tabBar()->setObjectName(QStringLiteral("tab bar"));
    const char *titles[] = {"&Ogólne", "Przekrój", "Element"};
    for (const char *title : titles) {
        auto *page = new QWidget;
        page->setObjectName(QString::fromUtf8(title));
        pages->addTab(page, QString::fromUtf8(title));
    }
    pages->setTabToolTip(0, QStringLiteral("Dane ogólne"));
    pages->widget(1)->setAccessibleDescription(QStringLiteral("Wymiary przekroju"));
    // The first page added becomes current by itself; choosing the second one shows whether the
    // selected state follows the choice.
    pages->setCurrentIndex(1);
    grid->addWidget(pages, row++, 0, 1, 2);

    const auto frameOf = [&](const char *title, const char *name, bool withCaption) {
        auto *frame = new QGroupBox(QString::fromUtf8(title));
        named(frame, name);
        auto *inFrame = new QVBoxLayout(frame);
        if (withCaption)
            inFrame->addWidget(named(new QLabel(QStringLiteral("Podparcie pasa")), "in frame"));
        for (const char *option : {"Poprzez środnik", "Poprzez pas"}) {
            auto *button = new QRadioButton(QString::fromUtf8(option));
            // Both options of a frame get the same name, for example "frame of options option", so
            // only their texts tell them apart among the frame's children.
            button->setObjectName(QString::fromUtf8(name) + QStringLiteral(" option"));
            inFrame->addWidget(button);
        }
        grid->addWidget(frame, row++, 0, 1, 2);
        return frame;
    };
    frameOf("&Podparcie", "frame with a caption", true);
    frameOf("Kierunek", "frame of options", false);
    // A group box made checkable starts out checked, so its options stay enabled.
    frameOf("Usztywnienie", "checkable frame", false)->setCheckable(true);

    window.setGeometry(120, 80, 420, 900);
    window.show();
    window.activateWindow();
    length->setFocus(Qt::OtherFocusReason);
    // Selects two characters from offset 1, the "00" after "60", and leaves the caret at 3. It
    // comes after the focus is set, so that taking focus cannot change the selection.
    length->setSelection(1, 2);
}

/// A line of `told`'s answers to a reader who asks for the piece of `boundary` at `offset`.
inline QString
pieceTold(QAccessibleTextInterface *text,
          QString (QAccessibleTextInterface::*ask)(int, QAccessible::TextBoundaryType, int *, int *)
              const,
          int offset,
          QAccessible::TextBoundaryType boundary)
{
    // -9 is neither a position in a text nor one of the special offsets -1 and -2, so seeing it in
    // the output means the interface left that value unset.
    int start = -9, end = -9;
    const QString piece = (text->*ask)(offset, boundary, &start, &end);
    return QStringLiteral("'%1' %2-%3").arg(piece).arg(start).arg(end);
}

/// What `describeTold` tells of `control`, and besides its children and focus child, what its
/// text and its picture tell. A reader asks for the characters and the lines at the caret (-2),
/// at the end (-1) and within the text. (Qt's own search for a word at a text's end never ends:
/// the words are not asked here.)
inline std::string describeToldWhole(QWidget *control)
{
    std::string out = describeTold(control);
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(control);
    // `describeTold` has already written the "not told" line for this case.
    if (!told)
        return out;
    const auto line = [&out](const std::string &what, const QString &value) {
        out += "  " + what + " = " + value.toStdString() + "\n";
    };
    const auto area = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (int i = 0; i < told->childCount(); ++i) {
        QAccessibleInterface *kid = told->child(i);
        if (!kid) {
            line("child " + std::to_string(i), QStringLiteral("(none)"));
            continue;
        }
        // The copy below relies on the size check in `describeTold`.
        const QAccessible::State state = kid->state();
        quint64 bits = 0;
        std::memcpy(&bits, &state, sizeof(bits));
        // A child without an action interface prints "-", while one that has the interface but no
        // actions prints nothing, so the two can be told apart.
        QAccessibleActionInterface *actions = kid->actionInterface();
        line("child " + std::to_string(i),
             QStringLiteral("%1, role %2, name '%3', description '%4', states %5, area %6, "
                            "actions %7, index %8, parent %9")
                 .arg(QString::fromStdString(referredAs(kid)))
                 .arg(kid->role())
                 .arg(kid->text(QAccessible::Name), kid->text(QAccessible::Description))
                 .arg(bits, 0, 16)
                 .arg(area(kid->rect()))
                 .arg(actions ? actions->actionNames().join(u',') : QStringLiteral("-"))
                 .arg(told->indexOfChild(kid))
                 .arg(QString::fromStdString(referredAs(kid->parent()))));
    }
    line("focus child", QString::fromStdString(referredAs(told->focusChild())));
    line("image interface", QString::number(told->imageInterface() != nullptr));
    if (QAccessibleImageInterface *image = told->imageInterface()) {
        line("image description", image->imageDescription());
        line("image size",
             QStringLiteral("%1x%2")
                 .arg(image->imageSize().width())
                 .arg(image->imageSize().height()));
        line("image position",
             QStringLiteral("%1,%2")
                 .arg(image->imagePosition().x())
                 .arg(image->imagePosition().y()));
    }
    QAccessibleTextInterface *text = told->textInterface();
    // A control without a text interface ends here, so its description has none of the lines
    // below.
    if (!text)
        return out;
    const int count = text->characterCount();
    line("characters", QString::number(count));
    line("text", text->text(0, count));
    line("caret", QString::number(text->cursorPosition()));
    int start = -9, end = -9;
    text->selection(0, &start, &end);
    line("selection",
         QStringLiteral("%1 of %2-%3").arg(text->selectionCount()).arg(start).arg(end));
    // For "6000" the last offset is 4, just past the final character. In an empty text `count` is
    // 0, so offset 0 is asked twice and 1 lies beyond the end.
    for (const int offset : {-2, -1, 0, 1, count}) {
        const std::string at = " at " + std::to_string(offset);
        for (const auto &[kind, boundary] : {std::pair("character", QAccessible::CharBoundary),
                                             std::pair("line", QAccessible::LineBoundary)}) {
            line(kind + at,
                 pieceTold(text, &QAccessibleTextInterface::textAtOffset, offset, boundary));
            line(std::string(kind) + " before" + at,
                 pieceTold(text, &QAccessibleTextInterface::textBeforeOffset, offset, boundary));
            line(std::string(kind) + " after" + at,
                 pieceTold(text, &QAccessibleTextInterface::textAfterOffset, offset, boundary));
        }
        // Both still hold the previous answer, so they are reset to keep an unset value
        // recognisable.
        start = end = -9;
        const QString attributes = text->attributes(offset, &start, &end);
        line("attributes" + at, QStringLiteral("'%1' %2-%3").arg(attributes).arg(start).arg(end));
    }
    // Goes from character to rectangle and back: the centre of each area is asked for its offset,
    // which shows whether the two answers agree. An empty area has no usable centre and gets no
    // second line.
    for (int offset = 0; offset < count; ++offset) {
        const QRect shown = text->characterRect(offset);
        line("character area " + std::to_string(offset), area(shown));
        if (!shown.isEmpty())
            line("offset at " + std::to_string(offset),
                 QString::number(text->offsetAtPoint(shown.center())));
    }
    return out;
}

/// `describeToldWhole` of every box, list, caption, tab bar and frame of `window`, in the order
/// they were made.
inline std::string describeToldTexts(QWidget &window)
{
    std::string out;
    // Options inside the frames are not picked here; they can appear only as children in their
    // frame's entry.
    for (QWidget *w : window.findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QLabel *>(w) || qobject_cast<QTabBar *>(w)
            || qobject_cast<QGroupBox *>(w))
            out += describeToldWhole(w);
    return out;
}

} // namespace lm::test
