/*
 * Runs the gross-section calculation on fixture profiles and checks the trace files it leaves on
 * disk, the message about files that cannot be written, and the label texts formed from its
 * result. A test prepares an emptied folder, passes it to RunGrossSection with the section data
 * and a recorder for messages, then reads the files back as lines. The folder must be ready before
 * the run, and FormatSectionLabels needs the fibres the run returns.
 */
#include "app/design/number_format.h"
#include "app/section/gross_section.h"
#include "app/section/section_labels.h"
#include "platform/text_file.h"
#include "section_fixtures.h"
#include "tests/trace_file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lm::section {
namespace {

// Clears what an earlier run left, so a file found here was written by the present test and a
// check for a missing file means something. The slash at the end lets callers append bare file
// names.
std::string Folder(const std::string &name)
{
    const std::string f = std::string(LM_TEST_OUTPUT_DIR) + "/section_traces_" + name + "/";
    std::filesystem::remove_all(f);
    std::filesystem::create_directories(f);
    return f;
}

// A file that cannot be read gives no lines, just as an empty one does, so a test has to assert on
// the size before it indexes.
std::vector<std::string> Lines(const std::string &path)
{
    auto lines = platform::readCp1250Lines(path);
    return lines ? *lines : std::vector<std::string>{};
}

// The expected texts are written with a decimal point, so the separator is held at '.' for the
// length of each test.
class SectionTraces : public ::testing::Test
{
protected:
    design::ScopedDecimalSeparator separator{'.'};
};

TEST_F(SectionTraces, GeometryListingOfALippedChannel)
{
    const std::string folder = Folder("c");
    auto dd = testing::MakeSection({.code = 6, .h = 200, .b = 60, .c = 20, .t = 2, .r = 3});
    design::RecordingMessageBoxes messages;
    RunGrossSection(*dd, messages, folder);
    const auto geom1 = Lines(folder + "Geom1.lmx");
    ASSERT_EQ(geom1.size(), 9u);
    // Mid-line coordinates of the lip: x = 60 - 2 = 58. The bend's mid-line radius is 3 + 2/2 = 4,
    // so the lip ends at 200 - 2 - 4 = 194; its length is 20 - 2 - 3 = 15, so it starts at 179.
    // The last number is its heading, pi/2.
    EXPECT_EQ(geom1[0], "Pro  58.0000   179.0000   58.0000   194.0000   1.5708   ");
    EXPECT_EQ(geom1[1].substr(0, 5), "Luk  ");
    EXPECT_EQ(Lines(folder + "Geom2.lmx").size(), 9u);
    const auto widths = Lines(folder + "Szeroko.lmy");
    ASSERT_EQ(widths.size(), 3u);
    // The 50 is the flange's 60 less a corner of 2 + 3 at each end, the 4 the mid-line radius: 50
    // + 5.657 = 55.657.
    EXPECT_EQ(widths[0], "55.66mm"); // 50 + 2 * 4 sin 45
    const auto groups = Lines(folder + "Usztyw.lmy");
    ASSERT_EQ(groups.size(), 2u);
    // rfind from position 0 can match only at the start, so a result of 0 means the line begins
    // with this text; the computed values after it are not compared.
    EXPECT_EQ(groups[0].rfind("Usztywnienie 1Elementy 1...2  A=", 0), 0u) << groups[0];
    const auto walls = Lines(folder + "Geom_dod.lmy");
    EXPECT_EQ(walls.size(), 3u);
    const auto rxry = Lines(folder + "Rxry.lmx");
    ASSERT_FALSE(rxry.empty());
    EXPECT_EQ(rxry[0], "x1   y1   x2   y2   kat");
    EXPECT_EQ(rxry[1].rfind("prosta", 0), 0u);
    EXPECT_EQ(rxry[2].rfind("Calki do rx, ry: ", 0), 0u);
    EXPECT_EQ(rxry[3].rfind("Odc. łuku: ", 0), 0u);
    // One line per chord or straight element and one after each: 5 straight, 4 bends of 22.
    EXPECT_EQ(rxry.size(), 1u + 2 * (5 + 4 * 22));
    EXPECT_FALSE(std::filesystem::exists(folder + "Gorny.lmx"));

    const auto flange = Lines(folder + "Sztypas.lmx");
    ASSERT_FALSE(flange.empty());
    EXPECT_EQ(flange[0].rfind("Pole pasa ", 0), 0u);
    EXPECT_EQ(flange.back().rfind("Mniejszy wskaźnik Wzf pasa: ", 0), 0u);

    // Opis.lmx and Geom.lmx belong to the window's OK, not to the run, hence this separate call.
    ASSERT_TRUE(WriteSectionOkTraces(*dd, folder).empty());
    const auto opis = Lines(folder + "Opis.lmx");
    ASSERT_EQ(opis.size(), 9u);
    EXPECT_EQ(opis[0], "0    1    0    1    0    0    ");
    EXPECT_EQ(Lines(folder + "Geom.lmx").size(), 9u);
}

TEST_F(SectionTraces, PairWritesItsBranchesAndTheTubeNoFlangePart)
{
    const std::string folder = Folder("pair");
    auto dd = testing::MakeSection({.code = 14, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
    design::RecordingMessageBoxes messages;
    RunGrossSection(*dd, messages, folder);
    EXPECT_EQ(Lines(folder + "Geom2.lmx").size(), 18u);
    const auto top = Lines(folder + "Gorny.lmx");
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top[0].rfind("Luk", 0), 0u);
    EXPECT_EQ(top.back().rfind("Prosta", 0) == 0 || top.back().rfind("Po prostej Jyys1=", 0) == 0,
              true);
    EXPECT_FALSE(Lines(folder + "Dolny.lmx").empty());

    // A second folder, or the pair's files could be taken for the tube's when Sztypas.lmx is
    // checked to be absent.
    const std::string tubeFolder = Folder("tube");
    auto tube = testing::MakeSection({.code = 12, .h = 150, .b = 100, .t = 4, .r = 4});
    RunGrossSection(*tube, messages, tubeFolder);
    EXPECT_FALSE(std::filesystem::exists(tubeFolder + "Sztypas.lmx"));
    EXPECT_EQ(Lines(tubeFolder + "Szeroko.lmy").size(), 4u);
}

// A trace file that cannot be written is said when the run ends, in one message with every such
// file and why, as the calculation run says its own; the others are written, and the section
// goes on to its window. The Z profile's stop says what was written up to it.
TEST_F(SectionTraces, TheFilesThatCannotBeWrittenAreSaidInOneMessageWithTheirCause)
{
    const struct
    {
        const char *what;
        testing::Dims dims;
        std::vector<const char *> folders; ///< in the order the run writes them
        bool completed;
    } cases[] = {
        {"a lipped channel, every file",
         {.code = 6, .h = 200, .b = 60, .c = 20, .t = 2, .r = 3},
         testfiles::kGrossSectionTraceFiles,
         true},
        {"a pair, its branches",
         {.code = 14, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3},
         {"Gorny.lmx", "Dolny.lmx"},
         true},
        {"the tube, one file",
         {.code = 12, .h = 150, .b = 100, .t = 4, .r = 4},
         {"Szeroko.lmy"},
         true},
        {"the Z profile's stop",
         {.code = 10, .h = 100, .b = 120, .c = 40, .D = 120, .t = 3},
         {"Geom1.lmx", "Rxry.lmx"},
         false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = Folder("unwritten");
        // A folder under the file's name makes the write fail whatever rights the tests run with,
        // and gives the one cause the message is expected to quote.
        for (const char *name : c.folders)
            ASSERT_TRUE(std::filesystem::create_directory(folder + name));
        auto dd = testing::MakeSection(c.dims);
        design::RecordingMessageBoxes messages;
        const GrossSectionResult result = RunGrossSection(*dd, messages, folder);
        EXPECT_EQ(result.completed, c.completed);
        EXPECT_TRUE(result.tracesUnwritten);
        std::string expected;
        // Joined by CRLF with none after the last line, so the order of c.folders has to be the
        // order of writing: for the pair, Gorny.lmx, then Dolny.lmx.
        for (const char *name : c.folders)
            expected += (expected.empty() ? "" : "\r\n") + ("Nie można zapisać pliku " + folder)
                        + name + " (w miejscu pliku jest folder)";
        ASSERT_FALSE(messages.shown.empty());
        // Taking the last message and counting by title lets a run show others before it, as long
        // as just one is titled UWAGA!.
        const design::Message &said = messages.shown.back();
        EXPECT_EQ(said.title, "UWAGA!");
        EXPECT_EQ(said.icon, design::MessageIcon::Exclamation);
        EXPECT_EQ(said.text, expected);
        EXPECT_EQ(std::count_if(messages.shown.begin(),
                                messages.shown.end(),
                                [](const design::Message &m) { return m.title == "UWAGA!"; }),
                  1);
        // The files every profile writes before the Z profile's stop.
        for (const std::string name : {"Geom1.lmx", "Geom2.lmx", "Geom_dod.lmy", "Rxry.lmx"}) {
            // name is a std::string so that find compares the text; two char pointers would be
            // compared by address.
            const bool failed =
                std::find(c.folders.begin(), c.folders.end(), name) != c.folders.end();
            EXPECT_EQ(std::filesystem::is_regular_file(folder + name), !failed) << name;
        }
    }

    // Written whole, nothing is said.
    auto dd = testing::MakeSection({.code = 6, .h = 200, .b = 60, .c = 20, .t = 2, .r = 3});
    design::RecordingMessageBoxes messages;
    EXPECT_FALSE(RunGrossSection(*dd, messages, Folder("written")).tracesUnwritten);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SectionTraces, LabelsOfTheSectionWindow)
{
    auto zed = testing::MakeSection(
        {.code = 10, .h = 200, .b = 70, .c = 20, .D = 60, .t = 2, .r = 3, .alphaDeg = 30});
    design::RecordingMessageBoxes messages;
    const auto result = RunGrossSection(*zed, messages, Folder("labels"));
    const auto z = FormatSectionLabels(*zed, result.fibres);
    EXPECT_EQ(z.lblixy.rfind("Promienie bezwładności: iy ' = ", 0), 0u) << z.lblixy;
    EXPECT_NE(z.lblixy.find(" mm   iz' = "), std::string::npos);
    // The product moment, not a polar one.
    EXPECT_EQ(z.lblJxy.rfind("Moment dewiacji Iyz =", 0), 0u) << z.lblJxy;

    auto tube = testing::MakeSection({.code = 12, .h = 150, .b = 100, .t = 4, .r = 4});
    const auto tr = RunGrossSection(*tube, messages, Folder("labels"));
    const auto t = FormatSectionLabels(*tube, tr.fibres);
    // Comparing the last eight characters leaves the padding before the number free to change.
    EXPECT_EQ(t.lblIw.substr(t.lblIw.size() - 8), "0.00 cm6") << t.lblIw;
    EXPECT_NE(t.lblixy.find(" mm   iz = "), std::string::npos);
    // Outer faces of the tube: half the outer dimensions about the centre.
    EXPECT_EQ(t.Label2[0], "ymin = -50.0 mm");
    EXPECT_EQ(t.Label2[3], "zmax = 75.0 mm");
}

} // namespace
} // namespace lm::section
