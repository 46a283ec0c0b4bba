/*
 * Writes the member data part of the report: pictures, dimensions, section properties, steel,
 * buckling lengths, bracing and support, then the lines of each scheme. WriteMemberDataSection
 * runs the steps in page order, and they share the writer's ReportY, the height of the current row
 * in mm. writeSectionProperties sets it to a fixed height and the later steps only add to it, so
 * their order decides where everything lands. Within a row, small helpers append indices and
 * exponents by shifting the line up or down from the text before them. Values are held in mm and
 * N/mm2 and converted to cm units only while being formatted.
 */
#include "app/design/profile_codes.h"
#include "app/design/unit_factors.h"
#include "app/report/report_sections.h"
#include "app/report/text_fit.h"
#include "printengine/bitmap_file.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace lm::report {

namespace {

/// The sentence above the bracing picture. It stands in no language table; the French and German
/// tables get their own words rather than the English ones.
const char *bracingSentence(const design::DesignData &d)
{
    // The accented letters are UTF-8 bytes written as escapes. A hex escape runs on over any hex
    // digit after it, so the character that follows must not be 0-9 or a-f; here it is "r" or a
    // space.
    return inLoadedLanguage(d,
                            d.ResultLanguage != 0 ? "Lateral bracing as shown on the sketch"
                                                  : "Schemat bocznego podparcia jak na szkicu",
                            "Lateral bracing as shown on the sketch",
                            "Contreventement lat\xC3\xA9ral : voir croquis",
                            "Seitliche Aussteifung gem\xC3\xA4\xC3\x9F Skizze");
}

using print::Position;
using print::TextSettings;

constexpr TextSettings kSubscript{"1,1.3,2.6"};
constexpr TextSettings kSubscriptBack{"1,,3.0"};
constexpr TextSettings kSuperscript{"1,1.3,2.6"};
constexpr TextSettings kSuperscriptThin{"1,,2.6"};
constexpr TextSettings kFullSubscript{"1,1.3,2.6,1.,0.,0,0,0,400,5"};
// Differs from kFullSubscript only in the last item. With the Greek styles the Latin letter is
// passed in: "a" under kAlpha, "w" under this one.
constexpr TextSettings kGreekSubscript{"1,1.3,2.6,1.,0.,0,0,0,400,2"};
constexpr TextSettings kAlpha{"1,1.5,3.2,1.,0.,0,0,0,400,2"};

/// E of steel, N/mm2: printed as "210" GPa whatever the steel.
constexpr float kYoungsModulus = 210000.0f;

// Lowers the line by 1.0 and leaves it there. Follow it with subscriptBack, which rises by the
// same amount, or the rest of the row stays low.
void subscript(ReportWriter &w, std::string_view text)
{
    w.out.text(Position::blank(), Position::fixed("@1.0"), kSubscript, text);
}

void subscriptBack(ReportWriter &w, std::string_view text)
{
    w.out.text(Position::blank(), Position::fixed("@-1.0"), kSubscriptBack, text);
}

// Raises the line by 1.0 with no step back, so text after it has to be given its own height, as
// flangePartValues does through textAtY and the other rows through a new ReportY.
void superscript(ReportWriter &w, std::string_view exponent, bool thin = false)
{
    w.out.text(Position::blank(),
               Position::fixed("@-1.0"),
               thin ? kSuperscriptThin : kSuperscript,
               exponent);
}

/// A full-size subscript and the way back onto the base line, with the text after it.
void fullSubscript(ReportWriter &w,
                   std::string_view index,
                   std::string_view after,
                   bool greek = false)
{
    // The index goes 1 down and `after` 1 up again, so calls can be chained on one row, as the two
    // shear centre coordinates are.
    w.out.text(
        Position::blank(), Position::fixed("@1"), greek ? kGreekSubscript : kFullSubscript, index);
    w.out.text(Position::blank(), Position::fixed("@-1"), style::kBody, after);
}

// Label and value pairs for the dimension column, in print order. Height comes first, then what
// the profile type has, then thickness and radii. Several fields are reused under other labels:
// DimensionD is "D" for channels and sigmas but "b2" for the Z, and LipLength is "c", "dy" or
// "cz".
std::vector<std::pair<std::string, std::string>> dimensionLines(const ReportWriter &w)
{
    const design::DesignData &d = w.d;
    auto mm = [&](float v) {
        return w.format(v, "#####0.0") + " mm";
    };
    std::vector<std::pair<std::string, std::string>> lines;
    lines.emplace_back("h  = ", mm(d.SectionHeight));
    switch (d.ProfileType) {
    case design::kLippedChannel:
    case design::kPairLippedChannel:
        lines.emplace_back("b  = ", mm(d.FlangeWidth));
        lines.emplace_back("c  = ", mm(d.LipLength));
        break;
    case design::kDoubleLipChannel:
    case design::kPairDoubleLipChannel:
        lines.emplace_back("b  = ", mm(d.FlangeWidth));
        lines.emplace_back("D  = ", mm(d.DimensionD));
        lines.emplace_back("dy  = ", mm(d.LipLength));
        break;
    case design::kSigmaProfile:
    case design::kPairSigma:
        lines.emplace_back("b  = ", mm(d.FlangeWidth));
        lines.emplace_back("D  = ", mm(d.DimensionD));
        lines.emplace_back("E  = ", mm(d.DimensionE));
        lines.emplace_back("F  = ", mm(d.DimensionF));
        lines.emplace_back("c  = ", mm(d.LipLength));
        break;
    case design::kDoubleLipZ:
        lines.emplace_back("b1 = ", mm(d.FlangeWidth));
        lines.emplace_back("b2 = ", mm(d.DimensionD));
        lines.emplace_back("cz  = ", mm(d.LipLength));
        break;
    default: // the tube
        lines.emplace_back("b  = ", mm(d.FlangeWidth));
        break;
    }
    lines.emplace_back("t   = ", w.format(d.Thickness, "#####0.00") + " mm");
    lines.emplace_back("r  = ", mm(d.BendRadius));
    if (d.AllRadiiEqual != 1) {
        // Radii are numbered from 1 and at most five are listed. The longest column, a sigma with
        // five radii, then has 13 rows: starting at 30 with a step of 3.5, the last stands at 72,
        // above the section properties at 80.
        const int n = std::min<int>(d.BendRadiusCount, 5);
        for (int k = 1; k <= n; ++k)
            lines.emplace_back("r" + w.format(k, "#") + " = ", mm(at(d.BendRadii, k)));
    }
    return lines;
}

void writeSectionProperties(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    const bool z = design::isZ(d);
    // An absolute height, so the block does not move with the number of dimension rows above it.
    // Its last row, the radii of gyration, comes at 109.
    w.ReportY = 80;
    w.textAt(3, 0, style::kHeading, w.reportHeading(1));

    w.ReportY += 4.5f;
    w.textAt(6,
             0,
             style::kBody,
             w.reportText(3) + " A = " + w.format(d.GrossArea / design::kMm2PerCm2, "#####0.00")
                 + " cm");
    superscript(w, "2", true);

    // One row for a second moment: label, lowered index, value on the base line, raised exponent.
    // The division turns mm4 into cm4, so 1234567 mm4 is printed as 123.46.
    auto inertiaRow = [&](int entry, std::string_view index, float value, bool thin) {
        w.ReportY += 3.5f;
        w.textAt(6, 0, style::kBody, w.reportText(entry) + " I");
        subscript(w, index);
        subscriptBack(w, " = " + w.format(value / design::kMm4PerCm4, "### ### ##0.00") + " cm");
        superscript(w, "4", thin);
    };
    inertiaRow(4, "y", d.SecondMomentY, false);
    inertiaRow(4, "z", d.SecondMomentZ, false);
    inertiaRow(5, "yz", d.ProductMomentYZ, true);

    w.ReportY += 3.5f;
    w.textAt(6, 0, style::kBody, w.reportText(6) + "  J");
    fullSubscript(w,
                  "w",
                  " = " + w.format(d.WarpingConstant / design::kMm6PerCm6, "### ### ##0.00")
                      + " cm",
                  true);
    superscript(w, "6");

    w.ReportY += 3.5f;
    w.textAt(6,
             0,
             style::kBody,
             w.reportText(7) + " IT = "
                 + w.format(d.TorsionConstant / design::kMm4PerCm4, "### ### ##0.00") + " cm");
    superscript(w, "4");

    w.ReportY += 3.5f;
    w.textAt(6, 0, style::kBody, w.reportText(8) + "y");
    fullSubscript(w, "o", " = " + w.format(d.ShearCentreY, "####0.00") + " mm" + "  z");
    fullSubscript(w, "o", " = " + w.format(d.ShearCentreZ, "####0.00") + " mm");

    w.ReportY += 3.5f;
    w.textAt(6, 0, style::kThin, w.reportText(10) + ": i");
    // The radii of a Z-section carry the indices u and v, those of the other profiles y and z.
    fullSubscript(
        w, z ? "u" : "y", " = " + w.format(d.RadiusOfGyrationY, "###0.00") + " mm" + "  i");
    fullSubscript(w, z ? "v" : "z", " = " + w.format(d.RadiusOfGyrationZ, "###0.00") + " mm");
}

// Prints area and second moment of one flange part on a single row at the current ReportY, which
// the caller sets. The area stays in mm2; only the second moment is converted to cm4.
void flangePartValues(ReportWriter &w, std::string_view index, float area, float second)
{
    w.textAt(6, 0, style::kBody, w.reportText(3) + "  A");
    w.WriteSubscript(index);
    w.continueText(style::kBody, " = " + w.format(area, "## ##0.0") + " mm");
    superscript(w, "2");
    w.textAtY(0, style::kBody, "     " + w.reportText(4) + "  J");
    w.WriteSubscript(index);
    w.continueText(style::kBody, " = " + w.format(second / design::kMm4PerCm4, "# ##0.00") + " cm");
    superscript(w, "4");
}

/// The bracing picture of the member data page, by the scheme the main window offers: the
/// multi-span schemes 1..7 when braced, the single-span pictures 1..3 when not; empty outside.
std::string bracingPictureName(const design::DesignData &d)
{
    // The order is that of the scheme numbers, which start at 1: scheme 4 takes braced[3],
    // "1wp2d". The range is tested before indexing, and a number outside it gives an empty name,
    // which the caller treats as no picture.
    static const char *const braced[] = {
        "1wp1d", "2wp1d", "3wp1d", "1wp2d", "2wp2d", "3wp2d", "xwp3d"};
    static const char *const single[] = {"1wpd", "1wzd", "1zzd"};
    if (d.Stezenia != 0) {
        const int p = d.FlangeSupportScheme[0];
        return p >= 1 && p <= 7 ? braced[p - 1] : "";
    }
    const int i = d.FlangeSupportScheme[1];
    return i >= 1 && i <= 3 ? single[i - 1] : "";
}

std::string yieldStrengthText(const ReportWriter &w)
{
    // The closing "f" is the letter that the next index, "ya", belongs to.
    return " = " + w.format(w.d.YieldStrength, "#000.0") + "   f";
}

std::string averageYieldStrengthText(const ReportWriter &w)
{
    return " = " + w.format(w.d.AverageYieldStrength, "#000.0") + " MPa";
}

// Width of the whole run that WriteYieldStrengths appends, needed before anything on that line is
// written. It adds up the same pieces in the same order, so a change to the texts or styles there
// has to be made here too.
float yieldStrengthsWidthMm(const ReportWriter &w)
{
    // As WriteYieldStrengths and WriteSubscript write them.
    constexpr print::TextSettings kIndex{"1,1.37,2.6,1.,0.,0,0,0,400,5"};
    constexpr print::TextSettings kBack{"1,0.5,2.6,1.,0.,0,0,0,400,5"};
    // One index with its step back. The width of "yb" serves for "ya" as well.
    const float index = drawnWidthMm("yb", kIndex) + drawnWidthMm(" ", kBack);
    return drawnWidthMm("    f", style::kBody) + index
           + drawnWidthMm(yieldStrengthText(w), style::kBody) + index
           + drawnWidthMm(averageYieldStrengthText(w), style::kBody);
}

void writeMaterialAndMember(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    w.ReportY += 4.5f;
    // The steel's name is shortened when the line with fyb and fya would leave the frame.
    const std::string head = w.reportHeading(2);
    const std::string modulus = " (E = " + w.format(kYoungsModulus / 1000.0f, "####") + " GPa). ";
    // What is left for the steel's name: from the right frame edge go the cell margin, the 3 mm
    // where the line starts, the yield strengths, and the heading with the modulus. The result can
    // be negative, hence the clamp to 0 before fitting.
    const float room = kFrameRightMm - kCellMarginMm - 3 - yieldStrengthsWidthMm(w)
                       - drawnWidthMm(head + modulus, style::kHeading);
    w.textAt(3,
             0,
             style::kHeading,
             head + fitToWidth(d.SteelName, std::max(room, 0.0f), style::kHeading) + modulus);
    // Must come directly after the heading, since it opens by continuing the line written last.
    WriteYieldStrengths(w);

    w.ReportY += 5;
    w.textAt(6, 0, style::kBody, "  " + w.reportText(d.Technologia == 7 ? 1 : 2));

    w.ReportY += 4.1f;
    w.textAt(3,
             0,
             style::kBody,
             d.TopFlangeRestrained == 1 ? std::string("Pas górny stężony tarczą")
                                        : w.reportText(50));

    w.ReportY += 4.4f;
    w.textAt(3, 0, style::kHeading, w.reportHeading(3));
    w.ReportY += 4;
    w.textAt(6, 0, style::kBody, "L = " + w.format(d.Dlugosc, "### ### ###") + " mm");
    // The "m" is set in the Greek style, as the letter of the buckling length factor; its axis
    // follows as a subscript.
    w.continueText(style::kBodyGreek, "          m");
    fullSubscript(w, "y", " = " + w.format(d.BucklingLengthFactorY, "0.00"));
    w.ReportY += 3.5f;
    w.textAt(26.5f, 0, style::kBodyGreek, "          m");
    fullSubscript(w, "z", " = " + w.format(d.BucklingLengthFactorZ, "0.00"));
    // Leaves ReportY on the next free row; writeBracingAndSupport counts back from it to place its
    // picture.
    w.ReportY += 3.5f;
}

void writeBracingAndSupport(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    // Reference height for the pictures, one row above the current one. A tube keeps this value;
    // for other profiles it is replaced below. Entered at 138, a tube gets its support picture at
    // 131.5; entered at 146, an open profile writes two rows, has yb = 153, and gets the bracing
    // picture at 143 and the support picture at 150.
    float yb = w.ReportY - 3.5f;
    if (!design::isTube(d)) {
        w.textAt(6,
                 0,
                 style::kBody,
                 d.Stezenia != 0 ? w.reportText(15) + w.format(d.BracingSpacing, "### ##0") + " mm"
                                 : w.reportText(14));
        w.ReportY += 3.5f;
        w.textAt(6, 0, style::kBody, bracingSentence(d));
        w.ReportY += 3.5f;
        yb = w.ReportY;
        const std::string name = bracingPictureName(d);
        if (!name.empty()) {
            // As for the logo: a picture the engine could not draw is said, not left to be
            // skipped without a word.
            const std::string file = name + ".bmp";
            // Folder and file name are joined as they are, so the folder string has to end with
            // its own separator.
            const print::BitmapReading bmp = print::readBitmapFile(w.folders.contentFolder + file);
            // All three conditions are needed: the file opened, an image was decoded and the
            // header was as expected. Otherwise the picture is left out and a sentence naming the
            // file, with the reader's reason if it gave one, goes into w.omissions.
            if (bmp.opened && bmp.image && !bmp.unexpectedHeader)
                w.out.bitmap(Position::fixed("116."),
                             Position::mm(yb - 10),
                             Position::fixed("44.2"),
                             Position::fixed("5.8"),
                             w.folders.contentFolder + file);
            else
                w.omissions.push_back(
                    "Nie można wstawić do raportu rysunku schematu bocznego podparcia: rysunek "
                    + file + " nie daje się odczytać"
                    + (bmp.problem.empty() ? "" : " (" + bmp.problem + ")")
                    + ". Raport zostanie wydrukowany bez tego rysunku.");
        }
    }
    // Entry 12 for a zero support code, entry 13 for any other.
    w.textAt(6, 0, style::kThin, w.reportText(12 + (d.Kod_podparcia != 0 ? 1 : 0)));
    w.out.bitmap(Position::fixed("116."),
                 Position::mm(yb - 3),
                 Position::fixed("5.6"),
                 Position::fixed("6.9"),
                 w.folders.programFolder + "LMrysro3.bmp");
}

} // namespace

void WriteYieldStrengths(ReportWriter &w)
{
    // Sets no position of its own and continues the current line, so the caller must have started
    // one.
    w.continueText(style::kBody, "    f");
    w.WriteSubscript("yb");
    w.continueText(style::kBody, yieldStrengthText(w));
    w.WriteSubscript("ya");
    w.continueText(style::kBody, averageYieldStrengthText(w));
}

// Flange part rows for open profiles, moving ReportY by 8, or by 15.6 for a Z, whose two flanges
// are printed separately, "zfg" before "zfd". A tube prints nothing and leaves ReportY alone, so
// the following text closes up.
void WriteFlangeProperties(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    if (design::isTube(d))
        return;
    w.ReportY += 4;
    w.textAt(6, 0, style::kUnderlined, w.reportText(69) + ":");
    if (design::isZ(d)) {
        w.continueText(style::kBody, "   " + w.reportText(67));
        w.ReportY += 4;
        flangePartValues(w, "zfg", d.TopFlangePartArea, d.TopFlangePartSecondMoment);
        w.ReportY += 3.8f;
        w.textAt(6, 0, style::kBody, w.reportText(69) + ":" + "   " + w.reportText(68));
        w.ReportY += 3.8f;
        flangePartValues(w, "zfd", d.FlangePartArea, d.FlangePartSecondMoment);
        return;
    }
    w.ReportY += 4;
    // Only the area is doubled here. The second moment has a field of its own, because two parts
    // set off from a common axis have more than twice the second moment of one.
    if (design::isBackToBack(d))
        flangePartValues(w, "zf", 2 * d.FlangePartArea, d.DoubleFlangeSecondMomentZ);
    else
        flangePartValues(w, "zf", d.FlangePartArea, d.FlangePartSecondMoment);
}

void WriteMemberDataSection(ReportWriter &w)
{
    const design::DesignData &d = w.d;
    w.out.bitmap(Position::fixed("2."),
                 Position::fixed("21.0"),
                 Position::fixed("45."),
                 Position::fixed("45."),
                 w.folders.programFolder + "LMrysrob.bmp");
    w.out.bitmap(Position::fixed("70."),
                 Position::fixed("25."),
                 Position::fixed("35."),
                 Position::fixed("50."),
                 w.folders.programFolder + "LMrob2.bmp");

    // Starts the column beside the pictures. After the loop ReportY is one row below the last
    // dimension, where the lip angle goes if the profile has one.
    w.ReportY = 30;
    for (const auto &[label, value] : dimensionLines(w)) {
        w.textAt(130, 0, style::kBody, label + value);
        w.ReportY += 3.5f;
    }
    if (design::hasDoubleLipCode(d.ProfileType)) {
        w.textAt(130, 0, kAlpha, "a");
        w.continueText(style::kBody, " = " + w.format(d.LipAngle, "###0.0") + "\xC2\xB0");
    }

    // Has to run before the next three calls, as it sets the ReportY they build on.
    writeSectionProperties(w);
    WriteFlangeProperties(w);
    writeMaterialAndMember(w);
    writeBracingAndSupport(w);

    w.ReportY += 3.5f;
    w.textAt(6, 0, style::kThin, w.reportText(d.optBezp == 1 ? 16 : 17));
    w.ReportY += 4;
    // With no scheme or just one, the heading ends in a colon. From two on the count is shown: 3
    // gives "  (3" followed by entry 22, 5 gives "  (5" followed by entry 23. The bracket is
    // opened here, and whatever follows the number comes from the language table.
    std::string tail = ":";
    if (d.SchemeCount >= 2 && d.SchemeCount <= 4)
        tail = "  (" + w.format(d.SchemeCount, "##") + w.reportText(22);
    else if (d.SchemeCount >= 5)
        tail = "  (" + w.format(d.SchemeCount, "##") + w.reportText(23);
    w.textAt(3, 0, style::kHeading, w.reportHeading(4) + tail);
    w.ReportY += 4;

    // The writer's own field is the loop counter, which is how WriteSchemeLines knows its scheme.
    // Numbers start at 1, and afterwards the field stands one past the count (4 after three
    // schemes), so later code must set it before relying on it.
    for (w.CurrentScheme = 1; w.CurrentScheme <= d.SchemeCount; ++w.CurrentScheme)
        WriteSchemeLines(w);
}

} // namespace lm::report
