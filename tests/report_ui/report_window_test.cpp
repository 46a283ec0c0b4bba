// LME_Wyniki under the offscreen platform with the fake engine: each key's job and the order of
// its steps, the preview's layout and scroll bar, the header dialog's refresh, the way out with
// LM.cfg, the failures said, no input taken while the engine runs, the keyboard's way round the
// toolbar and the names a reader speaks.

#include "app/report/ui/report_window.h"

#include "app/design/settings_file.h"
#include "app/report/ui/engine_wait.h"
#include "app/report/ui/header_dialog_window.h"
#include "printengine/emf/metafile_clipboard.h"
#include "report_fixture.h"
#include "tests/accessible_names.h"
#include "tests/deadline.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace lm::report {
namespace {

using testing::fakeCall;
using testing::fakeCallCount;

constexpr const char *kTitle = "Wyniki sprawdzenia nośności elementu wg PN-EN 1993-1-3 ";

class ReportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing::application();
        f = testing::makeFolders("window");
        composer.programFolder = f.engine.programFolder;
        design::SetFirstSettings(d);
        d.ReportHeadings[5] = kTitle;
        testing::setFakePreview(f, 210, 80);
        // The window keeps its own copy of the hooks: the answer is looked up when it is shown.
        hooks.showModal = [this](QDialog &dialog) {
            ASSERT_TRUE(headerAnswer) << "the header dialog was not expected";
            headerAnswer(dialog);
        };
    }

    std::unique_ptr<LME_Wyniki> open()
    {
        ReportEnvironment env{f.engine, composer.function(), {}};
        auto window = std::make_unique<LME_Wyniki>(d, env, messages, trace, hooks);
        window->load();
        window->show();
        return window;
    }

    /// Opened and made the active window, as the run shows it.
    std::unique_ptr<LME_Wyniki> openActive()
    {
        auto window = open();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), deadline::kWindowActivationMs));
        return window;
    }

    /// The key of the toolbar button that has the keyboard focus, "" when none has.
    static std::string focusedKey(LME_Wyniki &window)
    {
        QWidget *focused = QApplication::focusWidget();
        for (QAction *action : window.tlbWyniki()->actions())
            if (window.tlbWyniki()->widgetForAction(action) == focused)
                return action->objectName().toStdString();
        return "";
    }

    void saveGrab(LME_Wyniki &window, const std::string &name)
    {
        ASSERT_TRUE(window.grab().save(QString::fromStdString(f.root + name + ".png")));
    }

    /// The lines the `n`-th engine run read from its job file.
    std::vector<std::string> jobOf(int n)
    {
        std::vector<std::string> job;
        for (const std::string &line : fakeCall(f, n))
            if (line.starts_with("job "))
                job.push_back(line.substr(4));
        return job;
    }

    /// What the `n`-th engine run found as the first line of LME.wyd.
    std::string commandFileSeenBy(int n)
    {
        const std::string prefix = "file " + f.engine.programFolder + "LME.wyd | ";
        for (const std::string &line : fakeCall(f, n))
            if (line.starts_with(prefix))
                return line.substr(prefix.size());
        return "(not named)";
    }

    /// Answers the header dialog with these boxes and its OK.
    void answerHeaderDialog(QString page, QString line1)
    {
        headerAnswer = [page, line1](QDialog &dialog) {
            auto &header = static_cast<BEX_Tytul &>(dialog);
            header.Text2()->setText(page);
            header.Text1(0)->setText(line1);
            header.show();
            header.cmdOK()->click();
        };
    }

    testing::ReportFolders f;
    testing::CountingComposer composer;
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    design::TraceFiles trace;
    ReportWindowHooks hooks;
    std::function<void(QDialog &)> headerAnswer;
};

TEST_F(ReportWindow, LoadComposesRunsThePreviewJobAndShowsThePicture)
{
    auto window = open();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(composer.calls, 1);
    ASSERT_EQ(fakeCallCount(f), 1);
    const std::string prog = f.engine.programFolder;
    EXPECT_EQ(jobOf(0), (std::vector<std::string>{"3, 1.0, 0.5, 0.9", prog + "LME.wyd"}));
    EXPECT_EQ(commandFileSeenBy(0), "compose 1");

    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Wyniki sprawdzenia nośności elementu wg PN-EN 1993-1-3"));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);

    // The six buttons, in their order, each with a picture and a tooltip.
    const QList<QAction *> actions = window->tlbWyniki()->actions();
    ASSERT_EQ(actions.size(), 6);
    const char *keys[] = {"Drukuj", "Drukujw", "ZapiszEMF", "Powrot", "Naglowek", "Exit"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(keys[i]));
        EXPECT_FALSE(actions[i]->icon().isNull());
        EXPECT_FALSE(actions[i]->toolTip().isEmpty());
    }

    // The picture at its size, the viewport below the toolbar, the scroll bar beside it and,
    // for a picture wider than the viewport, the horizontal one below it.
    const QImage &image = window->previewImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(window->Picture2()->size(), image.size());
    EXPECT_EQ(window->Picture2()->pos(), QPoint(0, 0));
    const int toolbar = window->tlbWyniki()->height();
    const int across = window->HScroll1()->isVisible() ? window->HScroll1()->height() : 0;
    EXPECT_EQ(window->Picture1()->geometry(),
              QRect(0,
                    toolbar,
                    window->width() - window->VScroll1()->width(),
                    window->height() - toolbar - across));
    EXPECT_EQ(window->VScroll1()->geometry(),
              QRect(window->Picture1()->width(),
                    toolbar,
                    window->VScroll1()->width(),
                    window->Picture1()->height()));
    // 80 mm at the screen's pixels is about 300 pixels: shorter than the viewport.
    EXPECT_LT(image.height(), window->Picture1()->height());
    EXPECT_FALSE(window->VScroll1()->isEnabled());
    saveGrab(*window, "loaded");
}

TEST_F(ReportWindow, EachEngineKeyComposesAgainWritesItsJobWithBothFilesAndLeavesThePreview)
{
    struct KeyCase
    {
        const char *key;
        const char *jobLine;
    };

    const KeyCase cases[] = {
        {"Drukuj", "-1, 1.0, 0.5, 0.9, 3"},
        {"Drukujw", "1, 1.0, 0.5, 0.9, 3"},
        {"ZapiszEMF", "2, 1.0, 0.5, 0.9, 3"},
    };
    d.FirstPageNumber = 3;
    auto window = open();
    const qint64 picture = window->previewImage().cacheKey();
    const std::string prog = f.engine.programFolder;
    int run = 1;
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.key);
        window->button(*reportKeyFromName(c.key))->trigger();
        ASSERT_EQ(fakeCallCount(f), run + 1);
        EXPECT_EQ(jobOf(run),
                  (std::vector<std::string>{c.jobLine, prog + "LME.wyd", prog + "LME1.wyd"}));
        // Composed afresh before the engine started: it printed this composition.
        EXPECT_EQ(composer.calls, run + 1);
        EXPECT_EQ(commandFileSeenBy(run), "compose " + std::to_string(run + 1));
        EXPECT_EQ(window->previewImage().cacheKey(), picture);
        EXPECT_TRUE(window->isVisible());
        ++run;
    }
    EXPECT_TRUE(messages.shown.empty());

    window->buttonClick("Drukujx");
    EXPECT_EQ(fakeCallCount(f), run) << "an unknown key does nothing";
}

TEST_F(ReportWindow, TheScrollBarServesOnlyAReportTallerThanTheViewport)
{
    testing::setFakePreview(f, 210, 400);
    auto window = open();
    const int pictureHeight = window->Picture2()->height();
    const int viewport = window->Picture1()->height();
    ASSERT_GT(pictureHeight, viewport);
    EXPECT_TRUE(window->VScroll1()->isEnabled());
    EXPECT_EQ(window->VScroll1()->maximum(), pictureHeight - viewport + 36);
    EXPECT_EQ(window->VScroll1()->singleStep(), 10);
    EXPECT_EQ(window->VScroll1()->pageStep(), 10);
    window->VScroll1()->setValue(250);
    EXPECT_EQ(window->Picture2()->pos(), QPoint(0, -250));
    window->VScroll1()->setValue(window->VScroll1()->maximum());
    // At the end the report's bottom stands 36 pixels above the viewport's.
    EXPECT_EQ(window->Picture2()->geometry().bottom() + 1, viewport - 36);
    saveGrab(*window, "scrolled-to-end");
}

TEST_F(ReportWindow, TheMouseWheelOverThePreviewScrollsIt)
{
    testing::setFakePreview(f, 210, 400);
    auto window = open();
    ASSERT_TRUE(window->VScroll1()->isEnabled());
    const QPointF at(50, 50);
    QWheelEvent down(at,
                     window->Picture2()->mapToGlobal(at),
                     QPoint(),
                     QPoint(0, -120),
                     Qt::NoButton,
                     Qt::NoModifier,
                     Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(window.get(), &down);
    const int value = window->VScroll1()->value();
    EXPECT_GT(value, 0) << "one notch down moves the report up";
    EXPECT_EQ(window->Picture2()->pos(), QPoint(0, -value));
    QWheelEvent up(at,
                   window->Picture2()->mapToGlobal(at),
                   QPoint(),
                   QPoint(0, 120),
                   Qt::NoButton,
                   Qt::NoModifier,
                   Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(window.get(), &up);
    EXPECT_EQ(window->VScroll1()->value(), 0);
}

// An A4 page is wider than the viewport: the horizontal bar brings the frame's right side into
// sight, and a narrow picture needs no bar.
TEST_F(ReportWindow, TheHorizontalScrollBarReachesThePagesRightEdge)
{
    testing::setFakePreview(f, 210, 400);
    auto window = open();
    QWidget *viewport = window->Picture1();
    QLabel *picture = window->Picture2();
    ASSERT_GT(picture->width(), viewport->width());
    QScrollBar *across = window->HScroll1();
    ASSERT_NE(across, nullptr);
    EXPECT_TRUE(across->isVisible());
    EXPECT_EQ(across->geometry(),
              QRect(0, viewport->geometry().bottom() + 1, viewport->width(), across->height()));
    EXPECT_EQ(window->VScroll1()->height(), viewport->height());
    EXPECT_EQ(across->maximum(), picture->width() - viewport->width());
    window->VScroll1()->setValue(100);
    across->setValue(across->maximum());
    // The picture's right edge stands at the viewport's, and the vertical place is kept.
    EXPECT_EQ(picture->geometry().right(), viewport->width() - 1);
    EXPECT_EQ(picture->y(), -100);
    across->setValue(0);
    EXPECT_EQ(picture->pos(), QPoint(0, -100));
    saveGrab(*window, "scrolled-right");

    testing::setFakePreview(f, 150, 400);
    auto narrow = open();
    ASSERT_LE(narrow->Picture2()->width(), narrow->Picture1()->width());
    EXPECT_FALSE(narrow->HScroll1()->isVisible());
    EXPECT_EQ(narrow->Picture1()->height(), narrow->height() - narrow->tlbWyniki()->height());
}

TEST_F(ReportWindow, PageKeysHomeAndEndScrollThePreview)
{
    testing::setFakePreview(f, 210, 400);
    auto window = open();
    QScrollBar *bar = window->VScroll1();
    ASSERT_TRUE(bar->isEnabled());
    const int viewport = window->Picture1()->height();
    auto press = [&](Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &down);
    };
    press(Qt::Key_PageDown);
    // One viewport less one step, so the line at the viewport's foot stays in sight.
    EXPECT_EQ(bar->value(), viewport - 10);
    EXPECT_EQ(window->Picture2()->y(), -(viewport - 10));
    press(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), 2 * (viewport - 10)));
    press(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), 2 * (viewport - 10)) - (viewport - 10));
    press(Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(window->Picture2()->geometry().bottom() + 1, viewport - 36);
    press(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(window->Picture2()->pos(), QPoint(0, 0));
    // Keys reach the window whichever toolbar button holds the focus.
    window->tlbWyniki()->widgetForAction(window->button(ReportKey::Drukuj))->setFocus();
    QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(focused, &end);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// A picture a little shorter than the viewport has a travel (the bottom spare) but no scroll
// bar to serve it: the keys leave it where it stands, as the wheel does.
TEST_F(ReportWindow, PageKeysLeaveAPictureThatFitsInPlace)
{
    // Measured on a picture as narrow, which has no horizontal bar to shorten the viewport.
    testing::setFakePreview(f, 150, 400);
    auto tall = open();
    const double pixelsPerMm = tall->Picture2()->height() / 400.0;
    const int viewport = tall->Picture1()->height();
    testing::setFakePreview(f, 150, static_cast<int>((viewport - 18) / pixelsPerMm));
    auto window = open();
    const int pictureHeight = window->Picture2()->height();
    ASSERT_LE(pictureHeight, viewport);
    ASSERT_GT(pictureHeight + 36, viewport) << "the bottom spare gives it a travel";
    ASSERT_FALSE(window->VScroll1()->isEnabled());
    for (Qt::Key key : {Qt::Key_End, Qt::Key_PageDown}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &down);
        EXPECT_EQ(window->VScroll1()->value(), 0);
        EXPECT_EQ(window->Picture2()->pos(), QPoint(0, 0));
    }
}

TEST(PreviewScrollRange, SpreadsATravelBeyond16BitsInsteadOfWrapping)
{
    struct RangeCase
    {
        int picture, viewport, maximum;
        double perStep;
        bool enabled;
    };

    const RangeCase cases[] = {
        {300, 424, 0, 1.0, false},
        {424, 424, 36, 1.0, false},
        {425, 424, 37, 1.0, true},
        {1512, 424, 1124, 1.0, true},
        {424 + 32767 - 36, 424, 32767, 1.0, true},
        {424 + 65534 - 36, 424, 32767, 2.0, true},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.picture);
        const ScrollRange r = previewScrollRange(c.picture, c.viewport);
        EXPECT_EQ(r.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(r.pixelsPerStep, c.perStep);
        EXPECT_EQ(r.enabled, c.enabled);
    }
}

TEST_F(ReportWindow, NaglowekTakesTheDialogsValuesRefreshesThePreviewAndLaysItOutAgain)
{
    testing::setFakePreview(f, 210, 400);
    auto window = open();
    window->VScroll1()->setValue(200);
    ASSERT_TRUE(window->VScroll1()->isEnabled());

    // The new preview is short: the old scroll range must not stay.
    testing::setFakePreview(f, 210, 60);
    answerHeaderDialog(QStringLiteral("7"), QStringLiteral("Hala A"));
    window->button(ReportKey::Naglowek)->trigger();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(d.FirstPageNumber, 7);
    EXPECT_EQ(d.ReportHeaderLine1, "Hala A");
    const std::string prog = f.engine.programFolder;
    ASSERT_EQ(fakeCallCount(f), 2);
    EXPECT_EQ(
        jobOf(1),
        (std::vector<std::string>{"3, 1.0, 0.5, 0.5, 7", prog + "LME.wyd", prog + "LME1.wyd"}));
    EXPECT_EQ(commandFileSeenBy(1), "compose 2");
    EXPECT_EQ(window->Picture2()->pos(), QPoint(0, 0));
    EXPECT_EQ(window->Picture2()->size(), window->previewImage().size());
    EXPECT_FALSE(window->VScroll1()->isEnabled());
    EXPECT_EQ(window->VScroll1()->value(), 0);
    saveGrab(*window, "after-header-short");

    // And a taller one gets the range that fits it.
    testing::setFakePreview(f, 210, 600);
    answerHeaderDialog(QStringLiteral("-1"), QStringLiteral("Hala B"));
    window->button(ReportKey::Naglowek)->trigger();
    EXPECT_EQ(jobOf(2).front(), "3, 1.0, 0.5, 0.5, -1");
    EXPECT_TRUE(window->VScroll1()->isEnabled());
    EXPECT_EQ(window->VScroll1()->maximum(),
              window->Picture2()->height() - window->Picture1()->height() + 36);
}

TEST_F(ReportWindow, PowrotAndExitSaveLmCfgCloseEveryFileAndSayHowTheWindowWasLeft)
{
    struct LeaveCase
    {
        ReportKey key;
        calc::ReportAnswer answer;
    };

    for (const LeaveCase &c : {LeaveCase{ReportKey::Powrot, calc::ReportAnswer::Back},
                               LeaveCase{ReportKey::Exit, calc::ReportAnswer::EndProgram}}) {
        SCOPED_TRACE(reportKeyName(c.key));
        const std::string prog = f.engine.programFolder;
        platform::removeFile(prog + "LM.cfg");
        hooks.saveSettings = [&] {
            return design::SaveSettings(d, design::settingsBoxesShowing(d, false), prog, messages)
                .ok();
        };
        auto window = open();
        d.ReportHeaderLine1 = std::string("Nagłówek ") + reportKeyName(c.key);
        trace[5].open(prog + "Wytrzyma.lmx");
        trace[5].line("ślad");
        window->button(c.key)->trigger();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(window->answer(), c.answer);
        EXPECT_FALSE(trace.isOpen(5));
        EXPECT_TRUE(platform::fileExists(prog + "Wytrzyma.lmx"));
        auto lines = platform::readCp1250Lines(prog + "LM.cfg");
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->size(), 65u);
        EXPECT_NE(std::find(lines->begin(), lines->end(), d.ReportHeaderLine1), lines->end());
    }
}

TEST_F(ReportWindow, NeitherACloseRequestNorEscapeLeavesIt)
{
    auto window = open();
    window->close();
    EXPECT_TRUE(window->isVisible());
    window->reject();
    EXPECT_TRUE(window->isVisible());
}

// As the window opens no button has the focus: Enter, Escape and Space pressed by habit press
// none of the toolbar's buttons, and Escape presses none wherever the focus is. Nothing is
// printed, saved or composed again, no header dialog opens and the window stays.
TEST_F(ReportWindow, KeysPressNoButton)
{
    auto window = openActive();
    const int composed = composer.calls;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        QTest::keyClick(window->windowHandle(), key);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(focusedKey(*window), "");
    }
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        SCOPED_TRACE(focusedKey(*window));
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_EQ(composer.calls, composed);
    EXPECT_EQ(fakeCallCount(f), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// A reader tells every control apart: the buttons by their captions, the scroll bars by what
// they turn, whichever of them the picture's size shows.
TEST_F(ReportWindow, EveryControlIsSpokenByANameOfItsOwn)
{
    for (int widthMm : {210, 150}) {
        SCOPED_TRACE(widthMm);
        testing::setFakePreview(f, widthMm, 400);
        auto window = open();
        ASSERT_EQ(window->HScroll1()->isVisible(), widthMm == 210);
        lm::test::expectNoSharedSpokenNames(*window);
        for (QAction *action : window->tlbWyniki()->actions()) {
            auto *button =
                qobject_cast<QToolButton *>(window->tlbWyniki()->widgetForAction(action));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(lm::test::spokenLabel(button), action->text());
        }
        EXPECT_EQ(lm::test::spokenLabel(window->VScroll1()),
                  QStringLiteral("Przewijanie podglądu w pionie"));
        EXPECT_EQ(lm::test::spokenLabel(window->HScroll1()),
                  QStringLiteral("Przewijanie podglądu w poziomie"));
        EXPECT_TRUE(lm::test::spokenLabel(window->Picture1())
                        .startsWith(QStringLiteral("Podgląd raportu, ekran 1 z ")));
    }
}

// The toolbar is the only way out: Tab and Shift+Tab go round its six buttons in their order
// and the preview after them, the arrow keys step along the buttons, and each shows that it has
// the focus. A click gives none.
TEST_F(ReportWindow, TabAndTheArrowKeysReachTheSixButtonsInTheirOrder)
{
    auto window = openActive();
    QWindow *keys = window->windowHandle();
    ASSERT_EQ(focusedKey(*window), "") << "no button has the focus as the window opens";
    const std::vector<std::string> order{
        "Drukuj", "Drukujw", "ZapiszEMF", "Powrot", "Naglowek", "Exit"};
    QWidget *first = window->tlbWyniki()->widgetForAction(window->button(ReportKey::Drukuj));
    const QImage unfocused = first->grab().toImage();
    for (const std::string &key : order) {
        QTest::keyClick(keys, Qt::Key_Tab);
        EXPECT_EQ(focusedKey(*window), key);
    }
    QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->Picture1()) << "the preview after the buttons";
    QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_EQ(focusedKey(*window), "Drukuj") << "Tab goes round";
    EXPECT_NE(first->grab().toImage(), unfocused) << "the focus is seen";
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->Picture1());
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedKey(*window), "Exit");
    for (auto key = order.rbegin() + 1; key != order.rend(); ++key) {
        QTest::keyClick(keys, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusedKey(*window), *key);
    }
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(keys, Qt::Key_Right);
        EXPECT_EQ(focusedKey(*window), order[i]);
    }
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        QTest::keyClick(keys, Qt::Key_Left);
        EXPECT_EQ(focusedKey(*window), order[i]);
    }
    EXPECT_EQ(fakeCallCount(f), 1) << "moving the focus presses nothing";

    // The mouse takes no focus: the pressed button shows no focus frame afterwards.
    auto clicked = openActive();
    QTest::mouseClick(clicked->tlbWyniki()->widgetForAction(clicked->button(ReportKey::Drukuj)),
                      Qt::LeftButton);
    EXPECT_EQ(fakeCallCount(f), 3);
    EXPECT_EQ(focusedKey(*clicked), "");
}

// The preview shows the focus Tab gives it as the buttons do, with a focus frame; without the
// focus, and after a click on the picture, which gives none, it shows the picture alone.
TEST_F(ReportWindow, ThePreviewShowsTheFocusOnlyWhenTabGivesIt)
{
    testing::setFakePreview(f, 210, 400);
    auto window = openActive();
    QWidget *preview = window->Picture1();
    const QImage alone = preview->grab().toImage();
    ASSERT_EQ(alone,
              window->previewImage()
                  .copy(QRect(QPoint(0, 0), preview->size()))
                  .convertToFormat(alone.format()))
        << "the viewport shows the picture and nothing over it";
    QTest::mouseClick(window->Picture2(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_FALSE(preview->hasFocus());
    EXPECT_EQ(preview->grab().toImage(), alone);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(preview->hasFocus());
    EXPECT_NE(preview->grab().toImage(), alone) << "the focus is seen";
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(preview->grab().toImage(), alone);
    EXPECT_EQ(fakeCallCount(f), 1);
}

// Space and Enter press the button with the focus, once, with the same effect as a click.
TEST_F(ReportWindow, SpaceAndEnterPressTheButtonWithTheFocus)
{
    struct PressCase
    {
        int tabs;
        const char *jobLine; // the engine run's job line, or null
        std::optional<calc::ReportAnswer> leftWith;
    };

    const PressCase cases[] = {
        {1, "-1, 1.0, 0.5, 0.9, 1", std::nullopt},
        {2, "1, 1.0, 0.5, 0.9, 1", std::nullopt},
        {3, "2, 1.0, 0.5, 0.9, 1", std::nullopt},
        {4, nullptr, calc::ReportAnswer::Back},
        {5, "3, 1.0, 0.5, 0.5, 9", std::nullopt},
        {6, nullptr, calc::ReportAnswer::EndProgram},
    };
    for (Qt::Key press : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        for (const PressCase &c : cases) {
            SCOPED_TRACE(std::to_string(press) + " after " + std::to_string(c.tabs) + " Tabs");
            d.FirstPageNumber = 1;
            answerHeaderDialog(QStringLiteral("9"), QStringLiteral("Hala"));
            auto window = openActive();
            const int runs = fakeCallCount(f);
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
            QTest::keyClick(window->windowHandle(), press);
            if (c.jobLine) {
                ASSERT_EQ(fakeCallCount(f), runs + 1);
                EXPECT_EQ(jobOf(runs).front(), c.jobLine);
                EXPECT_TRUE(window->isVisible());
            } else {
                EXPECT_EQ(fakeCallCount(f), runs);
                EXPECT_FALSE(window->isVisible());
                EXPECT_EQ(window->answer(), *c.leftWith);
            }
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

// PgUp, PgDn, Home and End turn the preview whichever button has the focus, and the preview
// itself, and leave the focus there.
TEST_F(ReportWindow, PageKeysTurnThePreviewWithTheFocusOnAButton)
{
    testing::setFakePreview(f, 210, 400);
    auto window = openActive();
    QWindow *keys = window->windowHandle();
    QScrollBar *bar = window->VScroll1();
    ASSERT_TRUE(bar->isEnabled());
    const int page = window->Picture1()->height() - 10;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(keys, Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        const std::string focused = focusedKey(*window);
        SCOPED_TRACE(focused.empty() ? "the preview" : focused);
        QTest::keyClick(keys, Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), page);
        EXPECT_EQ(window->Picture2()->y(), -page);
        QTest::keyClick(keys, Qt::Key_End);
        EXPECT_EQ(bar->value(), bar->maximum());
        QTest::keyClick(keys, Qt::Key_PageUp);
        EXPECT_EQ(bar->value(), bar->maximum() - page);
        QTest::keyClick(keys, Qt::Key_Home);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
    EXPECT_EQ(fakeCallCount(f), 1);
}

TEST_F(ReportWindow, APrinterThatFailsIsSaidAndACancelledDialogIsNot)
{
    testing::setFakeAnswers(f, "result -1 -6\nresult 1 0\nresult 2 0\n");
    auto window = open();
    window->button(ReportKey::Drukujw)->trigger();
    window->button(ReportKey::ZapiszEMF)->trigger();
    EXPECT_TRUE(messages.shown.empty()) << "a cancelled dialog stays silent";
    window->button(ReportKey::Drukuj)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Lamina E");
    EXPECT_TRUE(messages.shown[0].text.starts_with("Nie udało się wydrukować raportu."));
    EXPECT_NE(messages.shown[0].text.find("Nie ma drukarki domyślnej"), std::string::npos);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(fakeCallCount(f), 4);
}

TEST_F(ReportWindow, AFailedPreviewIsSaidAndNoOldPictureIsShownAsTheNewOne)
{
    // A picture of an earlier session left in the session folder.
    ASSERT_TRUE(
        platform::writeFileAtomically(f.engine.temporaryFolder + print::kMetafileClipboardName,
                                      testing::previewMetafile(210, 90)));
    testing::setFakeAnswers(f, "result 3 -3\n");
    auto window = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.starts_with("Nie udało się przygotować podglądu raportu."));
    EXPECT_TRUE(window->previewImage().isNull());
    EXPECT_FALSE(platform::fileExists(f.engine.temporaryFolder + print::kMetafileClipboardName));
    EXPECT_FALSE(window->VScroll1()->isEnabled());
    saveGrab(*window, "failed-preview");

    // The next refresh that works shows its picture.
    testing::setFakeAnswers(f, "");
    answerHeaderDialog(QStringLiteral("1"), QStringLiteral("Hala"));
    window->button(ReportKey::Naglowek)->trigger();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(window->previewImage().isNull());
}

// A picture whose header claims a device no page can have would be drawn at a scale that text
// does not survive: the window says the preview could not be drawn and shows none.
TEST_F(ReportWindow, APreviewWhoseHeaderNoPageCanHaveIsSaidAndNotDrawn)
{
    print::EmfRecorder recorder(print::Size{4960, 7015}, print::Size{1704146, 297});
    recorder.selectBrush(print::Brush::Hollow);
    recorder.rectangle(print::Rect{200, 200, 4000, 2000});
    ASSERT_TRUE(platform::writeFileAtomically(f.engine.programFolder + "fake-preview.emf",
                                              recorder.finish(print::Rect{0, 0, 4960, 3000})));
    auto window = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Nie można narysować podglądu raportu:\r\nnagłówek metapliku podaje wymiary "
              "urządzenia lub ramki, jakich nie może mieć żadna strona");
    EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_TRUE(window->previewImage().isNull());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ReportWindow, AProgramFolderThatTakesNoFilesIsSaidAndTheWindowStaysUsable)
{
    composer.fail = true;
    auto window = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_NE(messages.shown[0].text.find(f.engine.programFolder), std::string::npos);
    EXPECT_EQ(fakeCallCount(f), 0) << "the engine is not run on files that were not written";

    composer.fail = false;
    window->button(ReportKey::Drukuj)->trigger();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(fakeCallCount(f), 1);

    // A job file that cannot be written: the folder is gone.
    ReportEnvironment env{f.engine, {}, {}};
    env.folders.programFolder = f.root + "gone/";
    design::RecordingMessageBoxes others;
    LME_Wyniki second(d, env, others, trace, hooks);
    second.load();
    ASSERT_EQ(others.shown.size(), 1u);
    EXPECT_EQ(others.shown[0].text,
              "Nie można zapisać pliku zadania W_KK.txt w folderze programu:\r\n" + f.root
                  + "gone/ (nie ma takiego pliku ani folderu)");
}

TEST_F(ReportWindow, WhileTheEngineRunsTheWindowTakesNoInputButKeepsItsEventsGoing)
{
    auto window = open();
    testing::setFakeAnswers(f, "sleep 400\n");
    QWidget *exitButton = window->tlbWyniki()->widgetForAction(window->button(ReportKey::Exit));
    ASSERT_NE(exitButton, nullptr);
    bool timerRan = false;
    QTimer::singleShot(100, [&] {
        timerRan = true;
        const QPointF centre = QPointF(exitButton->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress,
                          centre,
                          exitButton->mapToGlobal(centre),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease,
                            centre,
                            exitButton->mapToGlobal(centre),
                            Qt::LeftButton,
                            Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(exitButton, &press);
        QCoreApplication::sendEvent(exitButton, &release);
    });
    window->button(ReportKey::Drukuj)->trigger();
    EXPECT_TRUE(timerRan) << "the event loop ran while the engine did";
    EXPECT_GE(swallowedInputEvents(), 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible()) << "the click during the run did not act afterwards";
    EXPECT_EQ(window->answer(), calc::ReportAnswer::Back);
    EXPECT_EQ(fakeCallCount(f), 2);
}

// No control box: no frame of the window manager, which might add one anyway, but a title bar of
// its own with the report's title, in the toolbar's band beside the buttons, none of them hidden.
TEST_F(ReportWindow, CarriesItsOwnTitleBarBesideTheButtons)
{
    auto window = open();
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    const auto *bar = window->findChild<QLabel *>(QStringLiteral("titleBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), window->windowTitle());
    const QRect barRect(bar->mapTo(window.get(), QPoint(0, 0)), bar->size());
    EXPECT_GE(barRect.top(), 0);
    EXPECT_LE(barRect.bottom(), window->Picture1()->geometry().top());
    EXPECT_GT(barRect.width(), 100);
    for (QAction *action : window->tlbWyniki()->actions()) {
        const QWidget *button = window->tlbWyniki()->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        const QRect buttonRect(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_FALSE(buttonRect.intersects(barRect)) << action->objectName().toStdString();
    }
}

} // namespace
} // namespace lm::report
