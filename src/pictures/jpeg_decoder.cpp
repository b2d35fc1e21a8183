#include "jpeg_decoder.h"

namespace quorvel {

bool DecodeJpeg(std::span<const std::uint8_t>, const RgbAllocator&) {
    return false;
}

} // namespace quorvel
