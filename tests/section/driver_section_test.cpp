// The driver's "section" stage on the installed first LM.cfg.

#include "platform/atomic_file.h"
#include "tests/guarded_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lm::section {
namespace {

// A failed read yields an empty string, so callers can't tell a missing file from an empty one.
std::string Bytes(const std::string &path)
{
    auto bytes = platform::readFileBytes(path);
    return bytes.ok() ? *bytes : std::string();
}

// The number after "name": in the driver's JSON dump.
double Field(const std::string &json, const std::string &name)
{
    // The opening quote keeps ElementCount from matching inside SectionElementCount; the first
    // match wins.
    const auto at = json.find("\"" + name + "\":");
    // An absent field fails both the greater-than-zero checks and the comparison with -1.
    if (at == std::string::npos)
        return -1e30;
    // Skips two quotes and the colon besides the name: 9 + 3 = 12 characters for GrossArea.
    return std::strtod(json.c_str() + at + name.size() + 3, nullptr);
}

TEST(DriverSectionStage, ComputesTheInstalledSectionAndSavesItsSketch)
{
    const std::string dir = std::string(LM_TEST_OUTPUT_DIR) + "/driver_section/";
    // Removes earlier output, so the existence checks below can't pass on files left by a previous
    // run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(
        platform::writeFileAtomically(dir + "LM.cfg", Bytes(std::string(LM_BIN_DIR) + "/LM.cfg")));
    const deadline::GuardedRun r = deadline::runGuarded(
        std::string(LM_BIN_DIR) + "/lamina-driver", {"--until", "section", "--dump", dir}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char *file : {"LMrysrob.bmp",
                             "Opis.lmx",
                             "Geom.lmx",
                             "Geom1.lmx",
                             "Rxry.lmx",
                             "Usztyw.lmy",
                             "Szeroko.lmy"})
        EXPECT_TRUE(std::filesystem::exists(dir + file)) << file;
    const std::string bmp = Bytes(dir + "LMrysrob.bmp");
    // A BMP starts with a 14-byte file header and a 40-byte info header; stopping here also
    // protects the bmp[14] access.
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Low byte of the info header's own size field.
    EXPECT_EQ(static_cast<unsigned char>(bmp[14]), 40u);

    const std::string &json = r.out;
    const double A = Field(json, "GrossArea");
    EXPECT_GT(A, 0) << json.substr(0, 200);
    EXPECT_GT(Field(json, "SecondMomentY"), 0);
    EXPECT_EQ(Field(json, "ShowSectionWindow"), -1);
    EXPECT_GT(Field(json, "ElementCount"), 0);
}

} // namespace
} // namespace lm::section
