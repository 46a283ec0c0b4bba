// The result-language tables installed with the program, read as the program reads them.

#include "app/design/language_tables.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "tests/guarded_run.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace lm::design {
namespace {

const std::string kData = std::string(LM_SOURCE_DIR) + "/data/";
const std::string kSources = std::string(LM_SOURCE_DIR) + "/tools/language_tables/";

constexpr std::size_t kLines = kReportHeadingCount + kReportTextCount;

std::string bytesOf(const std::string &path)
{
    auto bytes = platform::readFileBytes(path);
    return bytes.ok() ? *bytes : std::string();
}

bool endsWith(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

/// Characters as the report prints them: one per code point, since each Polish letter is one
/// byte of the code page in the table.
std::size_t characters(const std::string &utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

struct Table
{
    int code;
    const char *file;
    const char *caption;   // heading 5 without its last character
    const char *knownWord; // a word with letters beyond ASCII, where the language has them
    int knownWordEntry;    // text number holding it
};

class InstalledTable : public ::testing::TestWithParam<Table>
{
protected:
    void SetUp() override
    {
        d.ResultLanguage = static_cast<Int16>(GetParam().code);
        loaded = LoadResultLanguageTables(d, kData, boxes).ok();
    }

    const std::string &text(int i) const { return d.ReportTexts[static_cast<std::size_t>(i)]; }

    const std::string &heading(int i) const
    {
        return d.ReportHeadings[static_cast<std::size_t>(i)];
    }

    DesignData d;
    RecordingMessageBoxes boxes;
    bool loaded = false;
};

TEST_P(InstalledTable, LoadsWithoutAMessageAndFillsEveryEntry)
{
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    EXPECT_EQ(d.LoadedLanguage, GetParam().code);
    EXPECT_EQ(heading(0), "");
    EXPECT_EQ(text(0), "");
    for (int i = 1; i <= kReportHeadingCount; ++i)
        EXPECT_FALSE(heading(i).empty()) << "heading " << i;
    for (int i = 1; i <= kReportTextCount; ++i)
        EXPECT_FALSE(text(i).empty()) << "text " << i;
}

TEST_P(InstalledTable, IsCodePage1250WithCrLfAndExactlyTheLinesRead)
{
    const std::string bytes = bytesOf(kData + GetParam().file);
    ASSERT_FALSE(bytes.empty());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        SCOPED_TRACE("byte " + std::to_string(i));
        if (c == '\r')
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n');
        else if (c == '\n')
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r');
        else
            ASSERT_TRUE(c >= 0x20 && c != 0x7F) << "control byte";
        // The five bytes code page 1250 leaves undefined.
        ASSERT_TRUE(c != 0x81 && c != 0x83 && c != 0x88 && c != 0x90 && c != 0x98);
    }
    ASSERT_TRUE(endsWith(bytes, "\r\n"));
    std::vector<std::string> lines = platform::splitLines(bytes);
    EXPECT_EQ(lines.size(), kLines);
    // A table saved as UTF-8 would still be "valid" bytes; it shows as UTF-8 sequences.
    bool utf8Sequence = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        utf8Sequence = utf8Sequence || ((lead & 0xE0) == 0xC0 && (next & 0xC0) == 0x80);
    }
    EXPECT_FALSE(utf8Sequence) << "the table looks UTF-8 encoded";
}

TEST_P(InstalledTable, IsExactlyWhatItsUtf8SourceGives)
{
    auto source =
        platform::readFileBytes(kSources + std::string(GetParam().file).substr(0, 4) + ".src.txt");
    ASSERT_TRUE(source.ok()) << source.error();
    std::string expected;
    for (const std::string &line : platform::splitLines(*source)) {
        if (line.empty() || line[0] == '#')
            continue;
        ASSERT_GE(line.size(), 2u);
        ASSERT_EQ(line.front(), '"');
        ASSERT_EQ(line.back(), '"');
        expected += platform::utf8ToCp1250(line.substr(1, line.size() - 2)) + "\r\n";
    }
    EXPECT_EQ(bytesOf(kData + GetParam().file), expected)
        << "regenerate with tools/language_tables/generate.py";
}

TEST_P(InstalledTable, TitleAndLettersArriveIntact)
{
    ASSERT_TRUE(loaded);
    const std::string &title = heading(5);
    ASSERT_FALSE(title.empty());
    // The caption drops the last character, so the title ends with one that can go.
    EXPECT_EQ(title.back(), ' ');
    EXPECT_EQ(title.substr(0, title.size() - 1), GetParam().caption);
    const std::string &word = text(GetParam().knownWordEntry);
    EXPECT_NE(word.find(GetParam().knownWord), std::string::npos) << word;
    for (int i = 1; i <= kReportTextCount; ++i)
        EXPECT_EQ(text(i).find("\xEF\xBF\xBD"), std::string::npos) << "text " << i;
}

// The report joins entries with values and with each other; each entry must end or begin so
// that the joined line reads right.
TEST_P(InstalledTable, EntriesFitWhatTheReportJoinsThemWith)
{
    ASSERT_TRUE(loaded);

    struct Join
    {
        bool heading;
        int number;
        const char *begins;
        const char *ends;
    };

    const Join joins[] = {
        {true, 2, "", " "},                            // the steel name follows directly
        {true, 6, "", " "},                            // then the scheme number and ":"
        {false, 8, "", "  "},                          // then "yo = "
        {false, 15, "", " "},                          // then the spacing
        {false, 18, " ", ""},                          // after "N = ... kN"
        {false, 19, " ", ""},    {false, 20, " ", ""}, // after the kc value
        {false, 22, " ", "):"},  {false, 23, " ", "):"},
        {false, 26, "", " "},  // then "B)" or "C)"
        {false, 28, "", "y "}, // My label; Mz label is it less two characters and "z "
        {false, 33, ", ", "= "}, {false, 44, "", "s"}, // the subscript "s" of ss follows
        {false, 45, "", "= "},   {false, 46, "", "= "},
        {false, 47, "", " "},                          // then the category number
        {false, 48, "", " "},                          // then the support symbol
        {false, 55, " ", " "},   {false, 57, "", "V"}, // the subscript "Ed,z" follows
        {false, 63, "", " "},                          // then a flange or support text
        {false, 64, ", ", ":"},  {false, 65, ", ", ":"},
        {false, 66, ", ", ":"},
    };
    for (const Join &j : joins) {
        const std::string &s = j.heading ? heading(j.number) : text(j.number);
        SCOPED_TRACE((j.heading ? "heading " : "text ") + std::to_string(j.number) + ": \"" + s
                     + "\"");
        EXPECT_EQ(s.rfind(j.begins, 0), 0u);
        EXPECT_TRUE(endsWith(s, j.ends));
    }
    // Diagram type A reads like types B and C.
    EXPECT_EQ(text(25), text(26) + "A)");
    // The Mz label of the tube is built from the My label.
    EXPECT_TRUE(endsWith(text(28).substr(0, text(28).size() - 2), "M"));
}

// Labels that share their line with a formula at a fixed place: the label at x = 5 mm, 1.45 mm
// a character; the lateral-torsional formula starts at x = 30 mm and the interaction formulas
// at x = 53.5 mm.
TEST_P(InstalledTable, LabelsBeforeFixedFormulasFitTheirRoom)
{
    ASSERT_TRUE(loaded);
    EXPECT_LE(characters(text(56) + ":"), 17u) << text(56);
    for (int i : {52, 53, 54})
        EXPECT_LE(characters(text(i)), 33u) << text(i);
}

const Table kTables[] = {
    {0, "LMpl.txt", "Wyniki sprawdzenia nośności elementu wg PN-EN 1993-1-3", "środka ścinania", 8},
    {2, "Lmgb.txt", "Member resistance check to EN 1993-1-3", "Shear centre", 8},
    {3, "LMfr.txt", "Vérification de la résistance selon EN 1993-1-3", "Déversement", 56},
    {4, "Lmge.txt", "Tragfähigkeitsnachweis nach EN 1993-1-3", "Wölbwiderstand", 6},
};

INSTANTIATE_TEST_SUITE_P(Languages,
                         InstalledTable,
                         ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<Table> &param) {
                             return std::string(param.param.file).substr(0, 4);
                         });

TEST(InstalledTables, PolishKeepsItsLettersThroughTheCodePage)
{
    DesignData d;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(LoadResultLanguageTables(d, kData, boxes).ok());
    EXPECT_EQ(d.ReportHeadings[2], "Materiał: stal ");
    EXPECT_EQ(d.ReportTexts[56], "Zwichrzenie");
    EXPECT_EQ(d.ReportTexts[57], "Ścinanie:   V");
    EXPECT_EQ(d.ReportTexts[4], "Moment bezwładności");
}

#ifdef LM_HAVE_DRIVER

/// Runs the built program's driver on `folder` with `arguments`; its output files are removed.
deadline::GuardedRun runDriver(const std::string &folder, std::vector<std::string> arguments)
{
    deadline::GuardedRun r = deadline::runGuarded(
        std::string(LM_BIN_DIR) + "/lamina-driver", std::move(arguments), folder);
    platform::removeFile(folder + "out.txt");
    platform::removeFile(folder + "err.txt");
    return r;
}

TEST(InstalledTables, StartUpFindsTheTableWithoutAWarning)
{
    auto dir = platform::createPrivateTemporaryDirectory("lm-language-tables");
    ASSERT_TRUE(dir.ok()) << dir.error();
    const std::string folder = platform::withTrailingSlash(*dir);
    ASSERT_TRUE(platform::writeFileAtomically(folder + "LM.cfg", bytesOf(kData + "LM.cfg")));

    const deadline::GuardedRun r = runDriver(folder, {"--until", "settings", folder});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("tekstów raportu"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("LMpl.txt"), std::string::npos) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    platform::removeFolderShallow(folder);
}

#endif

} // namespace
} // namespace lm::design
