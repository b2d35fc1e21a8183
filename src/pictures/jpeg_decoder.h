// Decoding of the program's JPEG pictures with libjpeg, to 24- or 32-bit RGB colour. Pure C++,
// no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace quorvel {

// How a decoded pixel is stored:
//   Rgb24   3 bytes, red, green, blue                     (QImage::Format_RGB888)
//   Xrgb32  one 32-bit word 0xffRRGGBB in the machine's byte order  (QImage::Format_RGB32),
//           which screens draw by copying
enum class PixelLayout { Rgb24, Xrgb32 };

// Bytes a pixel takes: BytesPerPixel(PixelLayout::Xrgb32) -> 4
constexpr std::size_t BytesPerPixel(PixelLayout layout) {
    return layout == PixelLayout::Xrgb32 ? 4 : 3;
}

// Asked for the destination once the picture's size is known: returns the first byte of
// `height` rows of `width` * BytesPerPixel bytes each, `bytesPerLine` apart, or nullptr to
// refuse.
using RgbAllocator = std::function<std::uint8_t*(int width, int height, std::size_t& bytesPerLine)>;

// Largest picture the decoder accepts; the program's largest is 850 x 562
// (graphs_quadrants@2x.jpg).
inline constexpr int kMaxPictureSide = 2048;
// Largest destination asked of the allocator: kMaxPictureSide squared, 4 bytes a pixel.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{kMaxPictureSide} * kMaxPictureSide * 4;
// Cap on libjpeg's own working memory for one decode.
inline constexpr long kMaxDecoderMemory = 64L * 1024 * 1024;

// Decodes at full size with the accurate integer IDCT and smooth chroma upsampling; both
// layouts hold the same colours.
// Damaged, truncated or oversized data returns false; it never ends the process. Any libjpeg
// warning (premature end, corrupt data) counts as damage. After false the destination, if one
// was handed out, holds no usable picture.
//   DecodeJpeg(coverBytes, alloc) -> true, alloc asked once for 343 x 246
//   DecodeJpeg({}, alloc) -> false, alloc never asked
bool DecodeJpeg(std::span<const std::uint8_t> data, const RgbAllocator& allocate,
                PixelLayout layout = PixelLayout::Rgb24);

} // namespace quorvel
