/*
 * Prints the stress checks of the cross-section: the largest normal stress at each flange or
 * fibre, the shear check, and bending with crippling at the supports. Open profiles, single or
 * paired, share one path that adds a lateral free-flange stress, while RHS combines bending about
 * both axes; both end in the same comparison with the reduced yield strength. The three entry
 * points for single, double and RHS profiles fix the order of the sections. Scheme, support,
 * vertical position and free-flange modulus travel as state of the ReportWriter, so they must be
 * set before the writers that read them.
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

// Used for indices placed by an explicit offset, where WriteSubscript is not called.
constexpr TextSettings kLowered{"1,1.3,2.6,1.,0.,0,0,0,400,5"};
constexpr TextSettings kRw{"1,1.45,3.,1.,0.,0,0,0,400,5"};
constexpr TextSettings kCapitalSigma{"1,1.6,3.5,1.,0.,0,0,0,400,2"};
constexpr TextSettings kPlusMinus{"1,1.85,3.0,1.,0.,0,0,0,400,5"};

/// The limit of the sum of the two ratios at a support, EN 1993-1-3 6.1.11.
constexpr float kCombinedLimit = 1.25f;

// Gives the index letter used throughout: 1 is g, any other number d. WriteFlangeStressCheck also
// gets fibre numbers from the RHS path, which follow the same numbering.
std::string flangeLetter(int flange)
{
    return flange == 1 ? "g" : "d";
}

/// A text `down` mm below (negative: above) the current position, at the lowered index size.
void lowered(ReportWriter &w, std::string_view offset, std::string_view text)
{
    w.out.text(Position::blank(), Position::fixed(offset), kLowered, text);
}

// Turns a NaN or an infinity held in the results into an empty Quantity, so that it is not taken
// for a usable ratio.
Quantity stored(float v)
{
    return std::isfinite(v) ? Quantity(v) : std::nullopt;
}

/// The flange values of one open-profile scheme.
struct FlangeValues
{
    float area = 0;          ///< the area the axial stress divides by, mm2
    float wy = 0;            ///< effective modulus of the flange's fibre, mm3
    float wfz = 0;           ///< free-flange part modulus, mm3
    float momentSum = 0;     ///< lateral moments of the free flange, kNm
    std::string momentsText; ///< the bracket as printed
    Quantity sigma;          ///< N/mm2
};

// Collects the inputs of one flange and its largest stress, so that the printed line and the
// verdict rest on the same figures. A pair is never treated as Z, whatever the profile code says:
// both its flanges use the writer's topFlangePartModulus, which must therefore be set before this
// call.
FlangeValues flangeValues(const ReportWriter &w, int flange, bool pair)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const bool z = !pair && design::isZ(d);
    const float n = at(d.AxialForce, s);
    const float my = d.CorrectedMoments[1][static_cast<std::size_t>(s)];
    FlangeValues v;
    // The pair's axial stress is N over both profiles: the run keeps one profile's area, its
    // effective area under compression and half the pair's gross area otherwise.
    const float c = pair ? 2.0f : 1.0f;
    v.area = c * d.EffectiveArea[static_cast<std::size_t>(s)][0];
    if (flange == 1) {
        v.wy = at(d.EffectiveModulusYTop, s);
        v.wfz = w.topFlangePartModulus;
        const float mfy = at(d.TopFlangeMomentMy, s);
        const float mfq = at(d.TopFlangeMomentLoad, s);
        const float mfz = at(d.TopFlangeMomentMz, s);
        v.momentSum = mfy + mfq + mfz;
        // The text carries only the closing parenthesis; writeFlangeValuesLine prints the opening
        // one just before it.
        v.momentsText = z ? w.format(mfy, "##0.00 ") + w.formatSigned(mfq, " ##0.00 ")
                                + w.formatSigned(mfz, " ##0.00") + " )"
                          : w.format(mfq, "##0.00 ") + w.formatSigned(mfz, " ##0.00") + " )";
    } else {
        v.wy = at(d.EffectiveModulusYBottom, s);
        // Only a single Z profile has a separate modulus, and further down a separate Mz moment,
        // for the bottom flange.
        v.wfz = z ? d.BottomFlangePartModulus : w.topFlangePartModulus;
        const float mfy = at(d.BottomFlangeMomentMy, s);
        const float mfq = at(d.BottomFlangeMomentLoad, s);
        const float mfz = z ? at(d.BottomFlangeMomentMz, s) : at(d.TopFlangeMomentMz, s);
        v.momentSum = mfy + mfq + mfz;
        v.momentsText = z ? w.format(mfy, "##0.00 ") + w.formatSigned(mfq, " ##0.00 ")
                                + w.formatSigned(mfz, "##0.00") + " )"
                          : w.format(mfq, "##0.00 ") + w.formatSigned(mfz, " ##0.00") + ")";
    }
    // Tension counts as positive, so a positive My adds at the top flange and subtracts at the
    // bottom. With N = -40 kN on 400 mm2 and My = 2 000 000 Nmm on 20 000 mm3, the axial part is
    // -100 and bending gives +100 or -100: 0 at the top, 200 at the bottom. A lateral sum of 0.1
    // kNm on 2000 mm3 then adds 50 to either, because it enters by magnitude.
    const float sign = flange == 1 ? 1.0f : -1.0f;
    const Quantity axial = divide(n * design::kNewtonsPerKilonewton, v.area);
    const Quantity bending = divide(sign * my, v.wy);
    const Quantity lateral = divide(std::fabs(v.momentSum) * design::kNmmPerKNm, v.wfz);
    v.sigma = add(absolute(add(axial, bending)), lateral);
    return v;
}

// Repeats the formula with numbers, in kN and kNm followed by powers of ten 3 and 6 so that they
// divide by mm2 and mm3. My is negated for the bottom flange and printed with its sign, which
// takes the place of the operator between the first two terms.
void writeFlangeValuesLine(ReportWriter &w, int flange, const FlangeValues &v)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const float my = d.CorrectedMoments[1][static_cast<std::size_t>(s)];
    w.textAt(10, 1, style::kBodyNarrow, "= |" + w.format(at(d.AxialForce, s), "##0.00"));
    w.WritePowerOfTen(3);
    w.textAtY(1, style::kBodyNarrow, " / " + w.format(v.area, "####0.0 "));
    w.continueText(style::kBody,
                   w.formatSigned((flange == 1 ? my : -my) * design::kKNmPerNmm, " ##0.000"));
    w.WritePowerOfTen(6);
    w.textAtY(1, style::kBodyNarrow, " / " + w.format(v.wy, "####0") + "| + |(");
    w.continueText(style::kBody, v.momentsText);
    w.WritePowerOfTen(6);
    w.textAtY(1, style::kBody14, " / " + w.format(v.wfz, "####0") + "| = ");
    w.textAtY(1, style::kBodyNarrow, w.format(v.sigma, "####0.0"));
    w.continueText(style::kBody, " MPa");
}

// Writes both flanges in turn, then shear once, since it does not depend on the flange. The
// formula moves ReportY to the line of values, and WriteFlangeStressCheck moves on from there by
// itself.
void writeOpenProfileStressChecks(ReportWriter &w, bool pair)
{
    for (int flange = 1; flange <= 2; ++flange) {
        // Heading, formula, values and verdict of a flange on one page.
        w.beginKeepTogether();
        w.textAt(5, 0, style::kBody, w.reportText(63) + w.reportText(flange == 1 ? 67 : 68));
        w.ReportY += 6;
        const FlangeValues v = flangeValues(w, flange, pair);
        WriteStressFormula(w, flange);
        writeFlangeValuesLine(w, flange, v);
        WriteFlangeStressCheck(w, flange, v.sigma);
        w.endKeepTogether();
        w.ReportY += flange == 1 ? 8.0f : 10.0f;
    }
    WriteShearCheck(w);
}

// Covers the two supports of the current scheme, numbered 2s - 1 and 2s: scheme 1 has supports 1
// and 2, scheme 3 has 5 and 6. Nothing is printed unless Kod_podparcia is 0, and supports not
// marked in SupportChecked are passed over.
void writeSupportChecks(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    if (d.Kod_podparcia != 0)
        return;
    const int s = w.CurrentScheme;
    // The loop counter is the writer's own CurrentSupport, because WriteBendingCripplingCheck
    // reads the support from there. After the loop it stands at 2s + 1, so later code must set it
    // again before use.
    for (w.CurrentSupport = 2 * s - 1; w.CurrentSupport <= 2 * s; ++w.CurrentSupport) {
        if (at(d.SupportChecked, w.CurrentSupport) == 0)
            continue;
        w.beginKeepTogether();
        w.textAt(5,
                 0,
                 style::kBody,
                 w.reportText(63) + w.reportText(48) + at(d.SupportSymbol, w.CurrentSupport));
        w.ReportY += 6;
        WriteBendingCripplingCheck(w);
        w.endKeepTogether();
    }
}

/// The fraction M_y,Ed over M_c,Rd with its bar from 6 to 16.
void bendingFraction(ReportWriter &w)
{
    w.bar(6, 16, -1);
    w.textAt(6, -2.5f, style::kBody, "M");
    w.WriteSubscript("y,Ed");
    w.textAt(6, 2.5f, style::kBody, "M");
    w.WriteSubscript("c,Rd");
}

// A tube gets a sum sign before R, matching the doubled resistance in WriteBendingCripplingCheck;
// other profiles show R alone.
void cripplingDenominator(ReportWriter &w, float x, bool tube)
{
    if (tube) {
        w.textAt(x, 2.5f, kCapitalSigma, "S");
        w.continueText(style::kBody, " R");
    } else {
        w.textAt(x, 2.5f, kRw, "R");
    }
    w.WriteSubscript("w,Rd");
}

} // namespace

// Typesets the symbolic formula for the stress at one flange. The sign before My follows the
// flange as in flangeValues, and the two have to be changed together. ReportY ends 8 lower, ready
// for the line of numbers.
void WriteStressFormula(ReportWriter &w, int flange)
{
    const std::string l = flangeLetter(flange);
    w.needSpace(12);
    w.textAt(5, 0, style::kSigma, "s");
    w.out.text(Position::blank(), Position::fixed("@1.5"), kLowered, "max,Ed," + l);
    w.out.text(Position::blank(), Position::fixed("@-1.5"), style::kBody, "= ");
    w.out.text(Position::blank(), Position::fixed("@0.5"), style::kTallBar, "|");
    w.textAt(23, -2.5f, style::kBody, " N");
    w.bar(22.5f, 29, -1);
    w.textAt(23, 3, style::kBody, "A");
    lowered(w, "@1.5", "eff");
    w.textAt(30, 0, style::kBody, flange == 1 ? "+" : "-");
    w.textAt(34, -2.5f, style::kBody, "M");
    lowered(w, "@1.2", " y");
    w.bar(33, 44, -1);
    w.textAt(34, 3, style::kBody, "W");
    lowered(w, "@1.5", "eff,y," + l);
    w.textAtY(0.5f, style::kTallBar, " |");
    w.textAtY(0, style::kBody, " + ");
    w.out.text(Position::blank(), Position::fixed("@0.5"), style::kTallBar, " |");
    w.textAt(54, -2.5f, style::kBody, "M");
    lowered(w, "@1.2", " fz," + l);
    w.bar(53, 63, -1);
    w.textAt(54, 3, style::kBody, "W");
    // Only a Z profile distinguishes the two flanges in this modulus, so only there does the index
    // name the flange.
    lowered(w, "@1.5", design::isZ(w.d) ? "fz," + l : std::string("fz"));
    w.textAtY(0.5f, style::kTallBar, "      |");
    w.textAtY(0, style::kBody, " =");
    w.ReportY += 8;
}

// Compares a stress magnitude with the yield strength reduced for shear. The caller passes a value
// without sign, since a negative one would give a negative utilisation. ReportY moves by 10 before
// anything is printed, so the space request is made from the line of this check, and the spacing
// after it is left to the caller.
void WriteFlangeStressCheck(ReportWriter &w, int flange, Quantity sigma)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    w.ReportY += 10;
    w.needSpace(12);
    w.bar(5, 22, -1);
    w.textAt(5, -2.5f, style::kSigmaLarge, "s");
    w.WriteSubscript("max,Ed," + flangeLetter(flange));
    w.textAt(5, 3, style::kBody, "f");
    // The flag, kept per scheme and flange, chooses between average and basic yield strength; the
    // same choice drives the printed index and the number, so they agree.
    const bool fya = (flange == 1 ? at(d.TopFlangeUsesFya, s) : at(d.BottomFlangeUsesFya, s)) > 0;
    w.WriteSubscript(fya ? "ya" : "yb");
    const float f = fya ? d.AverageYieldStrength : d.YieldStrength;
    const float rho = at(d.ShearReductionRho, s);
    // With a stress of 210, f = 350 and rho = 0.2 the limit is 0.8 * 350 = 280 and the utilisation
    // 0.75. At rho = 1 the divisor is zero.
    const Quantity eta = divide(sigma, (1 - rho) * f);
    w.continueText(style::kBody, " * (1 - ");
    w.continueText(style::kGreekLarge, "r");
    w.continueText(style::kBody, " )");
    w.textAt(25,
             0,
             style::kBody,
             "= " + w.format(sigma, "#####0.0") + " / (" + w.format(f, "#000.0") + " * (1 - ");
    w.continueText(style::kBody, w.format(rho, "##0.00") + ")) = " + w.format(eta, "##0.00"));
    // The test of sigma comes first so that an empty stress is not dereferenced.
    w.WriteUtilisationVerdict(eta, sigma && unresisted(*sigma, (1 - rho) * f));
}

// Prints the shear force, the resistance and the utilisation held in the results; the ratio is not
// recomputed from the two printed numbers. Both paths close the block and move ReportY by 5, so
// what follows starts at the same distance either way.
void WriteShearCheck(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    // One line, but a block all the same: a page it opens then starts as every check's does.
    w.beginKeepTogether();
    w.textAt(5, 0, style::kBody, w.reportText(57));
    w.WriteSubscript("Ed,z");
    w.continueText(style::kBody, " / V");
    w.WriteSubscript("w,Rd,z");
    // Only when force and resistance are both zero does the check not apply. A force with zero
    // resistance goes on to the verdict below.
    if (at(d.ShearForceZInternal, s) == 0 && at(d.ShearResistance, s) == 0) {
        w.continueText(style::kBody, ": " + w.notApplicable());
        w.endKeepTogether();
        w.ReportY += 5;
        return;
    }
    w.continueText(style::kBody,
                   " = " + w.format(at(d.ShearForceZInternal, s), "### ### ##0") + " / "
                       + w.format(at(d.ShearResistance, s), "### ### ##0.0") + " = ");
    // With zero resistance the stored utilisation is ignored and an empty one used instead.
    const Quantity u =
        at(d.ShearResistance, s) != 0 ? stored(at(d.ShearUtilisation, s)) : std::nullopt;
    w.continueText(style::kBody, w.format(u, "##0.00"));
    w.WriteUtilisationVerdict(u,
                              unresisted(at(d.ShearForceZInternal, s), at(d.ShearResistance, s)));
    w.endKeepTogether();
    w.ReportY += 5;
}

void WriteSingleProfileStressChecks(ReportWriter &w)
{
    writeOpenProfileStressChecks(w, false);
    writeSupportChecks(w);
}

// The modulus has to be set before the checks, as flangeValues reads it for both flanges of the
// pair. It is not restored on return, and WriteCompressionBendingInteraction reads the same
// member.
void WriteDoubleProfileStressChecks(ReportWriter &w)
{
    // The pair's free flange is the two flange parts together (EN 1993-1-3 10.1.4.1 for the
    // pair): its modulus is the scheme's, held for this composition only.
    w.topFlangePartModulus = static_cast<float>(w.d.DoubleFlangeEffectiveModulusZ);
    writeOpenProfileStressChecks(w, true);
    writeSupportChecks(w);
}

// Finds the largest stress at one fibre from N, My and Mz, prints formula and numbers, and passes
// the magnitude to WriteFlangeStressCheck. Mz acts on both sides of the section with opposite
// signs, so the side that enlarges the total is chosen.
void WriteMaxStressCheck(ReportWriter &w, int fibre)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const float n = at(d.AxialForce, s);
    const float my = d.CorrectedMoments[1][static_cast<std::size_t>(s)];
    const float mz = d.CorrectedMoments[2][static_cast<std::size_t>(s)];
    // e and the printed sign must agree: one enters the sum, the other stands before My in both
    // the formula and the numbers.
    const float e = fibre == 1 ? 1.0f : -1.0f;
    const std::string sign = fibre == 1 ? "+" : "-";
    // The effective area applies only under compression, that is for negative N; the index eff in
    // the formula follows the same condition.
    const float area = n < 0 ? d.EffectiveArea[static_cast<std::size_t>(s)][0] : d.GrossArea;
    const float wy = fibre == 1 ? at(d.EffectiveModulusYTop, s) : at(d.EffectiveModulusYBottom, s);
    const float wz1 = at(d.EffectiveModulusZ1, s);
    const float wz2 = at(d.EffectiveModulusZ2, s);

    const std::string fibreText = std::to_string(fibre);
    w.needSpace(12);
    w.textAt(5, 0, style::kSigma, "s");
    lowered(w, "@1.5", "max,Ed," + fibreText);
    w.out.text(Position::blank(), Position::fixed("@-1.5"), style::kBody, "= ");
    w.textAt(23, -2.5f, style::kBody, "N");
    w.bar(22.5f, 28.5f, -1);
    w.textAt(23, 3, style::kBody, "A");
    if (n < 0)
        w.WriteSubscript("eff");
    w.textAt(30, 0, style::kBody, sign);
    w.textAt(33, -2.5f, style::kBody, "M");
    w.WriteSubscript("y");
    w.bar(32.5f, 42.5f, -1);
    w.textAt(33, 3, style::kBody, "W");
    w.WriteSubscript("eff,y," + fibreText);
    w.textAt(45, -0.9f, style::kBody, "+");
    w.textAt(45, 0.9f, kPlusMinus, "-");
    w.textAt(49.5f, -2.5f, style::kBody, "M");
    w.WriteSubscript("z");
    w.bar(48, 58.5f, -1);
    w.textAt(49.5f, 3, style::kBody, "W");
    w.WriteSubscript("eff,z");
    w.textAt(60, 0, style::kBody, "=");
    w.ReportY += 8.5f;

    // The z term takes the sign of the rest, so |sigma| is the largest stress at the fibre.
    const Quantity s1 = add(divide(e * my, wy), divide(n * design::kNewtonsPerKilonewton, area));
    // The two sides give terms of opposite sign. If N and My make -80, Mz is 1 000 000 Nmm, wz1 20
    // 000 and wz2 10 000 mm3, then t1 is 50 and t2 is -100. The sum so far is not positive, so t2
    // is taken and sigma is -180; t1 would have given only -30.
    const Quantity t1 = divide(mz, wz1);
    const Quantity t2 = divide(-mz, wz2);
    const bool t1Positive = t1 && *t1 > 0;
    const Quantity positive = t1Positive ? t1 : t2;
    const Quantity other = t1Positive ? t2 : t1;
    const float positiveW = t1Positive ? wz1 : wz2;
    const float otherW = t1Positive ? wz2 : wz1;
    const bool s1Positive = s1 && *s1 > 0;
    const Quantity sigma = add(s1, s1Positive ? positive : other);
    // The modulus shown has to belong to the term that was chosen, so it is picked by the same two
    // conditions.
    const float printedW = s1Positive ? positiveW : otherW;
    // Mz is printed with its own sign, so the operator is chosen to make the printed expression
    // equal the sum. For a positive total and a negative Mz the minus before the bracket turns the
    // term positive.
    std::string joint;
    if (s1Positive)
        joint = mz > 0 ? ") + (" : ") - (";
    else
        joint = mz > 0 ? ") -(" : ") + (";

    w.textAt(5, 0, style::kBody, "= (" + w.format(n, "####0.00"));
    w.WritePowerOfTen(3);
    w.textAtY(0,
              style::kBody,
              " / " + w.format(area, "#####0.0") + ") " + sign + " ("
                  + w.format(my * design::kKNmPerNmm, "####0.00"));
    w.WritePowerOfTen(6);
    w.textAtY(0,
              style::kBody,
              " / " + w.format(wy, "#####0") + joint
                  + w.format(mz * design::kKNmPerNmm, "####0.00"));
    w.WritePowerOfTen(6);
    w.textAtY(0,
              style::kBody,
              " / " + w.format(printedW, "#####0") + ") = " + w.format(sigma, "####0.0") + " MPa");
    WriteFlangeStressCheck(w, fibre, absolute(sigma));
    w.ReportY += 8;
}

// Handles the two fibres like the two flanges of an open profile, each in its own block, then
// shear and the supports. No lateral flange moment enters on this path.
void WriteRhsStressChecks(ReportWriter &w)
{
    for (int fibre = 1; fibre <= 2; ++fibre) {
        w.beginKeepTogether();
        w.textAt(5, 0, style::kBody, w.reportText(63) + w.reportText(fibre == 1 ? 67 : 68));
        w.ReportY += 6;
        WriteMaxStressCheck(w, fibre);
        w.endKeepTogether();
    }
    WriteShearCheck(w);
    writeSupportChecks(w);
}

// Reads the support from CurrentSupport, which the caller must have set. It prints the bending
// ratio and the support force ratio side by side, each with its verdict, then their sum against
// kCombinedLimit on a second line.
void WriteBendingCripplingCheck(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const int s = w.CurrentScheme;
    const int p = w.CurrentSupport;
    const bool tube = design::isTube(d);
    // A hogging moment at an intermediate support is the case this check is for: the ratios
    // take the magnitudes (EN 1993-1-3 6.1.11).
    const float myEd = std::fabs(at(d.SupportMoment, p));
    const float fEd = std::fabs(at(d.SupportForce, p));
    const float rw = at(d.SupportCripplingResistance, p);
    // Taking the magnitude of the moment loses which fibre is compressed, so the smaller of the
    // two moduli is used, which covers either case. The result is in kNm.
    const float mcRd = d.YieldStrength
                       * std::min(at(d.EffectiveModulusYTop, s), at(d.EffectiveModulusYBottom, s))
                       * design::kKNmPerNmm;
    const Quantity r1 = divide(myEd, mcRd);
    // No force on a support without bearing resistance: that part does not apply and adds
    // nothing to the sum.
    const bool noForce = fEd == 0 && rw == 0;
    // The stored resistance counts once, or twice for a tube. A moment ratio of 0.60 and a force
    // of 9 against 12 give 0.75 and a sum of 1.35, above 1.25 although each ratio is below 1. For
    // a tube the force ratio is 9 / 24 = 0.375 and the sum 0.975.
    const Quantity r2 = noForce ? Quantity(0.0f) : divide(fEd, tube ? 2 * rw : rw);

    w.needSpace(12);
    w.ReportY += 1;
    bendingFraction(w);
    w.textAt(
        18, 0, style::kBody, "= " + w.format(myEd, "###0.00") + " / " + w.format(mcRd, "###0.00"));
    w.continueText(style::kBody, " = " + w.format(r1, "#0.000"));
    w.WriteUtilisationVerdict(r1, unresisted(myEd, mcRd));
    w.bar(60, 69, -1);
    w.textAt(60, -2.5f, style::kBody, "F");
    w.WriteSubscript("Ed");
    cripplingDenominator(w, 60, tube);
    // Kept in a variable because it counts twice, in the verdict on the force ratio and again in
    // the verdict on the sum.
    const bool noBearing = unresisted(fEd, rw);
    if (noForce) {
        w.textAt(71, 0, style::kBody, ": " + w.notApplicable());
    } else {
        w.textAt(71,
                 0,
                 style::kBody,
                 "= " + w.format(fEd, "###0.00") + (tube ? " / (2 * " : " / ")
                     + w.format(rw, "###0.00") + (tube ? ")" : ""));
        w.continueText(style::kBody, " = " + w.format(r2, "#0.000"));
        w.WriteUtilisationVerdict(r2, noBearing);
    }

    // The sum starts a new line with its own space request. When no force acts, its second term is
    // printed as zero and the sum equals the bending ratio.
    w.ReportY += 10;
    w.needSpace(12);
    bendingFraction(w);
    w.textAt(17, 0, style::kBody, "+ ");
    w.bar(20, 29, -1);
    w.textAt(21, -2.5f, style::kBody, "F");
    w.WriteSubscript("Ed");
    cripplingDenominator(w, 20, tube);
    w.textAtY(
        0, style::kBody, " = " + w.format(r1, "#0.000") + " + " + w.format(r2, "#0.000") + " = ");
    const Quantity sum = add(r1, r2);
    w.continueText(style::kBody, w.format(sum, "#0.00"));
    w.WriteUtilisationVerdictLimit(sum, kCombinedLimit, noBearing || unresisted(myEd, mcRd));
    w.ReportY += 7.1f;
}

} // namespace lm::report
