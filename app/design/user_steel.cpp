#include "app/design/user_steel.h"

#include "app/design/item_reader.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/text_boxes.h"
#include "platform/text_file.h"

#include <cmath>
#include <limits>
#include <optional>

namespace lm::design {

platform::Result<UserSteel> ReadUserSteelFile(const std::string &programFolder)
{
    using R = platform::Result<UserSteel>;
    auto lines =
        platform::readCp1250Lines(programFolder + kUserSteelFileName, kUserSteelFileBounds);
    if (!lines)
        return R::failure(lines.error());
    if (lines->size() < 3)
        return R::failure(std::string(kUserSteelFileName) + " ma mniej niż 3 wiersze");
    auto fyb = ItemReader((*lines)[1]).number();
    auto fu = ItemReader((*lines)[2]).number();
    if (!fyb || !fu)
        return R::failure(std::string(kUserSteelFileName) + ": wytrzymałość nie jest liczbą");
    // As the settings file reads a number: one beyond a 32-bit real does not read (it would be
    // infinite, a strength nobody typed).
    const double largest = std::numeric_limits<float>::max();
    if (!(std::fabs(*fyb) <= largest && std::fabs(*fu) <= largest))
        return R::failure(std::string(kUserSteelFileName)
                          + ": wytrzymałość przekracza zakres liczby rzeczywistej");
    UserSteel steel;
    steel.name = (*lines)[0];
    steel.fyb = static_cast<float>(*fyb);
    steel.fu = static_cast<float>(*fu);
    return steel;
}

platform::Status WriteUserSteelFile(const std::string &programFolder, const UserSteel &steel)
{
    return platform::writeCp1250Lines(programFolder + kUserSteelFileName,
                                      {OneLineText(steel.name),
                                       FormatWithDot(steel.fyb, "###0"),
                                       FormatWithDot(steel.fu, "###0")});
}

platform::Status LoadUserSteel(DesignData &d, const std::string &programFolder)
{
    auto steel = ReadUserSteelFile(programFolder);
    if (!steel)
        return platform::Status::failure(steel.error());
    d.SteelName = steel->name;
    d.YieldStrength = steel->fyb;
    d.UltimateStrength = steel->fu;
    return {};
}

namespace {

/// The save's refusal of a strength box: a text that is no number was said by its reading, a
/// number beyond a real gets the strength's range.
platform::Status
refusedForSave(const std::optional<float> &read, const char *rangeText, MessageBoxes &boxes)
{
    if (read)
        boxes.show(kProgramTitle, rangeText, MessageIcon::None);
    return platform::Status::failure(read ? rangeText : "brak liczby");
}

/// A strength box as the save and OK read it: an empty box holds no strength, and 0 lies outside
/// every strength's range, so it comes as infinity for the range's one refusal instead of the
/// warning that 0 is taken, which the refusal would follow at once.
std::optional<float> readStrength(std::string_view text, const char *what, MessageBoxes &boxes)
{
    if (text.empty() || text == " ")
        return std::numeric_limits<float>::infinity();
    return ReadTypedNumber(text, what, boxes);
}

} // namespace

platform::Status SaveUserSteel(DesignData &d,
                               std::string_view name,
                               std::string_view fybText,
                               std::string_view fuText,
                               const std::string &programFolder,
                               MessageBoxes &boxes)
{
    // A text that is no number, or an empty box, is refused before anything is written:
    // Istal.txt would keep a strength nobody typed.
    const std::optional<float> fyb = readStrength(fybText, kFybWhat, boxes);
    if (!fyb || !std::isfinite(*fyb))
        return refusedForSave(fyb, kFybRangeText, boxes);
    const std::optional<float> fu = readStrength(fuText, kFuWhat, boxes);
    if (!fu || !std::isfinite(*fu))
        return refusedForSave(fu, kFuRangeText, boxes);
    d.SteelName = std::string(name);
    d.YieldStrength = *fyb;
    d.UltimateStrength = *fu;
    platform::Status written =
        WriteUserSteelFile(programFolder, {d.SteelName, d.YieldStrength, d.UltimateStrength});
    if (!written)
        boxes.show("UWAGA!",
                   "Nie można zapisać pliku Istal.txt:\r\n" + written.error(),
                   MessageIcon::Critical);
    return written;
}

bool AcceptUserSteel(DesignData &d,
                     std::string_view name,
                     std::string_view fybText,
                     std::string_view fuText,
                     MessageBoxes &boxes)
{
    // fyb = 0 would later divide by zero (epsilon = sqrt(235 / fyb)), a tiny fyb gives an
    // infinite epsilon, a huge one infinite resistances. A number beyond a real is infinite and
    // so outside its range too.
    const std::optional<float> fyb = readStrength(fybText, kFybWhat, boxes);
    if (!fyb)
        return false;
    if (!(*fyb >= kMinUserStrength && *fyb <= kMaxUserFyb)) {
        boxes.show(kProgramTitle, kFybRangeText, MessageIcon::None);
        return false;
    }
    const std::optional<float> fu = readStrength(fuText, kFuWhat, boxes);
    if (!fu)
        return false;
    if (!(*fu >= kMinUserStrength && *fu <= kMaxUserFu)) {
        boxes.show(kProgramTitle, kFuRangeText, MessageIcon::None);
        return false;
    }
    if (!(*fyb < *fu)) {
        boxes.show(kProgramTitle, kFybBelowFuText, MessageIcon::None);
        return false;
    }
    // Taken only now, so a refused text never stands in the design data.
    d.SteelName = std::string(name);
    d.YieldStrength = *fyb;
    d.UltimateStrength = *fu;
    return true;
}

bool isUserSteelKeyAccepted(char32_t key)
{
    if (key < 0x20 || key == 0x7F)
        return true;
    return (key >= U'0' && key <= U'9') || key == U'-' || key == U'+' || key == U'.' || key == U',';
}

} // namespace lm::design
