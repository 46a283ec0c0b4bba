// Tab reaches a set of options at its chosen option: as the window opens, after every change of
// the choice whoever makes it (a click, the window's own code, with the set's exclusivity lifted
// for a moment), and after the focus stood on another option of the set. A set without a choice
// it can stop at is reached at its first option, as in Qt. (The program's windows: the main
// window in main_window_test.cpp, the run's dialogs in tests/checks_ui/ltb_windows_test.cpp and
// modal_windows_test.cpp.)

#include "app/design/widgets/control_behaviour.h"
#include "main_window_fixture.h"
#include "tests/deadline.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lm::design::test {
namespace {

/// A window of three options in a frame between a box and a button, the options auto-exclusive
/// or in a button group.
struct OptionWindow
{
    explicit OptionWindow(bool buttonGroup, int chosen, bool boxFirst = true)
    {
        widgets::installControlBehaviour();
        auto *layout = new QVBoxLayout(&window);
        // Made in the order Tab takes them.
        const auto makeBox = [&] {
            box = new QLineEdit(&window);
            box->setObjectName(QStringLiteral("box"));
            layout->addWidget(box);
        };
        if (boxFirst)
            makeBox();
        frame = new QGroupBox(QStringLiteral("Opcje"), &window);
        auto *inFrame = new QVBoxLayout(frame);
        auto *group = buttonGroup ? new QButtonGroup(frame) : nullptr;
        for (int i = 0; i < 3; ++i) {
            options[i] = new QRadioButton(QStringLiteral("Opcja %1").arg(i), frame);
            options[i]->setObjectName(QStringLiteral("option%1").arg(i));
            inFrame->addWidget(options[i]);
            if (group)
                group->addButton(options[i]);
        }
        layout->addWidget(frame);
        button = new QPushButton(QStringLiteral("OK"), &window);
        button->setObjectName(QStringLiteral("button"));
        layout->addWidget(button);
        if (!boxFirst)
            makeBox();
        if (chosen >= 0)
            options[chosen]->setChecked(true);
    }

    /// Shows the window as the active one: the focus Qt gives it as it opens.
    QWidget *open()
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, deadline::kWindowActivationMs));
        return QApplication::focusWidget();
    }

    /// Tab (or Shift+Tab) from `from`: where the focus goes.
    static QWidget *tabFrom(QWidget *from, bool back = false)
    {
        from->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    }

    /// The controls one round of Tab visits, from `from` on.
    static std::vector<QWidget *> tabRound(QWidget *from)
    {
        std::vector<QWidget *> round{from};
        from->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == from)
                break;
            round.push_back(QApplication::focusWidget());
        }
        return round;
    }

    QWidget window;
    QLineEdit *box = nullptr;
    QGroupBox *frame = nullptr;
    std::array<QRadioButton *, 3> options{};
    QPushButton *button = nullptr;
};

std::string nameOf(const QWidget *w)
{
    return w ? w->objectName().toStdString() : "nothing";
}

class OptionTabStopTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ensureApplication(); }

    bool buttonGroup() const { return GetParam(); }
};

// A window whose first control is the set opens on the chosen option; Tab from before the set
// and Shift+Tab from after it land there, and a round of Tab stops in the set once.
TEST_P(OptionTabStopTest, TheWindowOpensAndTabEntersTheSetAtTheChosenOption)
{
    for (int chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE("chosen " + std::to_string(chosen));
        {
            OptionWindow w(buttonGroup(), chosen, false);
            EXPECT_EQ(nameOf(w.open()), nameOf(w.options[chosen]));
        }
        OptionWindow w(buttonGroup(), chosen);
        w.open();
        EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), nameOf(w.options[chosen]));
        EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.button, true)), nameOf(w.options[chosen]));
        EXPECT_EQ(OptionWindow::tabRound(w.box),
                  (std::vector<QWidget *>{w.box, w.options[chosen], w.button}));
        // Leaving a choice by its arrows chooses another (Qt's own), and Tab comes back to it.
        w.options[chosen]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.options[chosen], chosen < 2 ? Qt::Key_Down : Qt::Key_Up);
        QWidget *arrowed = QApplication::focusWidget();
        ASSERT_NE(arrowed, w.options[chosen]);
        EXPECT_TRUE(static_cast<QRadioButton *>(arrowed)->isChecked());
        EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), nameOf(arrowed));
    }
}

// The choice changed after the window opened: by a click, by the window's code, and by the
// window's code with the set's exclusivity lifted for a moment to clear the choice and make
// another; Tab then enters the set at the new choice.
TEST_P(OptionTabStopTest, TabFollowsTheChoiceWhoeverMakesIt)
{
    OptionWindow w(buttonGroup(), 0);
    w.open();
    QTest::mouseClick(w.options[1], Qt::LeftButton, {}, QPoint(8, w.options[1]->height() / 2));
    EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), "option1");

    w.options[2]->setChecked(true);
    EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), "option2");

    QButtonGroup *group = w.options[0]->group();
    const auto liftExclusivity = [&](bool lift) {
        if (group)
            group->setExclusive(!lift);
        else
            for (QRadioButton *o : w.options)
                o->setAutoExclusive(!lift);
    };
    liftExclusivity(true);
    w.options[2]->setChecked(false);
    w.options[0]->setChecked(true);
    liftExclusivity(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), "option0");
}

// A reader may put the focus on an option without choosing it; once the focus has left the
// set, Tab enters it at the choice again.
TEST_P(OptionTabStopTest, TheFocusOnAnotherOptionGivesTheStopBackAsItLeaves)
{
    OptionWindow w(buttonGroup(), 2);
    w.open();
    w.options[0]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.options[0], Qt::Key_Tab);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "button");
    EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), "option2");
}

// No choice, or a choice that cannot take the focus: the set is reached at its first option that
// can, as in Qt.
TEST_P(OptionTabStopTest, ASetWithoutAChoiceToStopAtIsEnteredAtItsFirstOption)
{
    {
        OptionWindow w(buttonGroup(), -1);
        w.open();
        EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), "option0");
    }
    OptionWindow w(buttonGroup(), 1);
    w.open();
    w.options[1]->setEnabled(false);
    EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), "option0");
    w.options[0]->setEnabled(false);
    EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), "option2");
    w.options[1]->setEnabled(true);
    EXPECT_EQ(nameOf(OptionWindow::tabFrom(w.box)), "option1");
}

INSTANTIATE_TEST_SUITE_P(AutoExclusiveOrGrouped,
                         OptionTabStopTest,
                         ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &kind) {
                             return std::string(kind.param ? "ButtonGroup" : "AutoExclusive");
                         });

} // namespace
} // namespace lm::design::test
