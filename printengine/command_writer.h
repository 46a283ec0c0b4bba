#pragma once

// The writer's side of the print command language: the commands the calculation report writes,
// each as one command line in the comma form (the two block commands as the bare lines "16" and
// "17"), with the following line it owns. The reader's side is command_reader.h; every file this
// writer builds reads back through it.
//
// What the writer guarantees whatever its caller passes:
// - a position field never holds a comma or a blank, so it cannot spill into the next field, and
//   a number is always written with a decimal point, never in the locale's form;
// - a text line never holds a CR, LF or other control character of its own (each becomes a
//   blank), so a typed line break cannot turn the rest of a text into a command line, and it is
//   never longer than the reader takes (kMaxTextLength);
// - every line is code page 1250 ended by CR LF; a character outside the code page becomes "?".

#include "platform/result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lm::print {

/// `mm` with `decimals` places after a decimal point and at least one digit before it, rounded
/// half away from zero on the exact stored value; no locale, no minus sign on a zero. The form of
/// the patterns "###0.0" and "##0.0" (decimals 1).
std::string formatMillimetres(float mm, int decimals = 1);

/// One position or size field of a command line as it is written.
class Position
{
public:
    /// An empty field: the reader keeps the current value (or position).
    static Position blank() { return Position(std::string()); }

    /// A number in millimetres with one decimal ("###0.0").
    static Position mm(float value, int decimals = 1)
    {
        return Position(formatMillimetres(value, decimals));
    }

    /// "@" and the number: relative to the current drawing position (Text y only).
    static Position relative(float value) { return Position("@" + formatMillimetres(value)); }

    /// A fixed field as the report writes it ("6.", "28.", "$-3.3", "@-1.5", "$0", "10").
    /// Anything but an optional "@" or "$" prefix, a sign, digits and one point is refused and
    /// written as a blank field; soft-asserted in debug builds.
    static Position fixed(std::string_view literal);

    const std::string &text() const { return m_text; }

private:
    explicit Position(std::string text)
        : m_text(std::move(text))
    {}

    std::string m_text;
};

/// The fields of a Text command after its position, as written: pen, Hx, Hy, Cosa, Sina,
/// italic, underline, strike-out, weight and font, e.g. "1,1.45,3.0,1.,0.,0,0,0,400,5"; may be
/// shorter ("1,1.3,2.6"), hold empty fields ("1,,3.0,...") or be empty. Refused (written empty,
/// soft-asserted) when it holds more than ten fields or a character that is not a digit, ".",
/// "-" or ",".
struct TextSettings
{
    std::string_view fields;
};

/// Body text: pen 1, 1.45 x 3.0 mm, left to right, upright, weight 400, font 5 ("Arial CE").
inline constexpr TextSettings kBodyText{"1,1.45,3.0,1.,0.,0,0,0,400,5"};

/// Builds one command file in memory; `bytes()` is the file, `commit` writes it whole.
class CommandWriter
{
public:
    /// Text (3): the text starting at (x, y) on its base line.
    void
    text(const Position &x, const Position &y, TextSettings settings, std::string_view utf8Text);

    /// A Text command that continues after the previous text on the same base line, at the
    /// settings given: "3,," then the settings.
    void continueText(TextSettings settings, std::string_view utf8Text)
    {
        text(Position::blank(), Position::blank(), settings, utf8Text);
    }

    /// PageNumberText (13): as Text; the engine replaces the text from its first digit on by the
    /// page number.
    void pageNumberText(const Position &x,
                        const Position &y,
                        TextSettings settings,
                        std::string_view utf8Text);
    /// Line (1): to (x, y), drawing when `draw` is above 0; `pen` below 0 leaves the pen field out.
    void line(const Position &x, const Position &y, int draw, int pen = -1);
    /// FrameLine (14): as Line; "$" positions count from the right edge and the bottom.
    void frameLine(const Position &x, const Position &y, int draw, int pen = -1);
    /// Bitmap (5): the picture stretched into the box at (x, y); the path line is written whole.
    void bitmap(const Position &x,
                const Position &y,
                const Position &width,
                const Position &height,
                std::string_view path);
    /// BottomReserve (9) and NeedSpace (15).
    void bottomReserve(const Position &height);
    void needSpace(const Position &height);
    /// BeginBlock (16) and EndBlock (17), as the bare lines "16" and "17".
    void beginBlock();
    void endBlock();

    /// Appends the lines of another writer (the page frame at the head of the main file).
    void append(const CommandWriter &other);

    /// The file: every line in code page 1250 ended by CR LF.
    std::string bytes() const;

    /// The number of lines written so far.
    std::size_t lineCount() const { return m_lines.size(); }

    /// Writes the file whole (write, then rename): an old file stays when it fails.
    platform::Status commit(const std::string &path) const;

private:
    void textCommand(int code,
                     const Position &x,
                     const Position &y,
                     TextSettings settings,
                     std::string_view utf8Text);
    void lineCommand(int code, const Position &x, const Position &y, int draw, int pen);

    void commandLine(std::string line) { m_lines.push_back(std::move(line)); }

    std::vector<std::string> m_lines; ///< code page 1250, without line ends
};

/// A text line made safe for a command file: control characters become blanks, then code page
/// 1250 ("?" for a character outside it), cut at the reader's kMaxTextLength.
std::string commandTextLine(std::string_view utf8Text);
/// A path line: code page 1250 when every character has a byte there, else the bytes as the
/// file system names them (the reader tries that form too); CR and LF become blanks.
std::string commandPathLine(std::string_view utf8Path);

} // namespace lm::print
