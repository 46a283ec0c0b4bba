#include "page_fixtures.h"
#include "platform/atomic_file.h"
#include "platform/process.h"
#include "platform/text_file.h"
#include "printengine/bitmap_file.h"
#include "printengine/device_factory.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/emf/metafile_clipboard.h"
#include "printengine/qt/emf_player.h"
#include "printengine/renderer.h"
#include "svg_reader.h"
#include "test_support.h"
#include "tests/deadline.h"
#include "tests/large_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace lm::print {
namespace {

namespace fs = std::filesystem;

const std::string kImprima = std::string(LM_BIN_DIR) + "/imprima";

// A report in miniature: a text, a frame line to the right edge, a red line, a Symbol text, a
// page break and a text on the second page; the header file puts its own text on every further
// page.
const std::vector<std::string> kMainFile = {
    "3,20.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5",
    "Nośność przekroju",
    "14,10.,20.,0,1",
    "14,$-10.,20.,1,1",
    "1,20.,40.,0,4",
    "1,100.,40.,1,4",
    "3,20.,60.,1,1.45,3.0,1.,0.,0,0,0,400,2",
    "s = N / A",
    "10",
    "3,20.,80.,1,1.45,3.0,1.,0.,0,0,0,400,5",
    "Strona druga",
};
const std::vector<std::string> kHeaderFile = {
    "3,20.,10.,1,1.45,3.0,1.,0.,0,0,0,400,3",
    "Nagłówek raportu",
};

struct EngineRun
{
    int exitStatus = -1;
    int resultCode = 999;
};

class Imprima : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fs::exists(kImprima))
            GTEST_SKIP() << kImprima << " is not built";
        testing::application();
        folder = testing::outputFolder("imprima");
        temporary = folder + "tmp/";
        fs::create_directories(temporary);
        // A desktop session has its runtime folder; without one Qt would make it in TMPDIR.
        runtime = folder + "runtime/";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        ASSERT_TRUE(platform::writeCp1250Lines(folder + "LME.wyd", kMainFile).ok());
        ASSERT_TRUE(platform::writeCp1250Lines(folder + "LME1.wyd", kHeaderFile).ok());
    }

    EngineRun run(const std::string &jobLine,
                  std::vector<std::pair<std::string, std::string>> environment = {
                      {"QT_QPA_PLATFORM", "offscreen"}})
    {
        EXPECT_TRUE(platform::writeCp1250Lines(folder + "W_KK.txt",
                                               {jobLine, folder + "LME.wyd", folder + "LME1.wyd"})
                        .ok());
        platform::ProcessRequest request;
        request.program = kImprima;
        request.arguments = {folder + "W_KK.txt"};
        request.environment = {{"TMPDIR", temporary}, {"XDG_RUNTIME_DIR", runtime}};
        request.environment.insert(
            request.environment.end(), environment.begin(), environment.end());
        request.workingDirectory = folder;
        EngineRun r;
        platform::Result<int> status = deadline::runWithin(request);
        EXPECT_TRUE(status) << status.error();
        r.exitStatus = status ? *status : -1;
        platform::Result<std::string> result = platform::readFileBytes(folder + "W_X.TXT");
        if (result) {
            std::istringstream in(*result);
            in >> r.resultCode;
        }
        return r;
    }

    std::string folder;
    std::string temporary;
    std::string runtime;
};

// Device units of the EMF page surface: 600 per inch, positions truncated.
int units(double mm)
{
    return static_cast<int>(mm * 600 / 25.4);
}

TEST_F(Imprima, EmfJobWritesPagesThatAnIndependentReaderReads)
{
    EngineRun r = run("-2, 1.0, 0.5, 0.9");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_GT(r.resultCode, 0);
    ASSERT_TRUE(fs::exists(folder + "$a1.emf"));
    ASSERT_TRUE(fs::exists(folder + "$a1_1.emf"));
    EXPECT_FALSE(fs::exists(folder + "$a1_2.emf"));

    for (const char *page : {"$a1.emf", "$a1_1.emf"}) {
        platform::Result<std::string> bytes = platform::readFileBytes(folder + page);
        ASSERT_TRUE(bytes);
        platform::Result<QImage> image = renderEmfToImage(*bytes, 4.0);
        ASSERT_TRUE(image) << image.error();
        image->save(QString::fromStdString(folder + page + ".png"));
    }

    if (!testing::haveEmf2Svg())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    std::optional<testing::SvgPage> first = testing::readWithEmf2Svg(folder + "$a1.emf");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->texts.size(), 2u);
    EXPECT_EQ(first->texts[0].text, "Nośność przekroju");
    EXPECT_EQ(first->texts[0].family, "Liberation Sans");
    EXPECT_DOUBLE_EQ(first->texts[0].x, units(20));
    EXPECT_DOUBLE_EQ(first->texts[0].y, units(28));
    EXPECT_DOUBLE_EQ(first->texts[0].size, units(3.0));
    EXPECT_EQ(first->texts[1].text, "σ = Ν / Α");
    ASSERT_EQ(first->paths.size(), 2u);
    // The frame line ends 10 mm before the right edge of the 4960-unit page (margins are 0).
    std::ostringstream frame, red;
    frame << "M " << units(10) << ".0000," << units(20) << ".0000 L " << 4960 + units(-10)
          << ".0000," << units(20) << ".0000 ";
    red << "M " << units(20) << ".0000," << units(40) << ".0000 L " << units(100) << ".0000,"
        << units(40) << ".0000 ";
    EXPECT_EQ(first->paths[0].d, frame.str());
    EXPECT_EQ(first->paths[0].stroke, "#000000");
    EXPECT_EQ(first->paths[1].d, red.str());
    EXPECT_EQ(first->paths[1].stroke, "#FF0000"); // pen 4

    std::optional<testing::SvgPage> second = testing::readWithEmf2Svg(folder + "$a1_1.emf");
    ASSERT_TRUE(second);
    ASSERT_EQ(second->texts.size(), 2u);
    EXPECT_EQ(second->texts[0].text, "Nagłówek raportu");
    EXPECT_EQ(second->texts[0].family, "Liberation Serif"); // font-table entry 3
    EXPECT_DOUBLE_EQ(second->texts[0].y, units(10));
    EXPECT_EQ(second->texts[1].text, "Strona druga");
    // After the break the page begins at the last item's y (60 mm); the header's height (10 mm)
    // is added below it, so the text at 80 mm stands at 80 - 60 + 10 = 30 mm, in whole units.
    EXPECT_DOUBLE_EQ(second->texts[1].y, units(80) - units(60) + units(10));
}

TEST_F(Imprima, PreviewJobLeavesOneMetafileInTheTemporaryFolder)
{
    EngineRun r = run("3, 1.0, 0.5, 0.9");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_GT(r.resultCode, 0);
    std::set<std::string> left;
    for (const auto &entry : fs::directory_iterator(temporary))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{kMetafileClipboardName})); // no FORT.99, no scratch
    platform::Result<std::string> bytes = readMetafileClipboard(temporary);
    ASSERT_TRUE(bytes) << bytes.error();
    platform::Result<QImage> image = renderEmfToImage(*bytes, 4.0);
    ASSERT_TRUE(image) << image.error();
    image->save(QString::fromStdString(folder + "preview.png"));
    EXPECT_FALSE(fs::exists(folder + "$a1.emf"));
}

TEST_F(Imprima, ABitmapThatIsNoDibIsSkippedAndALargerHeaderIsDrawn)
{
    // A BMP with a 124-byte header, as some programs save them, and a file that is no BMP.
    const DibImage v5 = testing::twoByTwoDib(124);
    ASSERT_TRUE(platform::writeFileAtomically(folder + "v5.bmp",
                                              std::string(v5.file.begin(), v5.file.end()))
                    .ok());
    ASSERT_TRUE(platform::writeFileAtomically(folder + "notes.bmp", "not a picture at all").ok());
    ASSERT_TRUE(
        platform::writeCp1250Lines(
            folder + "LME.wyd",
            {"5,20.,100.,30.,20.", folder + "v5.bmp", "5,20.,150.,30.,20.", folder + "notes.bmp"})
            .ok());
    EngineRun r = run("-2, 1.0, 0.5, 0.9");
    EXPECT_GT(r.resultCode, 0);
    platform::Result<std::string> bytes = platform::readFileBytes(folder + "$a1.emf");
    ASSERT_TRUE(bytes);
    platform::Result<EmfDocument> doc = EmfDocument::parse(*bytes);
    ASSERT_TRUE(doc) << doc.error();
    int pictures = 0;
    for (const EmfRecord &record : doc->records())
        pictures += record.type() == kEmrStretchDibits;
    EXPECT_EQ(pictures, 1);
    platform::Result<QImage> image = renderEmfToImage(*bytes, 4.0);
    ASSERT_TRUE(image);
    image->save(QString::fromStdString(folder + "bitmaps.png"));
    // The top-left quarter of the 30 × 20 mm box at (20, 100) mm is the picture's red pixel.
    const QColor topLeft =
        image->pixelColor(static_cast<int>((20 + 7.5) * 4), static_cast<int>((100 + 5) * 4));
    EXPECT_EQ(topLeft, QColor(255, 0, 0));
}

TEST_F(Imprima, ADesktopThatCannotBeReachedDoesNotStopAnEmfJob)
{
    // No platform named, a display that answers nowhere: the engine carries on without a screen.
    EngineRun r = run("-2, 1.0, 0.5, 0.9",
                      {{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":4817"}});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_GT(r.resultCode, 0);
    EXPECT_TRUE(fs::exists(folder + "$a1.emf"));
}

TEST_F(Imprima, FailuresHaveTheirOwnCodesAndLeaveNoPages)
{
    // The save dialog cannot be shown without a screen: a failed dialog, not a cancel and not
    // success, and no EMF file.
    EngineRun dialog = run("2, 1.0, 0.5, 0.9");
    EXPECT_EQ(dialog.resultCode, result::kSaveDialogFailed);
    EXPECT_NE(dialog.exitStatus, 0);
    EXPECT_FALSE(fs::exists(folder + "$a1.emf"));
    // An EMF name that cannot be created.
    fs::create_directories(folder + "$a1.emf");
    EngineRun blocked = run("-2, 1.0, 0.5, 0.9");
    EXPECT_EQ(blocked.resultCode, result::kCannotCreateOutput);
    EXPECT_NE(blocked.resultCode, result::kCancelled);
    EXPECT_NE(blocked.exitStatus, 0);
    EXPECT_TRUE(fs::is_directory(folder + "$a1.emf"));
}

TEST_F(Imprima, ReadOnlyPageAtAnOutputNameIsLeftAsItIs)
{
    const auto readOnly = [&](const std::string &name) {
        ASSERT_TRUE(platform::writeFileAtomically(folder + name, "kept").ok());
        fs::permissions(folder + name, fs::perms(0444));
    };
    const auto unchanged = [&](const std::string &name) {
        const platform::Result<std::string> bytes = platform::readFileBytes(folder + name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(*bytes, "kept") << name;
        EXPECT_EQ(fs::status(folder + name).permissions() & fs::perms::all, fs::perms(0444));
    };
    // The first page's name: the EMF cannot be created.
    readOnly("$a1.emf");
    EngineRun first = run("-2, 1.0, 0.5, 0.9");
    EXPECT_EQ(first.resultCode, result::kCannotCreateOutput);
    EXPECT_NE(first.exitStatus, 0);
    unchanged("$a1.emf");
    EXPECT_FALSE(fs::exists(folder + "$a1_1.emf"));

    // The second page's name: the first page is written, the second cannot be created.
    fs::permissions(folder + "$a1.emf", fs::perms(0644));
    fs::remove(folder + "$a1.emf");
    readOnly("$a1_1.emf");
    EngineRun second = run("-2, 1.0, 0.5, 0.9");
    EXPECT_EQ(second.resultCode, result::kCannotCreatePage);
    EXPECT_NE(second.exitStatus, 0);
    unchanged("$a1_1.emf");
    EXPECT_TRUE(fs::exists(folder + "$a1.emf"));
}

TEST_F(Imprima, RunawayPagesEndTheJobWithTheirOwnCode)
{
    // Sixty lines of body and a header whose one text stands at 305 mm, below any page: every
    // break would replay a header that leaves no room, so the job ends on its first page.
    std::vector<std::string> body;
    for (int i = 0; i < 30; ++i) {
        body.push_back("3,20.," + std::to_string(20 + 10 * i) + ".,1,1.45,3.0,1.,0.,0,0,0,400,5");
        body.push_back("Wiersz " + std::to_string(i));
    }
    ASSERT_TRUE(platform::writeCp1250Lines(folder + "LME.wyd", body).ok());
    ASSERT_TRUE(platform::writeCp1250Lines(folder + "LME1.wyd",
                                           {"3,20.,305.,1,1.45,3.0,1.,0.,0,0,0,400,5", "Stopka"})
                    .ok());
    EngineRun tall = run("-2, 1.0, 0.5, 0.9");
    EXPECT_EQ(tall.resultCode, result::kHeaderTooTall);
    EXPECT_NE(tall.exitStatus, 0);
    EXPECT_TRUE(fs::exists(folder + "$a1.emf"));
    EXPECT_FALSE(fs::exists(folder + "$a1_1.emf"));

    // The body as its own header: the same.
    ASSERT_TRUE(platform::writeCp1250Lines(folder + "LME1.wyd", body).ok());
    fs::remove(folder + "$a1.emf");
    EngineRun self = run("-2, 1.0, 0.5, 0.9");
    EXPECT_EQ(self.resultCode, result::kHeaderTooTall);
    EXPECT_FALSE(fs::exists(folder + "$a1_1.emf"));
}

// The largest picture the engine takes, drawn once on a page, makes a page within what the
// metafile reader takes; drawn three times on one page it would not, and the job is refused.
TEST_F(Imprima, TheLargestPictureFitsOnAPageOnceAndThriceIsRefused)
{
    const std::string picture = folder + "logo.bmp";
    testfiles::writeLargestPicture(picture);
    // A text, then the picture `count` times down the page.
    const auto commands = [&](int count) {
        std::vector<std::string> lines = {"3,20.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5", "Logo"};
        for (int i = 0; i < count; ++i) {
            lines.push_back("5,20.," + std::to_string(100 + 50 * i) + ".,40.,40.");
            lines.push_back(picture);
        }
        ASSERT_TRUE(platform::writeCp1250Lines(folder + "LME.wyd", lines).ok());
    };
    // The page that would be too large is not left. (The report's preview test refuses the
    // clipboard's picture the same way.)
    commands(3);
    EngineRun refused = run("-2, 1.0, 0.5, 0.9");
    EXPECT_EQ(refused.resultCode, result::kCannotCreateOutput);
    EXPECT_NE(refused.exitStatus, 0);
    EXPECT_FALSE(fs::exists(folder + "$a1.emf"));

    commands(1);
    EngineRun once = run("-2, 1.0, 0.5, 0.9");
    EXPECT_GT(once.resultCode, 0);
    ASSERT_TRUE(fs::exists(folder + "$a1.emf"));
    EXPECT_GT(fs::file_size(folder + "$a1.emf"), testfiles::kLargestPicturePixels);
    EXPECT_LE(fs::file_size(folder + "$a1.emf"), kMaxMetafileSize);
}

} // namespace
} // namespace lm::print
