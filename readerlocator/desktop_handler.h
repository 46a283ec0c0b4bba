#pragma once

#include "platform/text_file.h"
#include "readerlocator/locator_environment.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm::locator {

/// The arguments of a desktop entry's Exec value: the key file's escapes (\s \n \t \r \\) first,
/// then the Exec quoting (double quotes, inside them \" \` \$ \\). Nothing when the quoting is
/// broken. Field codes stay as they are.
std::optional<std::vector<std::string>> splitExecArguments(std::string_view exec);

/// The program of an Exec value that is a program and field codes only ("evince %U"), with "%%"
/// turned into "%". Nothing when the value carries arguments of its own ("flatpak run x %U"): a
/// bare program path could not start such a handler as its entry means.
std::optional<std::string> execProgram(std::string_view exec);

/// The most the locator takes from one key file (a mimeapps.list or a desktop entry): the
/// largest of them hold a few hundred lines, some tens of KB, with every translation.
inline constexpr platform::TextBounds kKeyFileBounds{std::size_t{1024} * 1024, 32768};

/// The mimeapps.list files in the order the XDG MIME applications rules give them, the
/// desktop-specific ones ($desktop-mimeapps.list for each name of XDG_CURRENT_DESKTOP) first in
/// each folder. Only existing files are listed.
struct MimeAppsFile
{
    std::string path;
    bool desktopSpecific = false;
};

std::vector<MimeAppsFile> mimeAppsFiles(const LocatorEnvironment &env);

/// The folders that hold desktop entries: $XDG_DATA_HOME/applications, then
/// $XDG_DATA_DIRS/applications, each ending in "/".
std::vector<std::string> applicationFolders(const LocatorEnvironment &env);

/// The full path of the program that opens files of `mimeType` by the desktop's settings: the
/// first installed, valid entry among the defaults of the mimeapps.list files, else among their
/// added associations, else among the entries that list the type themselves, in the order of
/// their ids (removed associations respected). Its program is found through PATH when the entry
/// names it bare.
std::optional<std::string> findMimeHandlerProgram(const LocatorEnvironment &env,
                                                  std::string_view mimeType);

} // namespace lm::locator
