// Any bytes as a program's text. A refused text names lines of it and says
// why in printable words; an accepted one writes back byte for byte and runs
// (calling itself by name, pausing at STOP, ended by a step budget) on one
// calculator, whose state then stays safe to show, use and save.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/program/program_reader.h"
#include "engine/program/program_runner.h"
#include "engine/program/program_writer.h"
#include "engine/trail.h"
#include "engine/undo_history.h"
#include "engine/utf8.h"
#include "fuzz/exercise.h"

namespace {

bool Printable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Enough for loops to go round and calls to nest, quick for every input.
constexpr uint64_t kStepBudget = 2000;
constexpr int kResumes = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rpn;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProgramReadResult read = ReadProgram("fuzz", text);
    if (!read.program) {
        fuzz::Require(!read.errors.empty(), "refused without a reason");
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        for (const ProgramError& error : read.errors) {
            fuzz::Require(error.line >= 1 && error.line <= lines, "an error names no line");
            fuzz::Require(IsUtf8(error.reason) && Printable(error.reason),
                          "a reason that is not printable text");
        }
        return 0;
    }
    fuzz::Require(WriteProgram(*read.program) == text, "written back with other bytes");

    const Program& program = *read.program;
    Calculator calc;
    calc.SeedRandom(1);
    Trail trail;
    calc.AttachTrail(&trail);
    UndoHistory history;
    ProgramRunner runner(
        calc, {.lookup = [&](std::string_view name) { return name == "fuzz" ? &program : nullptr; },
               .maxSteps = kStepBudget,
               .history = &history});
    runner.Start(program);
    RunOutcome outcome = runner.Run();
    for (int i = 0; i < kResumes && runner.IsPaused(); ++i) {
        fuzz::Require(runner.Resume(), "a paused run does not resume");
        outcome = runner.Run();
    }
    fuzz::Require(outcome.status != RunStatus::kRunning && outcome.status != RunStatus::kIdle,
                  "a whole go did not end");
    fuzz::Require(calc.AttachedTrail() == &trail, "the trail stays detached");
    fuzz::Require(trail.Size() >= 1 && trail.Size() <= 1 + kResumes, "not one line a go");
    fuzz::Require(IsUtf8(outcome.message) && Printable(outcome.message),
                  "a message that is not printable text");
    fuzz::Exercise(calc, {});
    return 0;
}
