#pragma once
// Undo and redo of the calculator's state for one session. Every change a
// person makes (a key, a menu command, a loaded file) is one step; the state
// before it is kept so that Undo can put it back whole. The history is never
// stored: it ends with the session.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/calculator.h"

namespace rpn {

// What the keys and menu commands change: the stack, LAST X, the registers,
// the entry, the modes, the shift and the prefix, and the display text built
// from them. Brightness and the clicks are settings and CurrentKey is input in
// passing: they are not part of it.
struct CalculatorState {
    Text DisplayText;
    bool DecimalMode = false;
    bool EntryMode = false;
    bool ExpoMode = false;
    bool FunctionMode = false;
    bool AutoLift = true;
    bool HelpMode = false;
    Text Integer;
    Text Fraction;
    Text Exponent;
    Text IntegerSign;
    Text ExponentSign;
    int32_t DecimalLocation = 3;
    double RegX = 0;
    double RegLstX = 0;
    double RegY = 0;
    double RegZ = 0;
    double RegT = 0;
    std::array<double, 10> RegS{};
    Text DisplayMode;
    int32_t DisplayPrecision = 6;
    Text SuperMode;
    Text AngleMode;

    // Field by field; numbers compare by their bits, so a not-a-number in X
    // equals itself and 0 differs from -0.
    bool operator==(const CalculatorState& other) const;
    // The memory it holds, its texts included, in bytes.
    size_t Bytes() const;
};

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
    // step for Redo); false, with `calc` untouched, when there is none.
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
