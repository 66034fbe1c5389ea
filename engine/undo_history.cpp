#include "engine/undo_history.h"

#include <bit>
#include <tuple>
#include <utility>

namespace rpn {

namespace {

// The one list of the fields a step restores, for copying either way.
template <typename To, typename From>
void CopyStateFields(To& to, const From& from) {
    to.DisplayText = from.DisplayText;
    to.DecimalMode = from.DecimalMode;
    to.EntryMode = from.EntryMode;
    to.ExpoMode = from.ExpoMode;
    to.FunctionMode = from.FunctionMode;
    to.AutoLift = from.AutoLift;
    to.HelpMode = from.HelpMode;
    to.Integer = from.Integer;
    to.Fraction = from.Fraction;
    to.Exponent = from.Exponent;
    to.IntegerSign = from.IntegerSign;
    to.ExponentSign = from.ExponentSign;
    to.DecimalLocation = from.DecimalLocation;
    to.RegX = from.RegX;
    to.RegLstX = from.RegLstX;
    to.RegY = from.RegY;
    to.RegZ = from.RegZ;
    to.RegT = from.RegT;
    to.RegS = from.RegS;
    to.DisplayMode = from.DisplayMode;
    to.DisplayPrecision = from.DisplayPrecision;
    to.SuperMode = from.SuperMode;
    to.AngleMode = from.AngleMode;
}

bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

}  // namespace

bool CalculatorState::operator==(const CalculatorState& other) const {
    const auto texts = [](const CalculatorState& s) {
        return std::tie(s.DisplayText, s.Integer, s.Fraction, s.Exponent, s.IntegerSign,
                        s.ExponentSign, s.DisplayMode, s.SuperMode, s.AngleMode);
    };
    const auto others = [](const CalculatorState& s) {
        return std::tie(s.DecimalMode, s.EntryMode, s.ExpoMode, s.FunctionMode, s.AutoLift,
                        s.HelpMode, s.DecimalLocation, s.DisplayPrecision);
    };
    if (texts(*this) != texts(other) || others(*this) != others(other)) return false;
    const std::array<double, 5> stack{RegX, RegLstX, RegY, RegZ, RegT};
    const std::array<double, 5> otherStack{other.RegX, other.RegLstX, other.RegY, other.RegZ,
                                           other.RegT};
    for (size_t i = 0; i < stack.size(); ++i) {
        if (!SameBits(stack[i], otherStack[i])) return false;
    }
    for (size_t i = 0; i < RegS.size(); ++i) {
        if (!SameBits(RegS[i], other.RegS[i])) return false;
    }
    return true;
}

size_t CalculatorState::Bytes() const {
    size_t units = 0;
    for (const Text* text : {&DisplayText, &Integer, &Fraction, &Exponent, &IntegerSign,
                             &ExponentSign, &DisplayMode, &SuperMode, &AngleMode}) {
        units += text->size();
    }
    return sizeof(CalculatorState) + units * sizeof(char16_t);
}

CalculatorState CaptureState(const Calculator& calc) {
    CalculatorState state;
    CopyStateFields(state, calc);
    return state;
}

void RestoreState(Calculator& calc, const CalculatorState& state) { CopyStateFields(calc, state); }

void UndoHistory::Record(CalculatorState before, const Calculator& after) {
    if (before == CaptureState(after)) return;
    for (const CalculatorState& state : redo_) bytes_ -= state.Bytes();
    redo_.clear();
    bytes_ += before.Bytes();
    undo_.push_back(std::move(before));
    Trim();
}

bool UndoHistory::Undo(Calculator& calc) { return Travel(calc, undo_, redo_); }

bool UndoHistory::Redo(Calculator& calc) { return Travel(calc, redo_, undo_); }

bool UndoHistory::Travel(Calculator& calc, std::deque<CalculatorState>& from,
                         std::deque<CalculatorState>& to) {
    if (from.empty()) return false;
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
