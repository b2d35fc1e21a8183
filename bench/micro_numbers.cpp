// StrToInt against std::from_chars, and FloatToStr against std::to_chars with 17 significant
// digits, each pair on the same inputs. Run: build/default/bench/bench_numbers
#include "arithmetic.h"
#include "numbers.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t sampleSize = 4096;

// Short, long and negative decimal texts that both parsers accept.
const std::vector<std::string>& integerTexts() {
    static const std::vector<std::string> texts = [] {
        std::mt19937 random(1);
        std::vector<std::string> result;
        for (std::size_t i = 0; i < sampleSize; ++i) {
            std::int32_t value = static_cast<std::int32_t>(random());
            switch (i % 3) {
            case 0: // 1 to 3 digits
                value %= 1000;
                break;
            case 1: // 4 to 10 digits
                value >>= random() % 20;
                break;
            default: // 10 digits, negative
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
    char buffer[40];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, values[i],
                                               std::chars_format::scientific, 16));
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_ToChars17Digits);

} // namespace

BENCHMARK_MAIN();
