/*
 * Feeds typed box texts to AcceptInput and checks the messages shown, the go-on flag and what
 * reaches the design data. A Box starts as an acceptable lipped channel, test cases override some
 * of its members, Input turns it into an AcceptanceInput, and Accept runs it on new design data
 * and collects the message texts. Message lists are compared whole, so the number of messages and
 * their order are part of each expectation. The later tests look at which fields a refused input
 * has already written and which keep their old values.
 */
#include "app/section/input_acceptance.h"

#include "app/design/number_format.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lm::section {
namespace {

// The tables set members by designated initialisers, which must follow the declaration order, so
// moving a member here stops them compiling. A member left out keeps the default below.
struct Box
{
    int code = 6;
    std::string t = "2", r = "3", h = "200", b = "70", c = "20", D = "0", E = "0", F = "0";
    std::string alpha = "0";
    int kod = 0;
    bool ticked = false;
    std::string r1 = "1"; ///< the first individual radius
};

AcceptanceInput Input(const Box &box)
{
    AcceptanceInput in;
    in.Text2 = box.t;
    // The first entry is the common radius and entry i after it belongs to individual radius i, so
    // "1.5" at index 2 is later expected in BendRadii[2].
    in.Text3 = {box.r, box.r1, "1.5", "2", "0", "0"};
    // The lip length goes last, behind D, E, F and a fixed "0", not in the order in which Box
    // declares it.
    in.Text4 = {box.h, box.b, box.D, box.E, box.F, "0", box.c};
    in.Text14 = box.alpha;
    in.supportCheckTicked = box.ticked;
    // The stored steel number is one above this index: 23 here is expected as Nrstali 24 with a
    // yield strength of 350.
    in.steelIndex = 23; // S350GD
    return in;
}

struct Outcome
{
    AcceptanceResult result;
    std::vector<std::string> texts;
    std::unique_ptr<design::DesignData> dd;
};

// Runs one acceptance on value-initialised design data, so a field that AcceptInput never writes
// can be recognised by its zero. The data is handed back in the Outcome for tests that look at
// single fields.
Outcome Accept(const Box &box)
{
    Outcome out;
    out.dd = std::make_unique<design::DesignData>();
    out.dd->ProfileType = static_cast<design::Int16>(box.code);
    out.dd->Kod_podparcia = static_cast<design::Int16>(box.kod);
    // The individual radii are read even with this flag set: the case with r1 = "2e4" is refused,
    // and an accepted input fills BendRadii[2].
    out.dd->AllRadiiEqual = 1;
    design::RecordingMessageBoxes messages;
    out.result = AcceptInput(*out.dd, Input(box), messages);
    for (const auto &m : messages.shown) {
        out.texts.push_back(m.text);
        // The icon is checked here just for messages with this title. The warning for an empty box
        // is checked, icon included, by the test over kTypedCases.
        if (m.title == "UWAGA:") {
            EXPECT_EQ(m.icon, design::MessageIcon::Critical) << m.text;
        }
    }
    return out;
}

using Texts = std::vector<std::string>;

// An empty expected list means that the box must be accepted; LimitTable derives the go-on flag
// from it.
struct LimitCase
{
    const char *name;
    Box box;
    Texts expected;
};

// The limits themselves still pass. With b = 70, c = 14 and c = 42 give 0.2 and 0.6 and are
// accepted, while 13.3 gives 0.19 and is refused. With t = 2, r = 12 gives r/t = 6 and passes,
// 12.5 gives 6.25 and fails; for the tube 20 / 2 = 10 passes and 11 / 1 fails. The Z+ refusal
// shows that the larger flange counts: 15 / 50 = 0.3 would do, 15 / 100 = 0.15 does not. Where
// several limits are broken, the messages come in the order listed.
const LimitCase kLimitCases[] = {
    {"C at c = 0.2 b", {.c = "14"}, {}},
    {"C at c = 0.6 b", {.c = "42"}, {}},
    {"C at c = 0.19 b", {.c = "13.3"}, {"Przekroczony warunek 5.2.a"}},
    {"C+ with both ratios outside, 5.2.a first",
     {.code = 7, .c = "5", .D = "10"},
     {"Przekroczony warunek 5.2.a", "Przekroczony warunek 5.2.b"}},
    {"C+ accepted", {.code = 7, .c = "15", .D = "25"}, {}},
    {"2C+ return ratio too large",
     {.code = 15, .c = "25", .D = "25"},
     {"Przekroczony warunek 5.2.b"}},
    {"Z+ takes the larger flange",
     {.code = 10, .b = "50", .c = "15", .D = "100"},
     {"Przekroczony warunek 5.2.a"}},
    {"Z+ accepted", {.code = 10, .b = "70", .c = "20", .D = "60", .alpha = "30"}, {}},
    {"tube h = b", {.code = 12, .t = "4", .r = "4", .h = "100", .b = "100"}, {}},
    {"tube h < b",
     {.code = 12, .t = "4", .r = "4", .h = "99", .b = "100"},
     {"Profil należy obrócić o 90 stopni"}},
    {"tube through the web at b/t = 500",
     {.code = 12, .t = "1", .r = "1", .h = "600", .b = "500", .kod = 1},
     {}},
    {"tube through the web above 500",
     {.code = 12, .t = "1", .r = "1", .h = "600", .b = "501", .kod = 1},
     {"Przekroczona smukłość ścianki (Tabl.5.1)"}},
    {"tube through the flange, web too slender",
     {.code = 12, .t = "1", .r = "1", .h = "202", .b = "100"},
     {"Przekroczona smukłość środnika (6.17b)"}},
    {"no radius limit without the support check", {.r = "14"}, {}},
    {"open profile r/t = 6 passes", {.r = "12", .ticked = true}, {}},
    {"open profile r/t above 6",
     {.r = "12.5", .ticked = true},
     {"Przekroczony warunek r/t (6.14b)"}},
    // hw = h - t: (300 - 1.2) / 1.2 = 249, beyond the 200 of EN 1993-1-3 6.1.7.
    {"C 300x70 t1.2 with the support check, hw/t = 249",
     {.t = "1.2", .r = "1.2", .h = "300", .ticked = true},
     {"Przekroczona smukłość środnika hw/t > 200: nośność środnika na podporze nie może być "
      "sprawdzona (EN 1993-1-3, 6.1.7)"}},
    {"C 300x70 t1.2 without the support check", {.t = "1.2", .r = "1.2", .h = "300"}, {}},
    {"hw/t = (201 - 1) / 1 = 200 passes", {.t = "1", .r = "1", .h = "201", .ticked = true}, {}},
    {"tube r/t = 10 passes",
     {.code = 12, .t = "2", .r = "20", .h = "150", .b = "100", .ticked = true},
     {}},
    {"tube rotate, web and r/t in order",
     {.code = 12, .t = "1", .r = "11", .h = "250", .b = "260", .ticked = true},
     {"Profil należy obrócić o 90 stopni",
      "Przekroczona smukłość środnika (6.17b)",
      "Przekroczony warunek r/t (6.17a)"}},
    {"Sigma accepted", {.code = 8, .D = "50", .E = "50", .F = "22"}, {}},
    {"lip exactly as long as its bend", {.r = "3", .h = "50", .b = "20", .c = "5"}, {}},
};

TEST(InputAcceptance, LimitTable)
{
    for (const LimitCase &lc : kLimitCases) {
        SCOPED_TRACE(lc.name);
        Outcome out = Accept(lc.box);
        EXPECT_EQ(out.texts, lc.expected);
        EXPECT_EQ(out.result.goOn, lc.expected.empty());
        // Expected for refused and accepted boxes alike, so the flag says nothing about the
        // result.
        EXPECT_EQ(out.dd->ShowSectionWindow, design::kTrue);
    }
}

// Each case expects exactly one message. Several sit right on the edge where a length vanishes:
// the Z+ has 20 - 20 tg 45 = 0 and the Sigma 200 - 2 * 80 - 40 = 0, and zero is refused. The lip
// case has c = 3 against r + t = 5, so its straight part would be negative; c = 5 with the same
// bend leaves a straight part of zero and is accepted in kLimitCases. The tube's bends need 2 *
// (60 + 2) = 124 mm of a side of 100.
const LimitCase kDegenerateCases[] = {
    {"zero thickness", {.t = "0"}, {"Grubość ścianki t musi być większa od zera."}},
    {"negative height", {.h = "-200"}, {"Wysokość przekroju h musi być większa od zera."}},
    {"zero flange", {.b = "0"}, {"Szerokość półki b musi być większa od zera."}},
    {"Z+ with no notional flange width",
     {.code = 10, .b = "20", .c = "20", .D = "20", .alpha = "45"},
     {"Szerokość półki b' = max(b1, b2) - c tg(kąta) musi być większa od zera."}},
    {"Sigma without a sloping part",
     {.code = 8, .D = "80", .E = "40", .F = "22"},
     {"Ukośna część usztywnienia środnika nie ma wysokości: h - 2D - E musi być większe od "
      "zera."}},
    {"lip angle of 90 degrees",
     {.code = 7, .c = "15", .D = "25", .alpha = "90"},
     {"Kąt odgięcia usztywnienia musi być mniejszy od 90 stopni."}},
    {"lip shorter than its bend",
     {.r = "3", .h = "50", .b = "10", .c = "3"},
     {"Przy zadanych wymiarach i promieniach gięcia prosta część ścianki ma ujemną długość "
      "(np. odgięcie krótsze niż jego gięcie)."}},
    {"negative radius", {.r = "-3"}, {"Promień gięcia nie może być ujemny."}},
    {"wall too thin for single precision",
     {.t = "0.001", .r = "0"},
     {"Grubość ścianki t jest zbyt mała (najmniej 0,01 mm)."}},
    {"an individual radius kilometres long",
     {.r1 = "2e4"},
     {"Wymiary przekroju nie mogą przekraczać 10 000 mm."}},
    {"a section kilometres high",
     {.h = "2e6"},
     {"Wymiary przekroju nie mogą przekraczać 10 000 mm."}},
    {"tube narrower than its bends",
     {.code = 12, .t = "2", .r = "60", .h = "100", .b = "100"},
     {"Przy zadanych wymiarach i promieniach gięcia prosta część ścianki ma ujemną długość "
      "(np. odgięcie krótsze niż jego gięcie)."}},
};

TEST(InputAcceptance, DegenerateGeometryIsRefused)
{
    for (const LimitCase &lc : kDegenerateCases) {
        SCOPED_TRACE(lc.name);
        Outcome out = Accept(lc.box);
        EXPECT_EQ(out.texts, lc.expected);
        EXPECT_FALSE(out.result.goOn);
    }
}

// An empty box is taken as zero with a warning, and the geometry check then refuses that zero, so
// two messages are due in this order.
TEST(InputAcceptance, EmptyThicknessWarnsThenRefuses)
{
    Outcome out = Accept({.t = ""});
    EXPECT_EQ(out.texts,
              (Texts{"Grubość blachy t: Puste pole - Przyjęto wartość ZERO",
                     "Grubość ścianki t musi być większa od zera."}));
    EXPECT_FALSE(out.result.goOn);
}

/// A box of the section typed with a text that is no number, a number beyond a real or nothing.
struct TypedCase
{
    const char *name;
    // Selects which text of the default Box is replaced, so a row needs no Box of its own.
    std::string Box::*box;
    const char *text;
    // A function is used because a pointer to member cannot name an array element such as
    // BendRadii[1].
    float &(*field)(design::DesignData &);
    Texts expected;
    bool goOn;
    float stored; ///< the field after the acceptance; kUntouched when the box was refused
};

// Differs from the zero stored for an empty box and is exact in binary, so the test can compare it
// with plain equality.
constexpr float kUntouched = 123.5f;

float &thickness(design::DesignData &d)
{
    return d.Thickness;
}

float &radius(design::DesignData &d)
{
    return d.BendRadius;
}

float &height(design::DesignData &d)
{
    return d.SectionHeight;
}

float &flange(design::DesignData &d)
{
    return d.FlangeWidth;
}

float &lip(design::DesignData &d)
{
    return d.LipLength;
}

float &dimensionD(design::DesignData &d)
{
    return d.DimensionD;
}

float &lipAngle(design::DesignData &d)
{
    return d.LipAngle;
}

float &radius1(design::DesignData &d)
{
    return d.BendRadii[1];
}

std::string noNumber(const std::string &what)
{
    return what + ": podany ciąg znaków nie tworzy liczby.";
}

std::string tooLarge(const std::string &what)
{
    return what + " nie może przekraczać 10 000 mm.";
}

// The angle has its own range message in place of the 10 000 mm one. It must be defined before
// kTypedCases, whose rows copy it while the table is being initialised.
const std::string kAngleRange = "Kąt odgięcia α musi być liczbą od -90 do 90 stopni.";

// A comma is a valid decimal sign, but "1,2,3" has two and forms no number. The value 1e40 fits a
// double but not a float, and 1e400 fits neither; both get the too-large message, as does -1e40. A
// box holding just a space counts as empty. D is checked although the profile tested is the plain
// channel.
const TypedCase kTypedCases[] = {
    {"t abc", &Box::t, "abc", thickness, {noNumber("Grubość blachy t")}, false, kUntouched},
    {"t 1e40", &Box::t, "1e40", thickness, {tooLarge("Grubość blachy t")}, false, kUntouched},
    {"r 1,2,3", &Box::r, "1,2,3", radius, {noNumber("Promień r")}, false, kUntouched},
    {"h -1e40", &Box::h, "-1e40", height, {tooLarge("Wysokość h")}, false, kUntouched},
    {"b abc", &Box::b, "abc", flange, {noNumber("Szerokość b")}, false, kUntouched},
    {"c 1e400", &Box::c, "1e400", lip, {tooLarge("Usztywnienie c")}, false, kUntouched},
    {"hidden D abc", &Box::D, "abc", dimensionD, {noNumber("Wymiar D")}, false, kUntouched},
    {"alpha abc", &Box::alpha, "abc", lipAngle, {noNumber("Kąt odgięcia α")}, false, kUntouched},
    {"alpha 1e40", &Box::alpha, "1e40", lipAngle, {kAngleRange}, false, kUntouched},
    {"alpha -1e40", &Box::alpha, "-1e40", lipAngle, {kAngleRange}, false, kUntouched},
    {"r1 abc", &Box::r1, "abc", radius1, {noNumber("Promień r1")}, false, kUntouched},
    {"r1 1e40", &Box::r1, "1e40", radius1, {tooLarge("Promień r1")}, false, kUntouched},
    // An empty box warns and its 0 goes on, to be refused only where a section cannot have it.
    {"h empty",
     &Box::h,
     "",
     height,
     {"Wysokość h: Puste pole - Przyjęto wartość ZERO",
      "Wysokość przekroju h musi być większa od zera."},
     false,
     0},
    {"hidden D empty",
     &Box::D,
     "",
     dimensionD,
     {"Wymiar D: Puste pole - Przyjęto wartość ZERO"},
     true,
     0},
    {"alpha empty",
     &Box::alpha,
     " ",
     lipAngle,
     {"Kąt odgięcia α: Puste pole - Przyjęto wartość ZERO"},
     true,
     0},
    {"r1 empty",
     &Box::r1,
     "",
     radius1,
     {"Promień r1: Puste pole - Przyjęto wartość ZERO"},
     true,
     0},
};

TEST(InputAcceptance, ABoxThatIsNoNumberOrBeyondARealIsRefusedOnceAndTakesNothing)
{
    for (const TypedCase &k : kTypedCases) {
        SCOPED_TRACE(k.name);
        Box box;
        box.*k.box = k.text;
        auto dd = std::make_unique<design::DesignData>();
        dd->ProfileType = 6;
        dd->AllRadiiEqual = 1;
        // Set before the call; otherwise a field left alone could not be told from one that
        // received zero.
        k.field(*dd) = kUntouched;
        design::RecordingMessageBoxes messages;
        EXPECT_EQ(AcceptInput(*dd, Input(box), messages).goOn, k.goOn);
        Texts texts;
        for (const design::Message &m : messages.shown) {
            texts.push_back(m.text);
            // Empty-box warnings are told apart by their text and must carry the milder icon; the
            // other messages must be critical.
            const bool warning = m.text.find("Puste pole") != std::string::npos;
            EXPECT_EQ(m.icon,
                      warning ? design::MessageIcon::Exclamation : design::MessageIcon::Critical)
                << m.text;
        }
        EXPECT_EQ(texts, k.expected);
        // A refusal does not always mean an untouched field: the empty height is refused as
        // geometry, yet its zero has been stored.
        EXPECT_EQ(k.field(*dd), k.stored);
        if (!k.goOn) {
            // Refused inputs must not have reached the choice of steel.
            EXPECT_EQ(dd->Nrstali, 0);
        }
    }
}

TEST(InputAcceptance, EveryBadBoxIsSaidOnceAndTheGoodOnesAreTaken)
{
    Outcome out = Accept({.t = "x", .h = "1e39", .b = "80"});
    // There is no third message about a zero thickness, although Thickness is still 0: unreadable
    // boxes end the acceptance before the geometry is judged.
    EXPECT_EQ(out.texts, (Texts{noNumber("Grubość blachy t"), tooLarge("Wysokość h")}));
    EXPECT_FALSE(out.result.goOn);
    EXPECT_EQ(out.dd->Thickness, 0);
    EXPECT_EQ(out.dd->SectionHeight, 0);
    EXPECT_FLOAT_EQ(out.dd->FlangeWidth, 80);
}

TEST(InputAcceptance, AcceptedInputTakesRadiiAndSteel)
{
    Outcome out = Accept({.alpha = "2,5"});
    ASSERT_TRUE(out.result.goOn);
    EXPECT_FLOAT_EQ(out.dd->LipAngle, 2.5f);
    EXPECT_FLOAT_EQ(out.dd->Thickness, 2);
    EXPECT_FLOAT_EQ(out.dd->LipLength, 20);
    EXPECT_FLOAT_EQ(out.dd->BendRadii[2], 1.5f);
    EXPECT_EQ(out.dd->Nrstali, 24);
    EXPECT_FLOAT_EQ(out.dd->YieldStrength, 350);
    EXPECT_EQ(out.result.steel, design::SteelGradeFollowUp::None);

    // A decimal point must give the same value as the comma above.
    Outcome dot = Accept({.alpha = "2.5"});
    EXPECT_FLOAT_EQ(dot.dd->LipAngle, 2.5f);
}

TEST(InputAcceptance, RefusedInputLeavesRadiiAndSteelAlone)
{
    // Here 5 / 70 = 0.07 is below the lip limit of 0.2, so the refusal comes from the limit table,
    // after the dimensions have been stored.
    Outcome out = Accept({.c = "5"});
    EXPECT_FALSE(out.result.goOn);
    EXPECT_FLOAT_EQ(out.dd->LipLength, 5) << "the values read stay in the design data";
    EXPECT_EQ(out.dd->BendRadii[2], 0);
    EXPECT_EQ(out.dd->Nrstali, 0);
}

TEST(InputAcceptance, AGeometryRefusalLeavesTheRadiiAsTheyWere)
{
    // Refusals that come after the limit table and read the individual radii: a negative one,
    // and radii that make a lip run backwards.
    struct Case
    {
        const char *name;
        Box box;
        std::array<std::string, 5> radii;
    } cases[] = {
        {"negative individual radius", {}, {"1", "-1.5", "2", "0", "0"}},
        {"individual radius longer than the lip", {.c = "20"}, {"25", "25", "25", "0", "0"}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto dd = std::make_unique<design::DesignData>();
        dd->ProfileType = 6;
        dd->AllRadiiEqual = 0;
        // Old values that no case types in, so a partial overwrite would show up in the comparison
        // below.
        dd->BendRadii = {0, 4, 4, 4, 4, 4};
        AcceptanceInput in = Input(c.box);
        // Index 0 of Text3 keeps the common radius, hence the shift by one.
        for (std::size_t i = 0; i < 5; ++i)
            in.Text3[i + 1] = c.radii[i];
        design::RecordingMessageBoxes messages;
        EXPECT_FALSE(AcceptInput(*dd, in, messages).goOn);
        EXPECT_EQ(messages.shown.size(), 1u);
        // The outer parentheses keep the commas inside the braces from being read as macro
        // argument separators.
        EXPECT_EQ(dd->BendRadii, (decltype(dd->BendRadii){0, 4, 4, 4, 4, 4}));
        EXPECT_EQ(dd->Nrstali, 0);
    }
}

TEST(InputAcceptance, UserSteelAsksForItsDialog)
{
    Box box;
    auto dd = std::make_unique<design::DesignData>();
    dd->ProfileType = 6;
    dd->AllRadiiEqual = 1;
    AcceptanceInput in = Input(box);
    // This index must still be accepted; the only difference is the follow-up that asks the caller
    // to open the steel dialog.
    in.steelIndex = 35;
    design::RecordingMessageBoxes messages;
    const AcceptanceResult r = AcceptInput(*dd, in, messages);
    EXPECT_TRUE(r.goOn);
    EXPECT_EQ(r.steel, design::SteelGradeFollowUp::ShowUserSteelDialog);
}

} // namespace
} // namespace lm::section
