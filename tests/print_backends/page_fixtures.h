#pragma once

// Small builders shared by the EMF, player and printer tests.

#include "printengine/device.h"

#include <cstdint>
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

inline void put16(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

/// A 24-bit bottom-up DIB of 2 × 2 pixels: top row red, green; bottom row blue, white. With
/// `infoHeaderSize` 124 it carries a V5 header, as some programs save BMP files.
inline DibImage twoByTwoDib(std::uint32_t infoHeaderSize = 40)
{
    const std::size_t rowBytes = 8; // 2 pixels × 3 bytes, padded to 4
    DibImage dib;
    dib.infoOffset = 14;
    dib.infoSize = infoHeaderSize;
    dib.bitsOffset = 14 + infoHeaderSize;
    dib.bitsSize = 2 * rowBytes;
    dib.width = 2;
    dib.height = 2;
    dib.bitCount = 24;
    dib.compression = 0;
    dib.file.assign(dib.bitsOffset + dib.bitsSize, 0);
    dib.file[0] = 'B';
    dib.file[1] = 'M';
    put32(dib.file, 2, static_cast<std::uint32_t>(dib.file.size()));
    put32(dib.file, 10, static_cast<std::uint32_t>(dib.bitsOffset));
    put32(dib.file, 14, infoHeaderSize);
    put32(dib.file, 18, 2);
    put32(dib.file, 22, 2);
    put16(dib.file, 26, 1);
    put16(dib.file, 28, 24);
    // Rows bottom-up, pixels as blue, green, red.
    const std::uint8_t bottom[6] = {255, 0, 0, 255, 255, 255}; // blue, white
    const std::uint8_t top[6] = {0, 0, 255, 0, 255, 0};        // red, green
    for (int i = 0; i < 6; ++i) {
        dib.file[dib.bitsOffset + static_cast<std::size_t>(i)] = bottom[i];
        dib.file[dib.bitsOffset + rowBytes + static_cast<std::size_t>(i)] = top[i];
    }
    return dib;
}

} // namespace lm::print::testing

namespace lm::print::testing {

/// An 8-bit DIB of 2 × 1 pixels with a two-colour table (index 0 red, index 1 blue), pixels 1, 0.
/// `clrUsed` is written into biClrUsed as it stands, so a test can give an impossible count.
inline DibImage twoByOnePaletteDib(std::uint32_t clrUsed)
{
    DibImage dib;
    dib.infoOffset = 14;
    dib.infoSize = 40 + 2 * 4;
    dib.bitsOffset = 14 + dib.infoSize;
    dib.bitsSize = 4; // one row of 2 bytes, padded to 4
    dib.width = 2;
    dib.height = 1;
    dib.bitCount = 8;
    dib.file.assign(dib.bitsOffset + dib.bitsSize, 0);
    dib.file[0] = 'B';
    dib.file[1] = 'M';
    put32(dib.file, 2, static_cast<std::uint32_t>(dib.file.size()));
    put32(dib.file, 10, static_cast<std::uint32_t>(dib.bitsOffset));
    put32(dib.file, 14, 40);
    put32(dib.file, 18, 2);
    put32(dib.file, 22, 1);
    put16(dib.file, 26, 1);
    put16(dib.file, 28, 8);
    put32(dib.file, 46, clrUsed);
    put32(dib.file, 54, 0x00FF0000); // index 0: red (blue, green, red, 0 as bytes)
    put32(dib.file, 58, 0x000000FF); // index 1: blue
    dib.file[dib.bitsOffset] = 1;
    dib.file[dib.bitsOffset + 1] = 0;
    return dib;
}

} // namespace lm::print::testing

namespace lm::print::testing {

/// A 32-bit DIB of 2 × 1 pixels, red then blue, whose short header is followed by the usual
/// colour masks (BI_BITFIELDS), as some programs save 32-bit BMP files.
inline DibImage twoByOneBitfieldsDib()
{
    DibImage dib;
    dib.infoOffset = 14;
    dib.infoSize = 40 + 12;
    dib.bitsOffset = 14 + dib.infoSize;
    dib.bitsSize = 8;
    dib.width = 2;
    dib.height = 1;
    dib.bitCount = 32;
    dib.compression = 3;
    dib.file.assign(dib.bitsOffset + dib.bitsSize, 0);
    dib.file[0] = 'B';
    dib.file[1] = 'M';
    put32(dib.file, 2, static_cast<std::uint32_t>(dib.file.size()));
    put32(dib.file, 10, static_cast<std::uint32_t>(dib.bitsOffset));
    put32(dib.file, 14, 40);
    put32(dib.file, 18, 2);
    put32(dib.file, 22, 1);
    put16(dib.file, 26, 1);
    put16(dib.file, 28, 32);
    put32(dib.file, 30, 3);
    put32(dib.file, 54, 0x00FF0000);
    put32(dib.file, 58, 0x0000FF00);
    put32(dib.file, 62, 0x000000FF);
    put32(dib.file, dib.bitsOffset, 0x00FF0000);     // red
    put32(dib.file, dib.bitsOffset + 4, 0x000000FF); // blue
    return dib;
}

} // namespace lm::print::testing
