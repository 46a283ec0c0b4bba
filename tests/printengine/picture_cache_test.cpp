#include "printengine/picture_cache.h"

#include "platform/atomic_file.h"
#include "tests/bmp_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

namespace lm::print {
namespace {

namespace fs = std::filesystem;

/// A reading whose picture file has `bytes` bytes, as a reader would hand it out.
BitmapReading readingOf(std::size_t bytes)
{
    BitmapReading r;
    r.opened = true;
    r.image.emplace();
    r.image->file.resize(bytes);
    return r;
}

// Pictures of 10,000 bytes against a budget of 25,000: two are held, never three, whatever the
// little an entry costs besides its picture.
constexpr std::size_t kPicture = 10'000;
constexpr std::size_t kBudget = 25'000;

TEST(PictureCache, ThePictureDrawnLongestAgoGoesFirst)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> drawn; ///< pictures named in turn (no file stands at any)
        std::map<std::string, int> reads;
    };

    const Case cases[] = {
        {"two held", {"a", "b", "a", "b", "a"}, {{"a", 1}, {"b", 1}}},
        // c pushes out b, drawn before a was drawn again.
        {"least recent out", {"a", "b", "a", "c", "a", "b"}, {{"a", 1}, {"b", 2}, {"c", 1}}},
        {"in turn of three", {"a", "b", "c", "a", "b", "c"}, {{"a", 2}, {"b", 2}, {"c", 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> reads;
        PictureCache cache(
            [&](const std::string &path) {
                ++reads[path];
                return readingOf(kPicture);
            },
            kBudget);
        for (const std::string &path : c.drawn) {
            const auto reading = cache.picture(path);
            ASSERT_TRUE(reading && reading->image);
            EXPECT_EQ(reading->image->file.size(), kPicture);
            EXPECT_LE(cache.heldBytes(), kBudget);
        }
        EXPECT_EQ(reads, c.reads);
        EXPECT_GE(cache.heldBytes(), 2 * kPicture);
    }
}

TEST(PictureCache, APictureAboveTheBudgetIsHandedOutAndNotHeld)
{
    std::map<std::string, int> reads;
    PictureCache cache(
        [&](const std::string &path) {
            ++reads[path];
            return readingOf(path == "large" ? kBudget + 1 : kPicture);
        },
        kBudget);
    for (const char *path : {"small", "large", "small", "large"}) {
        SCOPED_TRACE(path);
        const auto reading = cache.picture(path);
        ASSERT_TRUE(reading && reading->image);
        EXPECT_LE(cache.heldBytes(), kBudget);
    }
    // The large one did not push out the small one, which it could not have joined anyway.
    EXPECT_EQ(reads, (std::map<std::string, int>{{"large", 2}, {"small", 1}}));
    EXPECT_EQ(cache.picture("large")->image->file.size(), kBudget + 1);
}

// Two of the largest pictures the engine takes, drawn in turn, are each read once, whatever the
// length of the paths that name them: up to the longest that opens a file.
TEST(PictureCache, TwoOfTheLargestPicturesDrawnInTurnAreEachReadOnce)
{
    for (const std::size_t pathLength : {std::size_t{40}, std::size_t{PATH_MAX - 1}}) {
        SCOPED_TRACE(pathLength);
        // Told apart by their last letter before ".bmp".
        const auto named = [&](char letter) {
            return std::string(pathLength - 5, '/') + letter + ".bmp";
        };
        std::map<char, int> reads;
        PictureCache cache([&](const std::string &path) {
            ++reads[path[path.size() - 5]];
            return readingOf(kMaxBitmapFileSize);
        });
        for (int draw = 0; draw < 8; ++draw) {
            const auto reading = cache.picture(named(draw % 2 ? 'b' : 'a'));
            ASSERT_TRUE(reading && reading->image);
            EXPECT_EQ(reading->image->file.size(), kMaxBitmapFileSize);
            EXPECT_LE(cache.heldBytes(), kPictureCacheBytes);
        }
        EXPECT_EQ(reads, (std::map<char, int>{{'a', 1}, {'b', 1}}));
    }
}

TEST(PictureCache, APictureIsKnownByItsFileNotByItsSpelling)
{
    const std::string folder = std::string(LM_TEST_OUTPUT_DIR) + "/picture_cache/";
    fs::remove_all(folder);
    fs::create_directories(folder + "pic");
    fs::create_directories(folder + "sub");
    const std::string picture = folder + "pic/p.bmp";
    ASSERT_TRUE(platform::writeFileAtomically(picture, "first").ok());
    ASSERT_TRUE(platform::writeFileAtomically(folder + "same.bmp", "first").ok());
    fs::create_symlink(picture, folder + "link.bmp");
    fs::create_directory_symlink("pic", folder + "folder");

    std::vector<std::string> reads;
    PictureCache cache([&](const std::string &path) {
        reads.push_back(path);
        return readBitmapFile(path);
    });
    const std::string spellings[] = {picture,
                                     folder + "./pic/p.bmp",
                                     folder + "pic//p.bmp",
                                     folder + "sub/../pic/p.bmp",
                                     folder + "link.bmp",
                                     folder + "folder/p.bmp",
                                     fs::relative(picture).string()};
    const auto first = cache.picture(picture);
    for (const std::string &path : spellings) {
        SCOPED_TRACE(path);
        EXPECT_EQ(cache.picture(path), first);
    }
    EXPECT_EQ(reads, std::vector<std::string>{picture});
    EXPECT_EQ(first->file, platform::fileIdentity(picture));

    // A file of the same bytes is a picture of its own; a path that opens nothing is known by
    // its spelling.
    const std::string missing = folder + "missing.bmp";
    for (const std::string &path : {folder + "same.bmp", missing, missing})
        cache.picture(path);
    EXPECT_EQ(reads, (std::vector<std::string>{picture, folder + "same.bmp", missing}));
    EXPECT_FALSE(cache.picture(missing)->opened);

    // Another file put in the picture's place is read afresh, by any of its names.
    ASSERT_TRUE(platform::writeFileAtomically(picture, "second").ok());
    const auto second = cache.picture(folder + "link.bmp");
    EXPECT_NE(second->file, first->file);
    EXPECT_EQ(second->file, platform::fileIdentity(picture));
    EXPECT_EQ(cache.picture(picture), second);
    EXPECT_EQ(
        reads,
        (std::vector<std::string>{picture, folder + "same.bmp", missing, folder + "link.bmp"}));
}

} // namespace
} // namespace lm::print

namespace lm::print {
namespace {

// The width of the picture held for `path` now; 0 when none reads.
std::int32_t widthHeld(PictureCache &cache, const std::string &path)
{
    const auto reading = cache.picture(path);
    return reading && reading->image ? reading->image->width : 0;
}

// A file that is not the one read is read anew: one rewritten in place (its device and inode
// the same, as a new file given the inode of one deleted has them), longer or of the same length
// later, and a file put where none stood when the path was read.
TEST(PictureCache, AFileChangedSinceItWasReadIsReadAnew)
{
    const std::string folder = std::string(LM_TEST_OUTPUT_DIR) + "/picture_cache_changed/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto picture = [](std::int32_t width) {
        return testfiles::bmpFile({.width = width, .height = 1}, 16);
    };
    const auto rewriteInPlace = [](const std::string &path, const std::string &bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    };

    struct Case
    {
        const char *name;
        std::function<void(const std::string &)> change;
        std::int32_t widthAfter;
    };

    const Case cases[] = {
        {"rewritten longer",
         [&](const std::string &path) { rewriteInPlace(path, picture(4) + "x"); },
         4},
        // The same length: only its times tell, set a second later than they were.
        {"rewritten to the same length",
         [&](const std::string &path) {
             const auto written = fs::last_write_time(path);
             rewriteInPlace(path, picture(3));
             fs::last_write_time(path, written + std::chrono::seconds(1));
         },
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "p.bmp";
        fs::remove(path);
        rewriteInPlace(path, picture(2));
        int reads = 0;
        PictureCache cache([&](const std::string &p) {
            ++reads;
            return readBitmapFile(p);
        });
        EXPECT_EQ(widthHeld(cache, path), 2);
        EXPECT_EQ(widthHeld(cache, path), 2);
        const auto before = platform::fileIdentity(path);
        c.change(path);
        const auto after = platform::fileIdentity(path);
        ASSERT_TRUE(before && after);
        ASSERT_EQ(after->device, before->device);
        ASSERT_EQ(after->inode, before->inode);
        EXPECT_EQ(widthHeld(cache, path), c.widthAfter);
        EXPECT_EQ(widthHeld(cache, path), c.widthAfter);
        EXPECT_EQ(reads, 2);
        // What is held is the file as it is now, its former reading gone.
        EXPECT_EQ(cache.heldBytes(), fs::file_size(path) + path.size() + kPictureEntryOverhead);
    }

    // A path that opened nothing, then a file put there.
    const std::string late = folder + "late.bmp";
    int reads = 0;
    PictureCache cache([&](const std::string &p) {
        ++reads;
        return readBitmapFile(p);
    });
    EXPECT_EQ(widthHeld(cache, late), 0);
    EXPECT_EQ(widthHeld(cache, late), 0);
    EXPECT_EQ(reads, 1);
    rewriteInPlace(late, picture(5));
    EXPECT_EQ(widthHeld(cache, late), 5);
    EXPECT_EQ(widthHeld(cache, late), 5);
    EXPECT_EQ(reads, 2);
}

} // namespace
} // namespace lm::print
