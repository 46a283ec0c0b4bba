// The support windows LME_Podpar0 and LME_Podpar: what they show for a point, the tube's kind of
// support, Skip and Exit.

#include "app/checks/ui/support_window.h"

#include "app/checks/tube_support_dialog.h"
#include "app/design/trace_file.h"
#include "checks_ui_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace lm::checks::test {
namespace {

// Puts a support window over one stored point, works its boxes and buttons, and reads the outcome
// back from the window, the recorded messages and the design data. SetUp describes the point,
// open() shows a window on it, and the test body then types, clicks and checks. The windows write
// into the same d that the tests read, so a test that opens several windows must first put back
// the fields it wants to see change. The profile type has to suit the window: the tests pair 12
// with LME_Podpar and 6 with LME_Podpar0.
class SupportDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        d.ProfileType = 6;
        d.SectionHeight = 200;
        d.Thickness = 2;
        d.BendRadius = 3;
        d.YieldStrength = 350;
        d.CurrentScheme = 2;
        // The point number is also the index into the Support arrays, which is why the values
        // below all sit at [4]. Points 3 and 4 are the two supports of scheme 2 and show as 2A and
        // 2B.
        d.CurrentSupport = 4;
        d.SupportBearingLength[4] = 100;
        d.SupportMoment[4] = -3.5f;
        d.SupportForce[4] = 12.25f;
        d.SupportShear[4] = 6;
        d.SupportEndDistance[4] = 50;
        d.SupportType[4] = 2;
        // Both flags start true, so that a test can see Skip or Exit clear them.
        d.SupportChecked[4] = design::kTrue;
        d.CheckOk = design::kTrue;
    }

    // A fixture member outlives the windows, which are locals of the test body.
    design::TraceFiles trace;

    // The window is shown but not run modally, so the test keeps control and can click, then read
    // answer() and the data afterwards. The caller owns the window, which goes away at the end of
    // the caller's scope.
    template <typename Dialog>
    std::unique_ptr<Dialog> open()
    {
        auto w = std::make_unique<Dialog>(d, messages, trace, kContent);
        w->show();
        return w;
    }
};

TEST_F(SupportDialogTest, OpensWithThePointsValuesAndItsSymbol)
{
    auto w = open<LME_Podpar0>();
    EXPECT_EQ(w->objectName(), u"LME_Podpar0"_qs);
    EXPECT_EQ(w->windowTitle(), u"Podparcie - Schemat 2"_qs);
    // Section height less thickness: 200 - 2 = 198.
    EXPECT_EQ(w->Label3()->text(), u"198.0 mm"_qs);
    EXPECT_EQ(w->Text1()->text(), u"100.0"_qs);
    EXPECT_EQ(w->Text2()->text(), u"-3.50"_qs);
    EXPECT_EQ(w->Text3()->text(), u"12.25"_qs);
    EXPECT_EQ(w->Text5()->text(), u"50.0"_qs);
    EXPECT_EQ(w->Text6()->text(), u" 2B"_qs);
    // Opening the window is enough to store the symbol; no button has been pressed yet.
    EXPECT_EQ(d.SupportSymbol[4], " 2B");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->Text4()->isVisible());
    saveGrab(*w, "LME_Podpar0");
    // The second window is a temporary that lives only for this statement, while the first is
    // still open.
    d.CurrentSupport = 3;
    EXPECT_EQ(open<LME_Podpar0>()->Text6()->text(), u" 2A"_qs);
}

TEST_F(SupportDialogTest, TubeShowsTheKindAndEnablesItsBoxes)
{
    d.ProfileType = 12;
    auto w = open<LME_Podpar>();
    EXPECT_EQ(w->objectName(), u"LME_Podpar"_qs);
    EXPECT_TRUE(w->optKategoria(2)->isChecked());
    // An intermediate support (kind 2) takes the shear in Text4 and has no use for the end
    // distance in Text5; an end support (kind 1) is the other way round.
    EXPECT_TRUE(w->Text4()->isEnabled());
    EXPECT_FALSE(w->Text5()->isEnabled());
    EXPECT_EQ(w->Text4()->text(), u"6.00"_qs);
    saveGrab(*w, "LME_Podpar_intermediate");
    click(w->optKategoria(1));
    // The kind is written on the click itself, without waiting for Next.
    EXPECT_EQ(d.SupportType[4], 1);
    EXPECT_FALSE(w->Text4()->isEnabled());
    EXPECT_TRUE(w->Text5()->isEnabled());
    saveGrab(*w, "LME_Podpar_end");
    // the kind stays stored when the point is then skipped
    click(w->cmdPomin());
    EXPECT_EQ(d.SupportType[4], 1);
}

TEST_F(SupportDialogTest, SkipAndExitLeaveThePointUnchecked)
{
    {
        // The inner scope destroys the skipped window before the next one opens on the same point.
        auto w = open<LME_Podpar0>();
        click(w->cmdPomin());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->answer(), SupportDialog::Answer::Skip);
        EXPECT_EQ(d.SupportChecked[4], design::kFalse);
        // This is where the two buttons differ: Skip gives up the point and lets the run go on,
        // Exit also clears CheckOk.
        EXPECT_EQ(d.CheckOk, design::kTrue);
    }
    // Skip has just cleared the flag; without setting it again the check after Exit would pass
    // even if Exit left it alone.
    d.SupportChecked[4] = design::kTrue;
    auto w = open<LME_Podpar0>();
    click(w->cmdExit());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->answer(), SupportDialog::Answer::Exit);
    EXPECT_EQ(d.SupportChecked[4], design::kFalse);
    EXPECT_EQ(d.CheckOk, design::kFalse);
}

// Next with a bearing length and an end distance at and below their limits: each refusal shows
// its message once and keeps the dialog open; an accepted point is computed and checked.
TEST_F(SupportDialogTest, NextRefusesShortBearingsAndEndDistances)
{
    struct Case
    {
        const char *ss, *c;
        const char *refusal; ///< nullptr: accepted
    };

    // Both limits are inclusive: 10 and 40 pass, 9.9 and 39,9 do not. An empty bearing length is
    // refused as too short, not as a text that is no number, and the decimal comma is read as a
    // point. The end distance counts by its size, so -60 is taken as 60.
    const Case cases[] = {
        {"10", "40", nullptr},
        {"9.9", "100", "Minimalna szerokość\r\npodparcia to 10 mm"},
        {"", "100", "Minimalna szerokość\r\npodparcia to 10 mm"},
        {"50", "39,9", "Minimalna odległość końca elementu\r\nod krawędzi podpory to 40 mm"},
        {"50", "-60", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ss) + " / " + c.c);
        messages.shown.clear();
        // The cases share d, so an accepted case would leave its flag and resistance behind for
        // the next one. Starting from false and 0 makes the checks below prove that this Next did
        // the work.
        d.SupportChecked[4] = design::kFalse;
        d.SupportCripplingResistance[4] = 0;
        auto w = open<LME_Podpar0>();
        w->Text1()->setText(QString::fromUtf8(c.ss));
        w->Text5()->setText(QString::fromUtf8(c.c));
        w->Text3()->setText(u"-8"_qs);
        click(w->cmdDalej());
        if (c.refusal) {
            EXPECT_TRUE(w->isVisible());
            ASSERT_FALSE(messages.shown.empty());
            // The last message must be the refusal and its text must occur once; other messages
            // are allowed beside it, so the list's size is not checked.
            EXPECT_EQ(messages.shown.back().title, "Lamina E: Uwaga!");
            EXPECT_EQ(messages.shown.back().text, c.refusal);
            EXPECT_EQ(messages.shown.back().icon, design::MessageIcon::Critical);
            EXPECT_EQ(std::count_if(messages.shown.begin(),
                                    messages.shown.end(),
                                    [&](const design::Message &m) { return m.text == c.refusal; }),
                      1);
            EXPECT_EQ(d.SupportChecked[4], design::kFalse);
        } else {
            EXPECT_FALSE(w->isVisible()) << messageTexts();
            EXPECT_EQ(w->answer(), SupportDialog::Answer::Next);
            EXPECT_EQ(d.SupportChecked[4], design::kTrue);
            EXPECT_EQ(d.CheckOk, design::kTrue);
            EXPECT_GT(d.SupportCripplingResistance[4], 0.0f);
            // The box held -8: the force is stored without its sign.
            EXPECT_FLOAT_EQ(d.SupportForce[4], 8.0f);
            EXPECT_GE(d.SupportEndDistance[4], 40.0f);
        }
    }
}

// A text that is no number in any box is refused once, naming the box; the window stays with
// what was typed, nothing of it is stored, and the shown value then goes on.
TEST_F(SupportDialogTest, ABoxThatIsNoNumberIsRefusedOnceNamingIt)
{
    struct Case
    {
        const char *name;
        bool tube;
        // The getters belong to the base SupportDialog, so one pointer type serves both windows.
        QLineEdit *(SupportDialog::*box)() const;
        const char *caption;
    };

    const Case cases[] = {
        {"ss", false, &SupportDialog::Text1, "Szerokość podpory ss"},
        {"M", false, &SupportDialog::Text2, "Moment zginający na podporze My,Ed"},
        {"F", false, &SupportDialog::Text3, "Siła skupiona (reakcja) FEd"},
        {"c", false, &SupportDialog::Text5, "Odległość końca elementu od skraju podpory c"},
        {"tube V", true, &SupportDialog::Text4, "Siła poprzeczna przy podporze VEd,1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // The shear box is hidden in LME_Podpar0, so its case needs the tube's window.
        d.ProfileType = c.tube ? 12 : 6;
        std::unique_ptr<SupportDialog> w;
        if (c.tube)
            w = open<LME_Podpar>();
        else
            w = open<LME_Podpar0>();
        QLineEdit *box = (w.get()->*c.box)();
        // Kept so that the second Next below can run with the box's own value. The stored numbers
        // have no more decimals than the boxes show, so that Next writes back the same values and
        // the next case starts from them.
        const QString shown = box->text();
        box->setText(u"abc"_qs);
        click(w->cmdDalej());
        ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
        EXPECT_EQ(messages.shown[0].title, "UWAGA!");
        EXPECT_EQ(messages.shown[0].text,
                  std::string(c.caption) + ": podany ciąg znaków nie tworzy liczby.");
        EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(box->text(), u"abc"_qs);
        // The flag was true before this window opened, from SetUp or from the case before, so a
        // refused point does not keep an older approval.
        EXPECT_EQ(d.SupportChecked[4], design::kFalse);
        EXPECT_FLOAT_EQ(d.SupportBearingLength[4], 100.0f);
        EXPECT_FLOAT_EQ(d.SupportMoment[4], -3.5f);
        EXPECT_FLOAT_EQ(d.SupportForce[4], 12.25f);
        EXPECT_FLOAT_EQ(d.SupportShear[4], 6.0f);
        EXPECT_FLOAT_EQ(d.SupportEndDistance[4], 50.0f);

        box->setText(shown);
        click(w->cmdDalej());
        EXPECT_EQ(messages.shown.size(), 1u) << messageTexts();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(d.SupportChecked[4], design::kTrue);
    }
}

TEST_F(SupportDialogTest, TubeIntermediateSupportTakesTheShear)
{
    d.ProfileType = 12;
    auto w = open<LME_Podpar>();
    w->Text3()->setText(u"20"_qs);
    w->Text4()->setText(u"-10"_qs);
    click(w->cmdDalej());
    EXPECT_FALSE(w->isVisible()) << messageTexts();
    // The shear typed as -10 is stored by its size, like the force.
    EXPECT_FLOAT_EQ(d.SupportShear[4], 10.0f);
    EXPECT_EQ(d.SupportCategory[4], 2);
    // beta_V = |10 - |20 - 10|| / 20 = 0: the whole bearing length is effective
    EXPECT_FLOAT_EQ(d.SupportEffectiveBearingLength[4], 100.0f);
    EXPECT_EQ(d.SupportChecked[4], design::kTrue);
}

TEST_F(SupportDialogTest, TubeIntermediateSupportWithoutForceIsRefused)
{
    // SetUp's kind 2 makes this the intermediate support; only the force is changed, so the zero
    // alone causes the refusal.
    d.ProfileType = 12;
    auto w = open<LME_Podpar>();
    w->Text3()->setText(u"0"_qs);
    click(w->cmdDalej());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_EQ(messages.shown[0].text, kZeroSupportForceText);
    EXPECT_EQ(messages.shown[0].title, "Lamina E: Uwaga!");
    EXPECT_EQ(d.SupportChecked[4], design::kFalse);
}

TEST_F(SupportDialogTest, ExitClosesTheRunsFiles)
{
    trace[5].open(std::string(LM_TEST_OUTPUT_DIR) + "/checks_ui/exit_trace.lmx");
    // Without this, a file that failed to open would let the last check pass with nothing closed.
    ASSERT_TRUE(trace.isOpen(5));
    auto w = open<LME_Podpar0>();
    click(w->cmdExit());
    EXPECT_FALSE(trace.isOpen(5));
}

TEST_F(SupportDialogTest, EscapeDoesNothing)
{
    auto w = open<LME_Podpar0>();
    pressEscape(*w);
    // A close request is turned down like Escape, which leaves the window's own buttons as the way
    // out.
    w->close();
    EXPECT_TRUE(w->isVisible());
}

// Of the two kinds of support Tab stops at the chosen one.
TEST_F(SupportDialogTest, TabOrderFollowsTheReadingOrder)
{
    d.ProfileType = 12;
    d.SupportType[4] = 1;
    auto w = open<LME_Podpar>();
    ASSERT_TRUE(w->optKategoria(1)->isChecked());
    // Text4 belongs to the chain although kind 1 disables it; the radio button not chosen is left
    // out.
    const std::vector<QWidget *> expected{w->Text6(),
                                          w->optKategoria(1),
                                          w->Text5(),
                                          w->Text1(),
                                          w->Text2(),
                                          w->Text3(),
                                          w->Text4(),
                                          w->cmdExit(),
                                          w->cmdPomin(),
                                          w->cmdDalej()};
    EXPECT_EQ(tabChain(w->Text6(), 10), expected);
}

} // namespace
} // namespace lm::checks::test
