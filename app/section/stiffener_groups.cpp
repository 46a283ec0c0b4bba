/*
 * Sorts the wall elements of one profile into stiffener groups and plain flat walls, then derives
 * the group properties, the flat widths and the average yield strength. The first pass stores the
 * first and last element of each group, and GroupProperties reads them afterwards, so the two
 * steps cannot be swapped. The element tables, the thickness and GrossArea in the design data must
 * be filled before the call. Results go back into the design data, except the flat widths, which
 * go into run.result; groups and widths are numbered from 1.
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
using design::formatGeneral;
using design::formatPattern;
using design::TraceFile;

constexpr float kPiF = 3.1415927f;

// Projection of the mid-point of bend k onto the line of the adjacent wall, R |sin(beta / 2)|.
float CornerShift(const DesignData &dd, int k)
{
    // Zero means that there is no corner to reach, so a wall next to a free edge or to another
    // straight element keeps its own end point.
    if (k < 1 || k > dd.ElementCount || !IsBend(dd, k))
        return 0;
    const double R = dd.ElementGeometry[k][5];
    const double beta = dd.ElementGeometry[k][2];
    // Uses 2 sin(x) cos(x) = sin(2x): for R = 5 and beta = pi / 2 this is 2 * 5 * 0.3827 * 0.9239
    // = 3.54, the same as 5 * sin(pi / 4). A clockwise bend has a negative sweep, hence the fabs.
    return static_cast<float>(std::fabs(2 * R * std::sin(beta / 4)) * std::cos(beta / 4));
}

// Works in two passes: area and first moments give the centroid, then the chords are taken
// relative to it for the second moments. The caller's theta is overwritten once the carrying wall
// is found and otherwise keeps the value it came in with.
void GroupProperties(SectionRun &run, int grp, float &theta, TraceFile &file)
{
    DesignData &dd = run.dd;
    const float t = dd.Thickness;
    const auto &g = dd.ElementGeometry;
    const int first = dd.StiffenerFirstElement[grp];
    const int last = dd.StiffenerLastElement[grp];

    float A = 0, Sx = 0, Sy = 0;
    for (int e = first; e <= last; ++e) {
        if (IsBend(dd, e)) {
            // The arc starts where the previous element ends. Columns 3 and 4 hold an end point
            // only in a straight row and the centre in a bend row, so a bend has to follow a
            // straight element.
            IntegrateArcPositive(dd, e, g[e - 1][3], g[e - 1][4], A, Sx, Sy, t);
        } else {
            const float dA = SegmentLength(g[e][1], g[e][2], g[e][3], g[e][4]) * t;
            A += dA;
            Sx += dA * (g[e][1] + g[e][3]) / 2;
            Sy += dA * (g[e][2] + g[e][4]) / 2;
        }
    }
    // A group without area gets a centroid of zero instead of a division by zero.
    const float xg = A > 0 ? Sx / A : 0.0f;
    const float yg = A > 0 ? Sy / A : 0.0f;
    dd.StiffenerArea[grp] = A;
    dd.StiffenerCentroidY[grp] = xg;
    dd.StiffenerCentroidZ[grp] = yg;

    // These are references into the design data, so the sums must be cleared for each group;
    // afterwards the fields still hold those of the last group.
    float &Jx = dd.StiffenerAccumY;
    float &Jy = dd.StiffenerAccumZ;
    float &Jxy = dd.StiffenerAccumYZ;
    Jx = Jy = Jxy = 0;
    WalkChords(dd, first, last, [&](int, const Chord &c) {
        AccumulatePartInertia(
            c.x1 - xg, c.y1 - yg, c.x2 - xg, c.y2 - yg, OwnInertiaAngle(c), t, Jx, Jy, Jxy);
    });

    // The first element of the group names the wall that carries it, and the first element with
    // that wall number supplies the direction from column 5. In a lipped channel carrier 1 leads
    // to element 3 with direction pi; in a sigma web carrier 2 leads to element 5 with 3 pi / 2.
    const int carrier = dd.ElementDescriptors[first][4];
    for (int e = 1; e <= dd.ElementCount; ++e) {
        if (dd.ElementDescriptors[e][3] == carrier) {
            theta = g[e][5];
            break;
        }
    }
    // Only the doubled angle enters, so opposite wall directions give the same value: theta = pi
    // yields Jx and theta = 3 pi / 2 yields Jy.
    const float Jtheta =
        (Jx - Jy) / 2 * std::cos(2 * theta) + (Jx + Jy) / 2 - Jxy * std::sin(2 * theta);

    if (file.isOpen())
        file.line("Usztywnienie " + formatGeneral(grp) + "Elementy " + formatGeneral(first) + "..."
                  + formatGeneral(last) + "  A=" + formatPattern(A, "### ###.00")
                  + "  sr.c: " + formatPattern(xg, "####0.0") + "   " + formatPattern(yg, "####0.0")
                  + " Jx=" + formatPattern(Jx, "######0.0") + " Jy="
                  + formatPattern(Jy, "######0.0") + " Jxy=" + formatPattern(Jxy, "######0.0")
                  + " Jteta=" + formatPattern(Jtheta, "######0.0")
                  + "  kat=" + formatPattern(2 * theta, "##0.000"));
    dd.StiffenerSecondMomentY[grp] = Jx;
    dd.StiffenerSecondMomentZ[grp] = Jy;
    dd.StiffenerProductMomentYZ[grp] = Jxy;
    dd.StiffenerSecondMomentTheta[grp] = Jtheta;
}

} // namespace

void ComputeStiffenersAndYield(SectionRun &run)
{
    DesignData &dd = run.dd;
    const int n = dd.ElementCount;
    const auto &g = dd.ElementGeometry;
    const float t = dd.Thickness;

    // Groups of consecutive elements with the same stiffener mark (at most 7 elements each) and
    // the notional flat widths of the flat walls outside them.
    dd.StiffenerCount = 0;
    run.result.flatCount = 0;
    int e = 1;
    while (e <= n) {
        const int mark = dd.ElementDescriptors[e][2];
        if (mark != 0) {
            if (dd.StiffenerCount >= design::kMaxStiffeners)
                break;
            const int grp = ++dd.StiffenerCount;
            int last = e;
            // A lipped channel has mark 1 on elements 1, 2, 8 and 9, which gives the groups 1..2
            // and 8..9: the unmarked elements between them separate the two although the mark is
            // the same.
            while (last + 1 <= n && last < e + 6
                   && dd.ElementDescriptors[last + 1][2] == dd.ElementDescriptors[last][2])
                ++last;
            dd.StiffenerFirstElement[grp] = static_cast<design::Int16>(e);
            dd.StiffenerLastElement[grp] = static_cast<design::Int16>(last);
            e = last + 1;
            continue;
        }
        if (!IsBend(dd, e)) {
            const double dir = g[e][5];
            // The neighbour is judged by its geometry and not by its mark, so a flange is also
            // lengthened towards a lip bend. A flat of 50 between two 90-degree bends of mid-line
            // radius 5 becomes 50 + 2 * 3.54 = 57.07.
            const double sPrev = e == 1 ? 0.0 : static_cast<double>(CornerShift(dd, e - 1));
            const double sNext = e == n ? 0.0 : static_cast<double>(CornerShift(dd, e + 1));
            const float x1 =
                static_cast<float>(static_cast<double>(g[e][1]) - sPrev * std::cos(dir));
            const float y1 =
                static_cast<float>(static_cast<double>(g[e][2]) - sPrev * std::sin(dir));
            const float x2 =
                static_cast<float>(static_cast<double>(g[e][3]) + sNext * std::cos(dir));
            const float y2 =
                static_cast<float>(static_cast<double>(g[e][4]) + sNext * std::sin(dir));
            const int w = ++run.result.flatCount;
            if (w < static_cast<int>(run.result.flatWidths.size()))
                run.result.flatWidths[w] = SegmentLength(x1, y1, x2, y2);
        }
        ++e;
    }

    {
        TraceFile file;
        run.openTrace(file, "Usztyw.lmy");
        float theta = 0;
        for (int grp = 1; grp <= dd.StiffenerCount; ++grp)
            GroupProperties(run, grp, theta, file);
        run.closeTrace(file);
    }
    {
        TraceFile file;
        run.openTrace(file, "Szeroko.lmy");
        for (int w = 1; w <= run.result.flatCount; ++w)
            file.line(formatPattern(run.result.flatWidths[w], "####.##") + "mm");
        run.closeTrace(file);
    }

    // Number of 90-degree bends of EN 1993-1-3 3.2.2(3): only bends with an inner radius
    // r <= 5t count, fractions of 90 degrees as fractions.
    float bends = 0;
    for (int k = 1; k <= n; ++k) {
        if (!IsBend(dd, k))
            continue;
        // Column 5 is the mid-line radius, so half the thickness comes off first: with t = 2 a
        // radius of 11 gives 10 = 5t and still counts, while 12 does not. A counted 45-degree bend
        // adds 0.5.
        const float innerRadius = g[k][5] - t / 2;
        if (innerRadius <= 5 * t)
            bends += 2 * std::fabs(g[k][2]) / kPiF;
    }

    // The element table describes one profile, so for a pair the second one is made by mirroring:
    // the centroid changes sign across the web, and the element numbers move up by n. With n = 9
    // the group 1..2 is repeated as 10..11.
    if (dd.ProfileCount == 2) {
        const int count = dd.StiffenerCount;
        dd.SectionStiffenerCount = static_cast<design::Int16>(std::min(2 * count, 20));
        for (int grp = count + 1; grp <= dd.SectionStiffenerCount; ++grp) {
            const int g0 = grp - count;
            dd.StiffenerArea[grp] = dd.StiffenerArea[g0];
            dd.StiffenerCentroidY[grp] = -dd.StiffenerCentroidY[g0];
            dd.StiffenerCentroidZ[grp] = dd.StiffenerCentroidZ[g0];
            dd.StiffenerFirstElement[grp] =
                static_cast<design::Int16>(dd.StiffenerFirstElement[g0] + n);
            dd.StiffenerLastElement[grp] =
                static_cast<design::Int16>(dd.StiffenerLastElement[g0] + n);
        }
        bends *= 2;
    }

    // Average yield strength, EN 1993-1-3 (3.1), limited to (fu + fyb) / 2.
    const float fyb = dd.YieldStrength;
    const float fu = dd.UltimateStrength;
    const float k = dd.Technologia;
    // GrossArea must be nonzero and, for a pair, cover both profiles, because bends has been
    // doubled by now. With fyb = 350, fu = 420, k = 7, four bends, t = 2 and an area of 600 the
    // gain is 70 * 7 * 4 * 4 / 600 = 13.1, well under the cap of 385.
    float fya = fyb + (fu - fyb) * k * bends * t * t / dd.GrossArea;
    const float cap = (fu + fyb) / 2;
    fya = std::min(fya, cap);
    dd.AverageYieldStrength = fya;

    if (!design::isTube(dd)) {
        // The wider flange decides for a Z: mid-line widths 68 and 58 give a limit of 13.6, so a
        // lip of 13 triggers the message. It only warns and changes no result.
        const float b = design::isZ(dd) ? std::max(dd.MidlineFlangeWidth1, dd.MidlineFlangeWidth2)
                                        : dd.FlangeWidth;
        const float limit = 0.2f * b;
        if (limit > dd.LipLength)
            run.messages.show("UWAGA:",
                              "Nie spełniony warunek c>=0.2b\r\n"
                              "Usztywnienie półki może być za wiotkie.",
                              design::MessageIcon::Exclamation);
    }
}

} // namespace lm::section::detail
