// Zone points, their storage per scheme and force type, and the signs of the effective parts.

#include "app/calc/effective_parts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace lm::calc;
using lm::design::DesignData;
using lm::design::MessageBoxes;
using lm::design::RecordingMessageBoxes;
using lm::design::TraceFiles;

// Functions under test reach their data through `c`, while the tests set up and read the same
// objects through `d` and `w`. `c` is built from the members above it, so it must stay declared
// last.
struct Fixture
{
    std::unique_ptr<DesignData> d = std::make_unique<DesignData>();
    std::unique_ptr<PassWorkingData> w = std::make_unique<PassWorkingData>();
    TraceFiles trace;
    RecordingMessageBoxes messages;
    CalcContext c{*d, *w, trace, messages};
};

TEST(EffectiveParts, SplitsOnAFlatPart)
{
    // Arguments are start, end, the two effective lengths and the full length. P1 lies d1 from the
    // start and P2 lies d2 back from the end: 3 and 10 - 7 = 3.
    ZonePoints z = SplitSegmentEnds(0, 0, 10, 0, 3, 7, 10);
    EXPECT_FLOAT_EQ(z.P1x, 3);
    EXPECT_FLOAT_EQ(z.P2x, 3) << "d1 + d2 = L leaves no ineffective zone";
    z = SplitSegmentEnds(0, 0, 0, 20, 10, 10, 20);
    EXPECT_FLOAT_EQ(z.P1y, 10);
    EXPECT_FLOAT_EQ(z.P2y, 10);
    // Both points carry the midpoint, (2 + 6) / 2 = 4 and (4 + 8) / 2 = 6, so the zone has zero
    // length.
    z = ComputeSegmentMidpoint(2, 4, 6, 8);
    EXPECT_FLOAT_EQ(z.P1x, 4);
    EXPECT_FLOAT_EQ(z.P1y, 6);
    EXPECT_FLOAT_EQ(z.P2x, 4);
    EXPECT_FLOAT_EQ(z.P2y, 6);
    z = SplitSegmentFromStart(0, 0, 10, 0, 10, 10);
    EXPECT_FLOAT_EQ(z.P1x, 0);
    EXPECT_FLOAT_EQ(z.P2x, 0);
    // The effective length is measured back from the end, so the zone runs from the start to 10 -
    // 4 = 6. The full length 10 above shrinks it to the start point.
    z = SplitSegmentFromStart(0, 0, 10, 0, 4, 10);
    EXPECT_FLOAT_EQ(z.P2x, 6);
    z = SplitSegmentFromEnd(0, 0, 10, 0, 10, 10);
    EXPECT_FLOAT_EQ(z.P1x, 10);
    EXPECT_FLOAT_EQ(z.P2x, 10);
    // The opposite case: the effective length lies at the start, so the zone begins at 4.
    z = SplitSegmentFromEnd(0, 0, 10, 0, 4, 10);
    EXPECT_FLOAT_EQ(z.P1x, 4);
}

TEST(EffectiveParts, FlatPartOfNoLengthGivesItsPointNotNaN)
{
    // With L = 0 a plain d / L ratio would not be finite. NaN compares unequal to everything, so
    // the exact comparisons below would catch it.
    for (const ZonePoints &z : {SplitSegmentEnds(3, 4, 3, 4, 1, 1, 0),
                                SplitSegmentFromStart(3, 4, 3, 4, 1, 0),
                                SplitSegmentFromEnd(3, 4, 3, 4, 1, 0)}) {
        EXPECT_EQ(z.P1x, 3);
        EXPECT_EQ(z.P2y, 4);
    }
}

TEST(EffectiveParts, MirroredPartOffset)
{
    // The three results equal (n + 1) / 2, the number of flat parts when flats and bends alternate
    // and both ends are flat.
    EXPECT_EQ(MirroredPartOffset(9), 5);
    EXPECT_EQ(MirroredPartOffset(13), 7);
    EXPECT_EQ(MirroredPartOffset(17), 9);
}

TEST(EffectiveParts, StoreWritesByPartAndElementAndMirrorsOnlyMzOfAPair)
{
    Fixture f;
    f.d->CurrentScheme = 3;
    f.d->ElementCount = 9;
    f.d->ProfileCount = 2;
    f.d->SectionElementCount = 18;
    const ZonePoints z{1, 2, 3, 4};
    // Force type 3, part 2, element 3. The coordinates are filed by part, the points by element.
    // The mirrored copies go to part 2 + 5 = 7 and element 3 + 9 = 12, with x negated and y kept.
    StoreEffectivePart(f.c, z, 3, 2, 3);
    EXPECT_EQ(f.d->EffectivePartCoords[3][3][1][2], 1);
    EXPECT_EQ(f.d->EffectivePartCoords[3][3][4][2], 4);
    EXPECT_EQ(f.w->EffectivePartPoints[3][3][2][3], 2);
    EXPECT_EQ(f.d->EffectivePartCoords[3][3][1][7], -1);
    EXPECT_EQ(f.d->EffectivePartCoords[3][3][2][7], 2);
    EXPECT_EQ(f.d->EffectivePartCoords[3][3][3][7], -3);
    EXPECT_EQ(f.w->EffectivePartPoints[3][3][1][12], -1);
    StoreEffectivePart(f.c, z, 2, 2, 3);
    EXPECT_EQ(f.d->EffectivePartCoords[3][2][1][7], 0) << "My of a pair: no mirrored entry";
    f.d->ProfileCount = 1;
    StoreEffectivePart(f.c, ZonePoints{5, 5, 5, 5}, 3, 1, 1);
    // Part 1 would be mirrored to 1 + 5 = 6, so that slot must stay at zero.
    EXPECT_EQ(f.d->EffectivePartCoords[3][3][1][6], 0) << "single profile: no mirrored entry";
}

TEST(EffectiveParts, ShiftMovesEveryPartOfTheSection)
{
    Fixture f;
    f.d->SectionElementCount = 9;
    for (int k = 1; k <= 9; ++k)
        for (int i = 1; i <= 4; ++i)
            f.d->EffectivePartCoords[1][2][i][k] = 10;
    // The offsets are subtracted, x by 1 and y by 3, giving 9 and 7. Entries up to
    // SectionElementCount move; entry 10 must stay 0, not become -1.
    ShiftEffectiveParts(f.c, 1, 2, 1, 3);
    EXPECT_EQ(f.d->EffectivePartCoords[1][2][1][9], 9);
    EXPECT_EQ(f.d->EffectivePartCoords[1][2][2][9], 7);
    EXPECT_EQ(f.d->EffectivePartCoords[1][2][3][1], 9);
    EXPECT_EQ(f.d->EffectivePartCoords[1][2][4][1], 7);
    EXPECT_EQ(f.d->EffectivePartCoords[1][2][1][10], 0);
}

// A channel-like chain: element 1 vertical up, 2 a bend, 3 horizontal towards -x.
TEST(EffectiveParts, SignsOfPartsReachingIntoTheCorner)
{
    Fixture f;
    f.d->ElementCount = 3;
    f.d->SectionElementCount = 3;
    // Element 2 is no flat part, so part 2 below belongs to element 3. Coordinates are indexed by
    // part, signs by element.
    f.d->ElementDescriptors[2][1] = 2;
    auto &g = f.d->ElementGeometry;
    g[1] = {0, 50, 10, 50, 20, 1.5708f}; // (50, 10) -> (50, 20), upwards
    g[3] = {0, 45, 25, 5, 25, 3.14159f}; // (45, 25) -> (5, 25), towards -x
    auto &z = f.d->EffectivePartCoords[1][1];
    // Part 1: zone from the lip's start to a point beyond its end (into the corner).
    z[1][1] = 50, z[2][1] = 10, z[3][1] = 50, z[4][1] = 22;
    // Part 2: zone starting before the flange's start and inside its end.
    z[1][2] = 47, z[2][2] = 25, z[3][2] = 20, z[4][2] = 25;
    // A sign turns to -1 when its point lies outside the element along its direction: y 22 is past
    // the end at 20, and x 47 is before the start at 45, as this element runs towards -x.
    OrientEffectiveParts(f.c, f.d->ElementGeometry, 1, 1);
    EXPECT_EQ(f.w->StartPartSign[1], 1) << "P1 on the start point keeps +1";
    EXPECT_EQ(f.w->EndPartSign[1], -1);
    EXPECT_EQ(f.w->StartPartSign[3], -1);
    EXPECT_EQ(f.w->EndPartSign[3], 1);
    // A zone in the middle of the element: both +1.
    z[1][2] = 40, z[3][2] = 30;
    // The second run must also set the -1 left by the first back to +1.
    OrientEffectiveParts(f.c, f.d->ElementGeometry, 1, 1);
    EXPECT_EQ(f.w->StartPartSign[3], 1);
    EXPECT_EQ(f.w->EndPartSign[3], 1);
}

TEST(EffectiveParts, FortyFiveDegreesIsDecidedByX)
{
    Fixture f;
    f.d->ElementCount = 1;
    f.d->SectionElementCount = 1;
    f.d->ElementGeometry[1] = {0, 0, 0, 10, 10, 0.785398f};
    auto &z = f.d->EffectivePartCoords[1][2];
    // P1 below the start in y but not in x: x decides, +1.
    z[1][1] = 1, z[2][1] = -1, z[3][1] = 5, z[4][1] = 5;
    OrientEffectiveParts(f.c, f.d->ElementGeometry, 1, 2);
    EXPECT_EQ(f.w->StartPartSign[1], 1);
    // Only x changes, from 1 to -1, and the sign flips with it.
    z[1][1] = -1;
    OrientEffectiveParts(f.c, f.d->ElementGeometry, 1, 2);
    EXPECT_EQ(f.w->StartPartSign[1], -1);
}

TEST(EffectiveParts, ShiftPartCoordinates)
{
    Fixture f;
    lm::design::Arr<float, 56> sy{}, sz{}, ey{}, ez{};
    sy[4] = 10, sz[4] = 20, ey[4] = 30, ez[4] = 40;
    // Entry 4 of each array is read, but the results go to slots 1 to 4 as start and end pairs: 10
    // - 1, 20 - 2, 30 - 1, 40 - 2.
    ShiftPartCoordinates(f.w->RelativePartPoints, 4, sy, sz, ey, ez, 1, 2);
    EXPECT_EQ(f.w->RelativePartPoints[1], 9);
    EXPECT_EQ(f.w->RelativePartPoints[2], 18);
    EXPECT_EQ(f.w->RelativePartPoints[3], 29);
    EXPECT_EQ(f.w->RelativePartPoints[4], 38);
}

} // namespace
