// Decoding of the program's icons, Windows icon files and PNG, to 32-bit pixels without any of
// Qt's image plugins. Pure C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {

// One decoded image, rows from the top; each pixel one word 0xAARRGGBB, not premultiplied
// (QImage::Format_ARGB32). A pixel an icon's AND mask takes out is 0: transparent black.
// `bitCount` is the depth the image is stored in: 4 for 16 colours, 8 for 256, 32 for PNG.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<std::uint32_t> pixels;
};

// Largest side of an icon image, as the icon format allows.
inline constexpr int kMaxIconSide = 256;

// Every image of a Windows icon file, in the file's order: bitmaps of 1, 4, 8, 24 or 32 bits a
// pixel (those below 32 with their AND mask; 32 with the alpha as stored) and PNG images.
// Damaged or truncated data, an image over kMaxIconSide or a colour outside the palette gives
// an empty list; it never ends the process.
//   DecodeIco(quorvelIco) -> {16 x 16 at 8 bits, 32 x 32 at 4, 32 x 32 at 8}
//   DecodeIco({}) -> {}
std::vector<IconImage> DecodeIco(std::span<const std::uint8_t> data);

// Whether `data` starts with the PNG signature.
bool IsPng(std::span<const std::uint8_t> data);

// Whether this build decodes PNG (through libpng): the native builds do; a cross build without
// libpng (Windows, the browser) does not, and there DecodePng always gives nullopt.
inline constexpr bool kDecodesPng = QUORVEL_PICTURES_PNG;

// A PNG file of at most kMaxIconSide a side, through libpng, converted to 8-bit RGBA with the
// colours as stored (no gamma correction). Damaged data gives nullopt.
//   DecodePng(exit2xPng) -> 64 x 64 at 32 bits
std::optional<IconImage> DecodePng(std::span<const std::uint8_t> data);

} // namespace quorvel
