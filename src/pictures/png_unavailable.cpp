/*
 * Answers every PNG with nullopt, so DecodeIco rejects icons containing one.
 */
#include "pictures/icon_decoder.h"

namespace quorvel {

std::optional<IconImage> DecodePng(std::span<const std::uint8_t>) {
    return std::nullopt;
}

} // namespace quorvel
