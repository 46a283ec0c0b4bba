#pragma once

// BMP files made by hand for the tests and the benchmarks: the 14-byte file header and an
// information header of any of the sizes a BMP can carry, the fields the engine reads set and
// every other byte zero, then the pixels.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace lm::testfiles {

struct BmpLayout
{
    std::int32_t width = 1;
    std::int32_t height = 1; ///< rows; negative for a top-down picture
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t infoHeaderSize = 40; ///< 40 (BITMAPINFOHEADER) or more: 108 and 124 V4 and V5
    std::size_t colourTable = 0;       ///< bytes between the information header and the pixels
};

inline constexpr std::size_t kBmpFileHeaderSize = 14;

/// Where the pixels of a file of `layout` begin.
inline std::size_t bmpPixelOffset(const BmpLayout &layout)
{
    return kBmpFileHeaderSize + layout.infoHeaderSize + layout.colourTable;
}

/// The headers and colour table of a file of `layout` whose size field says `fileSize`.
inline std::string bmpHeaders(const BmpLayout &layout, std::size_t fileSize)
{
    std::string b(bmpPixelOffset(layout), '\0');
    const auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<std::uint32_t>(fileSize), 4);
    put(10, static_cast<std::uint32_t>(bmpPixelOffset(layout)), 4);
    put(14, layout.infoHeaderSize, 4);
    put(18, static_cast<std::uint32_t>(layout.width), 4);
    put(22, static_cast<std::uint32_t>(layout.height), 4);
    put(26, 1, 2); // one plane
    put(28, layout.bitCount, 2);
    put(30, layout.compression, 4);
    return b;
}

/// A whole file of `layout`: its headers, then `pixelBytes` bytes of `shade`.
inline std::string bmpFile(const BmpLayout &layout, std::size_t pixelBytes, char shade = '\0')
{
    return bmpHeaders(layout, bmpPixelOffset(layout) + pixelBytes) + std::string(pixelBytes, shade);
}

/// A file of `layout` exactly `fileSize` bytes long, its pixels `shade`, written in pieces so
/// that a picture of tens of megabytes is never held whole.
inline void
writeBmpFile(const std::string &path, const BmpLayout &layout, std::size_t fileSize, char shade)
{
    const std::string headers = bmpHeaders(layout, fileSize);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(headers.data(), static_cast<std::streamsize>(headers.size()));
    const std::string chunk(std::size_t{1} << 20, shade);
    for (std::size_t left = fileSize - headers.size(); left > 0;) {
        const std::size_t n = std::min(left, chunk.size());
        out.write(chunk.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
}

} // namespace lm::testfiles
