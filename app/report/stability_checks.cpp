/*
 * Prints the stability checks of the report: lateral-torsional buckling under bending alone, the
 * interaction of axial force, bending and the flange's own lateral moment, and a two-plane
 * interaction for RHS. Each check typesets its formula, repeats it with the numbers of the scheme
 * in CurrentScheme, and ends with the utilisation and its verdict. The numbers are read from
 * DesignData through a const reference. ReportY is the shared vertical position that formula
 * writers and value lines advance in turn, so their order fixes the layout. Outside the RHS
 * interaction, the sign of My decides which flange is checked.
 */
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"
#include "app/report/report_sections.h"

#include <cmath>
#include <string>

namespace lm::report {

namespace {

using print::TextSettings;

// Closes |My| and |Mz| in the RHS formula; the other formulas here close theirs with kBody.
constexpr TextSettings kClosingBar{"1,1.95,4.0,1.,0.,0,0,0,400,2"};

/// Subscripts of one interaction formula, in the order they are typeset.
struct FormulaIndices
{
    // True sets the first two fractions between vertical bars with a minus joining them, and adds
    // the third outside the bars; false gives a plain sum of three fractions.
    bool difference = false;
    const char *chiN;
    const char *k; ///< nullptr: no factor letters
    const char *chiM;
    const char *mRd;
    // Read only when k is set, so a caller that gives k must give kf as well.
    const char *kf;
    const char *mf;
    const char *mfRd;
};

// Three fractions stand on fixed columns, |N| from 55, |My| from 75 and the flange moment from
// 107, with numerators at -2.5 and denominators at 3 around a bar at -1. The variants share these
// columns, so a longer index must still end before the next fraction. The final step of 10 in
// ReportY puts the caller's line of numbers below the formula.
void writeInteractionFormula(ReportWriter &w, const FormulaIndices &f)
{
    w.needSpace(12);
    if (f.difference)
        w.verticalBar(53.5f, -5, 4);
    w.bar(55, 66, -1);
    w.textAt(58, -2.5f, style::kBody, "|N|");
    w.textAt(56, 3, style::kSymbol32, "c");
    w.WriteSubscript(f.chiN);
    w.continueText(style::kBodyGreek, " N");
    w.WriteSubscript(" Rd");
    // Without factor letters the joint carries only the sign, minus inside the difference and plus
    // in the sum; the columns stay the same.
    if (f.k != nullptr) {
        w.textAt(66, 0, style::kBody, " + k");
        w.WriteSubscript(f.k);
    } else {
        w.textAt(66, 0, style::kBody, f.difference ? "   -  " : "   +  ");
    }
    w.bar(75, 92.5f, -1);
    w.textAt(78, -2.5f, style::kBody, "|M");
    w.WriteSubscript("y");
    w.continueText(style::kBody, "|");
    w.textAt(75, 3, style::kSymbol32, "c");
    w.WriteSubscript(f.chiM);
    w.textAtY(3, style::kBody32, " M");
    w.WriteSubscript(f.mRd);
    if (f.difference)
        w.verticalBar(94, -5, 4);
    if (f.k != nullptr) {
        w.textAt(94, 0, style::kBody, " + k");
        w.WriteSubscript(f.kf);
    } else {
        w.textAt(94, 0, style::kBody, "  +  ");
    }
    w.bar(107, 117.5f, -1);
    w.textAt(107, -2.5f, style::kBody, "|M");
    w.WriteSubscript(f.mf);
    w.continueText(style::kBody, "|");
    w.textAt(107, 3, style::kBody, "M");
    w.WriteSubscript(f.mfRd);
    w.textAt(119, 0, style::kBody, " = ");
    w.ReportY += 10;
}

// L checks belong to positive My and U checks to zero or negative My. Number 1 carries the k
// factors, 2 goes without them, and 3 is the difference form, written only for Z profiles.
enum class Check {
    L1,
    L2,
    L3,
    U1,
    U2,
    U3
};

// Holds what differs from check to check. terms() fills it by position, and since nearly all
// fields are floats, reordering them would compile and mix up the values. wy and wf are in mm3, s
// is in kNm, and k and kf are 1 in the checks that print no factors.
struct InteractionTerms
{
    int heading;
    bool difference;
    float chiN, k, chiM, wy, kf, s, wf;
};

} // namespace

// Flange 1 gives the index g, any other value d. ReportY is left alone and the text ends after the
// equals sign, so the caller can continue the same line with the numbers.
void WriteLateralTorsionalFormula(ReportWriter &w, int flange)
{
    w.needSpace(12);
    w.bar(30, 45, -1);
    w.textAt(35, -2.5f, style::kBody, "|M");
    w.WriteSubscript("y");
    w.continueText(style::kBody, "|");
    w.textAt(30, 3, style::kBodyGreek, "c");
    w.WriteSubscript("LT ");
    w.continueText(style::kBody, "M");
    w.WriteSubscript(flange == 1 ? "Rd,y,g" : "Rd,y,d");
    w.textAt(47, 0, style::kBody, "= ");
}

// Checks |My| against the buckling resistance of the compressed flange, on one line: label,
// formula, numbers, ratio, verdict. The label starts at 5 and the formula at 30, so the text must
// fit between them.
void WriteBendingBucklingCheck(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const float my = d.CorrectedMoments[1][static_cast<std::size_t>(s)];
    const float chi = at(d.ChiLT, s);
    // The stability heading before this label has opened the block.
    w.beginKeepTogether();
    w.textAt(5, 0, style::kBody, w.reportText(56) + ":");
    // A positive My compresses the lower flange; with no moment no flange is compressed and
    // there is nothing to check.
    if (my == 0) {
        w.continueText(style::kBody, " " + w.notApplicable());
        // The return skips the closing call at the end, so this path has to end the block itself.
        w.endKeepTogether();
        return;
    }
    // r is yield strength times effective modulus, in Nmm like My, so the ratio needs no
    // conversion. With |My| = 3 000 000 Nmm, a strength of 350 N/mm2, a modulus of 15 000 mm3 and
    // chi = 0.80, r is 5 250 000 and the result 3.0 / 4.2 = 0.71.
    float r = 0;
    if (my > 0) {
        WriteLateralTorsionalFormula(w, 2);
        r = d.YieldStrength * at(d.EffectiveModulusYBottom, s);
    } else {
        WriteLateralTorsionalFormula(w, 1);
        r = d.YieldStrength * at(d.EffectiveModulusYTop, s);
    }
    w.continueText(style::kBody,
                   w.format(std::fabs(my), "### ### ##0.0") + " / (" + w.format(chi, "##0.000")
                       + " * " + w.format(r, "########0") + ") = ");
    const Quantity eta = divide(std::fabs(my), r * chi);
    w.continueText(style::kBody, w.format(eta, "##0.00"));
    w.WriteUtilisationVerdict(eta, unresisted(my, r * chi));
    w.endKeepTogether();
}

// Code "2" selects the indices of the lower flange; any other code, such as the "1" passed for U1,
// gives the upper one.
void WriteInteractionFormulaY(ReportWriter &w, std::string_view code)
{
    const bool lower = code == "2";
    writeInteractionFormula(w,
                            {false,
                             "y",
                             "yy",
                             "LT",
                             lower ? "Rd,y,d" : "Rd,y,g",
                             lower ? "yz,d" : "yz,g",
                             lower ? "fz,d" : "fz,g",
                             lower ? "Rd,z,d" : "Rd,z,g"});
}

// Picks the formula without k factors: "z" for L2, "z1" for L3, "*" for U2. Whatever is left falls
// to the last branch, which serves U3 with "z2", so a mistyped code prints that formula.
void WriteInteractionFormulaZ(ReportWriter &w, std::string_view code)
{
    if (code == "z")
        writeInteractionFormula(w,
                                {false, "zd", nullptr, "LT", "Rd,y,d", nullptr, "fz,d", "Rd,z,d"});
    else if (code == "z1")
        writeInteractionFormula(w,
                                {true, "zg", nullptr, "zg", "Rd,y,g", nullptr, "fz,g", "Rd,z,g"});
    else if (code == "*")
        writeInteractionFormula(w,
                                {false, "zg", nullptr, "LT", "Rd,y,g", nullptr, "fz,g", "Rd,z,g"});
    else
        writeInteractionFormula(w,
                                {true, "zd", nullptr, "zd", "Rd,y,d", nullptr, "fz,d", "Rd,z,d"});
}

// Gathers the scheme's forces and resistances once, then writes two or three checks for the flange
// side that My selects. terms() supplies the values of a check and write() prints it, so a change
// to one check has to be made in terms(), in the choice of formula and in the printed line alike.
void WriteCompressionBendingInteraction(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const bool z = design::isZ(d);
    const float n = at(d.AxialForce, s);
    const float my = d.CorrectedMoments[1][static_cast<std::size_t>(s)];
    const float fyb = d.YieldStrength;
    const float profiles = design::isBackToBack(d) ? 2.0f : 1.0f;
    // For a back-to-back pair the stored effective area is that of one profile, so it is doubled
    // to match the force on both.
    const float area = profiles * d.EffectiveArea[static_cast<std::size_t>(s)][0];
    const float nRd = fyb * area;
    const float wyG = at(d.EffectiveModulusYTop, s);
    const float wyD = at(d.EffectiveModulusYBottom, s);
    // This modulus lives in the writer, and WriteDoubleProfileStressChecks overwrites it for a
    // pair, so for a pair the value seen here depends on whether that section has already run.
    const float wfG = w.topFlangePartModulus;
    const float wfD = d.BottomFlangePartModulus;
    const float sG =
        at(d.TopFlangeMomentLoad, s) + at(d.TopFlangeMomentMy, s) + at(d.TopFlangeMomentMz, s);
    // Only a Z profile has its own Mz moment for the bottom flange; the others take the top
    // flange's value.
    const float sD = at(d.BottomFlangeMomentLoad, s) + at(d.BottomFlangeMomentMy, s)
                     + (z ? at(d.BottomFlangeMomentMz, s) : at(d.TopFlangeMomentMz, s));
    const float absN = std::fabs(n);
    const Quantity sigmaN = divide(absN * design::kNewtonsPerKilonewton, area);

    auto terms = [&](Check c) -> InteractionTerms {
        const float kyy = at(d.InteractionKyy, s);
        const float chiLT = at(d.ChiLT, s);
        switch (c) {
        case Check::L1:
            return {52, false, at(d.ChiY, s), kyy, chiLT, wyD, at(d.InteractionKyz2, s), sD, wfD};
        case Check::L2:
            return {53, false, at(d.ChiZ2, s), 1, chiLT, wyD, 1, sD, wfD};
        case Check::L3:
            // In the difference checks the factor of the z direction reduces both the axial and
            // the bending term, where the first two checks reduce bending by ChiLT. U3 does the
            // same with ChiZ2.
            return {54, true, at(d.ChiZ1, s), 1, at(d.ChiZ1, s), wyG, 1, sG, wfG};
        case Check::U1:
            return {52, false, at(d.ChiY, s), kyy, chiLT, wyG, at(d.InteractionKyz, s), sG, wfG};
        case Check::U2:
            return {54, false, at(d.ChiZ1, s), 1, chiLT, wyG, 1, sG, wfG};
        case Check::U3:
            return {53, true, at(d.ChiZ2, s), 1, at(d.ChiZ2, s), wyD, 1, sD, wfD};
        }
        // No enumerator gets here; the line gives the lambda a value on every path.
        return {};
    };

    // Keeps heading, formula, numbers and verdict of one check on a page. The formula writer has
    // to run before the numbers because it moves ReportY below itself.
    auto write = [&](Check c) {
        const InteractionTerms t = terms(c);
        const bool withFactors = c == Check::L1 || c == Check::U1;
        w.beginKeepTogether();
        w.textAt(5, 0, style::kBody, w.reportText(t.heading));
        switch (c) {
        case Check::L1:
            WriteInteractionFormulaY(w, "2");
            break;
        case Check::U1:
            WriteInteractionFormulaY(w, "1");
            break;
        case Check::L2:
            WriteInteractionFormulaZ(w, "z");
            break;
        case Check::L3:
            WriteInteractionFormulaZ(w, "z1");
            break;
        case Check::U2:
            WriteInteractionFormulaZ(w, "*");
            break;
        case Check::U3:
            WriteInteractionFormulaZ(w, "z2");
            break;
        }
        // Divided by 1000 the resistance is in Nm, which matches a moment printed in kNm followed
        // by a power of ten of 3. For 350 N/mm2 and 20 000 mm3 it prints 7000, and a moment of 3
        // 500 000 Nmm prints as 3.50 with that power, so half the resistance.
        const float mRd = fyb * t.wy / 1000.0f;
        const float mfRd = fyb * t.wf / 1000.0f;

        w.textAt(
            6, 0, style::kBodyNarrow, (t.difference ? "= Abs ( |" : "=|") + w.format(n, "##0.00|"));
        w.WritePowerOfTen(3);
        // The parenthesis opened after Abs is closed behind the bending term, so that the lateral
        // term stays outside it, as in the formula.
        std::string t5 = t.difference ? ") - " : ") + ";
        if (withFactors)
            t5 += w.formatWithDot(t.k, "###0.000");
        w.textAtY(0,
                  style::kBodyNarrow,
                  " / ( " + w.formatWithDot(t.chiN, "##0.000") + " * "
                      + w.formatWithDot(nRd, c == Check::U3 ? "#####0" : "#####0.0") + t5);
        w.continueText(style::kBodyNarrow,
                       (withFactors ? " * |" : " |")
                           + w.formatWithDot(std::fabs(my) * design::kKNmPerNmm, "####0.00|"));
        w.WritePowerOfTen(3);
        w.textAtY(0,
                  style::kBodyNarrow,
                  " / (" + w.formatWithDot(t.chiM, "##0.000") + " * "
                      + w.formatWithDot(mRd, "#####0") + (t.difference ? ")" : ""));
        std::string t9 = " |";
        if (withFactors)
            t9 = w.formatWithDot(t.kf, "###0.000") + " * |";
        else if (c == Check::L3)
            t9 = "  |";
        w.textAtY(0, style::kBodyNarrow, ") + " + t9 + w.formatWithDot(t.s, "#####0.00") + "|");
        w.WritePowerOfTen(3);
        w.textAtY(0, style::kBodyNarrow, " / " + w.format(mfRd, "#####0") + " = ");
        if (c == Check::L3)
            w.ReportY += 4.5f;

        // The ratios come from the unrounded values, each brought to N or Nmm first: the axial
        // force from kN, the flange moment from kNm, while My is already in Nmm.
        const Quantity axial = divide(absN * design::kNewtonsPerKilonewton, nRd * t.chiN);
        const Quantity bending = divide(std::fabs(my), fyb * t.chiM * t.wy);
        const Quantity lateral = divide(std::fabs(t.s) * design::kNmmPerKNm, fyb * t.wf);
        Quantity eta;
        // With axial 0.40, bending 0.25 and lateral 0.10 the difference form gives |0.40 - 0.25| +
        // 0.10 = 0.25, the plain sum 0.75. An empty ratio is passed on as empty, because
        // dereferencing it would be undefined.
        if (t.difference)
            eta = add(absolute(add(axial, bending ? Quantity(-*bending) : std::nullopt)), lateral);
        else
            eta = add(add(axial, bending ? Quantity(t.k * *bending) : std::nullopt),
                      lateral ? Quantity(t.kf * *lateral) : std::nullopt);
        w.textAtY(0, style::kBody, w.formatWithDot(eta, "##0.00"));
        w.WriteUtilisationVerdict(eta,
                                  unresisted(absN, nRd * t.chiN)
                                      || unresisted(my, fyb * t.chiM * t.wy)
                                      || unresisted(t.s, fyb * t.wf));
        w.endKeepTogether();
        w.ReportY += c == Check::U3 ? 4.5f : 6.0f;
    };

    // The third check stands only while the other flange stays compressed: its bending stress
    // is below the axial one.
    if (my > 0) {
        write(Check::L1);
        write(Check::L2);
        // Both stresses are in N/mm2. With 60 kN on 400 mm2 the axial stress is 150; My of 2 000
        // 000 Nmm on 20 000 mm3 gives 100, which is lower, so a Z profile gets the third check. At
        // equal stresses it is left out.
        const Quantity other = divide(my, wyG);
        if (z && other && sigmaN && *other < *sigmaN)
            write(Check::L3);
    } else {
        write(Check::U1);
        write(Check::U2);
        const Quantity other = divide(std::fabs(my), wyD);
        if (z && other && sigmaN && *other < *sigmaN)
            write(Check::U3);
    }
}

// Plane 1 sets the indices y, yy and yz, any other plane z, zy and zz; the layout is common to
// both. ReportY moves by 2 before and 9 after, which leaves the caller on the line below the
// formula.
void WriteRhsInteractionFormula(ReportWriter &w, int plane)
{
    const bool xz = plane == 1;
    w.needSpace(15);
    w.ReportY += 2;
    w.bar(10, 20, -1);
    w.textAt(14, -2.5f, style::kBody, "|N|");
    w.textAt(10, 2, style::kSymbol32, "c");
    w.WriteSubscript(xz ? "y" : "z");
    w.textAtY(2, style::kBody, " N");
    w.WriteSubscript(" Rd");
    w.textAt(22, 0, style::kBody, " + k");
    w.WriteSubscript(xz ? " yy" : " zy");
    w.bar(32, 50, -1);
    w.textAt(39, -2.5f, style::kBody, "|M");
    w.WriteSubscript(" y");
    w.textAt(45, -2.5f, kClosingBar, "|");
    w.textAt(33, 2, style::kSymbol32, "c");
    w.WriteSubscript(" LT");
    w.textAt(39.5f, 2, style::kBody, "M");
    w.WriteSubscript(" y,Rd");
    w.textAt(51, 0, style::kBody, " + k");
    w.WriteSubscript(xz ? " yz" : " zz");
    w.bar(61, 73, -1);
    w.textAt(64, -2.5f, style::kBody, "|M");
    w.WriteSubscript("z");
    w.textAt(69.5f, -2.5f, kClosingBar, "|");
    w.textAt(62, 2, style::kBody, "M");
    w.WriteSubscript(" z,Rd");
    w.textAt(78, 0, style::kBody, "=");
    w.ReportY += 9;
}

// Writes the same three-term sum twice, for plane xz with ChiY and then for yz with ChiZ1, each
// with its own pair of k factors. The signs of the force and moments are dropped at the start, so
// all terms add up.
void WriteRhsInteractionChecks(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const float absN = std::fabs(at(d.AxialForce, s));
    const float absMy = std::fabs(d.CorrectedMoments[1][static_cast<std::size_t>(s)]);
    const float absMz = std::fabs(d.CorrectedMoments[2][static_cast<std::size_t>(s)]);
    const float fyb = d.YieldStrength;
    // Here the resistances are in kN and kNm, unlike the N and Nmm used in
    // WriteCompressionBendingInteraction, and are printed without powers of ten.
    const float nRd = fyb * d.EffectiveArea[static_cast<std::size_t>(s)][0] / 1000.0f;
    const float mRdY = fyb * at(d.EffectiveModulusYMin, s) * design::kKNmPerNmm;
    const float mRdZ = fyb * at(d.EffectiveModulusZMin, s) * design::kKNmPerNmm;
    const float chiLT = at(d.ChiLT, s);

    for (int plane = 1; plane <= 2; ++plane) {
        const bool xz = plane == 1;
        const float chi = xz ? at(d.ChiY, s) : at(d.ChiZ1, s);
        const float kMy = xz ? at(d.InteractionKyy, s) : at(d.InteractionKzy, s);
        const float kMz = xz ? at(d.InteractionKyz, s) : at(d.InteractionKzz, s);
        w.beginKeepTogether();
        w.textAt(5, 0, style::kBody, w.reportText(51) + w.reportText(55) + (xz ? "xz" : "yz"));
        w.ReportY += 6;
        WriteRhsInteractionFormula(w, plane);
        w.textAt(6, 0, style::kBody, "= " + w.format(absN, "##0.00"));
        w.textAtY(0,
                  style::kBody,
                  " / (" + w.format(chi, "0.00") + " * " + w.format(nRd, "###0.00") + ") + ");
        w.textAtY(0,
                  style::kBody,
                  w.format(kMy, "#0.000") + " * "
                      + w.format(absMy * design::kKNmPerNmm, "### ##0.00"));
        w.textAtY(0,
                  style::kBody,
                  " / (" + w.format(chiLT, "#0.00") + " * " + w.format(mRdY, "###0.00") + ") + "
                      + w.format(kMz, "0.000") + " * ");
        w.textAtY(0,
                  style::kBody,
                  w.format(absMz * design::kKNmPerNmm, "### ##0.00") + " / "
                      + w.format(mRdZ, "###0.00") + " = ");
        // The moments are still in Nmm, so their resistances are scaled back from kNm. For N =
        // 100, nRd = 250 and chi = 0.8 the axial term is 0.50; kMy = 1.1 with My = 2 000 000 Nmm,
        // chiLT = 1 and mRdY = 10 adds 0.22.
        const Quantity axial = divide(absN, nRd * chi);
        const Quantity bendingY = divide(kMy * absMy, chiLT * mRdY * design::kNmmPerKNm);
        const Quantity bendingZ = divide(kMz * absMz, mRdZ * design::kNmmPerKNm);
        const Quantity eta = add(add(axial, bendingY), bendingZ);
        w.textAtY(0, style::kBody, w.format(eta, "#0.00"));
        w.WriteUtilisationVerdict(eta,
                                  unresisted(absN, nRd * chi) || unresisted(absMy, chiLT * mRdY)
                                      || unresisted(absMz, mRdZ));
        w.endKeepTogether();
        if (xz)
            w.ReportY += 6;
        else
            w.textAt(8, 10, style::kBody32, " ");
    }
}

} // namespace lm::report
