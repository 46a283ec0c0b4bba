// The lateral-torsional buckling windows LM_CorMom, LM_CorMomSt and LM_CorMSt under the offscreen
// platform: what they open with, what each click commits, the refusals and the sketches.

#include "app/checks/ui/ltb_windows.h"

#include "app/checks/ui/picture_box.h"
#include "checks_ui_fixture.h"
#include "tests/accessible_tree.h"
#include "tests/deadline.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lm::checks::test {
namespace {

// Shared ground for the tests: `d` stands on scheme 3, so what the windows store is read at index
// 3, as in d.LtbMethod[3], d.CriticalMoment[3] and d.CorrectionFactorKc[3]. A test that needs
// another diagram calls setScheme() before open(), since the windows take their sketches and kc
// values from what the scheme holds. The windows are driven by clicks and text, and the results
// are read back from `d` and from `messages`.
class LtbDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        d.CurrentScheme = 3;
        d.Dlugosc = 6000;
        // Cleared here so that a kTrue found later was put there by the window as it opened, not
        // left over from the set-up.
        d.ContinueCalculation = 0;
        // The default diagram is type B under a distributed load, whose four sketches carry kc
        // 0.90, 0.91, 0.94 and 1.00; the expected kc values of tests that pick a sketch without
        // calling setScheme() rest on it.
        setScheme(1, 1, -20, -10, 15);
    }

    /// Scheme 3's My diagram type (1 B, 2 C), load character and moments [kNm].
    void setScheme(int type, int character, float M1, float M2, float Ms)
    {
        d.MomentYDiagram[3][1] = static_cast<design::Int16>(type);
        // Load characters are stored from index 0, while the moments and the diagram type go by
        // the scheme's own number. Scheme 3 is therefore element 2 here and element 3 in the lines
        // around it.
        d.LoadCharacterMy[2] = static_cast<design::Int16>(character);
        d.MomentYEnd1[3] = M1;
        d.MomentYEnd2[3] = M2;
        d.MomentYSpan[3] = Ms;
    }

    // `braced` turns the same class into the window named LM_CorMomSt. The window works on the
    // fixture's `d` and `messages`, so the pointer has to stay local to the test and end before
    // the fixture does.
    std::unique_ptr<LM_CorMom> open(bool braced = false)
    {
        auto w = std::make_unique<LM_CorMom>(d, messages, kContent, braced);
        w->show();
        return w;
    }

    // Sends a mouse event to the picture instead of setting the state, so the pick goes through
    // the window's own rule on when a sketch may be chosen. A test has to click method 2 first if
    // it wants the pick to count.
    static void clickSketch(LM_CorMom &w, int p)
    {
        QTest::mouseClick(w.Picture2(p), Qt::LeftButton);
    }
};

TEST_F(LtbDialogTest, OpensWithMethodOneAndTheDesignTimeTexts)
{
    for (bool braced : {false, true}) {
        SCOPED_TRACE(braced);
        // The first pass leaves kTrue behind; without this reset the second window would pass the
        // check below even if it set nothing.
        d.ContinueCalculation = 0;
        auto w = open(braced);
        EXPECT_EQ(w->objectName(), braced ? u"LM_CorMomSt"_qs : u"LM_CorMom"_qs);
        EXPECT_EQ(w->Label6()->text(), braced ? u"Pręt stężony"_qs : u"Pręt niestężony"_qs);
        EXPECT_EQ(d.ContinueCalculation, design::kTrue);
        // The method is written to the design data on opening, before any click or OK.
        EXPECT_EQ(d.LtbMethod[3], 1);
        EXPECT_TRUE(w->optMCr(1)->isChecked());
        EXPECT_EQ(w->Text1(0)->text(), u"0.0"_qs);
        EXPECT_EQ(w->Text1(1)->text(), u"1.0"_qs);
        // The boxes follow the method: under method 1 the kc box is open and the Mcr box is
        // closed, and the sketch frame waits for method 2.
        EXPECT_FALSE(w->Text1(0)->isEnabled());
        EXPECT_TRUE(w->Text1(1)->isEnabled());
        EXPECT_FALSE(w->Frame2()->isEnabled());
        // -1 stands for no sketch picked; a pick holds the position 0 to 3.
        EXPECT_EQ(w->state().chosenSketch, -1);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        saveGrab(*w, braced ? "LM_CorMomSt" : "LM_CorMom");
    }
}

// Each window opens with the focus on the chosen method, which Tab comes back to; a reader says
// the title line, the only word of which case the window is for, and the sketch frame's two
// captions as it opens, and none of them again as the frame or a control is entered.
TEST_F(LtbDialogTest, OpensOnTheChosenMethodAndSaysItsTitleAndInstructionsOnce)
{
    const QString sketchCaptions =
        u" Dla tego przypadku obciążenia program przyjął wykres momentów jak na szkicu obok. Pomóż "
        u"programowi dobrać odpowiedni współczynnik kc. Należy zastępczo przyjąć jeden z "
        u"poniższych wykresów (wskaż myszką):"_qs;

    const struct
    {
        const char *window;
        QString said;
    } cases[] = {
        {"LM_CorMom", u"Pręt niestężony."_qs + sketchCaptions},
        {"LM_CorMomSt", u"Pręt stężony."_qs + sketchCaptions},
        {"LM_CorMSt", u"Pręt stężony."_qs},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        const std::string name = c.window;
        // The common base class gives the loop one set of accessors for all three windows.
        std::unique_ptr<LtbWindowBase> w;
        if (name == "LM_CorMSt")
            w = std::make_unique<LM_CorMSt>(d, messages, kContent);
        else
            w = std::make_unique<LM_CorMom>(d, messages, kContent, name == "LM_CorMomSt");
        ASSERT_EQ(w->objectName().toStdString(), name);
        w->show();
        w->activateWindow();
        // Qt reports no focus widget while none of the application's windows is active, so the
        // focus checks and the Tab presses below need an active window first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), deadline::kWindowActivationMs));
        ASSERT_TRUE(w->optMCr(1)->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), w->optMCr(1));
        std::vector<QWidget *> round{w->optMCr(1)};
        // Walks the Tab chain until it is back at its start. The limit of 20 ends the loop if the
        // chain gets stuck or bypasses the first option; the check after the loop then fails
        // instead of the test hanging.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == round.front())
                break;
            round.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(QApplication::focusWidget(), w->optMCr(1));
        // The two methods not chosen must be missing from the whole round: Tab reaches the set of
        // options at its checked one.
        EXPECT_EQ(std::count(round.begin(), round.end(), w->optMCr(0)), 0);
        EXPECT_EQ(std::count(round.begin(), round.end(), w->optMCr(2)), 0);

        EXPECT_EQ(lm::test::saidAsDialogOpens(*w).toStdString(), c.said.toStdString());
        QAccessibleInterface *frame2 = QAccessible::queryAccessibleInterface(w->Frame2());
        EXPECT_TRUE(lm::test::looseCaptions(frame2).isEmpty());
        QAccessibleInterface *frame1 =
            QAccessible::queryAccessibleInterface(w->optMCr(0)->parentWidget());
        EXPECT_TRUE(lm::test::looseCaptions(frame1).isEmpty());
        for (QWidget *control : w->findChildren<QWidget *>()) {
            // Controls that take no focus are skipped, because a reader does not enter them with
            // the keyboard.
            if (control->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface *told = QAccessible::queryAccessibleInterface(control);
            // The test for an empty text is needed: QString::contains() is true for an empty
            // string, so a control without a description would otherwise count as repeating the
            // opening words.
            for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description})
                EXPECT_FALSE(!told->text(t).isEmpty() && c.said.contains(told->text(t)))
                    << control->objectName().toStdString() << " tells "
                    << told->text(t).toStdString();
        }
    }
}

TEST_F(LtbDialogTest, CaptionCarriesTheSchemeAndTheLocaleDecimalSign)
{
    // Set before the window is opened, since the title is made with the separator in force. The
    // comma after the 3 in the expected title is this sign.
    const design::ScopedDecimalSeparator comma(',');
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"3, przypadek obc."_qs);
}

// The four sketches of Table 6.6 follow the scheme's diagram; each position carries its kc.
TEST_F(LtbDialogTest, SketchesFollowTheSchemesDiagram)
{
    // One diagram and what the window must offer for it: `pictures` and `kc` are indexed by sketch
    // position, 0 to 3, and belong together pairwise.
    struct Case
    {
        const char *name;
        int type, character;
        float M1, M2, Ms;
        std::array<const char *, 4> pictures;
        std::array<float, 4> kc;
    };

    // In these rows kc goes with the load character: both distributed rows give 0.90, 0.91, 0.94,
    // 1.00 and both concentrated ones 0.77, 0.82, 0.86, 1.00, whatever the diagram type. The
    // second picture is a different one in each row, while the other three repeat within a load
    // character, so that position tells the end moments apart.
    const Case cases[] = {
        {"B distributed, both ends negative",
         1,
         1,
         -20,
         -10,
         15,
         {"imlRmwz1_3", "imlRmwz1_5", "imlRmwz1_2", "imlRmwz0_1"},
         {0.90f, 0.91f, 0.94f, 1.00f}},
        {"C concentrated, span negative",
         2,
         2,
         0,
         8,
         -12,
         {"imlRmwz2_4", "imlRmwz2_6", "imlRmwz2_1", "imlRmwz0_2"},
         {0.77f, 0.82f, 0.86f, 1.00f}},
        {"B concentrated, larger end moment on the right, positive",
         1,
         2,
         5,
         12,
         -3,
         {"imlRmwz2_4", "imlRmwz2_8", "imlRmwz2_1", "imlRmwz0_2"},
         {0.77f, 0.82f, 0.86f, 1.00f}},
        {"C distributed, larger end on the left",
         2,
         1,
         -9,
         2,
         14,
         {"imlRmwz1_3", "imlRmwz1_7", "imlRmwz1_2", "imlRmwz0_1"},
         {0.90f, 0.91f, 0.94f, 1.00f}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setScheme(c.type, c.character, c.M1, c.M2, c.Ms);
        // A new window for each row, opened after the scheme is set, so no pick is carried over
        // from the row before.
        auto w = open();
        click(w->optMCr(2));
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(w->sketchPicture(p), c.pictures[p]);
            clickSketch(*w, p);
            EXPECT_EQ(w->state().chosenSketch, p);
            // The click itself stores kc, with no OK in between. In the first row, position 2 puts
            // 0.94 into the design data.
            EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], c.kc[p]);
            // The border marks a single choice: picking one sketch has to take the border off the
            // one picked before.
            for (int q = 0; q < 4; ++q)
                EXPECT_EQ(w->Picture2(q)->hasBorder(), q == p);
        }
    }
    // `d` still holds the last row of the table, C distributed, so a freshly opened window shows
    // that diagram.
    saveGrab(*open(), "LM_CorMom_sketch_C_distributed");
}

TEST_F(LtbDialogTest, SketchesAreClickedOnlyUnderMethodTwo)
{
    auto w = open();
    // The window has just opened under method 1, where the sketch frame is disabled, so this click
    // must leave no trace.
    clickSketch(*w, 0);
    EXPECT_EQ(w->state().chosenSketch, -1);
    EXPECT_FALSE(w->Picture2(0)->hasBorder());
    click(w->optMCr(2));
    clickSketch(*w, 1);
    EXPECT_EQ(w->state().chosenSketch, 1);
    saveGrab(*w, "LM_CorMom_sketch_picked");
}

// A reader counts a sketch to pick among the four sketches, not among the captions and the
// program's own sketch that share their frame.
TEST_F(LtbDialogTest, EachSketchToPickIsCountedAmongTheFour)
{
    auto w = open();
    click(w->optMCr(2));
    // Picks the third sketch so that the checked state below has one true and three false answers
    // to tell apart.
    clickSketch(*w, 2);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(w->Picture2(p));
        // The sketches are pictures, but a reader has to meet them as a set of radio buttons: one
        // role, one checked member and a place in the set.
        EXPECT_EQ(told->role(), QAccessible::RadioButton);
        EXPECT_EQ(told->state().checked, p == 2);
        // The place counts from 0 and the set size is 4, so the picked sketch is {2, 4}.
        EXPECT_EQ(lm::test::placeAsReaderSays(told), (lm::test::PlaceInSet{p, 4}));
        lm::test::expectToldWhereItStands(told);
    }
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(w->Frame2());
    // The casts give the list one element type, which the braces of a range-based for need.
    for (QWidget *other : {static_cast<QWidget *>(w->Picture1()),
                           static_cast<QWidget *>(w->findChild<QLabel *>(u"Label1"_qs)),
                           static_cast<QWidget *>(w->findChild<QLabel *>(u"Label2"_qs))}) {
        ASSERT_NE(other, nullptr);
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(other);
        EXPECT_EQ(told->parent(), frame) << other->objectName().toStdString();
        lm::test::expectToldWhereItStands(told);
    }
}

TEST_F(LtbDialogTest, MethodTwoWithoutASketchIsRefusedOnceAndTheWindowStays)
{
    auto w = open();
    click(w->optMCr(2));
    click(w->cmdOK());
    // ASSERT rather than EXPECT, because the lines below read element 0, which does not exist if
    // no message was shown.
    ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_EQ(messages.shown[0].title, "UWAGA!");
    EXPECT_EQ(messages.shown[0].text,
              "Musisz wskazać jeden z proponowanych przypadków \r\nlub ponownie określić "
              "rozkład momentów zginających.");
    EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(LtbDialogTest, ATypedMcrSurvivesAChangeOfMethod)
{
    auto w = open();
    click(w->optMCr(0));
    w->Text1(0)->setText(u"12,5"_qs);
    click(w->optMCr(1));
    click(w->optMCr(0));
    // The text comes back as typed, with its comma, not rewritten from a parsed number. OK then
    // reads the comma as the decimal sign and stores 12.5.
    EXPECT_EQ(w->Text1(0)->text(), u"12,5"_qs);
    click(w->cmdOK());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FLOAT_EQ(d.CriticalMoment[3], 12.5f);
}

TEST_F(LtbDialogTest, APickSurvivesAChangeOfMethod)
{
    auto w = open();
    click(w->optMCr(2));
    clickSketch(*w, 2);
    click(w->optMCr(1));
    // under method 1 the kc box holds the sketch's value, and OK stores it
    EXPECT_EQ(w->Text1(1)->text(), u"0.940"_qs);
    // Back under method 2 the pick must still stand, or OK would be refused as it is for method 2
    // without a sketch.
    click(w->optMCr(2));
    click(w->cmdOK());
    EXPECT_TRUE(messages.shown.empty()) << messageTexts();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.LtbMethod[3], 2);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.94f);
    EXPECT_EQ(d.ContinueCalculation, design::kTrue);
}

TEST_F(LtbDialogTest, CriticalMomentBelowTheLimitIsRefused)
{
    struct Case
    {
        const char *text;
        const char *refusal; ///< nullptr: accepted
    };

    const char *missing = "Musisz podać wartość Momentu krytycznego Mcr";
    // The limit lies between 0.049, refused, and 0.05, accepted with either decimal sign. Three
    // refusals are told apart: a number below the limit, such as -3, gets the text about a missing
    // Mcr; a text that is no number gets its own; and -1e40, too large in size for a float, gets
    // the one that states the range.
    for (const Case c :
         {Case{"0.05", nullptr},
          Case{"0,05", nullptr},
          Case{"12.5", nullptr},
          Case{"0.049", missing},
          Case{"-3", missing},
          Case{"abc", "Moment krytyczny Mcr: podany ciąg znaków nie tworzy liczby."},
          Case{"-1e40", "Moment krytyczny Mcr musi leżeć w przedziale od 0.05 do 100000 kNm."}}) {
        SCOPED_TRACE(c.text);
        messages.shown.clear();
        // A value no case types, so a refused entry that still reached the design data would show
        // as something other than 7.
        d.CriticalMoment[3] = 7;
        auto w = open();
        click(w->optMCr(0));
        // Choosing the method stores it at once, also when the Mcr typed afterwards is refused.
        EXPECT_EQ(d.LtbMethod[3], 0);
        w->Text1(0)->setText(QString::fromUtf8(c.text));
        click(w->cmdOK());
        EXPECT_EQ(w->isVisible(), c.refusal != nullptr);
        if (c.refusal) {
            // one refusal; what was typed stays in the box of a window that stays open
            ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
            EXPECT_EQ(messages.shown[0].text, c.refusal);
            EXPECT_EQ(w->Text1(0)->text(), QString::fromUtf8(c.text));
            EXPECT_FLOAT_EQ(d.CriticalMoment[3], 7);
        } else {
            EXPECT_TRUE(messages.shown.empty()) << messageTexts();
            EXPECT_GE(d.CriticalMoment[3], 0.05f);
        }
    }
}

TEST_F(LtbDialogTest, KcOutsideItsRangeIsRefused)
{
    // The empty text is refused like a number out of range. 1e20 still fits a float, unlike 1e40,
    // which brings a different message that names the box.
    for (const char *text : {"0", "-0.5", "", "0.3", "1e20"}) {
        SCOPED_TRACE(text);
        messages.shown.clear();
        d.CorrectionFactorKc[3] = 0.77f;
        auto w = open();
        w->Text1(1)->setText(QString::fromUtf8(text));
        click(w->cmdOK());
        EXPECT_TRUE(w->isVisible());
        ASSERT_FALSE(messages.shown.empty());
        // The range text has to be the last message and to come once; the count below allows for
        // another message ahead of it.
        EXPECT_EQ(messages.shown.back().text, kKcOutOfRangeText) << messageTexts();
        EXPECT_EQ(
            std::count_if(messages.shown.begin(),
                          messages.shown.end(),
                          [](const design::Message &m) { return m.text == kKcOutOfRangeText; }),
            1);
    }
}

TEST_F(LtbDialogTest, TypedKcIsStoredUnderMethodOne)
{
    // No method is clicked: method 1 is set on opening and its box is open for typing.
    auto w = open();
    w->Text1(1)->setText(u"0,85"_qs);
    click(w->cmdOK());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.LtbMethod[3], 1);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.85f);
}

TEST_F(LtbDialogTest, BackStopsTheRunAndUndoesNoClick)
{
    auto w = open();
    click(w->optMCr(2));
    clickSketch(*w, 0);
    click(w->cmdWroc());
    EXPECT_FALSE(w->isVisible());
    // Back differs from OK in this flag, which tells the run to stop. The method and the kc that
    // the clicks stored stay in the design data, so a caller must go by the flag and not expect
    // the old values.
    EXPECT_EQ(d.ContinueCalculation, design::kFalse);
    EXPECT_EQ(d.LtbMethod[3], 2);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.90f);
}

TEST_F(LtbDialogTest, EscapeAndTheWindowManagersCloseLeaveItOpen)
{
    auto w = open();
    pressEscape(*w);
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_TRUE(w->isVisible());
    // Neither attempt may count as Back: the flag keeps the kTrue it got on opening.
    EXPECT_EQ(d.ContinueCalculation, design::kTrue);
}

TEST_F(LtbDialogTest, InformationBoxOnKc)
{
    auto w = open();
    click(w->cmdkc());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Współczynnik kc");
    EXPECT_EQ(messages.shown[0].text,
              "PN-EN zaleca 0.77 <= kc <= 1.00\r\nIm większy, tym bezpieczniej.");
    EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Information);
    EXPECT_TRUE(w->isVisible());
}

// The sketches stand in the chain after the kc button, in their order; Tab takes them only while
// method 2 opens their frame (see keyboard_test.cpp). Of the three methods Tab stops at the
// chosen one, in its place.
TEST_F(LtbDialogTest, TabOrderFollowsTheReadingOrder)
{
    for (int method = 0; method < 3; ++method) {
        SCOPED_TRACE(method);
        auto w = open();
        click(w->optMCr(method));
        std::vector<QWidget *> expected{w->Text1(0), w->Text1(1), w->cmdkc()};
        // Puts the chosen option at its place among the boxes. Method 0 gives option, Mcr, kc, kc
        // button; method 1 gives Mcr, option, kc, kc button; method 2 gives Mcr, kc, option, kc
        // button.
        expected.insert(expected.begin() + method, w->optMCr(method));
        for (QWidget *after : {static_cast<QWidget *>(w->Picture2(0)),
                               static_cast<QWidget *>(w->Picture2(1)),
                               static_cast<QWidget *>(w->Picture2(2)),
                               static_cast<QWidget *>(w->Picture2(3)),
                               static_cast<QWidget *>(w->cmdWroc()),
                               static_cast<QWidget *>(w->cmdOK())})
            expected.push_back(after);
        // The ten are the option, two boxes, the kc button, four sketches and two closing buttons.
        // The chain holds disabled widgets too: under method 1 it starts at the closed Mcr box.
        EXPECT_EQ(tabChain(expected.front(), 10), expected);
    }
}

// ---- LM_CorMSt

class BracedLtbDialogTest : public LtbDialogTest
{
protected:
    // LM_CorMSt offers two bracing options, optkcRG, where the other windows offer sketches.
    // open() is inherited, so a test of this fixture can run through all three windows.
    std::unique_ptr<LM_CorMSt> openBraced()
    {
        auto w = std::make_unique<LM_CorMSt>(d, messages, kContent);
        w->show();
        return w;
    }
};

// A kc that is no number, or one beyond a real, is refused once naming its box in each window;
// the window stays with what was typed, and takes the corrected value.
TEST_F(BracedLtbDialogTest, KcThatIsNoNumberIsRefusedOnceAndStaysInItsBox)
{
    struct Case
    {
        const char *typed;
        const char *message;
    };

    // 1e40 is a well-formed number but exceeds the largest float, about 3.4e38, so it is answered
    // with the allowed range and not as a text that is no number.
    const Case cases[] = {
        {"abc", "Współczynnik poprawkowy kc: podany ciąg znaków nie tworzy liczby."},
        {"1e40", "Współczynnik poprawkowy kc musi leżeć w przedziale od 0.6 do 10."},
    };
    for (const char *window : {"LM_CorMom", "LM_CorMomSt", "LM_CorMSt"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(window) + " " + c.typed);
            messages.shown.clear();
            const std::string name = window;
            std::unique_ptr<LtbWindowBase> w;
            if (name == "LM_CorMSt")
                w = openBraced();
            else
                w = open(name == "LM_CorMomSt");
            EXPECT_EQ(w->objectName().toStdString(), name);
            // Set after the window has opened, so that whatever opening does to kc, the value to
            // be kept through the refusal is 0.77.
            d.CorrectionFactorKc[3] = 0.77f;
            w->Text1(1)->setText(QString::fromUtf8(c.typed));
            click(w->cmdOK());
            ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
            EXPECT_EQ(messages.shown[0].title, "UWAGA!");
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->Text1(1)->text(), QString::fromUtf8(c.typed));
            EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.77f);

            // The same window is used again: a refusal must leave it able to accept a corrected
            // value, and the message count stays at 1.
            w->Text1(1)->setText(u"0,85"_qs);
            click(w->cmdOK());
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(messages.shown.size(), 1u) << messageTexts();
            EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.85f);
            EXPECT_EQ(d.ContinueCalculation, design::kTrue);
        }
}

TEST_F(BracedLtbDialogTest, OkAtOnceStoresMethodOneAndKcOne)
{
    // A kc left from before, chosen to differ from the 1.0 expected: the window must neither show
    // it nor leave it in place after OK.
    d.CorrectionFactorKc[3] = 0.5f;
    auto w = openBraced();
    EXPECT_TRUE(w->optMCr(1)->isChecked());
    EXPECT_EQ(w->Text1(1)->text(), u"1.000"_qs);
    EXPECT_TRUE(w->Text1(1)->isEnabled()) << "the chosen method's box opens for typing";
    EXPECT_FALSE(w->Text1(0)->isEnabled());
    // The first bracing option is already checked while its frame is still closed, and its kc does
    // not count under method 1: OK stores 1.0, not 0.800.
    EXPECT_TRUE(w->optkcRG(0)->isChecked());
    EXPECT_FALSE(w->Frame2()->isEnabled());
    saveGrab(*w, "LM_CorMSt");
    click(w->cmdOK());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.LtbMethod[3], 1);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 1.0f);
    EXPECT_EQ(d.ContinueCalculation, design::kTrue);
}

TEST_F(BracedLtbDialogTest, KcTypedAtOnceIsTaken)
{
    auto w = openBraced();
    // Typed without clicking the chosen method first, as the open box invites.
    w->Text1(1)->setFocus();
    // Selects the opening text 1.000 so that the typed characters replace it instead of being
    // added to it.
    w->Text1(1)->selectAll();
    // Key events reach the box as a user's typing would, and a disabled box ignores them.
    // setText() would fill it either way and prove nothing about its being open.
    QTest::keyClicks(w->Text1(1), u"0.85"_qs);
    EXPECT_EQ(w->Text1(1)->text(), u"0.85"_qs);
    click(w->cmdOK());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.LtbMethod[3], 1);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.85f);
}

TEST_F(BracedLtbDialogTest, BracingOptionsGiveTheirKcAndMethodTwoStartsFromOneBrace)
{
    auto w = openBraced();
    click(w->optMCr(2));
    EXPECT_TRUE(w->Frame2()->isEnabled());
    // Method 2 stores the kc of the first option as soon as it is chosen, without a click on the
    // option itself.
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.800f);
    click(w->optkcRG(1));
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.902f);
    EXPECT_EQ(w->Text1(1)->text(), u"0.902"_qs);
    saveGrab(*w, "LM_CorMSt_more_braces");
    // Going to method 1 and back sets the bracing choice to the first option again, so kc falls
    // from 0.902 to 0.800. This is unlike the sketch windows, where a pick survives the change of
    // method.
    click(w->optMCr(1));
    click(w->optMCr(2));
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.800f);
    EXPECT_TRUE(w->optkcRG(0)->isChecked());
    // Has to be clicked again, since the return to method 2 dropped the earlier choice.
    click(w->optkcRG(1));
    click(w->cmdOK());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.LtbMethod[3], 2);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.902f);
}

TEST_F(BracedLtbDialogTest, BackKeepsWhatTheClicksStored)
{
    auto w = openBraced();
    click(w->optMCr(2));
    click(w->optkcRG(1));
    click(w->cmdWroc());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.ContinueCalculation, design::kFalse);
    // As in the sketch windows, the clicks have already written to the design data and Back takes
    // nothing back.
    EXPECT_EQ(d.LtbMethod[3], 2);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.902f);
}

TEST_F(BracedLtbDialogTest, CriticalMomentRefusedKeepsTheWindow)
{
    auto w = openBraced();
    click(w->optMCr(0));
    // 0.01 is below the 0.05 limit, so LM_CorMSt must refuse it with the same text as the sketch
    // windows.
    w->Text1(0)->setText(u"0.01"_qs);
    click(w->cmdOK());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Musisz podać wartość Momentu krytycznego Mcr");
    EXPECT_TRUE(w->isVisible());
    // The corrected value goes into the same window, and OK then stores both 7.5 and method 0.
    w->Text1(0)->setText(u"7.5"_qs);
    click(w->cmdOK());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FLOAT_EQ(d.CriticalMoment[3], 7.5f);
    EXPECT_EQ(d.LtbMethod[3], 0);
}

} // namespace
} // namespace lm::checks::test
