#include "app/report/compose_report.h"

#include "app/design/language_tables.h"
#include "app/report/report_session.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "report_fixtures.h"
#include "report_parse.h"
#include "tests/link_chain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lm::report {
namespace {

using design::DesignData;
using print::CommandCode;
using test::ReadReport;
using test::readReport;

const ReportClock kClock{2026, 12, 16, 9, 5};
const ReportLocale kPolish{',', ".", ":"};
const ReportLocale kPoint{'.', ".", ":"};

/// The installed contents the build copies beside the programs.
std::string contents()
{
    return std::string(LM_BIN_DIR) + "/";
}

ReportFolders folders()
{
    return {"/run/folder/", contents()};
}

ComposedReport compose(const DesignData &d, const ReportLocale &l = kPolish)
{
    design::RecordingMessageBoxes boxes;
    ComposedReport r = composeReport(d, folders(), kClock, l, boxes);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    return r;
}

class ScratchFolder
{
public:
    ScratchFolder()
        : m_path(*platform::createPrivateTemporaryDirectory("lm-report-test"))
    {}

    ~ScratchFolder() { platform::removeFolderShallow(m_path); }

    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

// ---- The page frame

TEST(PageFrame, FortyTwoLinesWithTheLogoCentredAndThePageNumberInTheHeader)
{
    DesignData d = test::lippedChannelInCompression();
    d.ReportTexts[61] = "Strona";
    const ComposedReport r = compose(d);
    const auto lines = platform::splitLines(r.frame);
    ASSERT_EQ(lines.size(), 42u);
    const std::vector<std::string> head = {
        "14,178.,0.,0,1",
        "14,178.,0.1,1",
        "14,178.,$0,0",
        "14,178.,$-0.1,1",
        "14,0.,0.,0",
        "14,177.,0.,1",
        "14,177.,20.5,1",
        "14,0.,20.5,1",
        "14,0.,0.,1",
        "14,143.,20.5,0",
        "14,143.,0.,1",
        "14,24.,0.,0",
        "14,24.,20.5,1",
        "14,24.,11.,0",
        "14,143.,11.,1",
        "3,144.5,7.5,1,1.65,3.4,1.,0.,0,0,0,400,5",
        "16.12.26  09:05",
        "3,144.,14.0,1,1.4,3.0,1.,0.,0,0,0,400,5",
        "Lamina E ver. 2.3.5",
        "13,144.,18.5,1,1.4,3.0,1.,0.,0,0,0,400,5",
        "Strona 1",
        // The installed logo is 24 x 20 mm, centred on (13, 10).
        "5,1.0,0.0,24.0,20.0",
        contents() + "LMlogo.bmp",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
    const std::vector<std::string> tail = {
        "3,5.,$-3.3,1,1.7,3.5,1.,0.,0,0,0,400,5",
        "T27",
        "9,10",
        "3,5.,28.",
        " ",
    };
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()), tail);
    EXPECT_TRUE(r.body.starts_with(r.frame));
    EXPECT_TRUE(test::wellFormedFile(r.frame));

    // The header box's right cell holds the page number below the version line.
    const ReadReport f = readReport(r.frame);
    const auto pages = f.commands(CommandCode::PageNumberText);
    ASSERT_EQ(pages.size(), 1u);
    const auto &p = std::get<print::TextFields>(pages[0]->fields);
    EXPECT_GE(p.x.value, 143.0f);
    EXPECT_GT(p.y.value, 14.0f);
    EXPECT_LE(p.y.value, 20.5f);

    // A first page number of 0 or below asks for no numbers: the frame carries none, and
    // nothing else of it changes.
    for (const int first : {0, -1, -20}) {
        SCOPED_TRACE(first);
        d.FirstPageNumber = static_cast<design::Int16>(first);
        const ComposedReport unnumbered = compose(d);
        const auto without = platform::splitLines(unnumbered.frame);
        EXPECT_TRUE(readReport(unnumbered.frame).commands(CommandCode::PageNumberText).empty());
        std::vector<std::string> expected = lines;
        expected.erase(expected.begin() + 19, expected.begin() + 21);
        EXPECT_EQ(without, expected);
        EXPECT_TRUE(unnumbered.body.starts_with(unnumbered.frame));
    }
}

// The notice under the header's divider is on every page; a report in another language must
// not carry it in Polish.
TEST(PageFrame, TheNoticeUnderTheHeaderIsInTheReportsLanguage)
{
    const struct
    {
        int loaded;
        const char *notice;
    } rows[] = {
        {0, "Wyniki oblicze\xC5\x84 programu Lamina E sprawdza projektant"},
        {1, "Wyniki oblicze\xC5\x84 programu Lamina E sprawdza projektant"},
        {2, "The results of Lamina E are to be checked by the designer"},
        {3, "Les r\xC3\xA9sultats de Lamina E sont v\xC3\xA9rifi\xC3\xA9s par le projeteur"},
        {4,
         "Die Ergebnisse von Lamina E sind vom Tragwerksplaner zu pr\xC3\xBC"
         "fen"},
    };

    for (const auto &row : rows) {
        SCOPED_TRACE(row.loaded);
        DesignData d = test::lippedChannelInCompression();
        d.ResultLanguage = static_cast<design::Int16>(row.loaded);
        d.LoadedLanguage = static_cast<design::Int16>(row.loaded);
        const ReadReport f = readReport(compose(d).frame);
        const test::PlacedText *notice = f.find(row.notice);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->text, row.notice);
        EXPECT_EQ(notice->y, 18.5f);
        if (row.loaded >= 2) {
            EXPECT_FALSE(f.find("sprawdza projektant"));
        }
    }
}

TEST(PageFrame, HeaderLinesTypedWithLineBreaksStayOneTextEach)
{
    DesignData d = test::lippedChannelInCompression();
    d.ReportHeaderLine1 = "Hala\r\n9,500";
    d.ReportHeaderLine2 = "";
    const ComposedReport r = compose(d);
    const ReadReport f = readReport(r.frame);
    ASSERT_TRUE(f.find("Hala"));
    EXPECT_EQ(f.find("Hala")->text, "Hala  9,500");
    EXPECT_TRUE(f.commands(CommandCode::BottomReserve).size() == 1);
    // An empty header line keeps its command and its (empty) text line.
    const auto lines = platform::splitLines(r.frame);
    const auto at = std::find(lines.begin(), lines.end(), "3,26.,10.,1,1.7,3.8,");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "");
}

TEST(PageFrame, AMissingOrShortLogoSettingLeavesTheLogoCellEmptyWithOneMessage)
{
    struct Case
    {
        const char *name;
        const char *cfg; ///< nullptr: no LMlogo.cfg; "": a folder in its place
        bool withBitmap;
        std::string reason; ///< after the content folder's path, where it is "@"
    };

    const Case cases[] = {
        {"missing", nullptr, true, "brak pliku LMlogo.cfg"},
        {"a folder", "", true, "w miejscu pliku @LMlogo.cfg jest folder"},
        {"short", "\"LMlogo.bmp\", 24.0\r\n", true, "plik LMlogo.cfg ma 2 pozycje zamiast 5"},
        {"bad size",
         "\"LMlogo.bmp\", x, \"w\", 20, \"h\"\r\n",
         true,
         "plik LMlogo.cfg nie podaje nazwy i wymiarów logo"},
        {"no bitmap",
         "\"brak.bmp\", 24.0, \"w\", 20.0, \"h\"\r\n",
         true,
         "logo brak.bmp nie daje się odczytać (brak pliku @brak.bmp)"},
        {"not a DIB",
         "\"LMlogo.bmp\", 24.0, \"w\", 20.0, \"h\"\r\n",
         false,
         "logo LMlogo.bmp nie daje się odczytać (plik krótszy niż jego nagłówki)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder contentFolder;
        std::string reason = c.reason;
        if (const auto at = reason.find('@'); at != std::string::npos)
            reason.replace(at, 1, contentFolder.path());
        // The member's bracing picture is there: the one message is the logo's.
        const auto bracing = platform::readFileBytes(contents() + "1wpd.bmp");
        ASSERT_TRUE(bracing.ok());
        ASSERT_TRUE(platform::writeFileAtomically(contentFolder.path() + "1wpd.bmp", *bracing));
        if (c.cfg != nullptr && *c.cfg == '\0') {
            ASSERT_TRUE(std::filesystem::create_directory(contentFolder.path() + "LMlogo.cfg"));
        } else if (c.cfg != nullptr) {
            ASSERT_TRUE(platform::writeFileAtomically(contentFolder.path() + "LMlogo.cfg", c.cfg));
        }
        if (!c.withBitmap) {
            ASSERT_TRUE(platform::writeFileAtomically(contentFolder.path() + "LMlogo.bmp", "BMxx"));
        }
        design::RecordingMessageBoxes boxes;
        const ComposedReport r = composeReport(test::lippedChannelInCompression(),
                                               {"/run/", contentFolder.path()},
                                               kClock,
                                               kPolish,
                                               boxes);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].icon, design::MessageIcon::Exclamation);
        EXPECT_EQ(boxes.shown[0].text,
                  "Nie można wstawić logo do nagłówka raportu: " + reason
                      + ". Raport zostanie wydrukowany bez logo.");
        const auto lines = platform::splitLines(r.frame);
        EXPECT_EQ(lines.size(), 40u);
        EXPECT_TRUE(readReport(r.frame).commands(CommandCode::Bitmap).empty());
        EXPECT_TRUE(test::wellFormedFile(r.body));
    }
}

// The report window composes before every engine run (its load, "Nagłówek", each print and
// "Zapisz EMF"): a missing logo is told at the first, once for the window's composer.
TEST(PageFrame, AMissingLogoIsToldOnceByTheComposerOfOneReportWindow)
{
    ScratchFolder programFolder;
    ScratchFolder contentFolder;
    const auto bracing = platform::readFileBytes(contents() + "1wpd.bmp");
    ASSERT_TRUE(bracing.ok());
    ASSERT_TRUE(platform::writeFileAtomically(contentFolder.path() + "1wpd.bmp", *bracing));
    design::DesignData d = test::lippedChannelInCompression();
    design::RecordingMessageBoxes boxes;
    for (int window = 1; window <= 2; ++window) {
        SCOPED_TRACE(window);
        boxes.shown.clear();
        const ComposeFunction compose =
            reportComposer({programFolder.path(), contentFolder.path()}, boxes);
        for (int run = 0; run < 3; ++run)
            ASSERT_TRUE(compose(d).ok());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  "Nie można wstawić logo do nagłówka raportu: brak pliku LMlogo.cfg. Raport "
                  "zostanie wydrukowany bez logo.");
    }
}

TEST(LogoSettings, FiveItemsOverCommasAndLineEndsWithQuotesRemoved)
{
    ScratchFolder f;
    const std::string path = f.path() + "LMlogo.cfg";
    ASSERT_TRUE(platform::writeFileAtomically(
        path, "  \"Logo firmy.bmp\"\r\n 30.5 ,\"szer\"\r\n12,wys\r\n"));
    const auto logo = readLogoSettings(path);
    ASSERT_TRUE(logo.ok()) << logo.error();
    EXPECT_EQ(logo->fileName, "Logo firmy.bmp");
    EXPECT_FLOAT_EQ(logo->width, 30.5f);
    EXPECT_FLOAT_EQ(logo->height, 12.0f);
    // The installed file reads.
    const auto installed = readLogoSettings(contents() + "LMlogo.cfg");
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(installed->fileName, "LMlogo.bmp");
}

// ---- The member data page

TEST(MemberDataPage, AnchorsOfALippedChannelWithOneScheme)
{
    DesignData d = test::lippedChannelInCompression();
    d.AxialForce[1] = 10; // tension: the shorter factor block
    const ReadReport r = readReport(compose(d).body);

    struct Anchor
    {
        const char *start;
        float y;
    };

    const Anchor anchors[] = {
        {"h  = ", 30},      {"b  = ", 33.5f},
        {"c  = ", 37},      {"t   = ", 40.5f},
        {"r  = ", 44},      {"H1", 80},
        {"T3 A = ", 84.5f}, {"T4 I", 88},
        {"T5 I", 95},       {"T6  J", 98.5f},
        {"T7 IT", 102},     {"T8y", 105.5f},
        {"T10: i", 109},    {"T69:", 113},
        {"T3  A", 117},     {"H2S350GD", 121.5f},
        {"  T1", 126.5f},   {"T50", 130.6f},
        {"H3", 135},        {"L = ", 139},
        {"T14", 146},       {"Schemat bocznego podparcia jak na szkicu", 149.5f},
        {"T13", 153},       {"T16", 156.5f},
        {"H4:", 160.5f},    {"     N = ", 164.5f},
    };
    for (const Anchor &a : anchors) {
        SCOPED_TRACE(a.start);
        const test::PlacedText *t = r.find(a.start);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->y, a.y, 1e-3);
    }
    const test::PlacedText *iz = r.find("T4 I", r.find("T4 I")->index + 1);
    ASSERT_TRUE(iz);
    EXPECT_NEAR(iz->y, 91.5, 1e-3);
    EXPECT_NEAR(r.find("          m", r.find("L = ")->index + 2)->y, 142.5, 1e-3);
    EXPECT_NEAR(r.find("     N = ")->x, 2, 1e-3);

    // The sketches, the bracing picture 10 mm and the support sketch 3 mm above the support
    // line.
    const auto bitmaps = r.commands(CommandCode::Bitmap);
    ASSERT_EQ(bitmaps.size(), 5u); // logo, two sketches, bracing, support
    auto box = [&](std::size_t i) {
        return std::get<print::BitmapFields>(bitmaps[i]->fields);
    };
    EXPECT_EQ(box(1).path, "/run/folder/LMrysrob.bmp");
    EXPECT_NEAR(box(1).y.value, 21, 1e-3);
    EXPECT_EQ(box(2).path, "/run/folder/LMrob2.bmp");
    EXPECT_EQ(box(3).path, contents() + "1wpd.bmp");
    EXPECT_NEAR(box(3).y.value, 143, 1e-3);
    EXPECT_NEAR(box(3).width.value, 44.2, 1e-3);
    EXPECT_EQ(box(4).path, "/run/folder/LMrysro3.bmp");
    EXPECT_NEAR(box(4).y.value, 150, 1e-3);
}

TEST(MemberDataPage, ABracingPictureThatCannotBeReadIsLeftOutWithOneMessage)
{
    struct Case
    {
        const char *name;
        const char *bytes; ///< nullptr: no file
    };

    const Case cases[] = {{"missing", nullptr}, {"not a DIB", "BMxx"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The installed contents with the logo but without a readable bracing picture.
        ScratchFolder contentFolder;
        for (const char *file : {"LMlogo.cfg", "LMlogo.bmp"}) {
            const auto bytes = platform::readFileBytes(contents() + file);
            ASSERT_TRUE(bytes.ok());
            ASSERT_TRUE(platform::writeFileAtomically(contentFolder.path() + file, *bytes));
        }
        if (c.bytes != nullptr) {
            ASSERT_TRUE(platform::writeFileAtomically(contentFolder.path() + "1wpd.bmp", c.bytes));
        }
        design::RecordingMessageBoxes boxes;
        const ComposedReport r = composeReport(test::lippedChannelInCompression(),
                                               {"/run/folder/", contentFolder.path()},
                                               kClock,
                                               kPolish,
                                               boxes);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, kReportMessageTitle);
        EXPECT_EQ(boxes.shown[0].icon, design::MessageIcon::Exclamation);
        EXPECT_NE(boxes.shown[0].text.find("1wpd.bmp"), std::string::npos) << boxes.shown[0].text;
        EXPECT_NE(boxes.shown[0].text.find("Raport zostanie wydrukowany bez tego rysunku."),
                  std::string::npos);
        // LME.wyd names the logo, the sketches and the support sketch, not the bracing picture.
        const ReadReport read = readReport(r.body);
        const auto bitmaps = read.commands(CommandCode::Bitmap);
        ASSERT_EQ(bitmaps.size(), 4u);
        for (const print::Command *b : bitmaps)
            EXPECT_EQ(std::get<print::BitmapFields>(b->fields).path.find("1wpd"),
                      std::string::npos);
        EXPECT_TRUE(test::wellFormedFile(r.body));
    }
}

TEST(MemberDataPage, TheTubeHasNoFlangeBlockNoBracingAndItsSketchSixAndAHalfAbove)
{
    DesignData d = test::lippedChannelInCompression();
    d.ProfileType = design::kTubeProfile;
    d.Kod_podparcia = 0;
    const ReadReport r = readReport(compose(d).body);
    EXPECT_FALSE(r.find("T69"));
    EXPECT_FALSE(r.find("T14"));
    EXPECT_FALSE(r.find("Schemat bocznego"));
    EXPECT_NEAR(r.find("H2")->y - r.find("T10: i")->y, 4.5, 1e-3);
    const test::PlacedText *mu = r.find("          m", r.find("L = ")->index + 2);
    const test::PlacedText *support = r.find("T12");
    ASSERT_TRUE(mu && support);
    EXPECT_NEAR(support->y - mu->y, 3.5, 1e-3);
    const auto bitmaps = r.commands(CommandCode::Bitmap);
    ASSERT_EQ(bitmaps.size(), 4u);
    EXPECT_NEAR(support->y - std::get<print::BitmapFields>(bitmaps[3]->fields).y.value, 6.5, 1e-3);
}

TEST(MemberDataPage, RestraintByTheSheetingAndTheBracingSentenceAreFixedTexts)
{
    DesignData d = test::lippedChannelInCompression();
    d.TopFlangeRestrained = 1;
    d.ResultLanguage = 2;
    const ReadReport r = readReport(compose(d).body);
    EXPECT_TRUE(r.find("Pas górny stężony tarczą"));
    EXPECT_TRUE(r.find("Lateral bracing as shown on the sketch"));
    EXPECT_FALSE(r.find("T50"));
}

// A French or German report reads its bracing sentence in its own language, not in English.
TEST(MemberDataPage, TheBracingSentenceIsInTheReportsLanguage)
{
    const struct
    {
        int result, loaded;
        const char *sentence;
    } rows[] = {
        {0, 0, "Schemat bocznego podparcia jak na szkicu"},
        {2, 2, "Lateral bracing as shown on the sketch"},
        {3, 3, "Contreventement lat\xC3\xA9ral : voir croquis"},
        {4, 4, "Seitliche Aussteifung gem\xC3\xA4\xC3\x9F Skizze"},
    };

    for (const auto &row : rows) {
        SCOPED_TRACE(row.sentence);
        DesignData d = test::lippedChannelInCompression();
        d.ResultLanguage = static_cast<design::Int16>(row.result);
        d.LoadedLanguage = static_cast<design::Int16>(row.loaded);
        EXPECT_TRUE(readReport(compose(d).body).find(row.sentence));
    }
}

TEST(MemberDataPage, ABracingSchemeOutsideThePicturesWritesNoPicture)
{
    for (const auto &[braced, scheme] : {std::pair{0, 4}, std::pair{0, 0}, std::pair{1, 8}}) {
        DesignData d = test::lippedChannelInCompression();
        d.Stezenia = static_cast<design::Int16>(braced);
        d.FlangeSupportScheme = {static_cast<design::Int16>(scheme),
                                 static_cast<design::Int16>(scheme)};
        const ReadReport r = readReport(compose(d).body);
        EXPECT_EQ(r.commands(CommandCode::Bitmap).size(), 4u) << braced << " " << scheme;
    }
    DesignData d = test::lippedChannelInCompression();
    d.Stezenia = 1;
    d.BracingSpacing = 2000;
    d.FlangeSupportScheme = {7, 1};
    const ReadReport r = readReport(compose(d).body);
    EXPECT_EQ(std::get<print::BitmapFields>(r.commands(CommandCode::Bitmap)[3]->fields).path,
              contents() + "xwp3d.bmp");
    EXPECT_TRUE(r.find("T152 000 mm"));
}

// ---- The factor block and the scheme headings

/// y of the factor block's heading and of the rows under it.
struct FactorRows
{
    float heading, moments, factors, lt, rho, title;
};

FactorRows factorRows(const ReadReport &r)
{
    const test::PlacedText *h = r.find("T49");
    FactorRows f{};
    f.heading = h->y;
    f.moments = r.find("T41:")->y;
    f.factors = r.find("C", h->index)->y;
    f.rho = r.find("T40")->y;
    f.title = r.find("H5")->y;
    // The lateral-torsional row: the lambda at x 6 after the factor line.
    for (const test::PlacedText &t : r.texts)
        if (t.index > h->index && t.text == "l" && t.xGiven && t.x == 6.0f)
            f.lt = t.y;
    return f;
}

TEST(SchemeFactors, BlockHeightsForTensionAndForCompression)
{
    DesignData d = test::lippedChannelInCompression();
    d.AxialForce[1] = 0;
    FactorRows f = factorRows(readReport(compose(d).body));
    EXPECT_NEAR(f.moments - f.heading, 4.5, 1e-3);
    EXPECT_NEAR(f.factors - f.heading, 9, 1e-3);
    EXPECT_NEAR(f.lt - f.heading, 14, 1e-3);
    EXPECT_NEAR(f.rho - f.heading, 19, 1e-3);
    EXPECT_NEAR(f.title - f.heading, 23.5 + 1, 1e-3); // "17" at +23.5, then the title 1 lower

    d.AxialForce[1] = -50;
    const ReadReport c = readReport(compose(d).body);
    f = factorRows(c);
    EXPECT_NEAR(f.lt - f.heading, 29, 1e-3);
    const test::PlacedText *k = nullptr;
    for (const test::PlacedText &t : c.texts)
        if (t.text == "k" && t.xGiven && t.yGiven && t.x == 6.0f)
            k = &t;
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->y - f.heading, 34, 1e-3);
    EXPECT_NEAR(f.rho - f.heading, 38.5, 1e-3);
    EXPECT_NEAR(f.title - f.heading, 43 + 1, 1e-3);
}

TEST(SchemeFactors, TheBlockIsKeptTogetherAndKcOrMcrFollowTheMethod)
{
    DesignData d = test::lippedChannelInCompression();
    d.LtbMethod[1] = 1;
    ReadReport r = readReport(compose(d).body);
    EXPECT_TRUE(r.find("T20"));
    // The factor block is the data page's only block; the checks after the title keep theirs.
    ASSERT_TRUE(r.find("H5"));
    EXPECT_EQ(r.blocksBefore(r.find("H5")->index), 1u);
    const auto factors = r.blocks().front();
    EXPECT_LT(factors.first, r.find("T49")->index);
    EXPECT_GT(factors.second, r.find("T20")->index);
    d.LtbMethod[1] = 0;
    r = readReport(compose(d).body);
    EXPECT_TRUE(r.find(" = 12,50 kNm"));
    EXPECT_FALSE(r.find("T20"));
    EXPECT_TRUE(r.find(" =  52,3 kN")); // 52 345 N with "## ##0.0"
}

TEST(SchemeHeadings, TheFirstStandsEightAndAHalfBelowTheDataPageLaterOnesThreeMore)
{
    DesignData d = test::lippedChannelInCompression();
    d.AxialForce[1] = 0;
    test::copySchemes(d, 2);
    const ReadReport r = readReport(compose(d).body);
    const test::PlacedText *title = r.find("H5");
    const test::PlacedText *first = r.find("H61:");
    const test::PlacedText *second = r.find("H62:");
    ASSERT_TRUE(title && first && second);
    EXPECT_NEAR(first->y - (title->y - 1), 8.5, 1e-3);
    // Scheme 1 ends with its bending and buckling line, which leaves ReportY where it stands.
    const test::PlacedText *last = r.find("T56:");
    EXPECT_NEAR(second->y - last->y, 4 + 3, 1e-3);
    EXPECT_TRUE(r.find("1.   N = "));
    EXPECT_TRUE(r.find("2.   N = "));
    EXPECT_TRUE(r.find("H4  ( 2T22") || r.find("H4  (2T22"));
}

// ---- The numbers of a lipped channel in compression with bending

TEST(LippedChannelReport, StressesAndTheInteractionWorkedByHand)
{
    const ReadReport r = readReport(compose(test::lippedChannelInCompression()).body);
    // Upper flange: |-50 000 / 500 + 10e6 / 42 000| + |0.12 + 0.05| 1e6 / 5 000
    //             = 138.10 + 34.0 = 172.1 N/mm2; 172.1 / 350 = 0.49.
    // The divisor in brackets, so the line reads as it computes.
    ASSERT_TRUE(r.find("= 172,1 / (350,0 * (1 - "));
    EXPECT_TRUE(r.find("0,00)) = 0,49"));
    // Lower flange: |-100 - 250| + 0.20 1e6 / 5 000 = 390 N/mm2; 390 / 350 = 1.11 > 1!
    ASSERT_TRUE(r.find("= 390,0 / (350,0 * (1 - "));
    const test::PlacedText *lower = r.find("0,00)) = 1,11");
    ASSERT_TRUE(lower);
    EXPECT_EQ(r.after(lower)->text, " > 1!");
    // L1, EN 1993-1-1 6.3.3 with the free flange's lateral moment:
    // 50 000 / (0.8 * 350 * 500) + 1.1 * 10e6 / (350 * 0.9 * 40 000) + 1.0 * 0.2e6 / (350 * 5 000)
    // = 0.357 + 0.873 + 0.114 = 1.34.
    const test::PlacedText *l1 = r.find("T52");
    ASSERT_TRUE(l1);
    EXPECT_TRUE(r.find("=|-50,00|", l1->index));
    EXPECT_TRUE(r.find(" / ( 0.800 * 175000.0) + 1.100", l1->index));
    EXPECT_TRUE(r.find(" / (0.900 * 14000", l1->index));
    EXPECT_TRUE(r.find(") + 1.000 * |0.20|", l1->index));
    EXPECT_TRUE(r.find(" / 1750 = ", l1->index));
    const test::PlacedText *eta = r.find("1.34", l1->index);
    ASSERT_TRUE(eta);
    EXPECT_EQ(r.after(eta)->text, " > 1!");
    // L2: 50 000 / (0.4 * 175 000) + 10e6 / (350 * 0.9 * 40 000) + 0.2e6 / 1.75e6
    //   = 0.714 + 0.794 + 0.114 = 1.62.
    EXPECT_TRUE(r.find("1.62", r.find("T53")->index));
    // No third check for a channel; the shear line as stored.
    EXPECT_FALSE(r.find("T54"));
    EXPECT_TRUE(r.find(" =  15 000 /  52 345,0 = "));
}

TEST(LippedChannelReport, BendingAndBucklingWorkedByHandAndWithoutADivisor)
{
    DesignData d = test::lippedChannelInCompression();
    d.AxialForce[1] = 0;
    d.CorrectedMoments[1][1] = 25.0e6f;
    d.EffectiveModulusYBottom[1] = 50000;
    d.ChiLT[1] = 0.8f;
    ReadReport r = readReport(compose(d).body);
    // 25e6 / (0.8 * 350 * 50 000) = 1.79, the lower flange compressed.
    ASSERT_TRUE(r.find("25 000 000,0 / (0,800 * 17500000) = "));
    const test::PlacedText *eta = r.find("1,79");
    ASSERT_TRUE(eta);
    EXPECT_EQ(r.after(eta)->text, " > 1!");
    EXPECT_TRUE(r.find("Rd,y,d"));

    // chi = 0 under a moment: a load without resistance, no number but the failing verdict.
    d.ChiLT[1] = 0;
    r = readReport(compose(d).body);
    const test::PlacedText *dash = r.find("\xE2\x80\x93", r.find("T56:")->index);
    ASSERT_TRUE(dash);
    ASSERT_TRUE(r.after(dash));
    EXPECT_EQ(r.after(dash)->text, " > 1!");

    // No moment: nothing to check, said in the result language instead of a formula of zeros.
    for (const auto &[language, words] :
         {std::pair{0, " nie dotyczy"}, std::pair{2, " not applicable"}}) {
        d.CorrectedMoments[1][1] = 0;
        d.ChiLT[1] = 0.8f;
        d.LoadedLanguage = static_cast<design::Int16>(language);
        r = readReport(compose(d).body);
        const test::PlacedText *label = r.find("T56:");
        ASSERT_TRUE(label && r.after(label));
        EXPECT_EQ(r.after(label)->text, words);
        EXPECT_FALSE(r.find("\xE2\x80\x93", label->index));
        EXPECT_FALSE(r.find(" / (", label->index));
    }
}

TEST(LippedChannelReport, TheCommaAndThePointLocaleDifferOnlyInNumberTexts)
{
    const DesignData d = test::lippedChannelInCompression();
    const ComposedReport comma = compose(d, kPolish);
    const ComposedReport point = compose(d, kPoint);
    const ReadReport a = readReport(comma.body);
    const ReadReport b = readReport(point.body);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    ASSERT_EQ(a.reading.at, b.reading.at);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const bool commandLine =
            std::find(a.reading.at.begin(), a.reading.at.end(), i) != a.reading.at.end();
        if (commandLine) {
            EXPECT_EQ(a.lines[i], b.lines[i]) << i;
            continue;
        }
        // A text differs only where one has a decimal comma and the other a point.
        ASSERT_EQ(a.lines[i].size(), b.lines[i].size()) << a.lines[i];
        for (std::size_t k = 0; k < a.lines[i].size(); ++k) {
            if (a.lines[i][k] != b.lines[i][k]) {
                EXPECT_TRUE(a.lines[i][k] == ',' && b.lines[i][k] == '.') << a.lines[i];
            }
        }
        differing += a.lines[i] != b.lines[i];
    }
    EXPECT_GT(differing, 40u);
    // The compression values write their numbers with a point in both, the axial force in the
    // locale.
    EXPECT_TRUE(a.find("=|-50,00|") && b.find("=|-50.00|"));
    EXPECT_TRUE(a.find(" / ( 0.800 * 175000.0) + 1.100")
                && b.find(" / ( 0.800 * 175000.0) + 1.100"));
}

// ---- Decisions of this composer

TEST(SupportChecks, AHoggingMomentGivesAPositiveRatioAgainstTheLimit)
{
    DesignData d = test::lippedChannelInCompression();
    d.Kod_podparcia = 0;
    d.EffectiveModulusYTop[1] = 30000;
    d.EffectiveModulusYBottom[1] = 25000;
    test::checkedSupport(d, 2, 1, 2);
    d.SupportMoment[2] = -5; // hogging at the intermediate support
    const ReadReport r = readReport(compose(d).body);
    // Mc,Rd = 350 * 25 000 = 8.75 kNm: 5 / 8.75 = 0.571; 20 / 25 = 0.8; 1.371 > 1.3125.
    const test::PlacedText *heading = r.find("T63T48B");
    ASSERT_TRUE(heading);
    EXPECT_FALSE(r.find("T63T48A"));
    ASSERT_TRUE(r.find("= 5,00 / 8,75", heading->index));
    EXPECT_EQ(r.after(r.find(" = 0,571", heading->index))->text, " < 1");
    ASSERT_TRUE(r.find(" = 0,571 + 0,800 = ", heading->index));
    const test::PlacedText *sum = r.find("1,37", heading->index);
    ASSERT_TRUE(sum);
    EXPECT_EQ(r.after(sum)->text, " > 1,25!");
}

TEST(SupportChecks, AForceWithoutBearingResistanceFailsAndNoForceAtAllDoesNotApply)
{
    DesignData d = test::lippedChannelInCompression();
    d.Kod_podparcia = 0;
    d.EffectiveModulusYTop[1] = 30000;
    d.EffectiveModulusYBottom[1] = 25000;
    test::checkedSupport(d, 2, 1, 2);
    // k1 < 0 under a strong user steel leaves the web no bearing resistance: 20 kN on 0.
    d.SupportCripplingResistance[2] = 0;
    ReadReport r = readReport(compose(d).body);
    const test::PlacedText *heading = r.find("T63T48B");
    ASSERT_TRUE(heading);
    const test::PlacedText *ratio = r.find("= 20,00 / 0,00", heading->index);
    ASSERT_TRUE(ratio && r.after(ratio) && r.after(r.after(ratio)));
    EXPECT_EQ(r.after(ratio)->text, " = \xE2\x80\x93");
    EXPECT_EQ(r.after(r.after(ratio))->text, " > 1!");
    const test::PlacedText *sum = r.find(" = 0,571 + \xE2\x80\x93 = ", heading->index);
    ASSERT_TRUE(sum && r.after(sum) && r.after(r.after(sum)));
    EXPECT_EQ(r.after(r.after(sum))->text, " > 1,25!");

    // No force and no resistance: the part does not apply and the sum takes the moment alone.
    d.SupportForce[2] = 0;
    r = readReport(compose(d).body);
    heading = r.find("T63T48B");
    ASSERT_TRUE(heading);
    EXPECT_TRUE(r.find(": nie dotyczy", heading->index));
    EXPECT_FALSE(r.find("= 0,00 / 0,00", heading->index));
    sum = r.find(" = 0,571 + 0,000 = ", heading->index);
    ASSERT_TRUE(sum && r.after(sum) && r.after(r.after(sum)));
    EXPECT_EQ(r.after(r.after(sum))->text, " < 1,25");
}

TEST(StressChecks, APairUsesItsFlangeModulusForBothFlangesAndLeavesTheSectionAlone)
{
    DesignData d = test::lippedChannelInCompression();
    d.ProfileType = design::kPairLippedChannel;
    d.ProfileCount = 2;
    d.DoubleFlangeEffectiveModulusZ = 8000.4;
    d.TopFlangePartModulus = 5000;
    d.BottomFlangePartModulus = 4000;
    d.DoubleFlangeSecondMomentZ = 0.3e6f;
    const DesignData before = d;
    const ComposedReport first = compose(d);
    const ReadReport r = readReport(first.body);
    // Both flanges divide by the pair's modulus in the stress checks, on twice the area.
    EXPECT_EQ(r.count(" / 8000| = "), 2u);
    EXPECT_EQ(r.count(" / 1000,0 "), 2u);
    EXPECT_TRUE(r.find(" =  428,0 mm"));
    // The compression checks: the pair's modulus above, one part's below; NRd on 2 Aeff.
    EXPECT_TRUE(r.find(" / ( 0.800 * 350000.0) + 1.100"));
    EXPECT_TRUE(r.find(" / 1400 = ")); // 350 * 4 000 / 1 000, the lower flange (My > 0)
    // Composed twice from the same data: the same files, the section's modulus untouched.
    EXPECT_EQ(compose(d).body, first.body);
    EXPECT_EQ(d.TopFlangePartModulus, before.TopFlangePartModulus);

    // Without compression the run keeps half the pair's gross area: both profiles carry N.
    for (float n : {0.0f, 20.0f}) {
        SCOPED_TRACE(n);
        d.AxialForce[1] = n;
        const ReadReport tension = readReport(compose(d).body);
        EXPECT_EQ(tension.count(" / 1000,0 "), 2u);
        EXPECT_EQ(tension.count(" / 500,0 "), 0u);
    }
}

// ---- Every profile code, every sign of the axial force

DesignData profileFixture(int code, float n)
{
    DesignData d = test::lippedChannelInCompression();
    d.ProfileType = static_cast<design::Int16>(code);
    d.ProfileCount = design::isBackToBackCode(code) ? 2 : 1;
    d.DimensionD = 60;
    d.DimensionE = 40;
    d.DimensionF = 15;
    d.LipAngle = 90;
    d.DoubleFlangeEffectiveModulusZ = 7000;
    d.DoubleFlangeSecondMomentZ = 0.3e6f;
    d.Kod_podparcia = design::isSigmaCode(code) ? 1 : 0;
    test::copySchemes(d, 2);
    d.AxialForce[1] = n;
    d.AxialForce[2] = -n;
    test::checkedSupport(d, 1, 1, 1);
    test::checkedSupport(d, 2, 2, 2);
    test::checkedSupport(d, 4, 2, 1);
    return d;
}

TEST(EveryProfile, EveryComposedFileReadsBackWhole)
{
    for (int code : {6, 7, 8, 10, 12, 14, 15, 19}) {
        for (float n : {-50.0f, 0.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << "code " << code << " N " << n);
            const DesignData d = profileFixture(code, n);
            const ComposedReport r = compose(d);
            EXPECT_TRUE(test::wellFormedFile(r.frame));
            EXPECT_TRUE(test::wellFormedFile(r.body));
            EXPECT_TRUE(r.body.starts_with(r.frame));
            const ReadReport rr = readReport(r.body);
            // One factor block a scheme on the data page; every block closed, none nested.
            EXPECT_EQ(rr.blocksBefore(rr.find("H5")->index), 2u);
            for (const auto &[begin, end] : rr.blocks())
                EXPECT_TRUE(begin != std::string::npos && end != std::string::npos);
            EXPECT_EQ(rr.count("H6"), 2u);
            // Nothing of this data divides by zero.
            EXPECT_FALSE(rr.find("\xE2\x80\x93"));
            const bool tube = code == 12;
            EXPECT_EQ(rr.count("T51"), tube ? 4u : 2u);
            // Scheme 2 carries -N: exactly one scheme is in compression unless N is 0.
            if (!tube) {
                EXPECT_EQ(rr.count("T52"), n == 0 ? 0u : 1u);
            }
        }
    }
}

// ---- Hand-filled fixtures of the issue

TEST(Fixtures, ChannelWithoutAxialForceTakesBendingAndBuckling)
{
    DesignData d = test::lippedChannelInCompression();
    d.AxialForce[1] = 0;
    const ReadReport r = readReport(compose(d).body);
    EXPECT_TRUE(r.find("T56:"));
    EXPECT_FALSE(r.find("T52"));
    EXPECT_TRUE(r.find("     N = +")->text.ends_with("0,0 kN")); // neither T18 nor T19
}

TEST(Fixtures, ZSectionInCompressionWithSupportsOfBothCategories)
{
    DesignData d = test::doubleLipZInCompression();
    d.Kod_podparcia = 0;
    d.BottomFlangeMomentMz[1] = 0.03f;
    test::checkedSupport(d, 1, 1);
    test::checkedSupport(d, 2, 2, 2);
    // My / Wy,g = 10e6 / 42 000 = 238 N/mm2 is above sigmaN = 100: no third check.
    ReadReport r = readReport(compose(d).body);
    EXPECT_TRUE(r.find("b1 = ") && r.find("b2 = ") && r.find("cz  = "));
    EXPECT_TRUE(r.find(" = 75,0\xC2\xB0"));
    EXPECT_TRUE(r.find("   T67") && r.find("T69:   T68"));
    const test::PlacedText *a = r.find("T37  A  T471");
    const test::PlacedText *b = r.find("T37  B  T472");
    ASSERT_TRUE(a && b);
    std::vector<float> columnsA, columnsB;
    for (const test::PlacedText &t : r.texts) {
        if (t.index > a->index && t.text == "k" && t.xGiven && !t.yGiven)
            (t.index < b->index ? columnsA : columnsB).push_back(t.x);
    }
    EXPECT_EQ(columnsA, (std::vector<float>{75, 105, 135}));
    EXPECT_EQ(std::vector<float>(columnsB.begin(), columnsB.begin() + 3),
              (std::vector<float>{50, 80, 110}));
    EXPECT_TRUE(r.find("yzg") && r.find("yzd"));
    EXPECT_FALSE(r.find("T54"));
    // The lower flange of the Z divides by its own part's modulus and prints three moments.
    EXPECT_TRUE(r.find(" / 4500| = "));

    // With the moment just below the axial stress the third check follows, its ratio a line
    // lower.
    d.CorrectedMoments[1][1] = 4.19e6f; // 4.19e6 / 42 000 = 99.8 < 100
    r = readReport(compose(d).body);
    const test::PlacedText *l3 = r.find("T54");
    ASSERT_TRUE(l3);
    const test::PlacedText *values = r.find("= Abs ( |", l3->index);
    ASSERT_TRUE(values);
    const test::PlacedText *last = r.find(" / 1750 = ", values->index);
    ASSERT_TRUE(last && r.after(last));
    EXPECT_NEAR(r.after(last)->y - values->y, 4.5, 1e-3);
}

TEST(Fixtures, TubeWithTwoSchemesAndItsSupports)
{
    DesignData d = test::lippedChannelInCompression();
    d.ProfileType = design::kTubeProfile;
    d.ProfileCount = 1;
    d.Kod_podparcia = 0;
    test::copySchemes(d, 2);
    // The interaction worked by hand: NRd = 350 * 1 200 / 1 000 = 420 kN, MRd,y = 28 kNm,
    // MRd,z = 21 kNm; 100 / (420 * 0.7) + 1.2 * 20 / 28 + 1.1 * 5 / 21 = 0.340 + 0.857 + 0.262.
    d.AxialForce[1] = -100;
    d.EffectiveArea[1][0] = 1200;
    d.ChiY[1] = 0.7f;
    d.InteractionKyy[1] = 1.2f;
    d.CorrectedMoments[1][1] = 20e6f;
    d.ChiLT[1] = 1.0f;
    d.EffectiveModulusYMin[1] = 80000;
    d.InteractionKyz[1] = 1.1f;
    d.CorrectedMoments[2][1] = 5e6f;
    d.EffectiveModulusZMin[1] = 60000;
    test::checkedSupport(d, 1, 1, 1);
    test::checkedSupport(d, 2, 2, 2);
    test::checkedSupport(d, 3, 2, 1);
    const ReadReport r = readReport(compose(d).body);
    const test::PlacedText *xz = r.find("T51T55xz");
    ASSERT_TRUE(xz);
    EXPECT_TRUE(r.find("= 100,00", xz->index));
    EXPECT_TRUE(r.find(" / (0,70 * 420,00) + ", xz->index));
    const test::PlacedText *eta = r.find("1,46", xz->index);
    ASSERT_TRUE(eta);
    EXPECT_EQ(r.after(eta)->text, " > 1!");
    EXPECT_EQ(r.count("T51T55yz"), 2u);
    for (const test::PlacedText &t : r.texts)
        EXPECT_NE(t.text, "T51"); // no heading of the composer's own: only in the planes' headings
    // The support sums use the two webs: 20 / (2 * 25) = 0.4.
    EXPECT_TRUE(r.find("= 20,00 / (2 * 25,00)"));
    EXPECT_TRUE(r.find(" = 0,400"));
    EXPECT_TRUE(r.find("T37  A  T36") && r.find("T37  B  T35"));
    // The intermediate support has no end distance: 9 mm instead of 13.5.
    EXPECT_EQ(r.count("T45"), 2u);
    EXPECT_EQ(r.count("T46120,0 mm"), 3u);
}

TEST(Fixtures, SigmaWithIndividualRadiiAndSixSchemes)
{
    DesignData d = test::lippedChannelInCompression();
    d.ProfileType = design::kSigmaProfile;
    d.DimensionD = 60;
    d.DimensionE = 40;
    d.DimensionF = 15;
    d.AllRadiiEqual = 0;
    d.BendRadiusCount = 3;
    d.BendRadii = {0, 3, 4, 5, 0, 0};
    test::copySchemes(d, 6);
    const ReadReport r = readReport(compose(d).body);
    const char *labels[] = {"h  = ",
                            "b  = ",
                            "D  = ",
                            "E  = ",
                            "F  = ",
                            "c  = ",
                            "t   = ",
                            "r  = ",
                            "r1 = ",
                            "r2 = ",
                            "r3 = "};
    float y = 30;
    for (const char *l : labels) {
        SCOPED_TRACE(l);
        ASSERT_TRUE(r.find(l));
        EXPECT_NEAR(r.find(l)->y, y, 1e-3);
        y += 3.5f;
    }
    EXPECT_TRUE(r.find("H4  ( 6T23") || r.find("H4  (6T23"));
    for (int s = 1; s <= 6; ++s)
        EXPECT_TRUE(r.find(std::to_string(s) + ".   N = ")) << s;
    EXPECT_EQ(r.count("H6"), 6u);
    // Through the web: no support lines, no crippling check.
    EXPECT_FALSE(r.find("T37"));
    EXPECT_FALSE(r.find("T63T48"));
}

// ---- The files

TEST(ReportFiles, BothFilesAreWrittenWholeAndAFolderThatCannotBeWrittenSaysSo)
{
    ScratchFolder f;
    design::RecordingMessageBoxes boxes;
    const DesignData d = test::lippedChannelInCompression();
    ASSERT_TRUE(WriteReportFiles(d, {f.path(), contents()}, kClock, kPolish, boxes));
    EXPECT_TRUE(boxes.shown.empty());
    const auto frame = platform::readFileBytes(f.path() + "LME1.wyd");
    const auto body = platform::readFileBytes(f.path() + "LME.wyd");
    ASSERT_TRUE(frame.ok() && body.ok());
    EXPECT_TRUE(body->starts_with(*frame));
    // The sketches of the run are named in the program folder, absolute.
    EXPECT_NE(body->find(f.path() + "LMrysrob.bmp\r\n"), std::string::npos);

    const std::string missing = f.path() + "no such folder/";
    const auto st = WriteReportFiles(d, {missing, contents()}, kClock, kPolish, boxes);
    EXPECT_FALSE(st.ok());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, design::MessageIcon::Critical);
    // The file that failed, with its path and why, each once.
    EXPECT_EQ(boxes.shown[0].text,
              "Raport nie został utworzony: nie można utworzyć pliku " + missing
                  + "LME1.wyd (nie ma takiego pliku ani folderu)");
}

// A report file that is a link to a device or a folder is named as the program writes it, then
// where the link leads: never by the link's end alone.
TEST(ReportFiles, AReportFileLinkedToADeviceOrAFolderIsNamedByItsOwnName)
{
    ScratchFolder f;
    std::filesystem::create_directory(f.path() + "folder");
    const DesignData d = test::lippedChannelInCompression();

    const struct
    {
        const char *file;
        std::string end;
        const char *what;
    } cases[] = {
        {"LME1.wyd", "/dev/full", "urządzenie"},
        {"LME.wyd", f.path() + "folder", "folder"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        for (const char *name : {"LME1.wyd", "LME.wyd"})
            std::filesystem::remove(f.path() + name);
        std::filesystem::create_symlink(c.end, f.path() + c.file);
        design::RecordingMessageBoxes boxes;
        EXPECT_FALSE(WriteReportFiles(d, {f.path(), contents()}, kClock, kPolish, boxes).ok());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  "Raport nie został utworzony: w miejscu pliku " + f.path() + c.file + " jest "
                      + c.what + " (dowiązanie do " + c.end + ")");
        EXPECT_TRUE(std::filesystem::is_symlink(f.path() + c.file));
    }
}

// A job file reached through links is named by itself, never by its folder, and once: where the
// links lead nowhere (a link to itself, one link more in a row than the system follows) with why,
// as where they have an end; a relative link's end is told tidied.
TEST(ReportFiles, AJobFileThroughLinksIsNamedByItselfWhereverTheLinksLead)
{
    namespace fs = std::filesystem;
    ScratchFolder f;
    const std::string job = f.path() + "W_KK.txt";
    fs::create_directory(f.path() + "sub");
    fs::create_directory(f.path() + "taken");
    const std::string loop = "zbyt wiele poziomów dowiązań symbolicznych";

    const struct
    {
        const char *what;
        std::function<void()> make;
        std::string cause;
    } cases[] = {
        {"a link to itself", [&] { fs::create_symlink("W_KK.txt", job); }, loop},
        {"one link more than the system follows",
         [&] { testfiles::makeLinkChain(job, testfiles::kLinksFollowed + 1, "W_KK.plik"); },
         loop},
        {"a relative link up and down again",
         [&] { fs::create_symlink("sub/../taken", job); },
         "w miejscu pliku jest folder; dowiązanie do " + f.path() + "taken"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<fs::path> links;
        for (const auto &entry : fs::directory_iterator(f.path()))
            if (entry.is_symlink())
                links.push_back(entry.path());
        for (const fs::path &link : links)
            fs::remove(link);
        c.make();
        const platform::Status written = writePrintJobFile(f.path(), "2, 1.0, 0.5, 0.9, 1", false);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(unwrittenJobFileText(f.path(), written),
                  "Nie można zapisać pliku zadania W_KK.txt:\r\n" + job + " (" + c.cause + ")");
        EXPECT_TRUE(fs::is_symlink(job));
    }
    fs::remove(f.path() + "sub");
    fs::remove(f.path() + "taken");
}

TEST(ReportFiles, ARelativeProgramFolderIsNamedAbsolutelyInTheFile)
{
    design::RecordingMessageBoxes boxes;
    const ComposedReport r = composeReport(
        test::lippedChannelInCompression(), {"run/", contents()}, kClock, kPolish, boxes);
    const ReadReport rr = readReport(r.body);
    for (const print::Command *c : rr.commands(CommandCode::Bitmap))
        EXPECT_EQ(std::get<print::BitmapFields>(c->fields).path.front(), '/');
}

} // namespace
} // namespace lm::report

namespace lm::report {
namespace {

// Every entry a report section reads stands in each installed table, and each chains with the
// text the section puts after it: the tube's Mz label is entry 28 less its last two characters
// ("y ") with "z " added, the page number replaces the frame's word from its first digit.
TEST(InstalledTables, EveryEntryTheReportReadsIsThereInEveryLanguage)
{
    const int read[] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                        22, 23, 25, 26, 27, 28, 30, 32, 33, 35, 36, 37, 40, 41, 42, 44, 45, 46, 47,
                        48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 60, 61, 63, 64, 65, 66, 67, 68, 69};
    for (const int language : {0, 2, 3, 4}) {
        SCOPED_TRACE(language);
        DesignData d = test::lippedChannelInCompression();
        d.ResultLanguage = static_cast<design::Int16>(language);
        design::RecordingMessageBoxes boxes;
        ASSERT_TRUE(design::LoadResultLanguageTables(d, contents(), boxes));
        ASSERT_EQ(d.LoadedLanguage, language);
        for (int h = 1; h <= 6; ++h)
            EXPECT_FALSE(d.ReportHeadings[static_cast<std::size_t>(h)].empty()) << "H" << h;
        for (const int t : read)
            EXPECT_FALSE(d.ReportTexts[static_cast<std::size_t>(t)].empty()) << "T" << t;
        EXPECT_TRUE(d.ReportTexts[28].ends_with("y "));
        EXPECT_EQ(d.ReportTexts[61].find_first_of("0123456789"), std::string::npos);
        for (const int code : {6, 10, 12, 14}) {
            DesignData c = d;
            c.ProfileType = static_cast<design::Int16>(code);
            c.Kod_podparcia = 0;
            test::checkedSupport(c, 1, 2, 1);
            const ComposedReport r = compose(c);
            EXPECT_TRUE(test::wellFormedFile(r.body)) << code;
            const ReadReport rr = readReport(r.body);
            EXPECT_TRUE(rr.find(d.ReportHeadings[5])) << code;
            if (code == 12) {
                EXPECT_TRUE(
                    rr.find(d.ReportTexts[28].substr(0, d.ReportTexts[28].size() - 2) + "z "));
            }
        }
    }
}

} // namespace
} // namespace lm::report
