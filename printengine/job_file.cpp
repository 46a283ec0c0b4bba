/*
 * Turns the text of a job file into checked parameters and builds such text from given fields.
 * Reading runs from readPrintJob() through decodeUnchecked(), which picks the comma or the blank
 * form, to checkRanges(). decodeJobLine() takes the same two steps for a single line but does not
 * say why it failed. Writing joins the output of encodeJobLine() with the paths in
 * encodeJobFileWithLine(). The functions share no state; both decoders start from the defaults of
 * JobParameters and overwrite the fields they accept.
 */
#include "printengine/job_file.h"

#include "platform/soft_assert.h"
#include "printengine/command_line.h"
#include "printengine/command_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lm::print {

namespace {

// Cuts spaces only, not tabs, and returns a view into the caller's text.
std::string_view trimBlanks(std::string_view s)
{
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// A blank inside the piece makes it unreadable: "1 5" is neither 1 nor 15, and the caller puts its
// own default in place.
std::optional<float> readRealPiece(std::string_view piece)
{
    const std::string_view t = trimBlanks(piece);
    if (t.empty() || t.find(' ') != std::string_view::npos)
        return std::nullopt;
    return parseFixedPoint(t);
}

std::optional<int> readIntegerPiece(std::string_view piece)
{
    const std::string_view t = trimBlanks(piece);
    if (t.empty() || t.find(' ') != std::string_view::npos)
        return std::nullopt;
    return parseInteger(t);
}

/// The comma form: the pieces between commas, with three empty fields appended after the line.
JobParameters decodeCommaForm(std::string_view line)
{
    std::string text(line);
    std::size_t ownCommas = 0;
    for (const char c : text)
        ownCommas += c == ',' ? 1 : 0;
    // Must come before the split, because the pieces are views into this string. "3, 1.0, 0.5,
    // 0.9" then has six commas and seven pieces, so the missing fields read as empty. "3, 1.0" has
    // only five pieces, and reading stops after mar_v.
    text += ", , ,";

    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(std::string_view(text).substr(start));
            break;
        }
        // The cut is made on a string_view; substr() of the string itself would give a temporary
        // and leave the stored view dangling.
        pieces.push_back(std::string_view(text).substr(start, comma - start));
        start = comma + 1;
    }
    // A field is taken while a comma follows its piece; a line of exactly three commas also
    // has its seventh field taken, as empty.
    const auto taken = [&](std::size_t i) {
        return i + 1 < pieces.size() || (ownCommas == 3 && i == 6);
    };
    const auto piece = [&](std::size_t i) {
        return i < pieces.size() ? pieces[i] : std::string_view();
    };

    // Stopped before a field: the first defaults; empty or unreadable: the second.
    JobParameters p;
    const auto integer = [&](std::size_t i, int &field, int ifEmpty) {
        if (!taken(i))
            return;
        field = readIntegerPiece(piece(i)).value_or(ifEmpty);
    };
    const auto real = [&](std::size_t i, float &field, float ifEmpty) {
        if (!taken(i))
            return;
        field = readRealPiece(piece(i)).value_or(ifEmpty);
    };
    // This form never fails for want of a kod: an empty or unreadable one becomes 1.
    integer(0, p.kod, 1);
    real(1, p.mar_h, 1.0f);
    real(2, p.mar_hr, 0.5f);
    real(3, p.mar_v, 1.0f);
    integer(4, p.nr_s, 1);
    integer(5, p.j_c, -2);
    // The one field whose two defaults differ: 0 when it is reached but empty, -3 when the line
    // stops before it.
    integer(6, p.j_p, 0);
    return p;
}

std::vector<std::string_view> blankSeparatedItems(std::string_view text)
{
    std::vector<std::string_view> items;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        // Blanks at the end of the text would otherwise add an empty item.
        if (i > start)
            items.push_back(text.substr(start, i - start));
    }
    return items;
}

std::optional<JobParameters> decodeBlankForm(std::string_view line)
{
    const std::vector<std::string_view> own = blankSeparatedItems(line);
    if (own.empty())
        return std::nullopt;
    const auto kod = parseInteger(own[0]);
    if (!kod)
        return std::nullopt;

    JobParameters p;
    p.kod = *kod;
    // The tail "-1 -2 -3" completes a line of four to six values of its own; it follows the
    // line's own text, so a long line is never overwritten.
    std::vector<std::string_view> items = own;
    // Four own values, "2 1.0 0.5 0.9", are completed by nr_s -1, j_c -2 and j_p -3; with six,
    // only j_p comes from the tail, as -1. Seven or more own values leave the tail unused.
    for (const std::string_view tail : {"-1", "-2", "-3"})
        items.push_back(tail);
    // With three own values or fewer, the total is at most six; kod alone is kept and the other
    // fields stay at their defaults.
    if (items.size() < 7)
        return p;
    const auto mar_h = parseFixedPoint(items[1]);
    const auto mar_hr = parseFixedPoint(items[2]);
    const auto mar_v = parseFixedPoint(items[3]);
    const auto nr_s = parseInteger(items[4]);
    const auto j_c = parseInteger(items[5]);
    const auto j_p = parseInteger(items[6]);
    // The values count together: a single unreadable one drops them all, and only kod is kept.
    if (!mar_h || !mar_hr || !mar_v || !nr_s || !j_c || !j_p)
        return p;
    p.mar_h = *mar_h;
    p.mar_hr = *mar_hr;
    p.mar_v = *mar_v;
    // A negative page number, the tail's -1 included, becomes 1 here, while the comma form keeps
    // it negative.
    p.nr_s = *nr_s < 0 ? 1 : *nr_s;
    p.j_c = *j_c;
    p.j_p = *j_p;
    return p;
}

std::optional<JobParameters> decodeUnchecked(std::string_view line)
{
    // One comma anywhere decides the form. "2 1,0" is split at the comma, and its first piece "2
    // 1" holds a blank, so kod becomes 1.
    if (line.find(',') != std::string_view::npos)
        return decodeCommaForm(line);
    return decodeBlankForm(line);
}

bool withinMagnitude(int v, int limit)
{
    // Compared from both sides, since the absolute value of the lowest int would overflow.
    return v >= -limit && v <= limit;
}

bool marginInRange(float m)
{
    // Negative margins pass up to the same size; NaN and the infinities do not.
    return std::isfinite(m) && std::fabs(m) <= kMaxJobMargin;
}

bool inRange(const JobParameters &p)
{
    // nr_s is left out on purpose, as checkRanges() clamps it instead of refusing it: 40000
    // becomes 32767.
    return withinMagnitude(p.kod, kMaxJobKod) && marginInRange(p.mar_h) && marginInRange(p.mar_hr)
           && marginInRange(p.mar_v) && p.j_c >= kMinCharactersPerLine
           && p.j_c <= kMaxCharactersPerLine && withinMagnitude(p.j_p, kMaxJobOrientation);
}

std::optional<JobParameters> checkRanges(JobParameters p)
{
    if (!inRange(p))
        return std::nullopt;
    p.nr_s = std::clamp(p.nr_s, kMinFirstPageNumber, kMaxFirstPageNumber);
    return p;
}

/// A margin as the reader's fixed-point field takes it: the shortest form that reads back as
/// the same float, with a decimal point ("1.0", "0.5", "0.25").
std::string formatMargin(float inches)
{
    char buffer[32];
    // to_chars ignores the locale. A decimal comma would be taken by the reader as the end of the
    // field.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, inches);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

std::optional<JobParameters> decodeJobLine(std::string_view line)
{
    const auto p = decodeUnchecked(line);
    if (!p)
        return std::nullopt;
    return checkRanges(*p);
}

std::string encodeJobLine(const JobLineFields &line)
{
    LM_SOFT_ASSERT(withinMagnitude(line.kod, kMaxJobKod));
    LM_SOFT_ASSERT(marginInRange(line.mar_h) && marginInRange(line.mar_hr)
                   && marginInRange(line.mar_v));
    std::string text = std::to_string(line.kod) + ", " + formatMargin(line.mar_h) + ", "
                       + formatMargin(line.mar_hr) + ", " + formatMargin(line.mar_v);
    // Without a page number the line has exactly three commas, the case in which decodeCommaForm()
    // also takes the seventh field as empty, so j_p reads back as 0 and not as -3.
    if (line.nr_s) {
        LM_SOFT_ASSERT(*line.nr_s >= kMinFirstPageNumber && *line.nr_s <= kMaxFirstPageNumber);
        text += ", " + std::to_string(*line.nr_s);
    }
    return text;
}

platform::Result<std::string> encodeJobFile(const JobLineFields &line,
                                            std::string_view commandFile,
                                            std::optional<std::string_view> headerFile)
{
    return encodeJobFileWithLine(encodeJobLine(line), commandFile, headerFile);
}

platform::Result<std::string> encodeJobFileWithLine(std::string_view jobLine,
                                                    std::string_view commandFile,
                                                    std::optional<std::string_view> headerFile)
{
    // A break here would shift the lines after it, and the reader would take the rest of the job
    // line for the command file's path.
    if (jobLine.find_first_of("\r\n") != std::string_view::npos)
        return platform::Result<std::string>::failure("the job line holds a line break");
    std::string bytes = std::string(jobLine) + "\r\n";
    // The order is fixed, because the reader knows the two paths only by their line. An absent
    // header adds no line at all.
    for (const std::optional<std::string_view> path : {std::optional(commandFile), headerFile}) {
        if (!path)
            continue;
        if (path->find_first_of("\r\n") != std::string_view::npos)
            return platform::Result<std::string>::failure("a path holds a line break: "
                                                          + std::string(*path));
        bytes += commandPathLine(*path) + "\r\n";
    }
    return bytes;
}

JobFileReading readPrintJob(const std::vector<std::string> &lines)
{
    JobFileReading r;
    if (lines.size() < 2) {
        r.failure = JobFileFailure::TooShort;
        return r;
    }
    // Decoding and range check are called apart, rather than through decodeJobLine(), to tell
    // NoKod from OutOfRange.
    const auto decoded = decodeUnchecked(lines[0]);
    if (!decoded) {
        r.failure = JobFileFailure::NoKod;
        return r;
    }
    const auto parameters = checkRanges(*decoded);
    if (!parameters) {
        r.failure = JobFileFailure::OutOfRange;
        return r;
    }
    PrintJob job;
    job.parameters = *parameters;
    job.jobLine = lines[0];
    job.commandFile = std::string(trimTrailingBlanks(lines[1]));
    // A third line that is blank still gives a header file, with an empty name; the caller has to
    // test for both.
    if (lines.size() >= 3)
        job.headerFile = std::string(trimTrailingBlanks(lines[2]));
    r.job = std::move(job);
    return r;
}

} // namespace lm::print
