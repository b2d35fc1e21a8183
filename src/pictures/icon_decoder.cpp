#include "icon_decoder.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>

namespace quorvel {

namespace {

std::uint32_t Read16(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> d, std::size_t at) {
    return Read16(d, at) | (Read16(d, at + 2) << 16);
}

// Bytes of one bitmap row: rows are padded to 32 bits.
std::size_t RowBytes(int width, int bitCount) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

bool IsPng(std::span<const std::uint8_t> data) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data.size() >= sizeof kSignature &&
           std::memcmp(data.data(), kSignature, sizeof kSignature) == 0;
}

// The bitmap of one icon image (BITMAPINFOHEADER, palette, colour rows, AND mask rows, both
// from the bottom up), `width` x `height` as the directory gives them.
std::optional<IconImage> DecodeBitmap(std::span<const std::uint8_t> image, int width, int height) {
    constexpr std::size_t kInfoHeader = 40;
    if (image.size() < kInfoHeader)
        return std::nullopt;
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
        colors = used != 0 ? used : std::size_t{1} << bitCount;
        if (colors > 256)
            return std::nullopt;
    }
    const std::size_t paletteAt = headerSize;
    const std::size_t pixelsAt = paletteAt + colors * 4;
    const std::size_t colorRow = RowBytes(width, bitCount);
    const std::size_t maskRow = RowBytes(width, 1);
    const auto rows = static_cast<std::size_t>(height);
    const std::size_t maskAt = pixelsAt + colorRow * rows;
    const bool masked = bitCount < 32;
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
                const auto shift = static_cast<unsigned>(8 - bitCount - static_cast<int>(bit % 8));
                const std::size_t index = (unsigned{row[bit / 8]} >> shift) &
                                          ((1u << static_cast<unsigned>(bitCount)) - 1);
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

struct PngSource {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->data.size() - source->at)
        png_error(png, "truncated");
    std::memcpy(into, source->data.data() + source->at, length);
    source->at += length;
}

void Silent(png_structp, png_const_charp) {}

// Everything that lives across setjmp is owned by the caller.
bool ReadPng(png_structp png, png_infop info, PngSource& source, IconImage& out,
             std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxIconSide || height > kMaxIconSide)
        return false;
    // Any form to 8-bit RGBA, stored as 0xAARRGGBB words.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    if constexpr (std::endian::native == std::endian::little)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4)
        return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.bitCount = 32;
    out.pixels.resize(std::size_t{width} * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + std::size_t{y} * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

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
        const int width = data[entry] != 0 ? data[entry] : kMaxIconSide;
        const int height = data[entry + 1] != 0 ? data[entry + 1] : kMaxIconSide;
        const std::size_t size = Read32(data, entry + 8);
        const std::size_t offset = Read32(data, entry + 12);
        if (offset > data.size() || size > data.size() - offset)
            return {};
        const std::span<const std::uint8_t> image = data.subspan(offset, size);
        std::optional<IconImage> decoded =
            IsPng(image) ? DecodePng(image) : DecodeBitmap(image, width, height);
        if (!decoded)
            return {};
        images.push_back(std::move(*decoded));
    }
    return images;
}

std::optional<IconImage> DecodePng(std::span<const std::uint8_t> data) {
    if (!IsPng(data))
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Silent);
    if (png == nullptr)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    PngSource source{data, 0};
    IconImage out;
    std::vector<png_bytep> rows;
    const bool read = info != nullptr && ReadPng(png, info, source, out, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read)
        return std::nullopt;
    return out;
}

} // namespace quorvel
