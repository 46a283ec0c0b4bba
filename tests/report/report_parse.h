#pragma once

// Reads a composed command file back through the engine's own reader, line by line, and checks
// the form every report file must have.

#include "printengine/command_reader.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace lm::report::test {

struct Reading
{
    std::vector<print::Command> commands;
    std::vector<std::size_t> skipped; ///< lines the reader did not take as a command
    /// For every command, the index of its command line.
    std::vector<std::size_t> at;
};

inline Reading readWhole(const std::vector<std::string> &lines)
{
    Reading r;
    std::size_t i = 0;
    while (i < lines.size()) {
        print::ReadResult c = print::readCommand(lines, i);
        if (c.status == print::ReadStatus::EndOfFile)
            break;
        if (c.status == print::ReadStatus::Command) {
            r.commands.push_back(c.command);
            r.at.push_back(i);
        } else {
            r.skipped.push_back(i);
        }
        i += c.records > 0 ? c.records : 1;
    }
    if (i < lines.size())
        r.skipped.push_back(i);
    return r;
}

/// The fields a comma-form line of `code` may carry.
inline int fieldSlots(int code)
{
    static const int ilo[18] = {0, 4, 2, 12, 6, 4, 6, 1, 1, 1, 0, 1, 1, 12, 4, 2, 1, 1};
    return code >= 1 && code <= 17 ? ilo[code] : 0;
}

/// CR LF only, every byte defined in code page 1250, every command line read with no line
/// skipped, no command with more fields than its slots, and every position field a number with
/// a point or a whole number (never a comma: that would shift every field after it).
inline ::testing::AssertionResult wellFormedFile(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            return ::testing::AssertionFailure() << "lone CR at byte " << i;
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return ::testing::AssertionFailure() << "lone LF at byte " << i;
        if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98 || b == 0)
            return ::testing::AssertionFailure() << "byte outside code page 1250 at " << i;
    }
    if (!bytes.empty() && !bytes.ends_with("\r\n"))
        return ::testing::AssertionFailure() << "last line without CR LF";
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t k = bytes.find("\r\n"); k != std::string_view::npos;
         start = k + 2, k = bytes.find("\r\n", start))
        lines.emplace_back(bytes.substr(start, k - start));
    const Reading r = readWhole(lines);
    if (!r.skipped.empty())
        return ::testing::AssertionFailure()
               << "line " << r.skipped.front() + 1 << " skipped: " << lines[r.skipped.front()];
    static const std::regex number(R"([@$]?[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)?)");
    for (std::size_t k = 0; k < r.commands.size(); ++k) {
        const std::string &line = lines[r.at[k]];
        const int code = static_cast<int>(r.commands[k].code);
        if (line.find(',') == std::string::npos)
            continue;
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t c = line.find(','); c != std::string::npos;
             from = c + 1, c = line.find(',', from))
            fields.push_back(line.substr(from, c - from));
        fields.push_back(line.substr(from));
        if (static_cast<int>(fields.size()) - 1 > fieldSlots(code))
            return ::testing::AssertionFailure() << "too many fields: " << line;
        const std::size_t positions = code == 5 ? 4 : code == 9 || code == 15 ? 1 : 2;
        for (std::size_t f = 1; f <= positions && f < fields.size(); ++f)
            if (!std::regex_match(fields[f], number))
                return ::testing::AssertionFailure() << "bad position field: " << line;
    }
    return ::testing::AssertionSuccess();
}

} // namespace lm::report::test

#include "platform/text_file.h"

#include <optional>
#include <utility>

namespace lm::report::test {

/// A Text or PageNumberText command as the reader took it, its text in UTF-8.
struct PlacedText
{
    std::string text;
    float x = 0, y = 0;
    bool xGiven = false, yGiven = false;
    print::Prefix yPrefix = print::Prefix::None;
    std::size_t index = 0; ///< among all commands
};

struct ReadReport
{
    Reading reading;
    std::vector<std::string> lines;
    std::vector<PlacedText> texts;

    /// The first text that begins with `start` at or after command `from`; nullptr when none.
    const PlacedText *find(std::string_view start, std::size_t from = 0) const
    {
        for (const PlacedText &t : texts)
            if (t.index >= from && std::string_view(t.text).starts_with(start))
                return &t;
        return nullptr;
    }

    /// The text written right after `t`.
    const PlacedText *after(const PlacedText *t) const
    {
        if (t == nullptr || t + 1 >= texts.data() + texts.size())
            return nullptr;
        return t + 1;
    }

    std::size_t count(std::string_view start) const
    {
        std::size_t n = 0;
        for (const PlacedText &t : texts)
            if (std::string_view(t.text).starts_with(start))
                ++n;
        return n;
    }

    /// The keep-together blocks as the command indexes of their BeginBlock and EndBlock; a
    /// block begun inside another, or an end without a beginning, is reported as {npos, i}.
    std::vector<std::pair<std::size_t, std::size_t>> blocks() const
    {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        std::optional<std::size_t> open;
        for (std::size_t i = 0; i < reading.commands.size(); ++i) {
            const print::CommandCode code = reading.commands[i].code;
            if (code == print::CommandCode::BeginBlock) {
                if (open)
                    out.push_back({std::string::npos, i});
                open = i;
            } else if (code == print::CommandCode::EndBlock) {
                out.push_back({open ? *open : std::string::npos, i});
                open.reset();
            }
        }
        if (open)
            out.push_back({*open, std::string::npos});
        return out;
    }

    /// The blocks that end before command `index`.
    std::size_t blocksBefore(std::size_t index) const
    {
        std::size_t n = 0;
        for (const auto &[begin, end] : blocks())
            n += end < index;
        return n;
    }

    /// Every command of `code`.
    std::vector<const print::Command *> commands(print::CommandCode code) const
    {
        std::vector<const print::Command *> out;
        for (const print::Command &c : reading.commands)
            if (c.code == code)
                out.push_back(&c);
        return out;
    }
};

inline ReadReport readReport(std::string_view bytes)
{
    ReadReport r;
    r.lines = platform::splitLines(bytes);
    r.reading = readWhole(r.lines);
    for (std::size_t i = 0; i < r.reading.commands.size(); ++i) {
        const print::Command &c = r.reading.commands[i];
        if (c.code != print::CommandCode::Text && c.code != print::CommandCode::PageNumberText)
            continue;
        const auto &f = std::get<print::TextFields>(c.fields);
        r.texts.push_back({platform::cp1250ToUtf8(f.text),
                           f.x.value,
                           f.y.value,
                           f.x.given(),
                           f.y.given(),
                           f.yPrefix,
                           i});
    }
    return r;
}

} // namespace lm::report::test
