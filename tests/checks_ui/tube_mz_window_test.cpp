// The tube's weak-axis moment window LM_MzRHS: rows, diagram types and load characters, OK's
// values and refusals, Back and the close box.

#include "app/checks/ui/tube_mz_window.h"

#include "checks_ui_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <utility>

namespace lm::checks::test {
namespace {

// Opens the weak-axis moment window on three schemes, one for each diagram type, and checks what
// its lists, options and buttons do to the design data. SetUp gives known inputs and known
// results, open() shows the window, and the tests compare d with those starting values to tell
// what was stored or computed. Types and load characters are stored as they are chosen, while
// typed moments wait for OK. Rows count from 0 and schemes from 1, so row i edits scheme i + 1.
class TubeMzDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        d.ProfileType = 12;
        d.SchemeCount = 3;
        d.CheckOk = design::kTrue;
        // scheme 1 type A, scheme 2 type B distributed, scheme 3 type C with no character yet
        d.Przeb_Mz = {0, 0, 1, 2, 0, 0, 0};
        // Unlike the arrays around it, this one counts from 0: scheme 2's character is at [1], and
        // the moments' entry [0] belongs to no scheme.
        d.Charobcz = {0, 1, 0, 0, 0, 0};
        d.MomentZEnd1 = {0, 10, 4, 2, 0, 0, 0};
        d.MomentZEnd2 = {0, -5, 0, -1, 0, 0, 0};
        d.MomentZSpan = {0, 0, 2, 4, 0, 0, 0};
        // Recognisable starting results: a factor still at 1 means the scheme was not computed.
        // The design moment tells less, since for schemes 1 and 2 the computed value equals this
        // one; only scheme 3 moves, from 2 to 4.
        for (int s = 1; s <= 6; ++s) {
            d.EquivalentMomentFactorZ[s] = 1;
            d.DesignMomentZ[s] = d.MomentZEnd1[s];
        }
    }

    std::unique_ptr<LM_MzRHS> open()
    {
        auto w = std::make_unique<LM_MzRHS>(d, messages, kContent);
        w->show();
        return w;
    }
};

TEST_F(TubeMzDialogTest, OpensWithTheStoredDiagramsAndShowsTheSchemesRows)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"Momenty zginające Mz (w płaszczyźnie xy)"_qs);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->cmbRMz(0)->currentText(), u"A"_qs);
    EXPECT_EQ(w->cmbRMz(1)->currentText(), u"B"_qs);
    EXPECT_EQ(w->cmbRMz(2)->currentText(), u"C"_qs);
    EXPECT_EQ(w->Text1(0)->text(), u"10.00"_qs);
    EXPECT_EQ(w->Text2(0)->text(), u"-5.00"_qs);
    // type A: no span box, character 0 selected and fixed
    EXPECT_FALSE(w->Texts(0)->isVisible());
    // The options run on through the rows, three to a row, so option 3 * row + character is the
    // one selected: row 0 with character 0 gives 0, row 1 with character 1 gives 4.
    EXPECT_TRUE(w->optObc(0)->isChecked());
    EXPECT_FALSE(w->optObc(0)->isEnabled());
    EXPECT_FALSE(w->optObc(1)->isEnabled());
    // type B distributed
    EXPECT_TRUE(w->Texts(1)->isVisible());
    EXPECT_TRUE(w->optObc(4)->isChecked());
    EXPECT_TRUE(w->optObc(5)->isEnabled());
    // type C with character 0: no option selected
    for (int k = 6; k < 9; ++k)
        EXPECT_FALSE(w->optObc(k)->isChecked()) << k;
    // SchemeCount is 3, so the rows of schemes 4 to 6 stay hidden.
    for (int i = 3; i < 6; ++i) {
        EXPECT_FALSE(w->rowLabel(i)->isVisible());
        EXPECT_FALSE(w->cmbRMz(i)->isVisible());
        EXPECT_FALSE(w->frmCharObcz(i)->isVisible());
    }
    saveGrab(*w, "LM_MzRHS");
}

TEST_F(TubeMzDialogTest, SwitchingTheTypeStoresItAndSetsTheOptions)
{
    auto w = open();
    // List index and stored type are the same number: 0 is A, 1 is B, 2 is C.
    w->cmbRMz(1)->setCurrentIndex(0);
    EXPECT_EQ(d.Przeb_Mz[2], 0);
    // Type A resets the character to 0, so the distributed load chosen before is lost.
    EXPECT_EQ(d.Charobcz[1], 0);
    EXPECT_TRUE(w->optObc(3)->isChecked());
    EXPECT_FALSE(w->optObc(4)->isEnabled());
    EXPECT_FALSE(w->Texts(1)->isVisible());
    w->cmbRMz(1)->setCurrentIndex(2);
    EXPECT_EQ(d.Przeb_Mz[2], 2);
    // The character is still 0 from the pass through type A, and for type C that selects nothing.
    for (int k = 3; k < 6; ++k)
        EXPECT_FALSE(w->optObc(k)->isChecked()) << k;
    click(w->optObc(5));
    // Option 5 is the third of row 1: 5 - 3 = 2, concentrated.
    EXPECT_EQ(d.Charobcz[1], 2);
    // a text that is no item leaves the stored type
    w->cmbRMz(1)->setEditText(u"X"_qs);
    EXPECT_EQ(d.Przeb_Mz[2], 2);
}

TEST_F(TubeMzDialogTest, OkComputesEveryScheme)
{
    auto w = open();
    click(w->optObc(8)); // scheme 3 concentrated
    click(w->cmdOK());
    EXPECT_TRUE(messages.shown.empty()) << messageTexts();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.CheckOk, design::kTrue);
    // A, 10 / -5: psi -0.5, Cm at its floor 0.4, Mz,Ed the larger end moment
    EXPECT_FLOAT_EQ(d.EndMomentRatioZ[1], -0.5f);
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[1], 0.4f);
    EXPECT_FLOAT_EQ(d.DesignMomentZ[1], 10.0f);
    // B, 4 / 0 / 2: M2 stored as 0.00001, alpha_s 0.5, Cm 0.6, Mz,Ed 4
    EXPECT_FLOAT_EQ(d.MomentZEnd2[2], 0.00001f);
    // The span moment over the larger end moment is 2 / 4 = 0.5, and 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(d.EquivalentMomentFactorZ[2], 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(d.DesignMomentZ[2], 4.0f);
    // C concentrated 2 / -1 / 4: psi -0.5, alpha_h 0.5, Cm 0.95, Mz,Ed = Ms
    EXPECT_FLOAT_EQ(d.EndMomentRatioZ[3], -0.5f);
    // Here the span moment is the larger, so the ratio turns over: 2 / 4 = 0.5, and 0.90 + 0.10 *
    // 0.5 = 0.95 for a concentrated load.
    EXPECT_NEAR(d.EquivalentMomentFactorZ[3], 0.95f, 1e-6f);
    EXPECT_FLOAT_EQ(d.DesignMomentZ[3], 4.0f);
    // The internal value is in Nmm: 4 kNm times 1e6.
    EXPECT_FLOAT_EQ(d.DesignMomentZInternal[3], 4.0e6f);
}

TEST_F(TubeMzDialogTest, ARefusedDiagramNamesItsSchemeAndKeepsTheWindow)
{
    auto w = open();
    // With both end moments 0 and 2 left in the span, the span governs, which does not fit type B.
    w->Text1(1)->setText(u"0"_qs);
    w->Text2(1)->setText(u"0"_qs);
    click(w->cmdOK());
    ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_EQ(messages.shown[0].title, "Schemat nr 2");
    EXPECT_EQ(messages.shown[0].text, "To jest wykres typu C a nie B!");
    EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_TRUE(w->isVisible());
    // the scheme before is done, the refused one's moments are stored
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[1], 0.4f);
    // A diagram of the wrong type is refused only after its moments are stored. The schemes are
    // worked in order and the first refusal stops them, so scheme 3 keeps its factor of 1.
    EXPECT_FLOAT_EQ(d.MomentZEnd1[2], 0.0f);
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[3], 1.0f);

    w->Text1(1)->setText(u"4"_qs);
    // Now 4 / 0 / 9: there is an end moment again, but the span's 9 exceeds it, so the diagram is
    // still not type B.
    w->Texts(1)->setText(u"9"_qs);
    click(w->cmdOK());
    ASSERT_EQ(messages.shown.size(), 2u) << messageTexts();
    EXPECT_EQ(messages.shown[1].text, "To nie jest wykres typu B!");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(TubeMzDialogTest, BackStopsTheRunEvenAfterARefusal)
{
    auto w = open();
    w->Text1(1)->setText(u"0"_qs);
    w->Text2(1)->setText(u"0"_qs);
    // The refused OK leaves the window open with scheme 1 already computed; Back must still stop
    // the run from there.
    click(w->cmdOK());
    click(w->cmdWroc());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.CheckOk, design::kFalse);
}

TEST_F(TubeMzDialogTest, TabOrderRunsRowByRow)
{
    auto w = open();
    // The span box and the options are part of the chain although type A hides the one and
    // disables the others. The eighth stop shows that the chain goes on into the next row.
    const std::vector<QWidget *> expected{w->cmbRMz(0),
                                          w->Text1(0),
                                          w->Text2(0),
                                          w->Texts(0),
                                          w->optObc(0),
                                          w->optObc(1),
                                          w->optObc(2),
                                          w->cmbRMz(1)};
    EXPECT_EQ(tabChain(w->cmbRMz(0), 8), expected);
}

TEST_F(TubeMzDialogTest, CloseBoxStopsTheRunWithNothingComputed)
{
    auto w = open();
    // The type is stored at once, but the 7 typed next is not, because no OK follows.
    w->cmbRMz(0)->setCurrentIndex(1); // clicks stay stored
    w->Text1(0)->setText(u"7"_qs);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(d.CheckOk, design::kFalse);
    EXPECT_EQ(d.Przeb_Mz[1], 1);
    EXPECT_FLOAT_EQ(d.MomentZEnd1[1], 10.0f);
    // SetUp's factor and design moment are still there: closing computes nothing.
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[1], 1.0f);
    EXPECT_FLOAT_EQ(d.DesignMomentZ[1], 10.0f);
}

TEST_F(TubeMzDialogTest, AMomentThatIsNoNumberIsRefusedOnceNamingItsBox)
{
    auto w = open();
    w->Text2(1)->setText(u"abc"_qs);
    click(w->cmdOK());
    ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_EQ(messages.shown[0].title, "UWAGA!");
    EXPECT_EQ(messages.shown[0].text,
              "Moment zginający Mz.2 (2. schemat obc.): podany ciąg znaków nie tworzy liczby.");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text2(1)->text(), u"abc"_qs);
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[2], 1.0f);

    // This text is a number, so it passes the first test and is stopped by the range instead. The
    // title then names the scheme, where the text that is no number got the general warning.
    w->Text2(1)->setText(u"1e40"_qs);
    click(w->cmdOK());
    ASSERT_EQ(messages.shown.size(), 2u) << messageTexts();
    EXPECT_EQ(messages.shown[1].title, "Schemat nr 2");
    EXPECT_EQ(messages.shown[1].text,
              "Moment zginający Mz.2 (2. schemat obc.) musi leżeć w przedziale od -100000 do "
              "100000 kNm.");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text2(1)->text(), u"1e40"_qs);

    // Back to 4 / 0 / 2, a valid type B diagram, so the same window can still finish after two
    // refusals.
    w->Text2(1)->setText(u"0"_qs);
    click(w->cmdOK());
    EXPECT_EQ(messages.shown.size(), 2u) << messageTexts();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FLOAT_EQ(d.DesignMomentZ[2], 4.0f);
}

// Escape never leaves the window, wherever the keyboard stands and however often it is pressed
// (the first often closes a list's drop-down): every moment typed stays, nothing is stored and
// the run goes on, so that OK takes the moments after all. Only the close box, Back and OK leave.
TEST_F(TubeMzDialogTest, EscapeKeepsTheWindowAndEveryMomentTyped)
{
    const struct
    {
        const char *where;
        // A function instead of a pointer, because each place gets a new window and its widgets do
        // not exist yet.
        std::function<QWidget *(LM_MzRHS &)> focus;
        bool dropDown = false;
    } places[] = {
        {"a moment at an end",
         [](LM_MzRHS &w) {
             return w.Text2(2);
         }},
        {"a moment in the span",
         [](LM_MzRHS &w) {
             return w.Texts(1);
         }},
        {"a list",
         [](LM_MzRHS &w) {
             return w.cmbRMz(1);
         }},
        {"a list, its drop-down open", [](LM_MzRHS &w) { return w.cmbRMz(1); }, true},
        {"an option",
         [](LM_MzRHS &w) {
             return w.optObc(5);
         }},
        {"OK",
         [](LM_MzRHS &w) {
             return w.cmdOK();
         }},
        {"Back",
         [](LM_MzRHS &w) {
             return w.cmdWroc();
         }},
    };

    for (const auto &place : places) {
        SCOPED_TRACE(place.where);
        // The test framework calls SetUp once per test, not once per place. The OK at the end of
        // each pass stores moments, so the data is cleared and filled again here.
        d = design::DesignData{};
        messages.shown.clear();
        SetUp();
        auto w = open();
        w->activateWindow();
        // Keyboard focus needs an active window; without it the hasFocus check below could fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), 5000));
        // The values keep each diagram true to its type, so that OK can accept them at the end:
        // scheme 2 becomes 4 / 0 / 2.5 and stays B, scheme 3 becomes 2 / -3 / 4 and stays C.
        const std::pair<QLineEdit *, QString> typed[] = {
            {w->Text1(0), u"7"_qs}, {w->Text2(2), u"-3"_qs}, {w->Texts(1), u"2.5"_qs}};
        for (const auto &[box, text] : typed) {
            box->setFocus(Qt::TabFocusReason);
            // Selecting the old text makes the typed keys replace it instead of joining it.
            box->selectAll();
            QTest::keyClicks(box, text);
            ASSERT_EQ(box->text(), text);
        }
        QWidget *focus = place.focus(*w);
        focus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focus->hasFocus());
        if (place.dropDown) {
            QComboBox *list = w->cmbRMz(1);
            list->showPopup();
            // The drop-down is a window of its own, so it is waited for and checked apart from the
            // dialog.
            QWidget *popup = list->view()->window();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, 5000));
            QTest::keyClick(list->view(), Qt::Key_Escape);
            EXPECT_FALSE(popup->isVisible()) << "the first Escape closes the drop-down";
        }
        // Two more presses, sent to whatever holds the focus at that moment, since the first may
        // move it. With no focus widget the dialog itself gets the key.
        for (int escape = 0; escape < 2; ++escape) {
            QWidget *at = QApplication::focusWidget();
            QTest::keyClick(at ? at : w.get(), Qt::Key_Escape);
        }
        EXPECT_TRUE(w->isVisible());
        for (const auto &[box, text] : typed)
            EXPECT_EQ(box->text(), text);
        EXPECT_EQ(d.CheckOk, design::kTrue);
        // Still 10 and not the typed 7: Escape must not store the moments either.
        EXPECT_FLOAT_EQ(d.MomentZEnd1[1], 10.0f);
        EXPECT_FLOAT_EQ(d.DesignMomentZ[1], 10.0f);

        click(w->cmdOK());
        EXPECT_FALSE(w->isVisible()) << messageTexts();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(d.CheckOk, design::kTrue);
        // Rows 0, 1 and 2 arrive in schemes 1, 2 and 3.
        EXPECT_FLOAT_EQ(d.MomentZEnd1[1], 7.0f);
        EXPECT_FLOAT_EQ(d.MomentZSpan[2], 2.5f);
        EXPECT_FLOAT_EQ(d.MomentZEnd2[3], -3.0f);
    }
}

// A reader's Press or Toggle does what a click does, the focus moved first: the list left shows
// its stored type again in place of a text that names none, the option takes its row's load
// character, OK refuses the moment that is no number, and the focus ends where the click leaves
// it. As ctest runs this test alone, the dialog is the program's first window: its buttons were
// made before the program's behaviour came, and are told anew.
TEST_F(TubeMzDialogTest, AReadersPressLeavesTheListAsAClickDoes)
{
    const struct
    {
        const char *name;
        std::function<QAbstractButton *(LM_MzRHS &)> control;
        QString action;
    } pressed[] = {
        {"an option of the row",
         [](LM_MzRHS &w) { return w.optObc(5); },
         QAccessibleActionInterface::toggleAction()},
        {"an option of another row",
         [](LM_MzRHS &w) { return w.optObc(7); },
         QAccessibleActionInterface::toggleAction()},
        {"OK", [](LM_MzRHS &w) { return w.cmdOK(); }, QAccessibleActionInterface::pressAction()},
    };

    // What a user could notice after the press, gathered so that the click's result and the
    // reader's compare as a whole. The defaulted comparison covers every member, so a field added
    // here is compared too.
    struct Outcome
    {
        std::string list;
        std::string focus;
        bool open = false;
        std::size_t messages = 0;
        int character2 = 0;
        int character3 = 0;

        bool operator==(const Outcome &) const = default;
    };

    for (const auto &p : pressed) {
        SCOPED_TRACE(p.name);
        Outcome outcomes[2];
        // Kept outside the inner loop because the control is destroyed with its window.
        std::string controlName;
        // The click runs first and fills outcomes[0] as the reference; the reader's action fills
        // outcomes[1].
        for (const bool byReader : {false, true}) {
            d = design::DesignData{};
            messages.shown.clear();
            SetUp();
            auto w = open();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), 5000));
            // A bad moment in scheme 1 makes OK refuse, so the window stays open and its focus and
            // message count can be compared.
            w->Text2(0)->setText(u"abc"_qs);
            QComboBox *list = w->cmbRMz(1);
            list->setFocus(Qt::TabFocusReason);
            // The x names no type, so the list shows a text that differs from the stored B when
            // the control is pressed.
            list->lineEdit()->selectAll();
            QTest::keyClicks(list->lineEdit(), u"x"_qs);
            ASSERT_EQ(list->currentText(), u"x"_qs);
            QAbstractButton *control = p.control(*w);
            controlName = control->objectName().toStdString();
            if (byReader) {
                QAccessibleInterface *told = QAccessible::queryAccessibleInterface(control);
                ASSERT_TRUE(told && told->actionInterface());
                told->actionInterface()->doAction(p.action);
                // Lets work queued by the action run before the outcome is read.
                QCoreApplication::processEvents();
            } else {
                click(control);
            }
            const QWidget *focus = w->focusWidget();
            outcomes[byReader] = {list->currentText().toStdString(),
                                  focus ? focus->objectName().toStdString() : "(none)",
                                  w->isVisible(),
                                  messages.shown.size(),
                                  d.Charobcz[1],
                                  d.Charobcz[2]};
        }
        EXPECT_EQ(outcomes[1], outcomes[0]);
        // Equality alone would also hold if both ways went wrong alike, so the list's text and the
        // focus are checked against fixed answers.
        EXPECT_EQ(outcomes[1].list, "B") << "the stored type shown again";
        EXPECT_EQ(outcomes[1].focus, controlName);
    }
}

} // namespace
} // namespace lm::checks::test
