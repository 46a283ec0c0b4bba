// The windows run modally as lamina runs them (exec), with a user acting from the event loop:
// Escape and the window manager's close leave a window without a close box open, its buttons end
// the modal loop, and LM_MzRHS's close box ends it as its back button does.

#include "app/checks/ui/governing_load_window.h"
#include "app/checks/ui/ltb_windows.h"
#include "app/checks/ui/picture_box.h"
#include "app/checks/ui/shear_notice_window.h"
#include "app/checks/ui/support_window.h"
#include "app/checks/ui/tube_mz_window.h"
#include "app/design/trace_file.h"
#include "checks_ui_fixture.h"
#include "tests/accessible_names.h"
#include "tests/accessible_tree.h"
#include "tests/deadline.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lm::checks::test {
namespace {

/// Runs `window` modally; each step runs from the event loop in turn, the next one only after the
/// one before has returned. Returns exec()'s result, or -1 when the window was still open after
/// every step (it is then closed by its own reject route so the test does not hang).
int runModally(QDialog &window, std::vector<std::function<void()>> steps)
{
    struct Run
    {
        std::vector<std::function<void()>> steps;
        bool over = false; ///< exec() has returned: a step still queued does nothing
        bool stuck = false;
    };

    auto run = std::make_shared<Run>();
    run->steps = std::move(steps);
    auto next = std::make_shared<std::function<void()>>();
    QDialog *target = &window;
    *next = [target, run, next] {
        if (run->over || !target->isVisible())
            return;
        if (run->steps.empty()) {
            run->stuck = true;
            target->done(QDialog::Rejected);
            return;
        }
        const auto step = run->steps.front();
        run->steps.erase(run->steps.begin());
        step();
        QTimer::singleShot(0, [next] { (*next)(); });
    };
    QTimer::singleShot(0, [next] { (*next)(); });
    const int result = window.exec();
    run->over = true;
    // The chain holds itself through `next`; cut it so nothing outlives the window.
    QTimer::singleShot(0, [next] { *next = nullptr; });
    return run->stuck ? -1 : result;
}

class ModalWindowTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        fillRunMember(d, 1);
    }

    design::TraceFiles trace;
};

TEST_F(ModalWindowTest, LtbWindowIgnoresEscapeAndCloseAndEndsWithOk)
{
    LM_CorMom w(d, messages, kContent, false);
    const int result = runModally(w,
                                  {[&] { pressEscape(w); },
                                   [&] { w.close(); },
                                   [&] {
                                       EXPECT_TRUE(w.isVisible());
                                       click(w.optMCr(2));
                                   },
                                   [&] { click(w.cmdOK()); }, // refused: no sketch picked
                                   [&] { QTest::mouseClick(w.Picture2(3), Qt::LeftButton); },
                                   [&] {
                                       click(w.cmdOK());
                                   }});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_EQ(d.ContinueCalculation, design::kTrue);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[1], 1.0f);
}

TEST_F(ModalWindowTest, BackEndsTheModalLoopOfEveryLtbWindow)
{
    LM_CorMSt braced(d, messages, kContent);
    EXPECT_EQ(runModally(braced, {[&] {
                             click(braced.cmdWroc());
                         }}),
              QDialog::Rejected);
    EXPECT_EQ(d.ContinueCalculation, design::kFalse);
    LM_CorMom unbraced(d, messages, kContent, true);
    EXPECT_EQ(runModally(unbraced, {[&] {
                             click(unbraced.cmdWroc());
                         }}),
              QDialog::Rejected);
    EXPECT_EQ(d.ContinueCalculation, design::kFalse);
}

TEST_F(ModalWindowTest, GoverningLoadEndsOnlyWithItsOk)
{
    LM_SkrB w(d, messages, kContent);
    const int result = runModally(w,
                                  {[&] { pressEscape(w); },
                                   [&] { w.close(); },
                                   [&] {
                                       click(w.cmdOK());
                                   }});
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(ModalWindowTest, TubeMzCloseBoxStopsTheRunWithNothingComputed)
{
    d.ProfileType = 12;
    d.DesignMomentZ[1] = 3;
    d.EquivalentMomentFactorZ[1] = 1;
    LM_MzRHS w(d, messages, kContent);
    const int result = runModally(w, {[&] {
                                      w.Text1(0)->setText(u"7"_qs);
                                      w.close();
                                  }});
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(d.CheckOk, design::kFalse);
    EXPECT_FLOAT_EQ(d.DesignMomentZ[1], 3.0f);
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[1], 1.0f);
    EXPECT_FLOAT_EQ(d.MomentZEnd1[1], 0.0f);
}

TEST_F(ModalWindowTest, SupportWindowStaysThroughARefusalAndEndsWithNext)
{
    LME_Podpar0 w(d, messages, trace, kContent);
    const int result = runModally(w,
                                  {[&] { pressEscape(w); },
                                   [&] {
                                       w.Text1()->setText(u"5"_qs);
                                       click(w.cmdDalej());
                                   },
                                   [&] {
                                       w.Text1()->setText(u"50"_qs);
                                       w.Text5()->setText(u"60"_qs);
                                       w.Text3()->setText(u"4"_qs);
                                       click(w.cmdDalej());
                                   }});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_EQ(d.SupportChecked[1], design::kTrue);
}

TEST_F(ModalWindowTest, ShearNoticeIgnoresEscapeAndEndsWithEnd)
{
    LME_DuzeV w(d, trace, kContent);
    const int result = runModally(w,
                                  {[&] { pressEscape(w); },
                                   [&] { w.close(); },
                                   [&] {
                                       click(w.cmdKoniec());
                                   }});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(w.answer(), LME_DuzeV::Answer::End);
}

} // namespace
} // namespace lm::checks::test

namespace lm::checks::test {
namespace {

// A window without a close box has no frame of the window manager, which might add a close box
// anyway, but a title bar of its own showing the window's title; LM_MzRHS keeps its frame.
TEST_F(ModalWindowTest, WindowsWithoutCloseBoxCarryTheirOwnTitleBar)
{
    std::vector<std::unique_ptr<QDialog>> windows;
    windows.push_back(std::make_unique<LM_CorMom>(d, messages, kContent, false));
    windows.push_back(std::make_unique<LM_CorMom>(d, messages, kContent, true));
    windows.push_back(std::make_unique<LM_CorMSt>(d, messages, kContent));
    windows.push_back(std::make_unique<LM_SkrB>(d, messages, kContent));
    windows.push_back(std::make_unique<LME_Podpar0>(d, messages, trace, kContent));
    windows.push_back(std::make_unique<LME_Podpar>(d, messages, trace, kContent));
    windows.push_back(std::make_unique<LME_DuzeV>(d, trace, kContent));
    for (const auto &w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        const auto *bar = w->findChild<QLabel *>(u"titleBar"_qs);
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(w->windowTitle().isEmpty());
        EXPECT_EQ(bar->text(), w->windowTitle());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->mapTo(w.get(), QPoint(0, 0)).y(), 1); // the top of the window
        w->hide();
    }
    d.ProfileType = 12;
    LM_MzRHS tube(d, messages, kContent);
    EXPECT_FALSE(tube.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(tube.findChild<QLabel *>(u"titleBar"_qs), nullptr);
}

// A picture button shows no words: its tooltip says what it does, and so does the name a screen
// reader speaks for it.
TEST_F(ModalWindowTest, PictureButtonsSayWhatTheyDo)
{
    d.ProfileType = 12;
    LM_MzRHS tube(d, messages, kContent);
    LME_Podpar tubeSupport(d, messages, trace, kContent);
    d.ProfileType = 6;
    LM_SkrB governing(d, messages, kContent);
    LME_Podpar0 support(d, messages, trace, kContent);

    const struct
    {
        QDialog *window;
        const char *button;
        const char *says;
    } cases[] = {
        {&tube, "cmdOK", "Akceptuj momenty Mz i kontynuuj obliczenia"},
        {&tube, "cmdWroc", "Wróć: przerwij obliczenia"},
        {&governing, "cmdOK", "Akceptuj obciążenie miarodajne i kontynuuj obliczenia"},
        // What is skipped is the web's resistance at the support, which Dalej would check.
        {&support,
         "cmdPomin",
         "Pomiń: nie sprawdzaj nośności środnika na tej podporze i kontynuuj obliczenia"},
        {&tubeSupport,
         "cmdPomin",
         "Pomiń: nie sprawdzaj nośności środnika na tej podporze i kontynuuj obliczenia"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString() + " " + c.button);
        auto *button = c.window->findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.says));
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(c.says));
    }
}

// Every control of the run's windows that shows a picture instead of words has a tooltip and a
// name of its own, which a screen reader speaks; no two controls of one window share a name. The
// kc help button was spoken with its frame's title, the four sketches all as "Tablica 6.6", and
// the options under the load pictures not at all.
TEST_F(ModalWindowTest, EveryPictureControlHasANameOfItsOwn)
{
    std::vector<std::string> options;
    for (int k = 0; k < 18; ++k)
        options.push_back("optObc(" + std::to_string(k) + ")");
    std::vector<const char *> tubeControls{"cmdWroc", "cmdOK"};
    for (const std::string &o : options)
        tubeControls.push_back(o.c_str());
    const std::vector<const char *> ltbButtons{"cmdWroc", "cmdOK", "cmdkc"};
    const std::vector<const char *> sketchDialog{
        "cmdWroc", "cmdOK", "cmdkc", "Picture2(0)", "Picture2(1)", "Picture2(2)", "Picture2(3)"};
    const std::vector<const char *> support{"cmdExit", "cmdPomin", "cmdDalej"};

    struct Case
    {
        std::unique_ptr<QDialog> window;
        std::vector<const char *> pictureControls;
    };

    std::vector<Case> cases;
    cases.push_back({std::make_unique<LM_CorMom>(d, messages, kContent, false), sketchDialog});
    d.LoadCharacterMy[0] = 2; // the braced sketch dialog opens for a concentrated load
    cases.push_back({std::make_unique<LM_CorMom>(d, messages, kContent, true), sketchDialog});
    d.LoadCharacterMy[0] = 1;
    cases.push_back({std::make_unique<LM_CorMSt>(d, messages, kContent), ltbButtons});
    cases.push_back({std::make_unique<LME_Podpar0>(d, messages, trace, kContent), support});
    cases.push_back({std::make_unique<LME_DuzeV>(d, trace, kContent), {"cmdWroc", "cmdKoniec"}});
    cases.push_back({std::make_unique<LM_SkrB>(d, messages, kContent), {"cmdOK"}});
    d.ProfileType = 12;
    cases.push_back({std::make_unique<LME_Podpar>(d, messages, trace, kContent), support});
    cases.push_back({std::make_unique<LM_MzRHS>(d, messages, kContent), tubeControls});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        lm::test::expectPictureControlsNamed(*c.window, c.pictureControls);
        lm::test::expectNoSharedSpokenNames(*c.window);
    }
    EXPECT_EQ(cases[1].window->objectName(), u"LM_CorMomSt"_qs);
}

// Every control of every window is spoken apart, in every row shown: the rows of LM_SkrB and
// LM_MzRHS with one, three and six schemes, with each load character and diagram type shown.
// Each control is spoken in the words of the labels beside it, a row's with its scheme; a list by
// the label that labels it, since a reader on Linux speaks a list's value as its name.
TEST_F(ModalWindowTest, EveryControlOfEveryRowIsSpokenApart)
{
    for (int s = 1; s <= 6; ++s) {
        d.LoadCharacterMy[s - 1] = static_cast<design::Int16>((s - 1) % 3); // 0, 1, 2, 0, 1, 2
        d.Przeb_Mz[s] = static_cast<design::Int16>((s - 1) % 3);            // A, B, C, A, B, C
        d.Charobcz[s - 1] = 1;
        d.MomentZEnd1[s] = 2;
        d.MomentZEnd2[s] = 1;
        d.MomentZSpan[s] = 1;
    }

    const struct
    {
        int schemes; ///< 0: any
        const char *window;
        const char *control;
        const char *spoken;
    } expected[] = {
        {3, "LM_SkrB", "Text17(0)", "1. schemat obc.: miarodajne obciążenie"},
        {3, "LM_SkrB", "Text17(1)", "2. schemat obc.: miarodajne obciążenie qz [kN/m]"},
        {3, "LM_SkrB", "Text17(2)", "3. schemat obc.: miarodajne obciążenie Qz [kN]"},
        {3,
         "LM_SkrB",
         "Text16(1)",
         "2. schemat obc.: e - mimośród obciążenia względem osi środnika [mm]"},
        {6,
         "LM_SkrB",
         "Text16(5)",
         "6. schemat obc.: e - mimośród obciążenia względem osi środnika [mm]"},
        {1, "LM_MzRHS", "cmbRMz(0)", "1. schemat obc.: typ wykresu momentów Mz"},
        {3, "LM_MzRHS", "cmbRMz(2)", "3. schemat obc.: typ wykresu momentów Mz"},
        {6, "LM_MzRHS", "cmbRMz(5)", "6. schemat obc.: typ wykresu momentów Mz"},
        {3, "LM_MzRHS", "Text1(1)", "2. schemat obc.: Mz.1 [kNm]"},
        {3, "LM_MzRHS", "Text2(2)", "3. schemat obc.: Mz.2 [kNm]"},
        {3, "LM_MzRHS", "Texts(2)", "3. schemat obc.: Mz.s [kNm]"},
        {0, "LME_Podpar0", "Text6", "Symbol podpory:"},
        {0, "LME_Podpar0", "Text5", "Odległość końca elementu od skraju podpory c [mm]"},
        {0, "LME_Podpar0", "Text1", "Szerokość podpory ss [mm]"},
        {0, "LME_Podpar0", "Text2", "Moment zginający na podporze My,Ed [kNm]"},
        {0, "LME_Podpar0", "Text3", "Siła skupiona (reakcja) FEd [kN]"},
        {0, "LME_Podpar", "Text3", "Siła skupiona (reakcja) FEd [kN]"},
        {0, "LME_Podpar", "Text4", "Max. siła poprzeczna przy podporze VEd,1 [kN]"},
        {0, "LME_Podpar", "Text5", "Odległość końca elementu od skraju podpory c [mm]"},
    };

    for (const int schemes : {1, 3, 6}) {
        SCOPED_TRACE(std::to_string(schemes) + " schemes");
        d.SchemeCount = static_cast<design::Int16>(schemes);
        std::vector<std::unique_ptr<QDialog>> windows;
        windows.push_back(std::make_unique<LM_CorMom>(d, messages, kContent, false));
        windows.push_back(std::make_unique<LM_CorMom>(d, messages, kContent, true));
        windows.push_back(std::make_unique<LM_CorMSt>(d, messages, kContent));
        windows.push_back(std::make_unique<LM_SkrB>(d, messages, kContent));
        windows.push_back(std::make_unique<LME_Podpar0>(d, messages, trace, kContent));
        windows.push_back(std::make_unique<LME_DuzeV>(d, trace, kContent));
        d.ProfileType = 12;
        windows.push_back(std::make_unique<LME_Podpar>(d, messages, trace, kContent));
        windows.push_back(std::make_unique<LM_MzRHS>(d, messages, kContent));
        d.ProfileType = 6;
        for (const auto &w : windows) {
            SCOPED_TRACE(w->objectName().toStdString());
            lm::test::expectNoSharedSpokenNames(*w);
        }
        for (const auto &c : expected) {
            if (c.schemes != 0 && c.schemes != schemes)
                continue;
            SCOPED_TRACE(std::string(c.window) + " " + c.control);
            const auto window = std::find_if(windows.begin(), windows.end(), [&](const auto &w) {
                return w->objectName() == QString::fromLatin1(c.window);
            });
            ASSERT_NE(window, windows.end());
            auto *control = (*window)->findChild<QWidget *>(QString::fromLatin1(c.control));
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(control->isVisibleTo(window->get()));
            EXPECT_EQ(lm::test::spokenLabel(control).toStdString(), c.spoken);
        }
        // The rows of LM_MzRHS beyond the schemes are hidden; their lists still have labels.
        auto &tube = static_cast<LM_MzRHS &>(*windows.back());
        for (int i = schemes; i < 6; ++i)
            EXPECT_FALSE(tube.cmbRMz(i)->isVisibleTo(&tube)) << i;
    }
}

// As LM_MzRHS opens, the keyboard stands in the line edit of the first list, which the bus shows
// as a text box of its own: it is spoken with its list's name, not as a bare "text".
TEST_F(ModalWindowTest, TheTubeListTheKeyboardOpensInIsSpokenByItsName)
{
    d.ProfileType = 12;
    for (const int schemes : {1, 6}) {
        SCOPED_TRACE(std::to_string(schemes) + " schemes");
        d.SchemeCount = static_cast<design::Int16>(schemes);
        LM_MzRHS w(d, messages, kContent);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, deadline::kWindowActivationMs));
        QAccessibleInterface *keyboard = lm::test::focusOnTheBus();
        ASSERT_NE(keyboard, nullptr);
        ASSERT_EQ(keyboard->object(), w.cmbRMz(0)->lineEdit());
        EXPECT_EQ(keyboard->role(), QAccessible::EditableText);
        EXPECT_EQ(keyboard->text(QAccessible::Name).toStdString(),
                  "1. schemat obc.: typ wykresu momentów Mz");
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(lm::test::spokenLabel(w.cmbRMz(i)->lineEdit()).toStdString(),
                      std::to_string(i + 1) + ". schemat obc.: typ wykresu momentów Mz");
    }
}

// The labels that name the tube's lists for a reader are never seen, in the rows shown or not.
TEST_F(ModalWindowTest, TheTubeListsLabelsForAReaderAreUnseen)
{
    d.ProfileType = 12;
    for (const int schemes : {1, 3, 6}) {
        SCOPED_TRACE(std::to_string(schemes) + " schemes");
        d.SchemeCount = static_cast<design::Int16>(schemes);
        LM_MzRHS w(d, messages, kContent);
        w.show();
        lm::test::expectLabelsOutOfSightUnseen(w, 6);
    }
}

// The Mcr and kc boxes stand in one frame, "Zwichrzenie", which a reader would speak for both:
// each is spoken by a name of its own.
TEST_F(ModalWindowTest, TheMcrAndKcBoxesAreSpokenByNamesOfTheirOwn)
{
    std::vector<std::unique_ptr<LtbWindowBase>> windows;
    windows.push_back(std::make_unique<LM_CorMom>(d, messages, kContent, false));
    windows.push_back(std::make_unique<LM_CorMom>(d, messages, kContent, true));
    windows.push_back(std::make_unique<LM_CorMSt>(d, messages, kContent));
    for (const auto &w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(lm::test::spokenLabel(w->Text1(0)), u"Moment krytyczny Mcr [kNm]"_qs);
        EXPECT_EQ(lm::test::spokenLabel(w->Text1(1)), u"Współczynnik poprawkowy kc"_qs);
    }
}

// Every box of the run's windows with a unit beside it is heard with that unit, by its caption as
// by its own name: a reader names a box by its caption first, which showed "Mcr", "c =", "ss =",
// "My,Ed =" and "FEd =" without the units the boxes' names hold.
TEST_F(ModalWindowTest, EveryBoxIsHeardWithTheUnitBesideIt)
{
    d.ProfileType = 6;
    d.SchemeCount = 3;
    d.CurrentSupport = 1;
    for (int s = 0; s < 3; ++s) // no load, a distributed load, a concentrated load
        d.LoadCharacterMy[s] = static_cast<design::Int16>(s);
    std::vector<std::pair<std::unique_ptr<QDialog>, int>> windows;
    windows.emplace_back(std::make_unique<LM_CorMom>(d, messages, kContent, false), 1);
    windows.emplace_back(std::make_unique<LM_CorMom>(d, messages, kContent, true), 1);
    windows.emplace_back(std::make_unique<LM_CorMSt>(d, messages, kContent), 1);
    windows.emplace_back(std::make_unique<LM_SkrB>(d, messages, kContent), 2);
    windows.emplace_back(std::make_unique<LME_Podpar0>(d, messages, trace, kContent), 4);
    windows.emplace_back(std::make_unique<LME_DuzeV>(d, trace, kContent), 0);
    d.ProfileType = 12;
    windows.emplace_back(std::make_unique<LME_Podpar>(d, messages, trace, kContent), 5);
    windows.emplace_back(std::make_unique<LM_MzRHS>(d, messages, kContent), 0);
    for (const auto &[window, withUnits] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(lm::test::expectBoxesHeardWithTheirUnits(*window), withUnits);
    }
    for (int w = 0; w < 3; ++w) {
        auto &ltb = static_cast<LtbWindowBase &>(*windows[static_cast<std::size_t>(w)].first);
        EXPECT_EQ(lm::test::heardName(ltb.Text1(0)), u"Moment krytyczny Mcr [kNm]"_qs);
        EXPECT_EQ(lm::test::heardName(ltb.Text1(1)), u"Współczynnik poprawkowy kc"_qs);
    }
    auto *tubeSupport = windows[6].first.get();
    const std::pair<const char *, const char16_t *> heard[] = {
        {"Text5", u"Odległość końca elementu od skraju podpory c [mm]"},
        {"Text1", u"Szerokość podpory ss [mm]"},
        {"Text2", u"Moment zginający na podporze My,Ed [kNm]"},
        {"Text3", u"Siła skupiona (reakcja) FEd [kN]"},
        {"Text4", u"Max. siła poprzeczna przy podporze VEd,1 [kN]"},
    };
    for (const auto &[box, name] : heard)
        EXPECT_EQ(
            lm::test::heardName(tubeSupport->findChild<QLineEdit *>(QString::fromLatin1(box))),
            QString::fromUtf16(name))
            << box;
}

// Each sketch is named by what its picture shows, for the scheme's diagram (type B, M1 = -20,
// M2 = -10, Ms = 15): the load, the signs of the moments and its kc.
TEST_F(ModalWindowTest, EachTable66SketchIsNamedByWhatItShows)
{
    const struct
    {
        design::Int16 load;
        std::array<const char *, 4> names;
    } cases[] = {
        {1,
         {"Przyjmij wykres: obciążenie ciągłe, momenty na obu końcach ujemne, moment w przęśle "
          "dodatni; kc = 0.90",
          "Przyjmij wykres: obciążenie ciągłe, moment na lewym końcu ujemny, w przęśle dodatni, "
          "prawy koniec bez momentu; kc = 0.91",
          "Przyjmij wykres: obciążenie ciągłe, bez momentów na końcach, moment w przęśle "
          "dodatni; kc = 0.94",
          "Przyjmij wykres: stały moment dodatni; kc = 1.00"}},
        {2,
         {"Przyjmij wykres: obciążenie skupione, momenty na obu końcach ujemne, moment w przęśle "
          "dodatni; kc = 0.77",
          "Przyjmij wykres: obciążenie skupione, moment na lewym końcu ujemny, w przęśle "
          "dodatni, prawy koniec bez momentu; kc = 0.82",
          "Przyjmij wykres: obciążenie skupione, bez momentów na końcach, moment w przęśle "
          "dodatni; kc = 0.86",
          "Przyjmij wykres: stały moment dodatni; kc = 1.00"}},
    };

    for (const auto &c : cases) {
        d.LoadCharacterMy[0] = c.load;
        LM_CorMom w(d, messages, kContent, false);
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE("load " + std::to_string(c.load) + ", sketch " + std::to_string(p));
            EXPECT_EQ(w.Picture2(p)->accessibleName(), QString::fromUtf8(c.names[p]));
            EXPECT_EQ(w.Picture2(p)->toolTip(), QString::fromUtf8(c.names[p]));
        }
    }
}

// In every window of the run, Tab stops at a set of options at its chosen option only (at each of
// a set's options while none is chosen that can take the focus), and a reader counts each option
// among the options its frame shows.
TEST_F(ModalWindowTest, EveryOptionSetIsReachedAtItsChoiceAndCountedAmongTheShownOptions)
{
    fillRunMember(d, 3);
    d.Przeb_Mz[1] = 1;
    d.Przeb_Mz[2] = 2;
    std::vector<std::unique_ptr<QDialog>> windows;
    windows.push_back(std::make_unique<LM_CorMom>(d, messages, kContent, false));
    windows.push_back(std::make_unique<LM_CorMom>(d, messages, kContent, true));
    windows.push_back(std::make_unique<LM_CorMSt>(d, messages, kContent));
    windows.push_back(std::make_unique<LME_Podpar0>(d, messages, trace, kContent));
    d.ProfileType = 12;
    windows.push_back(std::make_unique<LME_Podpar>(d, messages, trace, kContent));
    windows.push_back(std::make_unique<LM_MzRHS>(d, messages, kContent));
    int sets = 0;
    for (const auto &w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        for (QGroupBox *frame : w->findChildren<QGroupBox *>()) {
            std::vector<QRadioButton *> options, shown;
            for (QRadioButton *o :
                 frame->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
                options.push_back(o);
                if (o->isVisibleTo(frame))
                    shown.push_back(o);
            }
            if (options.size() < 2 || !frame->isVisibleTo(w.get()))
                continue;
            ++sets;
            const auto chosen = std::find_if(options.begin(), options.end(), [](QRadioButton *o) {
                return o->isChecked() && o->isEnabled() && o->isVisible();
            });
            for (std::size_t i = 0; i < options.size(); ++i) {
                SCOPED_TRACE(options[i]->objectName().toStdString());
                const bool stop = chosen == options.end() || options[i] == *chosen;
                EXPECT_EQ(static_cast<bool>(options[i]->focusPolicy() & Qt::TabFocus), stop);
            }
            for (std::size_t i = 0; i < shown.size(); ++i)
                EXPECT_EQ(
                    lm::test::placeAsReaderSays(shown[i]),
                    (lm::test::PlaceInSet{static_cast<int>(i), static_cast<int>(shown.size())}))
                    << shown[i]->objectName().toStdString();
        }
        w->hide();
    }
    // Frame1 of the three buckling windows, the bracing options, the kinds of support, the
    // tube's three rows.
    EXPECT_EQ(sets, 3 + 1 + 1 + 3);
}

} // namespace
} // namespace lm::checks::test
