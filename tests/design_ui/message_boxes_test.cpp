// The program's message boxes as the user sees them: QMessageBox windows, clicked for real.

#include "app/design/widgets/qt_message_boxes.h"
#include "main_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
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

/// The width of the box `boxes` shows for `title` and `text`, closed at once by its OK.
int shownWidth(QtMessageBoxes &boxes, const std::string &title, const std::string &text)
{
    int width = 0;
    QTimer::singleShot(0, [&] {
        QMessageBox *box = activeBox();
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    boxes.show(title, text, MessageIcon::Critical);
    return width;
}

// A short message under a longer caption: the window manager's title bar, with the window's icon
// and buttons beside the caption, gets the width the caption needs in its bold title font.
TEST(QtMessageBoxes, BoxIsWideEnoughForItsCaption)
{
    test::ensureApplication();
    QtMessageBoxes boxes;
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    for (const char *caption : {"Lamina E: Uwaga!", "Przypadek obciążenia nr 3: za duży moment"}) {
        SCOPED_TRACE(caption);
        const int width = shownWidth(boxes, caption, "Minimalna szerokość\r\npodparcia to 10 mm");
        // The caption, and at least an icon and three buttons of a line's height beside it.
        EXPECT_GE(width, title.horizontalAdvance(QString::fromUtf8(caption)) + 4 * title.height());
    }
    // A long text keeps the width its text gives it.
    const std::string longText(120, 'x');
    EXPECT_GE(shownWidth(boxes, "T", longText),
              QFontMetrics(QApplication::font()).horizontalAdvance(QString(60, QLatin1Char('x'))));
}

} // namespace
} // namespace lm::design
