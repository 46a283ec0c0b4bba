/*
 * Builds a 24-bit Windows bitmap in memory and hands the finished bytes to the platform layer for
 * an atomic write. The encoder emits the headers field by field and then the pixel rows, so the
 * result depends on neither the host's byte order nor struct padding. An empty string is its sign
 * of refusal, which the writer turns into a failure status before the target path is touched.
 */
#include "app/design/bmp_file.h"

#include "platform/atomic_file.h"

namespace lm::design {

namespace {

// Shifts the value down a byte at a time, lowest first: 3780 (0x0EC4) in 4 bytes comes out as C4
// 0E 00 00.
void PutLe(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 3780; // 96 dpi

} // namespace

std::string EncodeBmp24(int width, int height, const std::vector<std::uint32_t> &pixels)
{
    if (width <= 0 || height <= 0
        || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    // Rounds up to a multiple of 4: width 5 gives 15 + 3 = 18, masked to 16, hence one padding
    // byte; width 4 stays at 12.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    std::string out;
    out.reserve(offset + imageSize);
    out += "BM";
    PutLe(out, offset + imageSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    PutLe(out, kInfoHeaderSize, 4);
    PutLe(out, static_cast<std::uint32_t>(width), 4);
    PutLe(out, static_cast<std::uint32_t>(height), 4); // positive: rows stored bottom-up
    PutLe(out, 1, 2);                                  // planes
    PutLe(out, 24, 2);                                 // bits per pixel
    PutLe(out, 0, 4);                                  // BI_RGB, uncompressed
    PutLe(out, imageSize, 4);
    PutLe(out, kPixelsPerMetre, 4);
    PutLe(out, kPixelsPerMetre, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int row = height - 1; row >= 0; --row) {
        const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixels[base + static_cast<std::size_t>(x)];
            // Blue, green, red is the order a bitmap stores.
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>((c >> 8) & 0xFF));
            out.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad)
            out.push_back('\0');
    }
    return out;
}

platform::Status
WriteBmp24(const std::string &path, int width, int height, const std::vector<std::uint32_t> &pixels)
{
    const std::string bytes = EncodeBmp24(width, height, pixels);
    if (bytes.empty())
        return platform::Status::failure("rysunek nie ma ani jednego piksela");
    return platform::writeFileAtomically(path, bytes);
}

} // namespace lm::design
