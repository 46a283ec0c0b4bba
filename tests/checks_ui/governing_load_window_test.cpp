// The governing-load window LM_SkrB: its rows by load character, OK's refusals and what it stores.

#include "app/checks/ui/governing_load_window.h"

#include "checks_ui_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace lm::checks::test {
namespace {

// Each test opens the window on the shared design data `d`, edits its boxes, presses OK, then
// reads `d` and the recorded messages to see what was stored and what was refused.
class GoverningLoadDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        // The base step must come first: it creates the QApplication, without which no widget can
        // be built.
        DialogTest::SetUp();
        d.SchemeCount = 4;
        // LoadCharacterMy counts schemes from 0 while the arrays filled below count from 1, so
        // scheme 3 has its character at index 2.
        d.ProfileFamily = 6;
        // schemes 1..4: distributed, concentrated, end moments only, distributed
        d.LoadCharacterMy = {1, 2, 0, 1, 0, 0};
        // All six schemes get distinct values though only four are in use: a value taken from the
        // wrong row shows up, and so does a write to an unused scheme.
        for (int s = 1; s <= 6; ++s) {
            d.TransverseLoad[s] = 1.5f * static_cast<float>(s);
            d.LoadEccentricity[s] = 10.0f * static_cast<float>(s);
            d.DesignMomentZ[s] = 0.25f * static_cast<float>(s);
        }
        // Scheme 3 has end moments only, and OK refuses any load but 0 there; with the loop's 4.5
        // a test that leaves this row alone could never close the window.
        d.TransverseLoad[3] = 0;
    }

    // The window is shown before it is returned because isVisible() is false for every child of a
    // window that is not shown.
    std::unique_ptr<LM_SkrB> open()
    {
        auto w = std::make_unique<LM_SkrB>(d, messages, kContent);
        w->show();
        return w;
    }
};

TEST_F(GoverningLoadDialogTest, OpensWithTheStoredValuesAndRowsByLoadCharacter)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"Obciążenie miarodajne (zastępcze)"_qs);
    // Box i belongs to scheme i + 1. Loads show two decimals and eccentricities one: 1.5 gives
    // "1.50", 20 gives "20.0".
    EXPECT_EQ(w->Text17(0)->text(), u"1.50"_qs);
    EXPECT_EQ(w->Text16(1)->text(), u"20.0"_qs);
    EXPECT_EQ(w->Label2(0)->text(), u"qz"_qs);
    EXPECT_EQ(w->Label1(0)->text(), u"kN/m"_qs);
    EXPECT_EQ(w->Label2(1)->text(), u"Qz"_qs);
    EXPECT_EQ(w->Label1(1)->text(), u"kN"_qs);
    // end moments only: the load box stays, symbol, unit and eccentricity go
    EXPECT_TRUE(w->Text17(2)->isVisible());
    EXPECT_FALSE(w->Text16(2)->isVisible());
    EXPECT_FALSE(w->Label2(2)->isVisible());
    EXPECT_FALSE(w->Label1(2)->isVisible());
    // Rows 4 and 5 lie beyond SchemeCount = 4, so they are hidden whole, whatever the data holds
    // for them.
    for (int i = 4; i < 6; ++i) {
        EXPECT_FALSE(w->rowLabel(i)->isVisible());
        EXPECT_FALSE(w->Text17(i)->isVisible());
        EXPECT_FALSE(w->Text16(i)->isVisible());
    }
    EXPECT_EQ(w->sectionPicture(), "ilsMe_1");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    saveGrab(*w, "LM_SkrB");
}

TEST_F(GoverningLoadDialogTest, SectionPictureFollowsTheFamily)
{
    for (const auto &[family, picture] :
         {std::pair{8, "ilsMe_3"}, std::pair{11, "ilsMe_6"}, std::pair{10, "ilsMe_5"}}) {
        // The family is set before open(), as a new window is made for each case.
        d.ProfileFamily = static_cast<design::Int16>(family);
        EXPECT_EQ(open()->sectionPicture(), picture);
    }
}

TEST_F(GoverningLoadDialogTest, ALoadOnEndMomentsOnlyIsRefusedAfterTheSchemesBefore)
{
    auto w = open();
    w->Text17(0)->setText(u"2.5"_qs);
    w->Text16(0)->setText(u"-12"_qs);
    // A load of 0.001 would read as 0.00 at two decimals, yet it is refused: the value typed
    // counts, not its rounded form.
    w->Text17(2)->setText(u"0.001"_qs);
    click(w->cmdOK());
    ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_EQ(messages.shown[0].title, "Przypadek obc. 3");
    EXPECT_EQ(messages.shown[0].text,
              "Dla tego przypadku obciążenia miarodajne obciążenie pręta = 0");
    EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_TRUE(w->isVisible());
    // Rows are stored in order up to the refused one, so scheme 1 already holds its new values
    // while the window stays open.
    EXPECT_FLOAT_EQ(d.TransverseLoad[1], 2.5f);
    EXPECT_FLOAT_EQ(d.LoadEccentricity[1], -12.0f);
    // Still 0 although DesignMomentZ[1] is 0.25: the moments are copied only once every row has
    // passed.
    EXPECT_FLOAT_EQ(d.SchemeMomentZ[1], 0.0f);

    w->Text17(2)->setText(u"0"_qs);
    click(w->cmdOK());
    EXPECT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_FALSE(w->isVisible());
    // the hidden eccentricity box keeps the value it showed
    EXPECT_FLOAT_EQ(d.LoadEccentricity[3], 30.0f);
    for (int s = 1; s <= 4; ++s)
        EXPECT_FLOAT_EQ(d.SchemeMomentZ[s], d.DesignMomentZ[s]);
    // Copying stops at SchemeCount: DesignMomentZ[5] is 1.25, but scheme 5 receives nothing.
    EXPECT_FLOAT_EQ(d.SchemeMomentZ[5], 0.0f);
}

TEST_F(GoverningLoadDialogTest, ABoxThatIsNoNumberIsRefusedOnceNamingItsRow)
{
    auto w = open();
    w->Text16(1)->setText(u"abc"_qs);
    click(w->cmdOK());
    ASSERT_EQ(messages.shown.size(), 1u) << messageTexts();
    EXPECT_EQ(messages.shown[0].title, "UWAGA!");
    EXPECT_EQ(messages.shown[0].text,
              "Mimośród obciążenia e (2. schemat obc.): podany ciąg znaków nie tworzy liczby.");
    EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text16(1)->text(), u"abc"_qs);
    // A refused box leaves the stored value as it was, here 10 * 2 = 20, while the typed text
    // stays for correction.
    EXPECT_FLOAT_EQ(d.LoadEccentricity[2], 20.0f);

    // A load beyond a real: its range, naming its box, under the scheme's title.
    w->Text16(1)->setText(u"-7"_qs);
    w->Text17(1)->setText(u"1e40"_qs);
    click(w->cmdOK());
    // The recorder is not cleared between presses, so the count is cumulative and the new message
    // is at index 1.
    ASSERT_EQ(messages.shown.size(), 2u) << messageTexts();
    EXPECT_EQ(messages.shown[1].title, "Przypadek obc. 2");
    EXPECT_EQ(messages.shown[1].text,
              "Obciążenie miarodajne Qz (2. schemat obc.) musi leżeć w przedziale od -10000 do "
              "10000 (kN/m lub kN).");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text17(1)->text(), u"1e40"_qs);
    EXPECT_FLOAT_EQ(d.TransverseLoad[2], 3.0f);

    // A comma is read as the decimal sign too, although the fixture sets a point.
    w->Text17(1)->setText(u"4,5"_qs);
    click(w->cmdOK());
    EXPECT_EQ(messages.shown.size(), 2u) << messageTexts();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FLOAT_EQ(d.TransverseLoad[2], 4.5f);
    EXPECT_FLOAT_EQ(d.LoadEccentricity[2], -7.0f);
}

TEST_F(GoverningLoadDialogTest, EscapeDoesNothing)
{
    auto w = open();
    pressEscape(*w);
    // QDialog handles Escape through reject() and close() through the close event, so the two ways
    // out are tried separately.
    w->close();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(GoverningLoadDialogTest, TabOrderRunsRowByRow)
{
    auto w = open();
    // Four steps cover the first two rows, where both boxes are visible; tabChain does not skip
    // hidden widgets, and row 3 hides its eccentricity box.
    const auto chain = tabChain(w->Text17(0), 4);
    const std::vector<QWidget *> expected{w->Text17(0), w->Text16(0), w->Text17(1), w->Text16(1)};
    EXPECT_EQ(chain, expected);
}

} // namespace
} // namespace lm::checks::test
