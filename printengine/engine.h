#pragma once

// The engine's main program: finds and reads the job file, opens the command files, chooses the
// output, renders, and writes the result file W_X.TXT beside the job file.

#include "platform/text_file.h"
#include "printengine/device_factory.h"
#include "printengine/renderer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lm::print {

// The most the engine takes from each of its files; a file beyond them is taken as one that
// cannot be read. The job file holds three lines, two of them paths. The report's largest main
// command file, of six load schemes, is about 100 KB in about 5,000 lines; its page-header file
// is about 1 KB in about 40 lines.
inline constexpr std::size_t kMaxJobFileSize = std::size_t{64} * 1024;
inline constexpr platform::TextBounds kCommandFileBounds{std::size_t{4} * 1024 * 1024, 131072};
inline constexpr platform::TextBounds kHeaderFileBounds{std::size_t{64} * 1024, 2048};

/// The outputs and dialogs the engine can open; the program implements it with the back ends,
/// tests with a recording device and answers given in advance.
class OutputProvider
{
public:
    virtual ~OutputProvider() = default;
    virtual DeviceOpening openEmfPages(const std::string &firstPagePath) = 0;
    virtual DeviceOpening openDefaultPrinter(Orientation orientation, int duplex) = 0;
    virtual DeviceOpening openPrinterWithDialog() = 0;
    virtual DeviceOpening openMetafileClipboard(const std::string &temporaryFolder) = 0;
    virtual EmfNameChoice askEmfFileName() = 0;
    virtual void showDibHeaderMessage() = 0;
};

struct EngineStart
{
    std::vector<std::string> arguments; ///< the program's arguments, without its own name
    std::string currentFolder;          ///< ending in "/"; relative paths are taken from here
    std::string temporaryFolder;        ///< ending in "/"
};

struct EngineOutcome
{
    int i_ret = 0;
    int pageCounter = 0;
    std::string resultFile; ///< where W_X.TXT went (empty when it could not be written)
};

/// Runs one job from start to end.
EngineOutcome runEngine(const EngineStart &start, OutputProvider &outputs);

/// The line of W_X.TXT: i_ret and the page counter, each right-aligned in 12 characters, CR LF.
std::string resultFileLine(int i_ret, int pageCounter);

/// The exit status of the program for a result code: non-zero for a failure.
int exitStatusFor(int i_ret);

} // namespace lm::print
