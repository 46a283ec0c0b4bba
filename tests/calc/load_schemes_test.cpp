/*
 * Checks how load schemes go from window texts to moments, factors and verdicts. Tests put texts
 * into the window inputs or numbers straight into the design data, call one calculation step, then
 * look at the flag, the messages shown and the fields written. Schemes count from 1 in the design
 * data but from 0 in the text arrays, where a second or third moment of the same scheme sits 6 or
 * 12 places further on. Fields that must survive a refusal are first given a marker value such as
 * 77. The factor formula is also tested alone, through a table of hand-worked rows.
 */
#include "app/calc/load_schemes.h"

#include "calc_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lm::calc {
namespace {

using testing::CalcFixture;

// Cm of EN 1993-1-1 Annex B Table B.3, worked by hand for each row; the arithmetic is a few
// single-precision operations, so 1e-6 covers its rounding.
struct FactorCase
{
    const char *name;
    int type;
    float M1, M2, Ms;
    bool distributed;
    DiagramFault fault;
    // Ratio of the end moment of smaller magnitude to the larger one, sign included: 10 and 40
    // give 0.25, 30 and -15 give -0.5. It is compared only where the result reports psiSet.
    float psi;
    // Rows that expect a fault hold 0 here as a filler; the test does not compare it.
    float cm;
};

// Type A rows follow 0.6 + 0.4 psi with a floor of 0.4: psi = 0.25 gives 0.7, while psi = -1 gives
// 0.2 and is raised to 0.4. The psi of 5e-7 in the first type B row comes from a zero end moment
// being replaced by 0.00001: 0.00001 / 20. Its factor is 0.2 + 0.8 (10 / 20) = 0.6.
const FactorCase kFactorCases[] = {
    {"A opposite ends at the 0.4 bound",
     DiagramA,
     30,
     -15,
     0,
     false,
     DiagramFault::None,
     -0.5f,
     0.4f},
    {"A same sign", DiagramA, 10, 40, 0, false, DiagramFault::None, 0.25f, 0.7f},
    {"A one end zero", DiagramA, 0, 40, 0, false, DiagramFault::None, 0.0f, 0.6f},
    {"A equal opposite", DiagramA, -20, 20, 0, false, DiagramFault::None, -1.0f, 0.4f},
    {"B zero end 2, distributed", DiagramB, 20, 0, 10, true, DiagramFault::None, 5e-7f, 0.6f},
    {"B both ends zero", DiagramB, 0, 0, 10, true, DiagramFault::BothEndsZeroB, 0, 0},
    {"B span above the ends", DiagramB, 10, 5, 15, true, DiagramFault::SpanTooLargeB, 0.5f, 0},
    // Equal magnitudes take M2 as Mh: alpha_s = 4 / -10; psi = -1, concentrated:
    // -0.2 psi - 0.8 alpha_s = 0.2 + 0.32.
    {"B equal opposite ends", DiagramB, 10, -10, 4, false, DiagramFault::None, -1.0f, 0.52f},
    // alpha_s = -0.5, psi = 0.5, distributed: 0.1 + 0.4.
    {"B hogging span, distributed", DiagramB, 10, 5, -5, true, DiagramFault::None, 0.5f, 0.5f},
    // Below the bound Cm >= 0.4 of Table B.3, each of the three type B formulas:
    // alpha_s = 2 / 20 = 0.1: 0.2 + 0.8 0.1 = 0.28;
    // alpha_s = -5 / 20 = -0.25, psi = 0.5, concentrated: -0.8 (-0.25) = 0.2;
    // alpha_s = -2 / 20 = -0.1, psi = -0.25, concentrated: -0.2 (-0.25) - 0.8 (-0.1) = 0.13.
    {"B small sagging span, below the bound",
     DiagramB,
     20,
     10,
     2,
     false,
     DiagramFault::None,
     0.5f,
     0.4f},
    {"B hogging span, concentrated, below the bound",
     DiagramB,
     20,
     10,
     -5,
     false,
     DiagramFault::None,
     0.5f,
     0.4f},
    {"B opposite ends, hogging span, below the bound",
     DiagramB,
     20,
     -5,
     -2,
     false,
     DiagramFault::None,
     -0.25f,
     0.4f},
    {"C both ends zero, distributed", DiagramC, 0, 0, 20, true, DiagramFault::None, 0, 0.95f},
    {"C both ends zero, concentrated", DiagramC, 0, 0, 20, false, DiagramFault::None, 0, 0.90f},
    // psi = -0.5, alpha_h = M1 / Ms = -0.5: 0.90 + 0.10 (-0.5)(1 + 2 (-0.5)) = 0.90.
    {"C opposite ends, concentrated",
     DiagramC,
     -10,
     5,
     20,
     false,
     DiagramFault::None,
     -0.5f,
     0.90f},
    // alpha_h = 5 / 20, distributed: 0.95 + 0.05 0.25.
    {"C sagging, distributed", DiagramC, 5, 2, 20, true, DiagramFault::None, 0.4f, 0.9625f},
    {"C end above the span", DiagramC, 30, 5, 20, false, DiagramFault::EndTooLargeC, 1 / 6.0f, 0},
    {"C zero span moment", DiagramC, 5, 2, 0, false, DiagramFault::ZeroSpanC, 0.4f, 0},
};

TEST(EquivalentMomentFactor, TableB3)
{
    for (const FactorCase &k : kFactorCases) {
        SCOPED_TRACE(k.name);
        const MomentFactor f = equivalentMomentFactor(k.type, k.M1, k.M2, k.Ms, k.distributed);
        EXPECT_EQ(f.fault, k.fault);
        // A result that leaves psi unset passes without a look at the row's psi, so that column
        // binds only when the function fills it.
        if (f.psiSet) {
            EXPECT_NEAR(f.psi, k.psi, 1e-6f);
        }
        if (k.fault == DiagramFault::None) {
            EXPECT_NEAR(f.cm, k.cm, 1e-6f);
            EXPECT_TRUE(std::isfinite(f.cm));
        }
    }
}

// GoogleTest builds a new object for each TEST_F, so inputs and design data do not leak between
// tests. Inside one test they persist, which is why the table loops below refill them on each
// pass.
class LoadSchemesTest : public ::testing::Test, public CalcFixture
{
protected:
    MainWindowInputs in;
    design::Flag ok = 0;

    // Gives scheme s a readable text in each box, so that a test can then spoil one box and know
    // that any message comes from it. The three My moments share Text6 in groups of six: scheme 2
    // uses indices 1, 7 and 13.
    void setScheme(int s, int type, const char *m1, const char *m2, const char *ms)
    {
        // The diagram type goes directly into the design data, since it is not among the texts
        // that are parsed.
        d.MomentYDiagram[s][1] = static_cast<Int16>(type);
        in.Text6[s - 1] = m1;
        in.Text6[s + 5] = m2;
        in.Text6[s + 11] = ms;
        in.Text5[s - 1] = "-10";
        in.Text7[s - 1] = "1,5";
        in.Text9[s - 1] = "3";
    }
};

TEST_F(LoadSchemesTest, ReadsOnlyTheSchemesOfTheCount)
{
    d.SchemeCount = 3;
    // All six schemes get valid texts, so only the count of 3 can keep the fourth from being read.
    for (int s = 1; s <= 6; ++s)
        setScheme(s, DiagramA, "10", "5", "0");
    // Marker value: reading scheme 4 would overwrite it with 10.
    d.MomentYEnd1[4] = 77;
    ReadLoadSchemes(c, in, ok);
    EXPECT_EQ(ok, design::kTrue);
    EXPECT_FLOAT_EQ(d.MomentYEnd1[3], 10);
    EXPECT_FLOAT_EQ(d.MomentZEnd1[2], 1.5f); // a decimal comma reads too
    EXPECT_FLOAT_EQ(d.AxialForce[1], -10);
    EXPECT_FLOAT_EQ(d.MomentYEnd1[4], 77);
    // The scheme counter is left one past the last scheme read, 3 + 1.
    EXPECT_EQ(d.CurrentScheme, 4);
}

using Texts = std::vector<std::string>;

// Expected refusal for a text that cannot be parsed. The tests compare whole strings, so a change
// to the wording, a space or the full stop has to be made here as well.
std::string noNumber(const std::string &what)
{
    return what + ": podany ciąg znaków nie tworzy liczby.";
}

// Expected warning for an empty box. Unlike a refusal it leaves the flag true, and the value
// becomes 0.
std::string empty(const std::string &what)
{
    return what + ": Puste pole - Przyjęto wartość ZERO";
}

/// A scheme's box of the main window and the field it fills.
struct SchemeBox
{
    const char *what;
    // Both accessors return references, so the test can write the text and set or read the field
    // through them. The lambdas in the table capture nothing, which is what lets them convert to
    // plain function pointers.
    std::string &(*text)(MainWindowInputs &);
    float &(*field)(design::DesignData &);
    const char *unit;
};

// Every row addresses scheme 2, hence text indices 1, 7 and 13 against field index 2. A slip
// between the two numberings would show up as a field that keeps 77.
const SchemeBox kSchemeBoxes[] = {
    {"Moment My.1 schematu 2",
     [](MainWindowInputs &in) -> std::string & { return in.Text6[1]; },
     [](design::DesignData &d) -> float & { return d.MomentYEnd1[2]; },
     "kNm"},
    {"Moment Mz schematu 2",
     [](MainWindowInputs &in) -> std::string & { return in.Text7[1]; },
     [](design::DesignData &d) -> float & { return d.MomentZEnd1[2]; },
     "kNm"},
    {"Moment My.2 schematu 2",
     [](MainWindowInputs &in) -> std::string & { return in.Text6[7]; },
     [](design::DesignData &d) -> float & { return d.MomentYEnd2[2]; },
     "kNm"},
    {"Moment My.s schematu 2",
     [](MainWindowInputs &in) -> std::string & { return in.Text6[13]; },
     [](design::DesignData &d) -> float & { return d.MomentYSpan[2]; },
     "kNm"},
    {"Siła poprzeczna Vz schematu 2",
     [](MainWindowInputs &in) -> std::string & { return in.Text9[1]; },
     [](design::DesignData &d) -> float & { return d.ShearForceZ[2]; },
     "kN"},
    {"Siła osiowa N schematu 2",
     [](MainWindowInputs &in) -> std::string & { return in.Text5[1]; },
     [](design::DesignData &d) -> float & { return d.AxialForce[2]; },
     "kN"},
};

// Each of a scheme's boxes: a text that is no number and a number beyond its range, a real's
// range included, are refused with one message naming the box, and its field keeps its value;
// an empty box warns and takes 0.
TEST_F(LoadSchemesTest, ABadBoxIsRefusedOnceAndStopsWithItsFieldKept)
{
    for (const SchemeBox &box : kSchemeBoxes) {
        const std::string range =
            box.what + std::string(" musi być liczbą od -100000 do 100000 ") + box.unit + ".";

        // "12a" shows that a leading number is not enough. "1e40" does not fit a float, yet it
        // must get the range message and not the one for unparsable text. 100000.1 lies just past
        // the limit; floats there are about 0.008 apart, so it stays distinct from 100000.
        const struct
        {
            const char *text;
            Texts messages;
            design::Flag ok;
            float field;
        } cases[] = {
            {"abc", {noNumber(box.what)}, design::kFalse, 77},
            {"12a", {noNumber(box.what)}, design::kFalse, 77},
            {"1e40", {range}, design::kFalse, 77},
            {"-1e40", {range}, design::kFalse, 77},
            {"100000.1", {range}, design::kFalse, 77},
            {"", {empty(box.what)}, design::kTrue, 0},
            {"-2,5", {}, design::kTrue, -2.5f},
        };

        for (const auto &k : cases) {
            SCOPED_TRACE(std::string(box.what) + " '" + k.text + "'");
            d.SchemeCount = 2;
            // Refills both schemes on each pass, because the inputs still hold the bad text of the
            // previous case. The text under test has to be written after this, or it would be
            // overwritten.
            for (int s = 1; s <= 2; ++s)
                setScheme(s, DiagramA, "10", "5", "0");
            box.text(in) = k.text;
            box.field(d) = 77;
            boxes.shown.clear();
            // The flag is not reset between cases: the empty text follows refusals and expects
            // true, so the call has to set it both ways.
            ReadLoadSchemes(c, in, ok);
            EXPECT_EQ(ok, k.ok);
            EXPECT_EQ(box.field(d), k.field);
            Texts said;
            for (const design::Message &m : boxes.shown)
                said.push_back(m.text);
            // Comparing whole lists checks the number and order of messages as well as their
            // wording.
            EXPECT_EQ(said, k.messages);
        }
    }
}

TEST_F(LoadSchemesTest, EveryBadBoxOfTheSchemesIsSaidOnce)
{
    // The two bad boxes lie in different schemes, so the second message appears only if reading
    // goes on after the first refusal.
    d.SchemeCount = 2;
    for (int s = 1; s <= 2; ++s)
        setScheme(s, DiagramA, "10", "5", "0");
    in.Text5[0] = "abc";
    in.Text6[7] = "1e40";
    ReadLoadSchemes(c, in, ok);
    EXPECT_EQ(ok, design::kFalse);
    // An assertion that ends the test here, since the lines below index into the list.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, noNumber("Siła osiowa N schematu 1"));
    EXPECT_EQ(boxes.shown[0].title, "UWAGA!");
    EXPECT_EQ(boxes.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_EQ(boxes.shown[1].text,
              "Moment My.2 schematu 2 musi być liczbą od -100000 do 100000 kNm.");
    EXPECT_FLOAT_EQ(d.MomentYEnd1[2], 10) << "the good boxes are taken";
}

TEST_F(LoadSchemesTest, DiagramFaultShowsItsMessageClosesFilesAndStops)
{
    d.SchemeCount = 3;
    d.MomentYDiagram[1][1] = DiagramA;
    // Scheme 1 is valid and is worked out before the stop: psi = 5 / 10 = 0.5, so its factor is
    // 0.6 + 0.4 0.5 = 0.8.
    d.MomentYEnd1[1] = 10;
    d.MomentYEnd2[1] = 5;
    // Scheme 2 is given no moments, which for type B is the fault of both ends being zero.
    d.MomentYDiagram[2][1] = DiagramB;
    d.EquivalentMomentFactorY[3] = 0.77f;
    // The traces must be open before the call, otherwise the check that they end up closed would
    // prove nothing.
    openAllTraces();
    ComputeEquivalentMomentFactors(c, ok);
    EXPECT_EQ(ok, design::kFalse);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Schemat nr 2");
    EXPECT_EQ(boxes.shown[0].text, "Momenty My - rozkład wg B\r\nTo jest wykres typu C a nie B!");
    EXPECT_EQ(boxes.shown[0].icon, design::MessageIcon::Critical);
    EXPECT_FALSE(anyTraceOpen());
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorY[1], 0.8f);
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorY[3], 0.77f); // later schemes keep their factors
}

TEST_F(LoadSchemesTest, TypeCWithZeroSpanMomentStopsWithAClearMessage)
{
    d.SchemeCount = 1;
    d.MomentYDiagram[1][1] = DiagramC;
    // The second end and the span moment are left at zero. The end is replaced by its tiny value
    // even though the zero span then stops the calculation.
    d.MomentYEnd1[1] = 5;
    ComputeEquivalentMomentFactors(c, ok);
    EXPECT_EQ(ok, design::kFalse);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Schemat nr 1");
    EXPECT_NE(boxes.shown[0].text.find("wykres typu C"), std::string::npos);
    EXPECT_FLOAT_EQ(d.MomentYEnd2[1], 0.00001f); // the zero end moment is replaced as for C
}

TEST_F(LoadSchemesTest, ZeroEndMomentOfTypeBIsStoredAsTiny)
{
    d.SchemeCount = 1;
    d.MomentYDiagram[1][1] = DiagramB;
    d.MomentYEnd1[1] = 20;
    d.MomentYSpan[1] = 10;
    d.LoadCharacterMy[0] = 1;
    ComputeEquivalentMomentFactors(c, ok);
    EXPECT_EQ(ok, design::kTrue);
    EXPECT_FLOAT_EQ(d.MomentYEnd2[1], 0.00001f);
    // alpha_s = 10 / 20 = 0.5, so 0.2 + 0.8 0.5 = 0.6; the tiny end moment has no visible effect
    // on it.
    EXPECT_NEAR(d.EquivalentMomentFactorY[1], 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[1], 1);
}

TEST_F(LoadSchemesTest, DesignMomentsByDiagramType)
{
    d.SchemeCount = 4;

    struct
    {
        int type;
        // The expected moment keeps its sign although the choice goes by magnitude. In the type B
        // row the tie first picks -8, then the span wins with 9. Type C takes -2 even though both
        // ends are larger.
        float M1, M2, Ms, expected;
    } rows[] = {{DiagramA, 10, -10, 0, 10},  // equal magnitudes keep M1
                {DiagramA, 10, -12, 0, -12}, // the larger end
                {DiagramB, 8, -8, 9, 9},     // M2 on a tie, then the larger span
                {DiagramC, 3, 4, -2, -2}};   // the span moment

    for (int s = 1; s <= 4; ++s) {
        d.MomentYDiagram[s][1] = static_cast<Int16>(rows[s - 1].type);
        d.MomentYEnd1[s] = rows[s - 1].M1;
        d.MomentYEnd2[s] = rows[s - 1].M2;
        d.MomentYSpan[s] = rows[s - 1].Ms;
        d.AxialForce[s] = -2.5f;
        d.MomentZEnd1[s] = 0.5f;
    }
    PrepareDesignMoments(c, in, ok);
    EXPECT_EQ(ok, design::kTrue);
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FLOAT_EQ(d.DesignMomentY[s], rows[s - 1].expected);
        // The internal values are in N and mm: a moment in kNm is multiplied by 1e6, a force in kN
        // by 1e3, so -2.5 becomes -2500.
        EXPECT_FLOAT_EQ(d.DesignMomentYInternal[s], rows[s - 1].expected * 1e6f);
        EXPECT_FLOAT_EQ(d.DesignMomentZInternal[s], 0.5e6f);
        EXPECT_FLOAT_EQ(d.AxialForceInternal[s], -2500);
    }
}

TEST_F(LoadSchemesTest, SegmentMomentOutsideTheEndsIsRefusedOnce)
{
    d.SchemeCount = 3;
    in.chkStezenia = true;
    // All three schemes have the same bad segment moment, 12 outside the range from -5 to 10. A
    // single message, for scheme 1, shows that the first refusal ends the run.
    for (int s = 1; s <= 3; ++s) {
        d.MomentYDiagram[s][1] = DiagramA;
        d.MomentYEnd1[s] = 10;
        d.MomentYEnd2[s] = -5;
        in.Text13[s - 1] = "12";
        in.Text13[s + 5] = "0";
    }
    PrepareDesignMoments(c, in, ok);
    EXPECT_EQ(ok, design::kFalse);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Przypadek obciążenia 1");
    EXPECT_EQ(boxes.shown[0].text,
              "Nieprawidłowa wartość Momentu zginającego na odc. między usztywnieniami");
}

// The braced-segment boxes of a type A scheme, read when the member is braced.
TEST_F(LoadSchemesTest, ABadSegmentBoxStopsWithTheSchemesSegmentMomentsKept)
{
    const std::string endA = "Moment My.A odcinka między stężeniami schematu 2";
    const std::string endB = "Moment My.B odcinka między stężeniami schematu 2";
    const std::string rangeA = endA + " musi być liczbą od -100000 do 100000 kNm.";
    const std::string rangeB = endB + " musi być liczbą od -100000 do 100000 kNm.";

    // The two segment moments are stored together or not at all: with "3" and "abc" the first text
    // is readable, yet its field still keeps 7. In the last case -5 equals the end moment of the
    // scheme and is accepted.
    const struct
    {
        const char *a;
        const char *b;
        Texts messages;
        design::Flag ok;
        float momentA, momentB;
    } cases[] = {
        {"abc", "3", {noNumber(endA)}, design::kFalse, 7, 8},
        {"3", "abc", {noNumber(endB)}, design::kFalse, 7, 8},
        {"1e40", "3", {rangeA}, design::kFalse, 7, 8},
        {"3", "-1e40", {rangeB}, design::kFalse, 7, 8},
        {"abc", "1e40", {noNumber(endA)}, design::kFalse, 7, 8}, // the first stops
        {"", "2,5", {empty(endA)}, design::kTrue, 0, 2.5f},
        {"4", "-5", {}, design::kTrue, 4, -5},
    };

    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.a) + " / " + k.b);
        d.SchemeCount = 2;
        in.chkStezenia = true;
        for (int s = 1; s <= 2; ++s) {
            d.MomentYDiagram[s][1] = DiagramA;
            d.MomentYEnd1[s] = 10;
            d.MomentYEnd2[s] = -5;
            // Scheme 1 gets segment moments of 1 and 2, within its ends of 10 and -5, so the
            // messages can only come from scheme 2.
            in.Text13[s - 1] = "1";
            in.Text13[s + 5] = "2";
        }
        in.Text13[1] = k.a;
        in.Text13[7] = k.b;
        d.SegmentMomentA[2] = 7;
        d.SegmentMomentB[2] = 8;
        boxes.shown.clear();
        PrepareDesignMoments(c, in, ok);
        EXPECT_EQ(ok, k.ok);
        Texts said;
        for (const design::Message &m : boxes.shown)
            said.push_back(m.text);
        EXPECT_EQ(said, k.messages);
        EXPECT_EQ(d.SegmentMomentA[2], k.momentA);
        EXPECT_EQ(d.SegmentMomentB[2], k.momentB);
    }
}

TEST_F(LoadSchemesTest, ZSectionBracedQuestionNoStops)
{
    d.SchemeCount = 2;
    d.ProfileType = 10;
    d.Stezenia = 1;
    d.MomentYEnd1[1] = 0.05f;
    d.MomentYEnd1[2] = 0.1f;
    // The reply has to be queued before the call, which asks its question while it runs.
    boxes.answers.push_back(design::MessageResult::No);
    PrepareDesignMoments(c, in, ok);
    EXPECT_EQ(ok, design::kFalse);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Schemat obciążenia nr 1");
    EXPECT_EQ(boxes.shown[0].text,
              "Czy w deklaracji momentów zginających dla tego schematu "
              "uwzględniony jest wpływ stężeń?");
    EXPECT_EQ(boxes.shown[0].buttons, design::MessageButtons::YesNo);
    EXPECT_EQ(boxes.shown[0].help, kBracedZQuestionHelp) << "the question has a Help button";
}

TEST_F(LoadSchemesTest, ZSectionQuestionOnlyBelowTheLimit)
{
    d.SchemeCount = 1;
    d.ProfileType = 10;
    d.Stezenia = 1;
    // Exactly the limit, where no question is asked. As a float, 0.1 is slightly above the double
    // 0.1, so a strict less-than excludes it whichever precision the limit has.
    d.MomentYEnd1[1] = 0.1f;
    PrepareDesignMoments(c, in, ok);
    EXPECT_EQ(ok, design::kTrue);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LoadSchemesTest, SegmentEndMomentAboveDesignMomentStopsAndClosesFiles)
{
    d.SchemeCount = 2;
    d.Stezenia = 1;
    in.Text13Enabled[0] = true;
    in.Text13Enabled[1] = true;
    d.DesignMomentY[1] = 10;
    // Magnitudes are compared, so -10 against a design moment of 10 is still equality. In scheme 2
    // the right end has 10.5 against 10 and is refused.
    d.SegmentMomentA[1] = -10; // equality passes
    d.SegmentMomentB[1] = 10;
    d.DesignMomentY[2] = 10;
    d.SegmentMomentA[2] = 5;
    d.SegmentMomentB[2] = -10.5f;
    openAllTraces();
    CheckSegmentEndMoments(c, in, ok);
    EXPECT_EQ(ok, design::kFalse);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Schemat nr 2");
    EXPECT_EQ(boxes.shown[0].text,
              "Moment na końcu stężonego odcinka nie może\r\nprzekraczać "
              "wartości max. momentu zginającego\r\n(dot. prawego końca)");
    EXPECT_FALSE(anyTraceOpen());
}

TEST_F(LoadSchemesTest, InitialiseSetsStartValues)
{
    d.GrossArea = 700;
    d.SecondMomentY = 4e6f;
    d.SecondMomentZ = 5e5f;
    d.ElementCount = 9;
    // A leftover from an earlier run, which initialising has to clear to 0.
    d.EffectiveModulusYTop[6] = 3;
    in.optBezp0 = false;
    in.txtNr_strony = "12";
    InitialiseCalculation(c, in);
    EXPECT_EQ(d.optBezp, 2);
    EXPECT_EQ(d.FirstPageNumber, 12);
    EXPECT_EQ(d.EffectiveModulusYTop[6], 0);
    EXPECT_EQ(d.EffectiveArea[6][2], 700);
    EXPECT_EQ(d.EffectiveSecondMomentY[1][0], 4e6f);
    // The reduction factors start at 1 for the 9 existing elements only; the tenth stays 0.
    EXPECT_EQ(d.ElementRho[3][9], 1);
    EXPECT_EQ(d.ElementRho[3][10], 0);
    EXPECT_EQ(d.CheckNoteShearQx[6], "Nie sprawdzano warunku siły poprzecznej Qx");
}

TEST_F(LoadSchemesTest, PageNumberIsReadLikeEveryOtherBox)
{
    const std::string range =
        "Numer pierwszej strony musi być liczbą całkowitą od -32768 do 32767.";

    // Refused texts keep the earlier page 3, while an empty box overwrites it with 0. "7,4" is
    // accepted and loses its fraction. The limits are those of a 16-bit integer, so -32768 passes
    // and -32769 does not.
    struct
    {
        const char *text;
        Int16 page;
        Texts messages;
    } cases[] = {{"x", 3, {noNumber("Numer pierwszej strony")}},
                 {"7,4", 7, {}},
                 {"99999", 3, {range}},
                 {"1e40", 3, {range}},
                 {"", 0, {empty("Numer pierwszej strony")}},
                 // The header dialog takes these; the next run must too.
                 {"-1", -1, {}},
                 {"-32768", -32768, {}},
                 {"-32769", 3, {range}}};

    for (auto &k : cases) {
        SCOPED_TRACE(k.text);
        // Set again on each pass, because an accepted case leaves its own page number behind.
        d.FirstPageNumber = 3;
        boxes.shown.clear();
        in.txtNr_strony = k.text;
        InitialiseCalculation(c, in);
        EXPECT_EQ(d.FirstPageNumber, k.page);
        Texts said;
        for (const design::Message &m : boxes.shown)
            said.push_back(m.text);
        EXPECT_EQ(said, k.messages);
    }
}

} // namespace
} // namespace lm::calc
