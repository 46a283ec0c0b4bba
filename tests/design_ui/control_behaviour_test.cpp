// An option is told to a reader as Qt tells it. Enter on a focused button presses that button in
// every window, as a click does; Enter in a box keeps pressing the window's forward button. (The
// run's dialogs are tried in tests/checks_ui/enter_key_test.cpp, the main window in
// main_window_test.cpp, the report window's toolbar in tests/report_ui.)

#include "app/design/ui/control_behaviour.h"

#include "app/design/ui/picture_window.h"
#include "app/design/ui/user_steel_dialog.h"
#include "app/report/ui/header_dialog_window.h"
#include "main_window_fixture.h"
#include "tests/option_actions.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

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

} // namespace
} // namespace lm::design::test
