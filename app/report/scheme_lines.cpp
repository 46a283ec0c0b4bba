/*
 * Writes the report rows of one load scheme: forces, moment diagrams, loads, support reactions and
 * the factors used by the checks. `WriteSchemeLines` drives the sequence and ends in
 * `WriteSchemeFactors`, which in turn writes the crippling factors of the supports. All of them
 * read `CurrentScheme` from the shared writer, place text relative to `ReportY` and move it down
 * after a row, so their order is the order on the page. Which rows and labels appear depends on
 * the profile type, the sign of the axial force and the support code.
 */
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"
#include "app/report/report_sections.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lm::report {

namespace {

using print::Position;
using print::TextSettings;

/// The moments and forces of the load lines: "### ##0.0".
std::string F(const ReportWriter &w, float v)
{
    return w.format(v, "### ##0.0");
}

// Gives an x but leaves y blank, so the text lands on the row being written whatever `ReportY`
// says by now. Use it for further columns after a `textAt` has set the row.
void column(ReportWriter &w, float x, TextSettings settings, std::string_view text)
{
    w.out.text(ReportWriter::x(x), Position::blank(), settings, text);
}

/// Label, subscript, " = " and the value: the recurring item of the factor block.
void item(ReportWriter &w,
          std::string_view letter,
          std::string_view index,
          std::string value,
          TextSettings continuation = style::kBody)
{
    // An empty letter means that the caller has already placed the symbol, for instance a Greek
    // one in other settings; the subscript then attaches to that symbol.
    if (!letter.empty())
        w.continueText(continuation, letter);
    w.WriteSubscript(index);
    w.continueText(continuation, " = " + std::move(value));
}

/// The bar over a lambda, 3 mm above the base line, from x1 to x1 + 2.
void lambdaBar(ReportWriter &w, float x1)
{
    w.out.line(ReportWriter::x(x1), w.y(-3), 0);
    w.out.line(ReportWriter::x(x1 + 2), w.y(-3), 1);
}

// The Greek settings turn Latin letters into symbols: "l" is the lambda of the slenderness rows,
// "F" the phi and "c" the chi. With `narrowWidth` the width field is spelled "2" instead of "2.";
// the other fields equal those of `kGreekLarge`.
void greekAt(ReportWriter &w, float x, std::string_view letter, bool narrowWidth = false)
{
    w.textAt(
        x, 0, narrowWidth ? TextSettings{"1,2,4.0,1.,0.,0,0,0,400,2"} : style::kGreekLarge, letter);
}

void writeSupportFactors(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const int code = d.ProfileType;
    auto k = [&](float v) {
        return w.format(v, "#0.00");
    };
    // Scheme s owns the supports 2s - 1 and 2s: scheme 1 has 1 and 2, scheme 2 has 3 and 4.
    for (int p = 2 * s - 1; p <= 2 * s; ++p) {
        w.CurrentSupport = p;
        w.out.needSpace(Position::fixed("10."));
        if (at(d.SupportChecked, p) == 0)
            continue;
        const std::string header = w.reportText(37) + "  " + at(d.SupportSymbol, p) + "  "
                                   + w.reportText(47) + std::to_string(at(d.SupportCategory, p));
        const bool category1 = at(d.SupportCategory, p) == 1;
        if (code == design::kLippedChannel || code == design::kDoubleLipChannel
            || code == design::kDoubleLipZ) {
            w.textAt(6, 0, style::kBody, header);
            w.continueText(style::kBody, "   k = " + k(at(d.CripplingK, p)));
            // Three factors share the header's row. Category 1 prints k1, k2 and k3 starting at x
            // 75, other categories k3, k4 and k5 starting at x 50. Positions, values and index
            // labels are parallel arrays that must be changed together.
            const float xs[3] = {
                category1 ? 75.0f : 50.0f, category1 ? 105.0f : 80.0f, category1 ? 135.0f : 110.0f};
            const float vs[3] = {category1 ? at(d.CripplingK1, p) : at(d.CripplingK3, p),
                                 category1 ? at(d.CripplingK2, p) : at(d.CripplingK4, p),
                                 category1 ? at(d.CripplingK3, p) : at(d.CripplingK5, p)};
            const char *idx[3] = {
                category1 ? "1" : "3", category1 ? "2" : "4", category1 ? "3" : "5"};
            for (int i = 0; i < 3; ++i) {
                column(w, xs[i], style::kBody, "k");
                w.WriteSubscript(idx[i]);
                w.continueText(style::kBody, " = " + k(vs[i]));
            }
        } else if (code == design::kTubeProfile) {
            w.textAt(6, 0, style::kBody, header);
            // Advancing here does not move the shear text below, because continued text carries no
            // y and stays on the header's row. The bearing length after it uses `textAt` and so
            // lands on the new row.
            w.ReportY += 4.5f;
            if (!category1) {
                w.continueText(style::kBody, ",     V");
                w.WriteSubscript("Ed,1");
                w.continueText(style::kBody,
                               " = " + w.format(at(d.SupportShear, p), "###0.00") + " kN");
            }
            w.textAt(6,
                     0,
                     style::kBody,
                     w.reportText(46) + w.format(at(d.SupportEffectiveBearingLength, p), "###0.0")
                         + " mm");
        } else if (code == design::kPairLippedChannel || code == design::kPairDoubleLipChannel) {
            w.textAt(6, 0, style::kBody, header);
            if (category1) {
                // The category picks the set of factors for the back-to-back pairs: k7 alone for
                // category 1, otherwise k, k5* and k6.
                item(w, "   k", " 7", k(at(d.CripplingK7, p)));
            } else {
                w.continueText(style::kBody, "   k = " + k(at(d.CripplingK, p)) + "   k*");
                w.WriteSubscript(" 5");
                w.continueText(style::kBody,
                               " = " + w.format(at(d.CripplingK5Star, p), "#0.00") + "   k");
                w.WriteSubscript(" 6");
                w.continueText(style::kBody, " = " + w.format(at(d.CripplingK6, p), "#0.00"));
            }
        } else {
            // Leaving the iteration here also skips the advance of `ReportY`, so no blank row
            // appears for these profiles.
            continue; // the Sigma profiles bear through the web
        }
        w.ReportY += 4.5f;
    }
    // Leaves the index on the first support of the next scheme, for example 3 after scheme 1, even
    // when both supports were skipped.
    w.CurrentSupport = 2 * s + 1;
}

} // namespace

void WriteMomentDistribution(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const bool tube = design::isTube(d);
    // Writes one axis as two rows, the diagram's description and then its moments, and leaves
    // `ReportY` on the second row. The caller can therefore add to that row, and has to advance
    // past it.
    auto diagram = [&](const std::string &label,
                       int type,
                       int load,
                       float m1,
                       float m2,
                       float ms,
                       const char *axis) {
        // The load character selects text 64, 65 or 66; clamping keeps an unexpected value within
        // these three.
        const std::string lq = w.reportText(64 + std::clamp(load, 0, 2));
        std::string line1 = label;
        std::string line2 = std::string("M1") + axis + " = " + F(w, m1) + " kNm" + "     M2" + axis
                            + " = " + F(w, m2) + " kNm";
        // Types 1 and 2 are the diagrams that have a span moment, so just these print Ms; another
        // type gets text 25 and the two end moments.
        if (type == 1 || type == 2) {
            line1 += w.reportText(26) + (type == 1 ? "B)" : "C)") + lq;
            line2 += std::string("     Ms") + axis + " = " + F(w, ms) + " kNm";
        } else {
            line1 += w.reportText(25) + lq;
        }
        w.textAt(6, 0, style::kBody, line1);
        w.ReportY += 3.5f;
        w.textAt(6, 0, style::kBody, line2);
    };
    // `MomentYDiagram` and the moments are indexed by the scheme number from 1, the load
    // characters by s - 1. Mixing the two bases would print another scheme's load.
    diagram(w.reportText(28),
            d.MomentYDiagram[static_cast<std::size_t>(s)][1],
            at(d.LoadCharacterMy, s - 1),
            at(d.MomentYEnd1, s),
            at(d.MomentYEnd2, s),
            at(d.MomentYSpan, s),
            "y");
    if (!tube) {
        // Goes on the row of the y moments, which the diagram has just written, so it needs no
        // advance of its own.
        column(w, 120, style::kBody, "Mz,max = " + F(w, at(d.MomentZEnd1, s)) + " kNm");
    } else {
        w.ReportY += 3.5f;
        std::string label = w.reportText(28);
        // Swaps the last two characters of the y label for "z ": "My " would become "Mz ". A label
        // shorter than two characters is dropped entirely, which keeps the subtraction from
        // wrapping below zero.
        label = label.substr(0, label.size() >= 2 ? label.size() - 2 : 0) + "z ";
        diagram(label,
                at(d.Przeb_Mz, s),
                at(d.Charobcz, s - 1),
                at(d.MomentZEnd1, s),
                at(d.MomentZEnd2, s),
                at(d.MomentZSpan, s),
                "z");
    }
    w.ReportY += 3.5f;
}

// Works on `CurrentSupport`, which the caller must set first. It writes no row and leaves
// `ReportY` as it was when the support is not checked or the profile is neither a tube nor one of
// the open shapes listed.
void WriteSupportForces(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int p = w.CurrentSupport;
    const int code = d.ProfileType;
    if (at(d.SupportChecked, p) == 0)
        return;
    w.out.needSpace(Position::fixed("16."));
    const bool tube = code == design::kTubeProfile;
    const bool open = code == design::kLippedChannel || code == design::kDoubleLipChannel
                      || code == design::kDoubleLipZ || code == design::kPairLippedChannel
                      || code == design::kPairDoubleLipChannel;
    if (!tube && !open)
        return;
    std::string header = w.reportText(37) + "  " + at(d.SupportSymbol, p);
    // For a tube the support type picks the wording: type 1 gives text 36, type 2 text 35. The
    // clamp pulls other values to the nearer of the two.
    if (tube)
        header += "  " + w.reportText(37 - std::clamp<int>(at(d.SupportType, p), 1, 2));
    w.textAt(6, 0, style::kBody, header);

    w.ReportY += 4.5f;
    w.textAt(6, 0, style::kBody, w.reportText(42) + ":   F");
    w.WriteSubscript("Ed");
    // Restates the row's y after the subscript rather than continuing from it, which puts the text
    // on the base line at `ReportY`.
    w.textAtY(0, style::kBody, " = " + w.format(at(d.SupportForce, p), "###0.00") + " kN     M");
    w.WriteSubscript("y,Ed");
    w.textAtY(
        0, style::kBody, " = " + w.format(at(d.SupportMoment, p), "###0.00") + " kNm" + "    ");
    w.continueText(style::kBody, w.reportText(44));
    w.WriteSubscript("s");
    w.continueText(style::kBody, " = " + w.format(at(d.SupportBearingLength, p), "###0.0") + " mm");

    w.ReportY += 4.5f;
    // Open profiles get the end distance for any support type, a tube just for type 1. The advance
    // sits inside the condition, so an omitted row leaves no gap.
    if (open || at(d.SupportType, p) == 1) {
        w.textAt(6,
                 0,
                 style::kBody,
                 w.reportText(45) + w.format(at(d.SupportEndDistance, p), "####0.0") + " mm");
        w.ReportY += 4.5f;
    }
}

void WriteSchemeLines(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const float n = at(d.AxialForce, s);

    // A single scheme needs no number; with several, scheme 2 starts "2.   N = ".
    std::string force =
        d.SchemeCount == 1 ? std::string(" ") + "    N = " : w.format(s, "#") + "." + "   N = ";
    force += w.formatSigned(n, "### ##0.0") + " kN";
    // The remark follows the sign: text 18 for a negative force, which `WriteSchemeFactors` treats
    // as compression, text 19 for a positive one. Zero gets none.
    if (n < 0)
        force += w.reportText(18);
    else if (n > 0)
        force += w.reportText(19);
    w.textAt(2, 0, style::kBody, force);
    w.continueText(style::kBody, "     V");
    w.WriteSubscript("z");
    w.continueText(style::kBody, " = " + F(w, at(d.ShearForceZ, s)) + " kN");

    w.ReportY += 4;
    WriteMomentDistribution(w);

    // The moments at the ends A and B of a segment are added when the y diagram is of type 0,
    // which prints no Ms, and `Stezenia` is set.
    if (d.MomentYDiagram[static_cast<std::size_t>(s)][1] == 0 && d.Stezenia != 0) {
        w.textAt(6, 0, style::kBody, w.reportText(30));
        w.ReportY += 3.5f;
        w.textAt(6,
                 0,
                 style::kBody,
                 "   My(A) = " + F(w, at(d.SegmentMomentA, s)) + " kNm"
                     + "     My(B) = " + F(w, at(d.SegmentMomentB, s)) + " kNm");
        w.ReportY += 3.5f;
    }

    if (!design::isTube(d)) {
        // Character 1 is a load per metre (qz, kN/m) and 2 a force (Qz, kN); the same value
        // selects text 65 or 66 and the matching free-flange coefficient below. For other
        // characters the text stays empty, yet its row is still taken.
        const int load = at(d.LoadCharacterMy, s - 1);
        const float q = at(d.TransverseLoad, s);
        std::string text;
        if (load == 1)
            text = w.reportText(32) + " qz = " + w.format(q, "####0.00") + "kN/m";
        else if (load == 2)
            text = w.reportText(32) + " Qz = " + w.format(q, "####0.00") + "kN";
        // The eccentricity is mentioned just for a load above 0.01 in magnitude; at 0.005 the load
        // is printed alone.
        if ((load == 1 || load == 2) && std::fabs(q) > 0.01f)
            text += w.reportText(33) + w.format(at(d.LoadEccentricity, s), "###0.00") + " mm";
        w.textAt(6, 0, style::kBody, text);
        w.ReportY += 3.5f;
        if (load == 1 || load == 2) {
            w.textAt(6,
                     0,
                     style::kBody,
                     w.reportText(21) + w.reportText(load == 1 ? 65 : 66) + "   "
                         + w.format(load == 1 ? d.FreeFlangeCoefDistributed
                                              : d.FreeFlangeCoefConcentrated,
                                    "#0.000"));
            w.ReportY += 3.5f;
        }
    }

    // `WriteSupportForces` takes its support from `CurrentSupport`, so the index is set before
    // each call. The same support code decides in `WriteSchemeFactors` whether the crippling
    // factors follow.
    if (d.Kod_podparcia == 0) {
        w.CurrentSupport = 2 * s - 1;
        WriteSupportForces(w);
        w.CurrentSupport = 2 * s;
        WriteSupportForces(w);
    }
    WriteSchemeFactors(w);
}

// The first index of `CorrectedMoments` is the axis, 1 for y and 2 for z. The stored values are in
// N mm and are converted on output, so 1,250,000 reads 1.25 kNm. Both moments share one row, and
// the advance comes after the second.
void WriteCorrectedMoments(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    w.textAt(6, 0, style::kBody, w.reportText(41) + ":     M");
    w.WriteSubscript("y,skoryg");
    w.continueText(
        style::kBody,
        " = "
            + w.format(d.CorrectedMoments[1][static_cast<std::size_t>(s)] * design::kKNmPerNmm,
                       "### ##0.00")
            + " kNm");
    column(w, 98, style::kBody, "M");
    w.WriteSubscript("z,skoryg");
    w.continueText(
        style::kBody,
        " = "
            + w.format(d.CorrectedMoments[2][static_cast<std::size_t>(s)] * design::kKNmPerNmm,
                       "### ##0.00")
            + " kNm");
    w.ReportY += 4.5f;
}

void WriteSchemeFactors(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const int code = d.ProfileType;
    const bool z = code == design::kDoubleLipZ;
    const bool tube = code == design::kTubeProfile;
    const bool compression = at(d.AxialForce, s) < 0;

    // A keep-together block as every check's: a page it opens begins above its heading.
    w.beginKeepTogether();
    w.textAt(6, 0, style::kUnderlined, w.reportText(49));

    w.ReportY += 4.5f;
    WriteCorrectedMoments(w);

    w.textAt(6, 0, style::kBody, "C");
    w.WriteSubscript("m y");
    w.continueText(style::kBody, " = " + w.format(at(d.EquivalentMomentFactorY, s), "#0.00"));
    column(w, 30, style::kBody, "C");
    w.WriteSubscript("m z");
    w.continueText(style::kBody, " = " + w.format(at(d.EquivalentMomentFactorZ, s), "#0.00"));
    // Method 0 prints the critical moment Mcr, other methods the correction factor kc. The letter
    // is placed by `column`, so `item` gets an empty one and adds just the index and value. Text
    // 20 is appended for methods 1 and 2.
    const int method = at(d.LtbMethod, s);
    column(w, 54, style::kBody, method != 0 ? "k" : "M");
    if (method != 0) {
        item(w, "", "c", w.format(at(d.CorrectionFactorKc, s), "#0.000"));
        if (method == 1 || method == 2)
            w.continueText(style::kBody, w.reportText(20));
    } else {
        item(w, "", "Cr", w.format(at(d.CriticalMoment, s), "##0.00") + " kNm");
    }
    column(w, 120, style::kBody, "V");
    w.WriteSubscript("b,Rd");
    w.continueText(
        style::kBody,
        " = " + w.format(at(d.ShearResistance, s) * design::kKilonewtonsPerNewton, "## ##0.0")
            + " kN");
    w.ReportY += 5;

    // The slenderness, phi and chi rows about y and z appear just when the axial force is
    // negative. Each row takes 5 mm and uses the same columns, x 6, 30 and 54, so a symbol stands
    // under its counterpart.
    if (compression) {
        // The double-lip Z has two z values, z1 at x 30 and z2 at x 54. Other profiles have one,
        // labelled "z" at x 54, which a tube reads from the Z1 arrays and the rest from the Z2
        // arrays.
        const char *second = z ? "z2" : "z";
        // The bar runs from 5.5 to 7.5, over the lambda at x 6. It is drawn before the letter so
        // that the subscript continues directly from the letter.
        lambdaBar(w, 5.5f);
        greekAt(w, 6, "l");
        item(w, "", "y", w.format(at(d.SlendernessY, s), " ##0.000"));
        if (z) {
            lambdaBar(w, 29.5f);
            greekAt(w, 30, "l");
            item(w, "", "z1", w.format(at(d.SlendernessZ1, s), " ##0.000"));
        }
        lambdaBar(w, 53.5f);
        greekAt(w, 54, "l", true);
        item(w,
             "",
             second,
             w.format(tube ? at(d.SlendernessZ1, s) : at(d.SlendernessZ2, s), " ##0.000"));
        w.ReportY += 5;

        greekAt(w, 6, "F");
        item(w, "", "y", w.format(at(d.PhiY, s), " #0.000"));
        if (z) {
            column(w, 30, style::kGreekLarge, "F");
            item(w, "", "z1", w.format(at(d.PhiZ1, s), " #0.000"));
        }
        column(w, 54, style::kGreekLarge, "F");
        item(w, "", second, w.format(tube ? at(d.PhiZ1, s) : at(d.PhiZ2, s), " #0.000"));
        w.ReportY += 5;

        greekAt(w, 6, "c");
        item(w, "", "y", w.format(at(d.ChiY, s), " #0.000"));
        if (z) {
            greekAt(w, 30, "c");
            w.WriteSubscript(" z1");
            w.textAtY(0, style::kBody, " = " + w.format(at(d.ChiZ1, s), " #0.000"));
        }
        greekAt(w, 54, "c");
        w.WriteSubscript(z ? " z2" : " z");
        w.textAtY(
            0, style::kBody, " = " + w.format(tube ? at(d.ChiZ1, s) : at(d.ChiZ2, s), " #0.000"));
        w.ReportY += 5;
    }

    // The row for lateral-torsional buckling is written for any axial force. Its slenderness comes
    // from one array but is labelled "LT" for a tube and "f" for other profiles.
    lambdaBar(w, 5.5f);
    greekAt(w, 6, "l");
    item(w, "", tube ? "LT" : "f", w.format(at(d.SlendernessLT, s), " ##0.000"));
    greekAt(w, 30, "F");
    w.WriteSubscript("LT");
    w.textAtY(0, style::kBody, " = " + w.format(at(d.PhiLT, s), " ##0.000"));
    greekAt(w, 54, "c");
    item(w, "", "LT", w.format(at(d.ChiLT, s), " ##0.000"));
    w.ReportY += 5;

    // Interaction factors accompany compression alone. The Z profile's second yz factor and the
    // tube's zy factor both use x 54; they cannot collide, since one profile code decides `z` and
    // `tube`.
    if (compression) {
        w.textAt(6, 0, style::kFactor, "k");
        w.WriteSubscript("yy");
        w.continueText(style::kBody, " = " + w.format(at(d.InteractionKyy, s), "#0.000"));
        w.textAt(30, 0, style::kFactor, "k");
        w.WriteSubscript(z ? "yzg" : "yz");
        w.continueText(style::kBody, " = " + w.format(at(d.InteractionKyz, s), "#0.000"));
        if (z) {
            w.textAt(54, 0, style::kFactor, "k");
            w.WriteSubscript("yzd");
            w.continueText(style::kBody, " = " + w.format(at(d.InteractionKyz2, s), "#0.000"));
        }
        if (tube) {
            column(w, 54, style::kFactor, "k");
            w.WriteSubscript("zy");
            w.continueText(style::kFactor, " = " + w.format(at(d.InteractionKzy, s), "#0.000"));
            column(w, 92, style::kFactor, "k");
            w.WriteSubscript("zz");
            w.continueText(style::kFactor, " = " + w.format(at(d.InteractionKzz, s), "#0.000"));
        }
        w.ReportY += 4.5f;
    }

    w.textAt(6, 0, style::kBody, w.reportText(40));
    // Set in the Greek settings, the "r" appears as rho, the symbol of the reduction factor
    // printed next.
    w.continueText(style::kGreekLarge, " r  = ");
    w.continueText(style::kBody, w.format(at(d.ShearReductionRho, s), "###0.00"));
    w.ReportY += 4.5f;
    // The block must end before the support factors, which send their own space requests straight
    // to `out` and bypass the check for an open block in `needSpace`.
    w.endKeepTogether();

    if (d.Kod_podparcia == 0)
        writeSupportFactors(w);
}

} // namespace lm::report
