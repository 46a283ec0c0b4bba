#pragma once

// The largest picture the engine takes: a 24-bit BMP of rows of 2048 pixels, as many as fit,
// the file padded to exactly the engine's bound. Twice its pixels stay just below 64 MiB; three
// times they make a metafile larger than the metafile reader takes.

#include "printengine/bitmap_file.h"
#include "tests/bmp_file.h"

#include <cstdint>
#include <string>

namespace lm::testfiles {

inline constexpr std::int32_t kLargestPictureWidth = 2048;
inline constexpr std::int32_t kLargestPictureRows =
    static_cast<std::int32_t>((print::kMaxBitmapFileSize - 54) / (kLargestPictureWidth * 3));
/// The pixels a metafile takes of it: the rows, of three bytes a pixel and no padding.
inline constexpr std::size_t kLargestPicturePixels =
    std::size_t{kLargestPictureRows} * kLargestPictureWidth * 3;

inline void writeLargestPicture(const std::string &path)
{
    writeBmpFile(path,
                 {.width = kLargestPictureWidth, .height = kLargestPictureRows},
                 print::kMaxBitmapFileSize,
                 '\x33');
}

} // namespace lm::testfiles
