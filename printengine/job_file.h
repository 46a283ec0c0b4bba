#pragma once

// The job file W_KK.txt that tells the engine what to print and how: the job line (output mode,
// margins, first page number, characters per line, orientation), the main command file and,
// optionally, the page-header file. The writer's side (the report) and the reader's side (the
// engine) stand here together, so whatever the writer builds reads back through the reader.

#include "platform/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm::print {

/// The job line's fields (names as the job file's writer and reader share them).
struct JobParameters
{
    int kod = 1;         ///< output mode
    float mar_h = 1.0f;  ///< left margin, inches
    float mar_hr = 0.5f; ///< right margin, inches
    float mar_v = 1.0f;  ///< top margin, inches (kept free at the bottom too)
    int nr_s = 1;        ///< first page number; below 0 no numbering and no header replay
    int j_c = -2;        ///< characters per line of the default font; above 80 sizes it to the line
    int j_p = -3;        ///< above 0 landscape (default printer only)

    friend bool operator==(const JobParameters &, const JobParameters &) = default;
};

/// The job file's name in the program folder.
inline constexpr const char *kJobFileName = "W_KK.txt";

// The ranges of the job line's fields. A value read outside its range fails the job (it could
// only overflow the engine's arithmetic), except the first page number, which is clamped into
// the range of the report's 16-bit first page number.
inline constexpr int kMaxJobKod = 9999;             ///< |kod|; the modes are 2, -2, -20, 3, -3
inline constexpr float kMaxJobMargin = 100.0f;      ///< |margin|, inches; wider than a page is 0
inline constexpr int kMinCharactersPerLine = -9999; ///< j_c; up to 80 it changes nothing
inline constexpr int kMaxCharactersPerLine = 512;   ///< j_c; no text line holds more
inline constexpr int kMaxJobOrientation = 9999;     ///< |j_p|
inline constexpr int kMinFirstPageNumber = -32768;  ///< nr_s, clamped
inline constexpr int kMaxFirstPageNumber = 32767;

/// Decodes line 1 in the comma form or the blank form. Empty when a blank-form line has no
/// readable `kod`, or when a field lies outside its range (the job fails); `nr_s` is clamped
/// into its range. The whole line counts: nothing is cut at column 80.
std::optional<JobParameters> decodeJobLine(std::string_view line);

/// The job line the report writes: the output mode, the three margins (inches) and, when given,
/// the first page number. The fields after it are left out; the reader takes them as `nr_s` 1,
/// `j_c` -2 and `j_p` 0.
struct JobLineFields
{
    int kod = 3;
    float mar_h = 1.0f;
    float mar_hr = 0.5f;
    float mar_v = 0.9f;
    std::optional<int> nr_s;
};

/// The output modes the report asks for (`kod`).
inline constexpr int kJobDefaultPrinter = -1; ///< "Drukuj": the default printer, no dialog
inline constexpr int kJobPrintDialog = 1;     ///< "Drukujw": the printer chosen in the dialog
inline constexpr int kJobEmfPages = 2;        ///< "ZapiszEMF": EMF pages, the save dialog
inline constexpr int kJobClipboard = 3;       ///< the preview: one metafile on the clipboard

/// The job line in the comma form, fields separated by ", ", numbers without the locale and
/// each margin with at least one decimal: {3} gives "3, 1.0, 0.5, 0.9", {2, 1.0, 0.5, 0.9, 12}
/// gives "2, 1.0, 0.5, 0.9, 12". decodeJobLine reads back exactly the values given. Every field
/// must lie in the range the reader accepts (soft-asserted; the engine refuses such a line).
std::string encodeJobLine(const JobLineFields &line);

/// The whole job file: the job line, the main command file's path and, when given, the page-
/// header file's path, each line ended by CR LF; paths in code page 1250 where they fit it.
/// Fails for a path that holds a line break (the reader would take its rest for the next line).
platform::Result<std::string> encodeJobFile(const JobLineFields &line,
                                            std::string_view commandFile,
                                            std::optional<std::string_view> headerFile);
/// The same with a job line already written out (plain ASCII, no line break).
platform::Result<std::string> encodeJobFileWithLine(std::string_view jobLine,
                                                    std::string_view commandFile,
                                                    std::optional<std::string_view> headerFile);

enum class JobFileFailure {
    None,
    TooShort,   ///< fewer than two lines
    NoKod,      ///< a blank-form job line without a readable kod
    OutOfRange, ///< a field of the job line outside its range
};

struct PrintJob
{
    JobParameters parameters;
    std::string jobLine;                   ///< line 1 as read
    std::string commandFile;               ///< line 2, trailing blanks dropped, read whole
    std::optional<std::string> headerFile; ///< line 3 when there is one
};

struct JobFileReading
{
    std::optional<PrintJob> job;
    JobFileFailure failure = JobFileFailure::None;
};

/// Reads the lines of a job file (already split, bytes as written). Lines after the third are
/// ignored. Paths are read whole, whatever their length.
JobFileReading readPrintJob(const std::vector<std::string> &lines);

} // namespace lm::print
