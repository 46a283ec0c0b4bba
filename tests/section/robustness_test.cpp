// Every input that acceptance lets through computes without a crash or a value that is not a
// number, over a grid of ordinary and extreme dimensions (run under the sanitizer build too).

#include "app/section/gross_section.h"
#include "app/section/input_acceptance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace lm::section {
namespace {

// Writes four significant digits, as the boxes take text and not numbers. From 10000 on the
// exponent form appears, so the tallest section is typed as "1e+04" and acceptance has to read
// that too.
std::string Text(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// The accepted count is raised before the calculation runs, so it includes Z profiles that stop
// early.
struct Tally
{
    int tried = 0;
    int accepted = 0;
};

// Passes one combination through acceptance and, if it is let through, through the gross section
// calculation. A refusal is a normal outcome and not a failure. The ASSERT macros return from this
// function alone, so the caller has to check for a fatal failure itself.
void TryOne(int code,
            double h,
            double b,
            double c,
            double D,
            double E,
            double F,
            double t,
            double r,
            double alpha,
            bool individualRadii,
            Tally &tally)
{
    auto dd = std::make_unique<design::DesignData>();
    dd->ProfileType = static_cast<design::Int16>(code);
    dd->AllRadiiEqual = individualRadii ? 0 : 1;
    dd->Technologia = 7;
    AcceptanceInput in;
    in.Text2 = Text(t);
    // The individual radii are deliberately unequal: r = 3 gives 1.5, 6 and 4.5. They are typed in
    // even when the flag says that all radii are equal.
    in.Text3 = {Text(r), Text(r * 0.5), Text(r * 2), Text(r * 1.5), "0", "0"};
    in.Text4 = {Text(h), Text(b), Text(D), Text(E), Text(F), "0", Text(c)};
    in.Text14 = Text(alpha);
    in.steelIndex = 23;
    design::RecordingMessageBoxes messages;
    ++tally.tried;
    if (!AcceptInput(*dd, in, messages).goOn)
        return;
    ++tally.accepted;
    const GrossSectionResult result =
        RunGrossSection(*dd, messages, std::string(LM_TEST_OUTPUT_DIR) + "/", {false});
    if (!result.completed)
        return; // the Z profile's stop
    // Names the whole combination, since a failure deep in the grid could not be traced back to
    // its input otherwise.
    const std::string where = "code " + std::to_string(code) + " h " + Text(h) + " b " + Text(b)
                              + " c " + Text(c) + " D " + Text(D) + " t " + Text(t) + " r "
                              + Text(r) + " alpha " + Text(alpha);
    // The braced list compiles only while its entries are all of type float; a double result would
    // need a cast or a check of its own.
    for (float v : {dd->GrossArea,
                    dd->SecondMomentY,
                    dd->SecondMomentZ,
                    dd->ProductMomentYZ,
                    dd->TorsionConstant,
                    dd->WarpingConstant,
                    dd->ShearCentreY,
                    dd->ShearCentreZ,
                    dd->PrincipalAxisAngle,
                    dd->RadiusOfGyrationY,
                    dd->RadiusOfGyrationZ,
                    dd->AverageYieldStrength,
                    dd->FlangePartArea,
                    dd->FlangePartSecondMoment,
                    dd->FlangePartAxisPosition,
                    dd->TopFlangePartModulus,
                    dd->BottomFlangePartModulus,
                    dd->ExtentMinY,
                    dd->ExtentMaxZ,
                    result.fibres.ymin,
                    result.fibres.zmax}) {
        // Rejects infinities as well as NaN.
        ASSERT_TRUE(std::isfinite(v)) << where;
    }
    // Stiffeners are numbered from 1, so the loop includes StiffenerCount and skips element 0.
    for (int g = 1; g <= dd->StiffenerCount; ++g) {
        ASSERT_TRUE(std::isfinite(dd->StiffenerCentroidY[g])) << where;
        ASSERT_TRUE(std::isfinite(dd->StiffenerSecondMomentTheta[g])) << where;
    }
    ASSERT_GT(dd->GrossArea, 0) << where;
    // Zero is tolerated here, unlike for the area, which must be positive.
    ASSERT_GE(dd->SecondMomentY, 0) << where;
}

TEST(SectionRobustness, AcceptedInputsNeverGiveNaN)
{
    std::filesystem::create_directories(LM_TEST_OUTPUT_DIR);
    Tally tally;
    // The tallest height equals the largest dimension that acceptance allows, and the thinnest
    // wall below equals its 0.01 mm minimum.
    const double heights[] = {30, 200, 1200, 10000};
    const double widths[] = {15, 70, 400, 5000};
    const double thicknesses[] = {0.01, 0.4, 2, 8, 60};
    const double radii[] = {0, 3, 15};
    // The first and last ratios are the ends of the lip range accepted for a plain channel.
    const double lipRatios[] = {0.2, 0.45, 0.6};
    for (int code : {6, 7, 8, 10, 12, 14, 15, 19})
        for (double h : heights)
            for (double b : widths)
                for (double t : thicknesses)
                    for (double r : radii)
                        for (double k : lipRatios) {
                            const double c = k * b;
                            switch (code) {
                            case 7:
                            case 15:
                                // D is lengthened by the height that the sloping return takes up,
                                // so that roughly k * b of upright lip remains at each angle. With
                                // b = 70, k = 0.45 and 30 degrees, c is 14 and D is 31.5 + 8.08 =
                                // 39.58. Without the addition a steep return would use up the lip.
                                for (double alpha : {0.0, 30.0, 80.0})
                                    TryOne(code,
                                           h,
                                           b,
                                           0.2 * b,
                                           c + 0.2 * b * std::tan(alpha * 0.0174533),
                                           0,
                                           0,
                                           t,
                                           r,
                                           alpha,
                                           r == 3,
                                           tally);
                                break;
                            case 8:
                            case 19:
                                // F = t and F = 0.5 t try a stiffener with no offset beyond the
                                // wall thickness and one with less than that.
                                for (double f : {t, 0.1 * h, 0.3 * b, 0.5 * t}) {
                                    // The sloping parts share h - 2D - E = 0.3 h here; the second
                                    // call leaves them 0.01 h.
                                    TryOne(code,
                                           h,
                                           b,
                                           c,
                                           0.25 * h,
                                           0.2 * h,
                                           f,
                                           t,
                                           r,
                                           0,
                                           r == 3,
                                           tally);
                                    // A stiffener whose sloping parts are nearly flat.
                                    TryOne(code,
                                           h,
                                           b,
                                           c,
                                           0.45 * h,
                                           0.09 * h,
                                           f,
                                           t,
                                           r,
                                           0,
                                           r == 3,
                                           tally);
                                }
                                break;
                            case 10:
                                // For this profile D carries the second flange width, so the two
                                // flanges are unequal.
                                for (double alpha : {0.0, 45.0})
                                    TryOne(code, h, b, c, 0.8 * b, 0, 0, t, r, alpha, false, tally);
                                break;
                            default:
                                // Handles codes 6, 12 and 14.
                                TryOne(code, h, b, c, 0, 0, 0, t, r, 0, r == 3, tally);
                                break;
                            }
                            // Stops the whole grid at the first failed assertion, which would
                            // otherwise be followed by the remaining combinations.
                            if (::testing::Test::HasFatalFailure())
                                return;
                        }
    // Guards against a test that passes because acceptance refuses nearly everything. The grid
    // makes 19440 calls, so 300 is a low floor.
    EXPECT_GT(tally.accepted, 300) << "of " << tally.tried;
}

} // namespace
} // namespace lm::section
