/*
 * Runs libjpeg over a memory buffer and writes rows straight into storage the caller supplies.
 * DecodeJpeg owns the decoder state and installs the error callbacks, then DecodeInto reads the
 * header, checks the limits, asks the allocator once and fetches the scanlines. Errors and
 * warnings jump back to DecodeInto's setjmp and become false, after which DecodeJpeg releases the
 * decoder.
 */
#include "pictures/jpeg_decoder.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <limits>

#include <jerror.h>
#include <jpeglib.h>

namespace quorvel {

namespace {

// base must stay the first member: libjpeg hands back a pointer to it, which ExitOnError casts to
// the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, and its default ends the process; the jump replaces
// that.
[[noreturn]] void ExitOnError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(errors->jump, 1);
}

// A warning means the data is damaged (premature end, corrupt entropy data, ...): libjpeg
// would fill the rest with grey, so give up instead.
void StopOnWarning(j_common_ptr cinfo, int msgLevel) {
    // Warnings have level -1; levels from 0 up are trace messages and are ignored.
    if (msgLevel < 0) {
        ExitOnError(cinfo);
    }
}

void Silent(j_common_ptr) {}

// libjpeg-turbo's colour space whose bytes make the layout's pixels: the alpha forms, whose
// fourth byte is always 0xFF (the X forms leave it undefined).
J_COLOR_SPACE ColorSpaceFor(PixelLayout layout) {
    if (layout == PixelLayout::Rgb24)
        return JCS_RGB;
    return std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
}

// Everything that lives across setjmp is plain data owned by the caller.
bool DecodeInto(jpeg_decompress_struct& cinfo, ErrorManager& errors,
                std::span<const std::uint8_t> data, const RgbAllocator& allocate,
                PixelLayout layout) {
    // Reached a second time, with a non-zero result, through ExitOnError. It must be set before
    // the first libjpeg call that can fail.
    if (setjmp(errors.jump)) {
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Creating the decoder sets up cinfo.mem, so the cap can only be stored afterwards.
    cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
        cinfo.image_width > static_cast<JDIMENSION>(kMaxPictureSide) ||
        cinfo.image_height > static_cast<JDIMENSION>(kMaxPictureSide)) {
        return false;
    }
    // jpeg_read_header fills in default parameters, so these choices must come after it and before
    // jpeg_start_decompress.
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.out_color_space = ColorSpaceFor(layout);
    jpeg_start_decompress(&cinfo);
    if (static_cast<std::size_t>(cinfo.output_components) != BytesPerPixel(layout) ||
        cinfo.output_width != cinfo.image_width || cinfo.output_height != cinfo.image_height) {
        return false;
    }

    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * BytesPerPixel(layout);
    if (rowBytes * static_cast<std::size_t>(height) > kMaxPictureBytes) {
        return false;
    }
    std::size_t bytesPerLine = 0;
    std::uint8_t* const first = allocate(width, height, bytesPerLine);
    // Rows may be padded, but a stride shorter than a row would make them overlap.
    if (first == nullptr || bytesPerLine < rowBytes) {
        return false;
    }
    // libjpeg advances output_scanline itself as each row is read.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = first + static_cast<std::size_t>(cinfo.output_scanline) * bytesPerLine;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            return false;
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

bool DecodeJpeg(std::span<const std::uint8_t> data, const RgbAllocator& allocate,
                PixelLayout layout) {
    // jpeg_mem_src takes an unsigned long, which is narrower than std::size_t on some platforms.
    if (data.empty() || data.size() > std::numeric_limits<unsigned long>::max() || !allocate) {
        return false;
    }
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    // jpeg_std_error fills in every callback, so the replacements must follow it.
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ExitOnError;
    errors.base.emit_message = StopOnWarning;
    errors.base.output_message = Silent;
    const bool decoded = DecodeInto(cinfo, errors, data, allocate, layout);
    // Runs after success and failure alike, which is why cinfo lives here and not in DecodeInto.
    jpeg_destroy_decompress(&cinfo);
    return decoded;
}

} // namespace quorvel
