// StrToInt against std::from_chars, FloatToStr against std::to_chars with 17 significant
// digits, and the rounded 3 x 3 determinant in the two-limb Int128 against the same sum in
// the compiler's __int128, each pair on the same inputs. Run: build/default/bench/bench_numbers
#include "arithmetic/arithmetic.h"
#include "numbers/numbers.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Length of each input vector. With 4096 entries the i % 3 split is nearly even: case 0 gets 1366,
// the other two 1365 each.
constexpr std::size_t sampleSize = 4096;

// Short, long and negative decimal texts that both parsers accept.
const std::vector<std::string>& integerTexts() {
    // Built once, on the first call, and then shared. The benchmarks fetch it before their timed
    // loop, so generation stays out of the measurement, and the fixed seed gives both parsers of
    // the pair the same texts.
    static const std::vector<std::string> texts = [] {
        std::mt19937 random(1);
        std::vector<std::string> result;
        for (std::size_t i = 0; i < sampleSize; ++i) {
            std::int32_t value = static_cast<std::int32_t>(random());
            switch (i % 3) {
            case 0: // 1 to 3 digits
                // The remainder keeps the sign: -1234567 becomes -567, so this case yields -999 to
                // 999.
                value %= 1000;
                break;
            case 1: // 4 to 10 digits
                value >>= random() % 20;
                break;
            default: // 10 digits, negative
                // The sum lies between 1000000000 and 1999999999, below the int32 maximum of
                // 2147483647, so neither the cast nor the negation can overflow.
                value = -static_cast<std::int32_t>(1000000000 + random() % 1000000000);
            }
            result.push_back(std::to_string(value));
        }
        return result;
    }();
    return texts;
}

// Random magnitudes, whole numbers, and determinants of random 3 x 3 matrices.
const std::vector<double>& doubles() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(2);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::vector<double> result;
        for (std::size_t i = 0; i < sampleSize; ++i) {
            switch (i % 3) {
            case 0:
                // A value in [1, 10) scaled by 10^-30 to 10^30. The remainder is cast to int
                // before 30 is subtracted; in unsigned arithmetic a remainder of 5 would wrap
                // instead of giving -25.
                result.push_back(mantissa(random) *
                                 std::pow(10.0, static_cast<int>(random() % 61) - 30));
                break;
            case 1:
                result.push_back(static_cast<double>(static_cast<std::int32_t>(random())));
                break;
            default: {
                std::array<std::int32_t, 9> a{};
                for (std::int32_t& element : a)
                    element = static_cast<std::int32_t>(random()) >> (random() % 32);
                result.push_back(quorvel::ToNearestDouble(quorvel::Determinant3x3(a)));
            }
            }
        }
        return result;
    }();
    return values;
}

void BM_StrToInt(benchmark::State& state) {
    const auto& texts = integerTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorvel::StrToInt(texts[i]));
        // Wraps from 4095 back to 0, as the library may run more iterations than there are
        // samples. The other loops step the same way, so this cost is equal within a pair.
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_StrToInt);

void BM_FromChars(benchmark::State& state) {
    const auto& texts = integerTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i];
        std::int32_t value = 0;
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        // The parsed number comes back through the reference argument, not in the result struct,
        // so it needs its own guard against being optimized away.
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_FromChars);

void BM_FloatToStr(benchmark::State& state) {
    const auto& values = doubles();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorvel::FloatToStr(values[i], ","));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FloatToStr);

void BM_ToChars17Digits(benchmark::State& state) {
    const auto& values = doubles();
    std::size_t i = 0;
    // The longest text has 24 characters: sign, digit, point, 16 decimals, "e", exponent sign and
    // three exponent digits.
    char buffer[40];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, values[i],
                                               std::chars_format::scientific, 16));
        // Makes the compiler treat the characters written to the buffer as read, so the formatting
        // can't be dropped.
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_ToChars17Digits);

const std::vector<std::array<std::int32_t, 9>>& matrices() {
    static const std::vector<std::array<std::int32_t, 9>> values = [] {
        std::mt19937 random(3);
        std::vector<std::array<std::int32_t, 9>> result(sampleSize);
        for (auto& a : result) {
            // Shifts of 0 to 31 vary the magnitude from the full 32 bits down to 0 or -1, so the
            // products differ widely in length.
            for (std::int32_t& element : a)
                element = static_cast<std::int32_t>(random()) >> (random() % 32);
        }
        return result;
    }();
    return values;
}

void BM_Determinant3x3(benchmark::State& state) {
    const auto& values = matrices();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorvel::ToNearestDouble(quorvel::Determinant3x3(values[i])));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_Determinant3x3);

#ifdef __SIZEOF_INT128__
void BM_Determinant3x3CompilerInt128(benchmark::State& state) {
    __extension__ typedef __int128 Wide;
    const auto& values = matrices();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& a = values[i];
        // Widens each element before multiplying, since a product of two int32 values can already
        // overflow 32 bits. Three factors reach at most 2^93 in magnitude and six such terms stay
        // below 2^96, well inside __int128.
        const auto e = [&a](std::size_t k) { return static_cast<Wide>(a[k]); };
        const Wide d = e(0) * e(4) * e(8) + e(1) * e(5) * e(6) + e(2) * e(3) * e(7) -
                       e(2) * e(4) * e(6) - e(0) * e(5) * e(7) - e(1) * e(3) * e(8);
        benchmark::DoNotOptimize(static_cast<double>(d));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_Determinant3x3CompilerInt128);
#endif

} // namespace

BENCHMARK_MAIN();
