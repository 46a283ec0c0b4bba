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
