#pragma once

#include "app/design/message_box.h"
#include "app/design/value_ranges.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm::design {

/// Message texts of number entry, as the user sees them.
inline constexpr const char *kEmptyFieldText = "Puste pole - Przyjęto wartość ZERO";
inline constexpr const char *kEmptyFieldTitle = "UWAGA";
inline constexpr const char *kNotANumberText =
    "Podany ciąg znaków nie tworzy liczby\rPrzyjęto wartość ZERO";
inline constexpr const char *kNotANumberTitle = "UWAGA!";
/// Code appended to the not-a-number text when the number lies beyond a 32-bit real.
inline constexpr int kOverflowCode = 6;

/// The number in an input box's text, accepting "," or "." as the decimal separator whatever
/// the system locale (the wrong kind is turned into the locale's before the conversion). An empty
/// or one-blank text, a text that is not a number and a number beyond a 32-bit real each show
/// their warning through `boxes` and give 0. The box's own text is not changed.
float ParseNumber(std::string_view text, MessageBoxes &boxes);
/// The same for the box captioned `what`: each warning begins with the caption and ": ", so the
/// user knows which box took 0. An empty `what` gives the plain warnings.
float ParseNumber(std::string_view text, MessageBoxes &boxes, std::string_view what);

/// A whole number for a 16-bit field (a length or spacing in whole mm, a count, a grade number):
/// the number in `text` as `ParseNumber` reads it (its warnings naming `what`), rounded half to
/// even. A value outside
/// min..max is refused with a critical message naming `what` and its range, and gives nothing,
/// so the caller keeps the field as it was instead of wrapping it.
std::optional<std::int16_t> ParseWholeNumber16(
    std::string_view text, int min, int max, std::string_view what, MessageBoxes &boxes);

/// The refusal of a text that is no number in the box captioned `what`, e.g. "Długość elementu:
/// podany ciąg znaków nie tworzy liczby."; title "UWAGA!".
std::string notANumberText(std::string_view what);

/// A number typed for a run in the box captioned `what`, either decimal sign as `ParseNumber`
/// reads it. An empty or one-blank box shows the empty-box warning naming the box and gives 0.
/// A text that is no number is refused with one critical message naming the box, and gives
/// nothing. A number beyond a 32-bit real gives infinity of its sign without a message: no range
/// takes it, so the caller's range check refuses it with the box's range. The box's text is not
/// changed, so a refused value stays in the box for the user to correct.
std::optional<float>
ReadTypedNumber(std::string_view text, std::string_view what, MessageBoxes &boxes);

/// `ReadTypedNumber`, then `range`: a number outside it (infinity included) is refused with
/// `outOfValueRangeText(what, range)`, or with `refusal` when one is given, and gives nothing.
std::optional<float> ReadTypedNumber(std::string_view text,
                                     std::string_view what,
                                     const ValueRange &range,
                                     MessageBoxes &boxes,
                                     const char *refusal = nullptr);

/// A whole number typed for a run into the 16-bit box captioned `what` (a length or spacing in
/// whole mm, the scheme count, the first page): `ReadTypedNumber`, rounded half to even. An
/// empty box warns and gives 0, which then faces min..max like any other number. A text that
/// is no number gives only its refusal; a number outside min..max, one beyond a 32-bit real
/// included, only the refusal `outOfRangeText(what, min, max)`. A refusal gives nothing, so the
/// caller keeps the field and the box keeps its text. The settings file keeps
/// `ParseWholeNumber16`, whose reading of a stored file must not change.
std::optional<std::int16_t> ReadTypedWholeNumber16(
    std::string_view text, int min, int max, std::string_view what, MessageBoxes &boxes);

/// The refusal text of `ParseWholeNumber16`, e.g. "Długość elementu musi być liczbą całkowitą
/// od 1 do 32767."; title "UWAGA!".
std::string outOfRangeText(std::string_view what, int min, int max);

} // namespace lm::design
