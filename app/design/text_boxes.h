#pragma once

// The program's one-line text boxes whose value the report prints in a cell of fixed width, and
// what a one-line value may hold.

#include <string>
#include <string_view>

namespace lm::design {

/// Length limits of the boxes, at which an ordinary line fits its cell in the report (the
/// composer shortens what still does not, wide letters or a hand-written file).
inline constexpr int kHeaderLine1MaxLength = 40;
inline constexpr int kHeaderLine2MaxLength = 60;
inline constexpr int kSteelNameMaxLength = 28;

/// The boxes' tooltips, which say the limit.
inline constexpr const char *kHeaderLine1Tip =
    "Nagłówek 1 raportu: najwyżej 40 znaków, tyle mieści się w ramce wydruku.";
inline constexpr const char *kHeaderLine2Tip =
    "Nagłówek 2 raportu: najwyżej 60 znaków, tyle mieści się w ramce wydruku.";
inline constexpr const char *kSteelNameTip =
    "Nazwa materiału: najwyżej 28 znaków, tyle mieści się w wierszu raportu.";

/// `text` as one line: a line break (CR LF, CR or LF) becomes one blank, any other control
/// character a blank, so the value can never split the line of a file it is written into.
inline std::string OneLineText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF after it stands for the pair
        out += static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? ' ' : c;
    }
    return out;
}

} // namespace lm::design
