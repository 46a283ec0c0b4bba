#include "app/calc/calculation_run.h"

#include "app/design/number_format.h"
#include "calc_fixture.h"
#include "platform/atomic_file.h"
#include "platform/failure_text.h"
#include "platform/text_file.h"
#include "tests/own_mount_namespace.h"
#include "tools/scripted/scripted_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace lm::calc {
namespace {

using testing::CalcFixture;

/// Passes that record the order they run in and what each found at its start, set the
/// effective area under N to a chosen fraction of the gross area, and can stop the run.
class FakePasses : public EffectiveSectionPasses
{
public:
    std::vector<std::string> calls;
    std::vector<int> countersAtStart; ///< N, My and Mz counters summed at each N pass
    float areaFraction = 0.9f;
    std::string stopAt;      ///< e.g. "N2": that pass stops the run
    bool stopIsPair = false; ///< the stop is an unsolved stiffener pair

    bool passN(CalcContext &c) override
    {
        countersAtStart.push_back(c.w.IterationCountN + c.w.IterationCountMy
                                  + c.w.IterationCountMz);
        c.d.EffectiveArea[c.d.CurrentScheme][0] = areaFraction * c.d.GrossArea;
        c.w.IterationCountN = 10; // as after the full eleven passes
        return record(c, "N");
    }

    bool passMy(CalcContext &c) override
    {
        c.w.IterationCountMy = 6;
        c.w.Mxskoryg = c.d.DesignMomentYInternal[c.d.CurrentScheme];
        c.d.CorrectedMoments[1][c.d.CurrentScheme] = c.w.Mxskoryg;
        return record(c, "My");
    }

    bool passMz(CalcContext &c) override
    {
        c.w.IterationCountMz = 6;
        c.w.Myskoryg = 1234;
        c.d.EffectiveInertiaMz = {11, 22, 33};
        return record(c, "Mz");
    }

private:
    bool record(CalcContext &c, const char *pass)
    {
        const std::string name = pass + std::to_string(c.d.CurrentScheme);
        calls.push_back(name);
        if (name != stopAt)
            return true;
        c.w.PairUnsolved = stopIsPair;
        c.trace.closeAll();
        return false;
    }
};

/// Member checks that record their calls and can say stop.
class RecordingChecks : public MemberChecks
{
public:
    std::vector<std::string> calls;
    int stopKcAtScheme = 0;
    int stopShearAtScheme = 0;
    float modulusTop = 0, modulusBottom = 0;

    void ComputeEffectiveSectionModuli(CalcContext &c) override { add(c, "Moduli"); }

    void ComputeDoubleProfileWeakAxis(CalcContext &c) override { add(c, "WeakAxis"); }

    void ComputeFreeFlangeMoments(CalcContext &c) override
    {
        add(c, "FreeFlange");
        c.d.EffectiveModulusYTop[c.d.CurrentScheme] = modulusTop;
        c.d.EffectiveModulusYBottom[c.d.CurrentScheme] = modulusBottom;
    }

    void ComputeCorrectionFactorKc(CalcContext &c, RunDialogs &) override
    {
        add(c, "Kc");
        if (c.d.CurrentScheme == stopKcAtScheme)
            c.d.ContinueCalculation = design::kFalse;
    }

    /// The scheme whose buckling check leaves a critical moment that is not finite.
    int infiniteAtScheme = 0;

    void ComputeOpenProfileBuckling(CalcContext &c) override
    {
        add(c, "Buckling");
        if (c.d.CurrentScheme == infiniteAtScheme)
            c.d.CriticalMoment[c.d.CurrentScheme] = std::numeric_limits<float>::infinity();
    }

    void ComputeRhsLateralTorsionalBuckling(CalcContext &c) override { add(c, "RhsLtb"); }

    void ComputeRhsFlexuralBuckling(CalcContext &c) override { add(c, "RhsFlex"); }

    void ComputeInteractionFactors(CalcContext &c) override { add(c, "Interaction"); }

    bool CheckShearResistance(CalcContext &c, RunDialogs &) override
    {
        add(c, "Shear");
        if (c.d.CurrentScheme == stopShearAtScheme)
            c.d.ContinueCalculation = design::kFalse;
        return false;
    }

private:
    void add(CalcContext &c, const char *name)
    {
        calls.push_back(name + std::to_string(c.d.CurrentScheme));
    }
};

/// A main window whose sketches cannot be written (a full disk): the save fails and leaves
/// nothing, or writes `written` when that is given.
class SketchWindow : public ScriptedRunWindow
{
public:
    platform::Status saveSupportSketch(const std::string &path) override { return save(path); }

    platform::Status saveProfileSketch(const std::string &path) override { return save(path); }

    std::optional<std::string> written;

private:
    platform::Status save(const std::string &path)
    {
        if (written)
            return platform::writeFileAtomically(path, *written);
        using platform::FileFailure;
        return platform::Status::failure(
            platform::fileFailureText(FileFailure::Write, path, ENOSPC),
            platform::fileFailureCause(FileFailure::Write, ENOSPC));
    }
};

class CalculationRunTest : public ::testing::Test, public CalcFixture
{
protected:
    ScriptedRunWindow window;
    ScriptedRunDialogs dialogs{boxes};
    RecordingChecks checks;
    FakePasses passes;

    void SetUp() override
    {
        d.ProfileType = 6;
        d.ProfileCount = 1;
        d.ElementCount = 9;
        d.SectionElementCount = 9;
        d.Thickness = 2;
        d.GrossArea = 1000;
        d.SecondMomentY = 4.0e6f;
        d.SecondMomentZ = 6.0e5f;
        d.YieldStrength = 350;
        d.AverageYieldStrength = 380;
        d.optBezp = 1;
        d.Dlugosc = 6000;
        d.BucklingLengthFactorY = 1;
        d.BucklingLengthFactorZ = 1;
        for (int s = 1; s <= 6; ++s) {
            d.AxialForce[s] = -10.0f * s;
            d.MomentYEnd1[s] = 5;
            d.MomentYEnd2[s] = 2;
        }
    }

    RunResult run(int schemes)
    {
        window.schemeCount = schemes;
        window.inputs = inputsFromDesignData(d, schemes);
        RunEnvironment env{window, dialogs, checks, passes, folder};
        return runCalculation(c, env);
    }

    /// A one-scheme run whose window saves its two sketches when `written`, else cannot save
    /// them (a full disk).
    RunStop runSavingSketches(bool written)
    {
        SketchWindow sketches;
        if (written)
            sketches.written = "this member";
        sketches.schemeCount = 1;
        sketches.inputs = inputsFromDesignData(d, 1);
        RunEnvironment env{sketches, dialogs, checks, passes, folder};
        return runCalculation(c, env).stop;
    }

    std::vector<std::string> fileLines(const std::string &name)
    {
        auto lines = platform::readCp1250Lines(folder + name);
        return lines.ok() ? lines.value() : std::vector<std::string>{};
    }

    bool exists(const std::string &name) { return platform::fileExists(folder + name); }

    std::vector<std::string> linesStarting(const std::string &name, const std::string &head)
    {
        std::vector<std::string> out;
        for (const std::string &l : fileLines(name))
            if (l.rfind(head, 0) == 0)
                out.push_back(l);
        return out;
    }
};

const char *const kTraceNames[] = {"Iteracje.lmx",
                                   "Anal_uszt.lmx",
                                   "Wspolusz.lmx",
                                   "Grubosci.lmx",
                                   "Wytrzyma.lmx",
                                   "Wyboczel.lmx",
                                   "Wyniki.txt"};

TEST_F(CalculationRunTest, OneSchemeRunsEachPassOnceAndReachesTheReport)
{
    const RunResult r = run(1);
    EXPECT_EQ(r.stop, RunStop::Completed);
    EXPECT_EQ(r.schemesComputed, 1);
    EXPECT_EQ(passes.calls, (std::vector<std::string>{"N1", "My1", "Mz1"}));
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"LM_SkrB", "LME_Wyniki"}));
    EXPECT_EQ(fileLines("Wyniki.txt"), (std::vector<std::string>{"SCHEMAT OBCIĄŻENIA Nr 1"}));
    EXPECT_EQ(fileLines("Iteracje.lmx"), (std::vector<std::string>{"Schemat nr 1"}));
    for (const char *name : kTraceNames)
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_FALSE(anyTraceOpen());
    EXPECT_FLOAT_EQ(d.CorrectedMoments[2][1], 1234);
    EXPECT_FLOAT_EQ(d.EffectiveSecondMomentY[1][2], 11);
    EXPECT_FLOAT_EQ(d.EffectiveSecondMomentZ[1][2], 22);
    EXPECT_FLOAT_EQ(d.EffectiveProductMomentYZ[1][2], 33);
    EXPECT_FLOAT_EQ(d.Epsilon, std::sqrt(235.0f / 350.0f));
}

TEST_F(CalculationRunTest, FolderThatTakesNoFilesIsSaidAndTheRunGoesOn)
{
    window.schemeCount = 1;
    window.inputs = inputsFromDesignData(d, 1);
    RunEnvironment env{window, dialogs, checks, passes, folder + "missing/"};
    EXPECT_EQ(runCalculation(c, env).stop, RunStop::Completed);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, design::MessageIcon::Exclamation);
    // The folder and why it takes no files.
    EXPECT_EQ(boxes.shown[0].text,
              "Nie można zapisać plików obliczeń (Iteracje.lmx, Wyniki.txt, ...) w folderze "
              "programu:\r\n"
                  + folder + "missing/ (nie ma takiego pliku ani folderu)");
    EXPECT_EQ(passes.calls.size(), 3u);
}

TEST_F(CalculationRunTest, ASketchThatCannotBeWrittenLeavesNoOlderOneForTheReport)
{
    for (const bool writable : {false, true}) {
        SCOPED_TRACE(writable);
        boxes.shown.clear();
        // The previous member's sketches, one of them read-only.
        for (const char *name : {"LMrob2.bmp", "LMrysro3.bmp"})
            ASSERT_TRUE(platform::writeFileAtomically(folder + name, "old member").ok());
        ASSERT_EQ(::chmod((folder + "LMrob2.bmp").c_str(), 0444), 0);
        EXPECT_EQ(runSavingSketches(writable), RunStop::Completed);
        for (const char *name : {"LMrysro3.bmp", "LMrob2.bmp"}) {
            SCOPED_TRACE(name);
            auto bytes = platform::readFileBytes(folder + name);
            if (writable) {
                ASSERT_TRUE(bytes.ok());
                EXPECT_EQ(*bytes, "this member");
            } else {
                EXPECT_FALSE(exists(name)) << "the older sketch is gone";
            }
        }
        if (writable) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            // One message for both, each sketch with its path and why, once.
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, "UWAGA!");
            EXPECT_EQ(boxes.shown[0].icon, design::MessageIcon::Exclamation);
            EXPECT_EQ(boxes.shown[0].text,
                      "Nie można zapisać rysunku " + folder
                          + "LMrysro3.bmp (brak miejsca na dysku)\r\nNie można zapisać rysunku "
                          + folder
                          + "LMrob2.bmp (brak miejsca na dysku).\r\nRaport zostanie wydrukowany "
                            "bez tych rysunków.");
        }
    }
}

/// The folder's own path in place of each "F/" of `text`, past each folder put in: the folder's
/// own name may end in "F/".
std::string inFolder(std::string text, const std::string &folder)
{
    for (std::size_t at = 0; (at = text.find("F/", at)) != std::string::npos; at += folder.size())
        text.replace(at, 2, folder);
    return text;
}

const std::string kWithout = "Raport zostanie wydrukowany bez ";
const std::string kStands = "nie dał się usunąć: raport może pokazać rysunek innego elementu.";

/// Sketches that cannot be written, and what stands in place of some: `folders` (a folder with
/// something in it: no older picture stands, none can be shown) or `held` (an older picture
/// that cannot be removed, as a file another user owns in a shared folder cannot).
struct SketchCase
{
    const char *what;
    bool written;                     ///< the window writes its sketches (else the disk is full)
    std::vector<std::string> folders; ///< the sketches a folder stands in place of
    std::vector<std::string> held;    ///< the sketches whose older file stands
    std::string text;                 ///< the message, "F/" for the program folder
};

// Where a folder stands in place of a sketch, no older picture stands: the report goes without
// the sketch, and the message says so, never that it may show another member's picture.
TEST_F(CalculationRunTest, AFolderWhereASketchBelongsLeavesTheReportWithoutIt)
{
    const SketchCase cases[] = {
        {"a folder stands for the profile sketch",
         true,
         {"LMrob2.bmp"},
         {},
         "Nie można zapisać rysunku F/LMrob2.bmp (w miejscu pliku jest folder).\r\n" + kWithout
             + "tego rysunku."},
        {"folders stand for both",
         true,
         {"LMrysro3.bmp", "LMrob2.bmp"},
         {},
         "Nie można zapisać rysunku F/LMrysro3.bmp (w miejscu pliku jest folder)\r\nNie można "
         "zapisać rysunku F/LMrob2.bmp (w miejscu pliku jest folder).\r\n"
             + kWithout + "tych rysunków."},
        {"a full disk, a folder stands for the profile sketch",
         false,
         {"LMrob2.bmp"},
         {},
         "Nie można zapisać rysunku F/LMrysro3.bmp (brak miejsca na dysku)\r\nNie można "
         "zapisać rysunku F/LMrob2.bmp (brak miejsca na dysku).\r\n"
             + kWithout + "tych rysunków."},
    };
    namespace fs = std::filesystem;
    for (const SketchCase &k : cases) {
        SCOPED_TRACE(k.what);
        boxes.shown.clear();
        for (const std::string &name : k.folders) {
            fs::remove(folder + name);
            ASSERT_TRUE(fs::create_directories(folder + name + "/inside"));
        }
        EXPECT_EQ(runSavingSketches(k.written), RunStop::Completed);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, inFolder(k.text, folder));
        for (const std::string &name : k.folders)
            fs::remove_all(folder + name);
    }
}

// A sketch whose older picture cannot be removed warns that the report may show another
// member's picture; the message says so of the sketches it concerns, and says the report goes
// without the others. The older picture is held by a file mounted over it, in a mount namespace
// of a child of its own; where none may be made, the test is skipped.
TEST_F(CalculationRunTest, AnOlderSketchThatCannotBeRemovedIsSaidToBeShownPerhaps)
{
    const SketchCase cases[] = {
        {"the profile sketch's older picture stands",
         true,
         {},
         {"LMrob2.bmp"},
         "Nie można zapisać rysunku F/LMrob2.bmp (zasób jest zajęty).\r\nPoprzedni rysunek o "
         "tej nazwie "
             + kStands},
        {"both older pictures stand",
         true,
         {},
         {"LMrysro3.bmp", "LMrob2.bmp"},
         "Nie można zapisać rysunku F/LMrysro3.bmp (zasób jest zajęty)\r\nNie można zapisać "
         "rysunku F/LMrob2.bmp (zasób jest zajęty).\r\nPoprzednie rysunki o tych nazwach nie "
         "dały się usunąć: raport może pokazać rysunki innego elementu."},
        {"a full disk, the profile sketch's older picture stands",
         false,
         {},
         {"LMrob2.bmp"},
         "Nie można zapisać rysunku F/LMrysro3.bmp (brak miejsca na dysku)\r\nNie można "
         "zapisać rysunku F/LMrob2.bmp (brak miejsca na dysku).\r\n"
             + kWithout + "rysunku LMrysro3.bmp.\r\nPoprzedni rysunek LMrob2.bmp " + kStands},
        {"a folder for the support sketch, the profile sketch's older picture stands",
         true,
         {"LMrysro3.bmp"},
         {"LMrob2.bmp"},
         "Nie można zapisać rysunku F/LMrysro3.bmp (w miejscu pliku jest folder)\r\nNie można "
         "zapisać rysunku F/LMrob2.bmp (zasób jest zajęty).\r\n"
             + kWithout + "rysunku LMrysro3.bmp.\r\nPoprzedni rysunek LMrob2.bmp " + kStands},
    };
    namespace fs = std::filesystem;
    for (const SketchCase &k : cases) {
        SCOPED_TRACE(k.what);
        for (const std::string &name : k.folders)
            ASSERT_TRUE(fs::create_directories(folder + name + "/inside"));
        for (const std::string &name : k.held) {
            ASSERT_TRUE(platform::writeFileAtomically(folder + name, "old member").ok());
            ASSERT_TRUE(platform::writeFileAtomically(folder + name + ".held", "held").ok());
        }
        const std::optional<std::string> told = testfiles::inOwnMountNamespace(
            [&] {
                // A file mounted over the older picture: neither removed nor replaced.
                for (const std::string &name : k.held)
                    if (::mount((folder + name + ".held").c_str(),
                                (folder + name).c_str(),
                                nullptr,
                                MS_BIND,
                                nullptr)
                        != 0)
                        return false;
                return true;
            },
            [&] {
                boxes.shown.clear();
                if (runSavingSketches(k.written) != RunStop::Completed)
                    return std::string("(the run did not complete)");
                if (boxes.shown.size() != 1)
                    return std::to_string(boxes.shown.size()) + " messages";
                return boxes.shown[0].text;
            });
        for (const std::string &name : k.folders)
            fs::remove_all(folder + name);
        for (const std::string &name : k.held) {
            fs::remove(folder + name);
            fs::remove(folder + name + ".held");
        }
        if (!told)
            GTEST_SKIP() << "no mount namespace of our own may be made here";
        EXPECT_EQ(*told, inFolder(k.text, folder));
    }
}

// A run that stops between the two sketches tells the first at its end, after the stop's own
// message; the second is not tried.
TEST_F(CalculationRunTest, ARunStoppedBeforeTheProfileSketchTellsTheSupportSketchAtItsEnd)
{
    SketchWindow sketches;
    sketches.schemeCount = 1;
    sketches.inputs = inputsFromDesignData(d, 1);
    sketches.inputs.Text15[0] = "x";
    RunEnvironment env{sketches, dialogs, checks, passes, folder};
    EXPECT_EQ(runCalculation(c, env).stop, RunStop::RefusedInput);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              "Nie można zapisać rysunku " + folder
                  + "LMrysro3.bmp (brak miejsca na dysku).\r\nRaport zostanie wydrukowany bez "
                    "tego rysunku.");
}

TEST_F(CalculationRunTest, SixSchemesInOrderWithCountersRestarted)
{
    const RunResult r = run(6);
    EXPECT_EQ(r.stop, RunStop::Completed);
    ASSERT_EQ(passes.calls.size(), 18u);
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(passes.calls[3 * (s - 1)], "N" + std::to_string(s));
        EXPECT_EQ(passes.calls[3 * (s - 1) + 2], "Mz" + std::to_string(s));
    }
    EXPECT_EQ(passes.countersAtStart, std::vector<int>(6, 0));
    const auto blocks = linesStarting("Wyniki.txt", "SCHEMAT OBCIĄŻENIA Nr ");
    ASSERT_EQ(blocks.size(), 6u);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(blocks[s - 1], "SCHEMAT OBCIĄŻENIA Nr " + std::to_string(s));
    // Member checks of each scheme in the run's order; compression in every scheme.
    std::vector<std::string> expected;
    for (int s = 1; s <= 6; ++s)
        for (const char *n : {"FreeFlange", "Kc", "Buckling", "Interaction", "Shear"})
            expected.push_back(n + std::to_string(s));
    EXPECT_EQ(checks.calls, expected);
    EXPECT_EQ(linesStarting("Wytrzyma.lmx", "fyN").size(), 6u);
}

TEST_F(CalculationRunTest, MemberChecksFollowTheProfileCode)
{
    struct
    {
        Int16 code;
        std::vector<std::string> calls;
    } cases[] = {
        {12, {"Moduli1", "RhsLtb1", "RhsFlex1", "Shear1"}},
        {14, {"WeakAxis1", "FreeFlange1", "Kc1", "Buckling1", "Shear1"}},
        {8, {"FreeFlange1", "Kc1", "Buckling1", "Shear1"}},
    };

    for (auto &k : cases) {
        SCOPED_TRACE(k.code);
        d.ProfileType = k.code;
        d.AxialForce[1] = 5; // tension: no interaction factors
        checks.calls.clear();
        dialogs.shown.clear();
        EXPECT_EQ(run(1).stop, RunStop::Completed);
        EXPECT_EQ(checks.calls, k.calls);
    }
}

TEST_F(CalculationRunTest, DesignYieldStrengthChoiceAtHalfAPercent)
{
    struct
    {
        float fraction;
        float fy;
    } cases[] = {{0.995f, 350}, {0.996f, 380}, {1.0f, 380}, {0.5f, 350}};

    for (auto &k : cases) {
        SCOPED_TRACE(k.fraction);
        passes.areaFraction = k.fraction;
        run(1);
        EXPECT_EQ(linesStarting("Wytrzyma.lmx", "fyN"),
                  (std::vector<std::string>{"fyN    " + design::formatPattern(k.fy, "######.#")}));
    }
}

TEST_F(CalculationRunTest, DiagramFaultStopsBeforeAnyFileIsOpened)
{
    d.MomentYDiagram[1][1] = 1; // B with both end moments 0
    d.MomentYEnd1[1] = 0;
    d.MomentYEnd2[1] = 0;
    const RunResult r = run(2);
    EXPECT_EQ(r.stop, RunStop::LoadSchemes);
    EXPECT_TRUE(passes.calls.empty());
    for (const char *name : kTraceNames)
        EXPECT_FALSE(exists(name)) << name;
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Schemat nr 1");
}

TEST_F(CalculationRunTest, TubeMzDialogBackStopsTheRun)
{
    d.ProfileType = 12;
    dialogs.answers = {DialogAnswer::Back};
    EXPECT_EQ(run(1).stop, RunStop::TubeMzDialog);
    EXPECT_TRUE(passes.calls.empty());
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"LM_MzRHS"}));
}

TEST_F(CalculationRunTest, TubeMzDialogSetsTheDesignMomentsByDiagram)
{
    d.ProfileType = 12;

    struct
    {
        Int16 type;
        float M1, M2, Ms;
        float mz;
    } rows[] = {{0, 2, -3, 0, -3}, // A: the larger end
                {1, 2, -2, 1, -2}, // B: end 2 on a tie
                {2, 0, 0, 4, 4}};  // C: the span moment

    for (int s = 1; s <= 3; ++s) {
        d.Przeb_Mz[s] = rows[s - 1].type;
        d.MomentZEnd1[s] = rows[s - 1].M1;
        d.MomentZEnd2[s] = rows[s - 1].M2;
        d.MomentZSpan[s] = rows[s - 1].Ms;
    }
    EXPECT_EQ(run(3).stop, RunStop::Completed);
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FLOAT_EQ(d.DesignMomentZ[s], rows[s - 1].mz);
        EXPECT_FLOAT_EQ(d.DesignMomentZInternal[s], rows[s - 1].mz * 1e6f);
        EXPECT_FLOAT_EQ(d.SchemeMomentZ[s], rows[s - 1].mz);
    }
    // A: psi = -2/3, 0.6 + 0.4 psi below the 0.4 bound. B: alpha_s = -0.5, psi = -1,
    // concentrated: -0.2 psi - 0.8 alpha_s = 0.2 + 0.4. C without end moments: 0.90.
    EXPECT_NEAR(d.EquivalentMomentFactorZ[1], 0.4f, 1e-6f);
    EXPECT_NEAR(d.EquivalentMomentFactorZ[2], 0.6f, 1e-6f);
    EXPECT_NEAR(d.EquivalentMomentFactorZ[3], 0.90f, 1e-6f);
}

// What the tube's Mz dialog stores, its scheme's Mz box shows from then on: OK stores every
// scheme shown; an OK refused at scheme 2 and then left by back has stored scheme 1 only; back
// stores nothing. The other boxes keep the text typed into them.
TEST_F(CalculationRunTest, TheMzBoxOfASchemeShowsWhatTheTubesDialogStored)
{
    struct Row
    {
        const char *name;
        DialogAnswer answer;
        Int16 scheme2Diagram; ///< B with both ends 0 is refused at OK
        std::array<const char *, 3> shown;
        float stored1;
    };

    const Row rows[] = {
        {"ok", DialogAnswer::Ok, 0, {"2", "5", "typed"}, 2},
        {"ok refused at scheme 2", DialogAnswer::Ok, 1, {"2", "typed", "typed"}, 2},
        {"back", DialogAnswer::Back, 0, {"typed", "typed", "typed"}, 2.004f},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        d.ProfileType = 12;
        // The dialog shows 2.004 as 2.00, and that is what its OK stores.
        d.MomentZEnd1[1] = 2.004f;
        d.MomentZEnd1[2] = r.scheme2Diagram == 0 ? 5.0f : 0.0f;
        d.MomentZEnd2[2] = 0;
        d.Przeb_Mz[1] = 0;
        d.Przeb_Mz[2] = r.scheme2Diagram;
        dialogs.answers = {r.answer};
        window.schemeCount = 2;
        window.inputs = inputsFromDesignData(d, 2);
        window.inputs.Text7.fill("typed");
        RunEnvironment env{window, dialogs, checks, passes, folder};
        (void)runCalculation(c, env);
        for (std::size_t row = 0; row < 3; ++row)
            EXPECT_EQ(window.inputs.Text7[row], r.shown[row]) << "row " << row;
        EXPECT_FLOAT_EQ(d.MomentZEnd1[1], r.stored1);
    }
}

TEST_F(CalculationRunTest, SegmentEndMomentStopClosesEveryFile)
{
    // Segment moments within the end moments never exceed My,Ed; the stop is reached with
    // segment values left from before (the bracing box unticked while the data says braced).
    d.Stezenia = 1;
    d.BracingSpacing = 3000;
    d.SegmentMomentA[1] = 6;
    window.schemeCount = 1;
    window.inputs = inputsFromDesignData(d, 1);
    window.inputs.chkStezenia = false;
    RunEnvironment env{window, dialogs, checks, passes, folder};
    const RunResult r = runCalculation(c, env);
    EXPECT_EQ(r.stop, RunStop::SegmentMoments);
    EXPECT_TRUE(passes.calls.empty());
    EXPECT_FALSE(anyTraceOpen());
    for (const char *name : kTraceNames)
        EXPECT_TRUE(exists(name)) << name; // written whole when closed
}

TEST_F(CalculationRunTest, PassStopsCloseFilesAndShowNoReport)
{
    struct
    {
        const char *at;
        bool pair;
        RunStop stop;
        int computed;
    } cases[] = {{"N2", false, RunStop::EffectiveN, 1},
                 {"N1", true, RunStop::StiffenerPair, 0},
                 {"My3", true, RunStop::StiffenerPair, 2}};

    for (auto &k : cases) {
        SCOPED_TRACE(k.at);
        passes.calls.clear();
        dialogs.shown.clear();
        passes.stopAt = k.at;
        passes.stopIsPair = k.pair;
        const RunResult r = run(6);
        EXPECT_EQ(r.stop, k.stop);
        EXPECT_EQ(r.schemesComputed, k.computed);
        EXPECT_FALSE(r.endProgram);
        EXPECT_EQ(passes.calls.back(), k.at);
        EXPECT_EQ(std::count(dialogs.shown.begin(), dialogs.shown.end(), "LME_Wyniki"), 0);
        EXPECT_FALSE(anyTraceOpen());
        EXPECT_TRUE(exists("Wyniki.txt"));
    }
}

TEST_F(CalculationRunTest, StabilityAndShearStops)
{
    checks.stopKcAtScheme = 2;
    EXPECT_EQ(run(3).stop, RunStop::Stability);
    EXPECT_EQ(passes.calls.back(), "Mz2");
    EXPECT_FALSE(anyTraceOpen());

    checks.stopKcAtScheme = 0;
    checks.stopShearAtScheme = 1;
    checks.calls.clear();
    EXPECT_EQ(run(3).stop, RunStop::Shear);
    EXPECT_EQ(checks.calls.back(), "Shear1");
    EXPECT_TRUE(linesStarting("Wytrzyma.lmx", "fyN").empty());
    EXPECT_FALSE(anyTraceOpen());
}

TEST_F(CalculationRunTest, SupportDialogsTwicePerSchemeAndExitStops)
{
    window.schemeCount = 3;
    window.inputs = inputsFromDesignData(d, 3);
    window.inputs.chkSpraw_podpTicked = true;
    window.inputs.chkSpraw_podpEnabled = true;
    dialogs.answers = {DialogAnswer::Ok, DialogAnswer::Skip, DialogAnswer::Exit};
    // Next checks the point as its dialog does: a bearing of at least 10 mm, c of at least 40.
    d.SupportBearingLength[1] = 50;
    d.SupportEndDistance[1] = 100;
    RunEnvironment env{window, dialogs, checks, passes, folder};
    const RunResult r = runCalculation(c, env);
    EXPECT_EQ(r.stop, RunStop::Support);
    EXPECT_EQ(
        dialogs.shown,
        (std::vector<std::string>{"LM_SkrB", "LME_Podpar0 1", "LME_Podpar0 2", "LME_Podpar0 3"}));
    EXPECT_EQ(d.SupportChecked[1], design::kTrue);
    EXPECT_EQ(d.SupportChecked[2], design::kFalse);
    EXPECT_FALSE(anyTraceOpen());
}

TEST_F(CalculationRunTest, TubeSupportPointsOfTheThirdScheme)
{
    d.ProfileType = 12;
    window.schemeCount = 3;
    window.inputs = inputsFromDesignData(d, 3);
    window.inputs.chkSpraw_podpTicked = true;
    window.inputs.chkSpraw_podpEnabled = true;
    // The points hold no data to check: each is skipped, as a refused one would stop the run.
    dialogs.answers = {DialogAnswer::Ok};
    dialogs.answers.insert(dialogs.answers.end(), 6, DialogAnswer::Skip);
    RunEnvironment env{window, dialogs, checks, passes, folder};
    EXPECT_EQ(runCalculation(c, env).stop, RunStop::Completed);
    EXPECT_EQ(dialogs.shown,
              (std::vector<std::string>{"LM_MzRHS",
                                        "LME_Podpar 1",
                                        "LME_Podpar 2",
                                        "LME_Podpar 3",
                                        "LME_Podpar 4",
                                        "LME_Podpar 5",
                                        "LME_Podpar 6",
                                        "LME_Wyniki"}));
}

TEST_F(CalculationRunTest, SigmaGetsNoSupportDialog)
{
    d.ProfileType = 8;
    window.schemeCount = 1;
    window.inputs = inputsFromDesignData(d, 1);
    window.inputs.chkSpraw_podpTicked = true;
    window.inputs.chkSpraw_podpEnabled = true;
    RunEnvironment env{window, dialogs, checks, passes, folder};
    EXPECT_EQ(runCalculation(c, env).stop, RunStop::Completed);
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"LM_SkrB", "LME_Wyniki"}));
}

TEST_F(CalculationRunTest, FlangeFlags)
{
    struct
    {
        const char *name;
        Int16 restrained;
        float N, My, wTop, wBottom;
        Int16 top, bottom;
    } cases[] = {
        {"tension, no moment", 0, 10, 0, 1e4f, 1e4f, 1, 1},
        {"no force at all", 0, 0, 0, 1e4f, 1e4f, 0, 0},
        // sigma = 0.001 My / W against N / A: My = 5e6 N mm, W = 1e4 mm3 gives 0.5 kN/mm2.
        {"sagging beats tension", 0, 10, 5, 1e4f, 1e4f, 1, 0},
        // Held by sheeting the flags follow the stresses all the same.
        {"sheeting, sagging beats tension", 1, 10, 5, 1e4f, 1e4f, 1, 0},
        {"sheeting, tension", 1, 10, 0, 1e4f, 1e4f, 1, 1},
        {"no moduli yet", 0, -10, 5, 0, 0, 0, 0},
    };

    for (auto &k : cases) {
        SCOPED_TRACE(k.name);
        d.TopFlangeRestrained = k.restrained;
        d.AxialForce[1] = k.N;
        d.MomentYEnd1[1] = k.My;
        d.MomentYEnd2[1] = k.My;
        checks.modulusTop = k.wTop;
        checks.modulusBottom = k.wBottom;
        EXPECT_EQ(run(1).stop, RunStop::Completed);
        EXPECT_EQ(d.TopFlangeUsesFya[1], k.top);
        EXPECT_EQ(d.BottomFlangeUsesFya[1], k.bottom);
    }
}

TEST_F(CalculationRunTest, BackToBackThroughTheWebInformsOnceAndGoesOn)
{
    d.ProfileType = 14;
    d.ProfileCount = 2;
    d.Kod_podparcia = 1;
    boxes.answers = {design::MessageResult::Cancel};
    EXPECT_EQ(run(2).stop, RunStop::Completed);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "UWAGA");
    EXPECT_EQ(boxes.shown[0].buttons, design::MessageButtons::OkCancel);
    EXPECT_EQ(passes.calls.size(), 6u);
}

TEST_F(CalculationRunTest, SingleChannelThroughTheWebHasNoNotice)
{
    d.Kod_podparcia = 1;
    run(1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window.layoutPasses, 1);
}

TEST_F(CalculationRunTest, SheetingTicksTheBoxAndFreeFlangeCoefficientsAreRead)
{
    d.TopFlangeRestrained = 1;
    window.schemeCount = 1;
    window.inputs = inputsFromDesignData(d, 1);
    window.inputs.Text15 = {"0,5", "0.25"};
    RunEnvironment env{window, dialogs, checks, passes, folder};
    runCalculation(c, env);
    EXPECT_TRUE(window.sheetingTicked);
    EXPECT_FLOAT_EQ(d.FreeFlangeCoefDistributed, 0.5f);
    EXPECT_FLOAT_EQ(d.FreeFlangeCoefConcentrated, 0.25f);
}

// A free-flange coefficient box that holds no number, or a number beyond a real, is refused
// with one message naming it and keeps its coefficient; the run stops before any pass.
TEST_F(CalculationRunTest, ABadFreeFlangeCoefficientStopsTheRunWithOneMessage)
{
    const std::string distributed = "Współczynnik Mfz'' dla obc. ciągłego";
    const std::string concentrated = "Współczynnik Mfz'' dla obc. skupionego";

    const struct
    {
        std::array<const char *, 2> texts;
        std::vector<std::string> messages;
        RunStop stop;
        float distributed, concentrated;
    } cases[] = {
        {{"abc", "0.25"},
         {distributed + ": podany ciąg znaków nie tworzy liczby."},
         RunStop::RefusedInput,
         0.125f,
         0.25f},
        {{"0,5", "1e40"},
         {concentrated + " musi być liczbą od -10 do 10."},
         RunStop::RefusedInput,
         0.5f,
         0.375f},
        {{"-1e40", "x"},
         {distributed + " musi być liczbą od -10 do 10.",
          concentrated + ": podany ciąg znaków nie tworzy liczby."},
         RunStop::RefusedInput,
         0.125f,
         0.375f},
        {{"0,5", ""},
         {concentrated + ": Puste pole - Przyjęto wartość ZERO"},
         RunStop::Completed,
         0.5f,
         0},
    };

    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.texts[0]) + " / " + k.texts[1]);
        d.FreeFlangeCoefDistributed = 0.125f;
        d.FreeFlangeCoefConcentrated = 0.375f;
        passes.calls.clear();
        boxes.shown.clear();
        window.schemeCount = 1;
        window.inputs = inputsFromDesignData(d, 1);
        window.inputs.Text15 = {k.texts[0], k.texts[1]};
        RunEnvironment env{window, dialogs, checks, passes, folder};
        EXPECT_EQ(runCalculation(c, env).stop, k.stop);
        std::vector<std::string> said;
        for (const design::Message &m : boxes.shown)
            said.push_back(m.text);
        EXPECT_EQ(said, k.messages);
        EXPECT_EQ(passes.calls.empty(), k.stop != RunStop::Completed);
        EXPECT_FLOAT_EQ(d.FreeFlangeCoefDistributed, k.distributed);
        EXPECT_FLOAT_EQ(d.FreeFlangeCoefConcentrated, k.concentrated);
    }
}

/// A report step that counts its compositions.
struct CountingReport : ReportStep
{
    int composed = 0;

    void composeReport(CalcContext &) override { ++composed; }
};

TEST_F(CalculationRunTest, AValueThatIsNotFiniteStopsTheRunBeforeTheReport)
{
    checks.infiniteAtScheme = 2;
    CountingReport report;
    window.schemeCount = 3;
    window.inputs = inputsFromDesignData(d, 3);
    RunEnvironment env{window, dialogs, checks, passes, folder, &report};
    const RunResult r = runCalculation(c, env);
    EXPECT_EQ(r.stop, RunStop::NotFinite);
    EXPECT_EQ(report.composed, 0);
    EXPECT_EQ(std::count(dialogs.shown.begin(), dialogs.shown.end(), "LME_Wyniki"), 0);
    EXPECT_FALSE(anyTraceOpen());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text,
              "Obliczenia dały wartość, która nie jest skończoną liczbą (CriticalMoment).\r\n"
              "Raportu nie sporządzono: sprawdź dane elementu.");
    EXPECT_EQ(boxes.shown.back().icon, design::MessageIcon::Critical);

    // Finite values reach the report.
    checks.infiniteAtScheme = 0;
    d.CriticalMoment[2] = 0;
    boxes.shown.clear();
    dialogs.shown.clear();
    EXPECT_EQ(runCalculation(c, env).stop, RunStop::Completed);
    EXPECT_EQ(report.composed, 1);
}

TEST_F(CalculationRunTest, AValueLeftByAnEarlierStoppedRunDoesNotStopTheNext)
{
    checks.infiniteAtScheme = 2;
    CountingReport report;
    window.schemeCount = 3;
    window.inputs = inputsFromDesignData(d, 3);
    RunEnvironment env{window, dialogs, checks, passes, folder, &report};
    ASSERT_EQ(runCalculation(c, env).stop, RunStop::NotFinite);

    // The user runs one scheme only: the second's old value is no result of this run.
    checks.infiniteAtScheme = 0;
    window.schemeCount = 1;
    window.inputs = inputsFromDesignData(d, 1);
    boxes.shown.clear();
    dialogs.shown.clear();
    EXPECT_EQ(runCalculation(c, env).stop, RunStop::Completed);
    EXPECT_EQ(report.composed, 1);
    for (const design::Message &m : boxes.shown)
        EXPECT_EQ(m.text.find("nie jest skończoną liczbą"), std::string::npos) << m.text;
}

} // namespace
} // namespace lm::calc
