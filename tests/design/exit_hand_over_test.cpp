#include "app/design/exit_hand_over.h"

#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/design/settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace lm::design {
namespace {

/// The installed member with two schemes shown, as start-up leaves it.
DesignData twoSchemes(Int16 profile)
{
    DesignData d;
    SetFirstSettings(d);
    d.ProfileType = profile;
    d.SchemeCount = 2;
    for (int s = 1; s <= kMaxSchemes; ++s) {
        d.AxialForce[s] = static_cast<float>(s);
        d.MomentZEnd1[s] = 2;
        d.ShearForceZ[s] = 1;
    }
    return d;
}

// The exit hands a box's text over only where the run itself reads that box for the profile
// and the scheme count shown; any other box keeps its field, which something else may have set
// since the box was filled.
TEST(ExitHandOver, ABoxIsTakenOnlyWhereTheRunReadsIt)
{
    const ScopedDecimalSeparator point('.');

    struct Row
    {
        const char *name;
        Int16 profile;
        std::function<void(HandOverBoxes &)> type;
        std::function<float(const DesignData &)> field;
        float expected;
    };

    const Row rows[] = {
        {"N of a shown scheme",
         6,
         [](HandOverBoxes &b) { b.Text5[1] = "-20.5"; },
         [](const DesignData &d) { return d.AxialForce[2]; },
         -20.5f},
        {"N of a scheme the count hides",
         6,
         [](HandOverBoxes &b) { b.Text5[2] = "-20.5"; },
         [](const DesignData &d) { return d.AxialForce[3]; },
         3},
        {"Vz of a scheme the count hides",
         6,
         [](HandOverBoxes &b) { b.Text9[5] = "8"; },
         [](const DesignData &d) { return d.ShearForceZ[6]; },
         1},
        {"Mz of an open profile",
         6,
         [](HandOverBoxes &b) { b.Text7[0] = "1.2"; },
         [](const DesignData &d) { return d.MomentZEnd1[1]; },
         1.2f},
        // The tube's Mz dialog set the field to 3 after the hidden box showed 2.00.
        {"Mz of the tube, from its own dialog",
         12,
         [](HandOverBoxes &) {},
         [](const DesignData &d) { return d.MomentZEnd1[1]; },
         3},
        {"Vz of the tube",
         12,
         [](HandOverBoxes &b) { b.Text9[0] = "4,5"; },
         [](const DesignData &d) { return d.ShearForceZ[1]; },
         4.5f},
        // The acceptance reads every dimension and radius box, hidden or not.
        {"a dimension the profile hides",
         6,
         [](HandOverBoxes &b) { b.Text4[2] = "15"; },
         [](const DesignData &d) { return d.DimensionD; },
         15},
        {"an individual radius while all are equal",
         6,
         [](HandOverBoxes &b) { b.Text3[2] = "4"; },
         [](const DesignData &d) { return d.BendRadii[2]; },
         4},
        {"a text that is no number",
         6,
         [](HandOverBoxes &b) { b.Text2 = "dwa"; },
         [](const DesignData &d) { return d.Thickness; },
         2},
        {"a number beyond a real",
         6,
         [](HandOverBoxes &b) { b.Text15[0] = "1e40"; },
         [](const DesignData &d) { return d.FreeFlangeCoefDistributed; },
         0.125f},
        {"the factor of a member",
         6,
         [](HandOverBoxes &b) { b.Text11[1] = "0,7"; },
         [](const DesignData &d) { return d.BucklingLengthFactorZ; },
         0.7f},
        {"the spacing of a member not braced",
         6,
         [](HandOverBoxes &b) { b.Text12 = "2000"; },
         [](const DesignData &d) { return static_cast<float>(d.BracingSpacing); },
         2000},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        DesignData d = twoSchemes(r.profile);
        HandOverBoxes boxes = handOverBoxesShowing(d);
        if (r.profile == 12)
            d.MomentZEnd1[1] = 3; // what the tube's Mz dialog leaves beside the box's 2.00
        r.type(boxes);
        TakeTypedValues(d, boxes);
        EXPECT_FLOAT_EQ(r.field(d), r.expected);
    }
}

// The tube's Mz dialog stores Mz.1 beside a hidden box; once the box shows what was stored, a
// profile whose run reads the box, and its exit, take the value stored, not the start-up one.
TEST(ExitHandOver, TheMzBoxShowsWhatTheTubesDialogStoredForTheNextProfile)
{
    const ScopedDecimalSeparator point('.');
    DesignData d = twoSchemes(12);
    HandOverBoxes boxes = handOverBoxesShowing(d); // 2.00 in every Mz box
    d.MomentZEnd1[1] = 3;
    d.MomentZEnd1[2] = -1.25f;
    d.MomentZEnd1[3] = 7; // a scheme the dialog did not show
    for (int s : {0, 1, 2, 7})
        ShowStoredMomentZ(boxes, d, s);
    EXPECT_EQ(boxes.Text7,
              (std::array<std::string, 6>{"3.00", "-1.25", "2.00", "2.00", "2.00", "2.00"}));

    d.ProfileType = kLippedChannel;
    TakeTypedValues(d, boxes);
    EXPECT_FLOAT_EQ(d.MomentZEnd1[1], 3);
    EXPECT_FLOAT_EQ(d.MomentZEnd1[2], -1.25f);
}

TEST(ExitHandOver, BoxesAsStartUpFillsThemChangeNothing)
{
    for (Int16 profile : {Int16{6}, Int16{12}}) {
        SCOPED_TRACE(profile);
        DesignData d = twoSchemes(profile);
        d.Thickness = 0.7f;
        d.BendRadii[3] = 2.25f;
        const DesignData before = d;
        TakeTypedValues(d, handOverBoxesShowing(d));
        EXPECT_EQ(d.Thickness, before.Thickness);
        EXPECT_EQ(d.BendRadii, before.BendRadii);
        EXPECT_EQ(d.AxialForce, before.AxialForce);
        EXPECT_EQ(d.Dlugosc, before.Dlugosc);
        EXPECT_EQ(d.FreeFlangeCoefConcentrated, before.FreeFlangeCoefConcentrated);
    }
}

} // namespace
} // namespace lm::design
