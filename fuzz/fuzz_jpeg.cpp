// Any bytes into the picture decoder. It must never crash, ask for the destination more than
// once or for more than the largest picture it accepts, or write outside the rows it was given.
// The decoder is asked to work with a refused destination as well: whenever the input length
// is 31 modulo 32 (trailing bytes after a picture are ignored, so any picture can reach it).
// An odd length decodes to the 32-bit layout, an even one to the 24-bit one.
#include "pictures/jpeg_decoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace {

// 2048 x 2048 at 4 bytes a pixel: the decoder's own limit, about two and a half times the
// longer side of the largest picture the program shows (850 x 562, graphs_quadrants@2x.jpg).
constexpr std::size_t kMaxRgbBytes = 2048u * 2048u * 4u;
static_assert(quorvel::kMaxPictureBytes <= kMaxRgbBytes);

// Filled around the destination rows; libjpeg itself is not instrumented, so its stray writes
// show only as a changed guard.
constexpr std::size_t kGuardBytes = 256;
constexpr std::uint8_t kGuardByte = 0xA5;

[[noreturn]] void Fail(const char* what, int width = 0, int height = 0) {
    std::fprintf(stderr, "fuzz_jpeg: %s (%d x %d)\n", what, width, height);
    std::abort();
}

bool GuardIntact(const std::uint8_t* begin, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (begin[i] != kGuardByte)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool refuse = size % 32 == 31;
    const auto layout = size % 2 ? quorvel::PixelLayout::Xrgb32 : quorvel::PixelLayout::Rgb24;
    const std::size_t pixelBytes = quorvel::BytesPerPixel(layout);
    std::vector<std::uint8_t> storage;
    int calls = 0;
    int width = 0;
    int height = 0;

    const auto allocate = [&](int w, int h, std::size_t& bytesPerLine) -> std::uint8_t* {
        if (++calls > 1)
            Fail("destination asked for twice", w, h);
        width = w;
        height = h;
        if (w <= 0 || h <= 0 || w > quorvel::kMaxPictureSide || h > quorvel::kMaxPictureSide)
            Fail("destination asked for outside 1 ... kMaxPictureSide", w, h);
        const std::size_t rgbBytes = std::size_t(w) * std::size_t(h) * pixelBytes;
        if (rgbBytes > kMaxRgbBytes)
            Fail("destination larger than the bound", w, h);
        if (refuse)
            return nullptr;
        storage.assign(kGuardBytes + rgbBytes + kGuardBytes, kGuardByte);
        bytesPerLine = std::size_t(w) * pixelBytes;
        return storage.data() + kGuardBytes;
    };

    bool decoded = false;
    try {
        decoded = quorvel::DecodeJpeg(std::span(data, size), allocate, layout);
    } catch (...) {
        Fail("DecodeJpeg threw");
    }

    if (decoded && (calls != 1 || refuse))
        Fail("true without a destination", width, height);
    if (!storage.empty()) {
        const std::size_t rgbBytes = storage.size() - 2 * kGuardBytes;
        if (!GuardIntact(storage.data(), kGuardBytes) ||
            !GuardIntact(storage.data() + kGuardBytes + rgbBytes, kGuardBytes))
            Fail("wrote outside the destination rows", width, height);
    }
    return 0;
}
