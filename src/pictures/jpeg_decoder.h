// Decoding of the program's JPEG pictures with libjpeg, to 24-bit RGB. Pure C++, no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace quorvel {

// Asked for the destination once the picture's size is known: returns the first byte of
// `height` rows of `width` * 3 bytes each, `bytesPerLine` apart, or nullptr to refuse.
using RgbAllocator = std::function<std::uint8_t*(int width, int height, std::size_t& bytesPerLine)>;

// Largest picture the decoder accepts; the program's largest is 425 x 281.
inline constexpr int kMaxPictureSide = 2048;
// Largest RGB destination asked of the allocator: kMaxPictureSide squared, 3 bytes a pixel.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{kMaxPictureSide} * kMaxPictureSide * 3;
// Cap on libjpeg's own working memory for one decode.
inline constexpr long kMaxDecoderMemory = 64L * 1024 * 1024;

// Decodes at full size with the accurate integer IDCT and smooth chroma upsampling.
// Damaged, truncated or oversized data returns false; it never ends the process. Any libjpeg
// warning (premature end, corrupt data) counts as damage. After false the destination, if one
// was handed out, holds no usable picture.
//   DecodeJpeg(coverBytes, alloc) -> true, alloc asked once for 343 x 246
//   DecodeJpeg({}, alloc) -> false, alloc never asked
bool DecodeJpeg(std::span<const std::uint8_t> data, const RgbAllocator& allocate);

} // namespace quorvel
