#pragma once

// The report's road to the print engine: imprima started by its full path with the job file as
// its one argument, waited for, and its outcome (exit status and W_X.TXT) read back, so that no
// failure of a preview, a printout or an EMF export goes unseen.

#include "app/design/message_box.h"
#include "platform/result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace lm::report {

inline constexpr const char *kEngineProgramName = "imprima";
inline constexpr const char *kJobFileName = "W_KK.txt";
inline constexpr const char *kResultFileName = "W_X.TXT";
/// The most the report takes from the result file: one line of two numbers.
inline constexpr std::size_t kResultFileMaxBytes = 4096;

/// Where the engine run happens; every folder ends in "/".
struct PrintEngineFolders
{
    std::string engineFolder;  ///< the folder of the program's executables, imprima among them
    std::string programFolder; ///< W_KK.txt, the command files; W_X.TXT comes back here
    std::string
        temporaryFolder; ///< the session's: the engine's TMPDIR, where it leaves the preview
};

/// What one engine run left.
struct EngineRun
{
    bool started = false;
    std::string failure;      ///< why imprima could not be started or waited for
    int exitStatus = -1;      ///< 128 + signal when it was killed
    std::optional<int> i_ret; ///< from W_X.TXT; empty when the run wrote none
    int pageCounter = 0;
};

/// Waits until the process ends and returns its exit status; the windowed program waits with its
/// window repainting, the tests and the driver block.
using ProcessWait = std::function<platform::Result<int>(pid_t)>;

/// The full path of imprima in `engineFolder`.
std::string enginePath(const PrintEngineFolders &folders);

/// RunPrintEngine: removes the W_X.TXT of an earlier run, starts imprima by its full path with
/// the job file's full path as its one argument (no shell, window hidden, TMPDIR the session's
/// folder), waits with `wait` (empty: a blocking wait) and reads its exit status and W_X.TXT.
EngineRun RunPrintEngine(const PrintEngineFolders &folders, const ProcessWait &wait = {});

/// W_X.TXT's one line: i_ret and the page counter (two integers, each in 12 columns).
std::optional<std::pair<int, int>> parseResultFileLine(std::string_view text);

/// What the engine was asked to do, for the message that says what failed.
enum class EngineJob {
    Preview,        ///< the picture of the report window (kod 3)
    DefaultPrinter, ///< "Drukuj" (kod -1)
    PrintDialog,    ///< "Drukujw" (kod 1)
    EmfPages,       ///< "ZapiszEMF" (kod 2)
};

/// The message for a run that failed, naming what failed and why; nothing for a run that did
/// its job, or whose print or save dialog the user cancelled (result 0).
std::optional<design::Message>
engineFailureMessage(EngineJob job, const EngineRun &run, const PrintEngineFolders &folders);

/// Title of the report's messages.
inline constexpr const char *kReportMessageTitle = "Lamina E";

} // namespace lm::report
