#pragma once

#include "platform/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lm::design {

/// The bytes of an uncompressed 24-bit Windows bitmap with the 40-byte BITMAPINFOHEADER
/// (bottom-up rows padded to 4 bytes, 96 dpi), the form the print engine reads. `pixels` holds
/// width x height colours 0xRRGGBB row by row from the top; the high byte is ignored.
std::string EncodeBmp24(int width, int height, const std::vector<std::uint32_t> &pixels);

/// Writes `EncodeBmp24` to `path` whole (a temporary file renamed over the old one).
platform::Status WriteBmp24(const std::string &path,
                            int width,
                            int height,
                            const std::vector<std::uint32_t> &pixels);

} // namespace lm::design
