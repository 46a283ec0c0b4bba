#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "platform/result.h"
#include "platform/text_file.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm::design {

inline constexpr const char *kSettingsFileName = "LM.cfg";
/// A settings file that could not be read is kept under this name.
inline constexpr const char *kBadSettingsFileName = "LM.cfg.bad";
inline constexpr int kSettingsLineCount = 65;
/// The most the settings file's reader takes: the file holds 65 short lines, about 2.4 KB.
inline constexpr platform::TextBounds kSettingsFileBounds{std::size_t{64} * 1024, 1024};

/// The main window's controls that `SaveSettings` reads, as their values.
struct SettingsBoxes
{
    /// My per scheme s: end 1 in element s - 1, end 2 in s + 5, span in s + 11.
    std::array<std::string, 18> Text6;
    /// Braced-segment moments per scheme s: end A in element s - 1, end B in s + 5.
    std::array<std::string, 12> Text13;
    /// Selected position of the steel list `cmbStal` (0..35); nothing when none is selected.
    std::optional<int> cmbStal;
    /// The support check box.
    bool chkSpraw_podp = false;
};

/// What `LoadSettings` sets in the main window besides the design data.
struct WindowSettings
{
    bool chkSpraw_podp = false; ///< the support check box
    Int16 bracingState = 0;     ///< the window's own copy of `Stezenia`
};

/// Where the settings came from at start-up.
enum class SettingsSource {
    File,          ///< the program folder's LM.cfg
    InstalledFile, ///< the first settings file installed with the program
    BuiltIn        ///< neither could be read: the same values, built into the program
};

struct LoadedSettings
{
    WindowSettings window;
    SettingsSource source = SettingsSource::File;
};

/// The boxes as start-up fills them from the design data (the moments with "####0.00", the
/// steel list at `Nrstali`): what an exit straight after start-up saves.
SettingsBoxes settingsBoxesShowing(const DesignData &d, bool chkSpraw_podp);

/// The 65 lines of LM.cfg (UTF-8, without line ends). Before line 43 `Nrstali` takes the steel
/// list's selection. The My values and the braced-segment moments come from their boxes as
/// ParseNumber reads them, silently: a box that holds no number, or one beyond a 32-bit real,
/// writes its field's value instead. Fails, with a Polish reason, when `Nrstali` lies outside
/// 1..36.
platform::Result<std::vector<std::string>> composeSettingsLines(DesignData &d,
                                                                const SettingsBoxes &controls);

/// Before the settings are saved, a box whose value LM.cfg keeps from the design data (a
/// dimension, a load, the length, ...) hands over what the user typed since the field was last
/// taken: a text other than the field as `pattern` shows it, that reads as a number, replaces the
/// field. The box is read silently: an unchanged text, or one that is no number, keeps the field
/// as the design data holds it. Acceptance still checks every value before it is computed with.
void TakeTypedValue(float &field, std::string_view text, std::string_view pattern);
/// The same for a 16-bit whole number of 0..32767 (a length or a spacing in mm), shown in
/// general form.
void TakeTypedValue(Int16 &field, std::string_view text);

/// Writes `programFolder` + "LM.cfg" whole (code page 1250, CR LF). A refusal or a failed
/// write is shown as a critical message; the old file then stays as it was. The file written
/// always reads back: a line the next start could not read (a scaled value beyond a 32-bit
/// real, a text holding a line break) keeps the text it has in the file now (or, when that file
/// does not read, the first settings' line), and one exclamation message names the lines.
platform::Status SaveSettings(DesignData &d,
                              const SettingsBoxes &controls,
                              const std::string &programFolder,
                              MessageBoxes &boxes);

/// Reads the settings in `path` into `d`. Lines 39 and 40 go through ParseNumber (its warnings
/// to `boxes`, 0 taken). A missing file, fewer than 65 lines, a number item that is not a number
/// or does not fit its field (16-bit integers, `Nrstali` 1..36, `ResultLanguage` 0..4) fails
/// with a Polish reason and leaves `d` as it was.
platform::Result<WindowSettings>
ReadSettingsFile(const std::string &path, DesignData &d, MessageBoxes &boxes);

/// Start-up's read of `programFolder` + "LM.cfg". When it cannot be read, the file (if any) is
/// kept as "LM.cfg.bad", the first settings file installed in `contentFolder` is read instead
/// (or, failing that, the same values built in), and one exclamation message says so.
LoadedSettings LoadSettings(DesignData &d,
                            const std::string &programFolder,
                            const std::string &contentFolder,
                            MessageBoxes &boxes);

/// The input of the first settings file installed with the program: a lipped channel 200x70x20,
/// t = 2, r = 3, steel S350GD (grade 24), L = 6000 mm, one load scheme with a span moment.
void SetFirstSettings(DesignData &d);

} // namespace lm::design
