#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "platform/result.h"
#include "platform/text_file.h"

#include <string>
#include <string_view>

namespace lm::design {

/// Title of the boxes that name no title of their own.
inline constexpr const char *kProgramTitle = "Lamina";
inline constexpr const char *kUserSteelFileName = "Istal.txt";
/// The most the user steel's reader takes: the file holds three lines, a name and two numbers.
inline constexpr platform::TextBounds kUserSteelFileBounds{std::size_t{4} * 1024, 64};
inline constexpr const char *kFybBelowFuText = "Nie jest spełniony warunek fyb<fu";
/// The strengths GM8 takes, N/mm2: every steel of cold-formed members lies well inside them,
/// and Istal.txt keeps them as whole numbers.
inline constexpr float kMinUserStrength = 100.0f;
inline constexpr float kMaxUserFyb = 1000.0f;
inline constexpr float kMaxUserFu = 1500.0f;
/// How the messages of the number entry name the two strength boxes.
inline constexpr const char *kFybWhat = "Granica plastyczności fyb";
inline constexpr const char *kFuWhat = "Wytrzymałość na rozciąganie fu";
inline constexpr const char *kFybRangeText =
    "Granica plastyczności fyb musi leżeć w przedziale od 100 do 1000 N/mm2.";
inline constexpr const char *kFuRangeText =
    "Wytrzymałość na rozciąganie fu musi leżeć w przedziale od 100 do 1500 N/mm2.";

/// The user's own steel as `Istal.txt` keeps it: the name, then fyb and fu in whole N/mm2.
struct UserSteel
{
    std::string name;
    float fyb = 0;
    float fu = 0;
};

/// Reads `programFolder` + "Istal.txt" (name line whole, whatever characters it holds). A
/// strength that is no number or lies beyond a 32-bit real fails the reading.
platform::Result<UserSteel> ReadUserSteelFile(const std::string &programFolder);
/// Writes it whole: the name, then fyb and fu with FormatWithDot and "###0".
platform::Status WriteUserSteelFile(const std::string &programFolder, const UserSteel &steel);

/// GM8's load: `SteelName`, `YieldStrength` and `UltimateStrength` from `Istal.txt`. When the
/// file is missing or unreadable the fields keep their values (the dialog shows them) and the
/// result says why.
platform::Status LoadUserSteel(DesignData &d, const std::string &programFolder);

/// GM8's save button: takes the three boxes into the design data and writes `Istal.txt`; a
/// failed write is reported through `boxes`. A strength box whose text is no number (refused
/// naming its box), that is empty or whose number lies beyond a real (each refused with its
/// range) writes nothing and takes nothing. The dialog stays open; the ranges and fyb < fu are
/// not checked here.
platform::Status SaveUserSteel(DesignData &d,
                               std::string_view name,
                               std::string_view fybText,
                               std::string_view fuText,
                               const std::string &programFolder,
                               MessageBoxes &boxes);

/// GM8's OK button: reads fyb, then fu, as numbers typed for a run (`ReadTypedNumber`: a text
/// that is no number is refused with one message naming its box), checks each against its
/// range (a number beyond a real is outside it, and so is an empty box, with no warning that 0
/// is taken) and then fyb < fu. True when the dialog may close, and only then are the three boxes
/// taken into the design data; otherwise the one refusal was shown, nothing was taken and the
/// dialog stays open.
bool AcceptUserSteel(DesignData &d,
                     std::string_view name,
                     std::string_view fybText,
                     std::string_view fuText,
                     MessageBoxes &boxes);

/// The key filter of the two number boxes: digits, "-", "+", "." and "," pass, and editing keys
/// (control characters such as Backspace); every other printable character is refused.
bool isUserSteelKeyAccepted(char32_t key);

} // namespace lm::design
