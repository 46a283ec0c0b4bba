#pragma once

// Small builders shared by the EMF, player and printer tests.

#include "printengine/device.h"
#include "tests/bmp_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lm::print::testing {

/// 3 mm characters at 600 units per inch, the report's body size.
inline FontSpec bodyFont(const char *face = "Arial CE")
{
    FontSpec f;
    f.height = -70; // -trunc(3.0 mm × 600 / 25.4)
    f.width = 0;
    f.weight = 400;
    f.face = face;
    return f;
}

inline void put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

/// A BMP file of `width` × `height` pixels with zeroed pixel data: the file header and the first
/// 40 bytes of an information header that says `infoHeaderSize`, followed by `extraInfo` bytes
/// (colour table or masks) before the pixels.
inline DibImage dibFrame(std::int32_t width,
                         std::int32_t height,
                         std::uint16_t bitCount,
                         std::uint32_t compression,
                         std::size_t bitsSize,
                         std::uint32_t infoHeaderSize = 40,
                         std::size_t extraInfo = 0)
{
    DibImage dib;
    dib.infoOffset = 14;
    dib.infoSize = infoHeaderSize + extraInfo;
    dib.bitsOffset = 14 + dib.infoSize;
    dib.bitsSize = bitsSize;
    dib.width = width;
    dib.height = height;
    dib.bitCount = bitCount;
    dib.compression = compression;
    const std::string headers = testfiles::bmpHeaders({.width = width,
                                                       .height = height,
                                                       .bitCount = bitCount,
                                                       .compression = compression,
                                                       .infoHeaderSize = infoHeaderSize,
                                                       .colourTable = extraInfo},
                                                      dib.bitsOffset + dib.bitsSize);
    dib.file.assign(headers.begin(), headers.end());
    dib.file.resize(dib.bitsOffset + dib.bitsSize, 0);
    return dib;
}

/// A 24-bit bottom-up DIB of 2 × 2 pixels: top row red, green; bottom row blue, white. With
/// `infoHeaderSize` 124 it carries a V5 header, as some programs save BMP files.
inline DibImage twoByTwoDib(std::uint32_t infoHeaderSize = 40)
{
    const std::size_t rowBytes = 8; // 2 pixels × 3 bytes, padded to 4
    DibImage dib = dibFrame(2, 2, 24, 0, 2 * rowBytes, infoHeaderSize);
    // Rows bottom-up, pixels as blue, green, red.
    const std::uint8_t bottom[6] = {255, 0, 0, 255, 255, 255}; // blue, white
    const std::uint8_t top[6] = {0, 0, 255, 0, 255, 0};        // red, green
    for (int i = 0; i < 6; ++i) {
        dib.file[dib.bitsOffset + static_cast<std::size_t>(i)] = bottom[i];
        dib.file[dib.bitsOffset + rowBytes + static_cast<std::size_t>(i)] = top[i];
    }
    return dib;
}

/// An 8-bit DIB of 2 × 1 pixels with a two-colour table (index 0 red, index 1 blue), pixels 1, 0.
/// `clrUsed` is written into biClrUsed as it stands, so a test can give an impossible count.
inline DibImage twoByOnePaletteDib(std::uint32_t clrUsed)
{
    // One row of 2 bytes, padded to 4.
    DibImage dib = dibFrame(2, 1, 8, 0, 4, 40, 2 * 4);
    put32(dib.file, 46, clrUsed);
    put32(dib.file, 54, 0x00FF0000); // index 0: red (blue, green, red, 0 as bytes)
    put32(dib.file, 58, 0x000000FF); // index 1: blue
    dib.file[dib.bitsOffset] = 1;
    dib.file[dib.bitsOffset + 1] = 0;
    return dib;
}

/// A 32-bit DIB of 2 × 1 pixels, red then blue, whose short header is followed by the usual
/// colour masks (BI_BITFIELDS), as some programs save 32-bit BMP files.
inline DibImage twoByOneBitfieldsDib()
{
    DibImage dib = dibFrame(2, 1, 32, 3, 8, 40, 12);
    put32(dib.file, 54, 0x00FF0000);
    put32(dib.file, 58, 0x0000FF00);
    put32(dib.file, 62, 0x000000FF);
    put32(dib.file, dib.bitsOffset, 0x00FF0000);     // red
    put32(dib.file, dib.bitsOffset + 4, 0x000000FF); // blue
    return dib;
}

} // namespace lm::print::testing
