#pragma once

// The job file W_KK.txt that tells the engine what to print and how: the job line (output mode,
// margins, first page number, characters per line, orientation), the main command file and,
// optionally, the page-header file.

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

/// Decodes line 1 in the comma form or the blank form. Empty when a blank-form line has no
/// readable `kod` (the job fails). The whole line counts: nothing is cut at column 80.
std::optional<JobParameters> decodeJobLine(std::string_view line);

enum class JobFileFailure {
    None,
    TooShort, ///< fewer than two lines
    NoKod,    ///< a blank-form job line without a readable kod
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
