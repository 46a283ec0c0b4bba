// The stop notice LME_DuzeV of the shear check.

#include "app/checks/ui/shear_notice_window.h"

#include "app/design/trace_file.h"
#include "checks_ui_fixture.h"
#include "tests/deadline.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace lm::checks::test {
namespace {

class ShearNoticeTest : public DialogTest
{
protected:
    design::TraceFiles trace;
};

TEST_F(ShearNoticeTest, BackStopsTheRun)
{
    d.ContinueCalculation = design::kTrue;
    LME_DuzeV w(d, trace, kContent);
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Lamina E"_qs);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    auto *notice = w.findChild<QLabel *>(u"Label1"_qs);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(),
              u"Z uwagi na znaczne przekroczenie nośności obliczenia zostaną przerwane!"_qs);
    saveGrab(w, "LME_DuzeV");
    pressEscape(w);
    EXPECT_TRUE(w.isVisible());
    click(w.cmdWroc());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(d.ContinueCalculation, design::kFalse);
    EXPECT_EQ(w.answer(), LME_DuzeV::Answer::Back);
}

TEST_F(ShearNoticeTest, EndAnswersEnd)
{
    LME_DuzeV w(d, trace, kContent);
    w.show();
    trace[7].open(std::string(LM_TEST_OUTPUT_DIR) + "/checks_ui/end_trace.lmx");
    click(w.cmdKoniec());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(trace.isOpen(7));
    EXPECT_EQ(w.answer(), LME_DuzeV::Answer::End);
}

// Enter on a button presses it, and both buttons end the run: the notice opens on the back door,
// so an Enter pressed by habit goes back to the main window with the member's input, never out
// of the program.
TEST_F(ShearNoticeTest, EnterAsTheNoticeOpensGoesBack)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "keypad Enter");
        d.ContinueCalculation = design::kTrue;
        LME_DuzeV w(d, trace, kContent);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, deadline::kWindowActivationMs));
        ASSERT_EQ(QApplication::focusWidget(), w.cmdWroc());
        QTest::keyClick(QApplication::focusWidget(),
                        key,
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.answer(), LME_DuzeV::Answer::Back);
        EXPECT_EQ(d.ContinueCalculation, design::kFalse);
    }
}

} // namespace
} // namespace lm::checks::test
