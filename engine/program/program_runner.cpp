/*
 * Runs a program on the calculator in goes, with phase_ deciding what each call may do. Start and
 * Resume open a go through BeginGo, which keeps the state to undo to; Run then feeds steps to
 * Execute until the slice is used up or EndGo has left an outcome in ended_. Pause and Fail both
 * close the go through EndGo and differ in the phase they leave: a paused run keeps its place and
 * its waiting returns, an idle one drops the returns. While a step runs, next_ already points past
 * it, and jumps, skips and calls build on that.
 */
#include "engine/program/program_runner.h"

#include <utility>

#include "engine/program/loop_counter.h"
#include "engine/trail.h"
#include "engine/translation.h"

namespace rpn {

namespace {

using Kind = ProgramStep::Kind;

// Compares exactly, with no tolerance: an X of 1e-12 is not zero. A NaN among the compared values
// fails every test except the two ≠ ones, as C++ compares doubles.
bool Holds(ProgramTest test, double x, double y) {
    switch (test) {
        case ProgramTest::kXEqualsZero: return x == 0;
        case ProgramTest::kXNotZero: return x != 0;
        case ProgramTest::kXLessThanZero: return x < 0;
        case ProgramTest::kXGreaterThanZero: return x > 0;
        case ProgramTest::kXEqualsY: return x == y;
        case ProgramTest::kXNotY: return x != y;
        case ProgramTest::kXLessThanY: return x < y;
        case ProgramTest::kXGreaterThanY: return x > y;
        case ProgramTest::kXAtMostY: return x <= y;
        case ProgramTest::kXAtLeastY: return x >= y;
    }
    return false;
}

}  // namespace

ProgramRunner::ProgramRunner(Calculator& calc, RunSettings settings)
    : calc_(calc), settings_(std::move(settings)) {}

void ProgramRunner::Start(const Program& program) {
    // Closed before program_ is replaced, since closing a go names the step it had reached in the
    // old program.
    if (phase_ == Phase::kRunning) Abandon();
    returns_.clear();
    program_ = &program;
    next_ = 0;
    BeginGo("XEQ " + program.name);
}

bool ProgramRunner::Resume() {
    if (phase_ != Phase::kPaused) return false;
    BeginGo("R/S");
    return true;
}

void ProgramRunner::BeginGo(std::string name) {
    goName_ = std::move(name);
    // Taken before the entry is ended below, so that the undo step goes back to the moment before
    // the go touched the calculator.
    keyed_ = calc_.KeyedNumber();
    before_ = CaptureState(calc_);
    goSteps_ = 0;
    // As XEQ and R/S end a number on a handheld: finished, the next one lifts it.
    if (calc_.EntryMode) {
        calc_.EndEntry();
        calc_.AutoLift = true;
        displayStale_ = true;
    }
    calc_.FunctionMode = false;
    calc_.SuperMode.clear();
    phase_ = Phase::kRunning;
}

const ProgramStep* ProgramRunner::StepAt(size_t index) const {
    return program_ != nullptr && index < program_->steps.size() ? &program_->steps[index]
                                                                 : nullptr;
}

std::optional<ProgramPlace> ProgramRunner::NextStep() const {
    if (phase_ == Phase::kIdle) return std::nullopt;
    return ProgramPlace{program_, next_};
}

std::string ProgramRunner::PlaceText(const ProgramStep& step) const {
    // TRANSLATORS: a program's name, a line number and the step on that line.
    return Fill(Tr("Program \"%1\", line %2 (%3)"),
                {program_->name, std::to_string(step.line), step.text});
}

bool ProgramRunner::SettleAtEnd() {
    // A loop, because the calling XEQ may itself be the last step of its program: if main ends in
    // XEQ a and a ends in XEQ b, the end of b unwinds through a to the end of main. The test is >=
    // because a skip on the last of 5 steps leaves next_ at 6.
    while (next_ >= program_->steps.size()) {
        if (returns_.empty()) {
            EndGo(RunStatus::kFinished, {}, std::nullopt, Phase::kIdle);
            return false;
        }
        program_ = returns_.back().program;
        next_ = returns_.back().step;
        returns_.pop_back();
    }
    return true;
}

RunOutcome ProgramRunner::Run(uint64_t slice) {
    if (phase_ != Phase::kRunning) return {};
    // StepOnce's own Pause leaves its outcome here; kept, it would be taken below for the result
    // of this slice.
    ended_.reset();
    trail_ = calc_.AttachedTrail();
    calc_.AttachTrail(nullptr);
    detached_ = true;
    const std::atomic<bool>* interrupt = settings_.interrupt;
    for (uint64_t done = 0; done < slice; ++done) {
        // Settled first, so that steps[next_] exists below and a program that ends right on its
        // budget still finishes: with maxSteps 3, three plain steps give kFinished and four give
        // kOutOfSteps.
        if (!SettleAtEnd()) break;
        if (interrupt != nullptr && interrupt->load(std::memory_order_relaxed)) {
            Pause(RunStatus::kInterrupted,
                  Fill(Tr("%1: interrupted"), {PlaceText(program_->steps[next_])}));
            break;
        }
        if (goSteps_ >= settings_.maxSteps) {
            // The place is worked out while the phase is still running; once EndGo has set it to
            // idle, NextStep gives nullopt.
            EndGo(RunStatus::kOutOfSteps,
                  Fill(Tr("%1: stopped after %2 steps"),
                       {PlaceText(program_->steps[next_]), std::to_string(goSteps_)}),
                  NextStep(), Phase::kIdle);
            break;
        }
        ++goSteps_;
        // next_ moves on before the step runs, so a jump overwrites it, a skip adds one more, and
        // XEQ saves the step after itself.
        if (!Execute(program_->steps[next_++])) break;
    }
    // EndGo has already put the trail back; only a slice that ran out with the go still open does
    // it here. A slice ending right after the last step still says kRunning, and the next Run
    // finds the end.
    if (ended_) return *std::exchange(ended_, std::nullopt);
    calc_.AttachTrail(trail_);
    detached_ = false;
    return RunOutcome{RunStatus::kRunning, {}, NextStep()};
}

RunOutcome ProgramRunner::StepOnce() {
    if (phase_ == Phase::kPaused) BeginGo("SST");
    RunOutcome outcome = Run(1);
    if (outcome.status != RunStatus::kRunning) return outcome;
    // Run(1) does not look past the step it ran, so the end is settled here: stepping over the
    // last step reports kFinished instead of pausing beyond it.
    if (!SettleAtEnd()) return *std::exchange(ended_, std::nullopt);
    return Pause(RunStatus::kStopped,
                 Fill(Tr("%1: next step"), {PlaceText(program_->steps[next_])}));
}

void ProgramRunner::Abandon() {
    if (phase_ == Phase::kRunning) {
        const ProgramStep* next = StepAt(next_);
        EndGo(RunStatus::kInterrupted,
              next != nullptr ? Fill(Tr("%1: interrupted"), {PlaceText(*next)}) : std::string(),
              NextStep(), Phase::kIdle);
        ended_.reset();
    }
    phase_ = Phase::kIdle;
    returns_.clear();
    program_ = nullptr;
}

bool ProgramRunner::Execute(const ProgramStep& step) {
    switch (step.kind) {
        case Kind::kKeys:
            for (int code : step.keys) calc_.PressKey(code);
            displayStale_ = false;
            // An error is noticed by the display text alone, and only after all the keys of the
            // step are pressed.
            if (calc_.DisplayText.starts_with(u"ERROR")) {
                return Fail(step, ToUtf8(calc_.DisplayText));
            }
            return true;
        case Kind::kNumber:
            // Ended at once, so that a number step after it starts a number of
            // its own; its line is rebuilt by the next key, or at the go's end.
            for (int code : step.keys) calc_.PressKey(code);
            calc_.EndEntry();
            calc_.AutoLift = true;
            displayStale_ = true;
            return true;
        case Kind::kLabel: return true;
        // The target is the label's own step, so the run goes on one past it. In LBL a, GTO a each
        // round still costs one step of the budget.
        case Kind::kGoto: next_ = step.target + 1; return true;
        case Kind::kExecute: {
            // With 64 returns waiting, the next XEQ fails. This and the failed lookup come before
            // program_ changes, because Fail finds the step's index from its address within
            // program_->steps.
            if (returns_.size() >= kMaxCallDepth) {
                return Fail(step, Fill(Tr("calls nest more than %1 deep"),
                                       {std::to_string(kMaxCallDepth)}));
            }
            const Program* callee = program_;
            size_t to = step.target + 1;
            if (step.target == ProgramStep::kNoTarget) {
                callee = settings_.lookup ? settings_.lookup(step.name) : nullptr;
                if (callee == nullptr) {
                    return Fail(step, Fill(Tr("no label or program named \"%1\""), {step.name}));
                }
                to = 0;
            }
            returns_.push_back({program_, next_});
            program_ = callee;
            next_ = to;
            return true;
        }
        case Kind::kReturn:
            if (returns_.empty()) {
                EndGo(RunStatus::kFinished, {}, std::nullopt, Phase::kIdle);
                return false;
            }
            program_ = returns_.back().program;
            next_ = returns_.back().step;
            returns_.pop_back();
            return true;
        case Kind::kTest:
            if (!Holds(step.test, calc_.RegX, calc_.RegY)) ++next_;
            return true;
        case Kind::kIncrement:
        case Kind::kDecrement: {
            double& reg = calc_.RegS[step.reg];
            const std::optional<LoopCount> count = step.kind == Kind::kIncrement
                                                       ? IncrementLoopCounter(reg)
                                                       : DecrementLoopCounter(reg);
            if (!count) {
                return Fail(step, Fill(Tr("register %1 holds no loop counter ccccc.fffii"),
                                       {std::to_string(step.reg)}));
            }
            reg = count->value;
            // ISG on 1.003 stores 2.003 and runs the next step, often a GTO back; on 3.003 it
            // stores 4.003 and skips that step, which leaves the loop.
            if (count->ends) ++next_;
            return true;
        }
        case Kind::kStop:
            Pause(RunStatus::kStopped, Fill(Tr("%1: stopped"), {PlaceText(step)}));
            return false;
    }
    return true;
}

bool ProgramRunner::Fail(const ProgramStep& step, std::string_view why) {
    const size_t index = static_cast<size_t>(&step - program_->steps.data());
    EndGo(RunStatus::kFailed, Fill(Tr("%1: %2"), {PlaceText(step), std::string(why)}),
          ProgramPlace{program_, index}, Phase::kIdle);
    return false;
}

RunOutcome ProgramRunner::Pause(RunStatus status, std::string message) {
    return EndGo(status, std::move(message), NextStep(), Phase::kPaused);
}

RunOutcome ProgramRunner::EndGo(RunStatus status, std::string message,
                                std::optional<ProgramPlace> place, Phase next) {
    if (displayStale_) {
        calc_.UpdateDisplay();
        displayStale_ = false;
    }
    // The trail goes back before the note below, so that the go's single line has a trail to land
    // in.
    if (detached_) {
        calc_.AttachTrail(trail_);
        detached_ = false;
    }
    calc_.NoteKeyedOperation(keyed_, goName_);
    if (settings_.history != nullptr) settings_.history->Record(std::move(before_), calc_);
    phase_ = next;
    if (next == Phase::kIdle) returns_.clear();
    ended_ = RunOutcome{status, std::move(message), place};
    return *ended_;
}

}  // namespace rpn
