/*
 * Undo and redo by whole snapshots of the calculator's state, held in two stacks whose backs are
 * the steps nearest the present. Record files the state from before a change, and Travel moves one
 * snapshot across while the current state takes its place on the other stack. bytes_ is the total
 * over both stacks, so every push and pop must adjust it.
 */
#include "engine/undo_history.h"

#include <utility>

namespace rpn {

// Copies just the CalculatorState base of the calculator; RestoreState assigns that same part
// back.
CalculatorState CaptureState(const Calculator& calc) {
    return static_cast<const CalculatorState&>(calc);
}

void RestoreState(Calculator& calc, const CalculatorState& state) {
    static_cast<CalculatorState&>(calc) = state;
}

void UndoHistory::Record(CalculatorState before, const Calculator& after) {
    // A key that changed nothing makes no step and leaves the redo steps usable.
    if (before == CaptureState(after)) return;
    for (const CalculatorState& state : redo_) bytes_ -= state.Bytes();
    redo_.clear();
    bytes_ += before.Bytes();
    undo_.push_back(std::move(before));
    Trim();
}

bool UndoHistory::Undo(Calculator& calc) {
    if (!Travel(calc, undo_, redo_)) return false;
    // Noted after the restore, so the trail line shows the value that came back.
    calc.NoteOperation("undo");
    return true;
}

bool UndoHistory::Redo(Calculator& calc) {
    if (!Travel(calc, redo_, undo_)) return false;
    calc.NoteOperation("redo");
    return true;
}

bool UndoHistory::Travel(Calculator& calc, std::deque<CalculatorState>& from,
                         std::deque<CalculatorState>& to) {
    if (from.empty()) return false;
    // Must be captured before RestoreState overwrites it, or the opposite step would be lost.
    CalculatorState current = CaptureState(calc);
    bytes_ += current.Bytes();
    RestoreState(calc, from.back());
    bytes_ -= from.back().Bytes();
    from.pop_back();
    to.push_back(std::move(current));
    Trim();
    return true;
}

void UndoHistory::Trim() {
    const auto over = [this] {
        return undo_.size() + redo_.size() > stepLimit_ || bytes_ > byteLimit_;
    };
    // Drops the oldest undo steps first, then the redo steps furthest ahead. A single state larger
    // than the byte limit is dropped too.
    while (over() && !undo_.empty()) {
        bytes_ -= undo_.front().Bytes();
        undo_.pop_front();
    }
    while (over() && !redo_.empty()) {
        bytes_ -= redo_.front().Bytes();
        redo_.pop_front();
    }
}

}  // namespace rpn
