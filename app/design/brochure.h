#pragma once

#include "app/design/message_box.h"

#include <string>
#include <string_view>

namespace lm::design {

/// The brochure below the program folder, and the locator program beside the main program.
inline constexpr const char *kBrochureRelativePath = "Opis/BroszuraLME.pdf";
inline constexpr const char *kLocatorProgram = "seekview";
inline constexpr const char *kBrochureMessageTitle = "Broszura";

/// The first text item of a line as the reader-path file is read: leading blanks skipped; an
/// item that begins with a double quote ends at the next one (quotes dropped), any other ends
/// before the first comma or at the end of the line.
std::string readTextItem(std::string_view line);

/// The brochure button's click. Starts `programFolder` + "seekview" by its full path with
/// TMPDIR = `temporaryFolder` and waits; reads the reader's path from `temporaryFolder` +
/// "FORT.99" (deleted first, so an earlier run's answer is never taken); starts that reader with
/// the brochure's full path as its one argument and waits until the reader ends. Every failure
/// (no brochure, no locator, no answer, no registered reader, a reader that does not exist, does
/// not start or ends with a failure status) is told in a Polish message naming the brochure, so
/// it can be opened by hand. Both folders may end in "/" or not. True when the reader was started
/// and ended well.
bool openBrochure(const std::string &programFolder,
                  const std::string &temporaryFolder,
                  MessageBoxes &messages);

} // namespace lm::design
