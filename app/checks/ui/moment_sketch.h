#pragma once

#include <QImage>

#include <vector>

namespace lm::checks {

/// A point of the moment sketch in the picture's own units (y grows downward).
struct SketchPoint
{
    double x = 0;
    double y = 0;
};

/// What DrawMomentSketch draws: the baseline (y0) and the lines of the diagram. `diagram` runs
/// from the left ordinate's top through the span to the right ordinate's top; it is empty when
/// the load character draws no diagram line. `drawn` is false for a diagram type other than B
/// or C (nothing is drawn); `axisOnly` when the scale's divisor is zero (all moments 0).
struct MomentSketch
{
    bool drawn = false;
    bool axisOnly = false;
    double f = 0; ///< scale, picture units per kNm
    int y0 = 0;
    SketchPoint baseFrom, baseTo;
    SketchPoint leftTop, rightTop;
    std::vector<SketchPoint> diagram;
};

/// The moment sketch of a scheme with diagram type `type` (1 B, 2 C), load character
/// `loadCharacter` (1 distributed, 2 concentrated) and moments M1, M2, Ms [kNm, signed], in a
/// picture W x H units: a positive moment lies above the baseline.
MomentSketch
layOutMomentSketch(int type, int loadCharacter, float M1, float M2, float Ms, double W, double H);

/// DrawMomentSketch: the sketch drawn into `picture` (its background kept), baseline pen width
/// 2, the ordinates and the diagram width 1, practically black.
void DrawMomentSketch(QImage &picture, int type, int loadCharacter, float M1, float M2, float Ms);

/// The designed background of the sketch picture: white, with a dimension line and its end
/// ticks near the lower edge, under the diagram's span.
QImage momentSketchBackground(int width, int height);

} // namespace lm::checks
