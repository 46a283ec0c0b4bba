/*
 * Checks how a report's headings and texts are loaded from the table of the chosen language.
 * ResultLanguage is the language asked for and LoadedLanguage the one whose words are held; the
 * tests set the first, call LoadResultLanguageTables, then look at both arrays, the codes and the
 * recorded messages. A table that cannot be taken leaves the words already held, or at start gives
 * way to Polish, and the call reports failure either way. Some tests read the test-data folder,
 * others build a scratch folder holding an oversized, misnamed or unreadable table.
 */
#include "app/design/language_tables.h"

#include "platform/atomic_file.h"
#include "scratch_folder.h"
#include "tests/bounded_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lm::design {
namespace {

// The closing slash matters: file names are appended to this folder as they stand.
const std::string kTables = std::string(LM_TEST_DATA_DIR) + "/languages/";

TEST(LanguageTables, FileNamesKeepTheirMixedCase)
{
    EXPECT_STREQ(languageTableFileName(0), "LMpl.txt");
    // Code 1 is a gap among the codes. The short-or-missing test below relies on it as a language
    // without a table.
    EXPECT_EQ(languageTableFileName(1), nullptr);
    EXPECT_STREQ(languageTableFileName(2), "Lmgb.txt");
    EXPECT_STREQ(languageTableFileName(3), "LMfr.txt");
    EXPECT_STREQ(languageTableFileName(4), "Lmge.txt");
    EXPECT_EQ(languageTableFileName(5), nullptr);
}

TEST(LanguageTables, SevenHeadingsThenSeventyThreeTextsEachLineWhole)
{
    DesignData d;
    RecordingMessageBoxes boxes;
    d.ResultLanguage = 0;
    ASSERT_TRUE(LoadResultLanguageTables(d, kTables, boxes));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(d.ReportHeadings[0], "");
    EXPECT_EQ(d.ReportHeadings[1], "Nagłówek 1");
    EXPECT_EQ(d.ReportHeadings[7], "Nagłówek 7");
    EXPECT_EQ(d.ReportTexts[0], "");
    EXPECT_EQ(d.ReportTexts[1], "Tekst 1");
    // Leading blanks, commas and double blanks survive, which they would not if the line were
    // split into fields or trimmed.
    EXPECT_EQ(d.ReportTexts[5], "  a, b,  c");
    EXPECT_EQ(d.ReportTexts[73], "Tekst 73");
    EXPECT_EQ(d.LoadedLanguage, 0);
}

TEST(LanguageTables, SwitchingLanguagesReadsEachTable)
{
    DesignData d;
    RecordingMessageBoxes boxes;
    d.ResultLanguage = 2;
    ASSERT_TRUE(LoadResultLanguageTables(d, kTables, boxes));
    EXPECT_EQ(d.ReportHeadings[5], "Heading 5");
    EXPECT_EQ(d.LoadedLanguage, 2);
    d.ResultLanguage = 0;
    ASSERT_TRUE(LoadResultLanguageTables(d, kTables, boxes));
    EXPECT_EQ(d.ReportHeadings[5], "Nagłówek 5");
    EXPECT_EQ(d.LoadedLanguage, 0);
}

TEST(LanguageTables, AShortOrMissingTableKeepsTheLoadedOne)
{
    DesignData d;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(LoadResultLanguageTables(d, kTables, boxes));
    // Code 1 comes last on purpose: the text compared after the loop is the message left by the
    // final round.
    for (int code : {3, 4, 1}) {
        SCOPED_TRACE(code);
        // Without this the messages of earlier rounds would pile up and the count of one would
        // fail from the second round on.
        boxes.shown.clear();
        d.ResultLanguage = static_cast<Int16>(code);
        EXPECT_FALSE(LoadResultLanguageTables(d, kTables, boxes));
        EXPECT_EQ(d.LoadedLanguage, 0);
        EXPECT_EQ(d.ReportHeadings[1], "Nagłówek 1");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(boxes.shown[0].text,
              "Nie można wczytać tekstów raportu w wybranym języku (kod "
              "języka 1 nie ma tablicy tekstów).\nRaport pozostaje w "
              "języku wczytanym poprzednio.");
}

TEST(LanguageTables, AtStartAMissingTableFallsBackToPolish)
{
    DesignData d;
    d.ResultLanguage = 3; // its table is one line short
    RecordingMessageBoxes boxes;
    // The call still returns false although Polish words get loaded: the result tells whether the
    // language asked for was taken, and ResultLanguage is set back to 0 to match what is held.
    EXPECT_FALSE(LoadResultLanguageTables(d, kTables, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Nie można wczytać tekstów raportu w wybranym języku (plik "
              "LMfr.txt ma 79 wierszy zamiast 80).\nPrzyjęto język polski.");
    EXPECT_EQ(d.ResultLanguage, 0);
    EXPECT_EQ(d.LoadedLanguage, 0);
    EXPECT_EQ(d.ReportTexts[73], "Tekst 73");
}

TEST(LanguageTables, ATableBeyondTheReadersBoundsIsNotTaken)
{
    // The installed Polish table, then blank lines after its 80: read up to the bounds; beyond
    // either, the table is not taken, says why, and at start no other words are there to fall
    // back on.
    auto polish = platform::readFileBytes(std::string(LM_SOURCE_DIR) + "/data/LMpl.txt");
    ASSERT_TRUE(polish.ok());
    for (const auto &c : testfiles::boundCases(kLanguageTableBounds, *polish)) {
        SCOPED_TRACE(c.name);
        test::ScratchFolder folder;
        ASSERT_TRUE(platform::writeFileAtomically(
            folder.file("LMpl.txt"), testfiles::paddedFile(*polish, c.lines, c.bytes)));
        DesignData d;
        d.ResultLanguage = 0;
        RecordingMessageBoxes boxes;
        EXPECT_EQ(LoadResultLanguageTables(d, folder.path(), boxes).ok(), c.reads);
        if (c.reads) {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(d.LoadedLanguage, 0);
            // The installed table's wording may change, so the last text is checked for being
            // there and not for its words.
            EXPECT_FALSE(d.ReportTexts[73].empty());
            continue;
        }
        const std::string path = folder.file("LMpl.txt");
        // A case over the line bound expects the line reason, even if its bytes are over too; the
        // size reason is expected where the bytes alone are too many.
        const std::string reason = c.lines > kLanguageTableBounds.maxLines
                                       ? "plik " + path + " ma więcej wierszy niż 1024"
                                       : "plik " + path + " jest większy niż 64 KiB";
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].text,
                  "Nie można wczytać tekstów raportu w wybranym języku (" + reason
                      + ").\nRaport nie będzie miał tekstów.");
        EXPECT_TRUE(d.ReportTexts[73].empty());
    }
}

TEST(LanguageTables, TheNameMustMatchItsCase)
{
    test::ScratchFolder folder;
    auto english = platform::readFileBytes(kTables + "Lmgb.txt");
    ASSERT_TRUE(english.ok());
    // The content is good and just the second letter's case differs, so a refusal can come from
    // the name alone. This needs a file system that tells the two names apart.
    ASSERT_TRUE(platform::writeFileAtomically(folder.file("LMgb.txt"), *english));
    DesignData d;
    d.ResultLanguage = 2;
    RecordingMessageBoxes boxes;
    EXPECT_FALSE(LoadResultLanguageTables(d, folder.path(), boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("brak pliku Lmgb.txt"), std::string::npos);
}

TEST(LanguageTables, ATableThatIsNoFileIsSaidInPolishWithItsPath)
{
    test::ScratchFolder folder;
    // A folder under the table's name exists but cannot be read as a file, so the message must
    // differ from the one for a missing file.
    ASSERT_TRUE(std::filesystem::create_directory(folder.file("LMpl.txt")));
    DesignData d;
    RecordingMessageBoxes boxes;
    EXPECT_FALSE(LoadResultLanguageTables(d, folder.path(), boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Nie można wczytać tekstów raportu w wybranym języku (w miejscu pliku "
                  + folder.file("LMpl.txt") + " jest folder).\nRaport nie będzie miał tekstów.");
}

} // namespace
} // namespace lm::design
