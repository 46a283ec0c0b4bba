#pragma once

// The largest picture the engine takes: a 24-bit BMP of rows of 2048 pixels, as many as fit,
// the file padded to exactly the engine's bound. Twice its pixels stay just below 64 MiB; three
// times they make a metafile larger than the metafile reader takes.

#include "printengine/bitmap_file.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace lm::testfiles {

inline constexpr std::uint32_t kLargestPictureWidth = 2048;
inline constexpr std::uint32_t kLargestPictureRows =
    static_cast<std::uint32_t>((print::kMaxBitmapFileSize - 54) / (kLargestPictureWidth * 3));
/// The pixels a metafile takes of it: the rows, of three bytes a pixel and no padding.
inline constexpr std::size_t kLargestPicturePixels =
    std::size_t{kLargestPictureRows} * kLargestPictureWidth * 3;

inline void writeLargestPicture(const std::string &path)
{
    constexpr std::size_t kSize = print::kMaxBitmapFileSize;
    std::string header(54, '\0');
    const auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    header[0] = 'B';
    header[1] = 'M';
    put(2, static_cast<std::uint32_t>(kSize));
    put(10, 54);
    put(14, 40);
    put(18, kLargestPictureWidth);
    put(22, kLargestPictureRows);
    header[26] = 1;
    header[28] = 24;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << header << std::string(kSize - header.size(), '\x33');
}

} // namespace lm::testfiles
