/*
 * Turns the computed section properties and extreme fibres into the Polish label texts of the
 * section window. The design data is in millimetres, so areas and moments are divided down to
 * centimetre units while lengths stay in mm. Nothing is computed or changed here, so the section
 * run must have finished first.
 */
#include "app/section/section_labels.h"

#include "app/design/number_format.h"
#include "app/design/profile_codes.h"

namespace lm::section {

namespace {
// The window shows areas in cm2, second moments in cm4 and the warping constant in cm6.
constexpr float kMm2PerCm2 = 100.0f;
constexpr float kMm4PerCm4 = 10000.0f;
// Each factor is a power of the 10 mm in a centimetre: 10 to the 2nd, 4th and 6th.
constexpr float kMm6PerCm6 = 1000000.0f;

std::string F(float value, const char *pattern)
{
    return design::formatPattern(value, pattern);
}
} // namespace

SectionLabelTexts FormatSectionLabels(const design::DesignData &dd, const ExtremeFibres &fibres)
{
    SectionLabelTexts l;
    l.lblA = "Pole przekroju A =" + F(dd.GrossArea / kMm2PerCm2, "### ##0.00") + " cm2";
    // The label names lag one axis behind the text: lblJx shows Iy and lblJy shows Iz. An Iy of
    // 2000000 mm4 is shown as 200 cm4.
    l.lblJx =
        "Moment bezwładności Iy =" + F(dd.SecondMomentY / kMm4PerCm4, "### ### ##0.000") + " cm4";
    l.lblJy = "Iz =" + F(dd.SecondMomentZ / kMm4PerCm4, "### ### ##0.000") + " cm4";
    l.lblJxy =
        "Moment dewiacji Iyz =" + F(dd.ProductMomentYZ / kMm4PerCm4, "### ### ##0.000") + " cm4";
    l.lblIw = "Wycinkowy moment bezwładności Iw ="
              + F(dd.WarpingConstant / kMm6PerCm6, "## ### ##0.00") + " cm6";
    l.lblIs = "Moment bezwładności na skręcanie swobodne IT ="
              + F(dd.TorsionConstant / kMm4PerCm4, "### ##0.000") + " cm4";
    l.lblxssp = "Środek ścinania   y  = " + F(dd.ShearCentreY, "# ##0.00") + " mm";
    l.lblyssp = "z  =" + F(dd.ShearCentreZ, "# ##0.00") + " mm";
    l.Label2[0] = "ymin = " + F(fibres.ymin, "###0.0") + " mm";
    l.Label2[1] = "ymax = " + F(fibres.ymax, "###0.0") + " mm";
    l.Label2[2] = "zmin = " + F(fibres.zmin, "###0.0") + " mm";
    l.Label2[3] = "zmax = " + F(fibres.zmax, "###0.0") + " mm";
    // For a Z the radii were taken from the principal moments, so the axes are marked with a
    // prime.
    const bool primed = design::isZ(dd);
    l.lblixy = std::string("Promienie bezwładności: iy ") + (primed ? "' = " : " = ")
               + F(dd.RadiusOfGyrationY, "###0.00") + (primed ? " mm   iz' = " : " mm   iz = ")
               + F(dd.RadiusOfGyrationZ, "###0.00") + " mm";
    l.lblfya =
        "Średnia granica plastyczności fya = " + F(dd.AverageYieldStrength, "###0.0") + " N/mm2";
    return l;
}

} // namespace lm::section
