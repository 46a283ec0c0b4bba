// The program's message boxes as the user sees them: QMessageBox windows, clicked for real.

#include "app/design/ui/qt_message_boxes.h"
#include "main_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace lm::design {
namespace {

/// The modal box the next event loop shows.
QMessageBox *activeBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

TEST(QtMessageBoxes, HelpShowsItsTextAndTheQuestionStaysForItsAnswer)
{
    test::ensureApplication();
    QtMessageBoxes boxes;
    std::vector<QString> seen;
    // Help first: its explanation opens over the question; after its OK the question is back.
    QTimer::singleShot(0, [&] {
        QMessageBox *question = activeBox();
        ASSERT_NE(question, nullptr);
        seen.push_back(question->text());
        QAbstractButton *help = question->button(QMessageBox::Help);
        ASSERT_NE(help, nullptr);
        QTimer::singleShot(0, [&] {
            QMessageBox *explanation = activeBox();
            ASSERT_NE(explanation, nullptr);
            seen.push_back(explanation->text());
            QTimer::singleShot(0, [&] {
                QMessageBox *again = activeBox();
                ASSERT_NE(again, nullptr);
                seen.push_back(again->text());
                again->button(QMessageBox::No)->click();
            });
            explanation->button(QMessageBox::Ok)->click();
        });
        help->click();
    });
    const MessageResult answer = boxes.show({.title = "Schemat obciążenia nr  1",
                                             .text = "Pytanie?",
                                             .icon = MessageIcon::Question,
                                             .buttons = MessageButtons::YesNo,
                                             .help = "Wyjaśnienie"});
    EXPECT_EQ(answer, MessageResult::No);
    EXPECT_EQ(seen, (std::vector<QString>{"Pytanie?", "Wyjaśnienie", "Pytanie?"}));
}

TEST(QtMessageBoxes, NoHelpButtonWithoutAHelpText)
{
    test::ensureApplication();
    QtMessageBoxes boxes;
    bool hadHelp = true;
    QTimer::singleShot(0, [&] {
        QMessageBox *box = activeBox();
        ASSERT_NE(box, nullptr);
        hadHelp = box->button(QMessageBox::Help) != nullptr;
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(boxes.show("T", "Pytanie?", MessageIcon::Question, MessageButtons::YesNo),
              MessageResult::Yes);
    EXPECT_FALSE(hadHelp);
}

} // namespace
} // namespace lm::design
