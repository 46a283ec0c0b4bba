// Enter in every dialog of the calculation run, with the focus on each of its controls in turn:
// in a box, a list or an option the dialog goes on (its OK or Dalej) or stays open, never through
// a door that ends the run or drops the point, and the values typed are not lost; on a button it
// presses that button, as Space and a click do.

#include "app/checks/ui/governing_load_window.h"
#include "app/checks/ui/ltb_windows.h"
#include "app/checks/ui/shear_notice_window.h"
#include "app/checks/ui/support_window.h"
#include "app/checks/ui/tube_mz_window.h"
#include "app/design/trace_file.h"
#include "checks_ui_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lm::checks::test {
namespace {

/// What Enter did to a dialog.
enum class Outcome {
    Stayed,  ///< still open
    WentOn,  ///< closed through its forward button: the run goes on with what was typed
    LeftRun, ///< closed through a door that ends the run, skips the point or drops the input
};

const char *name(Outcome o)
{
    return o == Outcome::Stayed ? "stayed" : o == Outcome::WentOn ? "went on" : "left the run";
}

/// One dialog of the run: how to open it on the fixture's data, and how it was left.
struct RunDialog
{
    const char *name;
    std::function<std::unique_ptr<QDialog>(
        design::DesignData &, design::MessageBoxes &, design::TraceFiles &)>
        open;
    /// How the closed dialog was left.
    std::function<Outcome(QDialog &, const design::DesignData &)> leftBy;
    /// Whether Enter may take the dialog forward (false: Enter must leave it open).
    bool forward = true;
};

Outcome ltbLeftBy(QDialog &, const design::DesignData &d)
{
    return d.ContinueCalculation == design::kTrue ? Outcome::WentOn : Outcome::LeftRun;
}

Outcome supportLeftBy(QDialog &w, const design::DesignData &)
{
    return static_cast<SupportDialog &>(w).answer() == SupportDialog::Answer::Next
               ? Outcome::WentOn
               : Outcome::LeftRun;
}

Outcome acceptedLeftBy(QDialog &w, const design::DesignData &d)
{
    return w.result() == QDialog::Accepted && d.CheckOk == design::kTrue ? Outcome::WentOn
                                                                         : Outcome::LeftRun;
}

const std::vector<RunDialog> &runDialogs()
{
    using D = design::DesignData;
    using M = design::MessageBoxes;
    using T = design::TraceFiles;
    static const std::vector<RunDialog> dialogs{
        {"LM_CorMom",
         [](D &d, M &m, T &) { return std::make_unique<LM_CorMom>(d, m, kContent, false); },
         ltbLeftBy},
        {"LM_CorMomSt",
         [](D &d, M &m, T &) { return std::make_unique<LM_CorMom>(d, m, kContent, true); },
         ltbLeftBy},
        {"LM_CorMSt",
         [](D &d, M &m, T &) { return std::make_unique<LM_CorMSt>(d, m, kContent); },
         ltbLeftBy},
        {"LM_SkrB",
         [](D &d, M &m, T &) { return std::make_unique<LM_SkrB>(d, m, kContent); },
         acceptedLeftBy},
        {"LM_MzRHS",
         [](D &d, M &m, T &) {
             d.ProfileType = 12;
             return std::make_unique<LM_MzRHS>(d, m, kContent);
         },
         acceptedLeftBy},
        {"LME_Podpar0",
         [](D &d, M &m, T &t) { return std::make_unique<LME_Podpar0>(d, m, t, kContent); },
         supportLeftBy},
        {"LME_Podpar",
         [](D &d, M &m, T &t) {
             d.ProfileType = 12;
             return std::make_unique<LME_Podpar>(d, m, t, kContent);
         },
         supportLeftBy},
        // Both doors of the shear notice leave the run: Enter in it presses neither, but the
        // one with the focus.
        {"LME_DuzeV",
         [](D &d, M &, T &t) { return std::make_unique<LME_DuzeV>(d, t, kContent); },
         [](QDialog &, const D &) { return Outcome::LeftRun; },
         false},
    };
    return dialogs;
}

/// The controls the keyboard reaches in `w`, by their object names (an editable list counts by
/// its own text box).
std::vector<QString> focusableControls(QDialog &w)
{
    std::vector<QString> names;
    for (QWidget *c : w.findChildren<QWidget *>()) {
        const bool control = qobject_cast<QLineEdit *>(c) || qobject_cast<QAbstractButton *>(c);
        if (control && c->isVisibleTo(&w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)
            && !c->objectName().isEmpty())
            names.push_back(c->objectName());
        else if (qobject_cast<QComboBox *>(c) && c->isVisibleTo(&w) && c->isEnabled())
            names.push_back(c->objectName());
    }
    return names;
}

class EnterKeyTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The run's member, one scheme (the buckling and support dialogs), with an A diagram of
        // Mz (the tube's Mz dialog).
        fillRunMember(d, 1);
        d.TransverseLoad[1] = 2;
        d.Przeb_Mz[1] = 0;
        d.MomentZEnd1[1] = 2;
        d.MomentZEnd2[1] = 1;
    }

    design::TraceFiles trace;
};

TEST_F(EnterKeyTest, EnterInAnyControlGoesOnOrLeavesTheDialogOpenAndOnAButtonPressesIt)
{
    for (const RunDialog &dialog : runDialogs()) {
        const design::DesignData start = d;
        std::vector<QString> controls;
        {
            auto w = dialog.open(d, messages, trace);
            w->show();
            controls = focusableControls(*w);
        }
        ASSERT_GE(controls.size(), 2u) << dialog.name;
        for (const QString &control : controls) {
            SCOPED_TRACE(std::string(dialog.name) + " " + control.toStdString());
            // What a click on a button does, from the same start.
            std::optional<Outcome> clicked;
            {
                d = start;
                messages.shown.clear();
                auto w = dialog.open(d, messages, trace);
                w->show();
                if (auto *button = w->findChild<QPushButton *>(control)) {
                    click(button);
                    clicked = w->isVisible() ? Outcome::Stayed : dialog.leftBy(*w, d);
                }
            }
            d = start;
            messages.shown.clear();
            auto w = dialog.open(d, messages, trace);
            w->show();
            w->activateWindow();
            auto *target = w->findChild<QWidget *>(control);
            ASSERT_NE(target, nullptr);
            if (auto *list = qobject_cast<QComboBox *>(target); list && list->lineEdit())
                target = list->lineEdit();
            target->setFocus(Qt::TabFocusReason);
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                if (!w->isVisible())
                    break;
                QTest::keyClick(
                    target, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }
            const Outcome outcome = w->isVisible() ? Outcome::Stayed : dialog.leftBy(*w, d);
            if (clicked)
                EXPECT_EQ(outcome, *clicked) << name(outcome) << ", clicked: " << name(*clicked);
            else if (dialog.forward)
                EXPECT_NE(outcome, Outcome::LeftRun) << name(outcome);
            else
                EXPECT_EQ(outcome, Outcome::Stayed) << name(outcome);
        }
    }
}

TEST_F(EnterKeyTest, EnterAfterTypingGoesOnWithTheTypedValues)
{
    {
        SCOPED_TRACE("LME_Podpar0");
        LME_Podpar0 w(d, messages, trace, kContent);
        w.show();
        w.Text1()->setText(u"120"_qs);
        w.Text3()->setFocus();
        w.Text3()->setText(u"7.5"_qs);
        QTest::keyClick(w.Text3(), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.answer(), SupportDialog::Answer::Next);
        EXPECT_FLOAT_EQ(d.SupportBearingLength[1], 120.0f);
        EXPECT_FLOAT_EQ(d.SupportForce[1], 7.5f);
        EXPECT_EQ(d.CheckOk, design::kTrue);
        EXPECT_EQ(d.SupportChecked[1], design::kTrue);
    }
    {
        SCOPED_TRACE("LM_MzRHS");
        d.ProfileType = 12;
        LM_MzRHS w(d, messages, kContent);
        w.show();
        w.Text1(0)->setFocus();
        w.Text1(0)->setText(u"6"_qs);
        QTest::keyClick(w.Text1(0), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(d.CheckOk, design::kTrue);
        EXPECT_FLOAT_EQ(d.MomentZEnd1[1], 6.0f);
        EXPECT_FLOAT_EQ(d.DesignMomentZ[1], 6.0f);
    }
    {
        SCOPED_TRACE("LM_CorMSt");
        LM_CorMSt w(d, messages, kContent);
        w.show();
        w.Text1(1)->setFocus();
        w.Text1(1)->setText(u"0.85"_qs);
        QTest::keyClick(w.Text1(1), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(d.ContinueCalculation, design::kTrue);
        EXPECT_EQ(d.LtbMethod[1], 1);
        EXPECT_FLOAT_EQ(d.CorrectionFactorKc[1], 0.85f);
    }
}

TEST_F(EnterKeyTest, EnterOnARefusedValueKeepsTheDialogAndTheText)
{
    LME_Podpar0 w(d, messages, trace, kContent);
    w.show();
    w.Text1()->setFocus();
    w.Text1()->setText(u"5"_qs); // below the least bearing length
    QTest::keyClick(w.Text1(), Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Text1()->text(), u"5"_qs);
    ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_NE(messages.shown[0].text.find("10 mm"), std::string::npos);
}

TEST_F(EnterKeyTest, EnterInTheTubeDiagramListAddsNoTypeToTheList)
{
    d.ProfileType = 12;
    LM_MzRHS w(d, messages, kContent);
    w.show();
    QComboBox *list = w.cmbRMz(0);
    list->lineEdit()->setFocus();
    list->lineEdit()->setText(u"D"_qs);
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(d.Przeb_Mz[1], 0);
}

} // namespace
} // namespace lm::checks::test
