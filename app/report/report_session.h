#pragma once

// The steps of the report window LME_Wyniki without its window: the preview at load and after
// the header dialog, the three engine jobs of the toolbar, and the way out. The Qt window only
// shows what these steps leave.

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/report/print_engine_run.h"
#include "platform/result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lm::report {

inline constexpr const char *kCommandFileName = "LME.wyd";
inline constexpr const char *kHeaderFileName = "LME1.wyd";

/// The toolbar's keys, in the toolbar's order.
enum class ReportKey {
    Drukuj,
    Drukujw,
    ZapiszEMF,
    Powrot,
    Naglowek,
    Exit
};
inline constexpr ReportKey kReportKeys[] = {ReportKey::Drukuj,
                                            ReportKey::Drukujw,
                                            ReportKey::ZapiszEMF,
                                            ReportKey::Powrot,
                                            ReportKey::Naglowek,
                                            ReportKey::Exit};

/// "Drukuj", "Drukujw", "ZapiszEMF", "Powrot", "Naglowek", "Exit".
const char *reportKeyName(ReportKey key);
/// The key of a button; nothing for any other name (such a button does nothing).
std::optional<ReportKey> reportKeyFromName(std::string_view name);

/// The report window's caption: ReportHeadings entry 5 without its last character, "Lamina E"
/// when that leaves nothing.
std::string reportWindowCaption(const design::DesignData &d);

/// Writes the report's command files LME.wyd and LME1.wyd into the program folder for the
/// design data as it stands (ComposeRhsReport for the tube, ComposeReport for every other
/// profile). A failure carries its reason in Polish; the window says it and runs no engine.
using ComposeFunction = std::function<platform::Status(design::DesignData &)>;

/// The job line of each engine run the window starts: the preview "3, 1.0, 0.5, 0.9", after the
/// header dialog "3, 1.0, 0.5, 0.5, " and the first page number, and the print, print-dialog and
/// EMF lines "-1", "1" and "2" with ", 1.0, 0.5, 0.9, " and the first page number, so that the
/// page number asked for is printed; the number as a plain whole number.
std::string jobLineFor(EngineJob job, bool afterHeaderDialog, std::int16_t firstPageNumber);

/// Writes W_KK.txt whole into `programFolder` (CR LF lines): the job line, the full path of
/// LME.wyd and, with `withHeaderFile`, that of LME1.wyd, each path in code page 1250 where it
/// fits it and otherwise as the file system names it (print::encodeJobFileWithLine). Fails for a
/// folder whose name holds a line break.
platform::Status
writePrintJobFile(const std::string &programFolder, std::string_view jobLine, bool withHeaderFile);

/// The message for a job file that could not be written: the folder and why, or for a job file
/// that is a link, the file, why and where the link leads.
std::string unwrittenJobFileText(const std::string &programFolder, const platform::Status &written);

/// What the window's steps reach outside the design data.
struct ReportEnvironment
{
    PrintEngineFolders folders;
    ComposeFunction compose;
    ProcessWait wait; ///< empty: a blocking wait
};

/// LME_Wyniki's steps on one design data. Each failure is shown through `messages` in Polish,
/// naming what failed; none leaves the window unusable.
class ReportSession
{
public:
    ReportSession(design::DesignData &d, ReportEnvironment env, design::MessageBoxes &messages)
        : m_d(d)
        , m_env(std::move(env))
        , m_messages(messages)
    {}

    /// The preview of the load (`afterHeaderDialog` false: job line "3, 1.0, 0.5, 0.9", LME.wyd
    /// only) or of "Naglowek" (line "3, 1.0, 0.5, 0.5, " + FirstPageNumber, both files): compose,
    /// write the job file, remove the preview file of an earlier run, run the engine and read the
    /// picture it left. The metafile's bytes, or nothing when no preview could be made (said).
    std::optional<std::string> makePreview(bool afterHeaderDialog);

    /// "Drukuj" (DefaultPrinter), "Drukujw" (PrintDialog), "ZapiszEMF" (EmfPages): compose, write
    /// the job file with both command files, run the engine. True when the engine did the job or
    /// the user cancelled its dialog; otherwise the failure was said.
    bool runPrintJob(EngineJob job);

    /// The last engine run.
    const EngineRun &lastRun() const { return m_lastRun; }

    const ReportEnvironment &environment() const { return m_env; }

private:
    bool composeAndWriteJob(const std::string &jobLine, bool withHeaderFile);
    void critical(const std::string &text);

    design::DesignData &m_d;
    ReportEnvironment m_env;
    design::MessageBoxes &m_messages;
    EngineRun m_lastRun;
};

} // namespace lm::report
