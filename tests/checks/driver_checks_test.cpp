// The driver's "checks" stage end to end: lamina-driver on a scratch folder with the installed
// settings (a lipped channel whose first scheme carries a transverse load, so LM_CorMom opens).

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "tests/guarded_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lm::checks {
namespace {

// Runs the installed-style driver binary as a separate process and judges it from outside, by exit
// status, captured output and the files left in its folder. SetUp makes the directories, a test
// may place an edited LM.cfg there with writeSettings, runDriver then passes scripted dialog
// answers, and the expectations read out, err and the folder. Both strings hold the latest run
// only, while the folder keeps its files from one run to the next within a test. The tests expect
// status 0 for a completed run, 1 for one stopped at a dialog and 2 for answers that are refused.
class DriverChecksTest : public ::testing::Test
{
protected:
    // LM_BIN_DIR must be a string literal macro supplied by the build, as must LM_SOURCE_DIR
    // further down; the tests locate the binary and the installed data through them and not
    // through the working directory.
    const std::string driver = std::string(LM_BIN_DIR) + "/lamina-driver";
    std::string folder;  ///< the program folder the driver works in
    std::string scratch; ///< answers and captured output
    // Overwritten by every runDriver call, so a value needed across two runs has to be copied
    // first, as the close box test does with backErr.
    std::string out, err;

    void SetUp() override
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-driver-checks");
        folder = dir.ok() ? dir.value() : platform::systemTemporaryDirectory();
        // A second directory keeps the answers file and the captured output apart from the program
        // folder, where tests check which files the driver did or did not write.
        auto other = platform::createPrivateTemporaryDirectory("lm-driver-checks-io");
        scratch = other.ok() ? other.value() : folder;
    }

    void TearDown() override
    {
        platform::removeFolderShallow(folder);
        platform::removeFolderShallow(scratch);
    }

    /// Runs the driver with `args`, guarded against a run that never ends.
    int runDriver(std::vector<std::string> args, const std::string &answers = {})
    {
        // Empty answers mean that no --answers option is passed at all, which is not the same as
        // passing an empty file.
        if (!answers.empty()) {
            // File names are appended to the directory strings with no separator, here and in the
            // tests, so both strings have to end in one.
            const std::string path = scratch + "run.answers";
            EXPECT_TRUE(platform::writeFileAtomically(path, answers).ok());
            args.insert(args.end(), {"--answers", path});
        }
        // The program folder is the positional argument and goes last, after the options and the
        // optional answers path.
        args.push_back(folder);
        // The leak check of a sanitizer build is turned off because its report would add lines to
        // standard error and could change the exit status, and the tests compare both. In a build
        // without the sanitizer the variable has no effect.
        deadline::GuardedRun r = deadline::runGuarded(
            driver, std::move(args), scratch, {{"ASAN_OPTIONS", "detect_leaks=0"}});
        out = std::move(r.out);
        err = std::move(r.err);
        return r.status;
    }

    static std::string textOf(const std::string &path)
    {
        // A file that is missing or unreadable gives an empty string, so comparing two results
        // proves something only if the file was there before the run; the callers write LM.cfg
        // first.
        auto bytes = platform::readFileBytes(path);
        return bytes.ok() ? *bytes : std::string();
    }

    bool dumped(const std::string &fragment) const
    {
        // A plain substring search in the dump. Fragments such as "TransverseLoad":[0,2.5, start
        // with element 0, which is not a scheme, so the number after the first comma belongs to
        // scheme 1. The trailing comma pins the whole number: 2.5 matches but 2.55 does not.
        return out.find(fragment) != std::string::npos;
    }

    /// The installed settings into the program folder, with `lines` (1-based) replaced.
    void writeSettings(const std::vector<std::pair<int, std::string>> &lines)
    {
        // Each call starts again from the installed file, so edits made for an earlier row, or
        // settings saved by an earlier run, do not carry over. An empty list of lines simply puts
        // the installed settings back.
        auto installed = platform::readFileBytes(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
        ASSERT_TRUE(installed.ok());
        std::string cfg = *installed;
        for (const auto &[number, text] : lines) {
            // The walk restarts at the top for every edit, since an earlier replacement may have
            // changed the length of the text. Line numbers stay valid in whatever order the edits
            // come, as long as no replacement text contains a line break.
            std::size_t at = 0;
            for (int line = 1; line < number; ++line)
                at = cfg.find("\r\n", at) + 2;
            // Only the text up to the CR LF is replaced; the line end itself stays, which keeps
            // the line count the same.
            cfg.replace(at, cfg.find("\r\n", at) - at, text);
        }
        ASSERT_TRUE(platform::writeFileAtomically(folder + "LM.cfg", cfg).ok());
    }

    /// The last line the driver wrote to standard error.
    std::string lastErrorLine() const
    {
        // Leaves out one final newline, if there is one. For "abc\ndef\n" the size is 8 and end
        // becomes 7, just after the f.
        const std::size_t end = err.empty() || err.back() != '\n' ? err.size() : err.size() - 1;
        // Searches backwards from the character before end, so the newline already left out is not
        // found again. In the same example the search starts at 6 and finds 3, and the result is
        // the three characters from 4. The zero case avoids subtracting from an empty range.
        const std::size_t start = err.rfind('\n', end == 0 ? 0 : end - 1);
        // With a single line there is no earlier newline and start is npos; start + 1 then wraps
        // to 0, so the count is end and the whole line is returned.
        return err.substr(start == std::string::npos ? 0 : start + 1, end - (start + 1));
    }
};

// Settings lines: 7 and 9 make the member a tube, 46 ticks the support check, 47 braces the
// member (a distributed load then opens LM_CorMSt).
const std::pair<int, std::string> kTubeSection = {7, "2000   1000   0   0   0   0   0"};
// Goes together with kTubeSection: every test here that wants a tube replaces both lines.
const std::pair<int, std::string> kTubeCode = {9, " 12 "};
const std::pair<int, std::string> kSupportsTicked = {46, " 10           Kod_podparcia"};
const std::pair<int, std::string> kBraced = {47, " 1             2000         Stezenia"};

TEST_F(DriverChecksTest, ChecksStageDumpsFiniteCheckValues)
{
    // Checked first so that a binary that was not built is reported by its path and not as an odd
    // exit status.
    ASSERT_TRUE(platform::fileExists(driver)) << driver;
    ASSERT_EQ(runDriver({"--until", "checks", "--schemes", "3", "--dump"}), 0) << err;
    // The ChiY fragment ends in "0." on purpose: a factor that was not computed is dumped as a
    // bare 0 and an unreduced one starts with 1, so only a value strictly between them matches.
    // The ShearResistance fragment checks only that the field is present. LtbMethod must be 1 for
    // scheme 1 when no answer chooses another.
    for (const char *field : {"\"ChiY\":[0,0.", "\"ShearResistance\":[0,", "\"LtbMethod\":[0,1,"})
        EXPECT_TRUE(dumped(field)) << field;
    // A value that is not finite would be written as null.
    EXPECT_FALSE(dumped("null"));
    // This file serves as the trace of the checks stage: the tests that stop earlier expect it to
    // be absent.
    EXPECT_TRUE(platform::fileExists(folder + "Scinanie.lmx"));
}

TEST_F(DriverChecksTest, EffectiveStageLeavesTheChecksOut)
{
    // Stopping one stage earlier is still a completed run, hence status 0. The dump still lists
    // ChiY, with all seven elements at zero, which separates "not computed" from "field not
    // dumped".
    ASSERT_EQ(runDriver({"--until", "effective", "--dump"}), 0) << err;
    EXPECT_TRUE(dumped("\"ChiY\":[0,0,0,0,0,0,0]"));
    EXPECT_FALSE(platform::fileExists(folder + "Scinanie.lmx"));
}

TEST_F(DriverChecksTest, AnswersNameTheDataModelFields)
{
    // A refused Mcr, then the next set of answers: method 0 with 12,5 kNm.
    const std::string answers = "LM_CorMom.method = 0\n"
                                "LM_CorMom.CriticalMoment = 0.01\n"
                                "LM_CorMom.CriticalMoment = 12,5\n";
    // Status 0 shows that a refused value does not end the run while answers remain. The repeated
    // key opens the second set, and method 0 from the first set still holds, as the LtbMethod
    // fragment confirms.
    ASSERT_EQ(runDriver({"--until", "checks", "--dump"}, answers), 0) << err;
    // The decimal comma of the answer comes out as a point in the dump. Only the first 200
    // characters are printed on failure, to keep the message readable.
    EXPECT_TRUE(dumped("\"CriticalMoment\":[0,12.5,")) << out.substr(0, 200);
    EXPECT_TRUE(dumped("\"LtbMethod\":[0,0,"));
    EXPECT_NE(err.find("Musisz podać wartość Momentu krytycznego Mcr"), std::string::npos) << err;
}

TEST_F(DriverChecksTest, BackInTheLtbDialogStopsTheRun)
{
    // Nothing is wrong with this answer, so the status is 1, a run stopped by the user, and not
    // the 2 given for answers that are refused.
    EXPECT_EQ(runDriver({"--until", "checks"}, "LM_CorMom.button = back\n"), 1);
    EXPECT_FALSE(platform::fileExists(folder + "Scinanie.lmx"));
}

TEST_F(DriverChecksTest, CloseBoxOfTheTubesMzDialogStopsTheRunAsBackDoes)
{
    writeSettings({kTubeSection, kTubeCode});
    // Taken once before the loop: neither button may touch the file, so the second pass must still
    // find the same bytes.
    const std::string before = textOf(folder + "LM.cfg");
    std::string backErr;
    // The order matters: "back" runs first and its standard error becomes the reference that
    // "close" has to match exactly.
    for (const char *button : {"back", "close"}) {
        SCOPED_TRACE(button);
        // A moment typed before the close box is not taken either.
        const std::string answers =
            std::string("LM_MzRHS.MomentZEnd1 = 3\nLM_MzRHS.button = ") + button + "\n";
        EXPECT_EQ(runDriver({"--until", "checks"}, answers), 1) << err;
        EXPECT_FALSE(platform::fileExists(folder + "Wytrzyma.lmx"));
        EXPECT_FALSE(platform::fileExists(folder + "Wyniki.txt"));
        EXPECT_EQ(textOf(folder + "LM.cfg"), before); // the exit did not run
        // An empty backErr marks the first pass, so the comparison relies on the back run having
        // written something to standard error.
        if (backErr.empty())
            backErr = err;
        else
            EXPECT_EQ(err, backErr);
    }
}

// The tube's Mz comes from its own dialog: the exit keeps what was typed there, not the value the
// main window's hidden Mz box showed at start-up.
TEST_F(DriverChecksTest, TheTubesMzTypedInItsDialogSurvivesTheExit)
{
    writeSettings({kTubeSection, kTubeCode, {10, "0   0   20   0   0"}});
    EXPECT_EQ(
        runDriver({"--until", "checks"}, "LM_MzRHS.MomentZEnd1 = 3\nLM_MzRHS.MomentZEnd2 = 4\n"), 0)
        << err;
    auto lines = platform::readCp1250Lines(folder + "LM.cfg");
    ASSERT_TRUE(lines.ok());
    // An assertion and not an expectation, because elements 9 and 53 are read next and a shorter
    // file would put them out of range.
    ASSERT_EQ(lines->size(), 65u);
    EXPECT_EQ((*lines)[9], "0   0   30   0   0") << "Mz.1 in tenths";
    EXPECT_EQ((*lines)[53].substr(0, 4), "4.00") << (*lines)[53];
}

// A text that is no number, or a number beyond a real, typed into a box of any run dialog is
// refused with its one message; the dialog's next set of answers, with the value corrected,
// goes on to the end of the checks.
TEST_F(DriverChecksTest, WhatIsNoNumberOfItsBoxIsRefusedOnceAndTheNextAnswersGoOn)
{
    // Each row is one complete run: a bad value, then the same key with a good one, the settings
    // that make the dialog open, and what must show afterwards.
    struct Row
    {
        const char *answers;
        std::vector<std::pair<int, std::string>> settings;
        const char *message; ///< the message's line on standard error
        const char *dumped;  ///< what the corrected answer left
    };

    const std::pair<int, std::string> kTubeSupports[] = {kTubeSection, kTubeCode, kSupportsTicked};
    // Ticking the support check on a tube brings up LME_Podpar, whereas the rows with the channel
    // and the same tick answer LME_Podpar0.
    const std::vector<std::pair<int, std::string>> tubeSupports(std::begin(kTubeSupports),
                                                                std::end(kTubeSupports));
    // Text such as abc and an oversized number take different paths to refusal, hence the two
    // message forms. 1e40 lies past the largest 32-bit float, about 3.4e38. The kc rows name no
    // method because the one in force by default already takes the factor, while the Mcr rows must
    // choose method 0 first.
    const Row rows[] = {
        {"LM_SkrB.TransverseLoad = abc\nLM_SkrB.TransverseLoad = 2,5\n",
         {},
         "UWAGA! | Obciążenie miarodajne qz (1. schemat obc.): podany ciąg znaków nie tworzy "
         "liczby.",
         "\"TransverseLoad\":[0,2.5,"},
        {"LM_SkrB.TransverseLoad = 1e40\nLM_SkrB.TransverseLoad = 2,5\n",
         {},
         "Przypadek obc. 1 | Obciążenie miarodajne qz (1. schemat obc.) musi leżeć w przedziale "
         "od -10000 do 10000 (kN/m lub kN).",
         "\"TransverseLoad\":[0,2.5,"},
        {"LM_SkrB.LoadEccentricity = abc\nLM_SkrB.LoadEccentricity = 15\n",
         {},
         "UWAGA! | Mimośród obciążenia e (1. schemat obc.): podany ciąg znaków nie tworzy liczby.",
         "\"LoadEccentricity\":[0,15,"},
        {"LM_SkrB.LoadEccentricity = -1e40\nLM_SkrB.LoadEccentricity = 15\n",
         {},
         "Przypadek obc. 1 | Mimośród obciążenia e (1. schemat obc.) musi leżeć w przedziale od "
         "-1000 do 1000 mm.",
         "\"LoadEccentricity\":[0,15,"},
        {"LM_CorMom.method = 0\nLM_CorMom.CriticalMoment = abc\nLM_CorMom.CriticalMoment = 12,5\n",
         {},
         "UWAGA! | Moment krytyczny Mcr: podany ciąg znaków nie tworzy liczby.",
         "\"CriticalMoment\":[0,12.5,"},
        {"LM_CorMom.method = 0\nLM_CorMom.CriticalMoment = 1e40\nLM_CorMom.CriticalMoment = 12,5\n",
         {},
         "UWAGA! | Moment krytyczny Mcr musi leżeć w przedziale od 0.05 do 100000 kNm.",
         "\"CriticalMoment\":[0,12.5,"},
        {"LM_CorMom.CorrectionFactorKc = abc\nLM_CorMom.CorrectionFactorKc = 0,85\n",
         {},
         "UWAGA! | Współczynnik poprawkowy kc: podany ciąg znaków nie tworzy liczby.",
         "\"CorrectionFactorKc\":[0,0.85,"},
        {"LM_CorMom.CorrectionFactorKc = -1e40\nLM_CorMom.CorrectionFactorKc = 0,85\n",
         {},
         "UWAGA! | Współczynnik poprawkowy kc musi leżeć w przedziale od 0.6 do 10.",
         "\"CorrectionFactorKc\":[0,0.85,"},
        {"LM_CorMSt.CorrectionFactorKc = abc\nLM_CorMSt.CorrectionFactorKc = 0,85\n",
         {kBraced},
         "UWAGA! | Współczynnik poprawkowy kc: podany ciąg znaków nie tworzy liczby.",
         "\"CorrectionFactorKc\":[0,0.85,"},
        {"LM_CorMSt.CorrectionFactorKc = 1e40\nLM_CorMSt.CorrectionFactorKc = 0,85\n",
         {kBraced},
         "UWAGA! | Współczynnik poprawkowy kc musi leżeć w przedziale od 0.6 do 10.",
         "\"CorrectionFactorKc\":[0,0.85,"},
        {"LM_MzRHS.MomentZEnd1 = abc\nLM_MzRHS.MomentZEnd1 = 0.5\n",
         {kTubeSection, kTubeCode},
         "UWAGA! | Moment zginający Mz.1 (1. schemat obc.): podany ciąg znaków nie tworzy liczby.",
         "\"MomentZEnd1\":[0,0.5,"},
        {"LM_MzRHS.MomentZEnd2 = 1e40\nLM_MzRHS.MomentZEnd2 = -0.25\n",
         {kTubeSection, kTubeCode},
         "Schemat nr 1 | Moment zginający Mz.2 (1. schemat obc.) musi leżeć w przedziale od "
         "-100000 do 100000 kNm.",
         "\"MomentZEnd2\":[0,-0.25,"},
        {"LME_Podpar0.SupportBearingLength = abc\nLME_Podpar0.SupportBearingLength = 50\n",
         {kSupportsTicked},
         "UWAGA! | Szerokość podpory ss: podany ciąg znaków nie tworzy liczby.",
         "\"SupportBearingLength\":[0,50,"},
        {"LME_Podpar0.SupportBearingLength = -1e40\nLME_Podpar0.SupportBearingLength = 50\n",
         {kSupportsTicked},
         "Lamina E: Uwaga! | Szerokość podpory ss musi leżeć w przedziale od 10 do 32767 mm.",
         "\"SupportBearingLength\":[0,50,"},
        {"LME_Podpar0.SupportMoment = 1e40\nLME_Podpar0.SupportMoment = 2\n",
         {kSupportsTicked},
         "Lamina E: Uwaga! | Moment zginający na podporze My,Ed musi leżeć w przedziale od "
         "-100000 do 100000 kNm.",
         "\"SupportMoment\":[0,2,"},
        {"LME_Podpar0.SupportForce = -1e40\nLME_Podpar0.SupportForce = 5\n",
         {kSupportsTicked},
         "Lamina E: Uwaga! | Siła skupiona (reakcja) FEd musi leżeć w przedziale od -100000 do "
         "100000 kN.",
         "\"SupportForce\":[0,5,"},
        {"LME_Podpar0.SupportEndDistance = abc\nLME_Podpar0.SupportEndDistance = 60\n",
         {kSupportsTicked},
         "UWAGA! | Odległość końca elementu od skraju podpory c: podany ciąg znaków nie tworzy "
         "liczby.",
         "\"SupportEndDistance\":[0,60,"},
        {"LME_Podpar.SupportType = 2\nLME_Podpar.SupportForce = 10\n"
         "LME_Podpar.SupportShear = abc\nLME_Podpar.SupportShear = 3\n",
         tubeSupports,
         "UWAGA! | Siła poprzeczna przy podporze VEd,1: podany ciąg znaków nie tworzy liczby.",
         "\"SupportShear\":[0,3,"},
        {"LME_Podpar.SupportType = 2\nLME_Podpar.SupportForce = 10\n"
         "LME_Podpar.SupportShear = 1e40\nLME_Podpar.SupportShear = 3\n",
         tubeSupports,
         "Lamina E: Uwaga! | Siła poprzeczna przy podporze VEd,1 musi leżeć w przedziale od "
         "-100000 do 100000 kN.",
         "\"SupportShear\":[0,3,"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.answers);
        // Needed before every run, since the completed run of the previous row may have saved its
        // own values into LM.cfg.
        writeSettings(r.settings);
        EXPECT_EQ(runDriver({"--until", "checks", "--dump"}, r.answers), 0) << err;
        // The newline pins the end of the message, so a longer text that merely begins the same
        // way does not count.
        const std::string line = std::string(r.message) + "\n";
        const std::size_t at = err.find(line);
        EXPECT_NE(at, std::string::npos) << err;
        // Searching on from at + 1 finds a second copy. If the first search failed, at + 1 wraps
        // to 0 and this check passes, leaving the failure to the expectation before it.
        EXPECT_EQ(err.find(line, at + 1), std::string::npos) << "said once: " << err;
        // No 0 is taken for what was typed.
        EXPECT_EQ(err.find("ZERO"), std::string::npos) << err;
        // Proves that the corrected value, and not the refused one, reached the data of scheme 1.
        EXPECT_TRUE(dumped(r.dumped)) << r.dumped;
    }
}

// Every box of the governing-load and the tube's Mz dialogs refuses a number beyond a real, of
// either sign, with one range refusal naming the box and its row; the corrected value goes on.
TEST_F(DriverChecksTest, EveryRangeRefusalOfTheSchemeRowDialogsNamesItsBox)
{
    // The expected line is put together from title, box and range, so a box that reports under
    // another box's name fails the test.
    struct Box
    {
        const char *dialog, *field;
        const char *title, *box, *range;
        const char *corrected, *dumped;
        bool tube;
    };

    // The shared endings begin with a space because they are appended directly to the box name.
    const char *load = " musi leżeć w przedziale od -10000 do 10000 (kN/m lub kN).";
    const char *eccentricity = " musi leżeć w przedziale od -1000 do 1000 mm.";
    const char *moment = " musi leżeć w przedziale od -100000 do 100000 kNm.";
    const Box boxes[] = {
        {"LM_SkrB",
         "TransverseLoad",
         "Przypadek obc. 1",
         "Obciążenie miarodajne qz (1. schemat obc.)",
         load,
         "2,5",
         "\"TransverseLoad\":[0,2.5,",
         false},
        {"LM_SkrB",
         "LoadEccentricity",
         "Przypadek obc. 1",
         "Mimośród obciążenia e (1. schemat obc.)",
         eccentricity,
         "15",
         "\"LoadEccentricity\":[0,15,",
         false},
        {"LM_MzRHS",
         "MomentZEnd1",
         "Schemat nr 1",
         "Moment zginający Mz.1 (1. schemat obc.)",
         moment,
         "0.5",
         "\"MomentZEnd1\":[0,0.5,",
         true},
        {"LM_MzRHS",
         "MomentZEnd2",
         "Schemat nr 1",
         "Moment zginający Mz.2 (1. schemat obc.)",
         moment,
         "-0.25",
         "\"MomentZEnd2\":[0,-0.25,",
         true},
        // The span box of the type A diagram is hidden, yet read and named.
        {"LM_MzRHS",
         "MomentZSpan",
         "Schemat nr 1",
         "Moment zginający Mz.s (1. schemat obc.)",
         moment,
         "0",
         "\"MomentZSpan\":[0,0,",
         true},
    };
    // Five boxes with two signs make ten runs. Both signs are tried because an upper and a lower
    // bound are separate comparisons.
    for (const Box &b : boxes)
        for (const char *typed : {"1e40", "-1e40"}) {
            SCOPED_TRACE(std::string(b.dialog) + "." + b.field + " = " + typed);
            writeSettings(b.tube ? std::vector<std::pair<int, std::string>>{kTubeSection, kTubeCode}
                                 : std::vector<std::pair<int, std::string>>{});
            // The key is used twice, giving for instance "LM_SkrB.TransverseLoad = 1e40" followed
            // by "LM_SkrB.TransverseLoad = 2,5"; the repetition is what starts the second set of
            // answers.
            const std::string key = std::string(b.dialog) + "." + b.field + " = ";
            const std::string answers = key + typed + "\n" + key + b.corrected + "\n";
            EXPECT_EQ(runDriver({"--until", "checks", "--dump"}, answers), 0) << err;
            const std::string line = std::string(b.title) + " | " + b.box + b.range + "\n";
            const std::size_t at = err.find(line);
            EXPECT_NE(at, std::string::npos) << err;
            EXPECT_EQ(err.find(line, at + 1), std::string::npos) << "said once: " << err;
            // The first range phrase anywhere in standard error must be the one inside the
            // expected line. A refusal printed earlier for another box would move that first
            // position forward and fail here. Both offsets count bytes, so the Polish letters do
            // not disturb the comparison.
            EXPECT_EQ(err.find(" musi leżeć"), at + line.find(" musi leżeć"))
                << "one refusal: " << err;
            EXPECT_TRUE(dumped(b.dumped)) << out;
        }
}

TEST_F(DriverChecksTest, EndButtonOfTheShearNoticeSavesTheSettings)
{
    // The installed settings with Vz of scheme 1 (line 10, tenths of kN) far beyond any web,
    // within the range a box takes.
    auto installed = platform::readFileBytes(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
    ASSERT_TRUE(installed.ok());
    std::string cfg = *installed;
    std::size_t at = 0;
    for (int line = 1; line < 10; ++line)
        at = cfg.find("\r\n", at) + 2;
    const std::size_t end = cfg.find("\r\n", at);
    // The last number on the line is the shear force in tenths: 900000 stands for 90000 kN.
    cfg.replace(at, end - at, "0   0   0   0   900000");
    ASSERT_TRUE(platform::writeFileAtomically(folder + "LM.cfg", cfg).ok());
    // Setting the file an hour back makes a save visible through its time alone, even if the saved
    // text were identical or the clock of the file system coarse.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(folder + "LM.cfg", past);

    // The end button also stops the run with status 1, so the status cannot tell it from back;
    // only the file time can.
    EXPECT_EQ(runDriver({"--until", "checks"}, "LME_DuzeV.button = end\n"), 1) << err;
    EXPECT_NE(err.find("Lamina E | Z uwagi na znaczne przekroczenie nośności obliczenia zostaną "
                       "przerwane!\n"),
              std::string::npos)
        << err;
    EXPECT_GT(std::filesystem::last_write_time(folder + "LM.cfg"), past);
    EXPECT_FALSE(platform::fileExists(folder + "Scinanie.lmx"));
    // Back instead: the run stops without saving.
    std::filesystem::last_write_time(folder + "LM.cfg", past);
    // This run starts from the LM.cfg that the end button saved, so the notice appears again only
    // because the large shear force was kept in it. The file time was reset just before, and
    // equality shows that nothing was written.
    EXPECT_EQ(runDriver({"--until", "checks"}, "LME_DuzeV.button = back\n"), 1) << err;
    EXPECT_EQ(std::filesystem::last_write_time(folder + "LM.cfg"), past);
}

TEST_F(DriverChecksTest, AnswersADialogCannotTakeAreRefusedWithTheirReason)
{
    struct Row
    {
        // A std::string, unlike the const char pointers of the other tables, because two rows
        // contain a NUL that a C string would end at.
        std::string answers;
        std::vector<std::pair<int, std::string>> settings;
        const char *reason;
    };

    // The whole numbers probe conversion limits. 4294967297 is 2^32 + 1 and would turn into the
    // valid sketch 1 if cut to 32 bits; the twenty nines exceed 64 bits. "2.0" is refused although
    // its value is whole. The explicit lengths 25 and 22 count every character including the NUL
    // and the newline, and must be adjusted if those texts are edited.
    const Row rows[] = {
        {"LM_CorMom.method = two\n", {}, "LM_CorMom.method takes a whole number from 0 to 2"},
        {"LM_CorMom.method = 2.0\n", {}, "LM_CorMom.method takes a whole number from 0 to 2"},
        {"LM_CorMom.sketch = 3\n", {}, "a sketch is picked only under method 2"},
        {"LM_CorMom.sketch = -2147483648\n",
         {},
         "LM_CorMom.sketch takes a whole number from 1 to 4"},
        {"LM_CorMom.sketch = 4294967297\n",
         {},
         "LM_CorMom.sketch takes a whole number from 1 to 4"},
        {"LM_CorMom.sketch = 99999999999999999999\n",
         {},
         "LM_CorMom.sketch takes a whole number from 1 to 4"},
        {"LM_CorMSt.option = 2\n", {kBraced}, "a bracing option is chosen only under method 2"},
        {"LM_CorMSt.option = 3\n", {kBraced}, "LM_CorMSt.option takes a whole number from 1 to 2"},
        {"LM_MzRHS.Przeb_Mz = 7\n", {}, "LM_MzRHS.Przeb_Mz takes a whole number from 0 to 2"},
        {"LM_MzRHS.Charobcz = 1\n",
         {kTubeSection, kTubeCode},
         "scheme 1 cannot take this load character under its diagram type"},
        {"LME_Podpar.SupportType = 0\n",
         {},
         "LME_Podpar.SupportType takes a whole number from 1 to 2"},
        {"GM8.save = yes\n", {}, "GM8.save takes 0 or 1"},
        // Nothing may follow a choice's digits, a NUL included.
        {std::string("LM_CorMom.method = 2\0abc\n", 25),
         {},
         "LM_CorMom.method takes a whole number from 0 to 2"},
        {std::string("LM_CorMom.method = 2\0\n", 22),
         {},
         "LM_CorMom.method takes a whole number from 0 to 2"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.answers);
        writeSettings(r.settings);
        // Read after writeSettings, so it holds this row's edited settings and not the installed
        // ones.
        const auto before = textOf(folder + "LM.cfg");
        EXPECT_EQ(runDriver({"--until", "checks"}, r.answers), 2) << err;
        // Only the last line is examined because dialogs that ran earlier may have written
        // messages of their own before the refusal.
        const std::string line = lastErrorLine();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(line.rfind("lamina-driver: answer ", 0), 0u) << err;
        EXPECT_NE(line.find(r.reason), std::string::npos) << err;
        EXPECT_EQ(textOf(folder + "LM.cfg"), before); // the exit did not run
    }
}

TEST_F(DriverChecksTest, ARefusedOkWithNoAnswersLeftStopsTheRunInEveryDialog)
{
    struct Row
    {
        // Used only to label a failure, since several rows differ by no more than a number.
        const char *name;
        const char *answers;
        std::vector<std::pair<int, std::string>> settings;
        const char *message;
    };

    // The driver runs under a time limit: a retry waiting on an answer it never takes would hang.
    const Row rows[] = {
        {"governing load, its OK answered",
         "LM_SkrB.button = ok\nLM_SkrB.LoadEccentricity = 3.5e37\n",
         {},
         "Przypadek obc. 1 | Mimośród obciążenia e (1. schemat obc.) musi leżeć w przedziale od "
         "-1000 do 1000 mm."},
        {"kc 0.3",
         "LM_CorMom.CorrectionFactorKc = 0.3\n",
         {},
         "UWAGA! | Współczynnik poprawkowy kc musi leżeć w przedziale od 0.6 do 10."},
        {"kc 1e20", "LM_CorMom.CorrectionFactorKc = 1e20\n", {}, "UWAGA! | Współczynnik"},
        {"tube Mz 1e38",
         "LM_MzRHS.MomentZEnd1 = 1e38\n",
         {kTubeSection, kTubeCode},
         "Schemat nr 1 | Moment zginający Mz.1 (1. schemat obc.) musi leżeć w przedziale od "
         "-100000 do 100000 kNm."},
        {"support point",
         "LME_Podpar0.SupportBearingLength = 5\n",
         {kSupportsTicked},
         "Lamina E: Uwaga! | Minimalna szerokość\\npodparcia to 10 mm"},
    };
    // The oversized values here, such as 1e38 and 3.5e37, still fit a 32-bit float, unlike the
    // 1e40 of the earlier tables, so the box's own range has to stop them. The bearing length of 5
    // mm is refused by a different message than a value far out of range, and its line break
    // appears as a backslash and an n.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        writeSettings(r.settings);
        // The same kind of refusal ends with status 0 when a corrected set follows; with none left
        // the driver must give up with 1.
        EXPECT_EQ(runDriver({"--until", "checks"}, r.answers), 1) << err;
        EXPECT_NE(err.find(r.message), std::string::npos) << err;
    }
}

TEST_F(DriverChecksTest, TheReadmeExampleRuns)
{
    // The example answers file of README.md, taken from its block as the reader would copy it.
    auto readme = platform::readFileBytes(std::string(LM_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme.ok());
    // The two leading spaces are the indent of the list item that holds the block, so the marker
    // has to keep them. The README heading line is copied as well, and the driver has to accept it
    // as a comment.
    const std::string first = "  # example.answers";
    const std::size_t start = readme->find(first);
    ASSERT_NE(start, std::string::npos);
    // The closing fence is searched for from the marker onwards, so the opening fence above it is
    // not taken.
    const std::size_t end = readme->find("  ```", start);
    ASSERT_NE(end, std::string::npos);
    std::string answers;
    // Copies line by line without the indent: the 19 characters of the marker line become the 17
    // of "# example.answers". Every line of the block must carry the two spaces, since the count
    // eol - at - 2 has no room for a shorter one.
    for (std::size_t at = start; at < end;) {
        const std::size_t eol = readme->find('\n', at);
        answers += readme->substr(at + 2, eol - at - 2) + "\n"; // the list item's indent
        at = eol + 1;
    }
    // Ties the command shown to the reader to this test: changing it in the README means updating
    // both.
    EXPECT_NE(readme->find("build/bin/lamina-driver --until checks --answers example.answers "
                           "--dump /tmp/lamina-example"),
              std::string::npos);
    writeSettings({});
    ASSERT_EQ(runDriver({"--until", "checks", "--dump"}, answers), 0) << err;
    EXPECT_TRUE(dumped("\"LtbMethod\":[0,2,"));
    EXPECT_TRUE(dumped("\"CorrectionFactorKc\":[0,0.94,"));
    EXPECT_TRUE(dumped("\"TransverseLoad\":[0,2.5,"));
    EXPECT_TRUE(dumped("\"LoadEccentricity\":[0,15,"));
}

TEST_F(DriverChecksTest, UnknownAnswersAreRefused)
{
    // One unknown dialog, one unknown field (the box is called CriticalMoment) and two dialogs
    // that take no back button.
    for (const char *answers : {"LM_Nowhere.button = ok\n",
                                "LM_CorMom.Mcr = 3\n",
                                "LME_Podpar0.button = back\n",
                                "LM_SkrB.button = back\n"}) {
        SCOPED_TRACE(answers);
        EXPECT_EQ(runDriver({"--until", "checks"}, answers), 2);
        // Must stop the test on empty output: size() - 1 would wrap to npos, which is also what
        // find returns, and the next check would pass for nothing.
        ASSERT_FALSE(err.empty());
        // The first newline being the last character means exactly one line, so the refusal comes
        // before any dialog has printed a message.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(err.rfind("lamina-driver: ", 0), 0u) << err;
    }
}

} // namespace
} // namespace lm::checks
