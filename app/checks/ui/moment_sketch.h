#pragma once

#include "app/checks/ltb_dialog.h"

#include <QImage>

namespace lm::checks {

/// DrawMomentSketch: the moment sketch of scheme s (laid out by momentSketch for the picture's
/// size) drawn into `picture`, its background kept: the baseline with pen width 2, the ordinates
/// and the diagram with width 1, practically black, and the member's length. A diagram of type B
/// or C without any moment has no scale: its axis alone is drawn, where the diagram's baseline
/// would sit mid-way.
void DrawMomentSketch(QImage &picture, const design::DesignData &d, int s, const QFont &font);

/// The designed background of the sketch picture: white, with a dimension line and its end
/// ticks near the lower edge, under the diagram's span.
QImage momentSketchBackground(int width, int height);

} // namespace lm::checks
