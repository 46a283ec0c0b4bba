/*
 * Runs the external print engine once as a child process and turns what it leaves into a user
 * message. The run yields an EngineRun filled step by step: started, then the exit status, then
 * the two numbers of the result file; a step that fails leaves the later fields at their defaults.
 * The message function reads those fields in the same order, so the first step that failed decides
 * the text. Folder strings are joined to file names as they are, so each must already end in a
 * slash.
 */
#include "app/report/print_engine_run.h"

#include "platform/atomic_file.h"
#include "platform/process.h"
#include "printengine/renderer.h"

#include <charconv>

namespace lm::report {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Takes one integer off the front of `text` and moves the view past it, so that a second call
// finds the next number. No digits, or a number beyond the range of int, gives nothing.
std::optional<int> takeInteger(std::string_view &text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    int value = 0;
    const char *first = text.data();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over by
    // hand.
    if (!text.empty() && text.front() == '+')
        ++first;
    auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || ptr == first)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(ptr - text.data()));
    return value;
}

// The first line of a message, by job. The switch has no default, so compilers that check enum
// switches can point out a job added without a text.
std::string jobWhat(EngineJob job)
{
    switch (job) {
    case EngineJob::Preview:
        return "Nie udało się przygotować podglądu raportu.";
    case EngineJob::DefaultPrinter:
    case EngineJob::PrintDialog:
        return "Nie udało się wydrukować raportu.";
    case EngineJob::EmfPages:
        return "Nie udało się zapisać raportu w plikach EMF.";
    }
    return {};
}

/// Why, by the engine's result code.
std::string resultReason(EngineJob job, int i_ret, const PrintEngineFolders &folders)
{
    namespace r = print::result;
    switch (i_ret) {
    case r::kCancelled:
        // Only a preview or a default-printer job gets here with this code: engineFailureMessage
        // returns earlier for the two jobs that open a dialog.
        return job == EngineJob::Preview ? "Nie można utworzyć metapliku podglądu."
                                         : "Program drukujący nie wykonał zadania.";
    case r::kMainFileNotOpen:
    case r::kCannotOpenCommandFile:
        return "Program drukujący nie może otworzyć pliku poleceń druku:\r\n"
               + folders.programFolder + "LME.wyd";
    case r::kPrintDialogFailed:
        return "Nie można otworzyć okna wyboru drukarki.";
    case r::kCannotCreateOutput:
        return job == EngineJob::EmfPages  ? "Nie można utworzyć pliku EMF."
               : job == EngineJob::Preview ? "Nie można utworzyć metapliku podglądu."
                                           : "Nie można utworzyć wydruku.";
    case r::kCannotCreatePage:
        return "Nie można utworzyć pliku EMF kolejnej strony.";
    case r::kCannotStartDocument:
        return "Drukarka nie przyjęła wydruku.";
    case r::kNoDefaultPrinter:
        return "Nie ma drukarki domyślnej albo nie można jej otworzyć.\r\n"
               "Ustaw drukarkę domyślną w systemie albo drukuj przez okno wyboru drukarki.";
    case r::kCannotFinishOutput:
        // The + binds tighter than the ?:, so the folder is added to the preview's text alone.
        return job == EngineJob::Preview ? "Nie można zapisać metapliku podglądu w folderze "
                                           "tymczasowym:\r\n"
                                               + folders.temporaryFolder
                                         : "Nie można dokończyć wydruku ani zapisu ostatniej "
                                           "strony.";
    case r::kSaveDialogFailed:
        return "Nie można otworzyć okna zapisu pliku.";
    case r::kHeaderTooTall:
        return "Nagłówek strony nie zostawia miejsca na treść raportu; wydrukowano strony "
               "gotowe do tej chwili.";
    case r::kItemNeverFits:
        return "Fragment raportu nie mieści się na żadnej stronie; wydrukowano strony gotowe do "
               "tej chwili.";
    case r::kCommandOutOfRange:
        return "Plik poleceń druku zawiera liczbę spoza zakresu, z którym pracuje program "
               "drukujący; wydrukowano strony gotowe do tej chwili:\r\n"
               + folders.programFolder + "LME.wyd, " + folders.programFolder + "LME1.wyd";
    case r::kNoJobFile:
        return "Program drukujący nie znalazł pliku zadania:\r\n" + folders.programFolder
               + kJobFileName;
    case r::kBadJobFile:
        return "Plik zadania jest niepełny:\r\n" + folders.programFolder + kJobFileName;
    // A code without a text of its own is still reported, by its number.
    default:
        return "Program drukujący zakończył zadanie z kodem błędu " + std::to_string(i_ret) + ".";
    }
}

} // namespace

std::string enginePath(const PrintEngineFolders &folders)
{
    return folders.engineFolder + kEngineProgramName;
}

// The calls must stay in this order, as each consumes its number: "           1           3" gives
// {1, 3}. Whatever follows the second number is ignored, a line end included; one number alone
// gives nothing.
std::optional<std::pair<int, int>> parseResultFileLine(std::string_view text)
{
    const std::optional<int> i_ret = takeInteger(text);
    if (!i_ret)
        return std::nullopt;
    const std::optional<int> pages = takeInteger(text);
    if (!pages)
        return std::nullopt;
    return std::pair{*i_ret, *pages};
}

EngineRun RunPrintEngine(const PrintEngineFolders &folders, const ProcessWait &wait)
{
    EngineRun run;
    // An earlier run's result must never be read as this one's.
    const std::string resultPath = folders.programFolder + kResultFileName;
    platform::removeFile(resultPath);

    platform::ProcessRequest request;
    request.program = enginePath(folders);
    request.arguments = {folders.programFolder + kJobFileName};
    request.style = platform::WindowStyle::Hidden;
    // Without a temporary folder the request names no TMPDIR at all, rather than an empty one.
    if (!folders.temporaryFolder.empty())
        request.environment = {{"TMPDIR", folders.temporaryFolder}};
    platform::Result<pid_t> pid = platform::startProcess(request);
    if (!pid) {
        run.failure = pid.error();
        return run;
    }
    // Set before the wait, so that a failed wait is not reported as an engine that could not be
    // started.
    run.started = true;
    platform::Result<int> status = wait ? wait(*pid) : platform::waitForProcessExit(*pid);
    if (!status) {
        run.failure = status.error();
        return run;
    }
    run.exitStatus = *status;
    // Read whatever the exit status was. A file that is missing or does not parse is no failure
    // here: i_ret stays empty, and engineFailureMessage reports that.
    if (platform::Result<std::string> bytes =
            platform::readFileBytes(resultPath, kResultFileMaxBytes)) {
        if (auto line = parseResultFileLine(*bytes)) {
            run.i_ret = line->first;
            run.pageCounter = line->second;
        }
    }
    return run;
}

std::optional<design::Message>
engineFailureMessage(EngineJob job, const EngineRun &run, const PrintEngineFolders &folders)
{
    using design::MessageIcon;
    auto message = [&](std::string why, MessageIcon icon = MessageIcon::Critical) {
        return design::Message{
            kReportMessageTitle, jobWhat(job) + "\r\n" + why, icon, design::MessageButtons::Ok};
    };
    if (!run.started)
        return message("Nie można uruchomić programu drukującego:\r\n" + enginePath(folders));
    // A failed wait is recognised by its non-empty failure text. That text stays in the run for
    // the caller; the message does not quote it.
    if (!run.failure.empty())
        return message("Nie można zaczekać na zakończenie programu drukującego.");
    if (!run.i_ret) {
        return message("Program drukujący zakończył pracę (kod " + std::to_string(run.exitStatus)
                       + ") bez pliku wyników:\r\n" + folders.programFolder + kResultFileName);
    }
    const int i_ret = *run.i_ret;
    // A cancelled print or save dialog is the user's own choice.
    if (i_ret == print::result::kCancelled
        && (job == EngineJob::PrintDialog || job == EngineJob::EmfPages))
        return std::nullopt;
    // Success needs both signs: result 1 with exit status 0 gives no message, while result 1 with
    // exit status 139 goes on to the message below, which names 139.
    if (i_ret > 0 && run.exitStatus == 0)
        return std::nullopt;
    if (i_ret > 0)
        return message("Program drukujący zakończył pracę z kodem " + std::to_string(run.exitStatus)
                       + ".");
    // Only zero or negative results are left here. A missing default printer is something the user
    // can put right, so it gets the milder icon.
    return message(resultReason(job, i_ret, folders),
                   i_ret == print::result::kNoDefaultPrinter ? MessageIcon::Exclamation
                                                             : MessageIcon::Critical);
}

} // namespace lm::report
