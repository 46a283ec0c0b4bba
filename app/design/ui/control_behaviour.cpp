#include "app/design/ui/control_behaviour.h"

#include "app/design/ui/widget_helpers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace lm::design::widgets {

namespace {

/// Where the '&' that marks `text`'s mnemonic letter stands (a doubled "&&" is a plain '&'), or
/// -1 when it has none.
qsizetype mnemonicMarker(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return i;
        ++i;
    }
    return -1;
}

/// `text` as a reader speaks it: without its mnemonic marker, "&&" as "&".
QString withoutMnemonic(const QString &text)
{
    QString plain = text;
    if (const qsizetype marker = mnemonicMarker(plain); marker >= 0)
        plain.remove(marker, 1);
    return plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

/// The key that reaches the control by its mnemonic, the letter as the caption writes it
/// ("Alt+ś"), or nothing.
QString mnemonicKey(const QString &text)
{
    const qsizetype marker = mnemonicMarker(text);
    return marker >= 0 ? QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text[marker + 1]
                       : QString();
}

/// The style's description of an option or a check box, which only the button itself may make.
/// A pointer to its member, named through a class derived from it, is the one way to ask for it.
template <typename Button>
struct StyleOptionOf : Button
{
    static QStyleOptionButton of(const Button &button)
    {
        QStyleOptionButton option;
        (button.*(&StyleOptionOf::initStyleOption))(&option);
        return option;
    }
};

/// What a screen reader is told of an option or a check box: what Qt tells (its role, name,
/// states, its click area, the one action Toggle, the relations), but Toggle, and Press too,
/// click it, so that the handlers run as for any other change by the user.
class CheckableAccessible : public QAccessibleWidget
{
public:
    explicit CheckableAccessible(QAbstractButton *button)
        : QAccessibleWidget(button)
    {
        // What the button controls: whoever follows its checked state.
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QAccessible::Role role() const override
    {
        if (!button()->isCheckable())
            return QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonic(button()->text());
        } else if (t == QAccessible::Accelerator) {
            text = mnemonicKey(button()->text());
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton *b = button();
        if (b->isCheckable())
            state.checkable = true;
        const auto *box = qobject_cast<const QCheckBox *>(b);
        if (b->isChecked())
            state.checked = true;
        else if (box && box->checkState() == Qt::PartiallyChecked)
            state.checkStateMixed = true;
        if (b->isDown())
            state.pressed = true;
        return state;
    }

    /// The area a click checks, on the screen.
    QRect rect() const override
    {
        QAbstractButton *b = button();
        if (!b->isVisible())
            return QRect();
        QRect area;
        if (const auto *box = qobject_cast<const QCheckBox *>(b)) {
            const QStyleOptionButton option = StyleOptionOf<QCheckBox>::of(*box);
            area = b->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, b);
        } else if (const auto *radio = qobject_cast<const QRadioButton *>(b)) {
            const QStyleOptionButton option = StyleOptionOf<QRadioButton>::of(*radio);
            area = b->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, b);
        } else {
            return QAccessibleWidget::rect();
        }
        area.translate(b->mapToGlobal(QPoint(0, 0)));
        return area;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != toggleAction() && actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // As a click: nothing while the button or a frame it stands in is disabled.
        if (widget()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {QKeySequence::mnemonic(button()->text()).toString()};
        return {};
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

/// What a screen reader is told of a `Pressable` control: a push button whose Press does what a
/// click does, checkable when it is one of a set of choices. Asked anew on every call, as the
/// control may become pressable after the reader first met it, and as a widget being destroyed
/// is no longer one.
class PressableAccessible : public QAccessibleWidget
{
public:
    explicit PressableAccessible(QWidget *control)
        : QAccessibleWidget(control)
    {}

    QAccessible::Role role() const override
    {
        return pressable() ? QAccessible::Button : QAccessibleWidget::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const Pressable *control = pressable()) {
            if (const std::optional<bool> chosen = control->chosen()) {
                state.checkable = true;
                state.checked = *chosen;
            }
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (pressable() && widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // As a click: nothing while the control or a frame it stands in is disabled.
        if (Pressable *control = pressable(); control && widget()->isEnabled())
            control->press();
    }

private:
    Pressable *pressable() const
    {
        auto *control = dynamic_cast<Pressable *>(widget());
        return control && control->isPressable() ? control : nullptr;
    }
};

bool isOption(const QObject *object)
{
    return qobject_cast<const QCheckBox *>(object) || qobject_cast<const QRadioButton *>(object);
}

QAccessibleInterface *controlInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *control = static_cast<QWidget *>(object);
    // Qt asks for each class up the object's chain, the object's own first: a Pressable is
    // settled by its own class, an option by Qt's class of options, which Qt's own interface
    // would answer otherwise.
    if (className == QLatin1String(object->metaObject()->className())
        && dynamic_cast<Pressable *>(control))
        return new PressableAccessible(control);
    if ((className == QLatin1String("QCheckBox") || className == QLatin1String("QRadioButton"))
        && isOption(object))
        return new CheckableAccessible(static_cast<QAbstractButton *>(control));
    return nullptr;
}

/// Enter on a focused button presses it (see the header). A check box or an option is no such
/// button: Enter there, as in a box, is the window's.
class EnterPressesFocusedButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // The key goes to the focus first, then up to the window: only the focus is pressed.
        if (widget->window()->focusWidget() != widget || !widget->isEnabled())
            return false;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->isCheckable())
                return false;
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
        if (auto *control = dynamic_cast<Pressable *>(widget);
            control && control->isPressable() && !control->chosen()) {
            if (!key->isAutoRepeat())
                control->press();
            return true;
        }
        return false;
    }
};

} // namespace

void installControlBehaviour()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    // One filter for each application object (a test may make a new one).
    static QPointer<EnterPressesFocusedButton> filter;
    if (filter && filter->parent() == application)
        return;
    filter = new EnterPressesFocusedButton(application);
    application->installEventFilter(filter);

    // Asked after Qt's own, which QApplication installed, so asked first.
    QAccessible::installFactory(controlInterface);
    // An option made before this (a window builds its controls before its title bar) was told
    // by Qt's interface, which Qt keeps: it is made anew.
    for (QWidget *w : QApplication::allWidgets()) {
        if (!isOption(w))
            continue;
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(w);
        if (told && !dynamic_cast<CheckableAccessible *>(told))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
    }
}

} // namespace lm::design::widgets
