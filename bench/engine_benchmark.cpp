// Throughput of the engine: keys through ProcessKey on a mix that resembles a
// session at the keypad, and the display line per mode.

#include <benchmark/benchmark.h>

#include <array>

#include "engine/calculator.h"
#include "engine/key_codes.h"

namespace {

using namespace rpn::key;

// Number entry, arithmetic, functions, stack moves and a prefix or two:
// 1 2 . 5 ENTER 3 x SIN 4 5 / F FIX 2 LSTx CHS + F x^2 2 EEX 3 x<>y - SQRT BS
constexpr std::array kSessionMix = {
    kOne,  kTwo,    kPoint, kFive,  kEnter, kThree, kMultiply, kSin,       kFour,
    kFive, kDivide, kShift, kSeven, kTwo,   kLastX, kChs,      kPlus,      kShift,
    kSqrt, kTwo,    kEex,   kThree, kSwap,  kMinus, kSqrt,     kBackspace,
};

void BM_ProcessKeyMix(benchmark::State& state) {
    rpn::Calculator calc;
    calc.SeedRandom(1);
    for (auto _ : state) {
        for (int code : kSessionMix) {
            calc.CurrentKey = code;
            calc.ProcessKey();
        }
        benchmark::DoNotOptimize(calc.RegX);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kSessionMix.size()));
}
BENCHMARK(BM_ProcessKeyMix);

void BM_UpdateDisplay(benchmark::State& state, const char16_t* mode, int precision) {
    rpn::Calculator calc;
    calc.DisplayMode = mode;
    calc.DisplayPrecision = precision;
    const std::array values = {1234567.891, -0.000123456, 6.02e23, 42.0, 1.0 / 3.0};
    size_t i = 0;
    for (auto _ : state) {
        calc.RegX = values[i++ % values.size()];
        calc.UpdateDisplay();
        benchmark::DoNotOptimize(calc.DisplayText.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_UpdateDisplay, FIX2, u"FIX", 2);
BENCHMARK_CAPTURE(BM_UpdateDisplay, SCI6, u"SCI", 6);
BENCHMARK_CAPTURE(BM_UpdateDisplay, ENG3, u"ENG", 3);

}  // namespace

BENCHMARK_MAIN();
