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

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <xcb/xcb.h>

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

// What Qt's own interface tells of an option, a check box or a push button, the program's tells
// too: role, texts, states, click area, relations, parent and children, interfaces, action names,
// their keys and descriptions. Only what the actions do may differ. Qt's is asked in a program
// that links Qt alone, so a later Qt that tells these otherwise shows here.
TEST(ControlBehaviour, AnOptionOrAButtonIsToldAsQtsOwnInterfaceTellsIt)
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

/// A description's lines by control, each "key = value" by its key.
using ToldLines = std::map<std::string, std::map<std::string, std::string>>;

ToldLines toldLines(const std::string &told)
{
    ToldLines lines;
    std::string control;
    std::size_t at = 0;
    while (at < told.size()) {
        std::size_t end = told.find('\n', at);
        if (end == std::string::npos)
            end = told.size();
        const std::string row = told.substr(at, end - at);
        at = end + 1;
        if (row.rfind("  ", 0) != 0) {
            control = row.substr(0, row.size() - 1);
            lines[control];
            continue;
        }
        const std::size_t equals = row.find(" = ");
        lines[control][row.substr(2, equals - 2)] = row.substr(equals + 3);
    }
    return lines;
}

/// Answers of ours that are meant to differ from Qt's: the lines `key` (ending in '*', every line
/// it begins) of each of `controls`, where Qt tells `qts` (nullptr: whatever it tells), and why.
struct IntendedDifference
{
    std::vector<std::string> controls;
    const char *key;
    const char *qts;
    const char *why;

    bool covers(const std::string &control, const std::string &k, const std::string &told) const
    {
        const std::string wanted = key;
        if (std::find(controls.begin(), controls.end(), control) == controls.end())
            return false;
        if (qts && told != qts)
            return false;
        if (!wanted.empty() && wanted.back() == '*')
            return k.rfind(wanted.substr(0, wanted.size() - 1), 0) == 0;
        return k == wanted;
    }
};

/// The boxes of the window, an editable list's line among them.
const std::vector<std::string> kBoxes = {"length",
                                         "moment",
                                         "strength",
                                         "symbol",
                                         "password",
                                         "placeholder",
                                         "disabled box",
                                         "editable list line"};

/// The boxes whose characters a reader may read.
const std::vector<std::string> kReadBoxes = {
    "length", "moment", "strength", "symbol", "disabled box", "editable list line"};

const IntendedDifference kIntendedDifferences[] = {
    {kBoxes, "attributes at *", nullptr, "one run without attributes over the whole text"},
    {kBoxes, "character*", "'' -1--1", "where no character stands, the empty one at the offset"},
    {kBoxes, "line before at *", "'' -1--1", "no line before: the empty one at the text's start"},
    {kBoxes, "line after at *", "'' -1--1", "no line after: the empty one at the text's end"},
    {{"placeholder"}, "line at *", "'' -1--1", "an empty text is one empty line"},
    {kReadBoxes, "character area *", nullptr, "each character placed where the box shows it"},
    {kReadBoxes, "offset at *", nullptr, "the point of a character falls on it"},
    {{"profile"}, "interfaces", nullptr, "a closed list tells its chosen item as its text"},
    {{"profile"}, "*", "(not told)", "the chosen item read as the list's text"},
    {{"editable list"}, "states", nullptr, "an editable list is told editable"},
    {{"moment caption", "strength caption"},
     "name",
     nullptr,
     "the caption of a named box tells the box's name"},
    {{"picture"}, "image position", nullptr, "the picture at the label's own corner"},
    {{"tab bar"}, "children", nullptr, "the scroll buttons counted only while shown"},
    {{"tab bar"}, "child 3", nullptr, "no hidden scroll button among the tabs"},
    {{"tab bar"}, "child 4", nullptr, "no hidden scroll button among the tabs"},
    {{"tab bar"}, "child 1", nullptr, "a tab without a tip tells its page's description"},
    {{"frame with a caption"},
     "child*",
     nullptr,
     "the options gathered apart from the caption beside them"},
};

/// What Qt's own interfaces tell of the window told_controls.h builds as `which`.
std::string toldByQtAlone(const QStringList &which)
{
    QProcess qt;
    qt.start(QStringLiteral(LM_QT_TOLD_CONTROLS), which);
    if (!qt.waitForFinished(120000) || qt.exitStatus() != QProcess::NormalExit
        || qt.exitCode() != 0) {
        ADD_FAILURE() << qt.errorString().toStdString() << qt.readAllStandardError().toStdString();
        return {};
    }
    return qt.readAllStandardOutput().toStdString();
}

// What Qt's own interfaces tell of a box, a list, a caption, a tab bar and a frame, the
// program's tell too, line for line (their texts, states, areas, relations, children, the
// text a reader reads piece by piece, the picture), but for the answers each is made to change,
// listed above: each of them must still differ, or the list says more than the interfaces do.
TEST(ControlBehaviour, TheTextsAreToldAsQtsOwnInterfacesTellThemButWhereMeantToDiffer)
{
    ensureApplication();
    widgets::installControlBehaviour();
    QWidget window;
    lm::test::buildToldTexts(window);
    QApplication::processEvents();
    const ToldLines ours = toldLines(lm::test::describeToldTexts(window));
    const ToldLines qts = toldLines(toldByQtAlone({QStringLiteral("texts")}));
    ASSERT_EQ(qts.count("length"), 1u);

    std::set<const IntendedDifference *> seen;
    const auto valueOf = [](const ToldLines &lines, const std::string &c, const std::string &k) {
        const auto control = lines.find(c);
        if (control == lines.end())
            return std::string("(not told)");
        const auto found = control->second.find(k);
        return found == control->second.end() ? std::string("(not told)") : found->second;
    };
    std::set<std::pair<std::string, std::string>> keys;
    for (const ToldLines *lines : {&ours, &qts})
        for (const auto &[control, told] : *lines)
            for (const auto &[key, value] : told)
                keys.insert({control, key});
    for (const auto &[control, key] : keys) {
        const std::string mine = valueOf(ours, control, key);
        const std::string theirs = valueOf(qts, control, key);
        const IntendedDifference *intended = nullptr;
        for (const IntendedDifference &d : kIntendedDifferences)
            if (d.covers(control, key, theirs))
                intended = &d;
        if (!intended) {
            EXPECT_TRUE(mine == theirs)
                << control << ": " << key << ": ours '" << mine << "', Qt's '" << theirs << "'";
            continue;
        }
        if (mine != theirs)
            seen.insert(intended);
    }
    for (const IntendedDifference &d : kIntendedDifferences)
        EXPECT_TRUE(seen.count(&d))
            << d.controls.front() << ": " << d.key << " tells as Qt does (" << d.why << ")";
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

// A modal window keeps a reader's action from the windows below it, as it keeps the mouse and the
// keys: a Press there would open a second window of the kind over the first. In the modal window
// itself, and in the window below once it closes, the action clicks.
TEST(ReaderActionTest, AModalWindowKeepsTheReaderFromTheWindowsBelowIt)
{
    ensureApplication();
    widgets::installControlBehaviour();
    std::vector<ActedControl> controls = actedControls();
    controls.push_back({"push button, Press",
                        QAccessibleActionInterface::pressAction(),
                        [](QWidget &parent, int &clicks) {
                            auto *button = new QPushButton(QStringLiteral("Akceptuj"), &parent);
                            QObject::connect(
                                button, &QPushButton::clicked, button, [&clicks] { ++clicks; });
                            return button;
                        }});
    for (const ActedControl &c : controls) {
        SCOPED_TRACE(c.name);
        QWidget window;
        int clicks = 0;
        QWidget *control = c.make(window, clicks);
        window.show();
        auto dialog = std::make_unique<QDialog>(&window);
        dialog->setWindowModality(Qt::ApplicationModal);
        int dialogClicks = 0;
        QWidget *inDialog = c.make(*dialog, dialogClicks);
        dialog->show();
        ASSERT_EQ(QApplication::activeModalWidget(), dialog.get());
        const auto act = [&c](QWidget *on) {
            QAccessible::queryAccessibleInterface(on)->actionInterface()->doAction(c.action);
            QCoreApplication::processEvents();
        };

        act(control);
        EXPECT_EQ(clicks, 0) << "below the modal window";
        act(inDialog);
        EXPECT_EQ(dialogClicks, 1) << "in the modal window";

        dialog.reset();
        act(control);
        EXPECT_EQ(clicks, 1) << "once the modal window is gone";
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

// ---- A reader's press moves the focus as the mouse's press does

/// What the box the focus stands in does as it is left.
enum class Leaving {
    Nothing,
    SaysARefusal, ///< its rule refuses it with a message, a window over the window
    TakesFocusBack,
    DisablesTheControl,
};

/// A control pressed from a box, by the mouse or by a reader.
struct PressedControl
{
    const char *name;
    QString action;
    std::function<QWidget *(QWidget &parent, int &clicks)> make;
    bool takesFocus; ///< a click gives it the focus
};

const std::vector<PressedControl> &pressedControls()
{
    const auto counted = [](QAbstractButton *button, int &clicks) {
        QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
        return button;
    };
    static const std::vector<PressedControl> controls{
        {"push button, Press",
         QAccessibleActionInterface::pressAction(),
         [counted](QWidget &parent, int &clicks) {
             return counted(new QPushButton(QStringLiteral("Akceptuj"), &parent), clicks);
         },
         true},
        {"push button taking no focus by a click, Press",
         QAccessibleActionInterface::pressAction(),
         [counted](QWidget &parent, int &clicks) {
             auto *button = counted(new QPushButton(QStringLiteral("Akceptuj"), &parent), clicks);
             button->setFocusPolicy(Qt::TabFocus);
             return button;
         },
         false},
        {"check box, Toggle",
         QAccessibleActionInterface::toggleAction(),
         [counted](QWidget &parent, int &clicks) {
             return counted(new QCheckBox(QStringLiteral("Sprawdź"), &parent), clicks);
         },
         true},
        {"option, Toggle",
         QAccessibleActionInterface::toggleAction(),
         [counted](QWidget &parent, int &clicks) {
             return counted(new QRadioButton(QStringLiteral("Polski"), &parent), clicks);
         },
         true},
        {"picture, Press",
         QAccessibleActionInterface::pressAction(),
         [](QWidget &parent, int &clicks) {
             return new widgets::PictureSwitch([&clicks] { ++clicks; }, &parent);
         },
         false},
    };
    return controls;
}

/// What came of a press of a control from a box.
struct PressOutcome
{
    int clicks = 0;
    int leftBox = 0; ///< how often the box was left, its rule run
    std::optional<Qt::FocusReason> leftAs;
    std::string focus; ///< where the focus ended

    bool operator==(const PressOutcome &) const = default;
};

class ReaderPressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        widgets::installControlBehaviour();
    }

    /// A window with a box, the focus in it, and the control; `press` presses the control, and
    /// the box does `leaving` the first time it is left.
    PressOutcome
    work(const PressedControl &c, Leaving leaving, const std::function<void(QWidget *)> &press)
    {
        PressOutcome outcome;
        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        auto *layout = new QVBoxLayout(&window);
        auto *box = new QLineEdit(&window);
        box->setObjectName(QStringLiteral("box"));
        layout->addWidget(box);
        auto *frame = new QWidget(&window);
        frame->setObjectName(QStringLiteral("frame"));
        layout->addWidget(frame);
        auto *inFrame = new QVBoxLayout(frame);
        QWidget *control = c.make(*frame, outcome.clicks);
        control->setObjectName(QStringLiteral("control"));
        control->setMinimumSize(40, 20);
        inFrame->addWidget(control);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
        box->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(box->hasFocus());

        EventWatch watch(box, [&](QFocusEvent &event) {
            if (event.reason() == Qt::ActiveWindowFocusReason)
                return;
            if (outcome.leftBox++ > 0)
                return;
            outcome.leftAs = event.reason();
            switch (leaving) {
            case Leaving::Nothing:
                break;
            case Leaving::SaysARefusal: {
                QDialog message(&window);
                QTimer::singleShot(0, &message, &QDialog::accept);
                message.exec();
                // As the windowing system gives the focus back to the control once the message
                // closed.
                window.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
                break;
            }
            case Leaving::TakesFocusBack:
                box->setFocus(Qt::OtherFocusReason);
                break;
            case Leaving::DisablesTheControl:
                control->setEnabled(false);
                break;
            }
        });
        press(control);
        // As long as the events of one press last, and a reader's click from the event loop.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The window's own: a message that closed leaves the window inactive here.
        const QWidget *focus = window.focusWidget();
        outcome.focus = focus ? focus->objectName().toStdString() : "(none)";
        return outcome;
    }

    /// Runs `onFocusOut` for every focus-out event of `w` while it lives.
    class EventWatch : public QObject
    {
    public:
        EventWatch(QWidget *w, std::function<void(QFocusEvent &)> onFocusOut)
            : m_watched(w)
            , m_onFocusOut(std::move(onFocusOut))
        {
            w->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == m_watched && event->type() == QEvent::FocusOut)
                m_onFocusOut(*static_cast<QFocusEvent *>(event));
            return false;
        }

    private:
        QWidget *m_watched;
        std::function<void(QFocusEvent &)> m_onFocusOut;
    };
};

/// A reader's action of `c` on its control.
std::function<void(QWidget *)> readerPress(const PressedControl &c)
{
    return [action = c.action](QWidget *control) {
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(told && told->actionInterface());
        told->actionInterface()->doAction(action);
    };
}

const char *nameOf(Leaving leaving)
{
    switch (leaving) {
    case Leaving::Nothing:
        return "the box does nothing as it is left";
    case Leaving::SaysARefusal:
        return "the box says a refusal";
    case Leaving::TakesFocusBack:
        return "the box takes the focus back";
    case Leaving::DisablesTheControl:
        return "the box disables the control";
    }
    return "";
}

// A reader's press leaves the box as the mouse's press does, with the mouse's reason, where the
// control takes the focus by a click: the box's rule runs before the click, which follows only
// when the rule let it: no message over the window, which takes the focus from the control (and
// would take a person's release of the mouse button), the focus not put back into the box, the
// control still enabled. A control that takes no focus by a click is clicked, the focus left in
// the box, whose rule does not run.
TEST_F(ReaderPressTest, LeavesTheBoxFirstAndClicksOnlyWhereItsRuleLetsIt)
{
    for (const PressedControl &c : pressedControls()) {
        for (const Leaving leaving : {Leaving::Nothing,
                                      Leaving::SaysARefusal,
                                      Leaving::TakesFocusBack,
                                      Leaving::DisablesTheControl}) {
            SCOPED_TRACE(std::string(c.name) + ", " + nameOf(leaving));
            const PressOutcome read = work(c, leaving, readerPress(c));
            if (!c.takesFocus) {
                EXPECT_EQ(read.leftBox, 0);
                EXPECT_EQ(read.focus, "box");
                EXPECT_EQ(read.clicks, 1);
                continue;
            }
            EXPECT_EQ(read.leftBox, 1);
            EXPECT_EQ(read.leftAs, Qt::MouseFocusReason);
            EXPECT_EQ(read.clicks, leaving == Leaving::Nothing ? 1 : 0);
            if (leaving == Leaving::Nothing || leaving == Leaving::SaysARefusal) {
                EXPECT_EQ(read.focus, "control");
            }
            if (leaving == Leaving::TakesFocusBack) {
                EXPECT_EQ(read.focus, "box");
            }
        }
    }
}

// Where the mouse of a test clicks as a person's does (a message's window would take a person's
// release, never the test's), the reader's press ends as the click: the box left as often and
// for the same reason, the same clicks, the focus in the same place.
TEST_F(ReaderPressTest, EndsAsTheMousesClickDoes)
{
    for (const PressedControl &c : pressedControls()) {
        for (const Leaving leaving : {Leaving::Nothing, Leaving::DisablesTheControl}) {
            SCOPED_TRACE(std::string(c.name) + ", " + nameOf(leaving));
            const PressOutcome clicked = work(c, leaving, [](QWidget *control) {
                QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
            });
            EXPECT_EQ(work(c, leaving, readerPress(c)), clicked);
        }
    }
}

// A push button a reader was told of before the program's behaviour came (a listening reader's
// bridge asks for a button as the window names it, before the window's title bar brings the
// behaviour) is told anew: a reader's Press on it leaves the box first, as a click does. As ctest
// runs this test alone, its window is the program's first.
TEST(ReaderPressFirstWindowTest, AButtonToldBeforeTheBehaviourCameLeavesTheBoxToo)
{
    ensureApplication();
    QAccessible::setActive(true);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    auto *button = new QPushButton(&window);
    layout->addWidget(box);
    layout->addWidget(button);
    button->setAccessibleName(QStringLiteral("Akceptuj dane przekroju"));
    ASSERT_NE(QAccessible::queryAccessibleInterface(button), nullptr);
    widgets::installControlBehaviour();
    QAccessible::setActive(false);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
    box->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(lm::test::doReaderAction(button, QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->hasFocus()) << "the box left as the click leaves it";
}

// ---- Enter held down

/// A key of Enter as the windowing system gives it: a press or a release, its time in
/// milliseconds, whether it comes flagged as a repeat, and whether it was for a window a dialog
/// has opened over since, so that it reaches no window.
struct EnterKey
{
    bool press;
    ulong at;
    bool flagged = false;
    bool lost = false;
};

constexpr std::uint8_t returnCode = 36;       ///< the X server's key code of Return
constexpr std::uint8_t keypadEnterCode = 104; ///< and of the keypad's Enter
constexpr std::uint8_t backspaceCode = 22;

/// Hands a key event of the X server to the program's native filters, as Qt's X platform does
/// before it makes a key event of it; whether a filter took it.
bool serverKey(
    bool press, std::uint8_t code, std::uint32_t time, std::uint16_t state = 0, bool sent = false)
{
    xcb_key_press_event_t event{};
    event.response_type =
        static_cast<std::uint8_t>((press ? XCB_KEY_PRESS : XCB_KEY_RELEASE) | (sent ? 0x80 : 0));
    event.detail = code;
    event.time = time;
    event.state = state;
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent(
        QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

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

    /// Stands in for a screen reader's bridge, put on the application after the program's own
    /// filter, so asked first: it takes every key of the windowing system and hands its window a
    /// copy later, with its codes but no time on it.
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
            QCoreApplication::postEvent(target,
                                        new QKeyEvent(key->type(),
                                                      key->key(),
                                                      key->modifiers(),
                                                      key->nativeScanCode(),
                                                      key->nativeVirtualKey(),
                                                      key->nativeModifiers(),
                                                      key->text(),
                                                      key->isAutoRepeat()));
            return true;
        }
    };

    /// The counts after `keys` reach the window that holds the focus; with `server`, each first
    /// as the X server's event; with `bridge`, a reader's bridge came to listen before.
    Counts play(bool opens, const std::vector<EnterKey> &keys, bool server, bool bridge)
    {
        ReaderBridge readerBridge;
        if (bridge)
            qApp->installEventFilter(&readerBridge);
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
            if (server && serverKey(key.press, returnCode, static_cast<std::uint32_t>(key.at)))
                continue;
            if (key.lost)
                continue;
            // As the windowing system's key reaches the window that holds the focus.
            QWindow *to = dialog ? dialog->windowHandle() : main.windowHandle();
            QKeyEvent event(key.press ? QEvent::KeyPress : QEvent::KeyRelease,
                            Qt::Key_Return,
                            Qt::NoModifier,
                            returnCode,
                            0xff0d,
                            0,
                            QStringLiteral("\r"),
                            key.flagged);
            event.setTimestamp(key.at);
            QCoreApplication::sendEvent(to, &event);
            // The reader's bridge hands its copy on before the next key comes.
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        return counts;
    }
};

// An Enter held down presses once, whatever window its press opens and however its repeats come:
// flagged by Qt, or unflagged release and press pairs 0 to 2 ms apart. Two presses are two. On X
// the server's times tell, with a reader's bridge asked before the program's filter too, and
// with a repeat's release lost to the window the dialog opened over; elsewhere the arrivals.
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
        bool serverOnly = false; ///< only the X server's times can tell
    } cases[] = {
        {"one press", true, {{true, next()}, {false, start + 90}}, {1, 0}},
        {"held, repeats flagged", true, heldDown(next(), 20, 0, true), {1, 0}},
        {"held, pairs 0 ms apart", true, heldDown(next(), 20, 0, false), {1, 0}},
        {"held, pairs 1 ms apart", true, heldDown(next(), 20, 1, false), {1, 0}},
        {"held, pairs 2 ms apart", true, heldDown(next(), 20, 2, false), {1, 0}},
        {"held, pairs sent together 20 ms apart by a program kept waiting",
         true,
         heldDown(next(), 20, 20, false),
         {1, 0},
         true},
        {"held, presses flagged without releases",
         true,
         {{true, next()},
          {true, start + 500, true},
          {true, start + 533, true},
          {false, start + 560}},
         {1, 0}},
        {"held on a button that opens nothing", false, heldDown(next(), 20, 0, false), {1, 0}},
        {"held, the first repeat's release lost to the window the dialog opened over",
         true,
         [&] {
             std::vector<EnterKey> keys = heldDown(next(), 20, 0, false);
             keys[1].lost = true;
             return keys;
         }(),
         {1, 0},
         true},
        {"held, the releases lost to the window the dialog opened over",
         true,
         [&] {
             std::vector<EnterKey> keys = heldDown(next(), 20, 1, false);
             for (EnterKey &key : keys)
                 key.lost = !key.press && &key != &keys.back();
             return keys;
         }(),
         {1, 0},
         true},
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

    const struct
    {
        const char *name;
        bool server;
        bool bridge;
    } ways[] = {
        {"X", true, false},
        {"X, a reader's bridge asked first", true, true},
        {"no X server", false, false},
    };

    for (const auto &way : ways) {
        for (const auto &c : cases) {
            if (c.serverOnly && !way.server)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + way.name);
            const Counts counts = play(c.opens, c.keys, way.server, way.bridge);
            EXPECT_EQ(counts.clicks, c.counts.clicks);
            EXPECT_EQ(counts.forwards, c.counts.forwards);
        }
    }
}

// Of the X server's key events, a press is taken as a held Enter's repeat only when it follows
// the release of that key of Enter, with no modifier, within 30 of the server's milliseconds:
// every other key's repeats go on, as does Enter pressed again by a hand.
TEST_F(EnterHeldTest, TheServerTellsOnlyEntersRepeats)
{
    // Qt tells the program which key codes are Enter as their keys come.
    QWidget anywhere;
    const auto tellQt = [&anywhere](std::uint8_t code, Qt::Key key, Qt::KeyboardModifiers mods) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, code, 0, 0, QStringLiteral("\r"));
        QCoreApplication::sendEvent(&anywhere, &release);
    };
    tellQt(returnCode, Qt::Key_Return, Qt::NoModifier);

    struct ServerKey
    {
        bool press;
        std::uint8_t code;
        std::uint32_t at;
        bool taken = false;
        std::uint16_t state = 0;
        bool sent = false;
    };

    std::uint32_t start = 1000;
    const auto next = [&start] {
        return start += 100000;
    };

    const struct
    {
        const char *name;
        std::vector<ServerKey> keys;
    } cases[] = {
        {"Return held",
         {{true, returnCode, next()},
          {false, returnCode, start + 500},
          {true, returnCode, start + 500, true},
          {false, returnCode, start + 533},
          {true, returnCode, start + 533, true},
          {false, returnCode, start + 560}}},
        {"pressed again 30 ms after its release, then 31 ms",
         {{true, returnCode, next()},
          {false, returnCode, start + 90},
          {true, returnCode, start + 120, true},
          {false, returnCode, start + 190},
          {true, returnCode, start + 221}}},
        {"Backspace held", {{false, backspaceCode, next()}, {true, backspaceCode, start}}},
        {"Shift+Return held",
         {{false, returnCode, next(), false, XCB_MOD_MASK_SHIFT},
          {true, returnCode, start, false, XCB_MOD_MASK_SHIFT}}},
        {"Control+Return held",
         {{false, returnCode, next(), false, XCB_MOD_MASK_CONTROL},
          {true, returnCode, start, false, XCB_MOD_MASK_CONTROL}}},
        {"Return held with Caps Lock and Num Lock on",
         {{false, returnCode, next(), false, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2},
          {true, returnCode, start, true, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2}}},
        {"another key between the release and the press",
         {{false, returnCode, next()}, {true, backspaceCode, start}, {true, returnCode, start}}},
        {"another key released between",
         {{false, returnCode, next()}, {false, backspaceCode, start}, {true, returnCode, start}}},
        {"a press after a press", {{true, returnCode, next()}, {true, returnCode, start}}},
        {"the server's clock wrapping around",
         {{false, returnCode, 0xfffffffc}, {true, returnCode, 3, true}}},
        {"a pair another client sent",
         {{false, returnCode, next(), false, 0, true}, {true, returnCode, start, true, 0, true}}},
        {"the keypad's Enter before Qt told it",
         {{false, keypadEnterCode, next()}, {true, keypadEnterCode, start}}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            SCOPED_TRACE(i);
            const ServerKey &k = c.keys[i];
            EXPECT_EQ(serverKey(k.press, k.code, k.at, k.state, k.sent), k.taken);
        }
    }

    tellQt(keypadEnterCode, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(serverKey(false, keypadEnterCode, next()));
    EXPECT_TRUE(serverKey(true, keypadEnterCode, start));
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
