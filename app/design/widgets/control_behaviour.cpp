#include "app/design/widgets/control_behaviour.h"

#include "app/design/widgets/mnemonic_text.h"
#include "app/design/widgets/option_frame_accessible.h"
#include "app/design/widgets/option_tab_stop.h"
#include "app/design/widgets/tab_bar_accessible.h"
#include "app/design/widgets/text_interfaces.h"
#include "app/design/widgets/widget_helpers.h"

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
#include <QTimer>

#include <optional>
#include <utility>

namespace lm::design::widgets {

namespace {

std::function<void(const QAccessibleEvent &)> &readerEventWatcher()
{
    static std::function<void(const QAccessibleEvent &)> watcher;
    return watcher;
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

/// A reader's action returns at once, as Qt's own Press of a push button does: the click comes
/// from the event loop. A handler that opens a window would otherwise hold the reader until that
/// window closes, and the reader could neither speak nor work it. As a click, it does nothing
/// while the control or a frame it stands in is disabled when it comes.
void clickFromEventLoop(QAbstractButton *button)
{
    QMetaObject::invokeMethod(
        button,
        [button] {
            if (button->isEnabled())
                button->click();
        },
        Qt::QueuedConnection);
}

void pressFromEventLoop(QWidget *control)
{
    QMetaObject::invokeMethod(
        control,
        [control] {
            auto *pressable = dynamic_cast<Pressable *>(control);
            if (pressable && pressable->isPressable() && control->isEnabled())
                pressable->press();
        },
        Qt::QueuedConnection);
}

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
                text = withoutMnemonicMarker(button()->text());
        } else if (t == QAccessible::Accelerator) {
            text = mnemonicKeyOf(button()->text());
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
        // A partly ticked box is also checked, as Qt tells it.
        if (box && box->checkState() == Qt::PartiallyChecked)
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
        clickFromEventLoop(button());
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {QKeySequence::mnemonic(button()->text()).toString()};
        return {};
    }

    /// Where a frame gathers its options apart from its other widgets, their part of it.
    QAccessibleInterface *parent() const override
    {
        QAccessibleInterface *set = optionSetOf(button());
        return set ? set : QAccessibleWidget::parent();
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

/// What a screen reader is told of a `Pressable` control: a push button whose Press does what a
/// click does; one of a set of choices is told as an option, one choice among its set, checked
/// while it is the chosen one, whose action is Toggle as an option's is. Asked anew on every call,
/// as the control may become pressable after the reader first met it, and as a widget being
/// destroyed is no longer one.
class PressableAccessible : public QAccessibleWidget
{
public:
    explicit PressableAccessible(QWidget *control)
        : QAccessibleWidget(control)
    {}

    QAccessible::Role role() const override
    {
        const Pressable *control = pressable();
        if (!control)
            return QAccessibleWidget::role();
        return control->chosen() ? QAccessible::RadioButton : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        // Its tip repeats its name: an option's description would be spoken after the name.
        if (t == QAccessible::Description && text == QAccessibleWidget::text(QAccessible::Name))
            return QString();
        return text;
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
        if (const Pressable *control = pressable(); control && widget()->isEnabled())
            names << (control->chosen() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        const Pressable *control = pressable();
        const bool choice = control && control->chosen();
        if (actionName != pressAction() && (actionName != toggleAction() || !choice)) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        pressFromEventLoop(widget());
    }

    /// Where a frame gathers its choices apart from its other widgets, their part of it.
    QAccessibleInterface *parent() const override
    {
        QAccessibleInterface *set = optionSetOf(widget());
        return set ? set : QAccessibleWidget::parent();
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

bool isEnter(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

/// Tells the presses of an Enter held down, its repeats, from the presses of a hand. X repeats a
/// held key as a release and at once a press, both with the time of the repeat; Qt flags such a
/// pair as a repeat only when the press already waits in its queue, which a loaded machine often
/// misses. A press that follows the release of the same key within a few milliseconds is one
/// whatever its flag: no hand is that quick.
class EnterRepeats
{
public:
    /// Whether the press or release `key` of Enter, as it reaches a window, repeats a press.
    bool repeats(const QKeyEvent &key)
    {
        if (key.type() == QEvent::KeyRelease) {
            if (!key.isAutoRepeat() && key.key() == m_key)
                m_releasedAt = key.timestamp();
            return key.isAutoRepeat();
        }
        const bool quick = m_releasedAt && key.key() == m_key && key.timestamp() != 0
                           && key.timestamp() - *m_releasedAt <= quickestHand;
        m_releasedAt.reset();
        if (key.isAutoRepeat() || quick)
            return true;
        m_key = key.key();
        return false;
    }

    void otherKeyPressed() { m_releasedAt.reset(); }

private:
    static constexpr quint64 quickestHand = 10; ///< milliseconds from a release to a new press

    int m_key = 0;                       ///< the key last pressed
    std::optional<quint64> m_releasedAt; ///< when it was released, while no press followed
};

/// Enter on a focused button presses it (see the header). A check box or an option is no such
/// button: Enter there, as in a box, is the window's. An Enter held down presses once: none of
/// its repeats reaches a control or a window, which would press its forward button, however
/// many windows the first press opens.
class EnterPressesFocusedButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isEnter(*key)) {
            // Another key between a release and a press: a hand moved.
            if (watched->isWindowType() && event->type() == QEvent::KeyPress)
                m_repeats.otherKeyPressed();
            return false;
        }
        // A key from the windowing system reaches its window once, before any control: the one
        // place to tell a repeat from a press. A screen reader's bridge hands the window a copy
        // of a key it took, later and without its time: that key was told apart as it came.
        if (watched->isWindowType())
            return (event->spontaneous() || key->timestamp() != 0) && m_repeats.repeats(*key);
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // A key sent straight to a control is told a repeat by its flag alone.
        if (key->isAutoRepeat())
            return true;
        auto *widget = static_cast<QWidget *>(watched);
        // The key goes to the focus first, then up to the window: only the focus is pressed.
        if (widget->window()->focusWidget() != widget || !widget->isEnabled())
            return false;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->isCheckable())
                return false;
            button->click();
            return true;
        }
        if (auto *control = dynamic_cast<Pressable *>(widget);
            control && control->isPressable() && !control->chosen()) {
            control->press();
            return true;
        }
        return false;
    }

private:
    EnterRepeats m_repeats;
};

/// Keeps the Enter filter ahead of the filter a screen reader's bridge puts on the application
/// once a reader listens (the last filter put on is asked first). That filter takes every key
/// and hands a copy on only when the reader has seen it, with no time left on it, so behind it
/// no repeat of Enter could be told from a press.
class KeepFilterFirst : public QAccessible::ActivationObserver
{
public:
    KeepFilterFirst() { QAccessible::installActivationObserver(this); }

    void keep(QObject *filter) { m_filter = filter; }

    void accessibilityActiveChanged(bool) override
    {
        // The bridge puts its filter on as it is told, which may come after this.
        QTimer::singleShot(0, m_filter, [filter = m_filter] {
            if (!filter)
                return;
            QCoreApplication::instance()->removeEventFilter(filter);
            QCoreApplication::instance()->installEventFilter(filter);
        });
    }

private:
    QPointer<QObject> m_filter;
};

} // namespace

void installControlBehaviour()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    keepOptionTabStopsOnChosen();
    // One filter for each application object (a test may make a new one).
    static QPointer<EnterPressesFocusedButton> filter;
    if (filter && filter->parent() == application)
        return;
    filter = new EnterPressesFocusedButton(application);
    application->installEventFilter(filter);
    static KeepFilterFirst keepFirst;
    keepFirst.keep(filter);

    // Asked after Qt's own, which QApplication installed, so asked first.
    QAccessible::installFactory(controlInterface);
    installTextInterfaces();
    installOptionFrameInterface();
    installTabBarInterface();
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

void tellReader(QAccessibleEvent &event)
{
    if (readerEventWatcher())
        readerEventWatcher()(event);
    QAccessible::updateAccessibility(&event);
}

void watchReaderEvents(std::function<void(const QAccessibleEvent &)> watcher)
{
    readerEventWatcher() = std::move(watcher);
}

} // namespace lm::design::widgets
