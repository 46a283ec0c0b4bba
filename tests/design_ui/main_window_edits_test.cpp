// The main window takes the user's input however it comes: a change of page by a click, by the
// keys or by a screen reader's Press runs the layout pass, and a text that a reader puts into a
// box through Qt's accessible interface is taken as the same text typed.

#include "app/design/design_data_fields.h"
#include "main_window_fixture.h"
#include "platform/text_file.h"
#include "tools/driver/json_writer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <optional>
#include <sstream>

namespace lm::design::test {
namespace {

// The pages of the main window.
constexpr int kGeneralPage = 0;
constexpr int kSectionPage = 1;
constexpr int kMemberPage = 2;
constexpr int kMomentsPage = 3;

/// How the user goes to another page.
enum class PageWay {
    Click,        ///< the mouse on the next page's tab
    CtrlTab,      ///< Ctrl+Tab to the next page, the focus in the page left
    CtrlShiftTab, ///< Ctrl+Shift+Tab to the page before, the focus in the page left
    ReaderPress   ///< a screen reader's Press on the next page's tab
};

// A reader's text in the box that has the focus is taken as typing there is: the box is left
// later, and what leaving it takes comes then.
TEST_F(ShownMainWindowTest, AReadersTextInTheFocusedBoxIsTakenAsTheBoxIsLeft)
{
    startShown();
    tabs->setCurrentIndex(kGeneralPage);
    auto *count = child<QLineEdit>("Text1");
    count->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(count->hasFocus());
    takeMessages();
    readerSets(count, QStringLiteral("abc"), ReaderWay::ReplaceText);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(count->text(), QStringLiteral("abc"));
    EXPECT_TRUE(count->isModified());
    readerPressesTab(tabs, kSectionPage);
    const std::vector<Message> shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("Liczba przypadków"), std::string::npos) << shown[0].text;
    EXPECT_EQ(count->text(), QStringLiteral("1"));
    EXPECT_EQ(d.SchemeCount, 1);
}

class PageChangeTest : public ShownMainWindowTest, public ::testing::WithParamInterface<PageWay>
{
protected:
    /// Goes from the page shown to another, the way of the test.
    void changePage()
    {
        const int next = tabs->currentIndex() + 1;
        QTabBar *bar = tabs->tabBar();
        switch (GetParam()) {
        case PageWay::Click:
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(next).center());
            break;
        case PageWay::CtrlTab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            break;
        case PageWay::CtrlShiftTab:
            QTest::keyClick(QApplication::focusWidget(),
                            Qt::Key_Backtab,
                            Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case PageWay::ReaderPress:
            readerPressesTab(tabs, next);
            break;
        }
        const int before = next - 1;
        const int expected = GetParam() == PageWay::CtrlShiftTab
                                 ? (before + tabs->count() - 1) % tabs->count()
                                 : next;
        ASSERT_EQ(tabs->currentIndex(), expected);
    }

    /// `text` typed into `box` of `page`, the focus in the box.
    void typeOnPage(int page, QLineEdit *box, const char *text)
    {
        tabs->setCurrentIndex(page);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box->hasFocus());
        typeOver(box, q(text));
        takeMessages();
    }
};

// A click on a tab shows the rows of the scheme count typed on the page left and asks for a new
// acceptance; so does every other way to another page.
TEST_P(PageChangeTest, ShowsTheRowsOfTheCountTypedAndAsksForANewAcceptance)
{
    startShown();
    auto *count = child<QLineEdit>("Text1");
    typeOnPage(kGeneralPage, count, "3");
    window->enableCalculate();
    changePage();
    EXPECT_FALSE(child<QPushButton>("cmdOblicz")->isEnabled());
    EXPECT_EQ(d.SchemeCount, 3);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        for (const char *name : {"Text5", "Text6", "Text9", "Text13", "cmbRMx", "frmCharObcy"})
            EXPECT_EQ(!window->findChild<QWidget *>(indexed(name, r))->isHidden(), r < 3) << name;
    }
    EXPECT_TRUE(takeMessages().empty());
}

// Letters typed in the length are refused at the change of page, once for the text.
TEST_P(PageChangeTest, RefusesLettersInTheLengthOnceForTheText)
{
    startShown();
    auto *length = child<QLineEdit>("Text10(0)");
    typeOnPage(kMemberPage, length, "abc");
    changePage();
    const std::vector<Message> shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Długość elementu: podany ciąg znaków nie tworzy liczby.");
    EXPECT_EQ(shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(length->text(), QStringLiteral("abc"));
    EXPECT_EQ(d.Dlugosc, 6000) << "the length of the settings kept";
    // Another change of page says nothing more of the same text.
    readerPressesTab(tabs, kSectionPage);
    EXPECT_TRUE(takeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryWay,
                         PageChangeTest,
                         ::testing::Values(PageWay::Click,
                                           PageWay::CtrlTab,
                                           PageWay::CtrlShiftTab,
                                           PageWay::ReaderPress),
                         [](const ::testing::TestParamInfo<PageWay> &p) {
                             switch (p.param) {
                             case PageWay::Click:
                                 return "Click";
                             case PageWay::CtrlTab:
                                 return "CtrlTab";
                             case PageWay::CtrlShiftTab:
                                 return "CtrlShiftTab";
                             case PageWay::ReaderPress:
                                 return "ReaderPress";
                             }
                             return "";
                         });

// ---- A reader's text against the same text typed

/// How the text comes into the box.
enum class TextWay {
    Typed, ///< typed key by key, then the box left
    ReaderReplace,
    ReaderValue
};

/// A main window of its own, over a program folder of its own, on the sample settings.
struct Session
{
    Session()
    {
        writeProgramFolder(folder, sampleSettingsLines());
        window = std::make_unique<LM1>(
            d, messages, ProgramFolders{folder.path(), folder.path(), folder.path()});
        window->hooks().endProgram = [] {
        };
        window->startUp();
    }

    ScratchFolder folder;
    DesignData d;
    RecordingMessageBoxes messages;
    std::unique_ptr<LM1> window;
};

/// What the user sees and what is kept after the text came into the box, the page was left by a
/// reader's Press on another tab, and the program ended with its exit button.
struct Outcome
{
    QString shown;                       ///< the box's text
    int cursorAtEdit = 0;                ///< where the box's cursor stands after the edit
    std::vector<std::string> saidAtEdit; ///< the messages of the edit, before the page is left
    std::vector<std::string> said;       ///< every message, the page left
    int schemes = 0;
    int rowsShown = 0;
    std::vector<std::string> settingsFile; ///< LM.cfg at the exit
    std::string data;                      ///< the design data at the exit, every field

    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &o, std::ostream *out)
{
    *out << "shown \"" << o.shown.toStdString() << "\", cursor at " << o.cursorAtEdit << ", "
         << o.said.size() << " said (" << o.saidAtEdit.size() << " at the edit), " << o.schemes
         << " schemes, " << o.rowsShown << " rows";
}

struct ReaderCase
{
    const char *name;
    const char *box;
    int page; ///< the page the box stands on
    const char *text;
    /// What the box shows after: the text itself unless given.
    const char *shown = nullptr;
    /// The messages said, and the words each names.
    std::vector<const char *> said = {};
    /// A line of LM.cfg at the exit (1-based) that holds the text taken, 0 for none.
    int settingsLine = 0;
    int schemes = 1;
    /// Whether the messages are said at the edit already (a box taken as it is left), or only
    /// once the page is left.
    bool saidAtEdit = false;
    /// A text typed into the box first, so that the box holds the user's own.
    const char *typedFirst = nullptr;
    /// Typed as a part: `typedPart` over `typedOver` characters from `typedAt`, where the
    /// reader gives the whole text; else the whole text is typed.
    int typedAt = 0;
    int typedOver = 0;
    const char *typedPart = nullptr;
};

const std::string kLongLine = "Hala magazynowa nr 2, płatew dachowa P1 w osi A-B, rama R3";

const ReaderCase kReaderCases[] = {
    {"header line 1 beyond its length",
     "txtNaz_proj(0)",
     kGeneralPage,
     kLongLine.c_str(),
     // Typing stops at 40 characters.
     "Hala magazynowa nr 2, płatew dachowa P1 ",
     {},
     1},
    {"header line 1 beyond its length over a typed one",
     "txtNaz_proj(0)",
     kGeneralPage,
     kLongLine.c_str(),
     "Hala magazynowa nr 2, płatew dachowa P1 ",
     {},
     1,
     1,
     false,
     "Hala A"},
    {"header line 2", "txtNaz_proj(1)", kGeneralPage, "Hala B, płatew dachowa", nullptr, {}, 2},
    {"scheme count", "Text1", kGeneralPage, "3", nullptr, {}, 0, 3},
    {"letters in the scheme count",
     "Text1",
     kGeneralPage,
     "abc",
     "1",
     {"Liczba przypadków"},
     0,
     1,
     true},
    // Refused as the box is left; the layout pass of the page change, which reads the box
    // anew, says nothing more of the same text.
    {"letters in the spacing", "Text12", kMemberPage, "abc", nullptr, {"Rozstaw"}, 0, 1, true},
    {"letters in the length", "Text10(0)", kMemberPage, "abc", nullptr, {"Długość elementu"}},
    // The saved "Hala magazynowa, płatew P1" with words put in after "magazynowa": typing stops
    // at 40 characters, the end of the line kept.
    {"header line 1 with a middle part beyond its length",
     "txtNaz_proj(0)",
     kGeneralPage,
     "Hala magazynowa nr 2 przy ulicy Długiej, płatew P1",
     "Hala magazynowa nr 2 przy uli, płatew P1",
     {},
     1,
     1,
     false,
     nullptr,
     15,
     0,
     " nr 2 przy ulicy Długiej"},
    // The saved "  Obliczenia sprawdzające" with its first word replaced: the cursor stands after
    // the new word.
    {"header line 2 with a word replaced",
     "txtNaz_proj(1)",
     kGeneralPage,
     "  Rachunki sprawdzające",
     nullptr,
     {},
     2,
     1,
     false,
     nullptr,
     2,
     10,
     "Rachunki"},
};

class ReaderTextTest : public ::testing::TestWithParam<ReaderCase>
{
protected:
    void SetUp() override { ensureApplication(); }

    static Outcome through(TextWay way)
    {
        const ReaderCase &c = GetParam();
        Session s;
        auto *tabs = s.window->findChild<QTabWidget *>(QStringLiteral("LM1Zakl"));
        tabs->setCurrentIndex(c.page);
        s.messages.shown.clear();
        auto *box = s.window->findChild<QLineEdit *>(q(c.box));
        EXPECT_NE(box, nullptr);
        if (!box)
            return {};
        const QString text = q(c.text);
        if (c.typedFirst)
            typeOver(box, q(c.typedFirst));
        switch (way) {
        case TextWay::Typed:
            if (c.typedPart)
                typeAt(box, c.typedAt, c.typedOver, q(c.typedPart));
            else
                typeOver(box, text);
            {
                QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(box, &left);
            }
            break;
        case TextWay::ReaderReplace:
            readerSets(box, text, ReaderWay::ReplaceText);
            break;
        case TextWay::ReaderValue:
            readerSets(box, text, ReaderWay::SetValue);
            break;
        }
        Outcome o;
        const auto texts = [&s] {
            std::vector<std::string> said;
            for (const Message &m : s.messages.shown)
                said.push_back(m.text);
            return said;
        };
        o.saidAtEdit = texts();
        o.cursorAtEdit = box->cursorPosition();
        readerPressesTab(tabs, c.page == kMomentsPage ? kGeneralPage : kMomentsPage);
        o.shown = box->text();
        o.said = texts();
        o.schemes = s.d.SchemeCount;
        for (int r = 0; r < 6; ++r)
            o.rowsShown += s.window->findChild<QWidget *>(indexed("Text5", r))->isHidden() ? 0 : 1;
        s.window->findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
        // The reader's one text is the one box change taken as a reader's; the program's own
        // writes (a count put back, the exit) add none.
        EXPECT_EQ(s.window->readerEditsTaken(), way == TextWay::Typed ? 0 : 1);
        auto lines = platform::readCp1250Lines(s.folder.file("LM.cfg"));
        EXPECT_TRUE(lines.ok());
        if (lines.ok())
            o.settingsFile = *lines;
        std::ostringstream data;
        driver::JsonWriter json(data);
        json.object(s.d, [](const auto &fields, auto &&visit) {
            design::visitDesignDataFields(fields, visit);
        });
        o.data = data.str();
        return o;
    }
};

// The same text gives the same window, the same messages at the same moment, the same design
// data and the same LM.cfg, typed or put into the box by a reader either way.
TEST_P(ReaderTextTest, IsTakenAsTheSameTextTyped)
{
    const ReaderCase &c = GetParam();
    const Outcome typed = through(TextWay::Typed);
    EXPECT_EQ(through(TextWay::ReaderReplace), typed);
    EXPECT_EQ(through(TextWay::ReaderValue), typed);

    // What typing does, on its own terms.
    EXPECT_EQ(typed.shown, q(c.shown ? c.shown : c.text));
    EXPECT_EQ(typed.schemes, c.schemes);
    EXPECT_EQ(typed.rowsShown, c.schemes);
    ASSERT_EQ(typed.said.size(), c.said.size());
    for (std::size_t i = 0; i < c.said.size(); ++i)
        EXPECT_NE(typed.said[i].find(c.said[i]), std::string::npos) << typed.said[i];
    EXPECT_EQ(typed.saidAtEdit.empty(), !c.saidAtEdit);
    if (c.settingsLine > 0) {
        ASSERT_EQ(typed.settingsFile.size(), 65u);
        EXPECT_EQ(q(typed.settingsFile[static_cast<std::size_t>(c.settingsLine - 1)].c_str()),
                  typed.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes,
                         ReaderTextTest,
                         ::testing::ValuesIn(kReaderCases),
                         [](const ::testing::TestParamInfo<ReaderCase> &p) {
                             std::string name;
                             bool upper = true;
                             for (const char *c = p.param.name; *c; ++c) {
                                 if (*c == ' ') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                                 upper = false;
                             }
                             return name;
                         });

} // namespace
} // namespace lm::design::test
