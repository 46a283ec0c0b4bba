// The most a page or the clipboard's picture may hold, with a bound of the test's own so that the
// pictures stay small: a metafile reaches its bound exactly, one byte more is refused with the
// code of a metafile that cannot be made, and no file is left for a page or picture not made.

#include "platform/atomic_file.h"
#include "printengine/emf/emf_outputs.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/emf/metafile_clipboard.h"
#include "printengine/emf_page_name.h"
#include "printengine/renderer.h"
#include "test_support.h"
#include "tests/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace lm::print {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSide = 64;
/// 64 rows of 64 pixels of 3 bytes: rows of 192 bytes, a multiple of 4 with no padding.
constexpr std::size_t kPixelBytes = std::size_t{kSide} * kSide * 3;
/// What one such picture adds to a metafile: EMR_STRETCHDIBITS is 80 bytes before its bitmap
/// information, which is the 40-byte BITMAPINFOHEADER alone for 24-bit pixels, then the pixels.
constexpr std::size_t kPictureRecord = 80 + 40 + kPixelBytes;

/// A 24-bit BMP of kSide × kSide pixels.
std::string pictureFile()
{
    return testfiles::bmpFile({.width = kSide, .height = kSide}, kPixelBytes, '\x5A');
}

class MetafileSize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testing::outputFolder("metafile_size");
        picture = folder + "obraz.bmp";
        ASSERT_TRUE(platform::writeFileAtomically(picture, pictureFile()).ok());
    }

    /// Where the output goes: the first EMF page, or the clipboard's file.
    std::string outputPath(OutputKind output) const
    {
        return output == OutputKind::EmfPages ? folder + "$a1.emf" : metafileClipboardPath(folder);
    }

    /// A text, then the picture at each of `pictures` ('P' the picture, 'M' a missing one, '|'
    /// a new page), rendered onto the real back end with `bound`; the result code.
    int render(OutputKind output, std::string_view pictures, std::size_t bound)
    {
        std::vector<std::string> lines = {"3,20.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5", "Rysunek"};
        int y = 40;
        for (const char c : pictures) {
            if (c == '|') {
                lines.push_back("10");
                continue;
            }
            lines.push_back("5,20.," + std::to_string(y) + ".,30.,30.");
            lines.push_back(c == 'P' ? picture : folder + "brak.bmp");
            y += 40;
        }
        std::unique_ptr<Device> device;
        if (output == OutputKind::EmfPages) {
            // As the output is opened: the first page's file stands from the start.
            EXPECT_TRUE(platform::writeFileAtomically(outputPath(output), blankEmfPage()).ok());
            device = makeEmfPageDevice(outputPath(output), bound);
        } else {
            device = makeMetafileClipboardDevice(outputPath(output), bound);
        }
        RenderJob job;
        job.output = output;
        job.mar_h = job.mar_hr = job.mar_v = 0;
        job.mainLines = std::move(lines);
        Trace trace;
        return renderCommandFile(*device, std::move(job), {}, trace).i_ret;
    }

    static std::size_t sizeOf(const std::string &path)
    {
        return fs::exists(path) ? static_cast<std::size_t>(fs::file_size(path)) : 0;
    }

    std::string folder;
    std::string picture;
};

TEST_F(MetafileSize, AMetafileReachesItsBoundExactlyAndOneByteMoreIsRefused)
{
    for (const OutputKind output : {OutputKind::EmfPages, OutputKind::Clipboard}) {
        SCOPED_TRACE(output == OutputKind::EmfPages ? "EMF pages" : "clipboard");
        const std::string path = outputPath(output);
        // The same drawing without the picture, whose file is missing.
        ASSERT_GT(render(output, "M", kMaxMetafileSize), 0);
        const std::size_t withPicture = sizeOf(path) + kPictureRecord;

        ASSERT_GT(render(output, "P", withPicture), 0);
        EXPECT_EQ(sizeOf(path), withPicture);
        const platform::Result<std::string> bytes = platform::readFileBytes(path);
        ASSERT_TRUE(bytes);
        const platform::Result<EmfDocument> doc = EmfDocument::parse(*bytes);
        ASSERT_TRUE(doc) << doc.error();
        EXPECT_EQ(std::count_if(doc->records().begin(),
                                doc->records().end(),
                                [](const EmfRecord &r) { return r.type() == kEmrStretchDibits; }),
                  1);
        EXPECT_EQ(doc->records().front().u32(48).value_or(0), withPicture); // nBytes

        // One byte less: no page, and not even the picture of the run before.
        EXPECT_EQ(render(output, "P", withPicture - 1), result::kCannotCreateOutput);
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(MetafileSize, APictureRepeatedFitsOnePerPageButNotTwiceOnOne)
{
    // The bound of a page with the text and one picture.
    ASSERT_GT(render(OutputKind::EmfPages, "M", kMaxMetafileSize), 0);
    const std::size_t bound = sizeOf(outputPath(OutputKind::EmfPages)) + kPictureRecord;
    const std::string page1 = emfPagePath(folder + "$a1.emf", 1);
    const std::string page2 = emfPagePath(folder + "$a1.emf", 2);

    struct Case
    {
        OutputKind output;
        const char *pictures;
        bool done;
        std::vector<std::string> left; ///< the metafiles left, each within the bound
    };

    const Case cases[] = {
        {OutputKind::EmfPages, "P|P|P", true, {folder + "$a1.emf", page1, page2}},
        // The second page would pass it: the first page stays, the second is not left.
        {OutputKind::EmfPages, "P|PP", false, {folder + "$a1.emf"}},
        {OutputKind::EmfPages, "PP|P", false, {}},
        // The clipboard's picture holds the whole run: a new page is no relief.
        {OutputKind::Clipboard, "P|P", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pictures);
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".emf")
                fs::remove(entry.path());
        const int code = render(c.output, c.pictures, bound);
        if (c.done)
            EXPECT_GT(code, 0);
        else
            EXPECT_EQ(code, result::kCannotCreateOutput);
        std::vector<std::string> left;
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".emf")
                left.push_back(entry.path().string());
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected = c.left;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
        for (const std::string &page : left) {
            EXPECT_LE(sizeOf(page), bound) << page;
            const platform::Result<std::string> bytes = platform::readFileBytes(page);
            ASSERT_TRUE(bytes);
            EXPECT_TRUE(EmfDocument::parse(*bytes)) << page;
        }
    }
}

} // namespace
} // namespace lm::print
