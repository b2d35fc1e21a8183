/*
 * Walks an icon file's directory and turns each entry into 32-bit pixels. DecodeIco checks the
 * entry's byte range, then sends the slice to DecodePng if IsPng recognises it, otherwise to
 * DecodeBitmap, which works out where palette, colour rows and mask lie before touching a pixel.
 * Sizes and offsets from the file are compared with the data length before they are used for
 * reading. One entry that fails discards the whole list.
 */
#include "pictures/icon_decoder.h"

#include <cstring>

namespace quorvel {

namespace {

// Little-endian whatever the machine. The caller must have checked that at + 1 lies inside d.
std::uint32_t Read16(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> d, std::size_t at) {
    return Read16(d, at) | (Read16(d, at + 2) << 16);
}

// Bytes of one bitmap row: rows are padded to 32 bits.
std::size_t RowBytes(int width, int bitCount) {
    // 18 pixels at 24 bits are 432 bits: (432 + 31) / 32 = 14 words, 56 bytes.
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

// The bitmap of one icon image (BITMAPINFOHEADER, palette, colour rows, AND mask rows, both
// from the bottom up), `width` x `height` as the directory gives them.
std::optional<IconImage> DecodeBitmap(std::span<const std::uint8_t> image, int width, int height) {
    constexpr std::size_t kInfoHeader = 40;
    if (image.size() < kInfoHeader)
        return std::nullopt;
    // Only the header's size, depth, compression and palette count are read; its own width and
    // height are ignored in favour of the directory's.
    const std::uint32_t headerSize = Read32(image, 0);
    const int bitCount = static_cast<int>(Read16(image, 14));
    const std::uint32_t compression = Read32(image, 16);
    if (headerSize < kInfoHeader || headerSize > image.size() || compression != 0)
        return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return std::nullopt;

    std::size_t colors = 0;
    if (bitCount <= 8) {
        const std::uint32_t used = Read32(image, 32);
        // A count of 0 means the full palette for the depth, such as 16 entries at 4 bits.
        colors = used != 0 ? used : std::size_t{1} << bitCount;
        if (colors > 256)
            return std::nullopt;
    }
    // Headers longer than 40 bytes are accepted, so the palette starts at the stated size, not at
    // 40.
    const std::size_t paletteAt = headerSize;
    const std::size_t pixelsAt = paletteAt + colors * 4;
    const std::size_t colorRow = RowBytes(width, bitCount);
    const std::size_t maskRow = RowBytes(width, 1);
    const auto rows = static_cast<std::size_t>(height);
    const std::size_t maskAt = pixelsAt + colorRow * rows;
    const bool masked = bitCount < 32;
    // Palette, colour rows and mask lie one after another, so checking the end of the last covers
    // them all. At 32 bits no mask is required, since alpha comes from the pixels.
    if (maskAt + (masked ? maskRow * rows : 0) > image.size())
        return std::nullopt;

    IconImage out{width, height, bitCount, {}};
    out.pixels.resize(static_cast<std::size_t>(width) * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        // Stored from the bottom row up.
        const std::uint8_t* row = image.data() + pixelsAt + colorRow * (rows - 1 - y);
        const std::uint8_t* mask = image.data() + maskAt + maskRow * (rows - 1 - y);
        std::uint32_t* target = out.pixels.data() + y * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            std::uint32_t argb = 0;
            if (bitCount == 32) {
                const std::uint8_t* p = row + ux * 4;
                argb = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                       (std::uint32_t{p[1]} << 8) | p[0];
            } else if (bitCount == 24) {
                const std::uint8_t* p = row + ux * 3;
                argb =
                    0xff000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            } else {
                const std::size_t bit = ux * static_cast<std::size_t>(bitCount);
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0.
                const auto shift = static_cast<unsigned>(8 - bitCount - static_cast<int>(bit % 8));
                const std::size_t index = (unsigned{row[bit / 8]} >> shift) &
                                          ((1u << static_cast<unsigned>(bitCount)) - 1);
                // A palette may be shorter than the depth allows: with 10 entries at 4 bits, index
                // 12 rejects the image.
                if (index >= colors)
                    return std::nullopt;
                const std::uint8_t* p = image.data() + paletteAt + index * 4;
                argb =
                    0xff000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            }
            if (masked && ((unsigned{mask[ux / 8]} >> (7 - ux % 8)) & 1u) != 0)
                argb = 0;
            target[ux] = argb;
        }
    }
    return out;
}

} // namespace

bool IsPng(std::span<const std::uint8_t> data) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data.size() >= sizeof kSignature &&
           std::memcmp(data.data(), kSignature, sizeof kSignature) == 0;
}

std::vector<IconImage> DecodeIco(std::span<const std::uint8_t> data) {
    constexpr std::size_t kHeader = 6, kEntry = 16;
    if (data.size() < kHeader || Read16(data, 0) != 0 || Read16(data, 2) != 1)
        return {};
    const std::size_t count = Read16(data, 4);
    if (count == 0 || kHeader + count * kEntry > data.size())
        return {};
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kHeader + i * kEntry;
        // The directory stores a side in one byte, so 256 is written as 0.
        const int width = data[entry] != 0 ? data[entry] : kMaxIconSide;
        const int height = data[entry + 1] != 0 ? data[entry + 1] : kMaxIconSide;
        const std::size_t size = Read32(data, entry + 8);
        const std::size_t offset = Read32(data, entry + 12);
        // Subtracting after the offset test avoids adding two file-supplied numbers, a sum that
        // could wrap where std::size_t has 32 bits.
        if (offset > data.size() || size > data.size() - offset)
            return {};
        const std::span<const std::uint8_t> image = data.subspan(offset, size);
        // For PNG the directory's width and height are not used; the image carries its own.
        std::optional<IconImage> decoded =
            IsPng(image) ? DecodePng(image) : DecodeBitmap(image, width, height);
        if (!decoded)
            return {};
        images.push_back(std::move(*decoded));
    }
    return images;
}

} // namespace quorvel
