/*
 * Carries one print job from its job file to the result file. runEngine() builds a Job, whose
 * run() calls carryOut() to read the job file and the command files it names; carryOut() in turn
 * calls render() to open a device and draw on it. Result codes travel back as return values, while
 * the output folder, the page counter and the trace are members that the inner steps fill. run()
 * therefore writes the result file and the trace only after carryOut() has returned.
 */
#include "printengine/engine.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "printengine/job_file.h"
#include "printengine/text_encoding.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace lm::print {

namespace {

/// A file beyond its bounds is taken as one that cannot be read.
std::optional<std::vector<std::string>> readBoundedLines(const std::string &path,
                                                         platform::TextBounds bounds)
{
    auto lines = platform::readLines(path, bounds);
    if (!lines)
        return std::nullopt;
    return std::move(lines.value());
}

/// The job file's lines that count: the reader ignores every line after the third, so none of
/// them is made.
std::optional<std::vector<std::string>> readJobLines(const std::string &path)
{
    auto bytes = platform::readFileBytes(path, kMaxJobFileSize);
    if (!bytes)
        return std::nullopt;
    return platform::firstLines(*bytes, 3);
}

// None shares the code of CannotCreate, so a provider that hands back no device without naming a
// failure still ends in an error code.
int codeFor(OpenFailure failure)
{
    switch (failure) {
    case OpenFailure::Cancelled:
        return result::kCancelled;
    case OpenFailure::DialogFailed:
        return result::kPrintDialogFailed;
    case OpenFailure::NoPrinter:
        return result::kNoDefaultPrinter;
    case OpenFailure::CannotCreate:
    case OpenFailure::None:
        break;
    }
    return result::kCannotCreateOutput;
}

class Job
{
public:
    // The trace is switched by whether "fort.91" already exists in the current folder. Its
    // initialiser reads m_cwd, so m_cwd must stay declared before m_trace.
    Job(const EngineStart &start, OutputProvider &outputs)
        : m_start(start)
        , m_outputs(outputs)
        , m_cwd(platform::withTrailingSlash(start.currentFolder.empty() ? std::string("./")
                                                                        : start.currentFolder))
        , m_trace(platform::fileExists(m_cwd + "fort.91"))
    {}

    EngineOutcome run();

private:
    // An empty path stays empty; joined to the folder it would turn into the folder itself.
    std::string resolve(const std::string &path) const
    {
        return path.empty() || path[0] == '/' ? path : m_cwd + path;
    }

    /// Reads the job file and the command files it names and renders them; returns i_ret.
    int carryOut();
    int render(PrintJob &job,
               std::vector<std::string> mainLines,
               std::optional<std::vector<std::string>> headerLines);

    const EngineStart &m_start;
    OutputProvider &m_outputs;
    std::string m_cwd;
    Trace m_trace;
    bool m_hasArgument = false;
    std::string m_argument;
    std::string m_outputFolder;
    int m_pageCounter = 0;
};

EngineOutcome Job::run()
{
    m_trace.line("wersja:", "20151214-1");
    if (!m_start.arguments.empty() && !m_start.arguments[0].empty()) {
        m_hasArgument = true;
        m_argument = m_start.arguments[0];
        // A path passed with its quotes still on (a command line that was not split by a shell).
        if (m_argument.size() >= 2 && m_argument.front() == '"' && m_argument.back() == '"')
            m_argument = m_argument.substr(1, m_argument.size() - 2);
    }
    m_trace.line(" Parametr n2=", m_hasArgument ? static_cast<int>(m_argument.size()) : -1);
    if (m_hasArgument)
        m_trace.line(m_argument);

    const int i_ret = carryOut();

    EngineOutcome outcome;
    outcome.i_ret = i_ret;
    outcome.pageCounter = m_pageCounter;
    const std::string resultPath =
        (m_outputFolder.empty() ? m_cwd : m_outputFolder) + std::string("W_X.TXT");
    if (m_hasArgument) {
        const std::size_t slash = m_argument.rfind('/');
        // The position counts from 1 and points just past the last slash: in "dir/x" the slash is
        // at index 3, so ip is 5, the place of "x".
        const int ip = slash == std::string::npos ? 1 : static_cast<int>(slash) + 2;
        m_trace.line(" ip ik isok", ip, ip + 6, i_ret);
        m_trace.line(" bufc=", resultPath);
    }
    // A failed write leaves outcome.resultFile empty but does not change i_ret.
    if (platform::writeFileAtomically(resultPath, resultFileLine(i_ret, m_pageCounter)).ok())
        outcome.resultFile = resultPath;
    // The trace is written last, so that it covers the whole run, and goes to the current folder
    // even when the result file goes elsewhere.
    if (m_trace.on())
        (void)platform::writeFileAtomically(m_cwd + "fort.91", m_trace.text());
    return outcome;
}

int Job::carryOut()
{
    std::optional<std::vector<std::string>> jobLines;
    m_outputFolder = m_cwd;
    if (m_hasArgument) {
        const std::size_t slash = m_argument.rfind('/');
        m_outputFolder =
            slash == std::string::npos ? m_cwd : resolve(m_argument.substr(0, slash + 1));
        jobLines = readJobLines(resolve(m_argument));
    }
    if (!jobLines) {
        // Reached without an argument and also when the argument's file could not be read. The
        // output folder is set back so that the result file and the EMF pages land beside the job
        // file really used. If both spellings exist, the upper-case one wins.
        m_outputFolder = m_cwd;
        // The report writes "W_KK.txt"; file names are case-sensitive here.
        for (const char *name : {"W_KK.TXT", "W_KK.txt"}) {
            if ((jobLines = readJobLines(m_cwd + name)))
                break;
        }
        if (!jobLines) {
            m_trace.line(" blad otwarcia \"W_KK.TXT\"");
            return result::kNoJobFile;
        }
        m_trace.line(" W_KK.TXT otwarto w biezacym katalogu");
    }

    JobFileReading reading = readPrintJob(*jobLines);
    if (!reading.job) {
        m_trace.line(" blad odczytu \"W_KK.TXT\"");
        return result::kBadJobFile;
    }
    PrintJob &job = *reading.job;
    const JobParameters &p = job.parameters;
    m_trace.line("Bufd=", job.jobLine);
    m_trace.line(" kod mar_h  mar_hr  mar_v  nr_s  j_c j_p=",
                 p.kod,
                 p.mar_h,
                 p.mar_hr,
                 p.mar_v,
                 p.nr_s,
                 p.j_c,
                 p.j_p);
    m_trace.line("File=", job.commandFile);

    std::optional<std::vector<std::string>> headerLines;
    // An empty third line counts as no header. A header file that cannot be read leaves
    // headerLines empty and the job goes on, whereas an unreadable main command file ends it.
    if (job.headerFile && !job.headerFile->empty())
        headerLines = readBoundedLines(resolve(filesystemPath(*job.headerFile)), kHeaderFileBounds);
    // The resolved path is stored back into the job because render() takes the document name from
    // it.
    job.commandFile = resolve(filesystemPath(job.commandFile));
    auto mainLines = readBoundedLines(job.commandFile, kCommandFileBounds);
    if (!mainLines) {
        m_trace.line(" blad otwarcia pliku danych:", job.commandFile);
        return result::kCannotOpenCommandFile;
    }
    const int i_ret = render(job, std::move(*mainLines), std::move(headerLines));
    m_trace.line(" isok po Print unit=", i_ret);
    return i_ret;
}

int Job::render(PrintJob &job,
                std::vector<std::string> mainLines,
                std::optional<std::vector<std::string>> headerLines)
{
    JobParameters &p = job.parameters;
    std::string emfName = "$a1.emf";
    // Mode -20 is mode -2 with another file name. It must be folded into -2 before the absolute
    // value is taken below, since 20 would match neither metafile mode and go to the printer.
    if (p.kod == -20) {
        emfName = "$a2.emf";
        p.kod = -2;
    }

    RenderJob r;
    r.mar_h = p.mar_h;
    r.mar_hr = p.mar_hr;
    r.mar_v = p.mar_v;
    r.nr_s = p.nr_s;
    r.j_c = p.j_c;
    r.mainLines = std::move(mainLines);
    r.headerLines = std::move(headerLines);
    const std::size_t slash = job.commandFile.rfind('/');
    r.documentName =
        slash == std::string::npos ? job.commandFile : job.commandFile.substr(slash + 1);

    DeviceOpening opening;
    std::string outputName; ///< the EMF file's name; blank for the clipboard's picture
    // The size of kod picks the output and its sign picks the dialog: 2 asks for a file name and
    // -2 uses the output folder, 1 shows the print dialog and -1 takes the default printer. For 3
    // the sign makes no difference, and any other value, 0 included, prints.
    const int mode = std::abs(p.kod);
    if (mode == 2) {
        std::string fileName = m_outputFolder + emfName;
        if (p.kod > 0) {
            const EmfNameChoice choice = m_outputs.askEmfFileName();
            if (!choice.path) {
                return choice.failure == OpenFailure::DialogFailed ? result::kSaveDialogFailed
                                                                   : result::kCancelled;
            }
            // A relative answer from the dialog is taken from the current folder, not from the job
            // file's.
            fileName = resolve(*choice.path);
        }
        r.output = OutputKind::EmfPages;
        // The job line's margins apply to the printer alone; both metafile outputs are drawn with
        // none.
        r.mar_h = r.mar_hr = r.mar_v = 0;
        outputName = fileName;
        opening = m_outputs.openEmfPages(fileName);
    } else if (mode == 3) {
        r.output = OutputKind::Clipboard;
        r.mar_h = r.mar_hr = r.mar_v = 0;
        opening = m_outputs.openMetafileClipboard(platform::withTrailingSlash(
            m_start.temporaryFolder.empty() ? platform::systemTemporaryDirectory()
                                            : m_start.temporaryFolder));
    } else {
        r.output = OutputKind::Printer;
        if (p.kod <= 0) {
            // j_p matters only on this path: above 0 is landscape, while 0 and the default -3 give
            // portrait. The dialog's path does not pass it on.
            opening = m_outputs.openDefaultPrinter(
                p.j_p > 0 ? Orientation::Landscape : Orientation::Portrait, kDuplexLeaveAsSet);
        } else {
            opening = m_outputs.openPrinterWithDialog();
        }
    }
    // Copied before the device is checked, so the opening steps also show up in the trace of a
    // failed opening.
    for (const std::string &line : opening.trace)
        m_trace.line(line);
    if (!opening.device) {
        const int code = codeFor(opening.failure);
        if (r.output != OutputKind::Printer && opening.failure == OpenFailure::CannotCreate)
            m_trace.line("niemozliwe odtwarcie do zapisu pliku emf (FileName", outputName);
        m_trace.line(" Blad otwarcia=", code, opening.reason);
        return code;
    }
    const RenderOutcome outcome = renderCommandFile(
        *opening.device, std::move(r), [this] { m_outputs.showDibHeaderMessage(); }, m_trace);
    // This is the one place that sets the counter, so a job that ends earlier reports 0 pages.
    m_pageCounter = outcome.pageCounter;
    return outcome.i_ret;
}

} // namespace

std::string resultFileLine(int i_ret, int pageCounter)
{
    char line[40];
    // Two fields of 12, CR LF and the terminator take 27 bytes. A 32-bit int needs at most 11
    // characters, so the columns hold for negative codes too.
    std::snprintf(line, sizeof line, "%12d%12d\r\n", i_ret, pageCounter);
    return line;
}

int exitStatusFor(int i_ret)
{
    // Zero and positive codes both count as success.
    return i_ret < 0 ? 1 : 0;
}

EngineOutcome runEngine(const EngineStart &start, OutputProvider &outputs)
{
    Job job(start, outputs);
    return job.run();
}

} // namespace lm::print
