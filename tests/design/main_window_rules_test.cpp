/*
 * Checks how the boxes for scheme count, length, buckling factors and bracing spacing are read,
 * refused and reported. The same table of typed texts drives two routes: CheckMemberBoxes, which
 * reads the boxes and returns the refused one, and LoadSchemeLayoutRules, which also stores good
 * values in DesignData and leaves its verdict in the controls. The later tests cover messages held
 * back, because a factor box is quiet or a refusal was said before, and the rules run when a box
 * loses the focus. The fixture starts from boxes and fields that agree, so a changed field points
 * to the text typed.
 */
#include "app/design/main_window_rules.h"

#include "app/design/main_window_tables.h"
#include "app/design/number_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lm::design {
namespace {

using Texts = std::vector<std::string>;

// The expected messages are spelled out here rather than built by the code under test, so a change
// of wording or of a limit shows up as a failure.
const std::string kLengthRange = "Długość elementu musi być liczbą całkowitą od 1 do 32767.";
const std::string kFactorYRange =
    std::string(kFactorYWhat) + " musi być liczbą większą od 0 i nie większą od 20.";
const std::string kFactorZRange =
    std::string(kFactorZWhat) + " musi być liczbą większą od 0 i nie większą od 20.";
const std::string kSpacingRange = "Rozstaw stężeń musi być liczbą całkowitą od 1 do 32767.";
const std::string kCountRange = "Liczba przypadków obciążenia musi być liczbą całkowitą od 1 do 6.";

std::string noNumber(const std::string &what)
{
    return what + ": podany ciąg znaków nie tworzy liczby.";
}

// The warning for an empty box, which is read as zero. It is not a refusal in itself: whether the
// 0 is then refused depends on the range of that box.
std::string empty(const std::string &what)
{
    return what + ": Puste pole - Przyjęto wartość ZERO";
}

/// A box of the layout rules typed with a text of a run.
struct TypedBox
{
    const char *name;
    MemberBox box;
    const char *text;
    bool braced;
    MemberBox refused;
    Texts messages;
};

// A text that forms no number gets the no-number message; a number outside the range, even one too
// big for a float such as 1e40, gets the range message. An empty box is warned about and then
// judged as 0, so length and factor give two messages. Spacing must be at least 1 when braced but
// may be 0 when not, so the empty unbraced box gives the warning alone and is taken.
const TypedBox kTypedBoxes[] = {
    {"length abc",
     MemberBox::Length,
     "abc",
     true,
     MemberBox::Length,
     {noNumber("Długość elementu")}},
    {"length 1e40", MemberBox::Length, "1e40", true, MemberBox::Length, {kLengthRange}},
    {"length -1e40", MemberBox::Length, "-1e40", true, MemberBox::Length, {kLengthRange}},
    {"length 1e400", MemberBox::Length, "1e400", true, MemberBox::Length, {kLengthRange}},
    {"length empty: its 0 is no length",
     MemberBox::Length,
     "",
     true,
     MemberBox::Length,
     {empty("Długość elementu"), kLengthRange}},
    {"mu y abc", MemberBox::FactorY, "abc", true, MemberBox::FactorY, {noNumber(kFactorYWhat)}},
    {"mu y 1e40", MemberBox::FactorY, "1e40", true, MemberBox::FactorY, {kFactorYRange}},
    {"mu z -1e40", MemberBox::FactorZ, "-1e40", true, MemberBox::FactorZ, {kFactorZRange}},
    {"mu z 1,2,3", MemberBox::FactorZ, "1,2,3", true, MemberBox::FactorZ, {noNumber(kFactorZWhat)}},
    {"mu z empty",
     MemberBox::FactorZ,
     "",
     true,
     MemberBox::FactorZ,
     {empty(kFactorZWhat), kFactorZRange}},
    {"spacing abc",
     MemberBox::Spacing,
     "abc",
     true,
     MemberBox::Spacing,
     {noNumber("Rozstaw stężeń")}},
    {"spacing 1e40", MemberBox::Spacing, "1e40", true, MemberBox::Spacing, {kSpacingRange}},
    {"unbraced spacing -1e40",
     MemberBox::Spacing,
     "-1e40",
     false,
     MemberBox::Spacing,
     {"Rozstaw stężeń musi być liczbą całkowitą od 0 do 32767."}},
    {"unbraced spacing empty: 0 goes on",
     MemberBox::Spacing,
     "",
     false,
     MemberBox::None,
     {empty("Rozstaw stężeń")}},
    {"scheme count abc",
     MemberBox::SchemeCount,
     "abc",
     true,
     MemberBox::SchemeCount,
     {noNumber(kSchemeCountWhat)}},
    {"scheme count 1e40",
     MemberBox::SchemeCount,
     "1e40",
     true,
     MemberBox::SchemeCount,
     {kCountRange}},
    {"scheme count 7", MemberBox::SchemeCount, "7", true, MemberBox::SchemeCount, {kCountRange}},
};

// Returns a reference so that the tests can type into a box and later read the same box back.
// MemberBox::None would also land on Text12, so callers pass a real box.
std::string &typedBox(LayoutControls &c, MemberBox box)
{
    switch (box) {
    case MemberBox::SchemeCount:
        return c.Text1;
    case MemberBox::Length:
        return c.Text10;
    case MemberBox::FactorY:
        return c.Text11[0];
    case MemberBox::FactorZ:
        return c.Text11[1];
    default:
        return c.Text12;
    }
}

class MainWindowRulesTest : public ::testing::Test
{
protected:
    std::unique_ptr<DesignData> d = std::make_unique<DesignData>();
    LayoutControls controls;
    RecordingMessageBoxes messages;

    // The loops below call this again between cases, so it replaces the controls as a whole, flags
    // included. It neither renews the DesignData nor empties the messages; fields not listed here
    // carry over, and said() does the emptying.
    void SetUp() override
    {
        controls = LayoutControls{};
        d->ProfileType = kLippedChannel;
        d->SchemeCount = 3;
        d->Dlugosc = 6000;
        d->BucklingLengthFactorY = 1;
        d->BucklingLengthFactorZ = 0.8f;
        d->BracingSpacing = 2000;
        controls.Text1 = "3";
        controls.Text10 = "6000";
        // These texts match the fields set above, 0.800 for 0.8 and so on, so reading an untouched
        // box stores the value already there.
        controls.Text11 = {"1.000", "0.800"};
        controls.Text12 = "2000";
    }

    // Hands over the messages in the order they were said and forgets them, so a comparison covers
    // just what was said since the last call.
    Texts said()
    {
        Texts texts;
        for (const Message &m : messages.shown)
            texts.push_back(m.text);
        messages.shown.clear();
        return texts;
    }
};

// The accept button: each bad box is refused with its one message.
TEST_F(MainWindowRulesTest, AcceptRefusesEachBadMemberBoxWithOneMessage)
{
    for (const TypedBox &k : kTypedBoxes) {
        if (k.box == MemberBox::SchemeCount)
            continue; // the acceptance does not read the count
        SCOPED_TRACE(k.name);
        LayoutControls c = controls;
        typedBox(c, k.box) = k.text;
        // The braced state is an argument here, while the layout pass in the next test takes it
        // from chkStezenia.
        EXPECT_EQ(CheckMemberBoxes(c, k.braced, messages), k.refused);
        EXPECT_EQ(said(), k.messages);
    }
}

// The calculate button's layout pass: the refused box keeps its text and its field its value,
// and the pass names it so the run stops.
TEST_F(MainWindowRulesTest, TheRunsLayoutPassTakesNothingFromABadBox)
{
    for (const TypedBox &k : kTypedBoxes) {
        SCOPED_TRACE(k.name);
        SetUp();
        controls.chkStezenia = k.braced;
        typedBox(controls, k.box) = k.text;
        // Copied after the bad text is typed, so the comparisons below prove that the pass
        // reformats none of the boxes, neither the bad one nor its good neighbours.
        const LayoutControls typed = controls;
        LoadSchemeLayoutRules(*d, controls, messages);
        EXPECT_EQ(controls.refused, k.refused);
        EXPECT_EQ(said(), k.messages);
        EXPECT_EQ(typedBox(controls, k.box), k.text) << "the box keeps what was typed";
        EXPECT_EQ(controls.Text1, typed.Text1);
        EXPECT_EQ(controls.Text10, typed.Text10);
        EXPECT_EQ(controls.Text11, typed.Text11);
        EXPECT_EQ(controls.Text12, typed.Text12);
        EXPECT_EQ(d->SchemeCount, 3);
        EXPECT_EQ(d->Dlugosc, 6000);
        EXPECT_FLOAT_EQ(d->BucklingLengthFactorY, 1.0f);
        EXPECT_FLOAT_EQ(d->BucklingLengthFactorZ, 0.8f);
        // The one case with nothing refused is the empty unbraced spacing, whose 0 is stored over
        // the 2000. In the other cases the spacing box is either refused or still holds 2000.
        EXPECT_EQ(d->BracingSpacing, k.refused == MemberBox::None ? 0 : 2000);
    }
}

TEST_F(MainWindowRulesTest, AQuietFactorBoxKeepsBackOnlyTheEmptyBoxWarning)
{
    controls.Text11Quiet = {true, true};
    controls.Text11 = {"abc", ""};
    LoadSchemeLayoutRules(*d, controls, messages);
    // Box y holds no number, which quiet does not silence. Box z is empty: its warning is held
    // back and noted in Text11Warned, but the refusal of its 0 is still said.
    EXPECT_EQ(said(), (Texts{noNumber(kFactorYWhat), kFactorZRange}));
    EXPECT_EQ(controls.Text11Warned, (std::array<bool, 2>{false, true}));
    // Both factors are refused, and the name reported is that of the box read first.
    EXPECT_EQ(controls.refused, MemberBox::FactorY);

    // Not quiet, the warning is said before the refusal of its 0.
    controls.Text11Quiet = {false, false};
    LoadSchemeLayoutRules(*d, controls, messages);
    EXPECT_EQ(said(), (Texts{noNumber(kFactorYWhat), empty(kFactorZWhat), kFactorZRange}));
}

// Every member box wrong at once: each is refused, and one whose refusal the window said for
// its text before is refused without a word, the others said as ever.
TEST_F(MainWindowRulesTest, ABoxSaidBeforeIsRefusedWithoutItsMessages)
{
    const MemberBox boxes[] = {MemberBox::SchemeCount,
                               MemberBox::Length,
                               MemberBox::FactorY,
                               MemberBox::FactorZ,
                               MemberBox::Spacing};
    // Same order as `boxes`, which is also the order of reading; the loop removes a message by its
    // box's index, so the two lists must stay in step.
    const Texts all = {noNumber(kSchemeCountWhat),
                       noNumber("Długość elementu"),
                       noNumber(kFactorYWhat),
                       noNumber(kFactorZWhat),
                       noNumber("Rozstaw stężeń")};
    // The box said before, by its place in `boxes`; 5 for none.
    for (std::size_t quiet = 0; quiet <= 5; ++quiet) {
        SCOPED_TRACE(quiet);
        SetUp();
        controls.chkStezenia = true;
        for (const MemberBox box : boxes)
            typedBox(controls, box) = "abc";
        Texts expected = all;
        if (quiet < 5) {
            flag(controls.saidBefore, boxes[quiet]) = true;
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(quiet));
        }
        LoadSchemeLayoutRules(*d, controls, messages);
        EXPECT_EQ(said(), expected);
        // Being silent does not lift a refusal: with quiet at 0 the count says nothing and is
        // still the box named.
        EXPECT_EQ(controls.refused, MemberBox::SchemeCount);
        for (const MemberBox box : boxes)
            EXPECT_TRUE(flag(controls.refusedBoxes, box));
        EXPECT_EQ(d->SchemeCount, 3);
        EXPECT_EQ(d->Dlugosc, 6000);

        // The acceptance reads all but the count.
        MemberBoxFlags refused{};
        // The controls still carry saidBefore from above, so the acceptance must keep quiet about
        // the same box.
        EXPECT_EQ(CheckMemberBoxes(controls, true, messages, &refused), MemberBox::Length);
        // Puts the count's message back when it was the silent one, so that the erase below
        // removes the count's message in each round. With quiet at 0 the list goes from 4 to 5 to
        // 4; with quiet at 1 it goes from 4 to 3, leaving the two factors and the spacing.
        if (quiet == 0)
            expected.insert(expected.begin(), all[0]);
        expected.erase(expected.begin());
        EXPECT_EQ(said(), expected);
        EXPECT_FALSE(flag(refused, MemberBox::SchemeCount));
        for (const MemberBox box : boxes) {
            if (box != MemberBox::SchemeCount) {
                EXPECT_TRUE(flag(refused, box));
            }
        }
    }

    // Taken, a box is refused no more, said before or not.
    SetUp();
    // Flags as a former refusal would leave them, while the texts from SetUp are good. The pass
    // has to clear refusedBoxes itself, or a corrected box would stay marked.
    controls.saidBefore.fill(true);
    controls.refusedBoxes.fill(true);
    LoadSchemeLayoutRules(*d, controls, messages);
    EXPECT_EQ(controls.refusedBoxes, MemberBoxFlags{});
    EXPECT_TRUE(said().empty());
}

// The boxes read when they lose the focus say a bad text once too.
TEST_F(MainWindowRulesTest, FocusRulesSayABadTextOnce)
{
    const struct
    {
        const char *text;
        Texts count;
        Texts spacing;
    } cases[] = {
        {"abc", {noNumber(kSchemeCountWhat)}, {noNumber("Rozstaw stężeń")}},
        {"1e40", {kCountRange}, {kSpacingRange}},
        {"-1e40", {kCountRange}, {kSpacingRange}},
    };

    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        SetUp();
        controls.Text1 = k.text;
        SchemeCountRule(*d, controls, messages);
        EXPECT_EQ(said(), k.count);
        EXPECT_EQ(d->SchemeCount, 3);
        // The two rules differ in what they leave in the box: the count goes back to the value
        // kept, whereas the spacing box further down keeps the bad text although its field stays
        // at 2000.
        EXPECT_EQ(controls.Text1, "3") << "the box shows the count it keeps";

        controls.Text12 = k.text;
        EXPECT_TRUE(BracingSpacingRule(*d, controls, messages));
        EXPECT_EQ(said(), k.spacing);
        EXPECT_EQ(d->BracingSpacing, 2000);
        EXPECT_EQ(controls.Text12, k.text);
    }
}

} // namespace
} // namespace lm::design
