// Any bytes into the icon decoders. They must never crash, and whatever they return must be
// a whole image: a size within the icon format's, one pixel for each place, a known depth.
#include "pictures/icon_decoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

void Check(const quorvel::IconImage& image) {
    const bool sized = image.width > 0 && image.height > 0 &&
                       image.width <= quorvel::kMaxIconSide &&
                       image.height <= quorvel::kMaxIconSide;
    const bool depth = image.bitCount == 1 || image.bitCount == 4 || image.bitCount == 8 ||
                       image.bitCount == 24 || image.bitCount == 32;
    if (!sized || !depth ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) {
        std::fprintf(stderr, "fuzz_icon: a broken image (%d x %d, %d bits, %zu pixels)\n",
                     image.width, image.height, image.bitCount, image.pixels.size());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(data, size);
    for (const quorvel::IconImage& image : quorvel::DecodeIco(bytes))
        Check(image);
    if (const auto image = quorvel::DecodePng(bytes))
        Check(*image);
    return 0;
}
