// Smooth reduction of opaque 32-bit pixels (one word 0xffRRGGBB each, PixelLayout::Xrgb32),
// on the calling thread alone. Pure C++, no Qt.
//
// It is the area sampling of QImage::scaled(size, Qt::IgnoreAspectRatio,
// Qt::SmoothTransformation) on a QImage::Format_RGB32 picture smaller in both directions, to
// the bit: each destination pixel is the average of the source area it covers, with weights
// in steps of 1/16384 of a destination pixel, summed across first. Qt hands that reduction
// to its global thread pool once the source has more than 128 Ki pixels; this never does.
//   ReduceXrgb32(cover686x492, 686, 492, 686, dest, 515, 369, 515) -> true, dest the 1.5x
//       cover as Qt reduces it
//   ReduceXrgb32(src, 100, 80, 100, dest, 100, 40, 100) -> false: the width is not reduced
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvel {

// `source` holds `height` rows of `width` pixels, `stride` pixels apart; `dest` receives
// `destHeight` rows of `destWidth` pixels, `destStride` apart. Returns false, writing
// nothing, unless 0 < destWidth < width and 0 < destHeight < height, the strides hold their
// rows and the spans hold every row.
bool ReduceXrgb32(std::span<const std::uint32_t> source, int width, int height, std::size_t stride,
                  std::span<std::uint32_t> dest, int destWidth, int destHeight,
                  std::size_t destStride);

} // namespace quorvel
