// The logic of the member checks' dialogs: what each shows, what each click commits, and how
// OK refuses, with the exact messages.

#include "app/checks/governing_load_dialog.h"
#include "app/checks/ltb_dialog.h"
#include "app/checks/support_dialog.h"
#include "app/checks/tube_mz_dialog.h"
#include "app/checks/tube_support_dialog.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lm::checks {
namespace {

using design::DesignData;
using design::kFalse;
using design::kTrue;

// Builds a design whose current scheme is 3. The load character sits at index 2 because that array
// counts schemes from 0, while the diagram, moment and method arrays count them from 1. In the
// rows below character 1 is a distributed load and 2 a concentrated one, and type 1 is diagram B
// and 2 diagram C. The calculation flag starts as kFalse so that a test can see the dialog raise
// it.
DesignData ltbScheme(int character, int type, float M1, float M2, float Ms)
{
    DesignData d;
    d.ProfileType = 6;
    d.SchemeCount = 3;
    d.CurrentScheme = 3;
    d.LoadCharacterMy[2] = static_cast<design::Int16>(character);
    d.MomentYDiagram[3][1] = static_cast<design::Int16>(type);
    d.MomentYEnd1[3] = M1;
    d.MomentYEnd2[3] = M2;
    d.MomentYSpan[3] = Ms;
    d.Dlugosc = 4500;
    d.ContinueCalculation = kFalse;
    return d;
}

// Loading is not a pure read: it also raises the calculation flag and stores method 1 for the
// scheme. Method 1 takes a typed kc, so its box alone is enabled; the Mcr box belongs to method 0
// and the sketches to method 2, where -1 means that none is picked yet.
TEST(LtbDialog, OpensWithMethodOneAndItsTexts)
{
    DesignData d = ltbScheme(1, 1, -20, -10, 15);
    const LtbDialogState s = LoadLtbDialog(d, LtbWindow::CorMom);
    EXPECT_EQ(d.ContinueCalculation, kTrue);
    EXPECT_EQ(d.LtbMethod[3], 1);
    EXPECT_EQ(s.title, "Pręt niestężony");
    EXPECT_EQ(s.mcrText, "0.0");
    EXPECT_EQ(s.kcText, "1.0");
    EXPECT_TRUE(s.kcEnabled);
    EXPECT_FALSE(s.mcrEnabled);
    EXPECT_FALSE(s.choicesEnabled);
    EXPECT_EQ(s.chosenSketch, -1);
    EXPECT_EQ(LoadLtbDialog(d, LtbWindow::CorMomSt).title, "Pręt stężony");
    // The comma is set after the texts above are compared, since those are expected with a dot.
    // The caption is then expected with a comma after the scheme number. The guard stays in force
    // to the end of the test, so checks on dotted texts belong above it.
    design::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(ltbCaption(3), "3, przypadek obc.");
}

// The load character fixes the four kc values in these rows: 0.90, 0.91, 0.94, 1 for a distributed
// load and 0.77, 0.82, 0.86, 1 for a concentrated one. The second picture also changes with the
// diagram, as 5 and 7 under the distributed load and 6 and 8 under the concentrated one show.
TEST(LtbDialog, TableSketchesFollowTheDiagram)
{
    struct Row
    {
        const char *name;
        int character, type;
        float M1, M2, Ms;
        std::array<int, 4> pictures;
        std::array<float, 4> kc;
    };

    const Row rows[] = {
        {"B distributed", 1, 1, -20, -10, 15, {3, 5, 2, 1}, {0.90f, 0.91f, 0.94f, 1}},
        {"C concentrated", 2, 2, 0, 8, -12, {4, 6, 1, 2}, {0.77f, 0.82f, 0.86f, 1}},
        {"B larger M2 positive", 2, 1, 5, 10, -3, {4, 8, 1, 2}, {0.77f, 0.82f, 0.86f, 1}},
        {"C larger M1", 1, 2, -6, 2, 10, {3, 7, 2, 1}, {0.90f, 0.91f, 0.94f, 1}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const DesignData d = ltbScheme(r.character, r.type, r.M1, r.M2, r.Ms);
        const auto t = tableSketches(d, 3);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(t[p].picture, r.pictures[p]) << p;
            EXPECT_FLOAT_EQ(t[p].kc, r.kc[p]) << p;
        }
        // The fourth sketch comes from the uniform list whatever the load is, with kc = 1, while
        // the list of the first follows the load character.
        EXPECT_EQ(t[3].list, SketchList::Uniform);
        EXPECT_EQ(t[0].list, r.character == 1 ? SketchList::Distributed : SketchList::Concentrated);
    }
}

// A moment M is drawn at y0 - M times the scale, so a positive moment lies above the baseline in a
// y that grows downwards. The expected ordinates are given as parts of H, which makes them hold
// for another window size as long as y0 is still rounded down first.
TEST(LtbDialog, MomentSketchGeometry)
{
    const float W = 2700, H = 1580;
    // Type C, distributed, M1 = M2 = 0, Ms = 10: f = 0.07 H per kNm, y0 = 0.75 H rounded down.
    DesignData d = ltbScheme(1, 2, 0, 0, 10);
    MomentSketch m = momentSketch(d, 3, W, H);
    // With H = 1580 the scale is 110.6 per kNm and y0 is 1185. The span moment of 10 kNm is then
    // drawn at 1185 - 1106 = 79, and the points on either side of it, 0.42 H above the baseline,
    // at 521.4, which is 6 kNm or 0.6 of the span moment.
    EXPECT_NEAR(m.scale, 0.07f * H, 1e-3f);
    EXPECT_EQ(m.y0, std::floor(0.75f * H));
    ASSERT_EQ(m.diagram.size(), 6u);
    EXPECT_NEAR(m.diagram[0].y, m.y0, 1e-3f);
    EXPECT_NEAR(m.diagram[1].x, 0.245f * W, 1e-3f);
    EXPECT_NEAR(m.diagram[1].y, m.y0 - 0.42f * H, 0.01f);
    EXPECT_NEAR(m.diagram[2].y, m.y0 - 0.7f * H, 0.01f);
    EXPECT_NEAR(m.diagram[4].y, m.y0 - 0.42f * H, 0.01f);
    EXPECT_NEAR(m.diagram[5].y, m.y0, 1e-3f);
    EXPECT_EQ(m.lengthText, "L = 4500 mm");

    // Type B, distributed, M1 = 20, M2 = -10, Ms = 5: Me = M1, f = 0.028 H, y0 = 0.61 H.
    d = ltbScheme(1, 1, 20, -10, 5);
    m = momentSketch(d, 3, W, H);
    // Here the scale is 44.24 per kNm and y0 is 963.8 rounded down to 963. The left end of 20 kNm
    // lands at 963 - 884.8 = 78.2, the span moment of 5 kNm at 741.8, and the right end of -10 kNm
    // below the baseline at 1405.4. Without the rounding each of these would be 0.8 off and miss
    // its tolerance of 0.01.
    EXPECT_NEAR(m.scale, 0.028f * H, 1e-3f);
    EXPECT_EQ(m.y0, std::floor(0.61f * H));
    EXPECT_NEAR(m.leftEnd[1].y, m.y0 - 0.56f * H, 0.01f);
    EXPECT_NEAR(m.diagram[1].y, m.y0 - 0.098f * H, 0.01f);
    EXPECT_NEAR(m.diagram[2].y, m.y0 - 0.14f * H, 0.01f);
    EXPECT_NEAR(m.diagram[5].y, m.y0 + 0.28f * H, 0.01f);

    // Concentrated: three points; no moment at all: nothing drawn but the length.
    d = ltbScheme(2, 1, 20, -10, 5);
    EXPECT_EQ(momentSketch(d, 3, W, H).diagram.size(), 3u);
    d = ltbScheme(1, 2, 0, 0, 0);
    m = momentSketch(d, 3, W, H);
    // Code that draws the sketch has to accept empty point lists: with all three moments zero both
    // the baseline and the diagram are left out, yet the length text is still filled.
    EXPECT_TRUE(m.baseline.empty());
    EXPECT_TRUE(m.diagram.empty());
    EXPECT_EQ(m.lengthText, "L = 4500 mm");
}

// OK judges the box of the chosen method and leaves the other alone: the kc rows are accepted or
// refused with an Mcr of 0.0, which method 0 would refuse. The least Mcr is 0.05 itself, typed
// with either decimal sign, and 0.049 is already too small.
TEST(LtbDialog, OkRefusesWithItsMessages)
{
    struct Row
    {
        const char *name;
        int method;
        const char *mcr, *kc;
        bool accepted;
        const char *refusal;
        std::size_t messages; // an empty box's warning comes first
    };

    const Row rows[] = {
        {"Mcr 0.05", 0, "0.05", "1.0", true, nullptr, 0},
        {"Mcr 0,05", 0, "0,05", "1.0", true, nullptr, 0},
        {"Mcr 0.049", 0, "0.049", "1.0", false, kMissingMcrText, 1},
        {"Mcr negative", 0, "-20", "1.0", false, kMissingMcrText, 1},
        {"Mcr empty", 0, "", "1.0", false, kMissingMcrText, 2},
        {"kc 1.5", 1, "0.0", "1.5", true, nullptr, 0},
        {"kc 0", 1, "0.0", "0", false, kKcOutOfRangeText, 1},
        {"kc negative", 1, "0.0", "-0.9", false, kKcOutOfRangeText, 1},
        {"kc not a number",
         1,
         "0.0",
         "abc",
         false,
         "Współczynnik poprawkowy kc: podany ciąg znaków nie tworzy liczby.",
         1},
        {"no sketch", 2, "0.0", "1.0", false, kMissingSketchText, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        DesignData d = ltbScheme(1, 1, -20, -10, 15);
        design::RecordingMessageBoxes boxes;
        LtbDialogState s = LoadLtbDialog(d, LtbWindow::CorMom);
        ChooseLtbMethod(d, s, r.method);
        // Loading has just raised the flag, so it is cleared again here. An accepted row then
        // proves that OK raises it, and a refused row that OK leaves it as it was.
        d.ContinueCalculation = kFalse;
        EXPECT_EQ(AcceptLtbDialog(d, s, r.mcr, r.kc, boxes), r.accepted);
        // This has to be an ASSERT: the refused rows go on to read the last message, and back() on
        // an empty list is undefined. The last one is taken because an empty Mcr box first gives
        // its warning and then the refusal.
        ASSERT_EQ(boxes.shown.size(), r.messages);
        EXPECT_EQ(d.LtbMethod[3], r.method);
        if (r.accepted) {
            EXPECT_EQ(d.ContinueCalculation, kTrue);
            // The accepted rows share one value per method, 0.05 for Mcr and 1.5 for kc. A new
            // accepted row with another value needs its own expected number in the table.
            if (r.method == 0)
                EXPECT_FLOAT_EQ(d.CriticalMoment[3], 0.05f);
            else
                EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 1.5f);
        } else {
            EXPECT_EQ(d.ContinueCalculation, kFalse);
            EXPECT_EQ(boxes.shown.back().title, "UWAGA!");
            EXPECT_EQ(boxes.shown.back().text, r.refusal);
            EXPECT_EQ(boxes.shown.back().icon, design::MessageIcon::Critical);
        }
    }
}

// Follows one sketch pick through changes of method. The pick has to live in the dialog state,
// apart from the method, because both going back to method 2 and moving on to method 1 rely on it.
TEST(LtbDialog, SketchPickStaysAcrossMethods)
{
    DesignData d = ltbScheme(1, 1, -20, -10, 15);
    design::RecordingMessageBoxes boxes;
    LtbDialogState s = LoadLtbDialog(d, LtbWindow::CorMomSt);
    EXPECT_FALSE(PickLtbSketch(d, s, 2)); // only under method 2
    ChooseLtbMethod(d, s, 2);
    EXPECT_TRUE(PickLtbSketch(d, s, 2));
    // Sketches are counted from 0, so 2 is the third one of the distributed load, with kc 0.94.
    // The pick writes the value to the design and to the kc text at once, without waiting for OK.
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.94f);
    EXPECT_EQ(s.kcText, design::formatPattern(0.94f, "#0.000"));
    // Method 1 and back again must not drop the pick. If it did, the next OK would refuse with the
    // missing sketch message, as it does for a method 2 on which nothing was picked.
    ChooseLtbMethod(d, s, 1);
    ChooseLtbMethod(d, s, 2);
    EXPECT_TRUE(AcceptLtbDialog(d, s, s.mcrText, s.kcText, boxes));
    EXPECT_EQ(d.LtbMethod[3], 2);

    // Picked, then method 1: the kc box holds the sketch's value and OK stores it.
    ChooseLtbMethod(d, s, 1);
    // The stored factor is wiped first, so the 0.94 found after OK can have come from the kc text
    // alone and not from the earlier pick.
    d.CorrectionFactorKc[3] = 0;
    EXPECT_TRUE(AcceptLtbDialog(d, s, s.mcrText, s.kcText, boxes));
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.94f);
    EXPECT_TRUE(boxes.shown.empty());
}

// This window offers bracing options in place of the sketches. They work under method 2, and each
// choice writes its kc to the design at once: 0.8 for the first option and 0.902 for the second.
// Opening the window stores kc = 1, which method 1 then confirms unchanged.
TEST(LtbDialog, BracingOptionsOfTheBracedDistributedDialog)
{
    DesignData d = ltbScheme(1, 1, -20, -10, 15);
    design::RecordingMessageBoxes boxes;
    LtbDialogState s = LoadLtbDialog(d, LtbWindow::CorMSt);
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 1);
    EXPECT_EQ(s.kcText, design::formatPattern(1.0f, "0.000"));
    EXPECT_TRUE(s.kcEnabled) << "method 1 is chosen: its kc box takes typing";
    EXPECT_TRUE(AcceptLtbDialog(d, s, s.mcrText, s.kcText, boxes)); // method 1, kc = 1
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 1);
    EXPECT_EQ(d.LtbMethod[3], 1);

    EXPECT_FALSE(ChooseBracingOption(d, s, 1)); // not under method 1
    ChooseLtbMethod(d, s, 2);
    // Choosing method 2 already applies the first bracing option, so the factor drops from 1 to
    // 0.8 before any option is clicked.
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.8f);
    EXPECT_TRUE(ChooseBracingOption(d, s, 1));
    EXPECT_TRUE(AcceptLtbDialog(d, s, s.mcrText, s.kcText, boxes));
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.902f);
    EXPECT_EQ(d.LtbMethod[3], 2);
    ChooseLtbMethod(d, s, 2); // method 2 again starts from one brace
    EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.8f);

    // Back clears the calculation flag and nothing else. Method and factor were written as the
    // user clicked, so a caller that wants the old values has to keep them itself.
    BackLtbDialog(d);
    EXPECT_EQ(d.ContinueCalculation, kFalse);
    EXPECT_EQ(d.LtbMethod[3], 2); // back undoes nothing
    EXPECT_EQ(kcInformationMessage().title, "Współczynnik kc");
}

// ---- LM_SkrB.

DesignData loadSchemes()
{
    // Four of the six schemes are in use. They carry a distributed load, a concentrated one, end
    // moments only (character 0) and a distributed one again.
    DesignData d;
    d.ProfileType = 10;
    d.ProfileFamily = 8;
    d.SchemeCount = 4;
    d.LoadCharacterMy = {1, 2, 0, 1, 0, 0};
    // All six slots are filled, also the two beyond the scheme count, so that a test can tell
    // whether those are left alone. Each scheme gets its own values: scheme 2 has load 2,
    // eccentricity 20 and design moment 1.
    for (int s = 1; s <= 6; ++s) {
        d.TransverseLoad[s] = static_cast<float>(s);
        d.LoadEccentricity[s] = 10.0f * s;
        d.DesignMomentZ[s] = 0.5f * s;
    }
    // A scheme with end moments only may not carry a transverse load, so the 3 set by the loop has
    // to go or the stored data would already be refused by OK.
    d.TransverseLoad[3] = 0;
    return d;
}

// The load character decides the symbol and unit of a row. A scheme with end moments only stays
// visible but has no symbol and hides its eccentricity box. Row 4 is scheme 5, beyond the four in
// use, and is hidden as a whole.
TEST(GoverningLoadDialog, RowsAsTheyOpen)
{
    const DesignData d = loadSchemes();
    const GoverningLoadState s = LoadGoverningLoadDialog(d);
    EXPECT_EQ(s.picture, 3);
    EXPECT_EQ(s.rows[0].symbol, "qz");
    EXPECT_EQ(s.rows[0].unit, "kN/m");
    EXPECT_EQ(s.rows[1].symbol, "Qz");
    EXPECT_EQ(s.rows[1].unit, "kN");
    EXPECT_TRUE(s.rows[2].visible);
    EXPECT_FALSE(s.rows[2].eccentricityVisible);
    EXPECT_EQ(s.rows[2].symbol, "");
    EXPECT_FALSE(s.rows[4].visible);
    // The expected text goes through the same formatter as the dialog's, so what is fixed here is
    // the pattern, with two decimals for the load and one for the eccentricity.
    EXPECT_EQ(s.rows[1].loadText, design::formatPattern(2.0f, "###0.00"));
    EXPECT_EQ(s.rows[1].eccentricityText, design::formatPattern(20.0f, "####0.0"));
}

// OK works scheme by scheme and stores as it goes, so a refusal leaves the design partly changed.
// The copy of the design moments waits until every scheme in use has passed.
TEST(GoverningLoadDialog, RefusesALoadOnEndMomentsOnly)
{
    DesignData d = loadSchemes();
    design::RecordingMessageBoxes boxes;
    // Index 0 is scheme 1. The two last boxes may be empty without a warning, because rows beyond
    // the scheme count are not read.
    std::array<std::string, 6> loads = {"1,5", "-2", "0.001", "4", "", ""};
    std::array<std::string, 6> ecc = {"5", "-7,5", "33", "8", "", ""};
    EXPECT_FALSE(AcceptGoverningLoad(d, loads, ecc, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Przypadek obc. 3");
    EXPECT_EQ(boxes.shown[0].text, kLoadOnEndMomentsText);
    EXPECT_FLOAT_EQ(d.TransverseLoad[1], 1.5f); // either decimal sign
    EXPECT_FLOAT_EQ(d.LoadEccentricity[2], -7.5f);
    EXPECT_FLOAT_EQ(d.TransverseLoad[3], 0.001f); // stays until the next OK
    // Still the 10 times 3 from the setup, not the 33 typed: the load of scheme 3 is refused
    // before its eccentricity is stored.
    EXPECT_FLOAT_EQ(d.LoadEccentricity[3], 30);
    EXPECT_FLOAT_EQ(d.SchemeMomentZ[1], 0); // not copied yet

    loads[2] = "0";
    boxes.shown.clear();
    EXPECT_TRUE(AcceptGoverningLoad(d, loads, ecc, boxes));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FLOAT_EQ(d.LoadEccentricity[3], 33); // read from the hidden box too
    EXPECT_FLOAT_EQ(d.TransverseLoad[4], 4);
    for (int s = 1; s <= 4; ++s)
        EXPECT_FLOAT_EQ(d.SchemeMomentZ[s], 0.5f * s);
    // Scheme 5 has a design moment of 2.5, yet nothing is copied for it, as the copy ends at the
    // scheme count. CurrentScheme is left one past the last scheme, 4 + 1 = 5, so after OK it does
    // not point to a scheme in use.
    EXPECT_FLOAT_EQ(d.SchemeMomentZ[5], 0);
    EXPECT_EQ(d.CurrentScheme, 5);
}

TEST(GoverningLoadDialog, ABoxThatIsNoNumberIsRefusedAndAnEmptyOneIsZeroWithItsWarning)
{
    DesignData d = loadSchemes();
    // With one scheme in use the five other rows are not read, so their empty boxes add no
    // warnings and the message counts below speak of the first row alone.
    d.SchemeCount = 1;
    design::RecordingMessageBoxes boxes;
    EXPECT_FALSE(
        AcceptGoverningLoad(d, {"x1", "", "", "", "", ""}, {"", "", "", "", "", ""}, boxes));
    // The eccentricity box is empty too, but its warning does not come: a load that is no number
    // ends OK before the next box is read.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "UWAGA!");
    EXPECT_EQ(boxes.shown[0].text,
              "Obciążenie miarodajne qz (1. schemat obc.): podany ciąg znaków nie tworzy liczby.");
    EXPECT_EQ(d.TransverseLoad[1], 1); // not stored

    boxes.shown.clear();
    // An empty box counts as zero and OK goes on. Its warning has the title UWAGA without the
    // exclamation mark that the refusals carry, so the titles must be kept apart.
    EXPECT_TRUE(AcceptGoverningLoad(d, {"", "", "", "", "", ""}, {"5", "", "", "", "", ""}, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "UWAGA");
    EXPECT_EQ(boxes.shown[0].text,
              "Obciążenie miarodajne qz (1. schemat obc.): Puste pole - Przyjęto wartość ZERO");
    EXPECT_EQ(d.TransverseLoad[1], 0);
}

// ---- LM_MzRHS.

struct MzRow
{
    const char *name;
    // Type 0 is diagram A, 1 is B and 2 is C. Character 0 stands for end moments only, 1 for a
    // distributed load and 2 for a concentrated one.
    int type, character;
    const char *M1, *M2, *Ms;
    bool accepted;
    const char *refusal;
    // The end moment ratio is expected for refused rows as well, while the equivalent moment
    // factor and the design moment are compared only when OK accepts.
    float psi, cm, mzEd;
};

// Type A takes the larger end as the design moment and 0.6 + 0.4 psi, at least 0.4. For 10 and -5
// this is 0.6 - 0.2 = 0.4; for 5 and -5 it would be 0.2 and is raised to 0.4. Type B is refused
// when the span moment exceeds the larger end, as 5 does 2, and type C when an end exceeds the
// span, as 5 does 4.
TEST(TubeMzDialog, DiagramsByTableB3)
{
    // For B with 5, -5 and span 2 both loads give 0.52, and of two equal ends the second is the
    // design moment. For C with 2, -1 and span 4 alpha_h is 0.5, so a concentrated load gives 0.90
    // + 0.05 = 0.95. For C without end moments character 0 takes the 0.90 of the concentrated
    // load, not the 0.95 of the distributed one.
    const MzRow rows[] = {
        {"A 10 -5", 0, 0, "10", "-5", "0", true, nullptr, -0.5f, 0.4f, 10},
        {"A 5 -5", 0, 0, "5", "-5", "0", true, nullptr, -1, 0.4f, 5},
        {"A one end 0", 0, 0, "0", "7", "0", true, nullptr, 0, 0.6f, 7},
        {"B 5 -5 Ms 2", 1, 1, "5", "-5", "2", true, nullptr, -1, 0.52f, -5},
        {"B 5 -5 Ms 2 conc", 1, 2, "5", "-5", "2", true, nullptr, -1, 0.52f, -5},
        {"B 4 0 Ms 2", 1, 2, "4", "0", "2", true, nullptr, 0.0000025f, 0.6f, 4},
        {"B both ends 0", 1, 1, "0", "0", "3", false, "To jest wykres typu C a nie B!", 0, 0, 0},
        {"B span too large", 1, 1, "2", "1", "5", false, "To nie jest wykres typu B!", 0.5f, 0, 0},
        {"C both ends 0 dist", 2, 1, "0", "0", "6", true, nullptr, 0, 0.95f, 6},
        {"C both ends 0 char 0", 2, 0, "0", "0", "6", true, nullptr, 0, 0.9f, 6},
        {"C 2 -1 4 conc", 2, 2, "2", "-1", "4", true, nullptr, -0.5f, 0.95f, 4},
        // alpha_s = Ms / Mh < 0 with psi < 0 and with psi >= 0, each load:
        // alpha_s = -6 / 10 = -0.6, psi = -0.5: 0.1 (1 + 0.5) + 0.48 = 0.63; 0.2 0.5 + 0.48 = 0.58.
        {"B 10 -5 Ms -6 dist", 1, 1, "10", "-5", "-6", true, nullptr, -0.5f, 0.63f, 10},
        {"B 10 -5 Ms -6 conc", 1, 2, "10", "-5", "-6", true, nullptr, -0.5f, 0.58f, 10},
        // alpha_s = -4 / 10 = -0.4, psi = 0.5: 0.1 + 0.32 = 0.42; 0.32, raised to the bound 0.4.
        {"B 10 5 Ms -4 dist", 1, 1, "10", "5", "-4", true, nullptr, 0.5f, 0.42f, 10},
        {"B 10 5 Ms -4 conc", 1, 2, "10", "5", "-4", true, nullptr, 0.5f, 0.4f, 10},
        // alpha_h = Mh / Ms < 0. alpha_h = -4 / 8 = -0.5, psi = -0.25, 1 + 2 psi = 0.5:
        // 0.95 + 0.05 (-0.5) 0.5 = 0.9375; 0.90 + 0.10 (-0.5) 0.5 = 0.875.
        {"C -4 1 8 dist", 2, 1, "-4", "1", "8", true, nullptr, -0.25f, 0.9375f, 8},
        {"C -4 1 8 conc", 2, 2, "-4", "1", "8", true, nullptr, -0.25f, 0.875f, 8},
        // alpha_h = 4 / -8 = -0.5, psi = 0.25: 0.95 - 0.025 = 0.925; 0.90 - 0.05 = 0.85.
        {"C 4 1 -8 dist", 2, 1, "4", "1", "-8", true, nullptr, 0.25f, 0.925f, -8},
        {"C 4 1 -8 conc", 2, 2, "4", "1", "-8", true, nullptr, 0.25f, 0.85f, -8},
        {"C end too large", 2, 2, "5", "1", "4", false, "To nie jest wykres typu C!", 0.2f, 0, 0},
        {"C zero span",
         2,
         1,
         "3",
         "1",
         "0",
         false,
         "Moment w przęśle równy zero - to nie jest wykres typu C!",
         1.0f / 3,
         0,
         0},
    };
    for (const MzRow &r : rows) {
        SCOPED_TRACE(r.name);
        DesignData d;
        d.ProfileType = 12;
        d.SchemeCount = 1;
        // The diagram type is stored from index 1 and the load character from index 0, so both
        // lines set the same scheme 1.
        d.Przeb_Mz[1] = static_cast<design::Int16>(r.type);
        d.Charobcz[0] = static_cast<design::Int16>(r.character);
        d.EndMomentRatioZ[1] = 0;
        d.CheckOk = kTrue;
        design::RecordingMessageBoxes boxes;
        std::array<std::array<std::string, 3>, 6> texts{};
        texts[0] = {r.M1, r.M2, r.Ms};
        EXPECT_EQ(AcceptTubeMz(d, texts, boxes), r.accepted);
        // The ratio is checked for refused rows too, because it is stored before the diagram is
        // judged: B with 2, 1 and span 5 leaves 0.5 behind. The tolerance of 1e-6 is tight enough
        // to tell the 0.0000025 of the row with a zero second end from a plain 0.
        EXPECT_NEAR(d.EndMomentRatioZ[1], r.psi, 1e-6f);
        if (r.accepted) {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_NEAR(d.EquivalentMomentFactorZ[1], r.cm, 1e-6f);
            EXPECT_FLOAT_EQ(d.DesignMomentZ[1], r.mzEd);
            // The internal design moment is the kNm value times a million, that is in N mm, so 10
            // kNm becomes 1e7. The two fields have to be written together.
            EXPECT_FLOAT_EQ(d.DesignMomentZInternal[1], r.mzEd * 1e6f);
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, "Schemat nr 1");
            EXPECT_EQ(boxes.shown[0].text, r.refusal);
        }
    }
}

// Type A has no load along the member, so loading the dialog forces its load character to 0 and
// locks the choice. Leaving type A unlocks it but selects nothing; the user has to pick a
// character.
TEST(TubeMzDialog, TypeAChoosesEndMomentsOnly)
{
    DesignData d;
    d.SchemeCount = 2;
    d.Przeb_Mz[1] = 1;
    d.Charobcz[0] = 0;
    d.Przeb_Mz[2] = 0;
    d.Charobcz[1] = 2;
    d.MomentZEnd2[1] = 0;
    TubeMzState s = LoadTubeMzDialog(d);
    EXPECT_TRUE(s.rows[0].spanVisible);
    EXPECT_EQ(s.rows[0].characterSelected, (std::array<bool, 3>{false, false, false}));
    // Index 1 of this array is scheme 2, which was set up as type A with character 2. Loading
    // corrected the design itself and not just the picture on the screen.
    EXPECT_EQ(d.Charobcz[1], 0); // type A selects character 0
    EXPECT_FALSE(s.rows[1].spanVisible);
    EXPECT_FALSE(s.rows[2].visible);
    // The dialog functions count rows from 0, so 1 is scheme 2. While the row is of type A the
    // click is turned down and reported by the return value.
    EXPECT_FALSE(ChooseTubeMzLoadCharacter(d, s, 1, 2)); // disabled
    ChooseTubeMzDiagram(d, s, 1, 2);
    EXPECT_EQ(d.Przeb_Mz[2], 2);
    EXPECT_EQ(s.rows[1].characterSelected, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(ChooseTubeMzLoadCharacter(d, s, 1, 1));
    EXPECT_EQ(d.Charobcz[1], 1);

    // Type B with M1 = 4, M2 = 0: M2 is stored as the tiny substitute.
    design::RecordingMessageBoxes boxes;
    std::array<std::array<std::string, 3>, 6> texts{};
    texts[0] = {"4", "0", "2"};
    texts[1] = {"0", "0", "3"};
    d.CheckOk = kFalse;
    EXPECT_TRUE(AcceptTubeMz(d, texts, boxes));
    // A zero second end would give a ratio of exactly 0; with the substitute it is 0.00001 / 4 =
    // 0.0000025. The stored moment therefore differs from the typed 0, and code reading it back
    // must not test for equality with zero.
    EXPECT_FLOAT_EQ(d.MomentZEnd2[1], 0.00001f);
    EXPECT_EQ(d.CheckOk, kTrue);
    BackTubeMz(d);
    EXPECT_EQ(d.CheckOk, kFalse);
}

// The letter of a diagram list in either case names its type; nothing else does.
TEST(TubeMzDialog, ATypedTextNamesATypeOnlyAsOneOfTheListsLetters)
{
    // Blanks and tabs around the letter are dropped, but exactly one letter must remain, so "a b"
    // and "AB" name nothing. The type numbers 0 and 1 are no letters of the list either. "@"
    // stands just before "A" in ASCII, where arithmetic on the character without a lower bound
    // would give -1.
    const struct
    {
        const char *text;
        std::optional<int> type;
    } cases[] = {
        {"A", 0},
        {"a", 0},
        {"B", 1},
        {"b", 1},
        {"C", 2},
        {"c", 2},
        {" b", 1},
        {"c\t ", 2},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"x", std::nullopt},
        {"D", std::nullopt},
        {"d", std::nullopt},
        {"AB", std::nullopt},
        {"a b", std::nullopt},
        {"0", std::nullopt},
        {"1", std::nullopt},
        {"@", std::nullopt},
        {"\xc4\x84", std::nullopt}, // "Ą"
    };

    for (const auto &c : cases) {
        // The text is put in quotes so that a failing case made of blanks can still be recognised
        // in the trace.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(ReadTubeMzDiagram(c.text), c.type);
    }
}

// ---- Support dialogs.

DesignData supportPoint(int code)
{
    // Gives a support point that passes the limits as it stands: a bearing of 55 mm is above the
    // least 10 and an end distance of 80 mm above the least 40. Tests change one value at a time
    // from there.
    DesignData d;
    d.ProfileType = static_cast<design::Int16>(code);
    d.SchemeCount = 2;
    d.CurrentScheme = 2;
    // In the symbols expected below support 4 is point B of scheme 2, and support 3 is its point
    // A. The scheme and the support number have to be changed together to stay consistent.
    d.CurrentSupport = 4;
    d.SectionHeight = 202;
    d.Thickness = 2;
    d.BendRadius = 2;
    d.YieldStrength = 235;
    d.SupportBearingLength[4] = 55;
    d.SupportForce[4] = 12;
    d.SupportEndDistance[4] = 80;
    return d;
}

// The web height shown is the section height less one thickness, 202 - 2 = 200 mm. Loading writes
// a fresh symbol into the design, so the stored "X" is lost and a symbol typed earlier does not
// survive reopening.
TEST(SupportDialog, OpensWithTheStoredValuesAndTheSymbol)
{
    DesignData d = supportPoint(6);
    d.SupportSymbol[4] = "X";
    const SupportDialogState s = LoadSupportDialog(d);
    EXPECT_EQ(s.caption, "Podparcie - Schemat 2");
    EXPECT_EQ(s.webHeightText, design::formatPattern(200.0f, "###0.0") + " mm");
    EXPECT_EQ(s.bearingText, design::formatPattern(55.0f, "###0.0"));
    EXPECT_EQ(d.SupportSymbol[4], " 2B");
    d.CurrentSupport = 3;
    EXPECT_EQ(LoadSupportDialog(d).symbol, " 2A");
}

// The end distance is judged by its magnitude, so -300 passes the least value of 40 and is
// category 1, since 1.5 times the web height of 200 is exactly 300 and the limit still belongs to
// category 1. At 300.5 the point becomes category 2.
TEST(SupportDialog, LimitsOfBearingAndEndDistance)
{
    struct Row
    {
        const char *ss, *c;
        bool accepted;
        const char *refusal;
        int category;
    };

    const Row rows[] = {
        {"10", "40", true, nullptr, 1},
        {"9.9", "40", false, kMinBearingText, 0},
        {"", "40", false, kMinBearingText, 0},
        {"10", "39,9", false, kMinEndDistanceText, 0},
        {"10", "-300", true, nullptr, 1}, // |c| = 300 = 1.5 hw: category 1
        {"10", "300.5", true, nullptr, 2},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.ss) + " " + r.c);
        DesignData d = supportPoint(6);
        d.CheckOk = kTrue;
        design::RecordingMessageBoxes boxes;
        const bool done = NextSupportDialog(d, {r.ss, "-2", "-15", "", r.c, "P"}, boxes);
        EXPECT_EQ(done, r.accepted);
        // Force and moment are expected for refused rows as well: they are stored before the
        // limits of bearing and end distance are judged. The force loses its sign, -15 becoming
        // 15, while the moment keeps it.
        EXPECT_FLOAT_EQ(d.SupportForce[4], 15); // stored at once, as its magnitude
        EXPECT_FLOAT_EQ(d.SupportMoment[4], -2);
        if (r.accepted) {
            EXPECT_EQ(d.SupportChecked[4], kTrue);
            EXPECT_EQ(d.SupportCategory[4], r.category);
            EXPECT_GT(d.SupportCripplingResistance[4], 0);
            EXPECT_EQ(d.SupportSymbol[4], "P");
            EXPECT_GE(d.SupportEndDistance[4], 40);
        } else {
            EXPECT_EQ(d.SupportChecked[4], kFalse);
            EXPECT_EQ(d.CheckOk, kFalse);
            // The last message is read because an empty bearing box gives its warning first and is
            // then refused as 0 mm.
            EXPECT_EQ(boxes.shown.back().title, kSupportRefusalTitle);
            EXPECT_EQ(boxes.shown.back().text, r.refusal);
        }
    }
}

// Skip and Exit differ in the flag they leave: Skip marks the point as not checked but keeps the
// check going with kTrue, while Exit ends it with kFalse.
TEST(SupportDialog, SkipAndExit)
{
    DesignData d = supportPoint(6);
    d.SupportChecked[4] = kTrue;
    SkipSupportDialog(d);
    EXPECT_EQ(d.SupportChecked[4], kFalse);
    EXPECT_EQ(d.CheckOk, kTrue);
    design::TraceFiles trace;
    trace[5].open("/nonexistent/x");
    ExitSupportDialog(d, trace);
    EXPECT_EQ(d.CheckOk, kFalse);
    EXPECT_FALSE(trace.isOpen(5));
}

// The kind of support decides which inputs count: an end support (1) takes the end distance, an
// intermediate one (2) the shear beside the support. A point with no kind yet becomes an end
// support on loading, and that is written to the design at once.
TEST(TubeSupportDialog, KindsAndTheirInputs)
{
    DesignData d = supportPoint(12);
    d.SupportType[4] = 0; // a point of no kind yet
    SupportDialogState s = LoadTubeSupportDialog(d);
    EXPECT_EQ(d.SupportType[4], 1);
    EXPECT_TRUE(s.endDistanceEnabled);
    EXPECT_FALSE(s.shearEnabled);
    ChooseSupportKind(d, s, 2);
    EXPECT_EQ(d.SupportType[4], 2); // stored at once
    EXPECT_TRUE(s.shearEnabled);

    // Intermediate support: no limit on c, but no reaction gives no beta_V.
    design::RecordingMessageBoxes boxes;
    EXPECT_FALSE(NextTubeSupportDialog(d, {"60", "0", "0", "5", "1", "S"}, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, kZeroSupportForceText);
    EXPECT_EQ(d.SupportChecked[4], kFalse);
    // A reaction of 20 with a shear of 10 on one side leaves 10 on the other. Equal shears mean a
    // beta_V of 0, and so the whole 60 mm of bearing is effective. The shear is stored as its
    // magnitude, and category 2 comes from the kind of support, for c is only 1 mm here.
    EXPECT_TRUE(NextTubeSupportDialog(d, {"60", "0", "20", "-10", "1", "S"}, boxes));
    EXPECT_FLOAT_EQ(d.SupportShear[4], 10);
    EXPECT_EQ(d.SupportCategory[4], 2);
    EXPECT_FLOAT_EQ(d.SupportEffectiveBearingLength[4], 60);

    // An end support refuses c below 40 mm.
    ChooseSupportKind(d, s, 1);
    boxes.shown.clear();
    EXPECT_FALSE(NextTubeSupportDialog(d, {"60", "0", "20", "", "39", "S"}, boxes));
    EXPECT_EQ(boxes.shown.back().text, kMinEndDistanceText);
}

// The full bearing counts up to beta_V = 0.2 and a fixed 10 mm from 0.3 on. Between them the
// length falls in a straight line: at 0.25, halfway, 60 - 0.5 times 50 = 35. That middle value
// gets a wider tolerance because it is a product of rounded fractions.
TEST(TubeSupportDialog, EffectiveBearingLength)
{
    EXPECT_FLOAT_EQ(effectiveBearingLength(60, 0), 60);
    EXPECT_FLOAT_EQ(effectiveBearingLength(60, 0.2f), 60);
    EXPECT_NEAR(effectiveBearingLength(60, 0.25f), 35, 1e-4f);
    EXPECT_FLOAT_EQ(effectiveBearingLength(60, 0.3f), 10);
    EXPECT_FLOAT_EQ(effectiveBearingLength(60, 1), 10);
}

// ---- The ranges of the dialogs' values: accepted at their limits, refused with their message
// just outside and far outside (values that would reach LM.cfg or the report as inf).

struct RangeRow
{
    const char *name;
    const char *text;
    const char *refusal; // nullptr: accepted
};

// Both ends of a range belong to it: kc 0.6 and 10 pass, 0.59 and 10.1 do not. The rows with 1e20
// and 3e38 still fit in a float, so it is the range test and not the reading of the number that
// has to stop them.
TEST(DialogRanges, LtbDialogsKcAndMcr)
{
    const RangeRow kcRows[] = {
        {"kc 0.3", "0.3", kKcOutOfRangeText},
        {"kc 0.59", "0.59", kKcOutOfRangeText},
        {"kc 0.6, psi = -1 of Table 6.6", "0.6", nullptr},
        {"kc 10", "10", nullptr},
        {"kc 10.1", "10.1", kKcOutOfRangeText},
        {"kc 1e20", "1e20", kKcOutOfRangeText},
    };
    for (const RangeRow &r : kcRows) {
        SCOPED_TRACE(r.name);
        // The two windows prepare kc in different ways, one with sketches and one with bracing
        // options, but a kc typed under method 1 must meet the same range in both.
        for (LtbWindow w : {LtbWindow::CorMom, LtbWindow::CorMSt}) {
            DesignData d = ltbScheme(1, 1, -20, -10, 15);
            design::RecordingMessageBoxes boxes;
            LtbDialogState s = LoadLtbDialog(d, w);
            ChooseLtbMethod(d, s, 1);
            // Set after loading and choosing the method, as these may write the factor themselves.
            // The 0.77 is none of the typed values, so finding it after a refusal proves that
            // nothing was stored.
            d.CorrectionFactorKc[3] = 0.77f;
            EXPECT_EQ(AcceptLtbDialog(d, s, "0.0", r.text, boxes), r.refusal == nullptr);
            if (r.refusal) {
                ASSERT_EQ(boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.shown[0].title, "UWAGA!");
                EXPECT_EQ(boxes.shown[0].text, r.refusal);
                EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.77f); // not stored
                EXPECT_EQ(d.ContinueCalculation, kTrue);         // the dialog stays open
            } else {
                EXPECT_TRUE(boxes.shown.empty());
                EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], std::stof(r.text));
            }
        }
    }
    const RangeRow mcrRows[] = {
        {"Mcr 100000", "100000", nullptr},
        {"Mcr 100001", "100001", kCriticalMomentOutOfRangeText},
        {"Mcr 3e38", "3e38", kCriticalMomentOutOfRangeText},
    };
    for (const RangeRow &r : mcrRows) {
        SCOPED_TRACE(r.name);
        DesignData d = ltbScheme(1, 1, -20, -10, 15);
        design::RecordingMessageBoxes boxes;
        LtbDialogState s = LoadLtbDialog(d, LtbWindow::CorMomSt);
        ChooseLtbMethod(d, s, 0);
        EXPECT_EQ(AcceptLtbDialog(d, s, r.text, "1.0", boxes), r.refusal == nullptr);
        if (r.refusal) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, r.refusal);
        }
    }
}

// All rows put the value under test into scheme 2 and leave scheme 1 valid. This shows that what
// was accepted before the refusal stays stored while the refused scheme keeps its eccentricity.
TEST(DialogRanges, GoverningLoadAndItsEccentricity)
{
    struct Row
    {
        const char *name;
        const char *load, *e;
        const char *refusal;
    };

    // Each refusal names its box and row as the box's other messages do.
    static constexpr const char *kLoadRefusal = "Obciążenie miarodajne Qz (2. schemat obc.) musi "
                                                "leżeć w przedziale od -10000 do 10000 (kN/m lub "
                                                "kN).";
    static constexpr const char *kEccentricityRefusal =
        "Mimośród obciążenia e (2. schemat obc.) musi leżeć w przedziale od -1000 do 1000 mm.";
    const Row rows[] = {
        {"limits", "-10000", "1000", nullptr},
        {"other limits", "10000", "-1000", nullptr},
        {"load 10000.5", "10000.5", "0", kLoadRefusal},
        {"load 3.5e37", "3.5e37", "0", kLoadRefusal},
        {"e -1000.5", "2", "-1000.5", kEccentricityRefusal},
        {"e 3.5e37", "2", "3.5e37", kEccentricityRefusal},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        DesignData d;
        d.SchemeCount = 2;
        d.LoadCharacterMy[0] = 1;
        d.LoadCharacterMy[1] = 2;
        d.TransverseLoad[2] = 7;
        d.LoadEccentricity[2] = 9;
        design::RecordingMessageBoxes boxes;
        const std::array<std::string, 6> loads = {"1", r.load, "", "", "", ""};
        const std::array<std::string, 6> ecc = {"5", r.e, "", "", "", ""};
        EXPECT_EQ(AcceptGoverningLoad(d, loads, ecc, boxes), r.refusal == nullptr);
        EXPECT_FLOAT_EQ(d.TransverseLoad[1], 1); // the scheme before stays stored
        if (r.refusal) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, "Przypadek obc. 2");
            EXPECT_EQ(boxes.shown[0].text, r.refusal);
            EXPECT_FLOAT_EQ(d.LoadEccentricity[2], 9); // a refused value is not stored
            // This compares pointers, not letters. It works because the rows take the pointer from
            // the constant above; a row with its own literal of the same text could skip the
            // check. The load is compared for a refused load only, since a refused eccentricity
            // comes after the load of its scheme was stored.
            if (r.refusal == kLoadRefusal) {
                EXPECT_FLOAT_EQ(d.TransverseLoad[2], 7);
            }
        } else {
            EXPECT_FLOAT_EQ(d.TransverseLoad[2], std::stof(r.load));
            EXPECT_FLOAT_EQ(d.LoadEccentricity[2], std::stof(r.e));
        }
    }
}

// All three moments of a scheme are tested before any is stored. Even the span box that type A
// hides is read and can refuse, so a leftover text there blocks OK.
TEST(DialogRanges, TubeWeakAxisMoments)
{
    struct Row
    {
        const char *name;
        int type;
        std::array<std::string, 3> texts;
        const char *refusedBox; // nullptr: accepted
    };

    const Row rows[] = {
        {"A at the limits", 0, {"100000", "-100000", "0"}, nullptr},
        {"A end 1 1e38", 0, {"1e38", "1", "0"}, "Mz.1"},
        {"B end 2 -100000.5", 1, {"1", "-100000.5", "0.5"}, "Mz.2"},
        {"C span 1e38", 2, {"0", "0", "1e38"}, "Mz.s"},
        {"A hidden span 1e38", 0, {"1", "1", "1e38"}, "Mz.s"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        DesignData d;
        d.ProfileType = 12;
        d.SchemeCount = 1;
        d.Przeb_Mz[1] = static_cast<design::Int16>(r.type);
        // The 3 is no typed value of any row. It must survive also when the second end or the span
        // is at fault, which proves that the first end is not written ahead of the others.
        d.MomentZEnd1[1] = 3;
        d.CheckOk = kTrue;
        design::RecordingMessageBoxes boxes;
        std::array<std::array<std::string, 3>, 6> texts{};
        texts[0] = r.texts;
        EXPECT_EQ(AcceptTubeMz(d, texts, boxes), r.refusedBox == nullptr);
        if (r.refusedBox == nullptr) {
            EXPECT_TRUE(boxes.shown.empty());
            // The accepted row has ends of 100000 and -100000. They are equal in size, and type A
            // gives the positive 100000 as the design moment.
            EXPECT_FLOAT_EQ(d.DesignMomentZ[1], 100000);
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, "Schemat nr 1");
            EXPECT_EQ(boxes.shown[0].text,
                      std::string("Moment zginający ") + r.refusedBox
                          + " (1. schemat obc.) musi leżeć w przedziale od -100000 do 100000 "
                            "kNm.");
            EXPECT_FLOAT_EQ(d.MomentZEnd1[1], 3); // nothing stored for the close box to keep
        }
    }
}

// Lengths may reach 32767, the largest signed 16-bit number, and forces and moments 100000 either
// way. A bearing of -40000 gets the range message and not the one about the least bearing, so the
// range is tested first.
TEST(DialogRanges, SupportPoints)
{
    struct Row
    {
        const char *name;
        SupportDialogTexts texts;
        int kind; // 0: LME_Podpar0, 1 or 2: LME_Podpar with that kind
        const char *refusal;
    };

    const Row rows[] = {
        {"limits", {"32767", "-100000", "-100000", "", "32767", "P"}, 0, nullptr},
        {"ss 32768", {"32768", "0", "5", "", "50", "P"}, 0, kBearingLengthOutOfRangeText},
        {"ss 1e38", {"1e38", "0", "5", "", "50", "P"}, 1, kBearingLengthOutOfRangeText},
        {"ss -1e38", {"-1e38", "0", "5", "", "50", "P"}, 0, kBearingLengthOutOfRangeText},
        {"ss -40000", {"-40000", "0", "5", "", "50", "P"}, 2, kBearingLengthOutOfRangeText},
        {"M 1e38", {"50", "1e38", "5", "", "50", "P"}, 0, kSupportMomentOutOfRangeText},
        {"M -100001", {"50", "-100001", "5", "", "50", "P"}, 2, kSupportMomentOutOfRangeText},
        {"F -100001", {"50", "0", "-100001", "", "50", "P"}, 0, kSupportForceOutOfRangeText},
        {"c 40000", {"50", "0", "5", "", "40000", "P"}, 0, kEndDistanceOutOfRangeText},
        {"c -1e38", {"50", "0", "5", "", "-1e38", "P"}, 1, kEndDistanceOutOfRangeText},
        {"V 1e30", {"50", "0", "5", "1e30", "50", "P"}, 2, kSupportShearOutOfRangeText},
        {"V limit", {"50", "0", "5", "-100000", "50", "P"}, 2, nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // The profile code goes with the dialog called below: 6 for the plain support dialog and
        // 12 for the tube one, where the kind then selects end or intermediate support.
        DesignData d = supportPoint(r.kind == 0 ? 6 : 12);
        d.SupportType[4] = static_cast<design::Int16>(r.kind);
        d.CheckOk = kTrue;
        design::RecordingMessageBoxes boxes;
        const bool done = r.kind == 0 ? NextSupportDialog(d, r.texts, boxes)
                                      : NextTubeSupportDialog(d, r.texts, boxes);
        EXPECT_EQ(done, r.refusal == nullptr);
        if (r.refusal) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, kSupportRefusalTitle);
            EXPECT_EQ(boxes.shown[0].text, r.refusal);
            EXPECT_EQ(d.CheckOk, kFalse);
            EXPECT_EQ(d.SupportChecked[4], kFalse);
            // The value refused is not stored: the point keeps what it had.
            if (r.refusal == kBearingLengthOutOfRangeText) {
                EXPECT_FLOAT_EQ(d.SupportBearingLength[4], 55);
            }
            // The bounds are inequalities because boxes ahead of the refused one may already be
            // stored. When the moment is refused, for instance, the bearing may be the old 55 or
            // the typed 50, but no value out of range may have slipped in.
            EXPECT_LE(d.SupportBearingLength[4], 55);
            EXPECT_LE(d.SupportEndDistance[4], 80);
            EXPECT_LE(std::fabs(d.SupportMoment[4]), 100000);
            EXPECT_LE(d.SupportForce[4], 100000);
            EXPECT_LE(d.SupportShear[4], 100000);
        } else {
            EXPECT_EQ(d.SupportChecked[4], kTrue);
            EXPECT_GT(d.SupportCripplingResistance[4], 0);
        }
    }
}

// ---- What is typed: a text that is no number and a number beyond a real of either sign are
// refused with one message naming the box (the latter with the box's range), nothing of the box
// is stored and OK refuses, so the dialog stays; the corrected value then goes on. An empty box
// warns, naming the box, and takes 0.

/// One message as the user sees it.
struct Said
{
    std::string title;
    std::string text;
    design::MessageIcon icon;
};

// Compares title, text and icon of every message in order. The ASSERT on the count keeps the loop
// from reading past the shorter list, but it returns from this helper only; the calling test runs
// on after the failure.
void expectSaid(const design::RecordingMessageBoxes &boxes, const std::vector<Said> &expected)
{
    ASSERT_EQ(boxes.shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes.shown[i].title, expected[i].title);
        EXPECT_EQ(boxes.shown[i].text, expected[i].text);
        EXPECT_EQ(boxes.shown[i].icon, expected[i].icon);
    }
}

// A float ends at about 3.4e38, so 1e40 and -1e40 are written as numbers but cannot be held. They
// must be refused with the range message, not as a text that is no number.
const char *const kRefusedTexts[] = {"abc", "1e40", "-1e40"};

/// What the box captioned `box` says to `typed` of kRefusedTexts: no number, or its range.
std::vector<Said> refusalOf(const std::string &typed, const std::string &box, const Said &range)
{
    // "abc" is the one text of the list that is no number. Adding another such text means widening
    // this condition, or the range message would be expected for it. The range message is passed
    // in whole because its title differs from dialog to dialog.
    if (typed == "abc")
        return {{"UWAGA!",
                 box + ": podany ciąg znaków nie tworzy liczby.",
                 design::MessageIcon::Critical}};
    return {range};
}

// A warning differs from a refusal in title and icon: no exclamation mark in the title, and the
// Exclamation icon in place of Critical.
Said emptyWarning(const std::string &box)
{
    return {
        "UWAGA", box + ": Puste pole - Przyjęto wartość ZERO", design::MessageIcon::Exclamation};
}

constexpr auto kCritical = design::MessageIcon::Critical;

// Goes through all three windows, both typed boxes and each refused text. The dialog state is kept
// after the refusal and used for the corrected value, as when the user mends the text in the open
// dialog.
TEST(TypedNumbers, LtbDialogsTakeOnlyANumberOfTheirRange)
{
    struct Box
    {
        const char *name;
        int method;
        const char *caption;
        const char *range;
    };

    const Box boxes[] = {
        {"Mcr",
         0,
         "Moment krytyczny Mcr",
         "Moment krytyczny Mcr musi leżeć w przedziale od 0.05 do 100000 kNm."},
        {"kc",
         1,
         "Współczynnik poprawkowy kc",
         "Współczynnik poprawkowy kc musi leżeć w przedziale od 0.6 do 10."},
    };
    for (LtbWindow w : {LtbWindow::CorMom, LtbWindow::CorMomSt, LtbWindow::CorMSt})
        for (const Box &b : boxes)
            for (const std::string typed : kRefusedTexts) {
                SCOPED_TRACE(std::string(ltbWindowName(w)) + " " + b.name + " " + typed);
                DesignData d = ltbScheme(1, 1, -20, -10, 15);
                LtbDialogState s = LoadLtbDialog(d, w);
                ChooseLtbMethod(d, s, b.method);
                // Loading and choosing a method can write these fields, so the known values go in
                // afterwards. Both are checked after the refusal, which also shows that the box of
                // the other method was not stored.
                d.CriticalMoment[3] = 7;
                d.CorrectionFactorKc[3] = 0.77f;
                const bool mcr = b.method == 0;
                design::RecordingMessageBoxes said;
                EXPECT_FALSE(AcceptLtbDialog(d, s, mcr ? typed : "0.0", mcr ? "1.0" : typed, said));
                expectSaid(said, refusalOf(typed, b.caption, {"UWAGA!", b.range, kCritical}));
                EXPECT_FLOAT_EQ(d.CriticalMoment[3], 7);
                EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.77f);
                EXPECT_EQ(d.LtbMethod[3], b.method);

                said.shown.clear();
                // The corrected values use a decimal comma, 12,5 and 0,85, and must be read as
                // 12.5 and 0.85. No message may come this time.
                EXPECT_TRUE(
                    AcceptLtbDialog(d, s, mcr ? "12,5" : "0.0", mcr ? "1.0" : "0,85", said));
                EXPECT_TRUE(said.shown.empty());
                EXPECT_FLOAT_EQ(mcr ? d.CriticalMoment[3] : d.CorrectionFactorKc[3],
                                mcr ? 12.5f : 0.85f);
                EXPECT_EQ(d.ContinueCalculation, kTrue);
            }

    // An empty box warns and takes 0, which the method's own least value then refuses.
    for (const Box &b : boxes) {
        SCOPED_TRACE(std::string(b.name) + " empty");
        DesignData d = ltbScheme(1, 1, -20, -10, 15);
        LtbDialogState s = LoadLtbDialog(d, LtbWindow::CorMom);
        ChooseLtbMethod(d, s, b.method);
        d.CriticalMoment[3] = 7;
        d.CorrectionFactorKc[3] = 0.77f;
        const bool mcr = b.method == 0;
        design::RecordingMessageBoxes said;
        // The zero taken for the empty box is below the least Mcr of 0.05 and the least kc of 0.6,
        // so two messages follow each other. For Mcr the second asks for a value, for kc it gives
        // the range. The zero itself is not stored.
        EXPECT_FALSE(AcceptLtbDialog(d, s, mcr ? "" : "0.0", mcr ? "1.0" : "", said));
        expectSaid(said,
                   {emptyWarning(b.caption),
                    {"UWAGA!",
                     mcr ? "Musisz podać wartość Momentu krytycznego Mcr" : b.range,
                     kCritical}});
        EXPECT_FLOAT_EQ(d.CriticalMoment[3], 7);
        EXPECT_FLOAT_EQ(d.CorrectionFactorKc[3], 0.77f);
    }
}

// Each refused text goes into one box of one scheme with the other boxes valid. The caption names
// the symbol of the load, qz or Qz, and none for a scheme with end moments only.
TEST(TypedNumbers, GoverningLoadTakesOnlyANumberOfItsRange)
{
    // A range refusal names its box and row as the box's other messages do.
    const char *loadRange = " musi leżeć w przedziale od -10000 do 10000 (kN/m lub kN).";
    const char *eRange = " musi leżeć w przedziale od -1000 do 1000 mm.";

    struct Box
    {
        int scheme;
        bool load; ///< the load box, else the eccentricity box
        const char *caption;
        const char *range;
        // Scheme 3 can be corrected to 0 and nothing else, because a load on end moments only
        // would be refused for another reason.
        const char *corrected;
        float correctedValue;
    };

    // Schemes 1 to 3 carry a distributed load, a concentrated load and end moments only.
    const Box boxes[] = {
        {1, true, "Obciążenie miarodajne qz (1. schemat obc.)", loadRange, "1,5", 1.5f},
        {2, true, "Obciążenie miarodajne Qz (2. schemat obc.)", loadRange, "-2.5", -2.5f},
        {3, true, "Obciążenie miarodajne (3. schemat obc.)", loadRange, "0", 0},
        {2, false, "Mimośród obciążenia e (2. schemat obc.)", eRange, "7,5", 7.5f},
        {3, false, "Mimośród obciążenia e (3. schemat obc.)", eRange, "-4", -4},
    };
    // Returns a fresh design for each case, and a second copy serves as the record of the old
    // values. Those differ from the texts typed, such as 12 against 2 for the load of scheme 2, so
    // that an unwanted store would show.
    const auto open = [] {
        DesignData d;
        d.SchemeCount = 3;
        d.LoadCharacterMy = {1, 2, 0, 0, 0, 0};
        d.TransverseLoad = {0, 11, 12, 0, 0, 0, 0};
        d.LoadEccentricity = {0, 21, 22, 23, 0, 0, 0};
        d.DesignMomentZ = {0, 1, 2, 3, 0, 0, 0};
        return d;
    };
    for (const Box &b : boxes)
        for (const std::string typed : kRefusedTexts) {
            SCOPED_TRACE(std::string(b.caption) + " " + typed);
            DesignData d = open();
            std::array<std::string, 6> loads = {"1", "2", "0", "", "", ""};
            std::array<std::string, 6> ecc = {"5", "6", "7", "", "", ""};
            // A reference into the array that is passed to OK: both the refused text and the later
            // correction are written through it, so the second call sees the mended box.
            std::string &box = (b.load ? loads : ecc)[b.scheme - 1];
            box = typed;
            design::RecordingMessageBoxes said;
            EXPECT_FALSE(AcceptGoverningLoad(d, loads, ecc, said));
            const std::string title = "Przypadek obc. " + std::to_string(b.scheme);
            expectSaid(
                said,
                refusalOf(typed, b.caption, {title, b.caption + std::string(b.range), kCritical}));
            const DesignData before = open();
            // When the eccentricity is refused, the load of the same scheme has already been
            // stored, so the old load can be expected only if the load box itself was at fault.
            // The eccentricity is unchanged in both cases.
            if (b.load) {
                EXPECT_FLOAT_EQ(d.TransverseLoad[b.scheme], before.TransverseLoad[b.scheme]);
            }
            EXPECT_FLOAT_EQ(d.LoadEccentricity[b.scheme], before.LoadEccentricity[b.scheme]);
            EXPECT_FLOAT_EQ(d.SchemeMomentZ[1], 0); // not copied

            box = b.corrected;
            said.shown.clear();
            EXPECT_TRUE(AcceptGoverningLoad(d, loads, ecc, said));
            EXPECT_TRUE(said.shown.empty());
            EXPECT_FLOAT_EQ(b.load ? d.TransverseLoad[b.scheme] : d.LoadEccentricity[b.scheme],
                            b.correctedValue);
            EXPECT_FLOAT_EQ(d.SchemeMomentZ[3], 3);
        }

    for (const Box &b : boxes) {
        SCOPED_TRACE(std::string(b.caption) + " empty");
        DesignData d = open();
        std::array<std::string, 6> loads = {"1", "2", "0", "", "", ""};
        std::array<std::string, 6> ecc = {"5", "6", "7", "", "", ""};
        (b.load ? loads : ecc)[b.scheme - 1] = "";
        design::RecordingMessageBoxes said;
        EXPECT_TRUE(AcceptGoverningLoad(d, loads, ecc, said));
        // Exactly one warning is expected although boxes 4 to 6 are empty as well, for three
        // schemes are in use. Zero lies within both ranges, so OK accepts it and stores it.
        expectSaid(said, {emptyWarning(b.caption)});
        EXPECT_EQ(b.load ? d.TransverseLoad[b.scheme] : d.LoadEccentricity[b.scheme], 0);
    }
}

// Runs two schemes, one of type A and one of type C, to show that a refusal carries the number of
// the scheme at fault in its title and caption. The hidden span box of type A is among the boxes
// tried.
TEST(TypedNumbers, TubeMzTakesOnlyAMomentOfItsRange)
{
    // A range refusal names its box and row as the box's other messages do.
    const char *range = " musi leżeć w przedziale od -100000 do 100000 kNm.";

    struct Box
    {
        int scheme;
        int column; ///< end 1, end 2, span
        const char *caption;
    };

    const Box boxes[] = {
        {1, 0, "Moment zginający Mz.1 (1. schemat obc.)"},
        {1, 2, "Moment zginający Mz.s (1. schemat obc.)"}, // the hidden span box of type A
        {2, 0, "Moment zginający Mz.1 (2. schemat obc.)"},
        {2, 1, "Moment zginający Mz.2 (2. schemat obc.)"},
        {2, 2, "Moment zginający Mz.s (2. schemat obc.)"},
    };
    // Scheme 1 type A, scheme 2 type C under a concentrated load.
    const auto open = [] {
        DesignData d;
        d.ProfileType = 12;
        d.SchemeCount = 2;
        d.Przeb_Mz = {0, 0, 2, 0, 0, 0, 0};
        d.Charobcz = {0, 2, 0, 0, 0, 0};
        d.MomentZEnd1 = {0, 1, 2, 0, 0, 0, 0};
        d.MomentZEnd2 = {0, 3, 4, 0, 0, 0, 0};
        d.MomentZSpan = {0, 5, 6, 0, 0, 0, 0};
        // The factors of 1 and the design moments of 9 are not what the valid texts lead to, so a
        // result computed for a refused scheme would be noticed.
        d.EquivalentMomentFactorZ = {0, 1, 1, 1, 1, 1, 1};
        d.DesignMomentZ = {0, 9, 9, 0, 0, 0, 0};
        d.CheckOk = kTrue;
        return d;
    };
    const std::array<std::string, 3> scheme1 = {"10", "-5", "0"}, scheme2 = {"2", "-1", "4"};
    for (const Box &b : boxes)
        for (const std::string typed : kRefusedTexts) {
            SCOPED_TRACE(std::string(b.caption) + " " + typed);
            DesignData d = open();
            std::array<std::array<std::string, 3>, 6> texts{};
            texts[0] = scheme1;
            texts[1] = scheme2;
            texts[b.scheme - 1][b.column] = typed;
            design::RecordingMessageBoxes said;
            EXPECT_FALSE(AcceptTubeMz(d, texts, said));
            const std::string title = "Schemat nr " + std::to_string(b.scheme);
            expectSaid(
                said,
                refusalOf(typed, b.caption, {title, b.caption + std::string(range), kCritical}));
            // Nothing of the refused scheme is stored.
            const DesignData before = open();
            // Only the slots of the refused scheme are compared. With scheme 2 at fault the test
            // makes no statement about scheme 1, which comes before it.
            const int s = b.scheme;
            EXPECT_FLOAT_EQ(d.MomentZEnd1[s], before.MomentZEnd1[s]);
            EXPECT_FLOAT_EQ(d.MomentZEnd2[s], before.MomentZEnd2[s]);
            EXPECT_FLOAT_EQ(d.MomentZSpan[s], before.MomentZSpan[s]);
            EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[s], 1);
            EXPECT_FLOAT_EQ(d.DesignMomentZ[s], 9);

            // Both rows are written anew, which removes the refused text wherever it was. Type A
            // with 10 and -5 then gives 10, and type C with 2, -1 and a span of 4 gives 4.
            texts[0] = scheme1;
            texts[1] = scheme2;
            said.shown.clear();
            EXPECT_TRUE(AcceptTubeMz(d, texts, said));
            EXPECT_TRUE(said.shown.empty());
            EXPECT_FLOAT_EQ(d.DesignMomentZ[1], 10); // type A: the larger end moment
            EXPECT_FLOAT_EQ(d.DesignMomentZ[2], 4);  // type C: the span moment
            EXPECT_EQ(d.CheckOk, kTrue);
        }

    // An empty box warns and takes 0: type A with 10 and 0 at its ends.
    DesignData d = open();
    std::array<std::array<std::string, 3>, 6> texts{};
    texts[0] = {"10", "", "0"};
    texts[1] = scheme2;
    design::RecordingMessageBoxes said;
    EXPECT_TRUE(AcceptTubeMz(d, texts, said));
    expectSaid(said, {emptyWarning("Moment zginający Mz.2 (1. schemat obc.)")});
    // Type A stores a true zero here. The tiny substitute for a zero second end belongs to type B,
    // so an exact comparison is right.
    EXPECT_EQ(d.MomentZEnd2[1], 0);
    EXPECT_FLOAT_EQ(d.DesignMomentZ[1], 10);
}

// One table drives both support dialogs. A pointer to member picks the text box to spoil and a
// small function reads the field it feeds, so a new box needs just one more row.
TEST(TypedNumbers, SupportDialogsTakeOnlyANumberOfTheirRange)
{
    using Field = float (*)(const DesignData &);

    struct Box
    {
        const char *name;
        int kind; ///< 0 LME_Podpar0; LME_Podpar's 1 end or 2 intermediate support
        std::string SupportDialogTexts::*text;
        Field stored;
        const char *caption;
        const char *range;
    };

    // These lambdas capture nothing, which is what lets them turn into the plain function pointers
    // of the table. A capture would stop the code from compiling.
    const Field bearing = [](const DesignData &d) {
        return d.SupportBearingLength[4];
    };
    const Field moment = [](const DesignData &d) {
        return d.SupportMoment[4];
    };
    const Field force = [](const DesignData &d) {
        return d.SupportForce[4];
    };
    const Field shear = [](const DesignData &d) {
        return d.SupportShear[4];
    };
    const Field endDistance = [](const DesignData &d) {
        return d.SupportEndDistance[4];
    };
    const char *ssRange = "Szerokość podpory ss musi leżeć w przedziale od 10 do 32767 mm.";
    const char *cRange = "Odległość końca elementu od skraju podpory c musi leżeć w przedziale od "
                         "40 do 32767 mm.";
    const char *fRange =
        "Siła skupiona (reakcja) FEd musi leżeć w przedziale od -100000 do 100000 kN.";
    const Box boxes[] = {
        {"ss", 0, &SupportDialogTexts::bearing, bearing, "Szerokość podpory ss", ssRange},
        {"M",
         0,
         &SupportDialogTexts::moment,
         moment,
         "Moment zginający na podporze My,Ed",
         "Moment zginający na podporze My,Ed musi leżeć w przedziale od -100000 do 100000 kNm."},
        {"F", 0, &SupportDialogTexts::force, force, "Siła skupiona (reakcja) FEd", fRange},
        {"c",
         0,
         &SupportDialogTexts::endDistance,
         endDistance,
         "Odległość końca elementu od skraju podpory c",
         cRange},
        {"tube ss", 1, &SupportDialogTexts::bearing, bearing, "Szerokość podpory ss", ssRange},
        {"tube c",
         1,
         &SupportDialogTexts::endDistance,
         endDistance,
         "Odległość końca elementu od skraju podpory c",
         cRange},
        {"tube F", 2, &SupportDialogTexts::force, force, "Siła skupiona (reakcja) FEd", fRange},
        {"tube V",
         2,
         &SupportDialogTexts::shear,
         shear,
         "Siła poprzeczna przy podporze VEd,1",
         "Siła poprzeczna przy podporze VEd,1 musi leżeć w przedziale od -100000 do 100000 kN."},
    };
    // The values set here and in supportPoint equal the texts in `shown` below: 55, 3, 12, 4 and
    // 80. The two must be changed together, since the check for unchanged fields rests on it.
    const auto open = [](int kind) {
        DesignData d = supportPoint(kind == 0 ? 6 : 12);
        d.SupportType[4] = static_cast<design::Int16>(kind);
        d.SupportMoment[4] = 3;
        d.SupportShear[4] = 4;
        d.SupportChecked[4] = kTrue;
        d.CheckOk = kTrue;
        return d;
    };
    const auto next = [](DesignData &d, int kind, const SupportDialogTexts &t, auto &said) {
        return kind == 0 ? NextSupportDialog(d, t, said) : NextTubeSupportDialog(d, t, said);
    };
    // The boxes as the point's stored values show them.
    const SupportDialogTexts shown{"55", "3", "12", "4", "80", "P"};
    for (const Box &b : boxes)
        for (const std::string typed : kRefusedTexts) {
            SCOPED_TRACE(std::string(b.name) + " " + typed);
            DesignData d = open(b.kind);
            SupportDialogTexts texts = shown;
            texts.*b.text = typed;
            design::RecordingMessageBoxes said;
            EXPECT_FALSE(next(d, b.kind, texts, said));
            expectSaid(said, refusalOf(typed, b.caption, {"Lamina E: Uwaga!", b.range, kCritical}));
            EXPECT_EQ(d.CheckOk, kFalse);
            EXPECT_EQ(d.SupportChecked[4], kFalse);
            // All five fields are compared with a fresh point, not just the refused one. Boxes
            // read before the refusal may be stored, but as they repeat the stored values this
            // changes nothing, so any difference comes from the refused text.
            for (Field f : {bearing, moment, force, shear, endDistance})
                EXPECT_FLOAT_EQ(f(d), f(open(b.kind)));

            // 60 is valid in every box: above the least bearing of 10 mm and the least end
            // distance of 40 mm, and within the range of the moment and the forces.
            texts.*b.text = "60";
            said.shown.clear();
            EXPECT_TRUE(next(d, b.kind, texts, said));
            EXPECT_TRUE(said.shown.empty());
            EXPECT_FLOAT_EQ(b.stored(d), 60);
            EXPECT_EQ(d.SupportChecked[4], kTrue);
        }

    // An empty box warns and takes 0; a bearing or an end distance of 0 is then refused by its
    // least value and kept in the point's fields, and an intermediate support refuses F = 0.
    const char *minBearing = "Minimalna szerokość\r\npodparcia to 10 mm";
    const char *minEnd = "Minimalna odległość końca elementu\r\nod krawędzi podpory to 40 mm";
    for (const Box &b : boxes) {
        SCOPED_TRACE(std::string(b.name) + " empty");
        DesignData d = open(b.kind);
        SupportDialogTexts texts = shown;
        texts.*b.text = "";
        design::RecordingMessageBoxes said;
        const bool done = next(d, b.kind, texts, said);
        // The warning comes first in each case. A second message is added when the zero breaks a
        // rule of its own; a zero moment or shear breaks none, and a zero force does so only at an
        // intermediate support.
        std::vector<Said> expected = {emptyWarning(b.caption)};
        if (b.text == &SupportDialogTexts::bearing)
            expected.push_back({"Lamina E: Uwaga!", minBearing, kCritical});
        else if (b.text == &SupportDialogTexts::endDistance)
            expected.push_back({"Lamina E: Uwaga!", minEnd, kCritical});
        else if (b.kind == 2 && b.text == &SupportDialogTexts::force)
            expected.push_back({"Lamina E: Uwaga!",
                                "Siła skupiona (reakcja) F musi być różna od zera",
                                kCritical});
        // With the warning alone OK goes on; a second message means a refusal.
        EXPECT_EQ(done, expected.size() == 1);
        expectSaid(said, expected);
        // The zero is stored even when OK then refuses it, unlike a text that is no number or out
        // of range, which leaves the old value in place.
        EXPECT_EQ(b.stored(d), 0);
    }
}

} // namespace
} // namespace lm::checks
