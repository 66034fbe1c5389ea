// Throughput of the engine: keys through ProcessKey on a mix that resembles a
// session at the keypad, the display line per mode, and a program's steps
// through the runner, with what a step costs in keys.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string_view>

#include "engine/calculator.h"
#include "engine/key_codes.h"
#include "engine/program/program_reader.h"
#include "engine/program/program_runner.h"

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

// 100,000 additions counted by ISG: the counter runs from -99999 to 0.
constexpr char kCountedAdditions[] =
    "-99999\nSTO 1\n0\n"
    "LBL add\n1\n+\nISG 1\nGTO add\n";
constexpr double kAdditions = 100000;
// Three steps before the label, the label, four a round, and no GTO after
// the last ISG.
constexpr double kLoopSteps = 3 + 1 + 4 * kAdditions - 1;

void BM_ProgramLoop(benchmark::State& state) {
    const rpn::ProgramReadResult read = rpn::ReadProgram("add", kCountedAdditions);
    if (!read.program) {
        state.SkipWithError("the loop does not read");
        return;
    }
    rpn::Calculator calc;
    rpn::ProgramRunner runner(calc, {});
    for (auto _ : state) {
        runner.Start(*read.program);
        const rpn::RunOutcome outcome = runner.Run();
        if (outcome.status != rpn::RunStatus::kFinished || calc.RegX != kAdditions) {
            state.SkipWithError("the loop gave a wrong sum");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLoopSteps));
}
BENCHMARK(BM_ProgramLoop)->Unit(benchmark::kMillisecond);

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

// The console's table, and after it the program's figures against the keys'.
class StepCostReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const double seconds = run.real_accumulated_time;
            const double iterations = static_cast<double>(run.iterations);
            if (name == "BM_ProcessKeyMix") {
                keysPerSecond_ = iterations * static_cast<double>(kSessionMix.size()) / seconds;
            } else if (name.starts_with("BM_ProgramLoop")) {
                loopSeconds_ = seconds / iterations;
            }
        }
    }

    void PrintStepCost() const {
        if (loopSeconds_ <= 0) return;
        const double stepsPerSecond = kLoopSteps / loopSeconds_;
        std::printf(
            "\n%.0f additions counted by ISG: %.0f steps in %.3f s, %.3g steps per second\n",
            kAdditions, kLoopSteps, loopSeconds_, stepsPerSecond);
        if (keysPerSecond_ > 0) {
            std::printf("keys per second %.3g: a step costs %.2f keys (goal: at most 2)\n",
                        keysPerSecond_, keysPerSecond_ / stepsPerSecond);
        }
    }

private:
    double keysPerSecond_ = 0;
    double loopSeconds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    StepCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintStepCost();
    return 0;
}
