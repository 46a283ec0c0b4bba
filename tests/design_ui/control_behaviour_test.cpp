// An option is told to a reader as Qt tells it. Enter on a focused button presses that button in
// every window, as a click does; Enter in a box keeps pressing the window's forward button. (The
// run's dialogs are tried in tests/checks_ui/enter_key_test.cpp, the main window in
// main_window_test.cpp, the report window's toolbar in tests/report_ui.)

#include "app/design/widgets/control_behaviour.h"

#include "app/design/ui/picture_window.h"
#include "app/design/ui/user_steel_dialog.h"
#include "app/design/widgets/widget_helpers.h"
#include "app/report/ui/header_dialog_window.h"
#include "main_window_fixture.h"
#include "tests/option_actions.h"
#include "told_controls.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lm::design::test {
namespace {

/// A window with buttons, opened over a program folder with the fields it shows filled in.
struct ButtonWindow
{
    const char *name;
    std::function<std::unique_ptr<QDialog>(DesignData &, MessageBoxes &, const std::string &)> open;
    const char *forward; ///< the button Enter in a box presses
};

const std::vector<ButtonWindow> &buttonWindows()
{
    static const std::vector<ButtonWindow> windows{
        {"GM8",
         [](DesignData &d, MessageBoxes &m, const std::string &folder) {
             auto w = std::make_unique<GM8>(d, m, folder, std::string(LM_SOURCE_DIR) + "/data/");
             w->Text1()->setText(QStringLiteral("Stal S300"));
             w->Text2(0)->setText(QStringLiteral("300"));
             w->Text2(1)->setText(QStringLiteral("360"));
             return w;
         },
         "cmdOK"},
        {"BEX_Tytul",
         [](DesignData &d, MessageBoxes &m, const std::string &) {
             d.ReportHeaderLine1 = "Obiekt: hala";
             d.ReportHeaderLine2 = "Element: płatew";
             d.FirstPageNumber = 5;
             return std::make_unique<report::BEX_Tytul>(d, m);
         },
         "cmdOK"},
        {"LME_mi",
         [](DesignData &, MessageBoxes &, const std::string &) {
             return std::make_unique<LME_mi>(std::string(LM_SOURCE_DIR) + "/data/");
         },
         nullptr},
    };
    return windows;
}

/// What a window showed and held after a button or a key.
struct Outcome
{
    bool open = false;
    int result = 0;
    std::vector<std::string> shown;
    std::vector<std::string> messages;
    std::string header;
    bool steelSaved = false;

    bool operator==(const Outcome &) const = default;
};

class EnterOnAButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }

    /// Opens `window` afresh in a fresh folder, lets `act` work it, and tells what came of it.
    Outcome work(const ButtonWindow &window, const std::function<void(QDialog &)> &act)
    {
        ScratchFolder folder;
        DesignData d;
        RecordingMessageBoxes messages;
        auto w = window.open(d, messages, folder.path());
        w->show();
        act(*w);
        Outcome outcome{w->isVisible(), w->result(), lm::test::shownState(*w)};
        for (const auto &m : messages.shown)
            outcome.messages.push_back(m.text);
        outcome.header = d.ReportHeaderLine1 + "|" + d.ReportHeaderLine2 + "|"
                         + std::to_string(d.FirstPageNumber);
        outcome.steelSaved = std::filesystem::exists(folder.file("Istal.txt"));
        return outcome;
    }
};

TEST_F(EnterOnAButtonTest, EnterOnAFocusedButtonPressesItAsAClickDoes)
{
    for (const ButtonWindow &window : buttonWindows()) {
        std::vector<QString> buttons;
        work(window, [&](QDialog &w) {
            for (QPushButton *b : w.findChildren<QPushButton *>())
                if (b->isVisibleTo(&w) && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
                    buttons.push_back(b->objectName());
        });
        ASSERT_FALSE(buttons.empty()) << window.name;
        for (const QString &button : buttons) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                SCOPED_TRACE(std::string(window.name) + " " + button.toStdString()
                             + (key == Qt::Key_Enter ? ", keypad Enter" : ", Return"));
                const Outcome clicked = work(window, [&](QDialog &w) {
                    QTest::mouseClick(w.findChild<QPushButton *>(button), Qt::LeftButton);
                });
                const Outcome entered = work(window, [&](QDialog &w) {
                    auto *b = w.findChild<QPushButton *>(button);
                    b->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(
                        b, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                });
                EXPECT_EQ(entered, clicked);
                // A click does something: it closes the window, shows a message or changes
                // what the window shows or saves.
                const Outcome untouched = work(window, [](QDialog &) {});
                EXPECT_FALSE(clicked == untouched);
            }
        }
    }
}

TEST_F(EnterOnAButtonTest, EnterInABoxPressesTheForwardButton)
{
    for (const ButtonWindow &window : buttonWindows()) {
        if (!window.forward)
            continue;
        const Outcome forward = work(window, [&](QDialog &w) {
            QTest::mouseClick(w.findChild<QPushButton *>(QString::fromLatin1(window.forward)),
                              Qt::LeftButton);
        });
        std::vector<QString> boxes;
        work(window, [&](QDialog &w) {
            for (QLineEdit *box : w.findChildren<QLineEdit *>())
                if (box->isVisibleTo(&w) && box->isEnabled())
                    boxes.push_back(box->objectName());
        });
        ASSERT_FALSE(boxes.empty()) << window.name;
        for (const QString &box : boxes) {
            SCOPED_TRACE(std::string(window.name) + " " + box.toStdString());
            const Outcome entered = work(window, [&](QDialog &w) {
                auto *b = w.findChild<QLineEdit *>(box);
                b->setFocus(Qt::TabFocusReason);
                QTest::keyClick(b, Qt::Key_Return);
            });
            EXPECT_EQ(entered, forward);
        }
    }
}

// An option and a check box are told to a reader as Qt tells them (their actions aside): the
// role, the name as the caption reads with its mnemonic marker left out, the mnemonic's key, the
// checkable and checked states, the one action Toggle besides the focus, and the area a click
// reaches on the screen.
TEST(ControlBehaviour, AnOptionIsToldAsQtTellsIt)
{
    ensureApplication();
    QWidget window;
    auto *option = new QRadioButton(QStringLiteral("Poprzez &środnik && pas"), &window);
    auto *box = new QCheckBox(QStringLiteral("Sprawdź nośność"), &window);
    box->move(0, 40);
    window.show();
    widgets::installControlBehaviour();
    option->setChecked(true);

    QAccessibleInterface *toldOption = QAccessible::queryAccessibleInterface(option);
    QAccessibleInterface *toldBox = QAccessible::queryAccessibleInterface(box);
    ASSERT_TRUE(toldOption && toldBox);
    EXPECT_EQ(toldOption->role(), QAccessible::RadioButton);
    EXPECT_EQ(toldBox->role(), QAccessible::CheckBox);
    EXPECT_EQ(toldOption->text(QAccessible::Name), QStringLiteral("Poprzez środnik & pas"));
    EXPECT_EQ(toldOption->text(QAccessible::Accelerator), QStringLiteral("Alt+ś"));
    EXPECT_TRUE(toldBox->text(QAccessible::Accelerator).isEmpty());
    box->setAccessibleName(QStringLiteral("Sprawdzenie podpory"));
    EXPECT_EQ(toldBox->text(QAccessible::Name), QStringLiteral("Sprawdzenie podpory"));

    EXPECT_TRUE(toldOption->state().checkable);
    EXPECT_TRUE(toldOption->state().checked);
    EXPECT_TRUE(toldBox->state().checkable);
    EXPECT_FALSE(toldBox->state().checked);

    for (QAccessibleInterface *told : {toldOption, toldBox}) {
        const QStringList actions = told->actionInterface()->actionNames();
        EXPECT_EQ(actions.value(0), QAccessibleActionInterface::toggleAction());
        EXPECT_FALSE(actions.contains(QAccessibleActionInterface::pressAction()));
        const QRect area = told->rect();
        const QWidget *w = qobject_cast<QWidget *>(told->object());
        EXPECT_FALSE(area.isEmpty());
        EXPECT_TRUE(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(area));
    }
    option->setEnabled(false);
    EXPECT_FALSE(toldOption->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
}

// What Qt's own interface tells of an option or a check box, the program's tells too: role,
// texts, states, click area, relations, parent and children, interfaces, action names, their
// keys and descriptions. Only what the actions do may differ. Qt's is asked in a program that
// links Qt alone, so a later Qt that tells these otherwise shows here.
TEST(ControlBehaviour, AnOptionIsToldAsQtsOwnInterfaceTellsIt)
{
    ensureApplication();
    widgets::installControlBehaviour();
    QWidget window;
    lm::test::buildToldControls(window);
    QApplication::processEvents();
    const std::string ours = lm::test::describeToldControls(window);

    QProcess qt;
    qt.start(QStringLiteral(LM_QT_TOLD_CONTROLS), {});
    ASSERT_TRUE(qt.waitForFinished(120000)) << qt.errorString().toStdString();
    ASSERT_EQ(qt.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(qt.exitCode(), 0) << qt.readAllStandardError().toStdString();
    const std::string qts = qt.readAllStandardOutput().toStdString();
    ASSERT_NE(qts.find("chosen:"), std::string::npos) << qts;
    EXPECT_EQ(ours, qts);
}

// ---- A reader's action returns at once

/// A control of a window that a reader's action clicks, counting its clicks.
struct ActedControl
{
    const char *name;
    QString action;
    std::function<QWidget *(QWidget &parent, int &clicks)> make;
};

const std::vector<ActedControl> &actedControls()
{
    const auto counted = [](QAbstractButton *button, int &clicks) {
        QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
        return button;
    };
    static const std::vector<ActedControl> controls{
        {"check box, Toggle",
         QAccessibleActionInterface::toggleAction(),
         [counted](QWidget &parent, int &clicks) {
             return counted(new QCheckBox(QStringLiteral("Sprawdź"), &parent), clicks);
         }},
        {"check box, Press",
         QAccessibleActionInterface::pressAction(),
         [counted](QWidget &parent, int &clicks) {
             return counted(new QCheckBox(QStringLiteral("Sprawdź"), &parent), clicks);
         }},
        {"option, Toggle",
         QAccessibleActionInterface::toggleAction(),
         [counted](QWidget &parent, int &clicks) {
             return counted(new QRadioButton(QStringLiteral("Polski"), &parent), clicks);
         }},
        {"picture, Press",
         QAccessibleActionInterface::pressAction(),
         [](QWidget &parent, int &clicks) {
             return new widgets::PictureSwitch([&clicks] { ++clicks; }, &parent);
         }},
    };
    return controls;
}

// The reader's call returns before the click, which follows from the event loop, once; a control
// disabled by then, or its frame, is not clicked, nor one that is gone.
TEST(ReaderActionTest, ReturnsAtOnceAndTheClickFollowsFromTheEventLoop)
{
    ensureApplication();
    widgets::installControlBehaviour();
    for (const ActedControl &c : actedControls()) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *frame = new QWidget(&window);
        int clicks = 0;
        QWidget *control = c.make(*frame, clicks);
        window.show();
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(told && told->actionInterface());

        told->actionInterface()->doAction(c.action);
        EXPECT_EQ(clicks, 0) << "the reader's call returns before the click";
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 1) << "once";

        told->actionInterface()->doAction(c.action);
        control->setEnabled(false);
        QCoreApplication::processEvents();
        control->setEnabled(true);
        told->actionInterface()->doAction(c.action);
        frame->setEnabled(false);
        QCoreApplication::processEvents();
        frame->setEnabled(true);
        EXPECT_EQ(clicks, 1) << "disabled when the click would come";

        told->actionInterface()->doAction(c.action);
        delete control;
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 1);
    }
}

// A click that opens a window (a message, say) no longer holds the reader: its action returns
// before the window opens, and the window opens once the event loop runs.
TEST(ReaderActionTest, AClickThatOpensAWindowDoesNotHoldTheReader)
{
    ensureApplication();
    widgets::installControlBehaviour();
    QWidget window;
    auto *language = new QRadioButton(QStringLiteral("Angielski"), &window);
    int opened = 0;
    QObject::connect(language, &QRadioButton::clicked, &window, [&] {
        QDialog message(&window);
        QTimer::singleShot(0, &message, &QDialog::accept);
        ++opened;
        message.exec();
    });
    window.show();
    QAccessible::queryAccessibleInterface(language)->actionInterface()->doAction(
        QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(opened, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(language->isChecked());
}

// ---- Enter held down

/// A key of Enter as the windowing system gives it: a press or a release, its time in
/// milliseconds, and whether it comes flagged as a repeat.
struct EnterKey
{
    bool press;
    ulong at;
    bool flagged = false;
};

/// Enter pressed at `start`, held down while X repeats it every 33 ms, `repeats` times, as
/// release and press pairs `gap` ms apart (flagged or not), and released at last.
std::vector<EnterKey> heldDown(ulong start, int repeats, ulong gap, bool flagged)
{
    std::vector<EnterKey> keys{{true, start}};
    ulong at = start + 500;
    for (int i = 0; i < repeats; ++i, at += 33) {
        keys.push_back({false, at, flagged});
        keys.push_back({true, at + gap, flagged});
    }
    keys.push_back({false, at + 20});
    return keys;
}

/// A window whose focused button opens a dialog, as "Oblicz" opens the governing load's, whose
/// box has the focus and whose forward button Enter presses; or, with `opens` false, a button
/// that only counts its clicks.
class EnterHeldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        widgets::installControlBehaviour();
    }

    struct Counts
    {
        int clicks = 0;
        int forwards = 0;
        bool operator==(const Counts &) const = default;
    };

    /// Stands in for a screen reader's bridge, which the application's filters ask first once a
    /// reader listens: it takes every key of the windowing system and hands its window a copy
    /// later, with no time on it.
    class ReaderBridge : public QObject
    {
    protected:
        bool eventFilter(QObject *target, QEvent *event) override
        {
            if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
                return false;
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->timestamp() == 0)
                return false;
            QCoreApplication::postEvent(
                target,
                new QKeyEvent(
                    key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat()));
            return true;
        }
    };

    /// The counts after `keys` reach the window that holds the focus; with `bridge`, a reader's
    /// bridge came to listen before.
    Counts play(bool opens, const std::vector<EnterKey> &keys, bool bridge = false)
    {
        ReaderBridge readerBridge;
        if (bridge) {
            qApp->installEventFilter(&readerBridge);
            QAccessible::setActive(true);
            QCoreApplication::processEvents();
        }
        Counts counts;
        QWidget main;
        auto *button = new QPushButton(QStringLiteral("Oblicz"), &main);
        std::unique_ptr<QDialog> dialog;
        QObject::connect(button, &QPushButton::clicked, &main, [&] {
            ++counts.clicks;
            if (!opens || dialog)
                return;
            dialog = std::make_unique<QDialog>();
            auto *layout = new QVBoxLayout(dialog.get());
            auto *box = new QLineEdit(dialog.get());
            auto *ok = new QPushButton(QStringLiteral("Akceptuj"), dialog.get());
            layout->addWidget(box);
            layout->addWidget(ok);
            widgets::setForwardButton(*dialog, ok);
            QObject::connect(ok, &QPushButton::clicked, dialog.get(), [&] { ++counts.forwards; });
            dialog->show();
            box->setFocus();
        });
        main.show();
        button->setFocus();
        QCoreApplication::processEvents();
        for (const EnterKey &key : keys) {
            // As the windowing system's key reaches the window that holds the focus.
            QWindow *to = dialog ? dialog->windowHandle() : main.windowHandle();
            QKeyEvent event(key.press ? QEvent::KeyPress : QEvent::KeyRelease,
                            Qt::Key_Return,
                            Qt::NoModifier,
                            QStringLiteral("\r"),
                            key.flagged);
            event.setTimestamp(key.at);
            QCoreApplication::sendEvent(to, &event);
            // The reader's bridge hands its copy on before the next key comes.
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        if (bridge)
            QAccessible::setActive(false);
        return counts;
    }
};

// An Enter held down presses once, whatever window its press opens and however its repeats come:
// flagged by Qt, or unflagged release and press pairs 0 to 2 ms apart. Two presses are two.
TEST_F(EnterHeldTest, PressesOnceHoweverLongItIsHeld)
{
    // Each case later than the last, as time goes on.
    ulong start = 100000;
    const auto next = [&start] {
        return start += 100000;
    };

    const struct
    {
        const char *name;
        bool opens;
        std::vector<EnterKey> keys;
        Counts counts;
    } cases[] = {
        {"one press", true, {{true, next()}, {false, start + 90}}, {1, 0}},
        {"held, repeats flagged", true, heldDown(next(), 20, 0, true), {1, 0}},
        {"held, pairs 0 ms apart", true, heldDown(next(), 20, 0, false), {1, 0}},
        {"held, pairs 1 ms apart", true, heldDown(next(), 20, 1, false), {1, 0}},
        {"held, pairs 2 ms apart", true, heldDown(next(), 20, 2, false), {1, 0}},
        {"held, presses flagged without releases",
         true,
         {{true, next()},
          {true, start + 500, true},
          {true, start + 533, true},
          {false, start + 560}},
         {1, 0}},
        {"held on a button that opens nothing", false, heldDown(next(), 20, 0, false), {1, 0}},
        {"two presses, the second in the dialog",
         true,
         {{true, next()}, {false, start + 90}, {true, start + 300}, {false, start + 390}},
         {1, 1}},
        {"two presses on the button",
         false,
         {{true, next()}, {false, start + 90}, {true, start + 200}, {false, start + 290}},
         {2, 0}},
        {"a press held, then a second press",
         true,
         [&] {
             std::vector<EnterKey> keys = heldDown(next(), 10, 0, false);
             keys.push_back({true, keys.back().at + 150});
             keys.push_back({false, keys.back().at + 90});
             return keys;
         }(),
         {1, 1}},
    };

    for (const bool bridge : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bridge ? ", a reader listening" : ""));
            const Counts counts = play(c.opens, c.keys, bridge);
            EXPECT_EQ(counts.clicks, c.counts.clicks);
            EXPECT_EQ(counts.forwards, c.counts.forwards);
        }
    }
}

// Enter on a focused check box or option leaves it as it is and goes to the window: it presses
// the forward button where there is one, and nothing where there is none.
TEST(ControlBehaviour, EnterOnAnOptionLeavesItAndGoesToTheWindow)
{
    ensureApplication();
    for (const bool withForward : {true, false}) {
        for (const char *control : {"tick", "option", "chosen option"}) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                SCOPED_TRACE(std::string(control) + (withForward ? ", forward button" : ", none")
                             + (key == Qt::Key_Enter ? ", keypad Enter" : ", Return"));
                QDialog dialog;
                auto *layout = new QVBoxLayout(&dialog);
                auto *tick = new QCheckBox(QStringLiteral("Sprawdź"), &dialog);
                auto *option = new QRadioButton(QStringLiteral("Polski"), &dialog);
                auto *chosen = new QRadioButton(QStringLiteral("Angielski"), &dialog);
                auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
                for (QWidget *w : std::initializer_list<QWidget *>{tick, option, chosen, ok})
                    layout->addWidget(w);
                chosen->setChecked(true);
                widgets::setForwardButton(dialog, withForward ? ok : nullptr);
                int forwards = 0;
                QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { ++forwards; });
                dialog.show();
                QAbstractButton *focused = chosen;
                if (std::string(control) == "tick")
                    focused = tick;
                else if (std::string(control) == "option")
                    focused = option;
                const bool wasChecked = focused->isChecked();
                focused->setFocus(Qt::TabFocusReason);
                QTest::keyClick(
                    focused, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                EXPECT_EQ(focused->isChecked(), wasChecked);
                EXPECT_TRUE(chosen->isChecked());
                EXPECT_EQ(forwards, withForward ? 1 : 0);
            }
        }
    }
}

} // namespace
} // namespace lm::design::test
