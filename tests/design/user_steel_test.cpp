/*
 * Checks how a steel typed by the user goes from the texts of two strength boxes into the design
 * data and the file Istal.txt, and back. SaveUserSteel judges the texts, writes the file and fills
 * the design data; LoadUserSteel reads the file into them; AcceptUserSteel judges the texts with
 * no folder given. Refusals are caught by RecordingMessageBoxes, so the tests compare the exact
 * Polish messages and how many came. The tests that touch the file work in a scratch folder of
 * their own, and the failing paths also check that earlier values survive.
 */
#include "app/design/user_steel.h"

#include "app/design/number_format.h"
#include "platform/atomic_file.h"
#include "scratch_folder.h"
#include "tests/bounded_files.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace lm::design {
namespace {

using test::ScratchFolder;

TEST(UserSteelFile, SavedStrengthsAreWholeNumbersWithThePointForm)
{
    ScratchFolder folder;
    // With the comma as separator, both "235,6" and "360.4" must still read as numbers.
    ScopedDecimalSeparator polish(',');
    DesignData d;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(SaveUserSteel(d, "Moja stal, gatunek 2", "235,6", "360.4", folder.path(), boxes));
    EXPECT_TRUE(boxes.shown.empty());
    auto bytes = platform::readFileBytes(folder.file("Istal.txt"));
    ASSERT_TRUE(bytes.ok());
    // 235.6 goes up to 236 and 360.4 down to 360. The comma in the name needs no quoting, as each
    // value has a line of its own.
    EXPECT_EQ(*bytes, "Moja stal, gatunek 2\r\n236\r\n360\r\n");
    // The design data keep what the boxes held; the file the whole numbers.
    EXPECT_FLOAT_EQ(d.YieldStrength, 235.6f);

    // Fresh design data, so what they hold after the load can come only from the file: the
    // fraction of 235.6 is lost for good.
    DesignData again;
    ASSERT_TRUE(LoadUserSteel(again, folder.path()));
    EXPECT_EQ(again.SteelName, "Moja stal, gatunek 2");
    EXPECT_EQ(again.YieldStrength, 236.0f);
    EXPECT_EQ(again.UltimateStrength, 360.0f);
}

// The save button writes only strengths that were typed: a text that is no number, or a number
// beyond a real, leaves the stored steel and the design data as they were.
TEST(UserSteelFile, ASaveOfATextThatIsNoNumberWritesNothing)
{
    const struct
    {
        const char *fyb, *fu;
        // nullptr for a number too large for a float (about 3.4e38): there only the word "musi" of
        // a range refusal is looked for.
        const char *message; ///< the one refusal
    } cases[] = {
        {"2,3,5", "360", "Granica plastyczności fyb: podany ciąg znaków nie tworzy liczby."},
        {"235", "--", "Wytrzymałość na rozciąganie fu: podany ciąg znaków nie tworzy liczby."},
        {"1e40", "360", nullptr},
        {"235", "-1e40", nullptr},
        // An empty box holds no strength: its range, not the warning that 0 is taken.
        {"", "360", "Granica plastyczności fyb musi leżeć w przedziale od 100 do 1000 N/mm2."},
        {"235",
         " ",
         "Wytrzymałość na rozciąganie fu musi leżeć w przedziale od 100 do 1500 N/mm2."},
    };

    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.fyb) + " / " + k.fu);
        ScratchFolder folder;
        // A valid steel is stored first, so that a refused save which still wrote would show as a
        // changed name or strength.
        ASSERT_TRUE(WriteUserSteelFile(folder.path(), {"Stal zapisana", 300, 410}));
        DesignData d;
        // Some cases type the same 235 or 360 that stand here, so there the name tells whether a
        // refused save took anything.
        d.SteelName = "S235";
        d.YieldStrength = 235;
        d.UltimateStrength = 360;
        RecordingMessageBoxes boxes;
        EXPECT_FALSE(SaveUserSteel(d, "Nowa", k.fyb, k.fu, folder.path(), boxes).ok());
        // Exactly one box: a warning followed by a refusal would fail here. It must be an ASSERT,
        // as shown[0] is read next.
        ASSERT_EQ(boxes.shown.size(), 1u);
        if (k.message)
            EXPECT_EQ(boxes.shown[0].text, k.message);
        else
            EXPECT_NE(boxes.shown[0].text.find("musi"), std::string::npos) << boxes.shown[0].text;
        EXPECT_EQ(d.SteelName, "S235");
        EXPECT_EQ(d.YieldStrength, 235.0f);
        EXPECT_EQ(d.UltimateStrength, 360.0f);
        auto steel = ReadUserSteelFile(folder.path());
        ASSERT_TRUE(steel.ok());
        EXPECT_EQ(steel->name, "Stal zapisana");
        EXPECT_EQ(steel->fyb, 300.0f);
    }
}

TEST(UserSteelFile, PolishNameRoundTripsInCodePage1250)
{
    ScratchFolder folder;
    ASSERT_TRUE(WriteUserSteelFile(folder.path(), {"Stal żółta", 300, 410}));
    auto bytes = platform::readFileBytes(folder.file("Istal.txt"));
    // In code page 1250 ż, ó and ł are the single bytes BF, F3 and B3, so the ten letters and
    // space of the name take ten bytes; in UTF-8 they would take thirteen.
    EXPECT_EQ(bytes->substr(0, 10), "Stal \xBF\xF3\xB3ta");
    auto steel = ReadUserSteelFile(folder.path());
    ASSERT_TRUE(steel.ok());
    EXPECT_EQ(steel->name, "Stal żółta");
}

TEST(UserSteelFile, MissingOrBadFileLeavesTheValues)
{
    ScratchFolder folder;
    // The same design data go through all the failing loads, so the checks at the end catch a
    // value taken by any of them.
    DesignData d;
    d.SteelName = "inna stal";
    d.YieldStrength = 350;
    EXPECT_FALSE(LoadUserSteel(d, folder.path()));
    ASSERT_TRUE(platform::writeFileAtomically(folder.file("Istal.txt"), "X\r\nabc\r\n300\r\n"));
    EXPECT_FALSE(LoadUserSteel(d, folder.path()));
    // The file ends after the first strength. Name and fyb are readable here, yet neither may be
    // taken without fu.
    ASSERT_TRUE(platform::writeFileAtomically(folder.file("Istal.txt"), "X\r\n300\r\n"));
    EXPECT_FALSE(LoadUserSteel(d, folder.path()));
    // A strength beyond a real does not read, as the settings file's numbers do not.
    for (const char *file : {"X\r\n1e39\r\n300\r\n", "X\r\n300\r\n-4e38\r\n"}) {
        ASSERT_TRUE(platform::writeFileAtomically(folder.file("Istal.txt"), file));
        EXPECT_FALSE(LoadUserSteel(d, folder.path()));
    }
    EXPECT_EQ(d.SteelName, "inna stal");
    EXPECT_EQ(d.YieldStrength, 350.0f);
}

TEST(UserSteelFile, AFileBeyondTheReadersBoundsCountsAsMissing)
{
    const std::string steel = "Moja stal\r\n300\r\n420\r\n";
    // Each case gives the line and byte counts the valid file is padded to, and whether a file of
    // that size must still be read.
    for (const auto &c : testfiles::boundCases(kUserSteelFileBounds, steel)) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.file("Istal.txt");
        ASSERT_TRUE(
            platform::writeFileAtomically(path, testfiles::paddedFile(steel, c.lines, c.bytes)));
        DesignData d;
        d.SteelName = "inna stal";
        d.YieldStrength = 350;
        const platform::Status loaded = LoadUserSteel(d, folder.path());
        ASSERT_EQ(loaded.ok(), c.reads) << loaded.error();
        EXPECT_EQ(d.SteelName, c.reads ? "Moja stal" : "inna stal");
        EXPECT_EQ(d.YieldStrength, c.reads ? 300.0f : 350.0f);
        // The error must name the full path, not only say that the load failed.
        if (!c.reads) {
            EXPECT_NE(loaded.error().find(path), std::string::npos) << loaded.error();
        }
    }
}

struct AcceptCase
{
    const char *fyb;
    const char *fu;
    // The expected result of AcceptUserSteel: true lets the dialog close.
    bool closes;
    const char *message; // nullptr: none
};

TEST(AcceptUserSteel, StrengthsMustLieInTheirRangesAndFybBelowFu)
{
    const char *fybRange =
        "Granica plastyczności fyb musi leżeć w przedziale od 100 do 1000 N/mm2.";
    const char *fuRange =
        "Wytrzymałość na rozciąganie fu musi leżeć w przedziale od 100 do 1500 N/mm2.";
    // The limits belong to the ranges (100 and 1500 pass), but fyb<fu is strict: 999 with 1000
    // passes, 400 with 400 does not. The ranges are judged before the comparison: 300 with -400
    // breaks both rules and only the range of fu is told. 1e38 still fits a float, so it is
    // refused purely by range.
    const AcceptCase cases[] = {
        {"300", "400", true, nullptr},
        {"100", "1500", true, nullptr},
        {"999", "1000", true, nullptr},
        {"400", "400", false, "Nie jest spełniony warunek fyb<fu"},
        {"450", "400", false, "Nie jest spełniony warunek fyb<fu"},
        {"0", "400", false, fybRange},
        {"-5", "400", false, fybRange},
        {"99.9", "400", false, fybRange},
        {"1e-45", "400", false, fybRange},
        {"1000.1", "1200", false, fybRange},
        {"300", "1500.5", false, fuRange},
        {"300", "1e38", false, fuRange},
        {"300", "-400", false, fuRange},
    };
    for (const AcceptCase &c : cases) {
        SCOPED_TRACE(std::string(c.fyb) + " / " + c.fu);
        DesignData d;
        RecordingMessageBoxes boxes;
        EXPECT_EQ(AcceptUserSteel(d, "S", c.fyb, c.fu, boxes), c.closes);
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, c.message);
            EXPECT_EQ(boxes.shown[0].title, "Lamina");
            EXPECT_EQ(boxes.shown[0].icon, MessageIcon::None);
        }
    }
}

// A text that is no number is refused once, naming its box, and a number beyond a real meets
// its range, as an empty box does (no strength can be 0, so the warning that 0 is taken would
// only precede the refusal, as it once did); a refusal takes nothing, so no 0 stands in the
// design data while the dialog waits.
TEST(AcceptUserSteel, ABadTextIsRefusedOnceAndNothingIsTaken)
{
    // fyb is judged first and its refusal ends the matter: "x" with "y", or two empty boxes, give
    // one message, about fyb. 1e400 is beyond even a double and must end as 1e40 does.
    const struct
    {
        const char *fyb;
        const char *fu;
        std::vector<std::string> messages;
        const char *title; ///< of the last message
        MessageIcon icon;  ///< of the last message
    } cases[] = {
        {"x",
         "400",
         {"Granica plastyczności fyb: podany ciąg znaków nie tworzy liczby."},
         "UWAGA!",
         MessageIcon::Critical},
        {"300",
         "1,2,3",
         {"Wytrzymałość na rozciąganie fu: podany ciąg znaków nie tworzy liczby."},
         "UWAGA!",
         MessageIcon::Critical},
        {"x",
         "y",
         {"Granica plastyczności fyb: podany ciąg znaków nie tworzy liczby."},
         "UWAGA!",
         MessageIcon::Critical},
        {"1e40", "400", {kFybRangeText}, "Lamina", MessageIcon::None},
        {"-1e40", "400", {kFybRangeText}, "Lamina", MessageIcon::None},
        {"300", "1e400", {kFuRangeText}, "Lamina", MessageIcon::None},
        {"", "400", {kFybRangeText}, "Lamina", MessageIcon::None},
        {" ", "400", {kFybRangeText}, "Lamina", MessageIcon::None},
        {"300", "", {kFuRangeText}, "Lamina", MessageIcon::None},
        {"", "", {kFybRangeText}, "Lamina", MessageIcon::None},
    };

    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.fyb) + " / " + k.fu);
        DesignData d;
        // Values unlike the typed ones, so that taking just the good half of a pair shows: with
        // "300" and "1,2,3" fyb must stay 350.
        d.SteelName = "S350GD";
        d.YieldStrength = 350;
        d.UltimateStrength = 420;
        RecordingMessageBoxes boxes;
        EXPECT_FALSE(AcceptUserSteel(d, "Moja", k.fyb, k.fu, boxes));
        std::vector<std::string> said;
        for (const Message &m : boxes.shown)
            said.push_back(m.text);
        // The whole list is compared, so an extra message fails as well as a wrong one.
        EXPECT_EQ(said, k.messages);
        // back() on an empty vector is undefined, so the test must stop here if nothing was said.
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().title, k.title);
        EXPECT_EQ(boxes.shown.back().icon, k.icon);
        EXPECT_EQ(d.SteelName, "S350GD");
        EXPECT_EQ(d.YieldStrength, 350.0f);
        EXPECT_EQ(d.UltimateStrength, 420.0f);
    }
}

TEST(UserSteelKeys, NumberCharactersAndEditingKeysPass)
{
    // Both decimal separators pass, and so do Backspace (\b) and Delete (\x7f), without which a
    // typed text could not be corrected.
    for (char32_t key : {U'0', U'9', U'-', U'+', U'.', U',', U'\b', U'\x7f'})
        EXPECT_TRUE(isUserSteelKeyAccepted(key));
    // 'E' is refused as a key, although the strength texts themselves are read with an exponent,
    // as "1e40" is above.
    for (char32_t key : {U'a', U'E', U' ', U'ą', U'/'})
        EXPECT_FALSE(isUserSteelKeyAccepted(key));
}

TEST(UserSteelFile, AFifoWhereTheFileGoesIsSaidInPolishAndStaysAsItIs)
{
    ScratchFolder folder;
    // Opening a FIFO for writing normally waits for a reader, so a save that simply opened the
    // path would hang here.
    ASSERT_EQ(::mkfifo(folder.file("Istal.txt").c_str(), 0644), 0);
    DesignData d;
    RecordingMessageBoxes boxes;
    // Both strengths are in range and in order, so the one message can only be about the file.
    EXPECT_FALSE(SaveUserSteel(d, "Nowa", "300", "400", folder.path(), boxes).ok());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Nie można zapisać pliku Istal.txt:\r\nw miejscu pliku " + folder.file("Istal.txt")
                  + " jest potok (FIFO)");
    // A save that renamed a new file over the path would leave a regular file here instead of the
    // FIFO.
    EXPECT_EQ(platform::fileKind(folder.file("Istal.txt")), platform::FileKind::Fifo);
}

} // namespace
} // namespace lm::design
