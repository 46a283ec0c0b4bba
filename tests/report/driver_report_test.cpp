// The driver's "report" stage end to end: lamina-driver composes the report of a run on the
// installed settings, and imprima renders the files it left to EMF pages.

#include "app/design/language_tables.h"
#include "app/report/compose_report.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/job_file.h"
#include "printengine/renderer.h"
#include "printengine/testing/recording_device.h"
#include "report_fixtures.h"
#include "report_parse.h"
#include "tests/guarded_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lm::report {
namespace {

class DriverReportTest : public ::testing::Test
{
protected:
    const std::string bin = std::string(LM_BIN_DIR) + "/";
    std::string folder;  ///< the program folder the driver works in
    std::string scratch; ///< captured output
    std::string out, err;

    void SetUp() override
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-driver-report");
        ASSERT_TRUE(dir.ok());
        folder = *dir;
        auto other = platform::createPrivateTemporaryDirectory("lm-driver-report-io");
        ASSERT_TRUE(other.ok());
        scratch = *other;
    }

    /// The report the driver left in `folder`, paginated on EMF pages and on a printer.
    void expectDriverReportPaginated(int schemes, int firstPage);

    void TearDown() override
    {
        platform::removeFolderShallow(folder);
        platform::removeFolderShallow(scratch);
    }

    int run(const std::string &program, std::vector<std::string> args)
    {
        deadline::GuardedRun r = deadline::runGuarded(
            bin + program,
            std::move(args),
            scratch,
            {{"ASAN_OPTIONS", "detect_leaks=0"}, {"QT_QPA_PLATFORM", "offscreen"}});
        out = std::move(r.out);
        err = std::move(r.err);
        return r.status;
    }

    static std::string textOf(const std::string &path)
    {
        auto bytes = platform::readFileBytes(path);
        return bytes.ok() ? *bytes : std::string();
    }
};

/// The texts an EMF page draws, in UTF-8, one after another.
std::string pageTexts(const std::string &bytes)
{
    std::string texts;
    auto doc = print::EmfDocument::parse(bytes);
    if (!doc)
        return texts;
    for (const print::EmfRecord &r : doc->records()) {
        if (r.type() != print::kEmrExtTextOutW)
            continue;
        const auto n = r.u32(44); // EMRTEXT after bounds, mode, scales and the reference point
        const auto at = r.u32(48);
        if (!n || !at)
            continue;
        for (std::uint32_t k = 0; k < *n; ++k)
            if (const auto c = r.u16(*at + 2 * k))
                platform::appendUtf8(texts, *c);
        texts += '\n';
    }
    return texts;
}

int recordsOf(const std::string &bytes, std::uint32_t type)
{
    int n = 0;
    if (auto doc = print::EmfDocument::parse(bytes))
        for (const print::EmfRecord &r : doc->records())
            n += r.type() == type;
    return n;
}

TEST_F(DriverReportTest, AStoredFrenchOrGermanResultLanguageGivesItsReportAndStays)
{
    const struct
    {
        int code;
        const char *heading; ///< text 5 of the language's table
    } cases[] = {{3, "Vérification de la résistance selon EN 1993-1-3"},
                 {4, "Tragfähigkeitsnachweis nach EN 1993-1-3"}};

    for (const auto &k : cases) {
        SCOPED_TRACE(k.code);
        auto installed = platform::readCp1250Lines(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
        ASSERT_TRUE(installed.ok());
        std::vector<std::string> cfg = *installed;
        cfg[3] = " " + std::to_string(k.code) + "            0=PL 1=P2 2=GB 3=FR 4=DE";
        ASSERT_TRUE(platform::writeCp1250Lines(folder + "LM.cfg", cfg));
        ASSERT_EQ(run("lamina-driver", {"--until", "report", folder}), 0) << err;
        const auto body = platform::readFileBytes(folder + "LME.wyd");
        ASSERT_TRUE(body.ok());
        const test::ReadReport r = test::readReport(*body);
        EXPECT_TRUE(r.find(k.heading));
        EXPECT_FALSE(r.find("Wyniki sprawdzenia nośności elementu"));
        const auto saved = platform::readCp1250Lines(folder + "LM.cfg");
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ((*saved)[3], cfg[3]);
    }
}

TEST_F(DriverReportTest, TheReportStageLeavesBothCommandFilesAndThePreviewsJob)
{
    ASSERT_EQ(run("lamina-driver", {"--until", "report", "--schemes", "2", "--dump", folder}), 0)
        << err;
    // The dump is taken after the composition.
    EXPECT_NE(out.find("\"CurrentScheme\""), std::string::npos);

    const auto job = platform::readFileBytes(folder + "W_KK.txt");
    ASSERT_TRUE(job.ok());
    EXPECT_EQ(*job, "3, 1.0, 0.5, 0.9\r\n" + folder + "LME.wyd\r\n");
    const auto frame = platform::readFileBytes(folder + "LME1.wyd");
    const auto body = platform::readFileBytes(folder + "LME.wyd");
    ASSERT_TRUE(frame.ok() && body.ok());
    EXPECT_TRUE(test::wellFormedFile(*frame));
    EXPECT_TRUE(test::wellFormedFile(*body));
    EXPECT_TRUE(body->starts_with(*frame));
    // Both schemes, in the installed Polish words.
    const test::ReadReport r = test::readReport(*body);
    EXPECT_TRUE(r.find("Schemat obciążenia nr 1:"));
    EXPECT_TRUE(r.find("Schemat obciążenia nr 2:"));
    EXPECT_TRUE(r.find("Wyniki sprawdzenia nośności elementu wg PN-EN 1993-1-3"));
    // Every picture it names is there: the run's sketches and the installed ones.
    for (const print::Command *c : r.commands(print::CommandCode::Bitmap)) {
        const std::string &path = std::get<print::BitmapFields>(c->fields).path;
        EXPECT_TRUE(platform::fileExists(path)) << path;
    }

    // imprima renders the files to EMF pages, the header replayed with its page number.
    ASSERT_TRUE(platform::writeCp1250Lines(
        folder + "W_KK.txt", {"-2, 1.0, 0.5, 0.9, 3", folder + "LME.wyd", folder + "LME1.wyd"}));
    ASSERT_EQ(run("imprima", {folder + "W_KK.txt"}), 0) << err;
    const auto first = platform::readFileBytes(folder + "$a1.emf");
    const auto second = platform::readFileBytes(folder + "$a1_1.emf");
    ASSERT_TRUE(first.ok() && second.ok());
    const std::string page1 = pageTexts(*first);
    const std::string page2 = pageTexts(*second);
    EXPECT_NE(page1.find("Strona 3"), std::string::npos) << page1;
    EXPECT_NE(page2.find("Strona 4"), std::string::npos) << page2;
    EXPECT_NE(page1.find("Charakterystyki geometryczne przekroju brutto"), std::string::npos);
    EXPECT_NE(page2.find("Projekt"), std::string::npos); // the header line on every page
    // Logo, the two sketches, the bracing picture and the support sketch on the first page.
    EXPECT_EQ(recordsOf(*first, print::kEmrStretchDibits), 5);
    EXPECT_EQ(recordsOf(*second, print::kEmrStretchDibits), 1);
}

// ---- Pages of reports that break in different places

/// One text an EMF page draws and the box of its cell.
struct PageText
{
    std::string text;
    print::Rect box;
};

struct EmfPage
{
    std::vector<PageText> texts;
    std::vector<print::Rect> lines; ///< the boxes of its polylines
    print::Size device;
};

std::optional<EmfPage> readPage(const std::string &bytes)
{
    auto doc = print::EmfDocument::parse(bytes);
    if (!doc)
        return std::nullopt;
    EmfPage page;
    page.device = doc->header().deviceSize;
    for (const print::EmfRecord &r : doc->records()) {
        if (r.type() == print::kEmrPolyline || r.type() == print::kEmrPolyline16) {
            if (const auto box = r.rect(8))
                page.lines.push_back(*box);
            continue;
        }
        if (r.type() != print::kEmrExtTextOutW)
            continue;
        const auto box = r.rect(8);
        const auto n = r.u32(44);
        const auto at = r.u32(48);
        if (!box || !n || !at)
            continue;
        PageText t{{}, *box};
        for (std::uint32_t k = 0; k < *n; ++k)
            if (const auto c = r.u16(*at + 2 * k))
                platform::appendUtf8(t.text, *c);
        page.texts.push_back(t);
    }
    return page;
}

struct PaginationCase
{
    const char *member;
    int schemes;
    int firstPage;
};

/// A member whose report runs over several pages, its checks breaking at other heights for
/// each profile and scheme count.
design::DesignData paginatedMember(const std::string &member, int schemes)
{
    design::DesignData d = test::lippedChannelInCompression();
    if (member == "channel in bending") {
        d.AxialForce[1] = 0;
    } else if (member == "Z on supports") {
        d = test::doubleLipZInCompression();
        d.Kod_podparcia = 0;
        d.CorrectedMoments[1][1] = 4.19e6f; // below the axial stress: the third check too
    } else if (member == "double-lip channel, three load kinds") {
        // Schemes of three heights in turn, so the breaks fall at other places of the member
        // data page than with equal schemes: in compression with a C diagram, without axial
        // force with a B diagram, in compression again.
        d.ProfileType = design::kDoubleLipChannel;
        d.DimensionD = 15;
        d.LipAngle = 90;
        test::copySchemes(d, schemes);
        for (int s = 1; s <= schemes; ++s) {
            const auto i = static_cast<std::size_t>(s);
            const int kind = (s - 1) % 3;
            d.AxialForce[i] = kind == 0 ? -20.0f : kind == 1 ? 0.0f : -35.0f;
            d.MomentYDiagram[i][1] = kind == 1 ? 1 : 2;
            d.MomentYEnd1[i] = kind == 1 ? 8.0f : 0.0f;
            d.MomentYEnd2[i] = kind == 1 ? -4.0f : 0.0f;
            d.MomentYSpan[i] = kind == 0 ? 6.0f : kind == 1 ? 0.0f : 7.0f;
        }
        return d;
    } else if (member == "tube on supports") {
        d.ProfileType = design::kTubeProfile;
        d.Kod_podparcia = 0;
        d.EffectiveModulusYMin[1] = 80000;
    }
    test::copySchemes(d, schemes);
    if (d.Kod_podparcia == 0)
        for (int p = 1; p <= 2 * schemes; ++p)
            test::checkedSupport(d, p, p % 2 == 1 ? 1 : 2, 1 + p % 2);
    return d;
}

bool startsWith(const std::string &text, const std::string &start)
{
    return !start.empty() && text.starts_with(start);
}

/// A text as an output drew it: its page, and the top and bottom of its letters.
struct DrawnText
{
    std::string text;
    std::size_t page = 0;
    int top = 0, bottom = 0;
};

/// A report as one output drew it.
struct DrawnReport
{
    std::vector<DrawnText> texts;
    std::vector<std::pair<std::size_t, print::Rect>> lines; ///< page and box of each line
    std::size_t pages = 0;
    int pageTop = 0, pageBottom = 0; ///< where the frame's top lies and the sheet ends
};

/// Every page of `r`: numbered as asked (or not at all), framed unless the replay is off, with
/// every line and text inside it; and every check, from its heading to its last verdict
/// before the next heading (its first verdict when headings follow each other), on one page.
void expectPaginatedAsAnEngineerSigns(const DrawnReport &r,
                                      const design::DesignData &d,
                                      const std::set<std::string> &frameTexts,
                                      int firstPage)
{
    const std::string pageWord = d.ReportTexts[61];
    for (std::size_t p = 0; p < r.pages; ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        std::size_t numbers = 0;
        bool number = false, framed = false;
        const std::string expected = pageWord + " " + std::to_string(firstPage + int(p));
        for (const DrawnText &t : r.texts) {
            if (t.page != p)
                continue;
            numbers += t.text.starts_with(pageWord);
            number |= t.text == expected;
            framed |= t.text == d.ReportHeaderLine1;
        }
        if (firstPage > 0) {
            EXPECT_EQ(numbers, 1u);
            EXPECT_TRUE(number) << expected;
        } else {
            EXPECT_EQ(numbers, 0u);
        }
        EXPECT_EQ(framed, p == 0 || firstPage >= 0);
    }
    for (const auto &[page, box] : r.lines) {
        EXPECT_GE(box.top, r.pageTop - 3) << "page " << page + 1;
        EXPECT_LE(box.bottom, r.pageBottom) << "page " << page + 1;
    }
    for (const DrawnText &t : r.texts) {
        EXPECT_GE(t.top, r.pageTop) << t.text << " on page " << t.page + 1;
        EXPECT_LE(t.bottom, r.pageBottom) << t.text << " on page " << t.page + 1;
    }

    // The body after the title, without the frame's texts.
    std::vector<const DrawnText *> body;
    bool afterTitle = false;
    for (const DrawnText &t : r.texts) {
        afterTitle |= t.text == d.ReportHeadings[5];
        if (afterTitle && !frameTexts.count(t.text) && !t.text.starts_with(pageWord)
            && t.text.find_first_not_of(' ') != std::string::npos)
            body.push_back(&t);
    }
    ASSERT_FALSE(body.empty());
    const std::vector<std::string> headings = {d.ReportHeadings[5],
                                               d.ReportHeadings[6],
                                               d.ReportTexts[63],
                                               d.ReportTexts[51],
                                               d.ReportTexts[52],
                                               d.ReportTexts[53],
                                               d.ReportTexts[54],
                                               d.ReportTexts[56] + ":",
                                               d.ReportTexts[57]};
    auto heading = [&](const std::string &t) {
        return std::any_of(headings.begin(), headings.end(), [&](const std::string &h) {
            return startsWith(t, h);
        });
    };
    auto closes = [](const std::string &t) {
        return t.starts_with(" < ") || t.starts_with(" <= ") || t.starts_with(" > ")
               || t.find("nie dotyczy") != std::string::npos;
    };
    std::size_t checks = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (!heading(body[i]->text))
            continue;
        std::size_t next = i + 1;
        while (next < body.size() && !heading(body[next]->text))
            ++next;
        std::optional<std::size_t> end;
        for (std::size_t j = i + 1; j < next; ++j)
            if (closes(body[j]->text))
                end = j;
        for (std::size_t j = i + 1; !end && j < body.size(); ++j)
            if (closes(body[j]->text))
                end = j;
        ASSERT_TRUE(end) << body[i]->text;
        ++checks;
        for (std::size_t j = i; j <= *end; ++j)
            EXPECT_EQ(body[j]->page, body[i]->page)
                << "\"" << body[j]->text << "\" of \"" << body[i]->text << "\"";
    }
    EXPECT_GE(checks, 6u * static_cast<std::size_t>(d.SchemeCount));
}

/// The pages after the first whose first body text (neither the frame's nor a page number)
/// begins with `heading`.
int pagesOpenedBy(const DrawnReport &r,
                  const std::string &heading,
                  const std::set<std::string> &frameTexts,
                  const std::string &pageWord)
{
    int count = 0;
    for (std::size_t p = 1; p < r.pages; ++p) {
        for (const DrawnText &t : r.texts) {
            if (t.page != p || frameTexts.count(t.text) || t.text.starts_with(pageWord)
                || t.text.find_first_not_of(' ') == std::string::npos)
                continue;
            count += startsWith(t.text, heading);
            break;
        }
    }
    return count;
}

/// The EMF pages imprima wrote, from "$a1.emf" on.
std::optional<DrawnReport> readEmfPages(const std::string &folder)
{
    DrawnReport r;
    for (int k = 0; k < 10; ++k) {
        const auto bytes = platform::readFileBytes(
            folder + (k == 0 ? "$a1.emf" : "$a1_" + std::to_string(k) + ".emf"));
        if (!bytes.ok())
            break;
        const auto page = readPage(*bytes);
        if (!page)
            return std::nullopt;
        // The pages are drawn on the printable area, whose top is the frame's top.
        r.pageBottom = page->device.cy;
        for (const PageText &t : page->texts)
            r.texts.push_back({t.text, r.pages, t.box.top, t.box.bottom});
        for (const print::Rect &l : page->lines)
            r.lines.push_back({r.pages, l});
        ++r.pages;
    }
    return r;
}

/// The same files drawn for a printer of 10 units per mm on A4 with the printing job's margins.
DrawnReport renderForPrinter(const std::string &folder, int firstPage)
{
    print::DeviceCaps caps;
    caps.widthMm = 210;
    caps.heightMm = 297;
    caps.widthPixels = 2100;
    caps.heightPixels = 2970;
    caps.logPixelsX = 254;
    caps.logPixelsY = 254;
    caps.numColours = 256;
    print::testing::RecordingDevice device(caps);
    print::RenderJob job;
    job.output = print::OutputKind::Printer;
    job.mar_h = 1.0f;
    job.mar_hr = 0.5f;
    job.mar_v = 0.9f;
    job.nr_s = firstPage;
    job.documentName = "LME.wyd";
    job.mainLines = platform::splitLines(*platform::readFileBytes(folder + "LME.wyd"));
    job.headerLines = platform::splitLines(*platform::readFileBytes(folder + "LME1.wyd"));
    print::Trace trace{false};
    const print::RenderOutcome outcome = print::renderCommandFile(device, job, {}, trace);
    EXPECT_GT(outcome.i_ret, 0);
    DrawnReport r;
    r.pageBottom = caps.heightPixels;
    r.pageTop = INT_MAX;
    int height = 0;
    for (const print::testing::Recorded &c : device.calls) {
        using Kind = print::testing::Recorded::Kind;
        if (c.page < 0)
            continue;
        r.pages = std::max(r.pages, static_cast<std::size_t>(c.page) + 1);
        if (c.kind == Kind::Font) {
            height = std::abs(c.font.height);
        } else if (c.kind == Kind::Text) {
            r.texts.push_back({c.text, static_cast<std::size_t>(c.page), c.at.y - height, c.at.y});
        } else if (c.kind == Kind::Polyline && !c.points.empty()) {
            print::Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
            for (const print::Point &p : c.points) {
                box.top = std::min(box.top, p.y);
                box.bottom = std::max(box.bottom, p.y);
            }
            r.lines.push_back({static_cast<std::size_t>(c.page), box});
            if (c.page == 0)
                r.pageTop = std::min(r.pageTop, box.top);
        }
    }
    return r;
}

/// The driver's report in `folder` through imprima to EMF pages and through the printer
/// renderer, each paginated as an engineer signs it.
void DriverReportTest::expectDriverReportPaginated(int schemes, int firstPage)
{
    design::RecordingMessageBoxes boxes;
    const auto frame = platform::readFileBytes(folder + "LME1.wyd");
    ASSERT_TRUE(frame.ok());
    design::DesignData d;
    ASSERT_TRUE(design::LoadResultLanguageTables(d, bin, boxes));
    d.SchemeCount = static_cast<design::Int16>(schemes);
    std::set<std::string> frameTexts;
    for (const test::PlacedText &t : test::readReport(*frame).texts) {
        frameTexts.insert(t.text);
        if (t.x == 26.0f && t.y == 5.4f)
            d.ReportHeaderLine1 = t.text;
    }
    ASSERT_FALSE(d.ReportHeaderLine1.empty());
    ASSERT_TRUE(platform::writeCp1250Lines(folder + "W_KK.txt",
                                           {"-2, 1.0, 0.5, 0.9, " + std::to_string(firstPage),
                                            folder + "LME.wyd",
                                            folder + "LME1.wyd"}));
    for (int k = 0; k < 10; ++k)
        platform::removeFile(folder + (k == 0 ? "$a1.emf" : "$a1_" + std::to_string(k) + ".emf"));
    ASSERT_EQ(run("imprima", {folder + "W_KK.txt"}), 0) << err;
    const std::optional<DrawnReport> emf = readEmfPages(folder);
    ASSERT_TRUE(emf);
    {
        SCOPED_TRACE("EMF pages");
        expectPaginatedAsAnEngineerSigns(*emf, d, frameTexts, firstPage);
    }
    SCOPED_TRACE("printer");
    expectPaginatedAsAnEngineerSigns(renderForPrinter(folder, firstPage), d, frameTexts, firstPage);
}

TEST_F(DriverReportTest, EveryCheckStaysOnOnePageAndEveryPageIsNumberedAsAsked)
{
    design::RecordingMessageBoxes boxes;
    std::vector<PaginationCase> cases;
    for (const char *member : {"channel in compression",
                               "channel in bending",
                               "Z on supports",
                               "tube on supports",
                               "double-lip channel, three load kinds"})
        for (int schemes = 1; schemes <= 6; ++schemes)
            for (int firstPage : {1, 7, 0, -1})
                cases.push_back({member, schemes, firstPage});
    std::set<std::size_t> pageCounts;
    int factorBlockPages = 0;
    for (const PaginationCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.member << ", " << c.schemes << " schemes, first page " << c.firstPage);
        design::DesignData d = paginatedMember(c.member, c.schemes);
        ASSERT_TRUE(design::LoadResultLanguageTables(d, bin, boxes));
        d.FirstPageNumber = static_cast<design::Int16>(c.firstPage);
        ASSERT_TRUE(
            writeReportFiles(d, {folder, bin}, {2026, 12, 16, 9, 5}, {',', ".", ":"}, boxes));
        ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
        const auto frame = platform::readFileBytes(folder + "LME1.wyd");
        ASSERT_TRUE(frame.ok());
        std::set<std::string> frameTexts;
        for (const test::PlacedText &t : test::readReport(*frame).texts)
            frameTexts.insert(t.text);

        // EMF pages through imprima.
        ASSERT_TRUE(platform::writeCp1250Lines(folder + "W_KK.txt",
                                               {"-2, 1.0, 0.5, 0.9, " + std::to_string(c.firstPage),
                                                folder + "LME.wyd",
                                                folder + "LME1.wyd"}));
        for (int k = 0; k < 10; ++k)
            platform::removeFile(folder
                                 + (k == 0 ? "$a1.emf" : "$a1_" + std::to_string(k) + ".emf"));
        ASSERT_EQ(run("imprima", {folder + "W_KK.txt"}), 0) << err;
        const std::optional<DrawnReport> emf = readEmfPages(folder);
        ASSERT_TRUE(emf);
        ASSERT_GE(emf->pages, 2u);
        pageCounts.insert(emf->pages);
        {
            SCOPED_TRACE("EMF pages");
            expectPaginatedAsAnEngineerSigns(*emf, d, frameTexts, c.firstPage);
        }
        factorBlockPages += pagesOpenedBy(*emf, d.ReportTexts[49], frameTexts, d.ReportTexts[61]);
        // The printer, whose pages close up the gaps a break leaves.
        {
            SCOPED_TRACE("printer");
            expectPaginatedAsAnEngineerSigns(
                renderForPrinter(folder, c.firstPage), d, frameTexts, c.firstPage);
        }
    }
    // The members do break at different places, some just before a scheme's factor block.
    EXPECT_GE(pageCounts.size(), 3u);
    EXPECT_GE(factorBlockPages, 4);
}

// The installed member as the driver's run leaves it, its first page number stored in LM.cfg as
// the header dialog leaves it.
TEST_F(DriverReportTest, TheDriversReportStaysOnItsPagesUnderEveryFirstPageNumber)
{
    auto installed = platform::readCp1250Lines(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
    ASSERT_TRUE(installed.ok());
    for (int schemes = 1; schemes <= 6; ++schemes) {
        for (int firstPage : {1, 7, 0, -1}) {
            SCOPED_TRACE(testing::Message()
                         << "driver, " << schemes << " schemes, first page " << firstPage);
            std::vector<std::string> cfg = *installed;
            cfg[2] = " " + std::to_string(firstPage) + "             1 ";
            ASSERT_TRUE(platform::writeCp1250Lines(folder + "LM.cfg", cfg));
            ASSERT_EQ(run("lamina-driver",
                          {"--until", "report", "--schemes", std::to_string(schemes), folder}),
                      0)
                << err;
            expectDriverReportPaginated(schemes, firstPage);
        }
    }
}

/// The numbers of `field` in the driver's dump, nested arrays flattened in order.
std::vector<double> dumpedNumbers(const std::string &json, const std::string &field)
{
    std::vector<double> v;
    const std::size_t at = json.find("\"" + field + "\":");
    if (at == std::string::npos)
        return v;
    std::size_t k = at + field.size() + 3;
    int depth = 0;
    do {
        const char c = json[k];
        if (c == '[') {
            ++depth;
            ++k;
        } else if (c == ']') {
            --depth;
            ++k;
        } else if (c == ',' || c == ' ') {
            ++k;
        } else {
            char *end = nullptr;
            v.push_back(std::strtod(json.c_str() + k, &end));
            k = static_cast<std::size_t>(end - json.c_str());
            if (end == json.c_str() || depth == 0)
                break;
        }
    } while (depth > 0 && k < json.size());
    return v;
}

/// The number a report text holds after `prefix`, either decimal sign.
double numberAfter(const std::string &text, std::string_view prefix)
{
    std::string digits(text.substr(prefix.size()));
    std::replace(digits.begin(), digits.end(), ',', '.');
    digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
    return std::strtod(digits.c_str(), nullptr);
}

// A back-to-back pair carries N on both profiles whatever its sign: the stress checks print the
// pair's area (the gross area of both profiles, or twice one profile's effective area under
// compression) and the stress and the fya flags follow from it. Under 100 kN the axial stress
// over one profile would outweigh the bending stress of a flange that the pair's stress leaves
// on the other side of zero.
TEST_F(DriverReportTest, APairsStressChecksDivideTheAxialForceByBothProfiles)
{
    const struct
    {
        int code;
        const char *dimensions; ///< LM.cfg line 7: h, b, c, D, E, F in tenths of a mm
    } pairs[] = {{14, "2000   700   200   0   0   0   0"},
                 {15, "2000   700   150   250   0   0   0"},
                 {19, "2000   700   200   500   500   220   0"}};

    // One lipped channel 200 x 70 x 20 x 2, inner radius 3, along its mid-line: the web, the
    // flanges and the lips less the four bends, t (2 - pi / 2) (r + t / 2) each.
    const double t = 2, r = 3;
    const double channel =
        t * ((200 - t) + 2 * (70 - t) + 2 * (20 - t / 2) - 4 * (2 - M_PI / 2) * (r + t / 2));
    auto installed = platform::readCp1250Lines(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
    ASSERT_TRUE(installed.ok());
    for (const auto &pair : pairs) {
        for (int n : {100, 20, 0, -20, -100}) {
            SCOPED_TRACE(testing::Message() << "code " << pair.code << ", N = " << n);
            std::vector<std::string> cfg = *installed;
            cfg[6] = pair.dimensions;
            cfg[8] = " " + std::to_string(pair.code) + " ";
            cfg[9] = std::to_string(10 * n) + "   0   0   0   0";
            ASSERT_TRUE(platform::writeCp1250Lines(folder + "LM.cfg", cfg));
            ASSERT_EQ(run("lamina-driver", {"--until", "report", "--dump", folder}), 0) << err;

            const double gross = dumpedNumbers(out, "GrossArea").at(0);
            const double aeff = dumpedNumbers(out, "EffectiveArea").at(3); // scheme 1, under N
            if (pair.code == 14) {
                EXPECT_NEAR(gross, 2 * channel, 0.1);
            }
            const double area = n < 0 ? 2 * aeff : gross;
            if (n >= 0) {
                EXPECT_NEAR(2 * aeff, gross, 1e-3 * gross) << "one profile's gross area";
            } else {
                EXPECT_LT(area, gross);
            }
            const double my = dumpedNumbers(out, "CorrectedMoments").at(8); // My of scheme 1
            const double wTop = dumpedNumbers(out, "EffectiveModulusYTop").at(1);
            const double wBottom = dumpedNumbers(out, "EffectiveModulusYBottom").at(1);
            const double wf = dumpedNumbers(out, "DoubleFlangeEffectiveModulusZ").at(0);
            const double mq = dumpedNumbers(out, "TopFlangeMomentLoad").at(1);
            const double mqBottom = dumpedNumbers(out, "BottomFlangeMomentLoad").at(1);
            const double mz = dumpedNumbers(out, "TopFlangeMomentMz").at(1);
            ASSERT_GT(wTop, 0);
            ASSERT_GT(wf, 0);
            // The run's design yield strength: fya while the area under N is within 0.5 % of
            // the gross area.
            const double fyN = std::fabs(gross - area) < 0.005 * gross
                                   ? dumpedNumbers(out, "AverageYieldStrength").at(0)
                                   : dumpedNumbers(out, "YieldStrength").at(0);
            const std::string trace = textOf(folder + "Wytrzyma.lmx");
            const std::size_t fyLine = trace.find("fyN    ");
            ASSERT_NE(fyLine, std::string::npos);
            EXPECT_NEAR(
                numberAfter(trace.substr(fyLine, trace.find('\r', fyLine) - fyLine), "fyN    "),
                fyN,
                0.051);
            const double axial = n * 1000.0 / area;
            const double top = axial + my / wTop;
            const double bottom = axial - my / wBottom;
            EXPECT_EQ(dumpedNumbers(out, "TopFlangeUsesFya").at(1), top > 0 ? 1 : 0);
            EXPECT_EQ(dumpedNumbers(out, "BottomFlangeUsesFya").at(1), bottom > 0 ? 1 : 0);
            const double sigma[] = {std::fabs(top) + std::fabs(mq + mz) * 1e6 / wf,
                                    std::fabs(bottom) + std::fabs(mqBottom + mz) * 1e6 / wf};

            const auto body = platform::readFileBytes(folder + "LME.wyd");
            ASSERT_TRUE(body.ok());
            const test::ReadReport report = test::readReport(*body);
            std::size_t from = 0;
            for (int flange = 0; flange < 2; ++flange) {
                SCOPED_TRACE(flange == 0 ? "upper flange" : "lower flange");
                const test::PlacedText *values = report.find("= |", from);
                ASSERT_TRUE(values);
                from = values->index + 1;
                EXPECT_NEAR(numberAfter(values->text, "= |"), n, 1e-6);
                const test::PlacedText *printedArea = report.find(" / ", values->index);
                ASSERT_TRUE(printedArea);
                EXPECT_NEAR(numberAfter(printedArea->text, " / "), area, 0.051);
                // Then " / Wy| + |(" and " / Wfz| = ", which the stress follows.
                const test::PlacedText *wy = report.find(" / ", printedArea->index + 1);
                ASSERT_TRUE(wy);
                const test::PlacedText *wfz = report.find(" / ", wy->index + 1);
                ASSERT_TRUE(wfz && report.after(wfz));
                EXPECT_NEAR(numberAfter(wfz->text, " / "), wf, 0.5);
                EXPECT_NEAR(numberAfter(report.after(wfz)->text, ""),
                            sigma[flange],
                            0.051 + 1e-5 * sigma[flange]);
            }
        }
    }
}

TEST_F(DriverReportTest, TheChecksStageComposesNoReport)
{
    ASSERT_EQ(run("lamina-driver", {"--until", "checks", folder}), 0) << err;
    EXPECT_FALSE(platform::fileExists(folder + "LME.wyd"));
    EXPECT_FALSE(platform::fileExists(folder + "LME1.wyd"));
    EXPECT_FALSE(platform::fileExists(folder + "W_KK.txt"));
}

} // namespace
} // namespace lm::report
