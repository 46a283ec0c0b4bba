#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/number_format.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lm::checks::test {

/// The installed contents as the build copies them: the source tree's data folder.
inline const std::string kContent = std::string(LM_SOURCE_DIR) + "/data/";

inline void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "checks_ui_tests";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

/// Saves a picture of the window with the test output, for a person to look at.
inline void saveGrab(QWidget &window, const std::string &name)
{
    const QString folder = QStringLiteral(LM_TEST_OUTPUT_DIR "/checks_ui");
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + QString::fromStdString(name) + u".png"_qs;
    EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
}

/// Clicks a button as the user would: on its left part, where a radio button's indicator and
/// text are whatever the width of the button.
inline void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

/// Presses Escape in the window, as the user would.
inline void pressEscape(QWidget &window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

/// The member the run's dialogs open on, in `d`: scheme 1 of `schemeCount` current, a B diagram
/// of My under a distributed load (M1 = -20, M2 = -10, Ms = 15 kNm) over 6 m; a C section 200 x 2,
/// r 3, fy 350 MPa; support point 1 current and valid (bearing 100 mm, F = 10 kN, 60 mm from the
/// end); the check passed so far. The moments Mz and the transverse load are the test's own.
inline void fillRunMember(design::DesignData &d, int schemeCount)
{
    d.CurrentScheme = 1;
    d.SchemeCount = static_cast<design::Int16>(schemeCount);
    d.Dlugosc = 6000;
    d.MomentYDiagram[1][1] = 1;
    d.LoadCharacterMy[0] = 1;
    d.MomentYEnd1[1] = -20;
    d.MomentYEnd2[1] = -10;
    d.MomentYSpan[1] = 15;
    d.ProfileType = 6;
    d.ProfileFamily = 6;
    d.SectionHeight = 200;
    d.Thickness = 2;
    d.BendRadius = 3;
    d.YieldStrength = 350;
    d.CurrentSupport = 1;
    d.SupportType[1] = 1;
    d.SupportBearingLength[1] = 100;
    d.SupportForce[1] = 10;
    d.SupportEndDistance[1] = 60;
    d.CheckOk = design::kTrue;
}

/// A dialog test: the design data, the message boxes it records, a point as the decimal sign.
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }

    /// The texts of the messages shown so far, one per line.
    std::string messageTexts() const
    {
        std::string all;
        for (const auto &m : messages.shown)
            all += m.title + ": " + m.text + "\n";
        return all;
    }

    design::ScopedDecimalSeparator point{'.'};
    design::DesignData d;
    design::RecordingMessageBoxes messages;
};

} // namespace lm::checks::test

namespace lm::checks::test {

/// The widgets Tab reaches from `first` on, in order, `count` of them (enabled or not); an
/// editable list's own text box counts as the list.
inline std::vector<QWidget *> tabChain(QWidget *first, int count)
{
    std::vector<QWidget *> order;
    QWidget *at = first;
    while (at && static_cast<int>(order.size()) < count) {
        order.push_back(at);
        do
            at = at->nextInFocusChain();
        while (at && at != first
               && (!(at->focusPolicy() & Qt::TabFocus)
                   || qobject_cast<QComboBox *>(at->parentWidget()) != nullptr));
        if (at == first)
            break;
    }
    return order;
}

} // namespace lm::checks::test
