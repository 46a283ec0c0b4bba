#include "app/design/exit_hand_over.h"

#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/design/settings_file.h"

#include <algorithm>

namespace lm::design {

HandOverBoxes handOverBoxesShowing(const DesignData &d)
{
    HandOverBoxes b;
    b.Text2 = formatPattern(d.Thickness, kThicknessPattern);
    b.Text3[0] = formatPattern(d.BendRadius, kRadiusPattern);
    for (std::size_t i = 1; i <= 5; ++i)
        b.Text3[i] = formatPattern(d.BendRadii[i], kRadiiPattern);
    b.Text4 = {formatPattern(d.SectionHeight, kSizePattern),
               formatPattern(d.FlangeWidth, kSizePattern),
               formatPattern(d.DimensionD, kDimensionPattern),
               formatPattern(d.DimensionE, kDimensionPattern),
               formatPattern(d.DimensionF, kDimensionPattern),
               formatPattern(d.SpareDimension, kDimensionPattern),
               formatPattern(d.LipLength, kDimensionPattern)};
    b.Text14 = formatPattern(d.LipAngle, kDimensionPattern);
    for (std::size_t r = 0; r < 6; ++r) {
        b.Text5[r] = formatPattern(d.AxialForce[r + 1], kLoadPattern);
        b.Text7[r] = formatPattern(d.MomentZEnd1[r + 1], kLoadPattern);
        b.Text9[r] = formatPattern(d.ShearForceZ[r + 1], kLoadPattern);
    }
    b.Text10 = formatPattern(d.Dlugosc, kLengthPattern);
    b.Text11 = {formatPattern(d.BucklingLengthFactorY, kFactorPattern),
                formatPattern(d.BucklingLengthFactorZ, kFactorPattern)};
    b.Text12 = formatGeneral(d.BracingSpacing);
    b.Text15 = {formatPattern(d.FreeFlangeCoefDistributed, kCoefficientPattern),
                formatPattern(d.FreeFlangeCoefConcentrated, kCoefficientPattern)};
    return b;
}

void ShowStoredMomentZ(HandOverBoxes &boxes, const DesignData &d, int scheme)
{
    if (scheme >= 1 && scheme <= kMaxSchemes)
        boxes.Text7[static_cast<std::size_t>(scheme - 1)] =
            formatPattern(d.MomentZEnd1[scheme], kLoadPattern);
}

void TakeTypedValues(DesignData &d, const HandOverBoxes &boxes)
{
    // The acceptance reads every dimension and radius box, the hidden ones too, and keeps what
    // they hold; nothing else sets those fields.
    TakeTypedValue(d.Thickness, boxes.Text2, kThicknessPattern);
    TakeTypedValue(d.BendRadius, boxes.Text3[0], kRadiusPattern);
    TakeTypedValue(d.SectionHeight, boxes.Text4[0], kSizePattern);
    TakeTypedValue(d.FlangeWidth, boxes.Text4[1], kSizePattern);
    TakeTypedValue(d.LipLength, boxes.Text4[6], kDimensionPattern);
    TakeTypedValue(d.DimensionD, boxes.Text4[2], kDimensionPattern);
    TakeTypedValue(d.DimensionE, boxes.Text4[3], kDimensionPattern);
    TakeTypedValue(d.DimensionF, boxes.Text4[4], kDimensionPattern);
    TakeTypedValue(d.SpareDimension, boxes.Text4[5], kDimensionPattern);
    TakeTypedValue(d.LipAngle, boxes.Text14, kDimensionPattern);
    for (std::size_t i = 1; i <= 5; ++i)
        TakeTypedValue(d.BendRadii[i], boxes.Text3[i], kRadiiPattern);

    // The run reads the rows of the schemes shown. The tube takes Mz from its own dialog, which
    // shows the field, not the hidden box: the box shows what the dialog stored, and a text
    // typed into it for another profile is not the tube's.
    const std::size_t shown =
        static_cast<std::size_t>(std::clamp<int>(d.SchemeCount, 1, kMaxSchemes));
    const bool tube = isTube(d);
    for (std::size_t r = 0; r < shown; ++r) {
        TakeTypedValue(d.AxialForce[r + 1], boxes.Text5[r], kLoadPattern);
        if (!tube)
            TakeTypedValue(d.MomentZEnd1[r + 1], boxes.Text7[r], kLoadPattern);
        TakeTypedValue(d.ShearForceZ[r + 1], boxes.Text9[r], kLoadPattern);
    }

    // The layout pass reads these for every profile, braced or not (a disabled spacing box
    // included), and the window shows again what it changed; the coefficients are shown again
    // whenever a flange-support choice sets them.
    TakeTypedValue(d.Dlugosc, boxes.Text10);
    TakeTypedValue(d.BucklingLengthFactorY, boxes.Text11[0], kFactorPattern);
    TakeTypedValue(d.BucklingLengthFactorZ, boxes.Text11[1], kFactorPattern);
    TakeTypedValue(d.BracingSpacing, boxes.Text12);
    TakeTypedValue(d.FreeFlangeCoefDistributed, boxes.Text15[0], kCoefficientPattern);
    TakeTypedValue(d.FreeFlangeCoefConcentrated, boxes.Text15[1], kCoefficientPattern);
}

} // namespace lm::design
