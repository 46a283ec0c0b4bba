#include "app/report/report_session.h"

#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "printengine/emf/metafile_clipboard.h"
#include "printengine/job_file.h"

#include <array>
#include <string>

namespace lm::report {

namespace {

constexpr std::array<const char *, 6> kKeyNames = {
    "Drukuj", "Drukujw", "ZapiszEMF", "Powrot", "Naglowek", "Exit"};

} // namespace

const char *reportKeyName(ReportKey key)
{
    return kKeyNames[static_cast<std::size_t>(key)];
}

std::optional<ReportKey> reportKeyFromName(std::string_view name)
{
    for (ReportKey key : kReportKeys)
        if (name == reportKeyName(key))
            return key;
    return std::nullopt;
}

std::string reportWindowCaption(const design::DesignData &d)
{
    const std::string &title = d.ReportHeadings[5];
    // The last character, not the last byte: a title may end in a Polish letter.
    std::size_t last = 0;
    for (std::size_t i = 0; i < title.size();) {
        last = i;
        (void)platform::decodeUtf8(title, i);
    }
    std::string caption = title.substr(0, last);
    return caption.empty() ? std::string(kReportMessageTitle) : caption;
}

std::string jobLineFor(EngineJob job, bool afterHeaderDialog, std::int16_t firstPageNumber)
{
    switch (job) {
    case EngineJob::Preview:
        return afterHeaderDialog ? "3, 1.0, 0.5, 0.5, " + std::to_string(firstPageNumber)
                                 : "3, 1.0, 0.5, 0.9";
    // The page frame prints the page number: the printed pages count from the number the
    // header dialog asked for.
    case EngineJob::DefaultPrinter:
        return "-1, 1.0, 0.5, 0.9, " + std::to_string(firstPageNumber);
    case EngineJob::PrintDialog:
        return "1, 1.0, 0.5, 0.9, " + std::to_string(firstPageNumber);
    case EngineJob::EmfPages:
        return "2, 1.0, 0.5, 0.9, " + std::to_string(firstPageNumber);
    }
    return {};
}

platform::Status
writePrintJobFile(const std::string &programFolder, std::string_view jobLine, bool withHeaderFile)
{
    // A folder whose name holds a character outside code page 1250 is named by the bytes the
    // file system knows it by: a "?" in its place would leave the engine without its files.
    const std::string header = programFolder + kHeaderFileName;
    const platform::Result<std::string> bytes = print::encodeJobFileWithLine(
        jobLine,
        programFolder + kCommandFileName,
        withHeaderFile ? std::optional<std::string_view>(header) : std::nullopt);
    if (!bytes)
        return platform::Status::failure(bytes.error());
    return platform::writeFileAtomically(programFolder + kJobFileName, bytes.value());
}

void ReportSession::critical(const std::string &text)
{
    m_messages.show(kReportMessageTitle, text, design::MessageIcon::Critical);
}

std::string unwrittenJobFileText(const std::string &programFolder, const platform::Status &written)
{
    const std::string opening = "Nie można zapisać pliku zadania " + std::string(kJobFileName);
    // A job file that is a link lives where the link leads, or nowhere when the links lead
    // nowhere: the program folder is not the one to blame, the file is named instead, and the
    // cause tells the link's end where there is one.
    if (written.throughLinks())
        return opening + ":\r\n" + programFolder + kJobFileName + " (" + written.cause() + ")";
    return opening + " w folderze programu:\r\n" + programFolder + " (" + written.cause() + ")";
}

bool ReportSession::composeAndWriteJob(const std::string &jobLine, bool withHeaderFile)
{
    if (m_env.compose) {
        if (platform::Status composed = m_env.compose(m_d); !composed) {
            critical("Raport nie został utworzony: " + composed.error());
            return false;
        }
    }
    if (platform::Status written =
            writePrintJobFile(m_env.folders.programFolder, jobLine, withHeaderFile);
        !written) {
        critical(unwrittenJobFileText(m_env.folders.programFolder, written));
        return false;
    }
    return true;
}

std::optional<std::string> ReportSession::makePreview(bool afterHeaderDialog)
{
    m_lastRun = {};
    const std::string line = jobLineFor(EngineJob::Preview, afterHeaderDialog, m_d.FirstPageNumber);
    if (!composeAndWriteJob(line, afterHeaderDialog))
        return std::nullopt;
    const std::string &tmp = m_env.folders.temporaryFolder;
    if (!print::clearMetafileClipboard(tmp)) {
        critical("Nie można usunąć starego podglądu raportu z folderu tymczasowego:\r\n" + tmp
                 + print::kMetafileClipboardName);
        return std::nullopt;
    }
    m_lastRun = RunPrintEngine(m_env.folders, m_env.wait);
    if (auto failed = engineFailureMessage(EngineJob::Preview, m_lastRun, m_env.folders)) {
        m_messages.show(*failed);
        return std::nullopt;
    }
    platform::Result<std::string> picture = print::readMetafileClipboard(tmp);
    if (!picture) {
        critical("Nie udało się przygotować podglądu raportu.\r\nProgram drukujący nie zostawił "
                 "czytelnego metapliku podglądu:\r\n"
                 + tmp + print::kMetafileClipboardName);
        return std::nullopt;
    }
    return std::move(picture.value());
}

bool ReportSession::runPrintJob(EngineJob job)
{
    m_lastRun = {};
    if (!composeAndWriteJob(jobLineFor(job, false, m_d.FirstPageNumber), true))
        return false;
    m_lastRun = RunPrintEngine(m_env.folders, m_env.wait);
    if (auto failed = engineFailureMessage(job, m_lastRun, m_env.folders)) {
        m_messages.show(*failed);
        return false;
    }
    return true;
}

} // namespace lm::report
