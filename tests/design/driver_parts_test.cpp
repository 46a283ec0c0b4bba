// The driver's answers file and its answers to the user-steel dialog.

#include "app/design/number_format.h"
#include "platform/atomic_file.h"
#include "scratch_folder.h"
#include "tools/driver/answers.h"
#include "tools/driver/driver_dialogs.h"
#include "tools/driver/driver_message_boxes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lm::driver {
namespace {

// Exercises the driver's scripted input and output in memory, up to the user-steel step that joins
// them. Answers are parsed from text and used up as they are taken, message boxes become lines on
// a stream, and answerSteelGrade draws on both to fill the design data. The steel tests share a
// fixture with a scratch program folder, where Istal.txt is read and written.
TEST(Answers, KeysRepeatInFileOrderAndQuotesKeepBlanks)
{
    auto answers = Answers::parse("# comment\r\n\r\nGM8.name = \"  Stal, moja \"\n"
                                  "LME_Podpar0.s = 100\n  LME_Podpar0.s=120  \nGM8.fyb = 275\n");
    ASSERT_TRUE(answers.ok()) << answers.error();
    Answers a = *answers;
    EXPECT_EQ(a.take("GM8", "name"), "  Stal, moja ");
    EXPECT_EQ(a.take("LME_Podpar0", "s"), "100");
    EXPECT_EQ(a.take("LME_Podpar0", "s"), "120");
    // Each take uses up one value of a repeated key, so the third finds none; has() then turns
    // false for that dialog while GM8 still holds fyb.
    EXPECT_FALSE(a.take("LME_Podpar0", "s").has_value());
    EXPECT_FALSE(a.has("LME_Podpar0"));
    EXPECT_TRUE(a.has("GM8"));
    EXPECT_FALSE(a.has("GM"));
    EXPECT_EQ(a.take("GM8", "fyb"), "275");
    EXPECT_FALSE(a.has("GM8"));
}

TEST(Answers, AMalformedLineIsRefusedWithItsNumber)
{
    // In turn: a key without a dot, a line without "=", nothing before the dot, nothing after it.
    for (const char *text : {"GM8 = 3\n", "a\nGM8.fyb 300\n", ".x = 1\n", "GM8. = 1\n"}) {
        SCOPED_TRACE(text);
        auto answers = Answers::parse(text);
        ASSERT_FALSE(answers.ok());
        EXPECT_NE(answers.error().find("answers line"), std::string::npos);
    }
}

TEST(DriverMessageBoxes, OneLineEachWithLineBreaksSpelledOut)
{
    std::ostringstream out;
    DriverMessageBoxes boxes(out);
    EXPECT_EQ(
        boxes.show(
            "UWAGA!", "a\rb\r\nc\nd", design::MessageIcon::Critical, design::MessageButtons::YesNo),
        design::MessageResult::Yes);
    // "\r", "\r\n" and "\n" each come out as one spelled-out \n; the pair does not count twice.
    EXPECT_EQ(out.str(), "UWAGA! | a\\nb\\nc\\nd\n");
    EXPECT_EQ(boxes.count(), 1);
}

// The order of the members matters: boxes is built on err and ctx on boxes, so each must be
// declared after what it uses. The answers text must be well formed, as its parse result is
// dereferenced unchecked. Grade 36 is the one that brings up the user-steel dialog; a test of
// another grade sets it afterwards.
struct SteelRun
{
    std::ostringstream err;
    DriverMessageBoxes boxes{err};
    design::test::ScratchFolder folder;
    DriverContext ctx{.boxes = boxes};

    explicit SteelRun(const std::string &answers)
    {
        ctx.programFolder = folder.path();
        ctx.answers = *Answers::parse(answers);
        ctx.d.Nrstali = 36;
    }
};

TEST(AnswerSteelGrade, AListedGradeNeedsNoDialog)
{
    SteelRun run("");
    run.ctx.d.Nrstali = 24;
    EXPECT_EQ(answerSteelGrade(run.ctx), StageResult::Reached);
    EXPECT_EQ(run.ctx.d.YieldStrength, 350.0f);
}

TEST(AnswerSteelGrade, TheUserSteelIsTakenFromTheAnswersAndSaved)
{
    // The separator is fixed to a point, yet the answer 275,4 with a comma must still be read as
    // 275.4.
    design::ScopedDecimalSeparator locale('.');
    SteelRun run("GM8.name = Własna\nGM8.fyb = 275,4\nGM8.fu = 410\nGM8.save = 1\n");
    EXPECT_EQ(answerSteelGrade(run.ctx), StageResult::Reached);
    EXPECT_EQ(run.ctx.d.SteelName, "Własna");
    EXPECT_EQ(run.ctx.d.YieldStrength, 275.4f);
    EXPECT_EQ(run.ctx.d.UltimateStrength, 410.0f);
    // The file is in Windows-1250, where ł is the byte B3. The "a" after it is written as \x61
    // because a plain "a" would be read as a further hex digit of the escape. The strength is
    // stored as 275, while the design data keeps 275.4.
    EXPECT_EQ(*platform::readFileBytes(run.folder.file("Istal.txt")),
              "W\xB3\x61sna\r\n275\r\n410\r\n");
    EXPECT_TRUE(run.err.str().empty());
}

TEST(AnswerSteelGrade, WithoutAnswersTheDialogShowsIstalTxt)
{
    SteelRun run("");
    ASSERT_TRUE(
        platform::writeFileAtomically(run.folder.file("Istal.txt"), "S 300\r\n300\r\n420\r\n"));
    EXPECT_EQ(answerSteelGrade(run.ctx), StageResult::Reached);
    EXPECT_EQ(run.ctx.d.SteelName, "S 300");
    EXPECT_EQ(run.ctx.d.YieldStrength, 300.0f);
}

TEST(AnswerSteelGrade, ARefusedOkTakesTheNextAnswersOrStops)
{
    // The first OK fails on fyb = 0 and leaves one message; the next try takes the second GM8.fyb,
    // 300, and passes.
    SteelRun again("GM8.fyb = 0\nGM8.fu = 400\nGM8.fyb = 300\n");
    EXPECT_EQ(answerSteelGrade(again.ctx), StageResult::Reached);
    EXPECT_EQ(again.err.str(),
              "Lamina | Granica plastyczności fyb musi leżeć w przedziale od 100 do 1000 N/mm2.\n");
    EXPECT_EQ(again.ctx.d.YieldStrength, 300.0f);

    // Equal strengths break the strict fyb<fu. With no answers left to change them, the stage
    // stops after one message instead of repeating the same OK.
    SteelRun stuck("GM8.fyb = 400\nGM8.fu = 400\n");
    EXPECT_EQ(answerSteelGrade(stuck.ctx), StageResult::Stopped);
    EXPECT_EQ(stuck.err.str(), "Lamina | Nie jest spełniony warunek fyb<fu\n");
}

} // namespace
} // namespace lm::driver
