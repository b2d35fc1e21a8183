#include "pictures/smooth_reduce.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

// The source pixels each destination pixel covers along one axis, with their weights in
// Qt's fixed point (1 << 14 in all): destination pixel i covers `count` pixels from
// first[i], weighed weight[i * count] .., the last ones 0 where it covers fewer.
struct Taps {
    std::vector<int> first;
    std::size_t count = 0;
    std::vector<std::uint32_t> weight;
};

Taps AxisTaps(int from, int to) {
    const std::int64_t step = (std::int64_t{from} << 16) / to;
    const auto middle = static_cast<int>(((std::int64_t{to} << 14) + from - 1) / from);
    std::vector<std::vector<std::uint32_t>> weights(static_cast<std::size_t>(to));
    Taps taps;
    std::int64_t position = 0;
    for (std::size_t i = 0; i < weights.size(); ++i, position += step) {
        taps.first.push_back(static_cast<int>(position >> 16));
        int weight = static_cast<int>(((0x10000 - (position & 0xffff)) * middle) >> 16);
        for (int rest = 1 << 14; rest > 0; rest -= weight, weight = std::min(middle, rest))
            weights[i].push_back(static_cast<std::uint32_t>(weight));
        taps.count = std::max(taps.count, weights[i].size());
    }
    taps.weight.resize(weights.size() * taps.count);
    for (std::size_t i = 0; i < weights.size(); ++i)
        std::copy(weights[i].begin(), weights[i].end(),
                  taps.weight.begin() + static_cast<std::ptrdiff_t>(i * taps.count));
    return taps;
}

// f(0) .. f(count - 1), written out where the count is a constant.
template <std::size_t N, typename F> void ForEach(std::integral_constant<std::size_t, N>, F f) {
    [&f]<std::size_t... K>(std::index_sequence<K...>) {
        (f(K), ...);
    }
    (std::make_index_sequence<N>{});
}

template <typename F> void ForEach(std::size_t count, F f) {
    for (std::size_t k = 0; k < count; ++k)
        f(k);
}

// Calls body(count) with the count as a constant where it is small, so that ForEach over it
// is written out.
template <typename Body> void WithCount(std::size_t count, Body body) {
    switch (count) {
    case 2:
        return body(std::integral_constant<std::size_t, 2>{});
    case 3:
        return body(std::integral_constant<std::size_t, 3>{});
    case 4:
        return body(std::integral_constant<std::size_t, 4>{});
    default:
        return body(count);
    }
}

// A pixel's red and blue in the two 32-bit halves of one word, so that one multiplication
// weighs both; no sum here outgrows its half.
std::uint64_t RedBlue(std::uint32_t pixel) {
    return (std::uint64_t{pixel & 0xff0000u} << 16) | (pixel & 0xffu);
}

} // namespace

bool ReduceXrgb32(std::span<const std::uint32_t> source, int width, int height, std::size_t stride,
                  std::span<std::uint32_t> dest, int destWidth, int destHeight,
                  std::size_t destStride) {
    if (destWidth <= 0 || destHeight <= 0 || destWidth >= width || destHeight >= height ||
        stride < static_cast<std::size_t>(width) ||
        destStride < static_cast<std::size_t>(destWidth) ||
        source.size() <
            (static_cast<std::size_t>(height) - 1) * stride + static_cast<std::size_t>(width) ||
        dest.size() < (static_cast<std::size_t>(destHeight) - 1) * destStride +
                          static_cast<std::size_t>(destWidth))
        return false;
    const Taps across = AxisTaps(width, destWidth);
    const Taps down = AxisTaps(height, destHeight);
    const auto columns = static_cast<std::size_t>(destWidth);

    // One source row's channels, then zeros for the taps past its end.
    const auto sourceColumns = static_cast<std::size_t>(width);
    std::vector<std::uint64_t> rowRedBlue(sourceColumns + across.count);
    std::vector<std::uint32_t> rowGreen(sourceColumns + across.count);
    // Source rows reduced across, each sum divided by 16 as Qt does, kept in a ring for the
    // destination rows that need them.
    const std::size_t ringRows = down.count;
    std::vector<std::uint64_t> ringRedBlue(ringRows * columns);
    std::vector<std::uint32_t> ringGreen(ringRows * columns);
    std::vector<int> ringRow(ringRows, -1);
    const auto reduceRow = [&](int row) {
        const std::size_t slot = static_cast<std::size_t>(row) % ringRows;
        if (ringRow[slot] == row)
            return slot;
        ringRow[slot] = row;
        const std::uint32_t* pixels = source.data() + static_cast<std::size_t>(row) * stride;
        for (std::size_t x = 0; x < sourceColumns; ++x) {
            rowRedBlue[x] = RedBlue(pixels[x]);
            rowGreen[x] = (pixels[x] >> 8) & 0xffu;
        }
        std::uint64_t* redBlue = ringRedBlue.data() + slot * columns;
        std::uint32_t* green = ringGreen.data() + slot * columns;
        WithCount(across.count, [&](auto count) {
            for (std::size_t x = 0; x < columns; ++x) {
                const auto at = static_cast<std::size_t>(across.first[x]);
                const std::uint32_t* weight = across.weight.data() + x * count;
                std::uint64_t rb = 0;
                std::uint32_t g = 0;
                ForEach(count, [&](std::size_t k) {
                    rb += rowRedBlue[at + k] * weight[k];
                    g += rowGreen[at + k] * weight[k];
                });
                redBlue[x] = (rb >> 4) & 0x0fffffff0fffffffu;
                green[x] = g >> 4;
            }
        });
        return slot;
    };

    std::vector<const std::uint64_t*> redBlueRows(down.count);
    std::vector<const std::uint32_t*> greenRows(down.count);
    for (std::size_t y = 0; y < static_cast<std::size_t>(destHeight); ++y) {
        // Rows past the last one have weight 0; the last one stands in for them.
        for (std::size_t k = 0; k < down.count; ++k) {
            const std::size_t slot =
                reduceRow(std::min(down.first[y] + static_cast<int>(k), height - 1));
            redBlueRows[k] = ringRedBlue.data() + slot * columns;
            greenRows[k] = ringGreen.data() + slot * columns;
        }
        const std::uint32_t* weight = down.weight.data() + y * down.count;
        std::uint32_t* out = dest.data() + y * destStride;
        WithCount(down.count, [&](auto count) {
            for (std::size_t x = 0; x < columns; ++x) {
                std::uint64_t rb = 0;
                std::uint32_t g = 0;
                ForEach(count, [&](std::size_t k) {
                    rb += redBlueRows[k][x] * weight[k];
                    g += greenRows[k][x] * weight[k];
                });
                out[x] = 0xff000000u | static_cast<std::uint32_t>(rb >> 56) << 16 | (g >> 24) << 8 |
                         static_cast<std::uint32_t>((rb & 0xffffffffu) >> 24);
            }
        });
    }
    return true;
}

} // namespace quorvel
