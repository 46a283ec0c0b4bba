#include "failure_text.h"

#include <cerrno>

namespace lm::platform {

namespace {

/// " P" for a path, nothing for none, so one wording serves a message that names its file
/// elsewhere as well.
std::string named(const std::string &path)
{
    return path.empty() ? std::string() : " " + path;
}

/// " (why)" for an error number, nothing for none.
std::string because(int error)
{
    return error == 0 ? std::string() : " (" + systemErrorText(error) + ")";
}

/// Whether the wording of `failure` with `error` ends in the error number's " (why)".
bool endsInCause(FileFailure failure, int error)
{
    switch (failure) {
    case FileFailure::Open:
        return error != 0 && error != ENOENT && error != EACCES;
    case FileFailure::Examine:
    case FileFailure::Read:
    case FileFailure::Create:
    case FileFailure::Write:
    case FileFailure::Flush:
    case FileFailure::Replace:
    case FileFailure::ReadLink:
    case FileFailure::CreateFolder:
        return error != 0;
    case FileFailure::Missing:
    case FileFailure::Folder:
    case FileFailure::Device:
    case FileFailure::Fifo:
    case FileFailure::NotPlain:
    case FileFailure::ReadOnly:
    case FileFailure::LinkLoop:
        break;
    }
    return false;
}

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
    const std::string p = named(path);
    switch (failure) {
    case FileFailure::Missing:
        return "brak pliku" + p;
    case FileFailure::Folder:
        return "w miejscu pliku" + p + " jest folder";
    case FileFailure::Device:
        return "w miejscu pliku" + p + " jest urządzenie";
    case FileFailure::Fifo:
        return "w miejscu pliku" + p + " jest potok (FIFO)";
    case FileFailure::NotPlain:
        return path.empty() ? "to nie jest zwykły plik" : path + " nie jest zwykłym plikiem";
    case FileFailure::ReadOnly:
        return "plik" + p + " jest tylko do odczytu";
    case FileFailure::Open:
        // The two everyday causes read as what they are, without the error number's wording.
        if (error == ENOENT)
            return "brak pliku" + p;
        if (error == EACCES)
            return "brak uprawnień do pliku" + p;
        return "nie można otworzyć pliku" + p + because(error);
    case FileFailure::Examine:
        return "nie można sprawdzić pliku" + p + because(error);
    case FileFailure::Read:
        return "błąd odczytu pliku" + p + because(error);
    case FileFailure::Create:
        return "nie można utworzyć pliku" + p + because(error);
    case FileFailure::Write:
        return "nie można zapisać pliku" + p + because(error);
    case FileFailure::Flush:
        return "nie można dokończyć zapisu pliku" + p + because(error);
    case FileFailure::Replace:
        return "nie można zastąpić pliku" + p + " nową treścią" + because(error);
    case FileFailure::ReadLink:
        return "nie można odczytać dowiązania symbolicznego" + p + because(error);
    case FileFailure::LinkLoop:
        return "zbyt wiele poziomów dowiązań symbolicznych:" + p;
    case FileFailure::CreateFolder:
        return "nie można utworzyć folderu" + p + because(error);
    }
    return "nieznany błąd pliku" + p + because(error);
}

std::string linkedFileFailureText(FileFailure failure,
                                  const std::string &path,
                                  const std::string &target,
                                  int error)
{
    std::string text = fileFailureText(failure, path, error);
    if (target == path)
        return text;
    const std::string note = "dowiązanie do " + target;
    // One parenthesis holds both the error number's wording and where the link leads.
    if (endsInCause(failure, error)) {
        text.insert(text.size() - 1, "; " + note);
        return text;
    }
    return text + " (" + note + ")";
}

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
        return "zbyt wiele poziomów dowiązań symbolicznych";
    default:
        break;
    }
    return error == 0 ? fileFailureText(failure, "") : systemErrorText(error);
}

std::string fileTooLargeText(const std::string &path, std::size_t limit)
{
    return "plik" + named(path) + " jest większy niż " + sizeText(limit);
}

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
        return "nie można uruchomić programu " + program + because(error);
    case ProcessFailure::Wait:
        return "nie można zaczekać na zakończenie programu" + named(program) + because(error);
    }
    return "nieznany błąd programu " + program + because(error);
}

} // namespace lm::platform
