#pragma once

// The print command language read into commands: the 17 commands with their fields and following
// lines, and the failure table that says how much of a file a bad command uses up. The renderer
// reads one command at a time (it steps files back to redraw a command on a new page); the report
// composer's tests parse a whole file to check what it wrote.

#include "printengine/command_line.h"
#include "printengine/device.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lm::print {

enum class CommandCode : int {
    Line = 1,
    Polyline = 2,
    Text = 3,
    Ellipse = 4,
    Bitmap = 5,
    Rectangle = 6,
    TextAlign = 7,
    Charset = 8,
    BottomReserve = 9,
    NewPage = 10,
    PenColours = 11,
    FontTable = 12,
    PageNumberText = 13,
    FrameLine = 14,
    NeedSpace = 15,
    BeginBlock = 16,
    EndBlock = 17,
};

/// The most points, pen colours and font names a command may give.
constexpr int kMaxPolylinePoints = 100;
constexpr int kMaxPens = 8;
constexpr int kMaxFonts = 10;
constexpr std::size_t kMaxTextLength = 512;
constexpr std::size_t kMaxFaceNameLength = 32;

/// The largest magnitude of a position or length a command may give (x, y, sizes of shapes and
/// pictures, the bottom reserve, the space asked for), mm: 100 m, far beyond any page and the
/// running y of any document, and small enough that its device units at any resolution, summed
/// a few times over, stay far inside an int.
constexpr float kMaxCommandLengthMm = 100000.0f;
/// The largest magnitude of a text's character width or height, mm: a line of 512 characters
/// that wide still measures inside an int at any resolution.
constexpr float kMaxCharacterSizeMm = 1000.0f;

/// The prefix in the first column of a position field of Text and PageNumberText.
enum class Prefix {
    None,
    CurrentPosition, ///< "@": from the current drawing position, exempt from the page check
    Edge,            ///< "$": from the right edge (x) or the bottom of the usable page (y)
};

struct PointMm
{
    float x = 0;
    float y = 0;
};

/// Line and FrameLine.
struct LineFields
{
    Field<float> x, y;
    bool xFromRight = false;  ///< FrameLine "$" in column 3
    bool yFromBottom = false; ///< FrameLine "$" in column 13
    Field<int> draw;          ///< Ig_d: above 0 draws, otherwise moves
    Field<int> pen;
};

struct PolylineFields
{
    Field<int> count;
    Field<int> pen;
    std::vector<PointMm> points;
};

enum class FontSelector {
    Keep,  ///< column 51 blank or "0"
    Entry, ///< a digit: that entry of the font table
    Face,  ///< a face name in columns 51-80
};

/// Text and PageNumberText.
struct TextFields
{
    bool positionBlank = false; ///< columns 3-20 all blank: continue at the current position
    Prefix xPrefix = Prefix::None;
    Prefix yPrefix = Prefix::None;
    Field<float> x, y; ///< the number after the prefix
    Field<int> pen;
    bool fontPartBlank = true; ///< columns 23-51 all blank
    std::string fontColumns;   ///< columns 23-50, compared with the font part last applied
    Field<float> hx, hy, cosa, sina;
    Field<int> weight;
    bool italic = false, underline = false, strikeOut = false;
    FontSelector selector = FontSelector::Keep;
    int fontEntry = 0;
    std::string face;
    std::string text;     ///< the text line, at most 512 characters, bytes as in the file
    bool hasText = false; ///< the text line was there
};

/// Ellipse and Rectangle.
struct ShapeFields
{
    Field<float> x, y;
    Field<int> pen;
    Field<float> a, b;
    Field<int> fill;
};

struct BitmapFields
{
    Field<float> x, y;
    Field<float> width, height;
    std::string path; ///< trailing blanks dropped
};

/// TextAlign and Charset (column 3); BottomReserve and NeedSpace (the height).
struct ValueFields
{
    Field<int> value;
    Field<float> height;
};

/// PenColours and FontTable.
struct TableFields
{
    int count = 0;
    std::vector<Colour> colours;
    std::vector<std::string> names;
    bool complete = false; ///< every following line was read
};

struct Command
{
    CommandCode code = CommandCode::NewPage;
    FixedLine line; ///< the command line in fixed columns
    std::variant<std::monostate,
                 LineFields,
                 PolylineFields,
                 TextFields,
                 ShapeFields,
                 BitmapFields,
                 ValueFields,
                 TableFields>
        fields;
};

enum class ReadStatus {
    Command,    ///< a command to execute
    Ignored,    ///< a comment, an unreadable code or a command skipped for a bad field
    Refused,    ///< more points, colours or names than the tables hold; its lines are used up
    OutOfRange, ///< a number outside the range the engine computes with; the run stops there
    EndOfFile,  ///< the file is finished (also inside the following lines of a text or bitmap)
};

struct ReadResult
{
    ReadStatus status = ReadStatus::EndOfFile;
    Command command; ///< also filled for a skipped command that was recognised
    /// Lines used up: the command line and the following lines it read. A skipped command uses
    /// only its own line, so its following lines are read as command lines.
    std::size_t records = 0;
    std::string reason; ///< why a command was skipped or refused
};

/// Reads the command that starts at `lines[at]`. `keepLeadingBlanks` for the deferral file.
ReadResult
readCommand(const std::vector<std::string> &lines, std::size_t at, bool keepLeadingBlanks = false);

/// Reads the colour line of PenColours: hexadecimal 00BBGGRR in columns 1-8.
std::optional<Colour> readColourLine(std::string_view line);
/// Reads the point line of Polyline: x and y separated by a comma or blanks.
std::optional<PointMm> readPointLine(std::string_view line);

/// Every command of a file as the engine reads it from the start (skipped commands left out).
std::vector<Command> parseCommands(const std::vector<std::string> &lines);
/// The same from the bytes of a file (CR LF lines).
std::vector<Command> parseCommandText(std::string_view bytes);

} // namespace lm::print
