#pragma once

#include "platform/atomic_file.h"
#include "printengine/device.h"

#include <cstddef>
#include <optional>
#include <string>

namespace lm::print {

struct BitmapReading
{
    bool opened = false; ///< the file could be read whole
    /// The information header is not the 40-byte BITMAPINFOHEADER: the engine says so in its
    /// message box (V4 and V5 headers still read as a picture).
    bool unexpectedHeader = false;
    std::optional<DibImage> image; ///< set when the file reads as a DIB whose data lie in the file
    std::string problem;           ///< why it does not read, for the trace
    /// The file read, whatever path named it; empty when none could be opened.
    std::optional<platform::FileIdentity> file;
};

/// The most the engine takes from one picture: the installed ones are about 100-200 KB, and a
/// logo of 200 x 200 mm at 300 dpi in 24-bit colour is about 17 MB.
inline constexpr std::size_t kMaxBitmapFileSize = std::size_t{32} * 1024 * 1024;

/// Reads a BMP file and checks that its header, colour table and pixel data lie inside it.
BitmapReading readBitmapFile(const std::string &path);
/// The same over bytes already read.
BitmapReading readBitmapBytes(std::string bytes);

} // namespace lm::print
