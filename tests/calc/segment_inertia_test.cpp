// Second moments of straight segments against the closed forms of a thin rectangle.

#include "app/calc/segment_inertia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace lm::calc;
using lm::design::DesignData;

constexpr float kPi = 3.14159265f;

TEST(SegmentInertia, HorizontalAndVerticalSegments)
{
    auto d = std::make_unique<DesignData>();
    d->Thickness = 2;
    float Jx = 0, Jy = 0, Jxy = 0;
    // Horizontal, length 10, at y = 5, x from 0 to 10: Jx = c y^2 t, Jy = (c xbar^2 + c^3/12) t.
    AddSegmentInertia(*d, 0, 5, 10, 5, 0, Jx, Jy, Jxy);
    EXPECT_NEAR(Jx, 10 * 25 * 2, 1e-3);
    EXPECT_NEAR(Jy, (10 * 25 + 1000.0 / 12) * 2, 1e-3);
    EXPECT_NEAR(Jxy, 10 * 5 * 5 * 2, 1e-3);
    Jx = Jy = Jxy = 0;
    // Vertical, symmetric about the origin: only its own term about the horizontal axis.
    AddSegmentInertia(*d, 0, -10, 0, 10, kPi / 2, Jx, Jy, Jxy);
    EXPECT_NEAR(Jx, 8000.0 / 12 * 2, 1e-2);
    EXPECT_NEAR(Jy, 0, 1e-3);
    EXPECT_NEAR(Jxy, 0, 1e-3);
}

TEST(SegmentInertia, InclinedSegmentMatchesRotatedRectangle)
{
    // A thin strip of length L at angle a through the origin: Jx = t L^3 sin^2 a / 12.
    const double a = 0.6, L = 30, t = 1.5;
    float Jx = 0, Jy = 0, Jxy = 0;
    const auto hx = static_cast<float>(L / 2 * std::cos(a));
    const auto hy = static_cast<float>(L / 2 * std::sin(a));
    Oblicz10(-hx, -hy, hx, hy, static_cast<float>(a), Jx, Jy, Jxy, 1, static_cast<float>(t));
    const double L3 = L * L * L * t / 12;
    // Single-precision sums of terms of the size of L3.
    EXPECT_NEAR(Jx, L3 * std::sin(a) * std::sin(a), 1e-4 * L3);
    EXPECT_NEAR(Jy, L3 * std::cos(a) * std::cos(a), 1e-4 * L3);
    EXPECT_NEAR(Jxy, L3 * std::sin(a) * std::cos(a), 1e-4 * L3);
}

TEST(SegmentInertia, NegativeSignTakesTheSegmentAway)
{
    float Jx = 100, Jy = 200, Jxy = 30;
    Oblicz10(1, 2, 7, 9, 0.86f, Jx, Jy, Jxy, -1, 2);
    Oblicz10(1, 2, 7, 9, 0.86f, Jx, Jy, Jxy, 1, 2);
    // Round-off of adding and removing terms of a few hundred mm4 in floats.
    EXPECT_NEAR(Jx, 100, 1e-3);
    EXPECT_NEAR(Jy, 200, 1e-3);
    EXPECT_NEAR(Jxy, 30, 1e-3);
    Oblicz10(3, 3, 3, 3, 0.2f, Jx, Jy, Jxy, 1, 2);
    EXPECT_NEAR(Jx, 100, 1e-3) << "a segment of zero length adds nothing";
}

TEST(SegmentInertia, RelativeCopiesOfOneProfileAndOfTheWholeSection)
{
    auto d = std::make_unique<DesignData>();
    d->ElementCount = 2;
    d->SectionElementCount = 4;
    d->ElementDescriptors[2][1] = 1;
    d->ElementGeometry[1] = {0, 1, 2, 3, 4, 0.5f};
    d->ElementGeometry[2] = {0, 0.1f, 0.2f, 5, 6, 7};
    d->ElementGeometry[3] = {0, -1, 2, -3, 4, -0.5f};
    d->ElementGeometry[4] = {0, -0.1f, -0.2f, -5, 6, 7};
    CopyElementsRelativeMy(*d, 1, 2);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMy[1][1], 0);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMy[1][2], 0);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMy[1][3], 2);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMy[1][4], 2);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMy[1][5], 0.5f);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMy[2][1], 0.1f) << "a bend keeps its angles";
    EXPECT_FLOAT_EQ(d->RelativeGeometryMy[2][3], 4);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMy[2][5], 7) << "and its radius";
    EXPECT_EQ(d->RelativeGeometryMy[3][1], 0) << "the mirrored profile is left alone";
    CopyElementsRelativeMz(*d, 1, 2);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMz[3][1], -2);
    EXPECT_FLOAT_EQ(d->RelativeGeometryMz[4][1], -0.1f) << "mirrored bend, by its mirror's row";
    EXPECT_FLOAT_EQ(d->RelativeGeometryMz[4][3], -6);
}

} // namespace
