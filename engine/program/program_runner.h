#pragma once
// Runs programs on a Calculator: key steps go through the same key processor
// as the keypad (Calculator::PressKey, never a derived class's own
// ProcessKey, which would make every key an undo step of its own), so a step
// gives exactly what pressing its keys gives.
//
// A run goes in "goes": XEQ starts one (Start), and so do R/S after a STOP
// or an interrupt (Resume) and SST (StepOnce). A go ends when the program
// ends, stops, fails, is interrupted or spends its step budget. Each go is
// one undo step of the history given (if any) and adds one trail line
// ("XEQ name", "R/S" or "SST", with X after it) instead of a line per key:
// the calculator's trail is detached while steps run. The display text is
// rebuilt when a go ends; the caller draws it then, not at every step.
//
// The caller owns the calculator, the programs (alive until the run is idle
// again, or Abandon), the interrupt flag and the history. Between the slices
// of a go it sends the calculator no keys of its own (they would land in the
// go's undo step); at a pause it may.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "engine/program/program.h"
#include "engine/undo_history.h"

namespace rpn {

// The program named `name` for an XEQ that names no label of the running
// program; null for none. The program must stay alive while the run uses it.
using ProgramLookup = std::function<const Program*(std::string_view name)>;

struct RunSettings {
    ProgramLookup lookup{};  // none: XEQ reaches only labels
    // Steps one go may run before it ends with kOutOfSteps, so a runaway
    // program ends.
    uint64_t maxSteps = 10'000'000;
    // Read before every step; true ends the go with kInterrupted, the run
    // paused there. Set from any thread (a signal handler, a key in the
    // window); the caller clears it.
    const std::atomic<bool>* interrupt = nullptr;
    // Each go becomes one step of it; null keeps none.
    UndoHistory* history = nullptr;
};

enum class RunStatus {
    kIdle,         // no go in progress: nothing ran
    kRunning,      // the slice ended with steps left: call Run again
    kFinished,     // the program ended (RTN, or its last step, outside any XEQ)
    kStopped,      // at a STOP, or after a single step: Resume goes on
    kInterrupted,  // the interrupt flag was set: Resume goes on
    kFailed,       // an error on the display, or a step that could not run
    kOutOfSteps,   // the go ran maxSteps steps without ending
};

// Where a run is: the step to run next, or the step it failed at.
struct ProgramPlace {
    const Program* program = nullptr;
    // Index into program->steps; the size of steps when a paused run is at
    // the program's end.
    size_t step = 0;
};

struct RunOutcome {
    RunStatus status = RunStatus::kIdle;
    // For every status but kIdle, kRunning and kFinished, in words that name
    // the program, the line and the step: "Program "fact", line 7 (1/x):
    // ERROR: Inf".
    std::string message;
    std::optional<ProgramPlace> place;
};

class ProgramRunner {
public:
    // Calls may nest this deep (XEQ without RTN); one more fails the go.
    static constexpr size_t kMaxCallDepth = 64;
    static constexpr uint64_t kWholeGo = std::numeric_limits<uint64_t>::max();

    // `calc` must outlive the runner.
    ProgramRunner(Calculator& calc, RunSettings settings);

    // XEQ: a new run of `program` from its first step. The number being
    // keyed ends as a finished entry (the next number lifts it) and a pending
    // shift or prefix is dropped. A go still running ends first, as
    // interrupted; a paused run is dropped.
    void Start(const Program& program);
    // R/S: the paused run goes on, the number being keyed ending as for
    // Start. False, with nothing changed, when no run is paused.
    [[nodiscard]] bool Resume();
    // Runs at most `slice` steps of the current go. kRunning means the go is
    // not over; anything else ends it (its undo step and trail line are in).
    RunOutcome Run(uint64_t slice = kWholeGo);
    // SST: one step, of the go just started or (as a go of its own, its
    // trail line "SST") of the paused run, which then pauses as at a STOP
    // unless the step ended it.
    RunOutcome StepOnce();
    // Ends the run: a go in progress is closed as interrupted (its undo step
    // and trail line kept), a paused run is dropped.
    void Abandon();

    bool IsRunning() const { return phase_ == Phase::kRunning; }
    bool IsPaused() const { return phase_ == Phase::kPaused; }
    // The step that runs next, for a listing's marker; nullopt when idle.
    std::optional<ProgramPlace> NextStep() const;

private:
    enum class Phase { kIdle, kRunning, kPaused };
    struct Return {
        const Program* program;
        size_t step;
    };

    void BeginGo(std::string name);
    // Past a program's last step: back after the XEQ that called it, or the
    // go ends as finished (false).
    bool SettleAtEnd();
    // Runs one step; false when it ended the go (ended_ says how).
    bool Execute(const ProgramStep& step);
    bool Fail(const ProgramStep& step, std::string_view why);
    RunOutcome Pause(RunStatus status, std::string message);
    // Rebuilds the display, puts the trail back with the go's line, records
    // the undo step and keeps the outcome in ended_.
    RunOutcome EndGo(RunStatus status, std::string message, std::optional<ProgramPlace> place,
                     Phase next);
    // "Program "fact", line 7 (1/x)"
    std::string PlaceText(const ProgramStep& step) const;
    const ProgramStep* StepAt(size_t index) const;

    Calculator& calc_;
    RunSettings settings_;
    Phase phase_ = Phase::kIdle;
    const Program* program_ = nullptr;
    size_t next_ = 0;
    std::vector<Return> returns_;

    // The go in progress.
    std::string goName_;  // "XEQ fact", "R/S"
    std::string keyed_;   // the number being keyed when it began, for the trail
    CalculatorState before_;
    uint64_t goSteps_ = 0;
    bool displayStale_ = false;  // a number step's entry text is still shown
    Trail* trail_ = nullptr;     // the calculator's trail while steps run
    bool detached_ = false;      // trail_ is taken off the calculator
    std::optional<RunOutcome> ended_;
};

}  // namespace rpn
