// BEX_Tytul: its load, the page number's rounding under the locale's decimal sign, its refusals,
// and the window's clear buttons and OK.

#include "app/report/header_dialog.h"

#include "app/design/number_format.h"
#include "app/design/text_boxes.h"
#include "app/report/ui/header_dialog_window.h"
#include "report_fixture.h"
#include "tests/accessible_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lm::report {
namespace {

// One row: the text as typed, the decimal sign in force, and the page number, empty where the text
// is refused.
struct PageCase
{
    const char *text;
    char separator;
    std::optional<int> expected;
};

// The range is checked after rounding: 32767,4 becomes 32767 and passes, while 32767,5 goes to the
// even neighbour 32768 and is refused.
TEST(HeaderDialog, PageNumberRoundsHalvesToEvenAndRefusesWhatIsNotA16BitWholeNumber)
{
    const PageCase cases[] = {
        {"2,5", ',', 2},
        {"3,5", ',', 4},
        {"2.5", '.', 2},
        {"3.5", '.', 4},
        {" 7 ", ',', 7},
        {"-1", ',', -1},
        {"+12", '.', 12},
        {"-2,5", ',', -2},
        {"2,51", ',', 3},
        {"32767", ',', 32767},
        {"-32768", ',', -32768},
        {"32767,4", ',', 32767},
        // Refusals: beyond 16 bits after rounding, not a number, nothing.
        {"32767,5", ',', std::nullopt},
        {"32768", ',', std::nullopt},
        {"-32769", ',', std::nullopt},
        {"100000", '.', std::nullopt},
        {"", ',', std::nullopt},
        {"   ", ',', std::nullopt},
        {"abc", ',', std::nullopt},
        {"1a", ',', std::nullopt},
        {"1,2,3", ',', std::nullopt},
        {"-", ',', std::nullopt},
        {",", ',', std::nullopt},
        {"1e3", '.', std::nullopt},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" with '" + c.separator + "'");
        // parsePageNumber takes no separator argument, so the row's sign has to be in force before
        // the call and stay so until the pass ends.
        design::ScopedDecimalSeparator locale(c.separator);
        const std::optional<std::int16_t> page = parsePageNumber(c.text);
        // Stops the test on a mismatch, because the comparison below reads c.expected knowing only
        // that page holds a value.
        ASSERT_EQ(page.has_value(), c.expected.has_value());
        if (page) {
            EXPECT_EQ(*page, *c.expected);
        }
    }
}

// The page number decides for all three boxes: when it is refused, the new header lines are
// dropped as well, so the design data never take half of the dialog.
TEST(HeaderDialog, OkTakesTheBoxesOrRefusesAndLeavesTheDesignDataAsItWas)
{
    design::DesignData d;
    d.ReportHeaderLine1 = "Hala magazynowa";
    d.ReportHeaderLine2 = "Płatew dachowa";
    d.FirstPageNumber = -3;
    const HeaderDialogBoxes loaded = LoadHeaderDialog(d);
    EXPECT_EQ(loaded.Text1_0, "Hala magazynowa");
    EXPECT_EQ(loaded.Text1_1, "Płatew dachowa");
    EXPECT_EQ(loaded.Text2, "-3");

    design::RecordingMessageBoxes messages;
    EXPECT_FALSE(AcceptHeaderDialog(d, {"Nowy 1", "Nowy 2", "strona"}, messages));
    // An assertion that ends the test, since the next lines index the first message.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, kPageNumberRefusalTitle);
    EXPECT_EQ(messages.shown[0].text, kPageNumberRefusalText);
    EXPECT_EQ(d.ReportHeaderLine1, "Hala magazynowa");
    EXPECT_EQ(d.FirstPageNumber, -3);

    design::ScopedDecimalSeparator comma(',');
    // An empty header line is a valid entry, and 3,5 rounds to the even 4.
    EXPECT_TRUE(AcceptHeaderDialog(d, {"", "Nowy 2", "3,5"}, messages));
    // The recorder keeps the earlier refusal, so a count still at one means that this call showed
    // nothing.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(d.ReportHeaderLine1, "");
    EXPECT_EQ(d.ReportHeaderLine2, "Nowy 2");
    EXPECT_EQ(d.FirstPageNumber, 4);
}

// Follows one dialog through clearing, a refused OK, Escape and an accepted OK. The steps build on
// each other: the second line cleared early on is what the last OK stores as empty.
TEST(HeaderDialogWindow, ShowsTheHeaderClearsItsLinesAndStaysOpenOnARefusal)
{
    testing::application();
    design::DesignData d;
    d.ReportHeaderLine1 = "Obiekt: hala";
    d.ReportHeaderLine2 = "Element: płatew";
    d.FirstPageNumber = 5;
    design::RecordingMessageBoxes messages;
    BEX_Tytul dialog(d, messages);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lamina E: Nagłówki"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.Text1(0)->text(), QStringLiteral("Obiekt: hala"));
    EXPECT_EQ(dialog.Text1(1)->text(), QStringLiteral("Element: płatew"));
    EXPECT_EQ(dialog.Text2()->text(), QStringLiteral("5"));
    EXPECT_TRUE(dialog.cmdOK()->font().bold());

    dialog.show();
    // The clear buttons empty the boxes only. The design data keep the old lines until an OK is
    // accepted, which the check after the refusal relies on.
    dialog.Command2()->click();
    EXPECT_TRUE(dialog.Text1(0)->text().isEmpty());
    EXPECT_EQ(dialog.Text1(1)->text(), QStringLiteral("Element: płatew"));
    dialog.Command3()->click();
    EXPECT_TRUE(dialog.Text1(1)->text().isEmpty());

    dialog.Text2()->setText(QStringLiteral("dwa"));
    dialog.cmdOK()->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(d.ReportHeaderLine1, "Obiekt: hala") << "a refusal takes nothing";

    // QDialog's own reject() would hide the window, so the dialog has to handle the call itself to
    // stay open.
    dialog.reject(); // Escape
    EXPECT_TRUE(dialog.isVisible());

    // Set only now, because the text 2,5 needs the comma as decimal sign; it then rounds to the
    // even 2.
    design::ScopedDecimalSeparator comma(',');
    dialog.Text2()->setText(QStringLiteral("2,5"));
    dialog.Text1(0)->setText(QStringLiteral("Nagłówek nowy"));
    dialog.cmdOK()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(d.ReportHeaderLine1, "Nagłówek nowy");
    EXPECT_EQ(d.ReportHeaderLine2, "");
    EXPECT_EQ(d.FirstPageNumber, 2);
}

// Each clear button shows a picture only: its tooltip and its spoken name say which header line
// it clears, and no two controls of the dialog share a name.
TEST(HeaderDialogWindow, EachClearButtonNamesTheLineItClears)
{
    testing::application();
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    BEX_Tytul dialog(d, messages);
    lm::test::expectPictureControlsNamed(dialog, {"Command2", "Command3"});
    lm::test::expectNoSharedSpokenNames(dialog);
    EXPECT_EQ(dialog.Command2()->accessibleName(), QStringLiteral("Wyczyść nagłówek 1"));
    EXPECT_EQ(dialog.Command3()->accessibleName(), QStringLiteral("Wyczyść nagłówek 2"));
}

// A reader speaks each box by the label beside it, through the labelled-by relation that Qt
// hands the bus (an accessible name alone would not say which label it belongs to).
TEST(HeaderDialogWindow, EachBoxIsLabelledByTheLabelBesideIt)
{
    testing::application();
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    BEX_Tytul dialog(d, messages);
    const std::pair<QLineEdit *, QString> boxes[] = {
        {dialog.Text2(), QStringLiteral("Numer strony")},
        {dialog.Text1(0), QStringLiteral("Nagłówek 1:")},
        {dialog.Text1(1), QStringLiteral("Nagłówek 2:")},
    };
    for (const auto &[box, label] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The comparison with a list of one also fails when a second label is tied to the same
        // box.
        EXPECT_EQ(lm::test::labelsByRelation(box), QStringList{label});
        EXPECT_EQ(lm::test::spokenLabel(box), label);
    }
}

// Enter in any box presses OK, never a clear button.
TEST(HeaderDialogWindow, EnterInABoxPressesOk)
{
    testing::application();
    for (int box = 0; box < 3; ++box) {
        SCOPED_TRACE(box);
        // Each pass needs fresh data and a fresh dialog, since a successful Enter closes the
        // window.
        design::DesignData d;
        d.ReportHeaderLine1 = "Obiekt: hala";
        d.ReportHeaderLine2 = "Element: płatew";
        d.FirstPageNumber = 5;
        design::RecordingMessageBoxes messages;
        BEX_Tytul dialog(d, messages);
        dialog.show();
        // Passes 0 and 1 take the two header lines, pass 2 the page number.
        QLineEdit *target = box == 2 ? dialog.Text2() : dialog.Text1(box);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Both lines unchanged show that Enter did not reach a clear button: in a QDialog a push
        // button can be the default one and answer Enter, and the OK would then have stored an
        // empty line.
        EXPECT_EQ(d.ReportHeaderLine1, "Obiekt: hala");
        EXPECT_EQ(d.ReportHeaderLine2, "Element: płatew");
    }
}

// The length limit and the joining of lines act on text that is inserted, as typing or pasting
// does, and not on a value set from the design data.
TEST(HeaderDialogWindow, HeaderLinesAreOneLineBoxesOfTheirCellsLength)
{
    testing::application();
    design::DesignData d;
    // A valid page number, so that the OK at the end is not refused and the first header line
    // reaches the design data.
    d.FirstPageNumber = 1;
    design::RecordingMessageBoxes messages;
    BEX_Tytul dialog(d, messages);
    const int limits[2] = {design::kHeaderLine1MaxLength, design::kHeaderLine2MaxLength};
    for (int i = 0; i < 2; ++i) {
        QLineEdit *box = dialog.Text1(i);
        EXPECT_TRUE(box->toolTip().contains(QString::number(limits[i])));
        // A line break turns into one blank, and the pair \r\n counts as a single break; the
        // closing \n therefore leaves a blank at the end.
        box->insert(QStringLiteral("Hala\r\nP1\n"));
        EXPECT_EQ(box->text(), QStringLiteral("Hala P1 "));
        box->clear();
        // 100 characters are more than either box takes, so the insertion is cut at the limit
        // instead of being refused whole.
        box->insert(QString(100, QLatin1Char('x')));
        EXPECT_EQ(box->text().size(), limits[i]);
        // A longer value from a hand-written file stays whole; typing adds nothing to it,
        // deleting shortens it.
        const QString stored(limits[i] + 6, QLatin1Char('y'));
        // A plain setMaxLength() on the box would cut this text as well, and opening the dialog
        // and pressing OK would then shorten a stored line.
        box->setText(stored);
        EXPECT_EQ(box->text(), stored);
        // Moves the cursor without selecting, so the insertion replaces nothing and could only
        // lengthen the text.
        box->end(false);
        box->insert(QStringLiteral("z"));
        EXPECT_EQ(box->text(), stored);
        box->backspace();
        // One character fewer than the stored limit + 6. The text is still too long, so the next
        // insertion adds nothing either.
        EXPECT_EQ(box->text().size(), limits[i] + 5);
        box->insert(QStringLiteral("zz"));
        EXPECT_EQ(box->text().size(), limits[i] + 5);
    }
    dialog.Text1(0)->setText(QStringLiteral("A"));
    // The cursor stands after the A that setText() left, so the break becomes the blank between A
    // and B.
    dialog.Text1(0)->insert(QStringLiteral("\r\nB"));
    dialog.cmdOK()->click();
    EXPECT_EQ(d.ReportHeaderLine1, "A B");
}

// No control box: no frame of the window manager, which might add one anyway, but a title bar of
// its own above the boxes.
TEST(HeaderDialogWindow, CarriesItsOwnTitleBar)
{
    testing::application();
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    BEX_Tytul dialog(d, messages);
    // Shown first so that the layout has placed the widgets; the positions compared below mean
    // nothing before that.
    dialog.show();
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    const auto *bar = dialog.findChild<QLabel *>(QStringLiteral("titleBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("Lamina E: Nagłówki"));
    // The bar's lower edge has to lie above the top of the page number box. Both points are mapped
    // to the dialog, because a widget's own coordinates start at its own corner and cannot be
    // compared directly.
    EXPECT_LT(bar->mapTo(&dialog, QPoint(0, bar->height())).y(),
              dialog.Text2()->mapTo(&dialog, QPoint(0, 0)).y());
}

} // namespace
} // namespace lm::report
