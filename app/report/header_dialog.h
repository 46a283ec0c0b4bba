#pragma once

// BEX_Tytul, the header dialog of the report: its load, its two clear buttons and its OK, as core
// functions the window and the scripted answers share.

#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm::report {

inline constexpr const char *kHeaderDialogCaption = "Lamina E: Nagłówki";
inline constexpr const char *kPageNumberRefusalTitle = "UWAGA!";
inline constexpr const char *kPageNumberRefusalText =
    "Numer strony musi być liczbą całkowitą od -32768 do 32767.";

/// The dialog's three boxes (UTF-8): header line 1, header line 2, the first page number.
struct HeaderDialogBoxes
{
    std::string Text1_0;
    std::string Text1_1;
    std::string Text2;
};

/// BEX_Tytul.Form.Load: the header lines and the first page number as a plain whole number.
HeaderDialogBoxes LoadHeaderDialog(const design::DesignData &d);

/// The first page number in `text`: a number in the system locale (either "," or "." taken as
/// its decimal sign, as everywhere in the program), rounded to the nearest whole number with
/// halves to the even one. Nothing when the text is not a number or the rounded value lies
/// outside -32768..32767.
std::optional<std::int16_t> parsePageNumber(std::string_view text);

/// BEX_Tytul.cmdOK.Click: takes the boxes into ReportHeaderLine1, ReportHeaderLine2 and
/// FirstPageNumber. True when the dialog may close; a page number that is not a whole number
/// of 16 bits is refused with a message, the design data is left untouched and the dialog
/// stays open.
bool AcceptHeaderDialog(design::DesignData &d,
                        const HeaderDialogBoxes &boxes,
                        design::MessageBoxes &messages);

} // namespace lm::report
