#pragma once

#include "app/design/widgets/widget_helpers.h"

#include <QLabel>

#include <string>

namespace lm::checks {

/// The program's widget helpers (app/design/widgets/widget_helpers.h) and the few only the member
/// checks' windows use.
namespace widgets {

using design::widgets::describePictureButton;
using design::widgets::indexed;
using design::widgets::inSchemeRow;
using design::widgets::label;
using design::widgets::labelBox;
using design::widgets::labelOutOfSight;
using design::widgets::named;
using design::widgets::numberBox;
using design::widgets::pictureButton;
using design::widgets::setForwardButton;
using design::widgets::setTextColour;
using design::widgets::u8;

/// A symbol with its index below, as the dialogs' captions write them ("h" with index "w").
QLabel *symbolLabel(const char *symbol, const char *index, const char *after = "");

} // namespace widgets
} // namespace lm::checks
