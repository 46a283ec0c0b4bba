#pragma once

// RenderCommandFile: draws a print command file onto a Device, page by page. It keeps the
// engine's arithmetic: positions in mm become whole device units by truncation, the main file's
// running y is cut into pages through a page offset, the page-header file is replayed after every
// break, keep-together blocks are measured first, and in clipboard output the commands that
// depend on the page's right edge or bottom are put aside and drawn last against the drawn extent.

#include "printengine/bitmap_file.h"
#include "printengine/command_reader.h"
#include "printengine/device.h"
#include "printengine/trace.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lm::print {

enum class OutputKind {
    Printer,
    EmfPages,
    Clipboard
};

/// The result codes of W_X.TXT. Above 0 is success (the print job's number, or 1 for metafiles).
namespace result {
constexpr int kCancelled = 0;            ///< the save or print dialog was cancelled
constexpr int kMainFileNotOpen = -1;     ///< the main command file is not there to read
constexpr int kPrintDialogFailed = -2;   ///< the print dialog failed
constexpr int kCannotCreateOutput = -3;  ///< the EMF file or the clipboard metafile cannot be made,
                                         ///< or a page of it would pass a metafile's size
constexpr int kCannotCreatePage = -4;    ///< a later EMF page cannot be created
constexpr int kCannotStartDocument = -5; ///< the printer document cannot be started
constexpr int kNoDefaultPrinter = -6;    ///< no default printer, or it cannot be opened
constexpr int kCannotFinishOutput = -7;  ///< the last page or the clipboard file cannot be written
constexpr int kSaveDialogFailed = -8;    ///< the save dialog failed
constexpr int kHeaderTooTall = -9;       ///< the page header leaves no room for a line of body
constexpr int kItemNeverFits = -10;      ///< an item that no page can take
constexpr int kNoJobFile = -11;
constexpr int kBadJobFile = -12;
constexpr int kCannotOpenCommandFile = -13;
constexpr int kCommandOutOfRange = -14; ///< a command's number outside what the engine computes
} // namespace result

struct RenderJob
{
    OutputKind output = OutputKind::Printer;
    float mar_h = 0.5f; ///< inches; below 0 keeps the renderer's 0.5
    float mar_hr = 0.5f;
    float mar_v = 0.5f;
    int nr_s = 1;
    int j_c = -2;
    std::string documentName; ///< the printer job's name
    std::vector<std::string> mainLines;
    std::optional<std::vector<std::string>> headerLines;
    /// Reads a picture the commands name; empty: readBitmapFile. A picture named again, by any
    /// path, is read once while the job holds it (PictureCache).
    std::function<BitmapReading(const std::string &path)> readPicture;
};

struct RenderOutcome
{
    int i_ret = 0;
    int pageCounter = 0; ///< the number the next PageNumberText would print
};

/// Draws the job onto `device`, which is open and not started. `dibHeaderMessage` is called for
/// a bitmap whose information header is not the expected one. Writes its trace into `trace`.
RenderOutcome renderCommandFile(Device &device,
                                const RenderJob &job,
                                const std::function<void()> &dibHeaderMessage,
                                Trace &trace);
/// The same, taking the job's lines over instead of copying them.
RenderOutcome renderCommandFile(Device &device,
                                RenderJob &&job,
                                const std::function<void()> &dibHeaderMessage,
                                Trace &trace);

/// `text` limited to its first `n` characters and cut after the last non-blank one (a single
/// blank when all are blank), less one trailing TAB: the form of a line put aside.
std::string lineForDeferral(std::string_view text, std::size_t n = kCommandLineWidth);

/// ANINT: to the nearest whole number, halves away from zero.
int roundHalfAway(float v);

} // namespace lm::print
