#include "app/design/widgets/control_behaviour.h"

#include "app/design/widgets/mnemonic_text.h"
#include "app/design/widgets/option_frame_accessible.h"
#include "app/design/widgets/option_tab_stop.h"
#include "app/design/widgets/reader_press.h"
#include "app/design/widgets/tab_bar_accessible.h"
#include "app/design/widgets/text_interfaces.h"
#include "app/design/widgets/widget_helpers.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>
#include <xcb/xcb.h>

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
/// window closes, and the reader could neither speak nor work it. As a click, it moves the focus
/// first (reader_press.h), and does nothing while the control or a frame it stands in is
/// disabled when it comes.
void clickFromEventLoop(QAbstractButton *button)
{
    QMetaObject::invokeMethod(
        button,
        [button] {
            pressAsTheMouseDoes(button, [button] {
                if (button->isEnabled())
                    button->click();
            });
        },
        Qt::QueuedConnection);
}

void pressFromEventLoop(QWidget *control)
{
    QMetaObject::invokeMethod(
        control,
        [control] {
            pressAsTheMouseDoes(control, [control] {
                auto *pressable = dynamic_cast<Pressable *>(control);
                if (pressable && pressable->isPressable() && control->isEnabled())
                    pressable->press();
            });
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
        // What the button controls: whoever follows its checked state, or its clicks.
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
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

/// What a screen reader is told of a push button: what Qt tells, but its Press clicks it as the
/// mouse does, the focus moved first (Qt's Press clicks it where the focus stands).
class PushButtonAccessible : public CheckableAccessible
{
public:
    explicit PushButtonAccessible(QPushButton *button)
        : CheckableAccessible(button)
    {}

    QAccessible::Role role() const override
    {
        return pushButton()->menu() ? QAccessible::ButtonMenu : CheckableAccessible::role();
    }

    QString text(QAccessible::Text t) const override
    {
        // The button Enter presses is told so.
        if (t == QAccessible::Accelerator && pushButton()->isDefault())
            return QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
        return CheckableAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = CheckableAccessible::state();
        if (pushButton()->isDefault())
            state.defaultButton = true;
        if (pushButton()->menu())
            state.hasPopup = true;
        return state;
    }

    QStringList actionNames() const override
    {
        if (!pushButton()->menu())
            return CheckableAccessible::actionNames();
        QStringList names;
        if (widget()->isEnabled())
            names << showMenuAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        QPushButton *button = pushButton();
        if (button->menu() && (actionName == pressAction() || actionName == showMenuAction())) {
            if (button->isEnabled())
                button->showMenu();
            return;
        }
        CheckableAccessible::doAction(actionName);
    }

private:
    QPushButton *pushButton() const { return static_cast<QPushButton *>(widget()); }
};

/// What a screen reader is told of a `Pressable` control: a push button whose Press does what a
/// click does; one of a set of choices (a sketch to pick) is told as an option, one choice among
/// its set, checked while it is the chosen one, whose one action is Toggle as an option's is: a
/// reader calls an action by its place among those told, so it never reaches the choice's Press,
/// which is taken only from a caller that names it. Asked anew on every call, as the control may
/// become pressable after the reader first met it, and as a widget being destroyed is no longer
/// one.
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
    if (className == QLatin1String("QPushButton") && qobject_cast<QPushButton *>(object))
        return new PushButtonAccessible(static_cast<QPushButton *>(control));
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

/// Tells a held Enter's repeats on the X server's own key events, before Qt makes a key event of
/// them and before any filter is asked. The server repeats a held key as a release and a press
/// with the same time; a press of Enter that follows the release of the same key within 30 of
/// the server's milliseconds is such a repeat however late the program reads it, and it is
/// taken away. No hand presses a key again that soon; a pair another program sends together
/// comes that far apart when the machine keeps it waiting between the two. Its times, unlike the
/// times events arrive, hold on a loaded machine, and no filter a screen reader's bridge puts on
/// the application, nor a window that opens meanwhile and takes the keys, comes between.
class EnterRepeatsOnTheServer : public QAbstractNativeEventFilter
{
public:
    EnterRepeatsOnTheServer() { lookUpEnterKeys(); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // Sent by another client (the high bit) or by the server alike.
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            m_mapStale = true;
            return false;
        }
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        const auto *key = static_cast<const xcb_key_press_event_t *>(message);
        const ServerKey last =
            std::exchange(m_last, {type == XCB_KEY_RELEASE, key->detail, key->time});
        if (type != XCB_KEY_PRESS || !last.release || last.code != key->detail)
            return false;
        // The server's clock is 32 bits of milliseconds and wraps around.
        const std::uint32_t since = key->time - last.time;
        if (since > quickestHand || (key->state & withModifier) != 0)
            return false;
        if (m_mapStale)
            lookUpEnterKeys();
        return m_enterKeys.count(key->detail) != 0;
    }

    /// Takes `code` as a key of Enter: Qt told a key event of Enter with it.
    void enterKeyIs(quint32 code)
    {
        if (code != 0 && code <= 0xff)
            m_enterKeys.insert(static_cast<std::uint8_t>(code));
    }

private:
    /// Asks the server which keys give Return or the keypad's Enter; without an X server there
    /// are only those Qt tells.
    void lookUpEnterKeys()
    {
        m_mapStale = false;
        const auto *x11 =
            qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return;
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const int first = setup->min_keycode;
        const int count = setup->max_keycode - first + 1;
        if (count <= 0)
            return;
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            connection,
            xcb_get_keyboard_mapping(
                connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr);
        if (!map)
            return;
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
        const int perKey = map->keysyms_per_keycode;
        const int told = xcb_get_keyboard_mapping_keysyms_length(map);
        for (int i = 0; i < told; ++i) {
            if (perKey > 0 && (symbols[i] == returnSymbol || symbols[i] == keypadEnterSymbol))
                m_enterKeys.insert(static_cast<std::uint8_t>(first + i / perKey));
        }
        std::free(map);
    }

    struct ServerKey
    {
        bool release = false;
        std::uint8_t code = 0;
        std::uint32_t time = 0;
    };

    static constexpr std::uint32_t quickestHand = 30; ///< milliseconds from a release to a press
    static constexpr xcb_keysym_t returnSymbol = 0xff0d;
    static constexpr xcb_keysym_t keypadEnterSymbol = 0xff8d;
    /// Shift, Control, Alt and the logo key: Enter with any of them is not Enter.
    static constexpr std::uint16_t withModifier =
        XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

    ServerKey m_last;                   ///< the last key event of the server
    std::set<std::uint8_t> m_enterKeys; ///< the key codes of Enter
    bool m_mapStale = false;            ///< the server's keyboard map changed since asked
};

/// Enter on a focused button presses it (see the header). A check box or an option is no such
/// button: Enter there, as in a box, is the window's. An Enter held down presses once: none of
/// its repeats reaches a control or a window, which would press its forward button, however
/// many windows the first press opens.
class EnterPressesFocusedButton : public QObject
{
public:
    explicit EnterPressesFocusedButton(QObject *parent)
        : QObject(parent)
    {
        // Native filters are asked before Qt makes a key event, so before every filter of
        // events; it takes itself off as it goes.
        QCoreApplication::instance()->installNativeEventFilter(&m_onTheServer);
    }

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
        // Its code is a key of Enter on the server, a screen reader's bridge's copy too.
        m_onTheServer.enterKeyIs(key->nativeScanCode());
        // On X the server's repeats are gone by now. Elsewhere a key from the windowing system
        // reaches its window once, before any control: the place to tell a repeat from a press
        // as it arrives. A screen reader's bridge hands the window a copy of a key it took,
        // later and without its time: that key passes.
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
    EnterRepeatsOnTheServer m_onTheServer;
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

    // Asked after Qt's own, which QApplication installed, so asked first.
    QAccessible::installFactory(controlInterface);
    installTextInterfaces();
    installOptionFrameInterface();
    installTabBarInterface();
    // An option or a push button made before this (a window builds its controls before its
    // title bar) was told by Qt's interface, which Qt keeps: it is made anew.
    for (QWidget *w : QApplication::allWidgets()) {
        if (!isOption(w) && !qobject_cast<QPushButton *>(w))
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
