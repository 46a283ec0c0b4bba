/*
 * Cuts a flange, with its lip and a strip of web, out of the wall model and finds the area, axis,
 * second moment and modulus of that part. A channel gives one part, a Z profile a top and a bottom
 * one. Each walk needs two passes because the axis is known only after the first: AddPiece sums
 * area and first moment while storing the pieces, then PieceSecondMoment goes over the stored
 * pieces about that axis. The walks compare heights with y = 0, so the wall model must already
 * have been moved to the centroid.
 */
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/section/chord_walk.h"
#include "app/section/gross_section_steps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lm::section::detail {

namespace {

using design::DesignData;
using design::PrintLine;
using design::TraceFile;

// A straight piece of the flange part as the first pass counted it; the second pass takes the
// same pieces.
struct Piece
{
    int element;
    float xa, ya, xb, yb;
};

void ValueLine(TraceFile &file, const char *label, float value)
{
    if (!file.isOpen())
        return;
    file.line(PrintLine().item(label).next(value).text());
}

// Af and S are the caller's running totals, S being the first moment about x = 0. Both must be
// zero when a new part begins, or S / Af would mix two parts.
float AddPiece(std::vector<Piece> &pieces,
               int k,
               float xa,
               float ya,
               float xb,
               float yb,
               float t,
               float &Af,
               float &S)
{
    const float L = SegmentLength(xa, ya, xb, yb);
    pieces.push_back({k, xa, ya, xb, yb});
    Af += t * L;
    S += t * L * (xa + xb) / 2;
    return L;
}

// Second moment of the pieces about the line x = xf, with an element line after each element.
float PieceSecondMoment(const std::vector<Piece> &pieces, float xf, float t, TraceFile &file)
{
    float J = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece &p = pieces[i];
        const float xa = p.xa - xf;
        const float xb = p.xb - xf;
        const float L = SegmentLength(p.xa, p.ya, p.xb, p.yb);
        // Squared mean distance from the axis plus squared spread in x over 12. With t = 2 and a
        // piece from -30 to 30 about the axis, L = 60 and the term is 120 * (0 + 3600 / 12) =
        // 36000, the same as 2 * 60^3 / 12.
        J += t * L * ((xa + xb) * (xa + xb) / 4 + (xa - xb) * (xa - xb) / 12);
        // J is a running total, so each line gives the sum up to and including that element. The
        // end test comes first so that pieces[i + 1] is not read past the last piece.
        if (file.isOpen() && (i + 1 == pieces.size() || pieces[i + 1].element != p.element)) {
            file.line(PrintLine()
                          .item("Element ")
                          .zone()
                          .item(std::to_string(p.element) + " Jzf = " + design::formatGeneral(J)
                                + " (razem)")
                          .text());
        }
    }
    return J;
}

// Guards a modulus against an extreme fibre at the axis (a part of no width).
float Modulus(float J, float e)
{
    return e > 0 ? J / e : 0.0f;
}

void ChannelFlangePart(SectionRun &run, TraceFile &file)
{
    DesignData &dd = run.dd;
    const float t = dd.Thickness;
    const float hm = dd.MidlineHeight;
    const auto &g = dd.ElementGeometry;
    const bool sigma = design::isSigma(dd);
    // Level above the centroid where the web is cut. With hm = 200 and the centroid at mid-height,
    // the flange midline is at 100: a cut at 60 leaves 40 of web, a fifth of hm, and the Sigma cut
    // at about 66.7 leaves a sixth.
    const float yc = sigma ? 0.3333f * hm : 0.3f * hm;
    // N is the last element the walk may reach, nf the last one taken whole, and nl the element
    // whose start is the lip-side fibre for the modulus.
    int N = 5, nf = 3, nl = 1;
    if (dd.ProfileType == design::kDoubleLipChannel
        || dd.ProfileType == design::kPairDoubleLipChannel) {
        N = 7;
        nf = 5;
        nl = 3;
    } else if (sigma) {
        N = 9;
        nf = 5;
        nl = 1;
    }

    std::vector<Piece> pieces;
    float Af = 0, S = 0, xmax = 0;
    bool cut = false;
    for (int j = 1; j <= N && !cut; ++j) {
        // Lips and returns are taken whole: only the web side of the flange is cut at the level,
        // so a deep lip that reaches below it stays in the part.
        const bool webSide = j > nf;
        if (!IsBend(dd, j)) {
            float x1 = g[j][1], y1 = g[j][2], x2 = g[j][3], y2 = g[j][4];
            if (webSide) {
                if (y2 < 0)
                    y2 = 0;
                if (y2 < yc) {
                    if (std::fabs(x1 - x2) > 1 && y1 != y2)
                        x2 = x1 - (x1 - x2) / (y1 - y2) * (y1 - yc);
                    y2 = yc;
                    cut = true;
                }
            }
            AddPiece(pieces, j, x1, y1, x2, y2, t, Af, S);
            xmax = std::max(xmax, x2);
        } else {
            ForEachBendChord(dd, j, g[j - 1][3], g[j - 1][4], [&](const Chord &c) {
                if (cut)
                    return;
                float yb = c.y2;
                if (webSide && yb < 0)
                    yb = 0;
                // A chord that would end below the level is left out whole, not shortened; only
                // its end x still counts for the extreme fibre.
                if (webSide && yb < yc) {
                    xmax = std::max(xmax, c.x2);
                    cut = true;
                    return;
                }
                AddPiece(pieces, j, c.x1, c.y1, c.x2, yb, t, Af, S);
            });
            if (cut)
                break;
        }
        ValueLine(file, "Pole pasa ", Af);
        ValueLine(file, "moment statyczny ", S);
    }
    const float xf = Af > 0 ? S / Af : 0.0f;
    dd.FlangePartAxisPosition = xf;
    ValueLine(file, "polozenie osi zf ", xf);
    float Jzf = PieceSecondMoment(pieces, xf, t, file);
    const bool pair = dd.ProfileCount == 2;
    if (pair) {
        dd.SingleFlangeSecondMoment = Jzf;
        // Parallel-axis step: the pair's axis is x = 0, so each profile adds Af * xf * xf before
        // the doubling. The single profile's value has to be stored first because Jzf is
        // overwritten here.
        Jzf = 2 * (Jzf + Af * xf * xf);
    }
    dd.FlangePartArea = Af;
    dd.FlangePartSecondMoment = Jzf;
    float Wzf = 0;
    if (pair) {
        Wzf = Modulus(Jzf, dd.FlangeWidth);
    } else {
        const float e = std::max(xmax - xf, std::fabs(g[nl][1] - xf));
        Wzf = Modulus(Jzf, e);
    }
    dd.TopFlangePartModulus = Wzf;
    dd.BottomFlangePartModulus = Wzf;
    ValueLine(file, "Mniejszy wskaźnik Wzf pasa: ", Wzf);
}

void ZedFlangeParts(SectionRun &run, TraceFile &file)
{
    DesignData &dd = run.dd;
    const float t = dd.Thickness;
    const float hm = dd.MidlineHeight;
    const auto &g = dd.ElementGeometry;
    const float ym = (g[3][4] + g[7][4]) / 2;
    const float yt = ym + 0.3f * hm;
    const float yb = ym - 0.3f * hm;

    // Top part: top lip, its bend, the top flange, the corner and the web down to yt.
    std::vector<Piece> top;
    float Af = 0, S = 0;
    for (int j = 1; j <= 5; ++j) {
        if (!IsBend(dd, j)) {
            float y2 = g[j][4];
            if (y2 < 0)
                y2 = 0;
            if (y2 < yt)
                y2 = yt;
            AddPiece(top, j, g[j][1], g[j][2], g[j][3], y2, t, Af, S);
        } else {
            ForEachBendChord(dd, j, g[j - 1][3], g[j - 1][4], [&](const Chord &c) {
                AddPiece(top, j, c.x1, c.y1, c.x2, std::max(c.y2, 0.0f), t, Af, S);
            });
        }
        ValueLine(file, "Pole pasa ", Af);
        ValueLine(file, "moment statyczny ", S);
        dd.TopFlangePartArea = Af;
    }
    float xf = Af > 0 ? S / Af : 0.0f;
    dd.FlangePartAxisPosition = xf;
    ValueLine(file, "polozenie osi zf (góra) ", xf);
    float Jzf = PieceSecondMoment(top, xf, t, file);
    dd.TopFlangePartSecondMoment = Jzf;
    const float wTop = Modulus(Jzf, std::max(std::fabs(g[5][1] - xf), std::fabs(g[1][1] - xf)));
    ValueLine(file, "Mniejszy wskaźnik absolutnie górnego pasa: ", wTop);

    // Bottom part, walked from the bottom lip up to the web at yb.
    std::vector<Piece> bottom;
    Af = 0;
    S = 0;
    // Runs backwards, so a bend begins at the start point of element j + 1. Element 5, the web, is
    // visited by both loops: the top part limits its end height, this one its start height.
    for (int j = 9; j >= 5; --j) {
        if (!IsBend(dd, j)) {
            float y1 = g[j][2];
            if (y1 > 0)
                y1 = 0;
            if (y1 > yb)
                y1 = yb;
            AddPiece(bottom, j, g[j][1], y1, g[j][3], g[j][4], t, Af, S);
        } else {
            bool stopped = false;
            ForEachBendChordBackward(dd, j, g[j + 1][1], g[j + 1][2], [&](const Chord &c) {
                if (stopped)
                    return;
                const float ynew = std::min(c.y1, 0.0f);
                if (j == 8 && ynew > yb) {
                    stopped = true;
                    return;
                }
                AddPiece(bottom, j, c.x1, ynew, c.x2, c.y2, t, Af, S);
            });
        }
        ValueLine(file, "Pole pasa ", Af);
        ValueLine(file, "moment statyczny ", S);
    }
    xf = Af > 0 ? S / Af : 0.0f;
    // Overwrites the top part's axis. After a Z profile, FlangePartArea, FlangePartSecondMoment
    // and this position describe the bottom part, while the top part keeps its own area and second
    // moment fields.
    dd.FlangePartAxisPosition = xf;
    ValueLine(file, "polozenie osi zf (dół) ", xf);
    Jzf = PieceSecondMoment(bottom, xf, t, file);
    dd.FlangePartArea = Af;
    dd.FlangePartSecondMoment = Jzf;
    const float wBottom = Modulus(Jzf, std::max(std::fabs(g[9][3] - xf), std::fabs(g[5][1] - xf)));
    ValueLine(file, "Mniejszy wskaźnik absolutnie dolnego pasa: ", wBottom);
    dd.TopFlangePartModulus = wTop;
    dd.BottomFlangePartModulus = wBottom;
}

} // namespace

void ComputeFlangePartProperties(SectionRun &run)
{
    TraceFile file;
    run.openTrace(file, "Sztypas.lmx");
    run.dd.FlangePartArea = 0;
    run.dd.FlangePartSecondMoment = 0;
    if (design::isZ(run.dd))
        ZedFlangeParts(run, file);
    else
        ChannelFlangePart(run, file);
    run.closeTrace(file);
}

} // namespace lm::section::detail
