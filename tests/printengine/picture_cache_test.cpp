#include "printengine/picture_cache.h"

#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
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
