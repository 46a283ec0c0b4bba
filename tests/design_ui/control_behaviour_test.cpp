// Enter on a focused button presses that button in every window, as a click does; Enter in a box
// keeps pressing the window's forward button. (The run's dialogs are tried in
// tests/checks_ui/enter_key_test.cpp, the main window in main_window_test.cpp, the report
// window's toolbar in tests/report_ui.)

#include "app/design/ui/picture_window.h"
#include "app/design/ui/user_steel_dialog.h"
#include "app/report/ui/header_dialog_window.h"
#include "main_window_fixture.h"
#include "tests/option_actions.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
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

} // namespace
} // namespace lm::design::test
