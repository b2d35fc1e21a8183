/*
 * Decodes a PNG held in memory into IconImage words using libpng's row reader. DecodePng creates
 * the libpng structures and owns every buffer, while ReadPng sets the conversions and reads,
 * pulling bytes through ReadFromMemory. A libpng error jumps back to ReadPng's setjmp, so cleanup
 * happens in DecodePng on either outcome.
 */
#include "pictures/icon_decoder.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>

namespace quorvel {

namespace {

struct PngSource {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Keeps at within the data, so the subtraction cannot wrap. png_error does not return, so the
    // copy below is skipped.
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
    // Only images without alpha get the 0xff filler; existing alpha is kept.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // The word 0xAARRGGBB lies in memory as B, G, R, A on little-endian machines and A, R, G, B on
    // big-endian ones.
    if constexpr (std::endian::native == std::endian::little)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below assume four bytes a pixel, so the converted layout is confirmed
    // first.
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4)
        return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.bitCount = 32;
    out.pixels.resize(std::size_t{width} * height);
    rows.resize(height);
    // libpng writes directly into out.pixels, which must not be resized once these pointers are
    // taken.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + std::size_t{y} * width);
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels too, so a file cut off there also fails.
    png_read_end(png, nullptr);
    return true;
}

} // namespace

std::optional<IconImage> DecodePng(std::span<const std::uint8_t> data) {
    if (!IsPng(data))
        return std::nullopt;
    // With no error handler given, png_error uses libpng's default, which jumps to png_jmpbuf.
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
