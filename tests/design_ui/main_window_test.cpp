#include "app/design/gui/pictures.h"
#include "app/design/main_window_tables.h"
#include "app/design/number_format.h"
#include "main_window_fixture.h"
#include "platform/atomic_file.h"
#include "tests/accessible_names.h"
#include "tests/deadline.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <set>

namespace lm::design::test {
namespace {

// ---- Start-up

struct BoxCase
{
    const char *box;
    const char *text;
};

TEST_F(MainWindowTest, StartUpShowsEverySavedValueInItsBox)
{
    const ScopedDecimalSeparator point('.');
    start();
    const BoxCase cases[] = {
        {"txtNaz_proj(0)", "Hala magazynowa, płatew P1"},
        {"txtNaz_proj(1)", "  Obliczenia sprawdzające"},
        {"txtNr_strony", "1"},
        {"Text2", "1.5"},
        {"Text3(0)", "3.0"},
        {"Text4(0)", "200.0"},
        {"Text4(1)", "70.0"},
        {"Text4(6)", "20.0"},
        {"Text4(2)", "0.0"},
        {"Text14", "0.0"},
        {"Text3(1)", "3.0"},
        {"Text3(2)", "3.5"},
        {"Text5(0)", "-12.50"},
        {"Text6(0)", "8.40"},
        {"Text7(0)", "0.50"},
        {"Text9(0)", "6.20"},
        {"Text6(6)", "-4.20"},
        {"Text6(12)", "6.50"},
        {"Text5(1)", "-5.00"},
        {"Text6(1)", "-3.00"},
        {"Text6(7)", "1.20"},
        {"Text6(13)", "-0.70"},
        {"Text13(0)", "1.00"},
        {"Text13(6)", "-2.00"},
        {"Text10(0)", "6000"},
        {"Text11(0)", "1.000"},
        {"Text11(1)", "0.800"},
        {"Text12", "2000"},
        {"Text15(0)", "-0.1100"},
        {"Text15(1)", "0.2000"},
        {"Text1", "1"},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = child<QLineEdit>(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), c.text);
    }

    EXPECT_EQ(child<QComboBox>("icbProfil")->currentText(), q("Ceownik 4-gięty"));
    EXPECT_EQ(child<QComboBox>("cmbStal")->currentText(), q("S 315NC - wg PN-EN 10149-3"));
    EXPECT_EQ(child<QComboBox>("cmbRMx(0)")->currentText(), QStringLiteral("B"));
    EXPECT_EQ(child<QComboBox>("cmbRMx(1)")->currentText(), QStringLiteral("C"));
    // Braced: the multi-span list with its saved entry, the coefficients as typed, not the list's.
    EXPECT_FALSE(child<QComboBox>("cmbSchemat")->isHidden());
    EXPECT_TRUE(child<QComboBox>("icbSchemat")->isHidden());
    EXPECT_EQ(child<QComboBox>("cmbSchemat")->currentIndex(), 4);
    EXPECT_FLOAT_EQ(d.FreeFlangeCoefDistributed, -0.11f);

    EXPECT_TRUE(child<QRadioButton>("optTechno(1)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("optBezp(1)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("Jezyk(2)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("optPodparcie(0)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("optObc(1)")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkSpraw_podp")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkSpraw_podp")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>("chkStezenia")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkPromienie")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkUsztywPolki")->isChecked());

    EXPECT_EQ(d.ProfileType, 6);
    EXPECT_EQ(d.Stezenia, 1);
    EXPECT_EQ(d.SchemeCount, 1);
    EXPECT_EQ(d.Technologia, 5);
    EXPECT_EQ(d.ResultLanguage, 2);
    EXPECT_EQ(d.LoadedLanguage, 2);
    // The window opens on the fifth tab with the calculate button disabled.
    EXPECT_EQ(child<QTabWidget>("LM1Zakl")->currentIndex(), 4);
    EXPECT_FALSE(child<QPushButton>("cmdOblicz")->isEnabled());
    EXPECT_EQ(window->windowTitle(), q("Cienkościenne"));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(MainWindowTest, TheLipAngleFollowsTheLocaleSeparatorLikeTheOtherBoxes)
{
    const ScopedDecimalSeparator comma(',');
    start({{6, "150   30   105"}, {7, "2000   700   200   0   0   0   0"}});
    auto *profile = child<QComboBox>("icbProfil");
    profile->setCurrentIndex(1); // C+
    sendFocus(profile, QEvent::FocusOut);
    EXPECT_EQ(child<QLineEdit>("Text14")->text(), QStringLiteral("10,5"));
}

TEST_F(MainWindowTest, NumbersOnScreenFollowTheLocaleSeparator)
{
    const ScopedDecimalSeparator comma(',');
    start();
    EXPECT_EQ(child<QLineEdit>("Text2")->text(), QStringLiteral("1,5"));
    EXPECT_EQ(child<QLineEdit>("Text15(0)")->text(), QStringLiteral("-0,1100"));
    EXPECT_EQ(child<QLineEdit>("Text11(1)")->text(), QStringLiteral("0,800"));
    // Either separator is accepted back.
    child<QLineEdit>("Text11(1)")->setText(QStringLiteral("0.75"));
    window->ApplyLoadSchemeLayout();
    EXPECT_FLOAT_EQ(d.BucklingLengthFactorZ, 0.75f);
    EXPECT_TRUE(takeMessages().empty());
}

// ---- SetupProfileInputs for the eight profiles

struct ProfileCase
{
    Int16 code;
    int item;
    std::vector<const char *> captions; ///< Label4(1).. for the rows shown after the height
    const char *lipCaption;             ///< nullptr: the lip row is hidden
    bool lipAngle;
    Int16 bendRadiusCount;
    bool sigma;
};

class ProfileInputsTest : public MainWindowTest, public ::testing::WithParamInterface<ProfileCase>
{};

TEST_P(ProfileInputsTest, ShowsTheRowsAndCaptionsOfTheProfile)
{
    const ProfileCase &c = GetParam();
    start({{3, " 1            0 "}}); // radii not all equal, so r1..rn show
    auto *profile = child<QComboBox>("icbProfil");
    profile->setCurrentIndex(c.item);
    sendFocus(profile, QEvent::FocusOut);

    EXPECT_EQ(d.ProfileType, c.code);
    EXPECT_EQ(d.BendRadiusCount, c.bendRadiusCount);
    const int rows = static_cast<int>(c.captions.size());
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        auto *label = child<QLabel>(indexed("Label4", i));
        auto *box = child<QLineEdit>(indexed("Text4", i));
        EXPECT_EQ(!box->isHidden(), i <= rows);
        EXPECT_EQ(!label->isHidden(), i <= rows);
        if (i <= rows) {
            EXPECT_EQ(label->text(), q(c.captions[static_cast<std::size_t>(i - 1)]));
        }
    }
    EXPECT_EQ(!child<QLineEdit>("Text4(6)")->isHidden(), c.lipCaption != nullptr);
    if (c.lipCaption) {
        EXPECT_EQ(child<QLabel>("Label4(6)")->text(), q(c.lipCaption));
    }
    EXPECT_EQ(!child<QLineEdit>("Text14")->isHidden(), c.lipAngle);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(!child<QLineEdit>(indexed("Text3", i))->isHidden(), i <= c.bendRadiusCount)
            << "r" << i;

    const bool tube = c.code == 12;
    EXPECT_EQ(child<QCheckBox>("chkStezenia")->isEnabled(), !tube);
    EXPECT_EQ(child<QLineEdit>("Text12")->isEnabled(), !tube && d.Stezenia == 1);
    EXPECT_EQ(!child<QLineEdit>("Text7(0)")->isHidden(), !tube);
    EXPECT_EQ(!child<QLabel>("Label16")->isHidden(), !tube);
    if (tube) {
        EXPECT_EQ(d.Stezenia, 0);
    }

    // The saved support code is 0 (through the flange); the Sigma profiles bear through the web.
    EXPECT_EQ(d.Kod_podparcia, c.sigma ? 1 : 0);
    EXPECT_EQ(child<QRadioButton>("optPodparcie(0)")->isEnabled(), !c.sigma);
    EXPECT_EQ(child<QRadioButton>("optPodparcie(1)")->isChecked(), c.sigma);
    EXPECT_EQ(child<QCheckBox>("chkSpraw_podp")->isEnabled(), !c.sigma);
    EXPECT_FALSE(child<QPushButton>("cmdOblicz")->isEnabled());
}

TEST_P(ProfileInputsTest, EveryRowKeepsOneGrid)
{
    start({{3, " 1            0 "}});
    auto *profile = child<QComboBox>("icbProfil");
    profile->setCurrentIndex(GetParam().item);
    sendFocus(profile, QEvent::FocusOut);
    auto *tabs = child<QTabWidget>("LM1Zakl");
    tabs->setCurrentIndex(1);
    window->show();
    QCoreApplication::processEvents();
    QWidget *page = tabs->widget(1);
    // Every box shown starts where the others start, and every unit after them likewise.
    std::set<int> boxes, units;
    for (const QLineEdit *box : page->findChildren<QLineEdit *>())
        if (box->isVisible())
            boxes.insert(box->mapTo(page, QPoint(0, 0)).x());
    for (const QLabel *unit : page->findChildren<QLabel *>())
        if (unit->isVisible() && (unit->text() == q("mm") || unit->text() == q("°")))
            units.insert(unit->mapTo(page, QPoint(0, 0)).x());
    EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(units.size(), 1u) << ::testing::PrintToString(units);
    ASSERT_FALSE(boxes.empty() || units.empty());
    // The unit stands next to its box, not at the tab's edge.
    EXPECT_LT(*units.begin() - *boxes.begin(), 120);
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(
    EightProfiles,
    ProfileInputsTest,
    ::testing::Values(
        ProfileCase{6, 0, {"Szerokość b "}, "Usztywnienie c ", false, 1, false},
        ProfileCase{7, 1, {"Szerokość b ", "Wymiar D "}, "Usztywnienie dy ", true, 2, false},
        ProfileCase{8,
                    2,
                    {"Szerokość b ", "Wymiar D ", "Wymiar E ", "Wymiar F "},
                    "Usztywnienie c ",
                    false,
                    3,
                    true},
        ProfileCase{
            10, 3, {"Półka górna b1 ", "Półka dolna b2 "}, "Usztywnienie cz ", true, 1, false},
        ProfileCase{12, 4, {"Szerokość b "}, nullptr, false, 0, false},
        ProfileCase{14, 5, {"Szerokość b "}, "Usztywnienie c ", false, 1, false},
        ProfileCase{15, 6, {"Szerokość b ", "Wymiar D "}, "Usztywnienie dy ", true, 2, false},
        ProfileCase{19,
                    7,
                    {"Szerokość b ", "Wymiar D ", "Wymiar E ", "Wymiar F "},
                    "Usztywnienie c ",
                    false,
                    3,
                    true}),
    [](const ::testing::TestParamInfo<ProfileCase> &p) {
        return "Code" + std::to_string(p.param.code);
    });

TEST_F(MainWindowTest, AllRadiiEqualHidesTheIndividualRadii)
{
    start();
    window->ApplyLoadSchemeLayout();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(child<QLineEdit>(indexed("Text3", i))->isHidden()) << i;
    EXPECT_FALSE(child<QLineEdit>("Text3(0)")->isHidden());
}

// ---- Bracing spacing

TEST_F(MainWindowTest, LayoutCapsASpacingLongerThanTheMemberOnceWithANotice)
{
    start();
    takeMessages();
    typeOver(child<QLineEdit>("Text10(0)"), QStringLiteral("3000"));
    typeOver(child<QLineEdit>("Text12"), QStringLiteral("4000"));
    window->ApplyLoadSchemeLayout();
    EXPECT_EQ(d.Dlugosc, 3000);
    EXPECT_EQ(d.BracingSpacing, 3000);
    EXPECT_EQ(child<QLineEdit>("Text12")->text(), QStringLiteral("3000"));
    auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Stężenia");
    EXPECT_EQ(shown[0].text, "Program dopasował rozstaw stężeń do długości elementu");
    EXPECT_EQ(shown[0].icon, MessageIcon::None);

    // A spacing equal to the length is left alone.
    window->ApplyLoadSchemeLayout();
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(MainWindowTest, SpacingBoxRefusesASpacingNotShorterThanTheMember)
{
    start();
    takeMessages();
    auto *spacing = child<QLineEdit>("Text12");
    typeOver(spacing, QStringLiteral("6000"));
    sendFocus(spacing, QEvent::FocusOut);
    auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "6000mm to za duży rozstaw stężeń dla podanej długości elementu!");
    EXPECT_EQ(shown[0].title, "Stężenia");
    EXPECT_EQ(shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(d.BracingSpacing, 6000);

    typeOver(spacing, QStringLiteral("5999"));
    sendFocus(spacing, QEvent::FocusOut);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(d.BracingSpacing, 5999);
}

TEST_F(MainWindowTest, SpacingIsComparedWithTheLengthTheBoxShows)
{
    start();
    takeMessages();
    // The length typed on the same tab, no layout pass since.
    typeOver(child<QLineEdit>("Text10(0)"), QStringLiteral("8000"));
    auto *spacing = child<QLineEdit>("Text12");
    typeOver(spacing, QStringLiteral("7000"));
    sendFocus(spacing, QEvent::FocusOut);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(d.BracingSpacing, 7000);
    EXPECT_EQ(spacing->text(), QStringLiteral("7000"));

    typeOver(spacing, QStringLiteral("8000"));
    sendFocus(spacing, QEvent::FocusOut);
    auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "8000mm to za duży rozstaw stężeń dla podanej długości elementu!");
    EXPECT_EQ(d.BracingSpacing, 8000);
}

// ---- Rows of the load schemes

TEST_F(MainWindowTest, SchemeCountShowsItsRowsOnEveryLoadTab)
{
    start();
    auto *count = child<QLineEdit>("Text1");
    count->setText(QStringLiteral("3"));
    sendFocus(count, QEvent::FocusOut);
    EXPECT_EQ(d.SchemeCount, 3);
    // The rows follow at the next layout pass: the tab bar gaining the focus.
    sendFocus(child<QTabWidget>("LM1Zakl")->tabBar(), QEvent::FocusIn, Qt::MouseFocusReason);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const bool shown = r < 3;
        for (const char *name :
             {"Text5", "Text6", "Text7", "Text9", "Text13", "cmbRMx", "frmCharObcy"}) {
            QWidget *w = window->findChild<QWidget *>(indexed(name, r));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(!w->isHidden(), shown) << name;
        }
        for (int offset : {0, 12, 18})
            EXPECT_EQ(!child<QLabel>(indexed("Label6", r + offset))->isHidden(), shown);
        EXPECT_EQ(!child<QLineEdit>(indexed("Text13", r + 6))->isHidden(), shown);
    }
}

TEST_F(MainWindowTest, SchemeCountOutsideItsRangeIsRefusedAndKept)
{
    start();
    takeMessages();
    auto *count = child<QLineEdit>("Text1");
    count->setText(QStringLiteral("7"));
    sendFocus(count, QEvent::FocusOut);
    EXPECT_EQ(d.SchemeCount, 1);
    EXPECT_EQ(count->text(), QStringLiteral("1"));
    EXPECT_EQ(takeMessages().size(), 1u);
}

// ---- Diagram types and load characters

TEST_F(MainWindowTest, DiagramTypeSetsTheRowsMomentBoxesAndOptions)
{
    start();
    auto *type = child<QComboBox>("cmbRMx(0)");
    type->setCurrentIndex(0);
    emit type->activated(0);
    EXPECT_EQ(d.MomentYDiagram[1][1], 0);
    EXPECT_FALSE(child<QLineEdit>("Text6(6)")->isHidden());
    EXPECT_TRUE(child<QLineEdit>("Text6(12)")->isHidden());
    EXPECT_TRUE(child<QRadioButton>("optObc(0)")->isChecked());
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(child<QRadioButton>(indexed("optObc", k))->isEnabled()) << k;
    EXPECT_EQ(d.LoadCharacterMy[0], 0);
    // Type A is the diagram the braced-segment moments belong to.
    window->ApplyLoadSchemeLayout();
    EXPECT_TRUE(child<QLineEdit>("Text13(0)")->isEnabled());

    type->setCurrentIndex(2);
    emit type->activated(2);
    EXPECT_EQ(d.MomentYDiagram[1][1], 2);
    EXPECT_FALSE(child<QLineEdit>("Text6(12)")->isHidden());
    EXPECT_FALSE(child<QRadioButton>("optObc(0)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("optObc(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("optObc(0)")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("optObc(1)")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("optObc(2)")->isEnabled());
    child<QRadioButton>("optObc(2)")->click();
    EXPECT_EQ(d.LoadCharacterMy[0], 2);
    window->ApplyLoadSchemeLayout();
    EXPECT_FALSE(child<QLineEdit>("Text13(0)")->isEnabled());
}

TEST_F(MainWindowTest, LoadCharacterOptionSevenBelongsToSchemeThree)
{
    start({{34, " 1             1             1             0             0             0 "}});
    child<QLineEdit>("Text1")->setText(QStringLiteral("3"));
    window->ApplyLoadSchemeLayout();
    child<QRadioButton>("optObc(7)")->click();
    EXPECT_EQ(d.LoadCharacterMy[2], 1);
}

// ---- Bracing and the free-flange coefficients

TEST_F(MainWindowTest, BracingOffResetsTheCoefficientsAndOnKeepsThem)
{
    const ScopedDecimalSeparator point('.');
    start();
    auto *bracing = child<QCheckBox>("chkStezenia");
    bracing->click();
    EXPECT_EQ(d.Stezenia, 0);
    EXPECT_FLOAT_EQ(d.FreeFlangeCoefDistributed, 0.125f);
    EXPECT_FLOAT_EQ(d.FreeFlangeCoefConcentrated, 0.25f);
    EXPECT_EQ(d.FlangeSupportScheme[1], 1);
    EXPECT_EQ(child<QLineEdit>("Text15(0)")->text(), QStringLiteral("0.1250"));
    EXPECT_EQ(child<QLineEdit>("Text15(1)")->text(), QStringLiteral("0.2500"));
    EXPECT_FALSE(child<QComboBox>("icbSchemat")->isHidden());
    EXPECT_TRUE(child<QComboBox>("cmbSchemat")->isHidden());
    EXPECT_EQ(child<QLabel>("Label25")->text(), q("(dotyczy elementu)"));
    EXPECT_FALSE(child<QLineEdit>("Text12")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("Text13(0)")->isEnabled());
    EXPECT_EQ(child<QLabel>("Label16")->text(), q("dla elementu"));

    bracing->click();
    EXPECT_EQ(d.Stezenia, 1);
    EXPECT_FLOAT_EQ(d.FreeFlangeCoefDistributed, 0.125f);
    EXPECT_FLOAT_EQ(d.FreeFlangeCoefConcentrated, 0.25f);
    EXPECT_FALSE(child<QComboBox>("cmbSchemat")->isHidden());
    EXPECT_EQ(child<QLabel>("Label25")->text(), q("(dotyczy odcinka między stężeniami)"));
    EXPECT_EQ(child<QLabel>("Label16")->text(), q("dla odc. między stężeniami"));
    EXPECT_EQ(child<QLabel>("Picture9")->text(), QStringLiteral("2000"));
}

struct CoefficientCase
{
    bool multiSpan;
    int index;
    float distributed;
    float concentrated;
};

TEST_F(MainWindowTest, SchemeListsFillTheCoefficientsFromTheirTables)
{
    const ScopedDecimalSeparator point('.');
    start();
    const CoefficientCase cases[] = {
        {true, 0, 0.125f, 0.0f},
        {true, 1, -0.107f, 0.0f},
        {true, 2, -0.1053f, 0.0f},
        {true, 3, -0.1f, 0.175f},
        {true, 4, -0.1056f, 0.1707f},
        {true, 5, -0.1056f, 0.1707f},
        {true, 6, -0.1057f, 0.0f},
        {false, 0, 0.125f, 0.25f},
        {false, 1, -0.125f, -0.1875f},
        {false, 2, -0.0833f, 0.125f},
    };
    for (const CoefficientCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.multiSpan) + " " + std::to_string(c.index));
        if (c.multiSpan != (d.Stezenia == 1))
            child<QCheckBox>("chkStezenia")->click();
        auto *list = child<QComboBox>(c.multiSpan ? "cmbSchemat" : "icbSchemat");
        list->setCurrentIndex(c.index);
        emit list->activated(c.index);
        EXPECT_EQ(d.FreeFlangeCoefDistributed, c.distributed);
        EXPECT_EQ(d.FreeFlangeCoefConcentrated, c.concentrated);
        EXPECT_EQ(d.FlangeSupportScheme[c.multiSpan ? 0 : 1], c.index + 1);
        EXPECT_EQ(child<QLineEdit>("Text15(0)")->text().toStdString(),
                  formatPattern(c.distributed, "#0.0000"));
    }
}

TEST_F(MainWindowTest, SingleSpanItemTwoShowsNegativeCoefficientsInACommaLocale)
{
    const ScopedDecimalSeparator comma(',');
    start({{47, " 0             2000         Stezenia"}});
    auto *list = child<QComboBox>("icbSchemat");
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_EQ(child<QLineEdit>("Text15(0)")->text(), QStringLiteral("-0,1250"));
    EXPECT_EQ(child<QLineEdit>("Text15(1)")->text(), QStringLiteral("-0,1875"));
}

// ---- Support, language, sign convention

TEST_F(MainWindowTest, SupportThroughTheWebKeepsTheCheckTickButDisablesIt)
{
    start();
    child<QRadioButton>("optPodparcie(1)")->click();
    EXPECT_EQ(d.Kod_podparcia, 1);
    EXPECT_TRUE(child<QCheckBox>("chkSpraw_podp")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chkSpraw_podp")->isEnabled());
    child<QRadioButton>("optPodparcie(0)")->click();
    EXPECT_TRUE(child<QCheckBox>("chkSpraw_podp")->isEnabled());
}

TEST_F(MainWindowTest, LanguageOptionsLoadOnlyAnotherLanguage)
{
    start();
    EXPECT_EQ(d.LoadedLanguage, 2);
    EXPECT_EQ(d.ReportHeadings[1], "GB 1");
    EXPECT_EQ(d.ReportTexts[73], "GB 80");
    child<QRadioButton>("Jezyk(0)")->click();
    EXPECT_EQ(d.ResultLanguage, 0);
    EXPECT_EQ(d.LoadedLanguage, 0);
    EXPECT_EQ(d.ReportHeadings[1], "PL 1");
    // The loaded language again reads nothing: a changed table stays unseen.
    d.ReportHeadings[1] = "marker";
    child<QRadioButton>("Jezyk(0)")->click();
    EXPECT_EQ(d.ReportHeadings[1], "marker");
    EXPECT_TRUE(child<QRadioButton>("Jezyk(3)")->isHidden());
    EXPECT_FALSE(child<QRadioButton>("Jezyk(4)")->isEnabled());
    EXPECT_EQ(window->findChild<QRadioButton *>(QStringLiteral("Jezyk(1)")), nullptr);
}

TEST_F(MainWindowTest, AStoredLanguageWithoutItsTableShowsThePolishTakenInItsPlace)
{
    // No LMfr.txt: the start-up takes Polish, and its button is the one selected.
    start({{4, " 3            0=PL 1=P2 2=GB 3=FR 4=DE"}});
    EXPECT_EQ(d.ResultLanguage, 0);
    EXPECT_EQ(d.LoadedLanguage, 0);
    EXPECT_EQ(d.ReportHeadings[1], "PL 1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Przyjęto język polski."), std::string::npos);
    EXPECT_TRUE(child<QRadioButton>("Jezyk(0)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("Jezyk(3)")->isChecked());
    child<QPushButton>("cmdExit")->click();
    auto lines = platform::readCp1250Lines(folder.file("LM.cfg"));
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ((*lines)[3].substr(0, 3), " 0 ");
}

// A language whose table cannot be read leaves the report in the one loaded: the option goes back
// to that language, and the exit keeps it. Each way: Polish kept, then English kept.
TEST_F(MainWindowTest, ALanguageWithoutItsTableLeavesTheOptionOnTheLanguageTheReportKeeps)
{
    start({{4, " 0            0=PL 1=P2 2=GB 3=FR 4=DE"}});
    ASSERT_EQ(d.LoadedLanguage, 0);
    const auto clickWithout = [&](const char *missing, int clicked, int kept, const char *words) {
        SCOPED_TRACE(missing);
        const std::string moved = folder.file(missing) + ".aside";
        ASSERT_EQ(std::rename(folder.file(missing).c_str(), moved.c_str()), 0);
        (void)takeMessages();
        child<QRadioButton>(indexed("Jezyk", clicked))->click();
        const std::vector<Message> shown = takeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find("Raport pozostaje w języku wczytanym poprzednio."),
                  std::string::npos);
        EXPECT_EQ(d.ResultLanguage, kept);
        EXPECT_EQ(d.ReportHeadings[1], std::string(words) + " 1");
        EXPECT_TRUE(child<QRadioButton>(indexed("Jezyk", kept))->isChecked());
        EXPECT_FALSE(child<QRadioButton>(indexed("Jezyk", clicked))->isChecked());
        ASSERT_EQ(std::rename(moved.c_str(), folder.file(missing).c_str()), 0);
    };
    clickWithout("Lmgb.txt", 2, 0, "PL");
    // With its table back, English is taken.
    child<QRadioButton>("Jezyk(2)")->click();
    EXPECT_EQ(d.LoadedLanguage, 2);
    EXPECT_TRUE(takeMessages().empty());
    clickWithout("LMpl.txt", 0, 2, "GB");
    child<QPushButton>("cmdExit")->click();
    EXPECT_TRUE(ended);
    auto lines = platform::readCp1250Lines(folder.file("LM.cfg"));
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ((*lines)[3].substr(0, 3), " 2 ");
}

/// A stored French or German result language: its hidden button is selected, its table read,
/// and the exit writes the code back unchanged.
class HiddenLanguageTest : public MainWindowTest
{
protected:
    void check(int code, const char *file, const std::string &language)
    {
        writeLanguageTable(file, language);
        start({{4, " " + std::to_string(code) + "            0=PL 1=P2 2=GB 3=FR 4=DE"}});
        EXPECT_EQ(d.ResultLanguage, code);
        EXPECT_EQ(d.LoadedLanguage, code);
        EXPECT_EQ(d.ReportHeadings[1], language + " 1");
        EXPECT_EQ(d.ReportTexts[73], language + " 80");
        EXPECT_TRUE(child<QRadioButton>(indexed("Jezyk", code))->isChecked());
        EXPECT_TRUE(child<QRadioButton>(indexed("Jezyk", code))->isHidden());
        child<QPushButton>("cmdExit")->click();
        EXPECT_TRUE(ended);
        auto lines = platform::readCp1250Lines(folder.file("LM.cfg"));
        ASSERT_TRUE(lines.ok());
        EXPECT_EQ((*lines)[3].substr(0, 3), " " + std::to_string(code) + " ");
    }
};

TEST_F(HiddenLanguageTest, FrenchStays)
{
    check(3, "LMfr.txt", "FR");
}

TEST_F(HiddenLanguageTest, GermanStays)
{
    check(4, "Lmge.txt", "DE");
}

TEST_F(MainWindowTest, SignPictureCyclesThroughThreePictures)
{
    start({{44, " 0            Nr_znaku"}});
    auto *picture = child<QLabel>("Picture4(5)");
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress,
                          QPointF(5, 5),
                          QPointF(5, 5),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &press);
        seen.push_back(d.Nr_znaku + 1);
        EXPECT_FALSE(picture->pixmap().isNull());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1}));
    // A double-click comes after its first click: the picture advances twice.
    QMouseEvent press(QEvent::MouseButtonPress,
                      QPointF(5, 5),
                      QPointF(5, 5),
                      Qt::LeftButton,
                      Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick,
                    QPointF(5, 5),
                    QPointF(5, 5),
                    Qt::LeftButton,
                    Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &press);
    QCoreApplication::sendEvent(picture, &dbl);
    EXPECT_EQ(d.Nr_znaku, 2);
}

// The sign-convention picture answers the keyboard as it answers a click: Tab reaches it, it
// shows the focus, and Space turns it to the next picture, name and tip saying which. A click
// does not give it the focus, so a mouse user sees it as before.
TEST_F(MainWindowTest, SignPictureTakesTheFocusAndSpaceTurnsItAsAClickDoes)
{
    start({{44, " 0            Nr_znaku"}});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), deadline::kWindowActivationMs));
    auto *picture = child<QLabel>("Picture4(5)");
    lm::test::expectPictureControlsNamed(*window, {"Picture4(5)"});
    EXPECT_TRUE(picture->toolTip().endsWith(q("Kliknij w obrazek, aby zmienić grafikę")));

    // What three clicks show, from the first picture.
    struct Shown
    {
        int number;
        QImage image;
        QString name;
        QString tip;
    };

    std::vector<Shown> clicked;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(picture, Qt::LeftButton);
        clicked.push_back({d.Nr_znaku + 1,
                           picture->pixmap().toImage(),
                           picture->accessibleName(),
                           picture->toolTip()});
    }
    EXPECT_FALSE(picture->hasFocus());
    ASSERT_EQ(d.Nr_znaku, 0);

    const QImage unfocused = picture->grab().toImage();
    // Tab from the first control goes round the window to the picture.
    child<QLineEdit>("Text13(0)")->setFocus(Qt::TabFocusReason);
    int tabs = 0;
    while (!picture->hasFocus() && tabs < 200) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ++tabs;
    }
    ASSERT_TRUE(picture->hasFocus()) << "after " << tabs << " tabs";
    EXPECT_NE(picture->grab().toImage(), unfocused) << "the focus is not shown";

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(picture, Qt::Key_Space);
        EXPECT_EQ(d.Nr_znaku + 1, clicked[static_cast<std::size_t>(i)].number);
        EXPECT_EQ(picture->pixmap().toImage(), clicked[static_cast<std::size_t>(i)].image);
        EXPECT_EQ(picture->accessibleName(), clicked[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(picture->toolTip(), clicked[static_cast<std::size_t>(i)].tip);
    }
    EXPECT_EQ((std::vector<int>{clicked[0].number, clicked[1].number, clicked[2].number}),
              (std::vector<int>{2, 3, 1}));
    // Each picture is told apart by name.
    EXPECT_TRUE(clicked[0].name.contains(q("rysunek 2 z 3")));
    EXPECT_TRUE(clicked[1].name.contains(q("rysunek 3 z 3")));
    EXPECT_TRUE(clicked[2].name.contains(q("rysunek 1 z 3")));
    // Any other key leaves the picture as it is; Enter, as on any button, turns it as Space
    // does, Return and the keypad's Enter alike.
    QTest::keyClick(picture, Qt::Key_A);
    EXPECT_EQ(d.Nr_znaku, 0);
    QTest::keyClick(picture, Qt::Key_Return);
    EXPECT_EQ(d.Nr_znaku + 1, clicked[0].number);
    QTest::keyClick(picture, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.Nr_znaku + 1, clicked[1].number);
    window->hide();
}

// A screen reader is told that the sign-convention picture is pressed: a push button, whose
// Press turns it to the next picture as a click does, name and tip following, without taking
// the focus.
TEST_F(MainWindowTest, SignPictureIsAButtonToAReaderAndItsPressTurnsItAsAClickDoes)
{
    start({{44, " 0            Nr_znaku"}});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), deadline::kWindowActivationMs));
    auto *picture = child<QLabel>("Picture4(5)");
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    QAccessibleActionInterface *actions = spoken->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        << actions->actionNames().join(u',').toStdString();

    struct Shown
    {
        int number;
        QImage image;
        QString name;
        QString tip;
    };

    const auto shown = [&] {
        return Shown{d.Nr_znaku + 1,
                     picture->pixmap().toImage(),
                     picture->accessibleName(),
                     picture->toolTip()};
    };
    std::vector<Shown> clicked;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(picture, Qt::LeftButton);
        clicked.push_back(shown());
    }
    ASSERT_EQ(d.Nr_znaku, 0);

    child<QLineEdit>("Text13(0)")->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        const Shown pressed = shown();
        EXPECT_EQ(pressed.number, clicked[i].number);
        EXPECT_EQ(pressed.image, clicked[i].image);
        EXPECT_EQ(pressed.name, clicked[i].name);
        EXPECT_EQ(pressed.tip, clicked[i].tip);
        // The reader speaks what the picture shows now, and describes it by its tip.
        EXPECT_EQ(spoken->text(QAccessible::Name), pressed.name);
        EXPECT_EQ(spoken->text(QAccessible::Description), pressed.tip);
        EXPECT_FALSE(picture->hasFocus()) << "a press takes no focus, as a click does not";
    }
    EXPECT_EQ((std::vector<int>{clicked[0].number, clicked[1].number, clicked[2].number}),
              (std::vector<int>{2, 3, 1}));
    window->hide();
}

// ---- Focus passes

TEST_F(MainWindowTest, TabBarFocusRunsTheLayoutAndDisablesCalculate)
{
    start();
    window->enableCalculate();
    auto *bar = child<QTabWidget>("LM1Zakl")->tabBar();
    sendFocus(bar, QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_FALSE(child<QPushButton>("cmdOblicz")->isEnabled());
    // A focus change that only follows a window opening is not a layout pass.
    window->enableCalculate();
    sendFocus(bar, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(child<QPushButton>("cmdOblicz")->isEnabled());
}

TEST_F(MainWindowTest, ABoxThatIsNoNumberWarnsOnceUntilItIsEdited)
{
    start();
    takeMessages();
    auto *bar = child<QTabWidget>("LM1Zakl")->tabBar();
    auto *factor = child<QLineEdit>("Text11(0)");
    auto tabChanges = [&](int n) {
        for (int i = 0; i < n; ++i) {
            sendFocus(bar, QEvent::FocusIn, Qt::MouseFocusReason);
            sendFocus(bar, QEvent::FocusOut, Qt::MouseFocusReason);
        }
        return takeMessages().size();
    };
    factor->setText(QStringLiteral("abc"));
    // Its one refusal, said once.
    EXPECT_EQ(tabChanges(3), 1u);
    EXPECT_EQ(d.BucklingLengthFactorY, 1.0f) << "refused every time, only not said again";
    EXPECT_EQ(factor->text(), QStringLiteral("abc"));

    // An edit, even back to the same text, makes it a new input.
    factor->setText(QStringLiteral("abc"));
    emit factor->textEdited(factor->text());
    EXPECT_EQ(tabChanges(2), 1u);
    // A number is read as ever; a bad text after it warns again.
    factor->setText(QStringLiteral("0,9"));
    emit factor->textEdited(factor->text());
    EXPECT_EQ(tabChanges(1), 0u);
    EXPECT_FLOAT_EQ(d.BucklingLengthFactorY, 0.9f);
    // An empty box: its warning (0 taken) and the refusal of that 0, each said once.
    factor->setText(QString());
    emit factor->textEdited(factor->text());
    EXPECT_EQ(tabChanges(2), 2u);
}

// ---- The tube and the picture window

TEST_F(MainWindowTest, TubeDisablesBracingAndIgnoresTheBracingBox)
{
    start({{9, " 12 "}});
    EXPECT_EQ(d.ProfileType, 12);
    EXPECT_EQ(d.Stezenia, 0);
    for (const char *name : {"chkStezenia",
                             "cmbSchemat",
                             "icbSchemat",
                             "Text12",
                             "Text15(0)",
                             "Text15(1)",
                             "Label7(4)",
                             "Label20(2)",
                             "Label21(2)"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QLabel>("Label15(4)")->isHidden());
    EXPECT_TRUE(child<QLineEdit>("Text4(6)")->isHidden());
    // Its click changes nothing for the tube.
    const float distributed = d.FreeFlangeCoefDistributed;
    child<QCheckBox>("chkStezenia")->setChecked(false);
    emit child<QCheckBox>("chkStezenia")->clicked(false);
    EXPECT_EQ(d.FreeFlangeCoefDistributed, distributed);
}

TEST_F(MainWindowTest, CoefficientsPictureOpensLME_miAndItsButtonClosesIt)
{
    start();
    std::string title;
    bool hasPicture = false;
    window->hooks().showModal = [&](QDialog &dialog) {
        title = dialog.windowTitle().toStdString();
        hasPicture = !dialog.findChild<QLabel *>(QStringLiteral("Picture1"))->pixmap().isNull();
        // No frame of the window manager, which might add a close box: a title bar of its own.
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("titleBar"))->text(), q("Lamina E"));
        dialog.findChild<QPushButton *>(QStringLiteral("cmdWroc"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    };
    child<QPushButton>("cmdWspolmi")->click();
    EXPECT_EQ(title, "Lamina E");
    EXPECT_TRUE(hasPicture);
}

// ---- Exit

TEST_F(MainWindowTest, ExitWritesTheSettingsFromTheBoxes)
{
    const ScopedDecimalSeparator point('.');
    start();
    child<QLineEdit>("Text6(0)")->setText(QStringLiteral("9,5"));
    child<QLineEdit>("txtNaz_proj(0)")->setText(q("Nowy nagłówek, z przecinkiem"));
    child<QPushButton>("cmdExit")->click();
    EXPECT_TRUE(ended);
    auto lines = platform::readCp1250Lines(folder.file("LM.cfg"));
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines->size(), 65u);
    EXPECT_EQ((*lines)[8], " 6 ");
    // My at end 1 comes from its box, in tenths: 9.5 kNm -> 95.
    EXPECT_EQ((*lines)[9].substr(0, 11), "-125   95  ");
    // The support check is ticked with bearing through the flange: 10.
    EXPECT_EQ((*lines)[45].substr(0, 3), " 10");
}

TEST_F(MainWindowTest, AHugeMyAtExitLeavesAFileTheNextStartReads)
{
    const ScopedDecimalSeparator point('.');
    start();
    const auto before = platform::readCp1250Lines(folder.file("LM.cfg"));
    ASSERT_TRUE(before.ok());
    // 4e37 kNm in tenths is beyond a 32-bit real.
    child<QLineEdit>("Text6(0)")->setText(QStringLiteral("4e37"));
    takeMessages();
    child<QPushButton>("cmdExit")->click();
    EXPECT_TRUE(ended);
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("Wartości wiersza 10 pliku LM.cfg"), std::string::npos)
        << shown[0].text;
    auto lines = platform::readCp1250Lines(folder.file("LM.cfg"));
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ((*lines)[9], (*before)[9]);
    DesignData next;
    RecordingMessageBoxes startUp;
    EXPECT_TRUE(ReadSettingsFile(folder.file("LM.cfg"), next, startUp).ok());
}

TEST_F(MainWindowTest, ExitWithoutARunKeepsWhatWasTypedSinceTheLastAcceptance)
{
    const ScopedDecimalSeparator point('.');
    start();
    child<QLineEdit>("Text1")->setText(QStringLiteral("2"));
    window->ApplyLoadSchemeLayout(); // two schemes shown
    child<QLineEdit>("txtNaz_proj(1)")->setText(q("Hala B, płatew dachowa"));
    emit child<QLineEdit>("txtNaz_proj(1)")->textEdited(q("Hala B, płatew dachowa"));
    // A line the report's header dialog changed after the typing is the one kept.
    child<QLineEdit>("txtNaz_proj(0)")->setText(q("wpisany w oknie"));
    emit child<QLineEdit>("txtNaz_proj(0)")->textEdited(q("wpisany w oknie"));
    d.ReportHeaderLine1 = "z okna nagłówka";
    child<QLineEdit>("Text4(0)")->setText(QStringLiteral("260"));   // h, never accepted
    child<QLineEdit>("Text2")->setText(QStringLiteral("1,75"));     // t, either separator
    child<QLineEdit>("Text5(0)")->setText(QStringLiteral("-20.5")); // N of scheme 1
    child<QLineEdit>("Text9(1)")->setText(QStringLiteral("3"));     // Vz of scheme 2
    child<QLineEdit>("Text7(0)")->setText(QStringLiteral("1.2"));   // Mz of scheme 1
    child<QLineEdit>("Text10(0)")->setText(QStringLiteral("5400")); // the length
    // A box that is no number keeps the value the design data holds, and says nothing.
    child<QLineEdit>("Text4(1)")->setText(QStringLiteral("siedemdziesiąt"));
    takeMessages();
    child<QPushButton>("cmdExit")->click();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(takeMessages().empty());

    auto lines = platform::readCp1250Lines(folder.file("LM.cfg"));
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines->size(), 65u);
    EXPECT_EQ((*lines)[0], "z okna nagłówka");
    EXPECT_EQ((*lines)[1], "Hala B, płatew dachowa");
    EXPECT_EQ((*lines)[5], "175   30   0");
    EXPECT_EQ((*lines)[6].substr(0, 13), "2600   700   ") << "b kept at 70.0 mm";
    EXPECT_EQ((*lines)[9].substr(0, 6), "-205  ");
    EXPECT_EQ((*lines)[9].substr((*lines)[9].size() - 11), "12   0   62") << (*lines)[9];
    EXPECT_EQ((*lines)[10].substr((*lines)[10].size() - 2), "30") << (*lines)[10];
    EXPECT_EQ((*lines)[40].substr(0, 6), " 5400 ") << (*lines)[40];
    EXPECT_FLOAT_EQ(d.SectionHeight, 260.0f);
    EXPECT_FLOAT_EQ(d.FlangeWidth, 70.0f);
}

// A My or braced-segment box that holds no number at exit keeps the stored moment, and nothing
// says that 0 is taken.
TEST_F(MainWindowTest, ExitKeepsTheStoredMomentOfABoxThatHoldsNoNumber)
{
    const ScopedDecimalSeparator point('.');
    // Scheme 1: My 3.0 at end 1, -4.5 at end 2, 6.0 in the span; segment moments 1.5 and -2.5.
    start({{10, "0   30   0   0   0"}, {16, "-45   60      "}, {22, "15   -25"}});
    child<QLineEdit>("Text6(0)")->setText(QStringLiteral("abc"));
    child<QLineEdit>("Text6(6)")->setText(QStringLiteral("1e40"));
    child<QLineEdit>("Text6(12)")->setText(QStringLiteral("-1e40"));
    child<QLineEdit>("Text13(0)")->setText(QStringLiteral("1e40"));
    child<QLineEdit>("Text13(6)")->setText(QStringLiteral("abc"));
    takeMessages();
    child<QPushButton>("cmdExit")->click();
    EXPECT_TRUE(ended);
    for (const Message &m : takeMessages())
        ADD_FAILURE() << m.title << " | " << m.text;

    auto lines = platform::readCp1250Lines(folder.file("LM.cfg"));
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines->size(), 65u);
    EXPECT_EQ((*lines)[9], "0   30   0   0   0");
    EXPECT_EQ((*lines)[15], "-45   60      ");
    EXPECT_EQ((*lines)[21], "15   -25");
}

TEST_F(MainWindowTest, WindowManagerCloseSavesLikeTheExitButton)
{
    start();
    platform::removeFile(folder.file("LM.cfg"));
    window->close();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(platform::fileExists(folder.file("LM.cfg")));
}

TEST_F(MainWindowTest, ThePictureButtonsSayWhatTheyDo)
{
    start();
    EXPECT_EQ(child<QPushButton>("cmdExit")->toolTip(), q("Zapisz dane i zakończ program"));
    EXPECT_TRUE(child<QPushButton>("cmdAkcept")->toolTip().startsWith(q("Akceptuj dane")));
    EXPECT_TRUE(child<QPushButton>("Command1")->toolTip().contains(q("broszurę")));
    // The coefficients' button, tip and spoken name alike.
    const QString coefficients =
        q("Pokaż rysunek objaśniający współczynniki do obliczenia momentu Mfz''");
    auto *wspolmi = child<QPushButton>("cmdWspolmi");
    EXPECT_EQ(wspolmi->toolTip(), coefficients);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(wspolmi);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), coefficients);
    // Grey until an acceptance, and its tip says so.
    auto *calculate = child<QPushButton>("cmdOblicz");
    ASSERT_FALSE(calculate->isEnabled());
    EXPECT_TRUE(calculate->toolTip().contains(q("najpierw zaakceptuj")))
        << calculate->toolTip().toStdString();
    window->enableCalculate();
    EXPECT_TRUE(calculate->toolTip().startsWith(q("Oblicz")));
    EXPECT_FALSE(calculate->toolTip().contains(q("najpierw")));
    window->ApplyLoadSchemeLayout();
    EXPECT_FALSE(calculate->isEnabled());
    EXPECT_TRUE(calculate->toolTip().contains(q("najpierw zaakceptuj")));
}

// Every control that shows a picture instead of words, in the main window and in the picture
// window its coefficients' button opens, has a tooltip and a name of its own, which a screen
// reader speaks; no two controls of one window share a name. The Calculate button keeps its
// name while it is grey and its tip says why.
TEST_F(MainWindowTest, EveryPictureControlHasANameOfItsOwn)
{
    start();
    std::vector<std::string> options;
    for (int k = 0; k < 18; ++k)
        options.push_back("optObc(" + std::to_string(k) + ")");
    std::vector<const char *> controls{
        "cmdExit", "cmdAkcept", "Command1", "cmdOblicz", "cmdWspolmi"};
    for (const std::string &o : options)
        controls.push_back(o.c_str());
    lm::test::expectPictureControlsNamed(*window, controls);
    lm::test::expectNoSharedSpokenNames(*window);

    auto *calculate = child<QPushButton>("cmdOblicz");
    const QString calculateName = calculate->accessibleName();
    window->enableCalculate();
    EXPECT_EQ(calculate->accessibleName(), calculateName);
    EXPECT_EQ(calculate->toolTip(), calculateName);
    window->ApplyLoadSchemeLayout();
    EXPECT_EQ(calculate->accessibleName(), calculateName);
    EXPECT_NE(calculate->toolTip(), calculateName);
    // Each option names its scheme and the case of the picture above its column.
    EXPECT_EQ(child<QRadioButton>("optObc(4)")->accessibleName(),
              q("2. schemat obc.: obciążenie ciągłe qz"));

    bool shown = false;
    window->hooks().showModal = [&](QDialog &dialog) {
        shown = true;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("LME_mi"));
        lm::test::expectPictureControlsNamed(dialog, {"cmdWroc"});
        lm::test::expectNoSharedSpokenNames(dialog);
        dialog.accept();
    };
    child<QPushButton>("cmdWspolmi")->click();
    EXPECT_TRUE(shown);
}

// ---- What a screen reader speaks

struct SpokenCase
{
    Int16 code;
    int schemes;
    bool braced;
};

class SpokenNamesTest : public MainWindowTest, public ::testing::WithParamInterface<SpokenCase>
{
protected:
    /// The window for the case, radii not all equal so that the individual radii show, with
    /// its scheme rows laid out.
    void startCase()
    {
        const SpokenCase &c = GetParam();
        start({{3, " 1            0 "},
               {9, " " + std::to_string(c.code) + " "},
               {47,
                c.braced ? " 1             2000         Stezenia"
                         : " 0             2000         Stezenia"}});
        auto *count = child<QLineEdit>("Text1");
        count->setText(QString::number(c.schemes));
        sendFocus(count, QEvent::FocusOut);
        sendFocus(child<QTabWidget>("LM1Zakl")->tabBar(), QEvent::FocusIn, Qt::MouseFocusReason);
        ASSERT_EQ(d.ProfileType, c.code);
        ASSERT_EQ(d.SchemeCount, c.schemes);
    }
};

// On every tab, whatever the profile shows and however many scheme rows there are, every
// control is spoken with a name of its own, and no two controls share one.
TEST_P(SpokenNamesTest, EveryControlOfEveryTabHasANameOfItsOwn)
{
    startCase();
    auto *tabs = child<QTabWidget>("LM1Zakl");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        tabs->setCurrentIndex(tab);
        lm::test::expectNoSharedSpokenNames(*window);
    }
}

// On every tab, whatever the profile shows, every box with a unit beside it is heard with that
// unit, by its caption as by its own name: a reader names a box by its caption, which showed
// "Wysokość h " or "Długość elementu" without the "mm" beside the box.
TEST_P(SpokenNamesTest, EveryBoxIsHeardWithTheUnitBesideIt)
{
    startCase();
    auto *tabs = child<QTabWidget>("LM1Zakl");
    int withUnits = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        tabs->setCurrentIndex(tab);
        withUnits += lm::test::expectBoxesHeardWithTheirUnits(*window);
    }
    // Height, width, thickness, a radius and the member's length at the least.
    EXPECT_GE(withUnits, 5);
}

// The flange-support caption labels the one of its two lists that is shown, and the other is
// not spoken alike.
TEST_P(SpokenNamesTest, TheFlangeSupportCaptionLabelsTheListShown)
{
    startCase();
    auto *single = child<QComboBox>("icbSchemat");
    auto *multi = child<QComboBox>("cmbSchemat");
    // One of the two is shown (for the tube, disabled, whichever the saved bracing chose).
    const bool braced = single->isHidden();
    ASSERT_NE(multi->isHidden(), braced);
    const QString caption = q("Schemat podparcia półek profilu:");
    EXPECT_EQ(lm::test::spokenLabel(braced ? multi : single), caption);
    EXPECT_NE(lm::test::spokenLabel(braced ? single : multi), caption);
    // Switching the bracing switches the lists and the caption with them.
    if (d.ProfileType == 12)
        return;
    child<QCheckBox>("chkStezenia")->click();
    ASSERT_EQ(single->isHidden(), !braced);
    EXPECT_EQ(lm::test::spokenLabel(braced ? single : multi), caption);
    EXPECT_NE(lm::test::spokenLabel(braced ? multi : single), caption);
}

std::vector<SpokenCase> spokenCases()
{
    std::vector<SpokenCase> cases;
    for (Int16 code : {6, 7, 8, 10, 12, 14, 15, 19}) {
        cases.push_back({code, 1, false});
        cases.push_back({code, 3, true});
        cases.push_back({code, 6, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndSchemes,
                         SpokenNamesTest,
                         ::testing::ValuesIn(spokenCases()),
                         [](const ::testing::TestParamInfo<SpokenCase> &p) {
                             return "Code" + std::to_string(p.param.code) + "Schemes"
                                    + std::to_string(p.param.schemes)
                                    + (p.param.braced ? "Braced" : "");
                         });

struct SpokenLabelCase
{
    const char *control;
    const char *spoken;
};

// Where the words matter: the labels a reader speaks for a few controls, in the words of the
// caption beside each, with the scheme for a scheme row.
TEST_F(MainWindowTest, ControlsAreSpokenInTheWordsOfTheirCaptions)
{
    start();
    child<QLineEdit>("Text1")->setText(QStringLiteral("3"));
    sendFocus(child<QLineEdit>("Text1"), QEvent::FocusOut);
    sendFocus(child<QTabWidget>("LM1Zakl")->tabBar(), QEvent::FocusIn, Qt::MouseFocusReason);
    const SpokenLabelCase cases[] = {
        {"txtNaz_proj(1)", "Nagłówek 2"},
        {"icbProfil", "Profil:"},
        {"cmbStal", "Stal:"},
        {"Text1", "Liczba przypadków (schematów) obciążenia:"},
        {"Text4(0)", "Wysokość h [mm]"},
        {"Text4(1)", "Szerokość b [mm]"},
        {"Text4(6)", "Usztywnienie c [mm]"},
        {"Text2", "Grubość blachy t [mm]"},
        {"Text3(0)", "Promień r [mm]"},
        {"Text10(0)", "Długość elementu [mm]"},
        {"Text11(0)", "μy"},
        {"Text11(1)", "μz"},
        {"Text12",
         "Rozstaw stężeń przeciw zwichrzeniu (w płaszczyźnie xy, tj. płaszczyźnie słabszej osi "
         "przekroju) [mm]"},
        {"cmbSchemat", "Schemat podparcia półek profilu:"},
        {"Text15(0)", "dla obc. ciągłego"},
        {"Text15(1)", "dla obc. skupionego"},
        {"cmbRMx(1)", "2. schemat obc.: typ wykresu momentów My"},
        {"Text6(1)", "2. schemat obc.: My.1 [kNm]"},
        {"Text6(7)", "2. schemat obc.: My.2 [kNm]"},
        {"Text6(14)", "3. schemat obc.: My.s [kNm]"},
        {"Text7(0)", "1. schemat obc.: Mz, max [kNm]"},
        {"Text13(2)", "3. schemat obc.: MA [kNm]"},
        {"Text13(8)", "3. schemat obc.: MB [kNm]"},
        {"Text5(1)", "2. schemat obc.: N [kN]"},
        {"Text9(2)", "3. schemat obc.: Vz [kN]"},
    };
    for (const SpokenLabelCase &c : cases) {
        SCOPED_TRACE(c.control);
        QWidget *control = child<QWidget>(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(lm::test::spokenLabel(control), q(c.spoken));
        // What Orca says: the caption, where there is one, before the control's own name.
        EXPECT_EQ(lm::test::heardName(control), q(c.spoken));
    }
    // A list is known by a label that labels it by relation: its name never reaches the bus.
    for (const char *list : {"icbProfil", "cmbStal", "cmbRMx(1)"})
        EXPECT_EQ(lm::test::labelsByRelation(child<QComboBox>(list)).size(), 1) << list;
}

TEST_F(MainWindowTest, TheWindowsWordsAreSpelledRight)
{
    start();
    QStringList texts;
    for (const QLabel *w : window->findChildren<QLabel *>())
        texts << w->text();
    for (const QAbstractButton *w : window->findChildren<QAbstractButton *>())
        texts << w->text();
    for (const QGroupBox *w : window->findChildren<QGroupBox *>())
        texts << w->title();
    for (const QComboBox *w : window->findChildren<QComboBox *>())
        for (int i = 0; i < w->count(); ++i)
            texts << w->itemText(i);
    const QString all = texts.join(QLatin1Char('\n'));
    for (const char *wrong :
         {"płaszczyżnie", "plaszczyżnie", "Sprawdż", "poporze", "belk1", "pólki", "uzytkownika"})
        EXPECT_FALSE(all.contains(q(wrong))) << wrong;
    for (const char *right : {"W płaszczyźnie xz",
                              "W płaszczyźnie xy",
                              "Sprawdź nośność na podporze",
                              "2 stężenia w przęśle belki 1-przęsłowej"})
        EXPECT_TRUE(all.contains(q(right))) << right;
}

// ---- Headings with a subscript

/// The pieces of a marked-up caption in reading order, each with whether it is set as a
/// subscript.
std::vector<std::pair<QString, bool>> captionPieces(const QLabel &caption)
{
    QTextDocument document;
    document.setHtml(caption.text());
    std::vector<std::pair<QString, bool>> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            pieces.emplace_back(it.fragment().text(),
                                it.fragment().charFormat().verticalAlignment()
                                    == QTextCharFormat::AlignSubScript);
    return pieces;
}

// A moment's subscript stands beside its M, before the unit, as in the My headings, and a
// reader speaks the heading as plain words.
TEST_F(MainWindowTest, MomentHeadingsSetTheSubscriptBesideTheM)
{
    start();
    using Pieces = std::vector<std::pair<QString, bool>>;

    const struct
    {
        const char *heading;
        Pieces pieces;
        const char *spoken;
    } cases[] = {
        {"Label15(0)", {{q("M"), false}, {q("y.1"), true}, {q(" [kNm]"), false}}, "My.1 [kNm]"},
        {"Label15(4)",
         {{q("M"), false}, {q("z, max"), true}, {q(" [kNm]"), false}},
         "Mz, max [kNm]"},
        {"Label17(0)", {{q("M"), false}, {q("A"), true}, {q(" [kNm]"), false}}, "MA [kNm]"},
        {"Label17(1)", {{q("M"), false}, {q("B"), true}, {q(" [kNm]"), false}}, "MB [kNm]"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.heading);
        auto *heading = child<QLabel>(c.heading);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(captionPieces(*heading), c.pieces);
        EXPECT_EQ(lm::test::spokenName(heading), q(c.spoken));
    }
}

// The labels that name the moments tab's lists for a reader are never seen, on any tab.
TEST_F(MainWindowTest, TheListsLabelsForAReaderAreUnseen)
{
    start();
    window->show();
    auto *tabs = child<QTabWidget>("LM1Zakl");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        lm::test::expectLabelsOutOfSightUnseen(*window, 6);
    }
}

// ---- Pictures of the tabs

TEST_F(MainWindowTest, GrabEveryTab)
{
    start();
    window->show();
    auto *tabs = child<QTabWidget>("LM1Zakl");
    QDir().mkpath(QStringLiteral(LM_TEST_OUTPUT_DIR));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString file = QStringLiteral(LM_TEST_OUTPUT_DIR "/LM1_tab%1.png").arg(i + 1);
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    }
}

} // namespace
} // namespace lm::design::test

namespace lm::design::test {
namespace {

// Every picture the windows name is installed and reads; the sheet lets a person check them.
TEST(InstalledPictures, EveryNamedPictureReadsAndGoesOnOneSheet)
{
    ensureApplication();
    const std::string content = std::string(LM_SOURCE_DIR) + "/data/";
    std::vector<std::string> names;
    for (int code : {6, 7, 8, 10, 12, 14, 15, 19}) {
        names.push_back(profilePictureName(static_cast<Int16>(code)));
        names.push_back(sketchPictureName(true, static_cast<Int16>(code)));
        names.push_back(sketchPictureName(false, static_cast<Int16>(code)));
        names.push_back(supportPictureName(0, static_cast<Int16>(code)));
        names.push_back(supportPictureName(1, static_cast<Int16>(code)));
    }
    for (int n = 0; n < 3; ++n) {
        names.push_back(signPictureName(static_cast<Int16>(n)));
        names.push_back(flangeSchemePictureName(n + 1));
    }
    for (const char *n : {"Picture6",
                          "Picture2",
                          "Picture8",
                          "LME_mi",
                          "cmdExit",
                          "cmdAkcept",
                          "Command1",
                          "cmdOblicz",
                          "cmdWspolmi",
                          "cmdZapisz",
                          "cmdWroc"})
        names.push_back(n);

    // Sheets of 4 x 4 pictures, 300 px each.
    const int cell = 300, columns = 4, perSheet = 16;
    QDir().mkpath(QStringLiteral(LM_TEST_OUTPUT_DIR));
    for (std::size_t first = 0; first < names.size(); first += perSheet) {
        QImage sheet(columns * cell, columns * cell, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (std::size_t i = first; i < names.size() && i < first + perSheet; ++i) {
            SCOPED_TRACE(names[i]);
            const QPixmap picture = loadPicture(content, names[i], QSize(cell - 10, cell - 24));
            EXPECT_FALSE(picture.isNull());
            const int k = static_cast<int>(i - first);
            const int x = (k % columns) * cell, y = (k / columns) * cell;
            painter.drawPixmap(x + 5, y + 2, picture);
            painter.drawText(x + 5, y + cell - 6, QString::fromStdString(names[i]));
            painter.drawRect(x, y, cell - 1, cell - 1);
        }
        painter.end();
        const QString file = QStringLiteral(LM_TEST_OUTPUT_DIR "/installed_pictures_%1.png")
                                 .arg(first / perSheet + 1);
        EXPECT_TRUE(sheet.save(file));
    }
}

// Enter, with the focus on any control of any tab, presses no button of the main window: it
// neither accepts, calculates, opens the brochure or a window, nor ends the program. On a push
// button it presses that button, exactly as a click does.
TEST_F(MainWindowTest, EnterInAnyControlPressesNoButtonButTheFocusedOne)
{
    start();
    std::vector<std::string> pressed;
    window->hooks().accept = [&] {
        pressed.push_back("accept");
    };
    window->hooks().calculate = [&] {
        pressed.push_back("calculate");
    };
    window->hooks().brochure = [&] {
        pressed.push_back("brochure");
    };
    window->hooks().showModal = [&](QDialog &dialog) {
        pressed.push_back(dialog.objectName().toStdString());
    };
    window->enableCalculate();
    window->show();
    int reached = 0;
    for (int tab = 0; tab < window->LM1Zakl()->count(); ++tab) {
        window->LM1Zakl()->setCurrentIndex(tab);
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
                || w->objectName().isEmpty())
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            ++reached;
            // The exit door, which ends the window for good, is tried last.
            if (w == window->findChild<QPushButton *>(QStringLiteral("cmdExit")))
                continue;
            std::vector<std::string> clicked;
            if (auto *button = qobject_cast<QPushButton *>(w)) {
                QTest::mouseClick(button, Qt::LeftButton);
                QTest::mouseClick(button, Qt::LeftButton);
                clicked = pressed;
                ASSERT_FALSE(clicked.empty());
                pressed.clear();
            }
            w->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
            EXPECT_EQ(pressed, clicked);
            EXPECT_FALSE(ended);
            pressed.clear();
        }
    }
    EXPECT_GT(reached, 40);
    auto *exit = window->findChild<QPushButton *>(QStringLiteral("cmdExit"));
    ASSERT_NE(exit, nullptr);
    exit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(exit, Qt::Key_Return);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace lm::design::test
