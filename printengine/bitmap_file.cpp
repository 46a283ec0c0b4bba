/*
 * Checks that a BMP picture's headers, colour table and pixel data lie inside its bytes, and
 * records where they are in a DibImage that holds those bytes. readBitmapFile fetches the bytes
 * under a size limit and passes them to readBitmapBytes. There the checks run in an order where
 * each one makes the reads and subtractions after it stay in range. A refusal goes through
 * notADib, which leaves the image empty and gives the reason.
 */
#include "printengine/bitmap_file.h"

#include "platform/atomic_file.h"
#include "platform/failure_text.h"
#include "printengine/little_endian.h"

#include <cstdint>

namespace lm::print {

namespace {

BitmapReading notADib(BitmapReading r, std::string why)
{
    // Set for whatever refusal, even when the header does have 40 bytes.
    r.unexpectedHeader = true;
    r.problem = std::move(why);
    return r;
}

} // namespace

BitmapReading readBitmapBytes(std::string bytes)
{
    BitmapReading r;
    r.opened = true;
    DibImage image;
    image.file.assign(bytes.begin(), bytes.end());
    // Refers to the vector inside `image`, so it must not be used once `image` is moved into the
    // result.
    const std::vector<std::uint8_t> &b = image.file;
    constexpr std::size_t kFileHeader = 14;
    // The four extra bytes let the header size at offset 14 be read.
    if (b.size() < kFileHeader + 4)
        return notADib(std::move(r), "plik krótszy niż jego nagłówki");
    const std::uint32_t headerSize = le32(&b[kFileHeader]);
    // Stays set for the longer headers accepted below, though their picture still loads.
    r.unexpectedHeader = headerSize != 40;
    // BITMAPINFOHEADER and the V2 to V5 headers that begin with it.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108
        && headerSize != 124)
        return notADib(std::move(r),
                       "nagłówek informacyjny ma "
                           + platform::countText(headerSize, "bajt", "bajty", "bajtów"));
    // With at least 40 header bytes present, the fields below, which end at offset 50, can be
    // read.
    if (b.size() < kFileHeader + headerSize)
        return notADib(std::move(r), "nagłówek informacyjny sięga poza koniec pliku");

    image.width = static_cast<std::int32_t>(le32(&b[kFileHeader + 4]));
    image.height = static_cast<std::int32_t>(le32(&b[kFileHeader + 8]));
    image.bitCount = le16(&b[kFileHeader + 14]);
    image.compression = le32(&b[kFileHeader + 16]);
    const std::uint32_t sizeImage = le32(&b[kFileHeader + 20]);
    const std::uint32_t coloursUsed = le32(&b[kFileHeader + 32]);
    const std::uint32_t bitsOffset = le32(&b[10]);

    const std::uint16_t bc = image.bitCount;
    // A negative height is allowed and marks rows stored top down; INT32_MIN is refused because it
    // has no positive 32-bit counterpart.
    if (image.width <= 0 || image.height == 0 || image.height == INT32_MIN
        || (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32))
        return notADib(std::move(r), "nieprawidłowy rozmiar lub głębia kolorów");
    const bool rle = image.compression == 1 || image.compression == 2;
    if (image.compression > 3 || (image.compression == 1 && bc != 8)
        || (image.compression == 2 && bc != 4) || (image.compression == 3 && bc != 16 && bc != 32))
        return notADib(std::move(r), "nieznany rodzaj kompresji");

    std::uint64_t tableSize = 0;
    if (image.compression == 3 && headerSize == 40)
        tableSize = 12; // the three colour masks follow the short header
    if (bc <= 8) {
        // A count of 0 means the full table for the depth: at 8 bits 256 entries, 1024 bytes.
        const std::uint64_t entries = coloursUsed ? coloursUsed : (1u << bc);
        if (entries > 256)
            return notADib(std::move(r), "zbyt długa tablica kolorów");
        tableSize += entries * 4;
    }
    const std::uint64_t infoSize = headerSize + tableSize;
    if (kFileHeader + infoSize > b.size())
        return notADib(std::move(r), "tablica kolorów sięga poza koniec pliku");
    // Keeps b.size() - bitsOffset below from wrapping around.
    if (bitsOffset < kFileHeader + headerSize || bitsOffset >= b.size())
        return notADib(std::move(r), "dane pikseli leżą poza plikiem");

    const std::uint64_t rows = static_cast<std::uint64_t>(
        image.height < 0 ? -static_cast<std::int64_t>(image.height) : image.height);
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes. In 64 bits even the largest width and height cannot overflow stride * rows.
    const std::uint64_t stride = (static_cast<std::uint64_t>(image.width) * bc + 31) / 32 * 4;
    // The length of run-length data cannot be computed from the dimensions, so the header's size
    // is taken, or the rest of the file when that is 0.
    std::uint64_t bitsSize = rle ? (sizeImage ? sizeImage : b.size() - bitsOffset) : stride * rows;
    if (bitsSize > b.size() - bitsOffset)
        return notADib(std::move(r), "dane pikseli sięgają poza koniec pliku");

    image.infoOffset = kFileHeader;
    image.infoSize = static_cast<std::size_t>(infoSize);
    image.bitsOffset = bitsOffset;
    image.bitsSize = static_cast<std::size_t>(bitsSize);
    r.image = std::move(image);
    return r;
}

BitmapReading readBitmapFile(const std::string &path)
{
    std::optional<platform::FileIdentity> file;
    auto bytes = platform::readFileBytes(path, kMaxBitmapFileSize, file);
    BitmapReading r;
    if (!bytes) {
        r.problem = bytes.error();
    } else {
        r = readBitmapBytes(std::move(bytes.value()));
    }
    // Set last, because readBitmapBytes' result replaces the whole of `r`.
    r.file = file;
    return r;
}

} // namespace lm::print
