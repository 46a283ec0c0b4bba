#include "page_fixtures.h"
#include "platform/atomic_file.h"
#include "printengine/device_factory.h"
#include "printengine/emf/emf_outputs.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/emf/metafile_clipboard.h"
#include "printengine/page_geometry.h"
#include "printengine/qt/emf_player.h"
#include "printengine/renderer.h"
#include "svg_reader.h"
#include "test_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace lm::print {
namespace {

using testing::bodyFont;

constexpr Colour kRed = 0x0000FF; // 00BBGGRR
constexpr Colour kGreen = 0x00BB00;

std::set<std::string> filesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::uint32_t> recordTypes(const std::string &path)
{
    platform::Result<std::string> bytes = platform::readFileBytes(path);
    std::vector<std::uint32_t> types;
    if (!bytes)
        return types;
    platform::Result<EmfDocument> doc = EmfDocument::parse(*bytes);
    if (!doc)
        return types;
    for (const EmfRecord &r : doc->records())
        types.push_back(r.type());
    return types;
}

// Two pages as the renderer draws them: the second page selects nothing of its own.
class EmfPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder whose name holds "." and "_": the page number goes into the file name only.
        folder = testing::outputFolder("emf_pages") + "job.v2_out/";
        std::filesystem::create_directories(folder);
        DeviceOpening opening = openEmfPages(folder + "$a1.emf");
        ASSERT_TRUE(opening.device) << opening.reason;
        Device &d = *opening.device;
        ASSERT_TRUE(d.beginDocument("LME.wyd").ok());
        ASSERT_TRUE(d.beginPage().ok());
        d.selectPen({kRed, 5});
        d.setTextColour(kGreen);
        d.selectBrush(Brush::Hollow);
        d.setTextAlign(TextAlign::Left);
        ASSERT_TRUE(d.selectFont(bodyFont()));
        d.moveTo({472, 472});
        d.textOut("Zażółć gęślą jaźń");
        afterText = d.currentPosition();
        textWidth = d.textExtent("Zażółć gęślą jaźń").cx;
        const Point frame[] = {{472, 600}, {2000, 600}, {2000, 900}};
        d.polyline(frame);
        ASSERT_TRUE(d.selectFont(bodyFont("Symbol")));
        d.moveTo({472, 1000});
        d.textOut("s = N / A");
        d.rectangle({500, 1200, 1000, 1500});
        ASSERT_TRUE(d.selectFont(bodyFont("Times New Roman CE")));
        ASSERT_TRUE(d.endPage().ok());
        ASSERT_TRUE(d.beginPage().ok());
        d.moveTo({472, 472});
        d.textOut("Strona 2");
        const Point line[] = {{472, 500}, {1472, 500}};
        d.polyline(line);
        ASSERT_TRUE(d.endPage().ok());
        ASSERT_TRUE(d.endDocument().ok());
    }

    std::string folder;
    Point afterText;
    int textWidth = 0;
};

TEST_F(EmfPages, EachPageIsOneFileNamedAfterTheFirstAndNothingElseIsLeft)
{
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"$a1.emf", "$a1_1.emf"}));
}

TEST_F(EmfPages, AnIndependentReaderFindsTheTextsAndTheLineGeometry)
{
    if (!testing::haveEmf2Svg())
        GTEST_SKIP() << "emf2svg-conv is not installed (scripts/install-deps.sh installs it)";
    std::optional<testing::SvgPage> page = testing::readWithEmf2Svg(folder + "$a1.emf");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->texts.size(), 2u);
    EXPECT_EQ(page->texts[0].text, "Zażółć gęślą jaźń");
    EXPECT_EQ(page->texts[0].family, "Liberation Sans");
    EXPECT_DOUBLE_EQ(page->texts[0].x, 472);
    EXPECT_DOUBLE_EQ(page->texts[0].y, 472);
    EXPECT_DOUBLE_EQ(page->texts[0].size, 70);
    EXPECT_EQ(page->texts[0].fill, "#00BB00");
    // Symbol text is written as the Greek letters it stands for, in a face that has them.
    EXPECT_EQ(page->texts[1].text, "σ = Ν / Α");
    EXPECT_EQ(page->texts[1].family, "Liberation Serif");
    ASSERT_EQ(page->paths.size(), 1u);
    EXPECT_EQ(page->paths[0].d, "M 472.0000,600.0000 L 2000.0000,600.0000 L 2000.0000,900.0000 ");
    EXPECT_EQ(page->paths[0].stroke, "#FF0000");
    EXPECT_NE(page->svg.find("<rect x=\"500.0000\" y=\"1200.0000\" width=\"500.0000\" "
                             "height=\"300.0000\" fill=\"none\""),
              std::string::npos)
        << page->svg;
}

TEST_F(EmfPages, EveryPageSelectsItsPenAndFontAgain)
{
    std::vector<std::uint32_t> types = recordTypes(folder + "$a1_1.emf");
    auto firstDrawing = std::find_if(types.begin(), types.end(), [](std::uint32_t t) {
        return t == kEmrExtTextOutW || t == kEmrPolyline;
    });
    ASSERT_NE(firstDrawing, types.end());
    EXPECT_NE(std::find(types.begin(), firstDrawing, kEmrCreatePen), firstDrawing);
    EXPECT_NE(std::find(types.begin(), firstDrawing, kEmrExtCreateFontIndirectW), firstDrawing);
    EXPECT_NE(std::find(types.begin(), firstDrawing, kEmrSetTextColor), firstDrawing);

    if (!testing::haveEmf2Svg())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    std::optional<testing::SvgPage> page = testing::readWithEmf2Svg(folder + "$a1_1.emf");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->texts.size(), 1u);
    EXPECT_EQ(page->texts[0].text, "Strona 2");
    // The font in force at the page break was the serif body font; the text colour and pen stay.
    EXPECT_EQ(page->texts[0].family, "Liberation Serif");
    EXPECT_EQ(page->texts[0].fill, "#00BB00");
    ASSERT_EQ(page->paths.size(), 1u);
    EXPECT_EQ(page->paths[0].stroke, "#FF0000");
}

TEST_F(EmfPages, TextMovesTheCurrentPositionByItsExtent)
{
    EXPECT_EQ(afterText, (Point{472 + textWidth, 472}));
    EXPECT_GT(textWidth, 0);
}

TEST_F(EmfPages, PagesAreAFourPageFrameOfA4)
{
    platform::Result<std::string> bytes = platform::readFileBytes(folder + "$a1.emf");
    ASSERT_TRUE(bytes);
    platform::Result<EmfDocument> doc = EmfDocument::parse(*bytes);
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(doc->header().deviceMm, (Size{210, 297}));
    EXPECT_EQ(doc->header().frame.right, 21000 - 4); // 4959 units of 4960 in hundredths of a mm
    EXPECT_EQ(doc->header().records, doc->records().size());
}

TEST(EmfOutput, TextAlignmentMovesTheCurrentPositionAsGdiDoes)
{
    std::unique_ptr<Device> d = makeEmfPageDevice(testing::outputFolder("emf_align") + "a.emf");
    ASSERT_TRUE(d->beginPage().ok());
    ASSERT_TRUE(d->selectFont(testing::bodyFont()));
    const int w = d->textExtent("Tekst").cx;

    struct Case
    {
        TextAlign align;
        int expectedX;
    };

    const Case cases[] = {
        {TextAlign::Left, 1000 + w}, {TextAlign::Right, 1000 - w}, {TextAlign::Centre, 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        d->setTextAlign(c.align);
        d->moveTo({1000, 800});
        d->textOut("Tekst");
        EXPECT_EQ(d->currentPosition(), (Point{c.expectedX, 800}));
    }
    // Text at 90 degrees runs upwards: the position moves up, not to the right.
    FontSpec up = testing::bodyFont();
    up.escapement = 900;
    ASSERT_TRUE(d->selectFont(up));
    d->setTextAlign(TextAlign::Left);
    d->moveTo({1000, 3000});
    d->textOut("Tekst");
    EXPECT_EQ(d->currentPosition(), (Point{1000, 3000 - w}));
}

TEST(EmfOutput, FitCountsCharactersNotBytes)
{
    std::unique_ptr<Device> d = makeEmfPageDevice(testing::outputFolder("emf_fit") + "a.emf");
    ASSERT_TRUE(d->selectFont(testing::bodyFont()));
    const int w = d->textExtent("żół").cx;
    EXPECT_EQ(d->fitCharacters("żółw", w), 3u);
    EXPECT_EQ(d->fitCharacters("żółw", w - 1), 2u);
    EXPECT_EQ(d->fitCharacters("żółw", 1000000), 4u);
    // The cell height is the line the renderer steps by: ascent plus descent.
    EXPECT_EQ(d->textExtent("Ay").cy, 78); // 70 × 2288 / 2048, each part rounded
}

TEST(EmfOutput, AFirstPageThatCannotBeWrittenFailsAtOnce)
{
    std::string folder = testing::outputFolder("emf_fail");
    DeviceOpening missingFolder = openEmfPages(folder + "no/such/folder/$a1.emf");
    EXPECT_FALSE(missingFolder.device);
    EXPECT_EQ(missingFolder.failure, OpenFailure::CannotCreate);
    EXPECT_FALSE(missingFolder.reason.empty());
    // A folder standing where the file should be.
    std::filesystem::create_directories(folder + "taken.emf");
    DeviceOpening taken = openEmfPages(folder + "taken.emf");
    EXPECT_EQ(taken.failure, OpenFailure::CannotCreate);
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"taken.emf"}));
}

TEST(EmfOutput, AnOpenedFirstPageIsAValidEmptyPageUntilDrawn)
{
    std::string folder = testing::outputFolder("emf_blank");
    DeviceOpening opening = openEmfPages(folder + "$a1.emf");
    ASSERT_TRUE(opening.device);
    platform::Result<std::string> bytes = platform::readFileBytes(folder + "$a1.emf");
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(EmfDocument::parse(*bytes).ok());
}

// About 60 KB of texts with blank position columns. The first stands 100 m left of the page;
// each is 40 letters W of 1000 mm, which fit in the room from there to the right edge, so none
// wraps. Drawn one after another they would walk the pen three billion units to the right. In
// the preview the frame line from the right edge is drawn last, against the walked extent.
std::vector<std::string> penWalkingTexts()
{
    const std::string text(40, 'W');
    std::vector<std::string> lines = {
        "14,$100000.,0.,1", "3,-100000.,@0.,1,1000.,1000.,1.,0.,0,0,0,400,5", text};
    for (int i = 0; i < 1500; ++i) {
        lines.push_back("3");
        lines.push_back(text);
    }
    return lines;
}

TEST(EmfOutput, TextsWalkingThePenFarHoldItWithinRange)
{
    testing::application();

    struct Case
    {
        const char *name;
        OutputKind output;
    };

    for (const Case c :
         {Case{"pages", OutputKind::EmfPages}, Case{"preview", OutputKind::Clipboard}}) {
        SCOPED_TRACE(c.name);
        const std::string folder = testing::outputFolder(std::string("pen_walk_") + c.name);
        DeviceOpening opening = c.output == OutputKind::EmfPages ? openEmfPages(folder + "$a1.emf")
                                                                 : openMetafileClipboard(folder);
        ASSERT_TRUE(opening.device) << opening.reason;
        RenderJob job;
        job.output = c.output;
        // No margins, as the engine draws EMF pages and the preview.
        job.mar_h = job.mar_hr = job.mar_v = 0;
        job.documentName = "LME.wyd";
        job.mainLines = penWalkingTexts();
        Trace trace;
        const RenderOutcome outcome = renderCommandFile(*opening.device, job, {}, trace);
        EXPECT_EQ(outcome.i_ret, 1);

        const platform::Result<std::string> bytes =
            c.output == OutputKind::EmfPages ? platform::readFileBytes(folder + "$a1.emf")
                                             : readMetafileClipboard(folder);
        ASSERT_TRUE(bytes);
        const platform::Result<EmfDocument> doc = EmfDocument::parse(*bytes);
        ASSERT_TRUE(doc) << doc.error();
        // Every text starts where the last one ended, never wrapped round to the left, until the
        // position stands at the held limit.
        std::vector<int> starts;
        std::optional<Point> frameEnd;
        for (const EmfRecord &r : doc->records()) {
            if (r.type() == kEmrExtTextOutW)
                starts.push_back(r.point(36)->x);
            if (r.type() == kEmrPolyline && r.u32(24) == 2u)
                frameEnd = r.point(36);
        }
        ASSERT_EQ(starts.size(), 1501u) << "no text wrapped";
        EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
        EXPECT_EQ(starts.back(), kHeldUnits);
        ASSERT_TRUE(frameEnd);
        const Rect bounds = doc->header().bounds;
        EXPECT_GT(bounds.right, bounds.left);
        EXPECT_GT(doc->header().frame.right, doc->header().frame.left);
        if (c.output == OutputKind::Clipboard) {
            // The walked extent is held, so the frame line from the right edge is too.
            EXPECT_EQ(frameEnd->x, kHeldUnits);
            // The preview plays the picture whole, however far it reaches.
            QImage target(200, 200, QImage::Format_RGB32);
            QPainter painter(&target);
            painter.scale(1e-6, 1e-6);
            EXPECT_TRUE(playEmf(painter, *bytes).ok());
        }
    }
}

TEST(MetafileClipboard, OnePictureForTheWholeRunWrittenWholeAndReadBack)
{
    std::string folder = testing::outputFolder("clipboard");
    DeviceOpening opening = openMetafileClipboard(folder);
    ASSERT_TRUE(opening.device) << opening.reason;
    Device &d = *opening.device;
    ASSERT_TRUE(d.beginDocument("LME.wyd").ok());
    ASSERT_TRUE(d.beginPage().ok());
    ASSERT_TRUE(d.selectFont(testing::bodyFont()));
    d.moveTo({600, 600});
    d.textOut("Pierwsza");
    // A page break in clipboard output continues the one picture.
    ASSERT_TRUE(d.endPage().ok());
    ASSERT_TRUE(d.beginPage().ok());
    d.moveTo({600, 9000});
    d.textOut("Dalej");
    EXPECT_FALSE(platform::fileExists(metafileClipboardPath(folder))); // nothing before the end
    ASSERT_TRUE(d.endPage().ok());
    ASSERT_TRUE(d.endDocument().ok());

    EXPECT_EQ(filesIn(folder), (std::set<std::string>{kMetafileClipboardName}));
    platform::Result<std::string> bytes = readMetafileClipboard(folder);
    ASSERT_TRUE(bytes) << bytes.error();
    platform::Result<EmfDocument> doc = EmfDocument::parse(*bytes);
    ASSERT_TRUE(doc);
    // The picture reaches from the surface's origin to the farthest item: the text at y 9000
    // and its descent lie inside, so the picture is taller than one page of 7015.
    EXPECT_EQ(doc->header().bounds.top, 600 - 63);
    EXPECT_GT(doc->header().bounds.bottom, 9000);
    // The frame starts at the origin, so the report's own margins show in the preview.
    EXPECT_EQ(doc->header().frame.left, 0);
    EXPECT_EQ(doc->header().frame.top, 0);
    EXPECT_NEAR(doc->header().frame.bottom, doc->header().bounds.bottom * 29700.0 / 7015, 1);
    std::vector<std::uint32_t> types = recordTypes(metafileClipboardPath(folder));
    EXPECT_EQ(std::count(types.begin(), types.end(), kEmrExtTextOutW), 2);

    // The report window empties it before the next preview run.
    EXPECT_TRUE(clearMetafileClipboard(folder));
    EXPECT_FALSE(readMetafileClipboard(folder));
    EXPECT_TRUE(clearMetafileClipboard(folder)); // already empty
}

TEST(MetafileClipboard, ADamagedOrMissingFileIsReportedNotRead)
{
    std::string folder = testing::outputFolder("clipboard_damaged");
    EXPECT_FALSE(readMetafileClipboard(folder));
    std::string page = blankEmfPage();
    ASSERT_TRUE(platform::writeFileAtomically(metafileClipboardPath(folder),
                                              page.substr(0, page.size() - 4))
                    .ok());
    platform::Result<std::string> cut = readMetafileClipboard(folder);
    ASSERT_FALSE(cut);
    EXPECT_NE(cut.error().find(kMetafileClipboardName), std::string::npos);
}

TEST(EmfReader, NoPrefixOrDamagedSizeOfAPageReadsPastItsEnd)
{
    std::string folder = testing::outputFolder("emf_reader");
    std::unique_ptr<Device> d = makeEmfPageDevice(folder + "p.emf");
    ASSERT_TRUE(d->beginPage().ok());
    ASSERT_TRUE(d->selectFont(testing::bodyFont()));
    d->moveTo({100, 100});
    d->textOut("Abc");
    ASSERT_TRUE(d->endPage().ok());
    platform::Result<std::string> bytes = platform::readFileBytes(folder + "p.emf");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(EmfDocument::parse(*bytes));
    // Every shorter prefix lacks the EOF record or cuts a record: refused, not read beyond.
    for (size_t n = 0; n < bytes->size(); n += 4) {
        SCOPED_TRACE(n);
        std::string prefix = bytes->substr(0, n);
        EXPECT_FALSE(EmfDocument::parse(prefix));
    }
    // A record size pointing past the end, or below a record's own 8 bytes.
    for (std::uint32_t size : {0u, 4u, 6u, 0xFFFFFFF0u}) {
        std::string damaged = *bytes;
        std::uint32_t headerSize =
            static_cast<std::uint8_t>(damaged[4]) | static_cast<std::uint8_t>(damaged[5]) << 8;
        for (int i = 0; i < 4; ++i)
            damaged[headerSize + 4 + static_cast<size_t>(i)] = static_cast<char>(size >> (8 * i));
        EXPECT_FALSE(EmfDocument::parse(damaged)) << size;
    }
}

} // namespace
} // namespace lm::print
