/*
 * Reads a print file line by line into commands. readCommand brings the line at `at` into fixed
 * columns, picks the reader for its code and returns a ReadResult whose `records` tells the caller
 * how far to step; parseCommands is that loop for a whole file. Lines that belong to a command
 * (points, colours, names, a text, a path) are taken from the same vector and counted in
 * `records`, so the count has to match what was really used up. Unreadable fields are tested
 * before ranges, because the range test lets them pass. The readers keep no state between calls,
 * so a caller may start again at an earlier line.
 */
#include "printengine/command_reader.h"

#include "platform/text_file.h"

#include <charconv>
#include <cmath>

namespace lm::print {

namespace {

/// Whether a field that was given lies within `limit` in magnitude; a blank or unreadable field
/// is judged by the failure table, not here.
bool withinLimit(const Field<float> &f, float limit)
{
    // The limit itself is still allowed, on either side of zero. A NaN fails the comparison and so
    // counts as beyond the limit.
    return !f.given() || std::fabs(f.value) <= limit;
}

bool withinLength(const Field<float> &f)
{
    return withinLimit(f, kMaxCommandLengthMm);
}

/// The command refused for a number outside its range; `records` lines are used up with it.
ReadResult outOfRange(Command command, std::size_t records, std::string reason)
{
    ReadResult r;
    r.status = ReadStatus::OutOfRange;
    r.records = records;
    r.reason = std::move(reason);
    r.command = std::move(command);
    return r;
}

// The cast to int keeps the message short: to_string on the float would print "100000.000000".
std::string beyondLength()
{
    return " beyond " + std::to_string(static_cast<int>(kMaxCommandLengthMm)) + " mm";
}

// Uses up the command line alone; a caller that also has to pass over a following line raises
// `records` afterwards. `command` stays at its default, whose code is NewPage, so the status must
// be looked at before the command is.
ReadResult ignored(std::string reason)
{
    ReadResult r;
    r.status = ReadStatus::Ignored;
    r.records = 1;
    r.reason = std::move(reason);
    return r;
}

Prefix prefixOf(char c)
{
    if (c == '@')
        return Prefix::CurrentPosition;
    if (c == '$')
        return Prefix::Edge;
    return Prefix::None;
}

// The line is taken by value: blanking a "$" here must not change the copy kept in Command::line.
LineFields readLineFields(FixedLine line, bool frame)
{
    LineFields f;
    if (frame) {
        // Both flags are taken before the columns are blanked, so that fixedPoint sees the bare
        // number: "$-3.3" from column 3 sets xFromRight and leaves " -3.3" to read. A "$" in a
        // plain Line is not blanked and stays in the field.
        f.xFromRight = line.at(3) == '$';
        f.yFromBottom = line.at(13) == '$';
        if (f.xFromRight)
            line.set(3, ' ');
        if (f.yFromBottom)
            line.set(13, ' ');
    }
    f.x = line.fixedPoint(3, 12);
    f.y = line.fixedPoint(13, 22);
    f.draw = line.integer(23, 23);
    f.pen = line.integer(24, 25);
    return f;
}

// Only splits the line into fields; readCommand decides whether a bad field matters, and adds
// `text` and `hasText` from the next line.
TextFields readTextFields(const FixedLine &line)
{
    TextFields f;
    // Tested on the line as it came, before any prefix is blanked, so a lone "@" or "$" does not
    // count as a blank position.
    f.positionBlank = line.blank(3, 20);
    f.xPrefix = prefixOf(line.at(3));
    f.yPrefix = prefixOf(line.at(12));
    // The prefixes are blanked in a copy that serves the two position numbers only; the other
    // fields are read from the untouched line.
    FixedLine numbers = line;
    if (f.xPrefix != Prefix::None)
        numbers.set(3, ' ');
    if (f.yPrefix != Prefix::None)
        numbers.set(12, ' ');
    f.x = numbers.fixedPoint(3, 11);
    f.y = numbers.fixedPoint(12, 20);
    // A lone prefix is a position of its own: the number reads as 0.
    if (f.xPrefix != Prefix::None && f.x.blank())
        f.x.state = Field<float>::State::Value;
    if (f.yPrefix != Prefix::None && f.y.blank())
        f.y.state = Field<float>::State::Value;
    f.pen = line.integer(21, 22);
    f.fontPartBlank = line.blank(23, 51);
    // Column 51 is left out here but counted in fontPartBlank, so a line that gives nothing but a
    // selector has blank fontColumns and still a font part.
    f.fontColumns = std::string(line.columns(23, 50));
    f.hx = line.freeFormReal(23, 27);
    f.hy = line.freeFormReal(28, 32);
    f.cosa = line.freeFormReal(33, 38);
    f.sina = line.freeFormReal(39, 44);
    f.italic = line.flag(45);
    f.underline = line.flag(46);
    f.strikeOut = line.flag(47);
    f.weight = line.freeFormInteger(48, 50);
    const char selector = line.at(51);
    // The single character in column 51 decides: blank or "0" keeps the font, "7" asks for entry
    // 7, and anything else is already the first letter of a face name that runs to column 80. A
    // face name therefore cannot begin with a digit or a blank.
    if (selector == ' ' || selector == '0') {
        f.selector = FontSelector::Keep;
    } else if (selector >= '1' && selector <= '9') {
        f.selector = FontSelector::Entry;
        f.fontEntry = selector - '0';
    } else {
        f.selector = FontSelector::Face;
        f.face = std::string(trimTrailingBlanks(line.columns(51, 80)));
    }
    return f;
}

// An unreadable a, b or fill does not stop the command: readCommand tests only x, y and pen for
// that, and the bad field travels on in the result.
ShapeFields readShapeFields(const FixedLine &line)
{
    ShapeFields f;
    f.x = line.fixedPoint(3, 11);
    f.y = line.fixedPoint(12, 20);
    f.pen = line.integer(21, 22);
    f.a = line.fixedPoint(23, 29);
    f.b = line.fixedPoint(30, 36);
    f.fill = line.integer(37, 37);
    return f;
}

/// The following lines of PenColours and FontTable.
ReadResult
readTable(const std::vector<std::string> &lines, std::size_t at, Command command, bool colours)
{
    const Field<int> n = command.line.integer(3, 4);
    if (n.bad())
        return ignored("unreadable count");
    // The count is held against the limit before any following line is read, so the loop below
    // cannot collect more entries than a table may have.
    const int limit = colours ? kMaxPens : kMaxFonts;
    ReadResult r;
    if (n.value < 0 || n.value > limit) {
        // The table holds no more: the command and its following lines are passed over, so
        // neither the table nor the command stream is overrun.
        r.status = ReadStatus::Refused;
        r.reason = (colours ? "pen colours: " : "font names: ") + std::to_string(n.value)
                   + " asked, at most " + std::to_string(limit);
        // A negative count owns no lines. A count too large is cut to the lines left in the file:
        // 12 colours asked at line index 5 of 10 give min(12, 4) = 4, so `records` is 5 and the
        // next index is 10, the end. The subtraction cannot wrap, since readCommand has checked
        // that `at` is inside the file.
        const std::size_t following = n.value < 0 ? 0 : static_cast<std::size_t>(n.value);
        r.records = 1 + std::min(following, lines.size() - at - 1);
        r.command = std::move(command);
        return r;
    }
    TableFields t;
    // This is the number asked for; when `complete` ends up false, `colours` or `names` holds
    // fewer.
    t.count = n.value;
    r.records = 1;
    t.complete = true;
    for (int i = 0; i < n.value; ++i) {
        const std::size_t index = at + 1 + static_cast<std::size_t>(i);
        if (index >= lines.size()) {
            t.complete = false;
            break;
        }
        // Counted before it is parsed, so an unreadable colour line is used up too. With a count
        // of 3 and a bad second line the result has one colour, `records` 3 and `complete` false,
        // and the third line is then read as a command line.
        ++r.records;
        if (colours) {
            const auto colour = readColourLine(lines[index]);
            if (!colour) {
                t.complete = false;
                break;
            }
            t.colours.push_back(*colour);
        } else {
            std::string_view name = lines[index];
            // Cut first and trimmed after, so a blank left at the cut goes as well. An empty line
            // still adds an empty name, which keeps the later names at their own entry numbers.
            name = name.substr(0, std::min(name.size(), kMaxFaceNameLength));
            t.names.emplace_back(trimTrailingBlanks(name));
        }
    }
    r.status = ReadStatus::Command;
    command.fields = std::move(t);
    r.command = std::move(command);
    return r;
}

// A count of zero or below never enters the loop and comes back as a command without points, its
// pen still set.
ReadResult readPolyline(const std::vector<std::string> &lines, std::size_t at, Command command)
{
    PolylineFields p;
    p.count = command.line.integer(3, 6);
    p.pen = command.line.integer(7, 8);
    if (p.count.bad() || p.pen.bad())
        return ignored("unreadable point count or pen");
    ReadResult r;
    if (p.count.value > kMaxPolylinePoints) {
        r.status = ReadStatus::Refused;
        r.reason = "polyline of " + std::to_string(p.count.value) + " points, at most "
                   + std::to_string(kMaxPolylinePoints);
        // The cast is sound because the count is above kMaxPolylinePoints here, hence positive.
        // The minimum keeps the step from going past the end of the file.
        r.records = 1 + std::min(static_cast<std::size_t>(p.count.value), lines.size() - at - 1);
        r.command = std::move(command);
        return r;
    }
    r.records = 1;
    // A dropped polyline keeps its count and pen with the result: its pen is chosen all the same.
    const auto dropped = [&](const char *reason) {
        // `p` and `command` are moved out below, so every use of this lambda has to return at
        // once. `records` keeps the value it has reached.
        r.status = ReadStatus::Ignored;
        r.reason = reason;
        command.fields = std::move(p);
        r.command = std::move(command);
        return r;
    };
    for (int i = 0; i < p.count.value; ++i) {
        const std::size_t index = at + 1 + static_cast<std::size_t>(i);
        if (index >= lines.size())
            return dropped("end of file inside the points");
        // The line counts before it is known to be readable. For 5 points with a bad third one
        // `records` is 4, and the lines of points 4 and 5 are left in the stream.
        ++r.records;
        const auto point = readPointLine(lines[index]);
        if (!point) {
            // The polyline is dropped; the point lines after the bad one are command lines.
            return dropped("unreadable point line");
        }
        // Unlike a dropped polyline, this result carries no point count or pen, because `fields`
        // has not been filled yet.
        if (std::fabs(point->x) > kMaxCommandLengthMm || std::fabs(point->y) > kMaxCommandLengthMm)
            return outOfRange(std::move(command), r.records, "polyline point" + beyondLength());
        p.points.push_back(*point);
    }
    r.status = ReadStatus::Command;
    command.fields = std::move(p);
    r.command = std::move(command);
    return r;
}

} // namespace

// A blank line is colour 0, not an error, so it does not end the table. "00FF0000" gives 0xFF0000,
// full blue with red and green at zero.
std::optional<Colour> readColourLine(std::string_view line)
{
    const std::string digits = withoutBlanks(line.substr(0, std::min<std::size_t>(line.size(), 8)));
    if (digits.empty())
        return Colour{0};
    Colour value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops quietly at the first character that is no hexadecimal digit. Without the
    // test of `ptr`, "00FFZZ" would pass as 0xFF.
    if (ec != std::errc() || ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Commas and tabs turn into blanks and a run of blanks separates once, so "12.5,,3" holds the
// fields 12.5 and 3. A line ",3" has only one field and is refused. A comma is never a decimal
// sign: "1,5 2,0" gives the fields 1 and 5.
std::optional<PointMm> readPointLine(std::string_view line)
{
    std::string text(line);
    for (char &c : text)
        if (c == ',' || c == '\t')
            c = ' ';
    std::string_view rest = text;
    const std::size_t a = rest.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return std::nullopt;
    rest = rest.substr(a);
    // With no blank left, find gives npos and the minimum turns it into the end of the text; the
    // search for y then finds nothing and the line is refused.
    const std::size_t aEnd = std::min(rest.find(' '), rest.size());
    const auto x = parseFixedPoint(rest.substr(0, aEnd));
    rest = rest.substr(aEnd);
    const std::size_t b = rest.find_first_not_of(' ');
    if (!x || b == std::string_view::npos)
        return std::nullopt;
    const auto y = firstFreeFormReal(rest.substr(b));
    if (!y)
        return std::nullopt;
    return PointMm{*x, *y};
}

ReadResult
readCommand(const std::vector<std::string> &lines, std::size_t at, bool keepLeadingBlanks)
{
    if (at >= lines.size())
        return {};
    const auto prepared = prepareCommandLine(lines[at], keepLeadingBlanks);
    if (!prepared)
        return ignored("comment or rejected comma form");
    const int code = commandCode(*prepared);
    if (code == 0)
        return ignored("no command code");

    Command command;
    command.code = static_cast<CommandCode>(code);
    command.line = *prepared;
    // A reference into `command`: once `command` has been moved into a result or another reader,
    // `line` must not be read again.
    const FixedLine &line = command.line;
    ReadResult r;
    r.status = ReadStatus::Command;
    r.records = 1;

    // There is no default, so a compiler can warn about a CommandCode that has no case here.
    switch (command.code) {
    case CommandCode::Line:
    case CommandCode::FrameLine: {
        LineFields f = readLineFields(line, command.code == CommandCode::FrameLine);
        // Only unreadable fields drop the line; a blank one goes on as a field that was not given.
        if (f.x.bad() || f.y.bad() || f.draw.bad() || f.pen.bad())
            return ignored("unreadable line field");
        if (!withinLength(f.x) || !withinLength(f.y))
            return outOfRange(std::move(command), 1, "line end" + beyondLength());
        command.fields = f;
        break;
    }
    case CommandCode::Polyline:
        return readPolyline(lines, at, std::move(command));
    case CommandCode::Text:
    case CommandCode::PageNumberText: {
        TextFields f = readTextFields(line);
        if (at + 1 >= lines.size())
            return {}; // the end of the file inside a text ends the file
        std::string_view text = lines[at + 1];
        // The text is cut to the limit, but its whole line is used up, so the rest never shows up
        // as a command.
        f.text = std::string(text.substr(0, std::min(text.size(), kMaxTextLength)));
        f.hasText = true;
        const bool bad = f.pen.bad() || (!f.positionBlank && (f.x.bad() || f.y.bad()));
        // `bad` goes first: a text with an unreadable pen and an x far out of range is skipped,
        // and does not count as out of range.
        if (!bad && (!withinLength(f.x) || !withinLength(f.y)))
            return outOfRange(std::move(command), 2, "text position" + beyondLength());
        if (!bad
            && (!withinLimit(f.hx, kMaxCharacterSizeMm) || !withinLimit(f.hy, kMaxCharacterSizeMm)))
            return outOfRange(std::move(command),
                              2,
                              "character size beyond "
                                  + std::to_string(static_cast<int>(kMaxCharacterSizeMm)) + " mm");
        command.fields = std::move(f);
        if (bad) {
            // Skipped: its text line is read as the next command line. The fields stay with the
            // result for clipboard output, which puts a "$" text aside before reading its numbers.
            ReadResult skipped = ignored("unreadable text position or pen");
            skipped.command = std::move(command);
            return skipped;
        }
        r.records = 2;
        break;
    }
    case CommandCode::Ellipse:
    case CommandCode::Rectangle: {
        ShapeFields f = readShapeFields(line);
        if (f.x.bad() || f.y.bad() || f.pen.bad())
            return ignored("unreadable shape position or pen");
        if (!withinLength(f.x) || !withinLength(f.y) || !withinLength(f.a) || !withinLength(f.b))
            return outOfRange(std::move(command), 1, "shape position or size" + beyondLength());
        command.fields = f;
        break;
    }
    case CommandCode::Bitmap: {
        BitmapFields f;
        f.x = line.fixedPoint(3, 11);
        f.y = line.fixedPoint(12, 20);
        f.width = line.fixedPoint(21, 27);
        f.height = line.fixedPoint(28, 34);
        // Tested before the position, so a bitmap on the last line of a file ends the file even
        // when its position is unreadable.
        if (at + 1 >= lines.size())
            return {};
        std::string_view path = lines[at + 1];
        // The whole line is the path: a program folder deep in a home folder easily passes the
        // old 254-character limit, and a cut path would drop the picture without a word.
        f.path = std::string(trimTrailingBlanks(path));
        if (f.x.bad() || f.y.bad()) {
            // Its path line goes with it: a path read as a command line could be mistaken for one.
            ReadResult skipped = ignored("unreadable bitmap position");
            skipped.records = 2;
            return skipped;
        }
        if (!withinLength(f.x) || !withinLength(f.y) || !withinLength(f.width)
            || !withinLength(f.height))
            return outOfRange(std::move(command), 2, "bitmap position or size" + beyondLength());
        command.fields = std::move(f);
        r.records = 2;
        break;
    }
    case CommandCode::TextAlign:
    case CommandCode::Charset: {
        ValueFields f;
        // Passed on as read, blank or unreadable included, and `height` stays untouched; the case
        // below fills `height` and leaves `value`.
        f.value = line.integer(3, 3);
        command.fields = f;
        break;
    }
    case CommandCode::BottomReserve:
    case CommandCode::NeedSpace: {
        ValueFields f;
        f.height = line.fixedPoint(3, 12);
        if (f.height.bad())
            return ignored("unreadable height");
        if (!withinLength(f.height))
            return outOfRange(std::move(command), 1, "height" + beyondLength());
        command.fields = f;
        break;
    }
    case CommandCode::PenColours:
        return readTable(lines, at, std::move(command), true);
    case CommandCode::FontTable:
        return readTable(lines, at, std::move(command), false);
    // These carry no fields, so the variant stays at monostate.
    case CommandCode::NewPage:
    case CommandCode::BeginBlock:
    case CommandCode::EndBlock:
        break;
    }
    r.command = std::move(command);
    return r;
}

// Every status but EndOfFile comes with at least one record, which is what makes the loop end. A
// Text at index 0 moves `at` to 2, so its text line is never taken for a command.
std::vector<Command> parseCommands(const std::vector<std::string> &lines)
{
    std::vector<Command> out;
    std::size_t at = 0;
    while (at < lines.size()) {
        ReadResult r = readCommand(lines, at);
        if (r.status == ReadStatus::EndOfFile)
            break;
        if (r.status == ReadStatus::Command)
            out.push_back(std::move(r.command));
        at += r.records;
    }
    return out;
}

std::vector<Command> parseCommandText(std::string_view bytes)
{
    return parseCommands(platform::splitLines(bytes));
}

} // namespace lm::print
