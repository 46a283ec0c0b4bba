#include "app/design/settings_file.h"

#include "app/design/item_reader.h"
#include "app/design/number_format.h"
#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "scratch_folder.h"
#include "tests/bounded_files.h"
#include "tests/link_chain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace lm::design {
namespace {

using test::ScratchFolder;

// The hand-written file differs from the installed one in values such as the length (6500 against
// 6000) and the steel number (27 against 24), so a test can tell which of the two was read.
const std::string kHandFile = std::string(LM_TEST_DATA_DIR) + "/LM_hand.cfg";
const std::string kInstalledFile = std::string(LM_SOURCE_DIR) + "/data/LM.cfg";

/// An item followed by a move to the next print zone, laid out by hand.
std::string zoned(const std::string &item)
{
    // An item of exactly 14 characters gets a full zone of blanks after it, as PrintLine does: 14
    // / 14 + 1 gives 28. The width is counted in bytes, so the helper suits items without Polish
    // letters.
    std::size_t width = (item.size() / 14 + 1) * 14;
    return item + std::string(width - item.size(), ' ');
}

std::string repeat(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string bytesOf(const std::string &path)
{
    // A failed read marks the test as failed but returns an empty string, so the caller goes on
    // and its own comparison fails too.
    auto bytes = platform::readFileBytes(path);
    EXPECT_TRUE(bytes.ok()) << path;
    return bytes.ok() ? *bytes : std::string();
}

std::vector<std::string> linesOf(const std::string &path)
{
    // Decodes the file's code page, so the lines can be compared with the Polish literals in this
    // source. Use bytesOf where the stored bytes themselves matter.
    auto lines = platform::readCp1250Lines(path);
    EXPECT_TRUE(lines.ok()) << path;
    return lines.ok() ? *lines : std::vector<std::string>();
}

/// Saves `d` as an exit right after start-up would, and returns the file's lines.
std::vector<std::string>
savedLines(DesignData d, const ScratchFolder &folder, bool chkSpraw_podp = false)
{
    // d is a copy because SaveSettings may change the data it gets, for instance the steel number
    // from the list. The caller's data stay as they were.
    RecordingMessageBoxes boxes;
    EXPECT_TRUE(SaveSettings(d, settingsBoxesShowing(d, chkSpraw_podp), folder.path(), boxes).ok());
    EXPECT_TRUE(boxes.shown.empty());
    return linesOf(folder.file("LM.cfg"));
}

TEST(SettingsFile, HandWrittenFileReadsAndWritesBackByteIdentical)
{
    // The file must not depend on the locale: both separators must give the same values from the
    // same bytes, and the same bytes back.
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        ScopedDecimalSeparator locale(separator);
        DesignData d;
        RecordingMessageBoxes boxes;
        auto window = ReadSettingsFile(kHandFile, d, boxes);
        ASSERT_TRUE(window.ok()) << window.error();
        EXPECT_TRUE(boxes.shown.empty());

        // Leading blanks, quotes and a letter or dash outside ASCII are in the header lines to
        // show that they are kept as they stand.
        EXPECT_EQ(d.ReportHeaderLine1, "  Hala, segment A");
        EXPECT_EQ(d.ReportHeaderLine2, "Płatew \"dachowa\" – poz. 2");
        EXPECT_EQ(d.FirstPageNumber, 3);
        EXPECT_EQ(d.ResultLanguage, 2);
        EXPECT_EQ(d.Thickness, 1.5f);
        EXPECT_EQ(d.BendRadius, 2.2f);
        EXPECT_EQ(d.LipAngle, 45.0f);
        EXPECT_EQ(d.SectionHeight, 250.5f);
        EXPECT_EQ(d.BendRadii[3], 3.5f);
        EXPECT_EQ(d.ProfileType, 7);
        // The arrays are checked at several scheme numbers, so that a reader that mixed up its
        // lines or was one index off would be caught.
        EXPECT_EQ(d.AxialForce[1], -12.5f);
        EXPECT_EQ(d.MomentYEnd1[2], -1.5f);
        EXPECT_EQ(d.AxialForce[5], 7.0f);
        EXPECT_EQ(d.MomentYSpan[1], 5.5f);
        EXPECT_EQ(d.SegmentMomentB[1], 0.8f);
        EXPECT_EQ(d.MiyFlag[1], -1);
        EXPECT_EQ(d.MomentYDiagram[1][1], 2);
        EXPECT_EQ(d.MomentYDiagram[3][1], 1);
        EXPECT_EQ(d.LoadCharacterMy[0], 1);
        EXPECT_EQ(d.LoadCharacterMy[1], 2);
        EXPECT_EQ(d.BucklingLengthFactorY, 0.9f);
        EXPECT_EQ(d.Dlugosc, 6500);
        EXPECT_EQ(d.Nrstali, 27);
        EXPECT_EQ(d.Kod_podparcia, 1);
        EXPECT_TRUE(window->chkSpraw_podp);
        EXPECT_EQ(d.Stezenia, 1);
        EXPECT_EQ(window->bracingState, 1);
        EXPECT_EQ(d.BracingSpacing, 3000);
        EXPECT_EQ(d.LoadEccentricity[1], -2.6f);
        EXPECT_EQ(d.LoadEccentricity[6], 1.5f);
        EXPECT_EQ(d.TransverseLoad[1], 1.23f);
        EXPECT_EQ(d.TransverseLoad[2], 0.53f);
        EXPECT_EQ(d.TopFlangeRestrained, 1);
        EXPECT_EQ(d.FlangeSupportScheme[0], 3);
        EXPECT_EQ(d.FlangeSupportScheme[1], 2);
        EXPECT_EQ(d.FreeFlangeCoefDistributed, 0.078f);
        EXPECT_EQ(d.MomentZSpan[1], -0.5f);
        EXPECT_EQ(d.SupportType[2], 2);
        EXPECT_EQ(d.SupportMoment[2], -2.35f);
        EXPECT_EQ(d.SupportEndDistance[1], 50.0f);

        ScratchFolder folder;
        ASSERT_TRUE(
            SaveSettings(d, settingsBoxesShowing(d, window->chkSpraw_podp), folder.path(), boxes)
                .ok());
        EXPECT_TRUE(boxes.shown.empty());
        // Comparing bytes also covers spacing, labels, the code page and line ends, which the
        // field checks above can't see.
        EXPECT_EQ(bytesOf(folder.file("LM.cfg")), bytesOf(kHandFile));
    }
}

// One change to the first settings and the single line where it must show. line is 1-based.
struct EdgeCase
{
    const char *name;
    std::function<void(DesignData &)> change;
    bool chkSpraw_podp;
    int line;
    std::string expected;
    // Checks the data read from the saved file. It is separate from change because scaling may
    // drop digits, so the value that comes back need not be the one that was set.
    std::function<void(const DesignData &, const WindowSettings &)> readBack;
};

TEST(SettingsFile, ScaledValuesAreWrittenAndReadBackExactly)
{
    // Expected lines laid out by hand from the rules of the file: Int() rounds down after the
    // product in single precision, the thickness with 0.01 added first.
    const EdgeCase cases[] = {
        {"thickness 0.7 mm",
         [](DesignData &d) { d.Thickness = 0.7f; },
         false,
         6,
         "70   30   0",
         [](const DesignData &d, const WindowSettings &) {
             EXPECT_EQ(d.Thickness, 0.7f);
         }},
        {"radius 2.25 mm",
         [](DesignData &d) { d.BendRadius = 2.25f; },
         false,
         6,
         "200   22   0",
         [](const DesignData &d, const WindowSettings &) {
             // 2.25 times 10 is 22.5, stored as 22, so the radius comes back as 2.2.
             EXPECT_EQ(d.BendRadius, 2.2f);
         }},
        {"eccentricity -2.55 mm",
         [](DesignData &d) { d.LoadEccentricity[1] = -2.55f; },
         false,
         48,
         zoned("-26 ") + repeat(zoned(" 0 "), 4) + " 0 " + "    e",
         [](const DesignData &d, const WindowSettings &) {
             // Rounding down goes away from zero for a negative value: -25.5 tenths become -26 and
             // come back as -2.6. Cutting off the decimals would give -2.5.
             EXPECT_EQ(d.LoadEccentricity[1], -2.6f);
         }},
        {"transverse load 1.234 kN/m",
         [](DesignData &d) { d.TransverseLoad[1] = 1.234f; },
         false,
         49,
         zoned(" 123 ") + repeat(zoned(" 0 "), 5) + "      qx",
         [](const DesignData &d, const WindowSettings &) {
             // Hundredths here: 123.4 is stored as 123, and the third decimal is lost.
             EXPECT_EQ(d.TransverseLoad[1], 1.23f);
         }},
        // 0.53f * 100 is 52.999996 in single precision: the hundredth is kept.
        {"transverse load 0.53 kN/m",
         [](DesignData &d) { d.TransverseLoad[1] = 0.53f; },
         false,
         49,
         zoned(" 53 ") + repeat(zoned(" 0 "), 5) + "      qx",
         [](const DesignData &d, const WindowSettings &) {
             EXPECT_EQ(d.TransverseLoad[1], 0.53f);
         }},
        {"support check ticked, through the flange",
         [](DesignData &d) { d.Kod_podparcia = 0; },
         true,
         46,
         zoned(" 10 ") + "Kod_podparcia",
         [](const DesignData &d, const WindowSettings &w) {
             // A ticked box with code 0 is stored as 10, so the reader must take the tick out
             // before it uses the code.
             EXPECT_EQ(d.Kod_podparcia, 0);
             EXPECT_TRUE(w.chkSpraw_podp);
         }},
        {"support check ticked, through the web",
         [](DesignData &d) { d.Kod_podparcia = 1; },
         true,
         46,
         zoned(" 11 ") + "Kod_podparcia",
         [](const DesignData &d, const WindowSettings &w) {
             EXPECT_EQ(d.Kod_podparcia, 1);
             EXPECT_TRUE(w.chkSpraw_podp);
         }},
        {"support check clear, through the web",
         [](DesignData &d) { d.Kod_podparcia = 1; },
         false,
         46,
         zoned(" 1 ") + "Kod_podparcia",
         [](const DesignData &d, const WindowSettings &w) {
             EXPECT_EQ(d.Kod_podparcia, 1);
             EXPECT_FALSE(w.chkSpraw_podp);
         }},
        {"header with a comma and leading blanks",
         [](DesignData &d) { d.ReportHeaderLine1 = "   Hala, nawa 2,  oś A"; },
         false,
         1,
         "   Hala, nawa 2,  oś A",
         [](const DesignData &d, const WindowSettings &) {
             // The comma and the blanks belong to the text and must not split it into items. The
             // two fields below come from later lines and show that these did not shift.
             EXPECT_EQ(d.ReportHeaderLine1, "   Hala, nawa 2,  oś A");
             EXPECT_EQ(d.FirstPageNumber, 1);
             EXPECT_EQ(d.AllRadiiEqual, 1);
         }},
        {"negative dimension keeps its sign beside its digits",
         [](DesignData &d) { d.LipAngle = -45; },
         false,
         6,
         "200   30   -450",
         [](const DesignData &d, const WindowSettings &) {
             EXPECT_EQ(d.LipAngle, -45.0f);
         }},
    };
    for (const EdgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        DesignData d;
        // SetFirstSettings gives complete values, so all lines other than the changed one hold
        // something readable.
        SetFirstSettings(d);
        c.change(d);
        ScratchFolder folder;
        auto lines = savedLines(d, folder, c.chkSpraw_podp);
        ASSERT_EQ(lines.size(), 65u);
        // The length was asserted just above, so the index is within the vector.
        EXPECT_EQ(lines[static_cast<std::size_t>(c.line - 1)], c.expected);

        // Starts from an empty DesignData, so that the values checked come from the file and not
        // from d.
        DesignData back;
        RecordingMessageBoxes boxes;
        auto window = ReadSettingsFile(folder.file("LM.cfg"), back, boxes);
        ASSERT_TRUE(window.ok()) << window.error();
        c.readBack(back, *window);
    }
}

TEST(SettingsFile, AllSixSchemesAreWrittenWhateverTheCount)
{
    DesignData d;
    SetFirstSettings(d);
    // Only two schemes are in use, but values are set in schemes 5 and 6. Saving by the count
    // would lose them without a word.
    d.SchemeCount = 2;
    d.AxialForce[5] = 7;
    d.MomentZEnd2[6] = 1.25f;
    d.MomentYSpan[5] = 2.5f;
    SettingsBoxes boxes = settingsBoxesShowing(d, false);
    // Text6 holds three groups of six: the moment at end 1, at end 2 and in the span. Scheme 5 is
    // therefore index 4 in the first group and 4 + 12 in the third.
    boxes.Text6[4] = "1,5";   // My at end 1 of the hidden scheme 5
    boxes.Text6[4 + 12] = ""; // an empty span box of scheme 5: its field, silently
    ScratchFolder folder;
    RecordingMessageBoxes messages;
    ASSERT_TRUE(SaveSettings(d, boxes, folder.path(), messages).ok());
    EXPECT_TRUE(messages.shown.empty());

    auto lines = linesOf(folder.file("LM.cfg"));
    ASSERT_EQ(lines.size(), 65u);
    EXPECT_EQ(lines[9], "0   0   0   0   0");
    EXPECT_EQ(lines[13], "70   15   0   0   0");
    EXPECT_EQ(lines[16 + 4 - 1], "0   25      ");
    // These moments are written in full with two decimals and a point, not scaled to tenths.
    EXPECT_EQ(lines[58], zoned("1.25") + zoned("0.00") + "Mz");

    DesignData back;
    ASSERT_TRUE(ReadSettingsFile(folder.file("LM.cfg"), back, messages).ok());
    EXPECT_EQ(back.AxialForce[5], 7.0f);
    EXPECT_EQ(back.MomentYEnd1[5], 1.5f);
    EXPECT_EQ(back.MomentZEnd2[6], 1.25f);
}

// The My and braced-segment boxes are read at exit without a word: one that holds no number,
// or a number beyond a real, writes the value its field holds (last loaded or taken by a run),
// so a stored moment is not lost; a box that holds a number is written as it stands.
TEST(SettingsFile, AMomentBoxThatHoldsNoNumberWritesItsField)
{
    // Where a box's value ends up: a line of the file and the first or second number in it. For
    // scheme 2 the boxes have index 1 in their group of six.
    struct Box
    {
        const char *name;
        bool segment; ///< a braced-segment box (Text13), else My (Text6)
        std::size_t index;
        int line;        ///< 1-based
        bool secondItem; ///< the line's second value
    };

    // Scheme 2 holds My 3.0 / -4.5 / 6.0 and the segment moments 1.5 / -2.5.
    const Box boxes[] = {
        {"My.1", false, 1, 11, true},
        {"My.2", false, 1 + 6, 17, false},
        {"My.s", false, 1 + 12, 17, true},
        {"segment A", true, 1, 23, false},
        {"segment B", true, 1 + 6, 23, true},
    };

    const struct
    {
        const char *typed;
        bool field; ///< the field's value is written, else `written`
        const char *written;
    } texts[] = {
        {"abc", true, nullptr},
        {"1e40", true, nullptr},
        {"-1e40", true, nullptr},
        {"", true, nullptr},
        {" ", true, nullptr},
        {"7,5", false, "75"},
        {"-0.3", false, "-3"},
        {"1e-400", false, "0"}, // too small for a real is 0, a number
    };

    // In step with boxes[] by index: the values set below, in tenths. They all differ, so a value
    // taken from the wrong field shows.
    const std::string fieldTenths[] = {"30", "-45", "60", "15", "-25"};
    for (std::size_t b = 0; b < std::size(boxes); ++b)
        for (const auto &t : texts) {
            const Box &box = boxes[b];
            SCOPED_TRACE(std::string(box.name) + " '" + t.typed + "'");
            DesignData d;
            SetFirstSettings(d);
            d.MomentYEnd1[2] = 3;
            d.MomentYEnd2[2] = -4.5f;
            d.MomentYSpan[2] = 6;
            d.SegmentMomentA[2] = 1.5f;
            d.SegmentMomentB[2] = -2.5f;
            // All boxes first show the fields as they are, then exactly one is overwritten with
            // the typed text.
            SettingsBoxes controls = settingsBoxesShowing(d, false);
            (box.segment ? controls.Text13[box.index] : controls.Text6[box.index]) = t.typed;
            ScratchFolder folder;
            RecordingMessageBoxes messages;
            ASSERT_TRUE(SaveSettings(d, controls, folder.path(), messages).ok());
            EXPECT_TRUE(messages.shown.empty());
            const std::vector<std::string> lines = linesOf(folder.file("LM.cfg"));
            ASSERT_EQ(lines.size(), 65u);
            std::vector<std::string> items;
            // Reading the numbers avoids depending on the blanks between them, which differ from
            // line to line.
            ItemReader reader(lines[static_cast<std::size_t>(box.line - 1)]);
            for (int k = 0; k < 2; ++k)
                if (auto v = reader.number())
                    items.push_back(formatGeneral(*v, '.'));
            // Both items must be there before one is picked by index. The line itself is printed
            // on failure.
            ASSERT_GE(items.size(), 2u) << lines[static_cast<std::size_t>(box.line - 1)];
            // For "abc" in the end 1 box the field 3.0 gives 30; for "7,5" the text wins and gives
            // 75.
            EXPECT_EQ(items[box.secondItem ? 1 : 0], t.field ? fieldTenths[b] : t.written);
        }
}

/// Values whose scaled form is beyond a 32-bit real: 3.5e37 kN in tenths is 3.5e38, written as
/// "inf" without the guard. Each save must give a file the next start reads. (A header line
/// with a line break is no such case: it is written as one line, see TextValuesWithLineBreaks...)
struct ExtremeCase
{
    // set may change the data or the boxes, because the values to be saved come from both.
    const char *name;
    std::function<void(DesignData &, SettingsBoxes &)> set;
    int line; ///< the line that keeps its earlier text
};

const ExtremeCase kExtremeCases[] = {
    {"My box at exit", [](DesignData &, SettingsBoxes &b) { b.Text6[0] = "4e37"; }, 10},
    {"axial force", [](DesignData &d, SettingsBoxes &) { d.AxialForce[2] = 3.5e37f; }, 11},
    {"eccentricity", [](DesignData &d, SettingsBoxes &) { d.LoadEccentricity[1] = 3.5e37f; }, 48},
    {"transverse load", [](DesignData &d, SettingsBoxes &) { d.TransverseLoad[3] = 3.5e36f; }, 49},
    {"thickness", [](DesignData &d, SettingsBoxes &) { d.Thickness = 3.5e36f; }, 6},
};

TEST(SettingsFile, AValueThatWouldNotReadBackKeepsTheLineThatDid)
{
    for (const ExtremeCase &k : kExtremeCases) {
        SCOPED_TRACE(k.name);
        ScratchFolder folder;
        DesignData before;
        SetFirstSettings(before);
        before.ReportHeaderLine1 = "Poprzedni nagłówek";
        before.AxialForce[2] = 12.5f;
        const std::vector<std::string> earlier = savedLines(before, folder);
        ASSERT_EQ(earlier.size(), 65u);

        // Starts from the data just saved, so the one extreme value is the only difference between
        // the two saves.
        DesignData d = before;
        SettingsBoxes boxes = settingsBoxesShowing(d, false);
        k.set(d, boxes);
        RecordingMessageBoxes messages;
        // The save counts as successful: the rest of the file is written, and only the line that
        // would not read back keeps its former text. In the "My box" row 4e37 is itself a valid
        // real, and it is the tenfold value 4e38 that passes the limit of about 3.4e38.
        ASSERT_TRUE(SaveSettings(d, boxes, folder.path(), messages).ok());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "Wartości wiersza " + std::to_string(k.line)
                      + " pliku LM.cfg nie dałyby się odczytać przy następnym uruchomieniu "
                        "programu (liczba poza zakresem zapisu).\nZapisano w nim wartości "
                        "poprzednie.");

        const std::vector<std::string> saved = linesOf(folder.file("LM.cfg"));
        ASSERT_EQ(saved.size(), 65u);
        // The whole line is kept, not only the bad number, so the other values in it also stay at
        // their earlier state.
        EXPECT_EQ(saved[static_cast<std::size_t>(k.line - 1)],
                  earlier[static_cast<std::size_t>(k.line - 1)]);
        // The next start reads the file.
        DesignData next;
        RecordingMessageBoxes startUp;
        // A single unreadable line would make the entire file bad at the next start, which is why
        // the line is held back in the first place.
        EXPECT_TRUE(ReadSettingsFile(folder.file("LM.cfg"), next, startUp).ok());
    }
}

TEST(SettingsFile, SeveralLinesThatWouldNotReadBackAreNamedInOneMessage)
{
    ScratchFolder folder;
    DesignData d;
    SetFirstSettings(d);
    const std::vector<std::string> earlier = savedLines(d, folder);
    d.Thickness = 3.5e36f;
    d.AxialForce[2] = 3.5e37f;
    RecordingMessageBoxes messages;
    ASSERT_TRUE(SaveSettings(d, settingsBoxesShowing(d, false), folder.path(), messages).ok());
    // Both lines share one message, in the plural wording, so a save with many bad values doesn't
    // open a row of boxes.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Wartości wierszy 6, 11 pliku LM.cfg nie dałyby się odczytać przy następnym "
              "uruchomieniu programu (liczba poza zakresem zapisu).\nZapisano w nich wartości "
              "poprzednie.");
    const std::vector<std::string> saved = linesOf(folder.file("LM.cfg"));
    ASSERT_EQ(saved.size(), 65u);
    EXPECT_EQ(saved[5], earlier[5]);
    EXPECT_EQ(saved[10], earlier[10]);
}

TEST(SettingsFile, WithoutAnEarlierFileTheFirstSettingsLineIsKept)
{
    ScratchFolder folder;
    DesignData d;
    SetFirstSettings(d);
    const std::vector<std::string> first = savedLines(d, folder);
    platform::removeFile(folder.file("LM.cfg"));
    d.MomentZEnd1[1] = 3.5e37f;
    RecordingMessageBoxes messages;
    ASSERT_TRUE(SaveSettings(d, settingsBoxesShowing(d, false), folder.path(), messages).ok());
    ASSERT_EQ(messages.shown.size(), 1u);
    // No earlier value stands in the line: the message says what does.
    EXPECT_EQ(messages.shown[0].text,
              "Wartości wiersza 10 pliku LM.cfg nie dałyby się odczytać przy następnym "
              "uruchomieniu programu (liczba poza zakresem zapisu).\nZapisano w nim ustawienia "
              "początkowe programu.");
    const std::vector<std::string> saved = linesOf(folder.file("LM.cfg"));
    ASSERT_EQ(saved.size(), 65u);
    EXPECT_EQ(saved[9], first[9]);
    DesignData next;
    EXPECT_TRUE(ReadSettingsFile(folder.file("LM.cfg"), next, messages).ok());
}

TEST(SettingsFile, TheSteelListSelectionIsSaved)
{
    DesignData d;
    SetFirstSettings(d);
    SettingsBoxes boxes = settingsBoxesShowing(d, false);
    // The list counts from 0 and the steel numbers from 1, so selection 32 is steel 33.
    boxes.cmbStal = 32;
    ScratchFolder folder;
    RecordingMessageBoxes messages;
    ASSERT_TRUE(SaveSettings(d, boxes, folder.path(), messages).ok());
    // The list selection wins over the field, and saving also stores it back in d.
    EXPECT_EQ(d.Nrstali, 33);
    EXPECT_EQ(linesOf(folder.file("LM.cfg"))[42], zoned(" 33 ") + "Nrstali");
}

TEST(SettingsFile, ASteelNumberOutsideTheListIsRefusedAndTheOldFileKept)
{
    ScratchFolder folder;
    // "stary" is no valid settings file. Its only use is to be recognised afterwards as untouched.
    ASSERT_TRUE(platform::writeFileAtomically(folder.file("LM.cfg"), "stary"));
    DesignData d;
    SetFirstSettings(d);
    // 40 lies outside 1..36, and a file with it would be rejected at the next start. Unlike a
    // value too large for its line, it stops the save altogether, and the reason goes into the
    // message.
    d.Nrstali = 40;
    SettingsBoxes boxes = settingsBoxesShowing(d, false);
    RecordingMessageBoxes messages;
    EXPECT_FALSE(SaveSettings(d, boxes, folder.path(), messages).ok());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "UWAGA!");
    EXPECT_EQ(messages.shown[0].text,
              "Nie zapisano ustawień w pliku LM.cfg:\nnumer stali 40 leży poza zakresem 1..36");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(bytesOf(folder.file("LM.cfg")), "stary");
}

TEST(SettingsFile, AFolderThatCannotBeWrittenIsReportedNotFatal)
{
    DesignData d;
    SetFirstSettings(d);
    RecordingMessageBoxes messages;
    // A failed write comes back as a result with one message, so that leaving the program can go
    // on.
    EXPECT_FALSE(
        SaveSettings(d, settingsBoxesShowing(d, false), "/nonexistent/folder/", messages).ok());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
}

TEST(SettingsFile, EmptyBucklingFactorWarnsAndTakesZero)
{
    auto lines = linesOf(kHandFile);
    lines[38] = "";
    ScratchFolder folder;
    ASSERT_TRUE(platform::writeCp1250Lines(folder.file("LM.cfg"), lines).ok());
    DesignData d;
    RecordingMessageBoxes messages;
    ASSERT_TRUE(ReadSettingsFile(folder.file("LM.cfg"), d, messages).ok());
    EXPECT_EQ(d.BucklingLengthFactorY, 0.0f);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "UWAGA");
}

TEST(SettingsFile, ABadFileGivesNoNumberEntryWarnings)
{
    auto lines = linesOf(kHandFile);
    lines[38] = "";    // would warn if the file were otherwise good
    lines[40] = "x y"; // but the length is no number
    ScratchFolder folder;
    ASSERT_TRUE(platform::writeCp1250Lines(folder.file("LM.cfg"), lines).ok());
    DesignData d;
    RecordingMessageBoxes messages;
    auto read = ReadSettingsFile(folder.file("LM.cfg"), d, messages);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), "wiersz 41: brak liczby");
    EXPECT_TRUE(messages.shown.empty());
    // A rejected file leaves no trace in d, even of lines that come before the bad one.
    // LoadSettings can then go on to the next source with the same object.
    EXPECT_EQ(d.ProfileType, 0); // untouched
}

// A way to damage the good file and the reason expected between the brackets of the message.
// reason carries the exact Polish text, including the plural forms for 64 and 0 lines.
struct BadFileCase
{
    const char *name;
    std::function<void(std::vector<std::string> &)> spoil;
    const char *reason;
};

TEST(LoadSettings, ABadFileIsKeptAndTheInstalledSettingsTaken)
{
    const BadFileCase cases[] = {
        {"short", [](std::vector<std::string> &l) { l.pop_back(); }, "64 wiersze zamiast 65"},
        {"empty", [](std::vector<std::string> &l) { l.clear(); }, "0 wierszy zamiast 65"},
        {"letters for the length",
         [](std::vector<std::string> &l) { l[40] = "abc Dlugosc"; },
         "wiersz 41: brak liczby"},
        {"length beyond 16 bits",
         [](std::vector<std::string> &l) { l[40] = " 40000  40000 x"; },
         "wiersz 41: wartość 40000 spoza zakresu -32768..32767"},
        {"steel number 37",
         [](std::vector<std::string> &l) { l[42] = " 37  Nrstali"; },
         "wiersz 43: wartość 37 spoza zakresu 1..36"},
        {"steel number 0",
         [](std::vector<std::string> &l) { l[42] = " 0  Nrstali"; },
         "wiersz 43: wartość 0 spoza zakresu 1..36"},
        {"missing thickness",
         [](std::vector<std::string> &l) { l[5] = ""; },
         "wiersz 6: brak liczby"},
        {"language code 9",
         [](std::vector<std::string> &l) { l[3] = " 9  klucz"; },
         "wiersz 4: wartość 9 spoza zakresu 0..4"},
    };
    for (const BadFileCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Two folders, so that the program's file and the installed one can't be mistaken for each
        // other.
        ScratchFolder program;
        ScratchFolder installed;
        auto lines = linesOf(kHandFile);
        c.spoil(lines);
        ASSERT_TRUE(platform::writeCp1250Lines(program.file("LM.cfg"), lines).ok());
        // Taken before loading, because by then the file will have been renamed.
        const std::string badBytes = bytesOf(program.file("LM.cfg"));
        ASSERT_TRUE(
            platform::writeFileAtomically(installed.file("LM.cfg"), bytesOf(kInstalledFile)).ok());

        DesignData d;
        RecordingMessageBoxes messages;
        LoadedSettings loaded = LoadSettings(d, program.path(), installed.path(), messages);
        EXPECT_EQ(loaded.source, SettingsSource::InstalledFile);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "UWAGA");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(messages.shown[0].text,
                  std::string("Nie można odczytać pliku ustawień LM.cfg (") + c.reason
                      + ").\nPlik zachowano jako LM.cfg.bad.\n"
                        "Przyjęto ustawienia początkowe programu.");
        // The user's file is moved and not rewritten: the same bytes stand under the new name and
        // the old name is free for the next save.
        EXPECT_EQ(bytesOf(program.file("LM.cfg.bad")), badBytes);
        EXPECT_FALSE(platform::fileExists(program.file("LM.cfg")));
        // The installed values. The damaged file still held 7, 250.5 and mostly 27 here, so none
        // of it was mixed in.
        EXPECT_EQ(d.ProfileType, 6);
        EXPECT_EQ(d.SectionHeight, 200.0f);
        EXPECT_EQ(d.Nrstali, 24);
    }
}

TEST(LoadSettings, AFileBeyondTheReadersBoundsIsKeptAsABadOne)
{
    // The hand-written file, then blank lines after its 65: read up to the bounds, kept as a bad
    // file beyond either, as a file that cannot be read is.
    const std::string hand = bytesOf(kHandFile);
    // Cases on either side of the limits for lines and for bytes. c.reads says whether the reader
    // must still accept the file.
    for (const auto &c : testfiles::boundCases(kSettingsFileBounds, hand)) {
        SCOPED_TRACE(c.name);
        ScratchFolder program;
        const std::string path = program.file("LM.cfg");
        const std::string bytes = testfiles::paddedFile(hand, c.lines, c.bytes);
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes).ok());
        DesignData d;
        RecordingMessageBoxes messages;
        const LoadedSettings loaded =
            LoadSettings(d, program.path(), std::string(LM_SOURCE_DIR) + "/data/", messages);
        if (c.reads) {
            // Lines beyond the 65th are no fault as long as they stay within the bounds.
            EXPECT_EQ(loaded.source, SettingsSource::File);
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(d.ReportHeaderLine1, linesOf(kHandFile)[0]);
            continue;
        }
        EXPECT_EQ(loaded.source, SettingsSource::InstalledFile);
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string &text = messages.shown[0].text;
        // The line limit is named when the case breaks it, the size limit otherwise. The reasons
        // include the full path, unlike those for bad contents.
        const std::string reason = c.lines > kSettingsFileBounds.maxLines
                                       ? "plik " + path + " ma więcej wierszy niż 1024"
                                       : "plik " + path + " jest większy niż 64 KiB";
        EXPECT_EQ(text,
                  "Nie można odczytać pliku ustawień LM.cfg (" + reason
                      + ").\nPlik zachowano jako LM.cfg.bad.\n"
                        "Przyjęto ustawienia początkowe programu.");
        EXPECT_EQ(bytesOf(program.file("LM.cfg.bad")), bytes);
        // 6000 is the installed length; the padded file has 6500.
        EXPECT_EQ(d.Dlugosc, 6000);
    }
}

TEST(LoadSettings, AMissingFileIsSaidAndNothingRenamed)
{
    ScratchFolder program;
    DesignData d;
    RecordingMessageBoxes messages;
    LoadedSettings loaded =
        LoadSettings(d, program.path(), std::string(LM_SOURCE_DIR) + "/data/", messages);
    EXPECT_EQ(loaded.source, SettingsSource::InstalledFile);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Without a file there is nothing to keep, so the sentence about LM.cfg.bad is left out, and
    // the check below makes sure none was created.
    EXPECT_EQ(messages.shown[0].text,
              "Nie można odczytać pliku ustawień LM.cfg (brak pliku).\n"
              "Przyjęto ustawienia początkowe programu.");
    EXPECT_FALSE(platform::fileExists(program.file("LM.cfg.bad")));
    EXPECT_EQ(d.Dlugosc, 6000);
}

TEST(LoadSettings, WhatStandsAtTheNameInsteadOfAFileIsSaid)
{
    // What to place under the file's name and the reason to expect. In each case the object is
    // reported and left where it is, not renamed.
    struct Case
    {
        const char *what;
        std::function<void(const std::string &)> make;
        const char *reason;
    } cases[] = {
        {"folder",
         [](const std::string &p) { std::filesystem::create_directory(p); },
         "w miejscu pliku jest folder"},
        {"device",
         [](const std::string &p) { std::filesystem::create_symlink("/dev/null", p); },
         "w miejscu pliku jest urządzenie"},
        {"FIFO",
         [](const std::string &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "w miejscu pliku jest potok (FIFO)"},
        // Links the system does not follow to the end are no missing file.
        {"a link to itself",
         [](const std::string &p) { std::filesystem::create_symlink("LM.cfg", p); },
         "zbyt wiele poziomów dowiązań symbolicznych"},
        {"a chain of one link more than the system follows",
         [](const std::string &p) {
             // An ASSERT in a lambda leaves only the lambda, so a failure here is recorded and the
             // loop still goes on to load.
             ASSERT_TRUE(platform::writeFileAtomically(p + ".plik", bytesOf(kInstalledFile)));
             testfiles::makeLinkChain(p, testfiles::kLinksFollowed + 1, "LM.cfg.plik");
         },
         "zbyt wiele poziomów dowiązań symbolicznych"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder program;
        c.make(program.file("LM.cfg"));
        DesignData d;
        RecordingMessageBoxes messages;
        // A FIFO opened for reading would never return: the test would hang, not fail.
        LoadSettings(d, program.path(), std::string(LM_SOURCE_DIR) + "/data/", messages);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  std::string("Nie można odczytać pliku ustawień LM.cfg (") + c.reason
                      + ").\nPrzyjęto ustawienia początkowe programu.");
        // symlink_status looks at the name itself. Following a link would report a moved but
        // broken link as absent and hide the rename.
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(program.file("LM.cfg.bad"))));
        EXPECT_EQ(d.Dlugosc, 6000);
        // Takes away what make put there, be it a folder, a link or a FIFO, before the scratch
        // folder is removed.
        std::filesystem::remove(program.file("LM.cfg"));
    }
}

// A chain of links as long as the system follows is read and written at its end, as one link.
TEST(SettingsFile, AChainOfLinksTheSystemFollowsIsReadAndWrittenThrough)
{
    ScratchFolder program;
    ASSERT_TRUE(platform::writeFileAtomically(program.file("LM.cfg.plik"), bytesOf(kHandFile)));
    // Exactly as many links as are followed. The test above uses one more and gets a refusal, so
    // the two fix the limit from both sides.
    testfiles::makeLinkChain(program.file("LM.cfg"), testfiles::kLinksFollowed, "LM.cfg.plik");
    DesignData d;
    RecordingMessageBoxes messages;
    const LoadedSettings loaded =
        LoadSettings(d, program.path(), std::string(LM_SOURCE_DIR) + "/data/", messages);
    EXPECT_EQ(loaded.source, SettingsSource::File);
    EXPECT_TRUE(messages.shown.empty());

    d.Dlugosc = 4321;
    EXPECT_TRUE(SaveSettings(d, settingsBoxesShowing(d, false), program.path(), messages).ok());
    EXPECT_TRUE(messages.shown.empty());
    // The name must still be a link after saving. A write that replaced it would leave the real
    // file at its old length, which the next lines read directly.
    EXPECT_TRUE(std::filesystem::is_symlink(program.file("LM.cfg")));
    DesignData again;
    ASSERT_TRUE(ReadSettingsFile(program.file("LM.cfg.plik"), again, messages).ok());
    EXPECT_EQ(again.Dlugosc, 4321);
}

TEST(SettingsFile, ALinkedFileIsWrittenThroughItsLinkAndAReadOnlyOneKept)
{
    ScratchFolder program;
    ScratchFolder elsewhere;
    DesignData d;
    SetFirstSettings(d);
    // "stary" is replaced by 65 lines at the far end of the link, while the link stays.
    ASSERT_TRUE(platform::writeFileAtomically(elsewhere.file("LM.cfg"), "stary"));
    std::filesystem::create_symlink(elsewhere.file("LM.cfg"), program.file("LM.cfg"));
    RecordingMessageBoxes messages;
    ASSERT_TRUE(SaveSettings(d, settingsBoxesShowing(d, false), program.path(), messages).ok());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(program.file("LM.cfg")));
    EXPECT_EQ(linesOf(elsewhere.file("LM.cfg")).size(), 65u);

    ::chmod(elsewhere.file("LM.cfg").c_str(), 0444);
    // Taken after the successful save, so it holds the good settings that the refused save must
    // leave alone.
    const std::string before = bytesOf(elsewhere.file("LM.cfg"));
    d.Dlugosc = 4500;
    EXPECT_FALSE(SaveSettings(d, settingsBoxesShowing(d, false), program.path(), messages).ok());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "UWAGA!");
    // The message gives both paths, because the read-only mode belongs to the target and looking
    // at the link would not explain the refusal.
    EXPECT_EQ(messages.shown[0].text,
              "Nie zapisano ustawień w pliku LM.cfg:\nplik " + program.file("LM.cfg")
                  + " jest tylko do odczytu (dowiązanie do " + elsewhere.file("LM.cfg") + ")");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(bytesOf(elsewhere.file("LM.cfg")), before);

    struct stat st
    {};

    ASSERT_EQ(::stat(elsewhere.file("LM.cfg").c_str(), &st), 0);
    // The mode is checked as well as the bytes: a save that put a new file in place might keep
    // neither. The mask leaves only the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(LoadSettings, WithoutAnInstalledFileTheBuiltInSettingsServe)
{
    ScratchFolder program;
    ScratchFolder installed;
    DesignData d;
    RecordingMessageBoxes messages;
    LoadedSettings loaded = LoadSettings(d, program.path(), installed.path(), messages);
    // Both folders are empty, so the last source serves. There is one message for the whole
    // search, not one per folder tried.
    EXPECT_EQ(loaded.source, SettingsSource::BuiltIn);
    EXPECT_EQ(messages.shown.size(), 1u);
    // A second object filled directly gives the expected steel name without repeating it here.
    DesignData first;
    SetFirstSettings(first);
    EXPECT_EQ(d.SteelName, first.SteelName);
    EXPECT_EQ(d.Thickness, 2.0f);
    EXPECT_EQ(d.MomentYSpan[1], 9.0f);
}

TEST(SettingsFile, TextValuesWithLineBreaksOrControlCharactersStayOneLineAndReadBack)
{
    const struct
    {
        // The texts as set and as they must be written. A CR LF pair counts as one break and gives
        // one blank, a lone CR or LF also one: "\rA\r\r\nB" becomes a blank, A, two blanks, B.
        // Other control characters are replaced one for one.
        const char *line1, *line2, *written1, *written2;
    } cases[] = {
        {"Hala\r\n9,500", "P1\n", "Hala 9,500", "P1 "},
        {"\rA\r\r\nB", "\tx\x01y\x7F", " A  B", " x y "},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.written1);
        ScratchFolder folder;
        DesignData d;
        SetFirstSettings(d);
        d.ReportHeaderLine1 = c.line1;
        d.ReportHeaderLine2 = c.line2;
        const std::vector<std::string> lines = savedLines(d, folder);
        // A break written as it stands would push the later lines down and make 66 or more, and
        // the next start would read numbers from the wrong lines.
        ASSERT_EQ(lines.size(), 65u);
        EXPECT_EQ(lines[0], c.written1);
        EXPECT_EQ(lines[1], c.written2);
        // The next start reads the file.
        DesignData next;
        RecordingMessageBoxes messages;
        // The same folder is given for both sources, so loaded.source is what shows that the
        // program's own file was accepted at the first try.
        const LoadedSettings loaded = LoadSettings(next, folder.path(), folder.path(), messages);
        EXPECT_EQ(loaded.source, SettingsSource::File);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(next.ReportHeaderLine1, c.written1);
    }
}

TEST(LoadSettings, AGoodFileIsTakenSilently)
{
    ScratchFolder program;
    ASSERT_TRUE(platform::writeFileAtomically(program.file("LM.cfg"), bytesOf(kHandFile)).ok());
    DesignData d;
    RecordingMessageBoxes messages;
    // With no message expected, source and a value known from the hand-written file (steel 27)
    // show that it was really read.
    LoadedSettings loaded = LoadSettings(d, program.path(), program.path(), messages);
    EXPECT_EQ(loaded.source, SettingsSource::File);
    EXPECT_TRUE(loaded.window.chkSpraw_podp);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(d.Nrstali, 27);
}

// The installed first settings file is what SaveSettings writes for the first settings. Run
// with LM_REGENERATE_FIRST_SETTINGS=1 to write data/LM.cfg afresh after changing them.
TEST(FirstSettings, TheInstalledFileIsWrittenBySaveSettings)
{
    DesignData d;
    SetFirstSettings(d);
    ScratchFolder folder;
    RecordingMessageBoxes messages;
    ASSERT_TRUE(SaveSettings(d, settingsBoxesShowing(d, false), folder.path(), messages).ok());
    const std::string written = bytesOf(folder.file("LM.cfg"));
    // Normally unset, and then the test only compares. When it is "1" the source tree's file is
    // overwritten first, so the comparison that follows passes and the changed file is left to be
    // looked through.
    const char *regenerate = std::getenv("LM_REGENERATE_FIRST_SETTINGS");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        ASSERT_TRUE(platform::writeFileAtomically(kInstalledFile, written).ok());
    }
    // Fails when the first settings or the file's layout changed but the installed file did not
    // follow.
    EXPECT_EQ(bytesOf(kInstalledFile), written);

    DesignData back;
    // The installed file must also be readable: equal bytes alone would not show that what
    // SaveSettings wrote makes a good file.
    auto window = ReadSettingsFile(kInstalledFile, back, messages);
    ASSERT_TRUE(window.ok()) << window.error();
    EXPECT_EQ(back.ProfileType, 6);
    EXPECT_EQ(back.SectionHeight, 200.0f);
    EXPECT_EQ(back.FlangeWidth, 70.0f);
    EXPECT_EQ(back.LipLength, 20.0f);
    EXPECT_EQ(back.Thickness, 2.0f);
    EXPECT_EQ(back.BendRadius, 3.0f);
    EXPECT_EQ(back.Nrstali, 24);
    EXPECT_EQ(back.Dlugosc, 6000);
    EXPECT_EQ(back.MomentYSpan[1], 9.0f);
    EXPECT_EQ(back.MomentYDiagram[1][1], 2);
    EXPECT_FALSE(window->chkSpraw_podp);
}

} // namespace
} // namespace lm::design
