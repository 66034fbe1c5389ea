#pragma once
// A keystroke program: a name and a list of steps, each a calculator key, a
// number, a label, a jump, a call, a return, a test, a loop counter or a stop.
// ReadProgram (program_reader.h) makes one from its text, WriteProgram
// (program_writer.h) gives the text back, and ProgramRunner
// (program_runner.h) runs it on a Calculator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/key_tokens.h"

namespace rpn {

// The comparison of a test step; the step after it runs only when it holds.
enum class ProgramTest : uint8_t {
    kXEqualsZero,
    kXNotZero,
    kXLessThanZero,
    kXGreaterThanZero,
    kXEqualsY,
    kXNotY,
    kXLessThanY,
    kXGreaterThanY,
    kXAtMostY,
    kXAtLeastY,
};

struct ProgramStep {
    enum class Kind : uint8_t {
        kKeys,       // `keys` pressed through the key processor
        kNumber,     // `keys` enter a number, which then ends as a finished entry
        kLabel,      // LBL `name`: does nothing, marks where GTO and XEQ go
        kGoto,       // GTO `name`: on from the label at `target`
        kExecute,    // XEQ `name`: the label at `target`, else the program so named
        kReturn,     // RTN: back after the last XEQ, or the run ends
        kTest,       // `test`; when false the next step is skipped
        kIncrement,  // ISG `reg`
        kDecrement,  // DSE `reg`
        kStop,       // STOP: the run pauses, R/S goes on after it
    };
    static constexpr size_t kNoTarget = static_cast<size_t>(-1);

    Kind kind = Kind::kKeys;
    ProgramTest test = ProgramTest::kXEqualsZero;
    uint8_t reg = 0;  // 0..9
    KeyPresses keys{};
    std::string name{};  // the label of LBL, GTO and XEQ, as written
    // The index of the LBL step that GTO, and XEQ of a label of this
    // program, go to; kNoTarget for XEQ of another program.
    size_t target = kNoTarget;
    size_t line = 0;  // one-based line of the program's text
    // The step in its usual spelling, as messages, listings and the writer
    // give it: "ENTER", "STO 3", "x≠0?", "LBL loop", "12.5" (numbers as
    // written).
    std::string text{};
};

struct Program {
    std::string name;
    std::vector<ProgramStep> steps;
    // The text it was read from, line by line without the '\n' (a '\r' before
    // it stays), so that writing it back gives the same bytes; empty for a
    // program made step by step, which is written one step a line.
    std::vector<std::string> sourceLines;
    bool endsWithNewline = true;  // whether the text's last line had its '\n'
};

}  // namespace rpn
