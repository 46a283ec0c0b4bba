/*
 * Integrates the mid-line of the thin-walled section, chord by chord, into second moments, a
 * torsion constant and asymmetry integrals, and derives the principal axis angle and the radii of
 * gyration from them. Coordinates must already be measured from the centroid, because the sums get
 * no parallel-axis correction afterwards. The results pass from step to step through the shared
 * design data, so the sums have to be complete before the angle and the radii are taken. For a
 * pair the walk covers one profile and later steps double the totals in place, so a repeated step
 * would double them again.
 */
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/section/chord_walk.h"
#include "app/section/gross_section_steps.h"

#include <algorithm>
#include <cmath>

namespace lm::section::detail {

namespace {

using design::DesignData;
using design::PrintLine;
using design::TraceFile;

// Integral over u in [0, 1] of a cubic in u, by Simpson's rule, which is exact for cubics.
float CubicMean(double f0, double fHalf, double f1)
{
    // For u cubed the samples are 0, 0.125 and 1, giving (0 + 0.5 + 1) / 6 = 0.25, the exact
    // integral.
    return static_cast<float>((f0 + 4 * fHalf + f1) / 6);
}

// Adds one chord to Iy, Iyz, Iz, IT and, by profile code, to the asymmetry integrals; widens
// the section's extent to the chord's end point.
void AccumulateChordProperties(DesignData &dd, const Chord &c)
{
    const float t = dd.Thickness;
    const float L = SegmentLength(c.x1, c.y1, c.x2, c.y2);
    const float xm = (c.x1 + c.x2) / 2;
    const float ym = (c.y1 + c.y2) / 2;
    const float phi = OwnInertiaAngle(c);
    const float s = std::sin(phi);
    const float co = std::cos(phi);
    // Moment of the chord about its own mid-point, per unit of thickness; the tiny term across the
    // thickness is left out. A horizontal chord of 60 mm has L3 = 18000, so with angle 0 and t = 2
    // it gives 36000 mm4 to Iz and no own part to Iy.
    const float L3 = L * L * L / 12;
    dd.SecondMomentY += t * (L * ym * ym + L3 * s * s);
    dd.ProductMomentYZ += t * (L3 * co * s + L * xm * ym);
    dd.SecondMomentZ += t * (L * xm * xm + L3 * co * co);
    dd.TorsionConstant += L * t * t * t / 3;

    if (!design::isTube(dd)) {
        auto at = [&](double u, bool wantY) {
            const double x = static_cast<double>(c.x1)
                             + u * (static_cast<double>(c.x2) - static_cast<double>(c.x1));
            const double y = static_cast<double>(c.y1)
                             + u * (static_cast<double>(c.y2) - static_cast<double>(c.y1));
            return (wantY ? y : x) * (x * x + y * y);
        };
        const float Lt = L * t;
        dd.AsymmetryIntegralZ += Lt * CubicMean(at(0, true), at(0.5, true), at(1, true));
        // This integral is odd in x, so the mirrored halves of a pair cancel and the zero set
        // before the walk stays.
        if (dd.ProfileCount != 2)
            dd.AsymmetryIntegralY += Lt * CubicMean(at(0, false), at(0.5, false), at(1, false));
    }
    // Only end points are tested, because ComputeAreaAndCentroid has already put the start of
    // element 1 into the extents. They follow the mid-line, without half the thickness.
    dd.ExtentMinY = std::min(dd.ExtentMinY, c.x2);
    dd.ExtentMaxY = std::max(dd.ExtentMaxY, c.x2);
    dd.ExtentMinZ = std::min(dd.ExtentMinZ, c.y2);
    dd.ExtentMaxZ = std::max(dd.ExtentMaxZ, c.y2);
}

} // namespace

void ComputeSecondMoments(SectionRun &run)
{
    DesignData &dd = run.dd;
    {
        TraceFile geomDod;
        run.openTrace(geomDod, "Geom_dod.lmy");
        for (int w = 1; w <= run.result.wallCount; ++w) {
            const CheckedWall &wall = run.result.walls[w];
            std::string line = design::formatPattern(wall.type, "###0    ");
            for (float v : {wall.x1, wall.y1, wall.x2, wall.y2})
                line += design::formatPattern(v, "#####0.00    ");
            geomDod.line(line);
        }
        run.closeTrace(geomDod);
    }

    // The chords only add to these fields, so totals left from an earlier run would be counted
    // again without this reset.
    dd.SecondMomentY = dd.ProductMomentYZ = dd.SecondMomentZ = 0;
    dd.TorsionConstant = dd.PrincipalAxisAngle = 0;
    dd.AsymmetryIntegralY = dd.AsymmetryIntegralZ = 0;

    TraceFile rxry;
    run.openTrace(rxry, "Rxry.lmx");
    rxry.line("x1   y1   x2   y2   kat");
    WalkChords(dd, 1, dd.ElementCount, [&](int, const Chord &c) {
        if (!rxry.isOpen()) {
            AccumulateChordProperties(dd, c);
            return;
        }
        rxry.line(PrintLine()
                      .item(c.j > 0 ? "Odc. łuku: " : "prosta")
                      .next(c.x1)
                      .next(c.y1)
                      .next(c.x2)
                      .next(c.y2)
                      .next(c.phi)
                      .text());
        AccumulateChordProperties(dd, c);
        rxry.line(PrintLine()
                      .item("Calki do rx, ry: ")
                      .next(dd.AsymmetryIntegralZ)
                      .next(dd.AsymmetryIntegralY)
                      .text());
    });
    run.closeTrace(rxry);
}

bool CheckZedStrongAxis(SectionRun &run)
{
    DesignData &dd = run.dd;
    if (!design::isZ(dd) || !(dd.SecondMomentZ > dd.SecondMomentY))
        return true;
    run.messages.show("Uwaga:",
                      "Przy zadanych wymiarach przekroju\r\n"
                      "moment bezwładności względem osi \"mocnej\"\r\n"
                      "jest większy niż względem osi \"słabej\"",
                      design::MessageIcon::Critical);
    dd.ShowSectionWindow = design::kFalse;
    return false;
}

void ComputeAxesAndTorsion(SectionRun &run)
{
    DesignData &dd = run.dd;
    switch (dd.ProfileType) {
    case design::kTubeProfile: {
        // Bredt's formula for the single closed cell: IT = (2 Am)^2 / sum(L / t).
        dd.PrincipalAxisAngle = 0;
        // S1 is twice the enclosed area, signed by the walk's direction, and squaring removes the
        // sign. A closed mid-line of 100 by 50 mm with t = 2 has S1 = 10000 and S2 = 150, so IT is
        // about 666667 mm4, which replaces the open-section sum.
        float S1 = 0, S2 = 0;
        WalkChords(dd, 1, dd.ElementCount, [&](int, const Chord &c) {
            S1 += c.x1 * c.y2 - c.x2 * c.y1;
            S2 += SegmentLength(c.x1, c.y1, c.x2, c.y2) / dd.Thickness;
        });
        dd.TorsionConstant = S2 > 0 ? S1 * S1 / S2 : 0.0f;
        dd.ShearCentreY = dd.ShearCentreZ = 0;
        dd.WarpingConstant = 0;
        break;
    }
    case design::kPairLippedChannel:
    case design::kPairDoubleLipChannel:
    case design::kPairSigma:
        dd.PrincipalAxisAngle = 0;
        dd.TorsionConstant *= 2;
        break;
    default: {
        const float Iy = dd.SecondMomentY, Iz = dd.SecondMomentZ, Iyz = dd.ProductMomentYZ;
        // When Iy and Iz differ by less than 0.05 % of their sum, the quotient below would blow
        // up, so the angle is set to 45 degrees. With Iy = 2000000, Iz = 400000 and Iyz = 600000
        // the quotient is 0.75 and the angle about -0.322 rad.
        const float tolerance = 0.0005f * (Iz + Iy);
        const float gap = std::fabs(Iy - Iz);
        if (Iyz == 0)
            dd.PrincipalAxisAngle = 0;
        else if (tolerance > gap)
            dd.PrincipalAxisAngle = 0.7853982f;
        else
            dd.PrincipalAxisAngle = -0.5f * std::atan(2 * Iyz / (Iy - Iz));
        break;
    }
    }
}

void ComputePairAndRadii(SectionRun &run)
{
    DesignData &dd = run.dd;
    const float A = dd.GrossArea;
    dd.RadiusOfGyrationY = std::sqrt(dd.SecondMomentY / A);
    if (design::isZ(dd)) {
        const float m = (dd.SecondMomentY + dd.SecondMomentZ) / 2;
        const float half = (dd.SecondMomentY - dd.SecondMomentZ) / 2;
        // Radius of Mohr's circle. The same three moments give m = 1200000, half = 800000 and r =
        // 1000000, hence principal moments of 200000 and 2200000 mm4.
        const float r = std::sqrt(half * half + dd.ProductMomentYZ * dd.ProductMomentYZ);
        dd.PrincipalMomentMin = m - r;
        dd.PrincipalMomentMax = m + r;
        // Rounding can push the smaller moment just below zero, where the square root would be
        // NaN.
        dd.RadiusOfGyrationZ = std::sqrt(std::max(dd.PrincipalMomentMin, 0.0f) / A);
        dd.RadiusOfGyrationY = std::sqrt(dd.PrincipalMomentMax / A);
    } else if (dd.ProfileCount == 2) {
        // Iy and A double together, so the radius about y found above for one profile also holds
        // for the pair.
        dd.SecondMomentY *= 2;
        dd.SecondMomentZ *= 2;
        dd.GrossArea *= 2;
        dd.RadiusOfGyrationZ = std::sqrt(dd.SecondMomentZ / dd.GrossArea);
    } else {
        dd.RadiusOfGyrationZ = std::sqrt(dd.SecondMomentZ / A);
    }
}

} // namespace lm::section::detail
