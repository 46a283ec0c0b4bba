/*
 * Finds the area and centroid of the section, moves its geometry to the centroid and mirrors it
 * for a pair, then measures each flat wall against its width-to-thickness limit. Data passes
 * through the rows of ElementGeometry: a straight element holds its two end points and its
 * direction, a bend its turning angle, centre and radius. Moving changes those rows in place, so
 * anything that needs coordinates from the centroid, such as the extreme fibres, must run after
 * it. The remaining functions write the rows to trace files.
 */
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/section/chord_walk.h"
#include "app/section/gross_section_steps.h"

#include <cmath>

namespace lm::section::detail {

namespace {

using design::DesignData;
using design::TraceFile;

void WriteGeometryLines(const DesignData &dd, TraceFile &file, int count)
{
    if (!file.isOpen())
        return;
    for (int k = 1; k <= count; ++k) {
        std::string line = IsBend(dd, k) ? "Luk  " : "Pro  ";
        for (int col = 1; col <= 5; ++col)
            line += design::formatPattern(dd.ElementGeometry[k][col], "####0.0000   ");
        file.line(line);
    }
}

// How far a wall's notional end moves along the wall past its end point: the projection of the
// mid-point of the adjacent bend onto the wall's line (EN 1993-1-3 5.1(3)). Zero when element k is
// not a bend of this profile.
float NotionalEndShift(const DesignData &dd, int k)
{
    // The first and last walls have no neighbour on one side, so k may be 0 or one past the end
    // here.
    if (k < 1 || k > dd.ElementCount || !IsBend(dd, k))
        return 0;
    const double R = dd.ElementGeometry[k][5];
    const double beta = dd.ElementGeometry[k][2];
    // This equals R sin(beta / 2), with the sign of the turn dropped. A right-angle bend with R =
    // 4 gives 2.83 mm.
    return static_cast<float>(std::fabs(2 * R * std::sin(beta / 4) * std::cos(beta / 4)));
}

} // namespace

void ComputeAreaAndCentroid(SectionRun &run)
{
    DesignData &dd = run.dd;
    const float t = dd.Thickness;
    const int n = dd.ElementCount;
    auto &g = dd.ElementGeometry;
    float A = 0, Sx = 0, Sy = 0;
    // The seed is the start of element 1, still in the coordinates before the move; it is shifted
    // with the rest below and widened later while the second moments are summed.
    dd.ExtentMinY = dd.ExtentMaxY = g[1][1];
    dd.ExtentMinZ = dd.ExtentMaxZ = g[1][2];
    for (int k = 1; k <= dd.SectionElementCount; ++k)
        dd.ElementThickness[k] = t;
    for (int k = 1; k <= n; ++k) {
        if (IsBend(dd, k)) {
            // A bend row has no end points, so the arc starts from the end of the element before
            // it. Element 1 must therefore be straight.
            IntegrateArcPositive(dd, k, g[k - 1][3], g[k - 1][4], A, Sx, Sy, t);
        } else {
            const float dA = SegmentLength(g[k][1], g[k][2], g[k][3], g[k][4]) * t;
            A += dA;
            // Sx sums x times area, not a moment about the x axis. A strip from (0, 0) to (60, 0)
            // with t = 2 has dA = 120 and adds 3600.
            Sx += (g[k][3] + g[k][1]) * dA / 2;
            Sy += (g[k][4] + g[k][2]) * dA / 2;
        }
    }
    dd.GrossArea = A;
    // For a pair the origin goes to the plane of symmetry instead of the profile's own centroid:
    // with t = 2 a point at x = 0 moves to x = 1 and its mirror image to -1. This value does not
    // depend on the geometry, so a second call would shift the pair by t / 2 again.
    dd.CentroidY = dd.ProfileCount == 2 ? -t / 2 : Sx / A;
    dd.CentroidZ = Sy / A;
    dd.ExtentMinY -= dd.CentroidY;
    dd.ExtentMaxY -= dd.CentroidY;
    dd.ExtentMinZ -= dd.CentroidZ;
    dd.ExtentMaxZ -= dd.CentroidZ;

    {
        // Written before the rows are changed; WriteMovedGeometry gives the same listing after the
        // move and includes the mirrored elements.
        TraceFile geom1;
        run.openTrace(geom1, "Geom1.lmx");
        WriteGeometryLines(dd, geom1, n);
        run.closeTrace(geom1);
    }

    for (int f = 1; f <= 3; ++f) {
        dd.EffectiveSectionCentroidY[f] = dd.ProfileCount == 2 ? 0.0f : dd.CentroidY;
        dd.EffectiveSectionCentroidZ[f] = dd.CentroidZ;
    }

    for (int k = 1; k <= n; ++k) {
        if (IsBend(dd, k)) {
            // Shifting a bend moves only its centre; its angles and radius stay as they are.
            g[k][3] -= dd.CentroidY;
            g[k][4] -= dd.CentroidZ;
        } else {
            g[k][1] -= dd.CentroidY;
            g[k][3] -= dd.CentroidY;
            g[k][2] -= dd.CentroidZ;
            g[k][4] -= dd.CentroidZ;
        }
    }

    if (dd.ProfileCount == 2) {
        // The second profile is the mirror image about the pair's plane of symmetry, walked in
        // the same order as the first (top lip to bottom lip).
        for (int k = n + 1; k <= 2 * n; ++k) {
            // The source row must already be moved, because negating x mirrors about the symmetry
            // plane only once that plane lies at x = 0.
            const auto &src = g[k - n];
            auto &dst = g[k];
            dst[0] = 0;
            if (IsBend(dd, k - n)) {
                dst[1] = -src[1];
                dst[2] = -src[2];
                dst[3] = -src[3];
                dst[4] = src[4];
                dst[5] = src[5];
            } else {
                dst[1] = -src[1];
                dst[2] = src[2];
                dst[3] = -src[3];
                dst[4] = src[4];
                dst[5] = -src[5];
            }
        }
    }
}

void WriteMovedGeometry(SectionRun &run)
{
    TraceFile geom2;
    run.openTrace(geom2, "Geom2.lmx");
    WriteGeometryLines(run.dd, geom2, run.dd.SectionElementCount);
    run.closeTrace(geom2);
}

void CheckWallSlenderness(SectionRun &run)
{
    const DesignData &dd = run.dd;
    const int n = dd.ElementCount;
    const auto &g = dd.ElementGeometry;
    const float t = dd.Thickness;
    int w = 0;
    int k = 1;
    while (k <= n) {
        const auto &desc = dd.ElementDescriptors[k];
        if (desc[3] == 0) {
            ++k;
            continue;
        }
        const int type = desc[5];
        int last = k;
        float limit = 0;
        float px1 = 0, py1 = 0, px2 = 0, py2 = 0;
        const double dir = g[k][5];
        const double shiftStart = NotionalEndShift(dd, k - 1);
        // The start is pushed back and the end pushed forward along the wall. A 50 mm flat between
        // two right-angle bends of R = 4 measures 55.66 mm, so with t = 0.9 its ratio is 61.8 and
        // breaks a limit of 60.
        px1 = static_cast<float>(static_cast<double>(g[k][1]) - shiftStart * std::cos(dir));
        py1 = static_cast<float>(static_cast<double>(g[k][2]) - shiftStart * std::sin(dir));
        if (type == 2) {
            // An edge fold without a return leaves the flange third from the end of the walk;
            // one with a return leaves it fifth (EN 1993-1-3 Table 5.1).
            limit = (k == 5 || k == n - 4) && !(k == 3 || k == n - 2) ? 90.0f : 60.0f;
        } else if (type == 3) {
            limit = 500.0f;
            // All elements of this type count as one wall from the first to the last, so a web
            // broken by a stiffener is measured straight across it.
            for (int l = k + 1; l <= n; ++l)
                if (dd.ElementDescriptors[l][5] == type)
                    last = l;
        } else {
            ++k;
            continue;
        }
        const double dirEnd = g[last][5];
        const double shiftEnd = NotionalEndShift(dd, last + 1);
        px2 = static_cast<float>(static_cast<double>(g[last][3]) + shiftEnd * std::cos(dirEnd));
        py2 = static_cast<float>(static_cast<double>(g[last][4]) + shiftEnd * std::sin(dirEnd));
        const float b = SegmentLength(px1, py1, px2, py2);
        if (b / t > limit) {
            const bool vertical = std::fabs(py2 - py1) >= std::fabs(px2 - px1);
            // The message does not end the check: the wall is still recorded and the walk goes on
            // to the next one.
            run.messages.show("UWAGA",
                              std::string("Ścianka ") + (vertical ? "pionowa " : "pozioma ")
                                  + "zbyt smukła",
                              design::MessageIcon::Critical);
        }
        ++w;
        if (w < static_cast<int>(run.result.walls.size()))
            run.result.walls[w] = {static_cast<float>(type), px1, py1, px2, py2};
        run.result.wallCount = w;
        k = last + 1;
    }
}

} // namespace lm::section::detail

namespace lm::section {

ExtremeFibres ComputeExtremeFibres(const design::DesignData &dd)
{
    const auto &g = dd.ElementGeometry;
    // The rows hold the mid-line, so half the thickness is added outwards to reach the surface.
    const float h = dd.Thickness / 2;
    auto fibres = [&](int ymin, int ymax, int zmin, int zmax) {
        return ExtremeFibres{g[ymin][1] - h, g[ymax][1] + h, g[zmin][2] - h, g[zmax][2] + h};
    };
    switch (dd.ProfileType) {
    case design::kLippedChannel:
    case design::kTubeProfile:
        return fibres(5, 1, 7, 3);
    case design::kDoubleLipChannel:
        return fibres(7, 3, 9, 5);
    case design::kSigmaProfile:
        return fibres(5, 1, 15, 3);
    case design::kDoubleLipZ:
        return ExtremeFibres{g[1][1] - h, g[9][3] + h, g[7][2] - h, g[3][2] + h};
    case design::kPairLippedChannel:
        // Element 10 is the mirror image of element 1 in a profile of 9 elements; 16 and 18 below
        // are likewise 3 + 13 and 1 + 17.
        return fibres(10, 1, 7, 3);
    case design::kPairDoubleLipChannel:
        return fibres(16, 3, 9, 5);
    case design::kPairSigma:
        return fibres(18, 1, 15, 3);
    default:
        return {};
    }
}

std::vector<design::TraceFiles::Unwritten> WriteSectionOkTraces(const design::DesignData &dd,
                                                                const std::string &programFolder)
{
    // One line an element: columns 1..`columns` of its row, each followed by four blanks.
    const auto writeRows =
        [&dd](design::TraceFile &file, const auto &rows, int columns, const char *pattern) {
            for (int k = 1; k <= dd.ElementCount; ++k) {
                std::string line;
                for (int col = 1; col <= columns; ++col)
                    line += design::formatPattern(rows[k][col], pattern) + "    ";
                file.line(line);
            }
        };
    design::TraceFiles files;
    // The folder is joined to the name as it stands, so it must end with its separator.
    files[1].open(programFolder + "Opis.lmx");
    writeRows(files[1], dd.ElementDescriptors, 6, "###0");
    files[2].open(programFolder + "Geom.lmx");
    writeRows(files[2], dd.ElementGeometry, 5, "###0.0000");
    (void)files.closeAll();
    return files.takeUnwritten();
}

} // namespace lm::section
