#pragma once
// Undo and redo of the calculator's state for one session. Every change a
// person makes (a key, a menu command, a loaded file) is one step; the state
// before it is kept so that Undo can put it back whole. The history is never
// stored: it ends with the session.

#include <cstddef>
#include <deque>

#include "engine/calculator.h"

namespace rpn {

// The calculator's state without its settings (brightness, clicks) and the key
// in passing: what a step changes and an undo puts back.
CalculatorState CaptureState(const Calculator& calc);
void RestoreState(Calculator& calc, const CalculatorState& state);

class UndoHistory {
public:
    // The most steps kept, and the most bytes the kept states may hold on
    // both sides together; past either, the oldest undo steps go first, then
    // the farthest redo steps. States of ordinary size take about 400 bytes,
    // so the step limit is what binds unless a loaded file brought long texts.
    static constexpr size_t kStepLimit = 1000;
    static constexpr size_t kByteLimit = size_t{4} << 20;

    explicit UndoHistory(size_t stepLimit = kStepLimit, size_t byteLimit = kByteLimit)
        : stepLimit_(stepLimit), byteLimit_(byteLimit) {}

    // Runs `change` on `calc` as one step. A change that left the state as it
    // was (an unmapped key) leaves the history as it was too.
    template <typename Change>
    void Step(Calculator& calc, Change&& change) {
        CalculatorState before = CaptureState(calc);
        change();
        Record(std::move(before), calc);
    }

    // Keeps `before` as the state to undo to and drops the redo side, unless
    // `after` holds the same state.
    void Record(CalculatorState before, const Calculator& after);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }

    // Puts back the state before the last step (the one after the last undone
    // step for Redo) and adds an "undo" or "redo" line to the calculator's
    // trail; false, with `calc` untouched, when there is none.
    bool Undo(Calculator& calc);
    bool Redo(Calculator& calc);

private:
    // Restores the newest state of `from` and keeps the current one on `to`.
    bool Travel(Calculator& calc, std::deque<CalculatorState>& from,
                std::deque<CalculatorState>& to);
    // Drops states until both limits hold again.
    void Trim();

    std::deque<CalculatorState> undo_;  // newest last
    std::deque<CalculatorState> redo_;  // next to redo last
    size_t bytes_ = 0;
    size_t stepLimit_;
    size_t byteLimit_;
};

}  // namespace rpn
