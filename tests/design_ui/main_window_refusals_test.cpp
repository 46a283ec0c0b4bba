// One action of the user says a wrong text of a member box at most once, however many of the
// window's checks read the box in it: the box's own rule as it is left, the layout passes of the
// tab bar's focus and of the change of page, the acceptance. The next action may say it again,
// and the acceptance does at every press.

#include "main_window_fixture.h"

#include <QAccessible>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

namespace lm::design::test {
namespace {

constexpr int kGeneralPage = 0;
constexpr int kSectionPage = 1;
constexpr int kMemberPage = 2;
constexpr int kForcesPage = 5;

/// A wrong text in a member box, and how the window's checks read that box.
struct WrongText
{
    const char *name;
    const char *box;
    int page;
    const char *text;
    const char *what; ///< the words each of its messages names the box by
    /// The messages of one refusal: an empty box is told that 0 is taken, then 0 is refused.
    std::size_t messages = 1;
    /// The box's own rule reads it as the box is left: the count and the spacing.
    bool readAsLeft = false;
    /// The count's rule puts the count back in the box: the wrong text is gone.
    bool goneAsLeft = false;
};

const WrongText kWrongTexts[] = {
    {"letters in the length", "Text10(0)", kMemberPage, "abc", "Długość elementu"},
    {"a length of 0", "Text10(0)", kMemberPage, "0", "Długość elementu"},
    {"an empty length", "Text10(0)", kMemberPage, "", "Długość elementu", 2},
    {"a factor mu y of 0", "Text11(0)", kMemberPage, "0", "μy"},
    {"letters in the factor mu z", "Text11(1)", kMemberPage, "abc", "μz"},
    {"an empty factor mu z", "Text11(1)", kMemberPage, "", "μz", 2},
    {"letters in the spacing", "Text12", kMemberPage, "abc", "Rozstaw stężeń", 1, true},
    {"a spacing of 0", "Text12", kMemberPage, "0", "Rozstaw stężeń", 1, true},
    {"letters in the scheme count",
     "Text1",
     kGeneralPage,
     "abc",
     "Liczba przypadków",
     1,
     true,
     true},
    {"a scheme count of 7", "Text1", kGeneralPage, "7", "Liczba przypadków", 1, true, true},
};

/// What the user does.
enum class Act {
    TabOut,          ///< Tab from the box to the next control of its page
    ClickTab,        ///< the mouse on the next page's tab
    CtrlTab,         ///< Ctrl+Tab to the next page
    CtrlShiftTab,    ///< Ctrl+Shift+Tab to the page before
    ReaderPressTab,  ///< a reader's Press on the next page's tab
    ClickAccept,     ///< the mouse on the accept button
    ReaderAccept,    ///< a reader's Press on the accept button
    TabToAccept,     ///< the focus put on the accept button, as Tab puts it
    SpaceAccept,     ///< Space on the accept button
    ReaderPressPage, ///< a reader's Press on a page that shows none of the member boxes
    ClickCalculate,  ///< the mouse on the calculate button
    ReaderCalculate, ///< a reader's Press on the calculate button, the focus where it is
};

const char *nameOf(Act act)
{
    switch (act) {
    case Act::TabOut:
        return "Tab out of the box";
    case Act::ClickTab:
        return "a click on the next tab";
    case Act::CtrlTab:
        return "Ctrl+Tab";
    case Act::CtrlShiftTab:
        return "Ctrl+Shift+Tab";
    case Act::ReaderPressTab:
        return "a reader's Press on the next tab";
    case Act::ClickAccept:
        return "a click on accept";
    case Act::ReaderAccept:
        return "a reader's Press on accept";
    case Act::TabToAccept:
        return "Tab onto accept";
    case Act::SpaceAccept:
        return "Space on accept";
    case Act::ReaderPressPage:
        return "a reader's Press on another page";
    case Act::ClickCalculate:
        return "a click on calculate";
    case Act::ReaderCalculate:
        return "a reader's Press on calculate";
    }
    return "";
}

/// The refusals each act of a row says, in its order (each 0 or 1), for the three ways a box is
/// read: by the layout passes and the acceptance only (the length, the factors), as it is left
/// as well (the spacing), and as it is left, the count put back (the scheme count, which the
/// acceptance does not read).
struct Round
{
    std::vector<Act> acts;
    std::vector<int> layoutOnly;
    std::vector<int> readAsLeft;
    std::vector<int> goneAsLeft;
};

// Each round types the text into the box, the focus in it, then acts. After the first act come
// the same four: another page, the acceptance by the mouse, by a reader, and another page again
// (the focus then in the refused box, which the acceptance showed).
const Round kRounds[] = {
    {{Act::TabOut}, {0, 1, 1, 1, 0}, {1, 0, 1, 1, 1}, {1, 0, 0, 0, 0}},
    {{Act::ClickTab}, {1, 0, 1, 1, 0}, {1, 0, 1, 1, 1}, {1, 0, 0, 0, 0}},
    {{Act::CtrlTab}, {1, 0, 1, 1, 0}, {1, 0, 1, 1, 1}, {1, 0, 0, 0, 0}},
    {{Act::CtrlShiftTab}, {1, 0, 1, 1, 0}, {1, 0, 1, 1, 1}, {1, 0, 0, 0, 0}},
    {{Act::ReaderPressTab}, {1, 0, 1, 1, 0}, {1, 0, 1, 1, 1}, {1, 0, 0, 0, 0}},
    // The press moves the focus out of the box, where its rule reads it; the click follows.
    {{Act::ClickAccept}, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}},
    // A reader's press moves the focus as the mouse's does.
    {{Act::ReaderAccept}, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}},
    // The run's layout pass reads every box; a press, the mouse's or a reader's, leaves the box
    // first.
    {{Act::ClickCalculate}, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}},
    {{Act::ReaderCalculate}, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}},
    {{Act::TabToAccept, Act::SpaceAccept},
     {0, 1, 0, 1, 1, 0},
     {1, 1, 1, 1, 1, 1},
     {1, 0, 0, 0, 0, 0}},
};

const std::vector<Act> kThen = {
    Act::ReaderPressPage, Act::ClickAccept, Act::ReaderAccept, Act::ReaderPressPage};

/// Test names from the words of a case: "a length of 0" as "ALengthOf0".
std::string testName(const std::string &words)
{
    std::string name;
    bool upper = true;
    for (const char c : words) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

class RefusalTest : public ShownMainWindowTest
{
protected:
    void startWithAcceptance()
    {
        startShown();
        // The program's acceptance begins with the member boxes.
        window->hooks().accept = [this] {
            (void)window->acceptMemberBoxes();
        };
        accept = child<QPushButton>("cmdAkcept");
        // The run begins with its layout pass, which stops it at a refused box.
        window->hooks().calculate = [this] {
            (void)window->applyLayoutForRun();
        };
        calculate = child<QPushButton>("cmdOblicz");
    }

    /// `text` typed into `box` on its page, the focus in the box.
    void typeInto(const WrongText &w, QLineEdit *box)
    {
        tabs->setCurrentIndex(w.page);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box->hasFocus());
        typeOver(box, q(w.text));
        ASSERT_EQ(box->text(), q(w.text));
    }

    void readerPresses(QPushButton *button)
    {
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(told, nullptr);
        ASSERT_NE(told->actionInterface(), nullptr);
        // A reader's Press on a push button clicks it from the event loop.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        told->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        if (clicked.isEmpty()) {
            ASSERT_TRUE(clicked.wait(deadline::kWindowActivationMs));
        }
    }

    void act(Act a)
    {
        const int next = (tabs->currentIndex() + 1) % tabs->count();
        QTabBar *bar = tabs->tabBar();
        switch (a) {
        case Act::TabOut: {
            QWidget *left = QApplication::focusWidget();
            QTest::keyClick(left, Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), left);
            break;
        }
        case Act::ClickTab:
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(next).center());
            break;
        case Act::CtrlTab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            break;
        case Act::CtrlShiftTab:
            QTest::keyClick(QApplication::focusWidget(),
                            Qt::Key_Backtab,
                            Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Act::ReaderPressTab:
            readerPressesTab(tabs, next);
            break;
        case Act::ClickAccept:
            QTest::mouseClick(accept, Qt::LeftButton);
            break;
        case Act::ReaderAccept:
            readerPresses(accept);
            break;
        case Act::TabToAccept:
            accept->setFocus(Qt::TabFocusReason);
            break;
        case Act::SpaceAccept:
            ASSERT_TRUE(accept->hasFocus());
            QTest::keyClick(accept, Qt::Key_Space);
            break;
        case Act::ReaderPressPage:
            readerPressesTab(tabs,
                             tabs->currentIndex() == kForcesPage ? kSectionPage : kForcesPage);
            break;
        case Act::ClickCalculate:
            // As after a section accepted on this page: typing in a member box keeps the button.
            window->enableCalculate();
            QTest::mouseClick(calculate, Qt::LeftButton);
            break;
        case Act::ReaderCalculate:
            window->enableCalculate();
            readerPresses(calculate);
            break;
        }
    }

    /// The messages of the act, each naming the box; how many refusals they make.
    std::size_t refusalsSaid(const WrongText &w)
    {
        const std::vector<Message> shown = takeMessages();
        for (const Message &m : shown)
            EXPECT_NE(m.text.find(w.what), std::string::npos) << m.text;
        EXPECT_EQ(shown.size() % w.messages, 0u) << shown.size() << " messages";
        return shown.size() / w.messages;
    }

    QPushButton *accept = nullptr;
    QPushButton *calculate = nullptr;
};

class OneRefusalTest : public RefusalTest,
                       public ::testing::WithParamInterface<std::tuple<WrongText, Round>>
{};

TEST_P(OneRefusalTest, EachActSaysAWrongTextOnceAtMost)
{
    const auto &[w, round] = GetParam();
    startWithAcceptance();
    auto *box = child<QLineEdit>(w.box);
    ASSERT_NE(box, nullptr);
    typeInto(w, box);
    ASSERT_TRUE(takeMessages().empty()) << "typing says nothing";
    std::vector<Act> acts = round.acts;
    acts.insert(acts.end(), kThen.begin(), kThen.end());
    const std::vector<int> &expected =
        w.goneAsLeft ? round.goneAsLeft : (w.readAsLeft ? round.readAsLeft : round.layoutOnly);
    ASSERT_EQ(expected.size(), acts.size());
    for (std::size_t i = 0; i < acts.size(); ++i) {
        SCOPED_TRACE(std::to_string(i + 1) + ": " + nameOf(acts[i]));
        act(acts[i]);
        EXPECT_EQ(refusalsSaid(w), static_cast<std::size_t>(expected[i]));
    }
    if (!w.goneAsLeft) {
        EXPECT_EQ(box->text(), q(w.text)) << "a refused box keeps its text";
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes,
                         OneRefusalTest,
                         ::testing::Combine(::testing::ValuesIn(kWrongTexts),
                                            ::testing::ValuesIn(kRounds)),
                         [](const ::testing::TestParamInfo<std::tuple<WrongText, Round>> &p) {
                             std::string acts;
                             for (const Act a : std::get<1>(p.param).acts)
                                 acts += std::string(" ") + nameOf(a);
                             return testName(std::string(std::get<0>(p.param).name) + " then"
                                             + acts);
                         });

class ReaderTextRefusalTest : public RefusalTest,
                              public ::testing::WithParamInterface<std::tuple<WrongText, Act>>
{};

// A reader's text leaves the focus where it was, here on the tab bar. The acceptance's refusal
// shows the box's page (no layout pass of its own) and moves the focus from the tab bar into
// the box (a pass, which says nothing more); a press on the button, the mouse's or a reader's,
// moves it first.
TEST_P(ReaderTextRefusalTest, IsSaidOnceInEachAcceptanceWithTheFocusOnTheTabBar)
{
    const auto &[w, acceptance] = GetParam();
    startWithAcceptance();
    auto *box = child<QLineEdit>(w.box);
    ASSERT_NE(box, nullptr);
    tabs->setCurrentIndex(kSectionPage);
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabs->tabBar()->hasFocus());
    takeMessages();
    readerSets(box, q(w.text), ReaderWay::ReplaceText);
    // A box its rule reads as it is left is taken as left at once.
    EXPECT_EQ(refusalsSaid(w), w.readAsLeft ? 1u : 0u);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press + 1);
        act(acceptance);
        EXPECT_EQ(refusalsSaid(w), w.goneAsLeft ? 0u : 1u);
        if (!w.goneAsLeft) {
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(tabs->currentIndex(), kMemberPage);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes,
                         ReaderTextRefusalTest,
                         ::testing::Combine(::testing::ValuesIn(kWrongTexts),
                                            ::testing::Values(Act::ReaderAccept, Act::ClickAccept)),
                         [](const ::testing::TestParamInfo<std::tuple<WrongText, Act>> &p) {
                             return testName(std::string(std::get<0>(p.param).name) + " then "
                                             + nameOf(std::get<1>(p.param)));
                         });

class TwoWrongBoxesTest : public RefusalTest, public ::testing::WithParamInterface<Act>
{};

// Two wrong boxes, the focus in the second: the acceptance, or the run's layout pass, says both
// and puts the focus on the first, which leaves the second, whose rule says nothing more in the
// same act. (A click's press leaves the second first: its rule says it then.)
TEST_P(TwoWrongBoxesTest, AreEachSaidOnceInAnAcceptance)
{
    startWithAcceptance();
    auto *length = child<QLineEdit>("Text10(0)");
    auto *spacing = child<QLineEdit>("Text12");
    typeOver(length, QStringLiteral("abc"));
    typeInto({"letters in the spacing", "Text12", kMemberPage, "abc", "Rozstaw stężeń"}, spacing);
    takeMessages();
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press + 1);
        act(GetParam());
        std::vector<std::string> said;
        for (const Message &m : takeMessages())
            said.push_back(m.text);
        std::sort(said.begin(), said.end());
        EXPECT_EQ(
            said,
            (std::vector<std::string>{"Długość elementu: podany ciąg znaków nie tworzy liczby.",
                                      "Rozstaw stężeń: podany ciąg znaków nie tworzy liczby."}));
        EXPECT_EQ(QApplication::focusWidget(), length);
        spacing->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(takeMessages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Acceptances,
                         TwoWrongBoxesTest,
                         ::testing::Values(Act::ReaderAccept,
                                           Act::ClickAccept,
                                           Act::ReaderCalculate,
                                           Act::ClickCalculate),
                         [](const ::testing::TestParamInfo<Act> &p) {
                             return testName(nameOf(p.param));
                         });

// The acceptance that refuses a box shows the box's page: that change of page is the program's,
// no layout pass, which would take the other boxes over and fit the spacing to a new length.
TEST_F(RefusalTest, TheAcceptancesChangeOfPageToARefusedBoxTakesNothing)
{
    startWithAcceptance();
    tabs->setCurrentIndex(kSectionPage);
    child<QLineEdit>("Text2")->setFocus(Qt::TabFocusReason);
    // Typed into the boxes of the page not shown: no change of page, no pass, since.
    typeOver(child<QLineEdit>("Text10(0)"), QStringLiteral("1500"));
    typeOver(child<QLineEdit>("Text11(0)"), QStringLiteral("0"));
    takeMessages();
    QTest::mouseClick(accept, Qt::LeftButton);
    const std::vector<Message> shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("μy"), std::string::npos) << shown[0].text;
    EXPECT_EQ(tabs->currentIndex(), kMemberPage);
    EXPECT_EQ(d.Dlugosc, 6000) << "the length of the settings kept";
    EXPECT_EQ(d.BracingSpacing, 2000);
    EXPECT_EQ(child<QLineEdit>("Text12")->text(), QStringLiteral("2000"));
}

} // namespace
} // namespace lm::design::test
