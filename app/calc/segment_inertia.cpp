/*
 * Adds thin straight segments to running second moments, copies the wall model to coordinates
 * about an effective centroid, and writes two kinds of trace line. AddSegmentInertia and Oblicz10
 * both end in one shared formula and differ only in where the sign and thickness come from. The
 * sums are passed by reference and never reset here, so a caller zeroes them before the first
 * segment and takes every coordinate from the same origin.
 */
#include "app/calc/segment_inertia.h"

#include "app/design/number_format.h"

#include <algorithm>
#include <cmath>

namespace lm::calc {

namespace {

// Jx first, then Jxy, then Jy, each term in single precision as the sums are kept.
void addSegment(float x1,
                float y1,
                float x2,
                float y2,
                float theta,
                float sign,
                float t,
                float &Jx,
                float &Jy,
                float &Jxy)
{
    const float L = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    // The sign goes into the length, and cubing keeps it, so with -1 both the segment's own term
    // and its offset term are taken away.
    const float cLen = sign * L;
    const float xm = (x1 + x2) / 2;
    const float ym = (y1 + y2) / 2;
    const float s = std::sin(theta);
    const float co = std::cos(theta);
    const float c3 = cLen * cLen * cLen;
    // Own term plus offset term: (0, 10)-(20, 10) with theta 0 and t 2 adds 20 * 10^2 * 2 = 4000
    // to Jx. Theta is not checked against the end points; turning it by pi changes nothing, as sin
    // and cos enter only as squares or as their product.
    Jx = Jx + (cLen * ym * ym + c3 * s * s / 12) * t;
    Jxy = Jxy + (c3 * s * co / 12 + cLen * xm * ym) * t;
    Jy = Jy + (cLen * xm * xm + c3 * co * co / 12) * t;
}

void copyRelative(
    const design::DesignData &d, Arr2<float, 56, 6> &relative, int last, float x0, float y0)
{
    const int n = std::min<int>(last, design::kMaxElements);
    for (int i = 1; i <= n; ++i) {
        // Descriptors are kept for one profile only, so a pair's second half is folded back: with
        // ElementCount 9, element 12 reads row 3.
        const int row = (d.ElementCount > 0 && i > d.ElementCount) ? i - d.ElementCount : i;
        const auto &g = d.ElementGeometry[i];
        auto &r = relative[i];
        const bool bend = row >= 0 && row <= 30 && d.ElementDescriptors[row][1] != 0;
        if (!bend) {
            r[1] = g[1] - x0;
            r[2] = g[2] - y0;
            r[3] = g[3] - x0;
            r[4] = g[4] - y0;
            r[5] = g[5];
        } else {
            // A bend's first two fields are not shifted with the origin; only fields 3 and 4 are
            // coordinates to move here.
            r[1] = g[1];
            r[2] = g[2];
            r[3] = g[3] - x0;
            r[4] = g[4] - y0;
            r[5] = g[5];
        }
    }
}

} // namespace

void AddSegmentInertia(const design::DesignData &d,
                       float x1,
                       float y1,
                       float x2,
                       float y2,
                       float theta,
                       float &Jx,
                       float &Jy,
                       float &Jxy)
{
    addSegment(x1, y1, x2, y2, theta, 1, d.Thickness, Jx, Jy, Jxy);
}

void Oblicz10(float x1,
              float y1,
              float x2,
              float y2,
              float Tetai,
              float &Jx0,
              float &Jy0,
              float &Jxy0,
              Int16 m_p,
              float tlok)
{
    addSegment(x1, y1, x2, y2, Tetai, static_cast<float>(m_p), tlok, Jx0, Jy0, Jxy0);
}

void CopyElementsRelativeMy(design::DesignData &d, float x0, float y0)
{
    // Stops at ElementCount, so rows of a pair's second profile keep what they held.
    copyRelative(d, d.RelativeGeometryMy, d.ElementCount, x0, y0);
}

void CopyElementsRelativeMz(design::DesignData &d, float x0, float y0)
{
    copyRelative(d, d.RelativeGeometryMz, d.SectionElementCount, x0, y0);
}

void WriteTraceLineReal(
    CalcContext &c, const std::string &caption, float a, float b, float e, float f)
{
    auto &file = c.trace[TraceIterations];
    const char *p = "######0.000";
    file.line(caption);
    file.line(design::formatPattern(a, p) + "     " + design::formatPattern(b, p) + "  --   "
              + design::formatPattern(e, p) + "     " + design::formatPattern(f, p));
}

void WriteTraceLineInt(
    CalcContext &c, const std::string &caption, Int16 a, Int16 b, Int16 e, Int16 f)
{
    auto &file = c.trace[TraceStiffenerSect];
    const char *p = "######0";
    file.line(caption);
    file.line(design::formatPattern(a, p) + "     " + design::formatPattern(b, p) + "  --   "
              + design::formatPattern(e, p) + "     " + design::formatPattern(f, p));
}

} // namespace lm::calc
