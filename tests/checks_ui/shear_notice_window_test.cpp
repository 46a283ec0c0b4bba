// The stop notice LME_DuzeV of the shear check.

#include "app/checks/ui/shear_notice_window.h"

#include "app/design/trace_file.h"
#include "checks_ui_fixture.h"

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

} // namespace
} // namespace lm::checks::test
