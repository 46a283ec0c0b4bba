#pragma once

#include <cstddef>
#include <string>

namespace lm::platform {

/// Every way a file or a process can fail has its one Polish wording here. The platform's reasons
/// are made of them, and every message a window shows carries those reasons as they are, so no
/// system text in English reaches the engineer whatever the locale.

/// A system error number in Polish, from our own table (never the C library's text, which
/// follows the locale and is English under "C").
std::string systemErrorText(int error);

/// What went wrong with a file.
enum class FileFailure {
    Missing,      ///< "brak pliku P"
    Folder,       ///< a folder stands where the file should be
    Device,       ///< a device stands there
    Fifo,         ///< a FIFO stands there
    NotPlain,     ///< something else that is no plain file
    ReadOnly,     ///< the file may not be written
    Open,         ///< it could not be opened (the error number says why)
    Examine,      ///< its kind or size could not be learnt
    Read,         ///< reading it failed
    Create,       ///< a new file could not be made
    Write,        ///< writing it failed
    Flush,        ///< its data could not be brought to the disk
    Replace,      ///< the file written aside could not take the old one's place
    ReadLink,     ///< a symbolic link could not be read
    LinkLoop,     ///< too many symbolic links in a row
    CreateFolder, ///< a folder could not be made
};

/// The Polish reason for `failure` of the file at `path`; `error` is the system error number
/// where one applies (0: none). An empty path gives the wording without a name ("brak pliku").
std::string fileFailureText(FileFailure failure, const std::string &path, int error = 0);

/// The same for a file written through a chain of symbolic links: named by `path`, the name the
/// program knows the file by, followed by where the chain ends, `target`, when it is another
/// file ("w miejscu pliku P jest urządzenie (dowiązanie do /dev/full)").
std::string linkedFileFailureText(FileFailure failure,
                                  const std::string &path,
                                  const std::string &target,
                                  int error = 0);

/// The same failure told without its sentence and the file's name, for a message that says both
/// itself: the error number's wording where there is one ("brak miejsca na dysku"), else what
/// stands in the file's place ("w miejscu pliku jest folder").
std::string fileFailureCause(FileFailure failure, int error = 0);

/// The same for a file reached through a chain of symbolic links: where the chain ends, `target`,
/// another file than the one it starts at, told after the cause ("brak miejsca na dysku;
/// dowiązanie do /mnt/dane/LME.wyd"), so a message that names the file itself tells the link as
/// the whole reason does.
std::string linkedFileFailureCause(FileFailure failure, const std::string &target, int error = 0);

/// The reason for a file above the `limit` bytes its reader takes ("plik P jest większy niż …").
std::string fileTooLargeText(const std::string &path, std::size_t limit);

/// The reason for a file of more than `limit` lines, where its reader takes no more.
std::string fileTooManyLinesText(const std::string &path, std::size_t limit);

/// The reason for a file that grew beyond `limit` bytes while it was read.
std::string fileGrewText(const std::string &path, std::size_t limit);

/// `count` with its noun in the Polish form the number takes: `one` for 1, `few` for 2-4 (not
/// 12-14) and their like, `many` for the rest ("1 wiersz", "64 wiersze", "79 wierszy").
std::string countText(std::size_t count, const char *one, const char *few, const char *many);

/// What went wrong with a child program.
enum class ProcessFailure {
    NotAbsolute, ///< the program is not named by a full path
    Start,       ///< it could not be started
    Wait,        ///< its end could not be waited for
};

/// The Polish reason for `failure` of the program at `program`, with the error number as above.
std::string processFailureText(ProcessFailure failure, const std::string &program, int error = 0);

} // namespace lm::platform
