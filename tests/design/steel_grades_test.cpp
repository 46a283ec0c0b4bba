/*
 * Checks the steel grade table and how SetSteelGrade copies an entry into DesignData. Grade
 * numbers, in Nrstali and steelGrade, start at 1, while the selection passed to SetSteelGrade is a
 * list position starting at 0, so position n - 1 gives number n. The last entry, 36, is the user's
 * own steel, which sets the name but leaves the strengths as they were.
 */
#include "app/design/steel_grades.h"

#include <gtest/gtest.h>

#include <string>

namespace lm::design {
namespace {

struct GradeCase
{
    int nrstali;
    const char *name;
    float fyb;
    float fu;
};

TEST(SteelGrades, TableHoldsThirtySixEntriesEndingWithTheUserSteel)
{
    // ASSERT ends the test on a wrong size, so index 35 is not read from a shorter table.
    ASSERT_EQ(steelGrades().size(), 36u);
    EXPECT_STREQ(steelGrades()[35].name, "inna stal");
    EXPECT_FALSE(steelGrade(0).has_value());
    EXPECT_FALSE(steelGrade(37).has_value());
}

TEST(SteelGrades, SelectedEntriesGiveTheirStrengths)
{
    const GradeCase cases[] = {
        {1, "St0S", 195, 315},
        {2, "St3SX,St3SY,St3S,St3V,St3W", 235, 375},
        {6, "DX51/52/53D-wg PN-EN 10327", 140, 270},
        // The LAD grades deliberately repeat the LA grades' values.
        {12, "H 260LAD - wg PN-EN 10292", 240, 340},
        {13, "H 300LAD - wg PN-EN 10292", 280, 370},
        {16, "H 420LAD - wg PN-EN 10292", 400, 460},
        {24, "S350GD+...- wg PN-EN 10326", 350, 420},
        {25, "S390GD+...", 390, 460},
        {33, "S 315NC - wg PN-EN 10149-3", 315, 430},
        {35, "S 420NC - wg PN-EN 10149-3", 420, 530},
    };
    for (const GradeCase &c : cases) {
        SCOPED_TRACE(c.nrstali);
        // A fresh DesignData per case keeps one grade's values from passing for the next one's.
        DesignData d;
        EXPECT_EQ(SetSteelGrade(d, c.nrstali - 1), SteelGradeFollowUp::None);
        EXPECT_EQ(d.Nrstali, c.nrstali);
        EXPECT_EQ(d.SteelName, c.name);
        EXPECT_EQ(d.YieldStrength, c.fyb);
        EXPECT_EQ(d.UltimateStrength, c.fu);
    }
}

TEST(SteelGrades, EveryGradeHasFybBelowFu)
{
    // Stops at 35 because choosing number 36 takes no strengths from the table.
    for (int n = 1; n <= 35; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(steelGrade(n)->fyb, 0.0f);
        EXPECT_LT(steelGrade(n)->fyb, steelGrade(n)->fu);
    }
}

TEST(SetSteelGrade, WithoutASelectionTheRestoredNumberCounts)
{
    DesignData d;
    // With no selection the number is used unshifted: 33 stays 33 and gives 315 and 430.
    d.Nrstali = 33;
    SetSteelGrade(d, std::nullopt);
    EXPECT_EQ(d.SteelName, "S 315NC - wg PN-EN 10149-3");
    EXPECT_EQ(d.YieldStrength, 315.0f);
    EXPECT_EQ(d.UltimateStrength, 430.0f);
}

TEST(SetSteelGrade, ANumberOutsideTheListChangesNothing)
{
    for (int bad : {0, 37, -1}) {
        DesignData d;
        d.Nrstali = static_cast<Int16>(bad);
        // Non-default values, so that an overwrite or a reset would show.
        d.SteelName = "poprzednia";
        d.YieldStrength = 235;
        EXPECT_EQ(SetSteelGrade(d, std::nullopt), SteelGradeFollowUp::None);
        EXPECT_EQ(d.SteelName, "poprzednia");
        EXPECT_EQ(d.YieldStrength, 235.0f);
    }
    DesignData d;
    d.Nrstali = 5;
    SetSteelGrade(d, 36); // a list position past the end is no selection
    EXPECT_EQ(d.Nrstali, 5);
}

TEST(SetSteelGrade, TheUserSteelAsksForTheDialogAndKeepsTheStrengths)
{
    DesignData d;
    d.YieldStrength = 300;
    d.UltimateStrength = 400;
    // Position 35 becomes number 36, and the return value tells the caller to show the dialog.
    EXPECT_EQ(SetSteelGrade(d, 35), SteelGradeFollowUp::ShowUserSteelDialog);
    EXPECT_EQ(d.Nrstali, 36);
    EXPECT_EQ(d.SteelName, "inna stal");
    EXPECT_EQ(d.YieldStrength, 300.0f);
    EXPECT_EQ(d.UltimateStrength, 400.0f);
}

} // namespace
} // namespace lm::design
