/*
 * Puts failed file and process operations into Polish, from fixed sentences and a table of error
 * numbers. A file failure goes through one switch that returns its sentence and, apart from it,
 * the error number's wording; the full text joins the two, and the variant for links puts the
 * link's target into the same parenthesis. The functions that tell only the cause drop the
 * sentence where an error number can speak for itself. Nothing here reads errno or keeps state:
 * callers pass the number in.
 */
#include "failure_text.h"

#include <cerrno>
#include <utility>

namespace lm::platform {

namespace {

/// " P" for a path, nothing for none, so one wording serves a message that names its file
/// elsewhere as well.
std::string named(const std::string &path)
{
    return path.empty() ? std::string() : " " + path;
}

/// A failure's wording in its two parts: the sentence with the file's name, and the error
/// number's wording that ends it in parentheses where it has one. Kept apart, so that what a
/// link adds goes into that parenthesis without a second list of which wordings have one.
struct Wording
{
    std::string sentence;
    std::string why; ///< empty: the sentence ends in no error number's wording

    std::string text() const { return why.empty() ? sentence : sentence + " (" + why + ")"; }
};

/// `sentence` ended by the wording of `error` (0: none).
Wording because(std::string sentence, int error)
{
    // 0 has to stay out of systemErrorText, which would word it as a numbered system error; left
    // empty, `why` makes text() print no parentheses.
    return {std::move(sentence), error == 0 ? std::string() : systemErrorText(error)};
}

// Kinds that are a finding in themselves, such as a folder in the way, drop `error`; the others
// hand it to because(). The switch has no default, so a compiler that warns about unhandled
// enumerators can point at a new one; the return after it serves a value outside the enumeration.
Wording fileFailureWording(FileFailure failure, const std::string &path, int error)
{
    const std::string p = named(path);
    switch (failure) {
    case FileFailure::Missing:
        return {"brak pliku" + p, {}};
    case FileFailure::Folder:
        return {"w miejscu pliku" + p + " jest folder", {}};
    case FileFailure::Device:
        return {"w miejscu pliku" + p + " jest urządzenie", {}};
    case FileFailure::Fifo:
        return {"w miejscu pliku" + p + " jest potok (FIFO)", {}};
    case FileFailure::NotPlain:
        return {path.empty() ? "to nie jest zwykły plik" : path + " nie jest zwykłym plikiem", {}};
    case FileFailure::ReadOnly:
        return {"plik" + p + " jest tylko do odczytu", {}};
    case FileFailure::Open:
        // The two everyday causes read as what they are, without the error number's wording.
        if (error == ENOENT)
            return {"brak pliku" + p, {}};
        if (error == EACCES)
            return {"brak uprawnień do pliku" + p, {}};
        return because("nie można otworzyć pliku" + p, error);
    case FileFailure::Examine:
        return because("nie można sprawdzić pliku" + p, error);
    case FileFailure::Read:
        return because("błąd odczytu pliku" + p, error);
    case FileFailure::Create:
        return because("nie można utworzyć pliku" + p, error);
    case FileFailure::Write:
        return because("nie można zapisać pliku" + p, error);
    case FileFailure::Flush:
        return because("nie można dokończyć zapisu pliku" + p, error);
    case FileFailure::Replace:
        return because("nie można zastąpić pliku" + p + " nową treścią", error);
    case FileFailure::ReadLink:
        return because("nie można odczytać dowiązania symbolicznego" + p, error);
    case FileFailure::LinkLoop:
        return {"zbyt wiele poziomów dowiązań symbolicznych:" + p, {}};
    case FileFailure::CreateFolder:
        return because("nie można utworzyć folderu" + p, error);
    }
    return because("nieznany błąd pliku" + p, error);
}

/// What a failure's wording tells last when the file was reached through links: where they lead.
std::string linkNote(const std::string &target)
{
    return "dowiązanie do " + target;
}

// Takes the largest unit that divides the size exactly, so a limit is not rounded: 67108864 gives
// "64 MiB", 1572864 is no whole number of MiB and gives "1536 KiB", 1500 gives "1500 B". The `>=`
// tests keep 0, which both units divide, at "0 B".
std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t kKiB = 1024;
    constexpr std::size_t kMiB = kKiB * kKiB;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0)
        return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " B";
}

} // namespace

// A number without a case still gets a Polish text that carries the number, so the result is not
// empty. A name that shares its value with a listed one, as EWOULDBLOCK does with EAGAIN on Linux,
// cannot have a case of its own.
std::string systemErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return "nie ma takiego pliku ani folderu";
    case EACCES:
        return "brak uprawnień";
    case EPERM:
        return "operacja niedozwolona";
    case EROFS:
        return "system plików tylko do odczytu";
    case ENOSPC:
        return "brak miejsca na dysku";
    case EDQUOT:
        return "przekroczony przydział miejsca na dysku";
    case EFBIG:
        return "plik jest zbyt duży";
    case EISDIR:
        return "to jest folder";
    case ENOTDIR:
        return "część ścieżki nie jest folderem";
    case ELOOP:
        return "zbyt wiele poziomów dowiązań symbolicznych";
    case ENAMETOOLONG:
        return "zbyt długa nazwa pliku";
    case EMFILE:
    case ENFILE:
        return "zbyt wiele otwartych plików";
    case EIO:
        return "błąd wejścia-wyjścia";
    case EEXIST:
        return "plik już istnieje";
    case ENOTEMPTY:
        return "folder nie jest pusty";
    case EBUSY:
        return "zasób jest zajęty";
    case ETXTBSY:
        return "plik programu jest w użyciu";
    case EXDEV:
        return "inny system plików";
    case ENOEXEC:
        return "nieprawidłowy format pliku programu";
    case E2BIG:
        return "zbyt długa lista argumentów";
    case ENOMEM:
        return "brak pamięci";
    case EAGAIN:
        return "zasób chwilowo niedostępny";
    case ECHILD:
        return "brak procesu potomnego";
    case EINTR:
        return "przerwane wywołanie systemowe";
    case EINVAL:
        return "nieprawidłowy argument";
    case ENXIO:
        return "brak urządzenia lub adresu";
    case ENODEV:
        return "brak urządzenia";
    case EFAULT:
        return "nieprawidłowy adres";
    case EBADF:
        return "nieprawidłowy deskryptor pliku";
    default:
        return "błąd systemowy nr " + std::to_string(error);
    }
}

std::string fileFailureText(FileFailure failure, const std::string &path, int error)
{
    return fileFailureWording(failure, path, error).text();
}

// The link's note goes into `why` before text() sets the parentheses. Write with ENOSPC on P
// leading to T gives "nie można zapisać pliku P (brak miejsca na dysku; dowiązanie do T)"; for
// Folder `why` starts empty and the note stands there alone. When `target` equals `path` no note
// is added.
std::string linkedFileFailureText(FileFailure failure,
                                  const std::string &path,
                                  const std::string &target,
                                  int error)
{
    Wording wording = fileFailureWording(failure, path, error);
    if (target == path)
        return wording.text();
    // One parenthesis holds both the error number's wording and where the link leads.
    wording.why = wording.why.empty() ? linkNote(target) : wording.why + "; " + linkNote(target);
    return wording.text();
}

// For the first six kinds the finding is the cause, so `error` is ignored even when given. Most
// others answer with the number's wording alone: Read with EIO gives "błąd wejścia-wyjścia", while
// Read with 0 falls back on "błąd odczytu pliku".
std::string fileFailureCause(FileFailure failure, int error)
{
    switch (failure) {
    case FileFailure::Missing:
    case FileFailure::Folder:
    case FileFailure::Device:
    case FileFailure::Fifo:
    case FileFailure::NotPlain:
    case FileFailure::ReadOnly:
        return fileFailureText(failure, "");
    case FileFailure::LinkLoop:
        // Written out because this kind's sentence puts a colon before the path, which would be
        // left hanging with no path after it.
        return "zbyt wiele poziomów dowiązań symbolicznych";
    default:
        break;
    }
    return error == 0 ? fileFailureText(failure, "") : systemErrorText(error);
}

std::string linkedFileFailureCause(FileFailure failure, const std::string &target, int error)
{
    // There is no path here to compare with `target`, so the note is added each time; call this
    // only when a link was followed.
    return fileFailureCause(failure, error) + "; " + linkNote(target);
}

std::string fileTooLargeText(const std::string &path, std::size_t limit)
{
    return "plik" + named(path) + " jest większy niż " + sizeText(limit);
}

// 22 ends in 2 and its last two digits are 22, so it takes `few`; 12 and 112 both end in 12 and
// take `many`. Only 1 itself takes `one`: 21 takes `many`, as does 0.
std::string countText(std::size_t count, const char *one, const char *few, const char *many)
{
    const std::size_t units = count % 10;
    const std::size_t tens = count % 100;
    const char *noun = count == 1                                             ? one
                       : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few
                                                                              : many;
    return std::to_string(count) + " " + noun;
}

std::string fileTooManyLinesText(const std::string &path, std::size_t limit)
{
    return "plik" + named(path) + " ma więcej wierszy niż " + std::to_string(limit);
}

std::string fileGrewText(const std::string &path, std::size_t limit)
{
    return "plik" + named(path) + " urósł podczas odczytu ponad " + sizeText(limit);
}

std::string processFailureText(ProcessFailure failure, const std::string &program, int error)
{
    switch (failure) {
    case ProcessFailure::NotAbsolute:
        return "ścieżka programu " + program + " nie jest bezwzględna";
    case ProcessFailure::Start:
        return because("nie można uruchomić programu " + program, error).text();
    case ProcessFailure::Wait:
        // waitForProcessExit knows only a process id and passes an empty name; named() then leaves
        // no trailing space.
        return because("nie można zaczekać na zakończenie programu" + named(program), error).text();
    }
    return because("nieznany błąd programu " + program, error).text();
}

} // namespace lm::platform
