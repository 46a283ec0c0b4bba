#include "printengine/job_file.h"

#include "printengine/command_line.h"

namespace lm::print {

namespace {

std::string_view trimBlanks(std::string_view s)
{
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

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
    text += ", , ,";

    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(std::string_view(text).substr(start));
            break;
        }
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
    integer(0, p.kod, 1);
    real(1, p.mar_h, 1.0f);
    real(2, p.mar_hr, 0.5f);
    real(3, p.mar_v, 1.0f);
    integer(4, p.nr_s, 1);
    integer(5, p.j_c, -2);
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
    for (const std::string_view tail : {"-1", "-2", "-3"})
        items.push_back(tail);
    if (items.size() < 7)
        return p;
    const auto mar_h = parseFixedPoint(items[1]);
    const auto mar_hr = parseFixedPoint(items[2]);
    const auto mar_v = parseFixedPoint(items[3]);
    const auto nr_s = parseInteger(items[4]);
    const auto j_c = parseInteger(items[5]);
    const auto j_p = parseInteger(items[6]);
    if (!mar_h || !mar_hr || !mar_v || !nr_s || !j_c || !j_p)
        return p;
    p.mar_h = *mar_h;
    p.mar_hr = *mar_hr;
    p.mar_v = *mar_v;
    p.nr_s = *nr_s < 0 ? 1 : *nr_s;
    p.j_c = *j_c;
    p.j_p = *j_p;
    return p;
}

} // namespace

std::optional<JobParameters> decodeJobLine(std::string_view line)
{
    if (line.find(',') != std::string_view::npos)
        return decodeCommaForm(line);
    return decodeBlankForm(line);
}

JobFileReading readPrintJob(const std::vector<std::string> &lines)
{
    JobFileReading r;
    if (lines.size() < 2) {
        r.failure = JobFileFailure::TooShort;
        return r;
    }
    const auto parameters = decodeJobLine(lines[0]);
    if (!parameters) {
        r.failure = JobFileFailure::NoKod;
        return r;
    }
    PrintJob job;
    job.parameters = *parameters;
    job.jobLine = lines[0];
    job.commandFile = std::string(trimTrailingBlanks(lines[1]));
    if (lines.size() >= 3)
        job.headerFile = std::string(trimTrailingBlanks(lines[2]));
    r.job = std::move(job);
    return r;
}

} // namespace lm::print
