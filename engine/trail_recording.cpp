// Which finished keys and commands add a trail line, and under what name: the
// key table's legends, the prefix with its digit ("STO 3", "FIX 2"), and the
// number keyed before the operation in front ("12.5 ENTER"). Keys that only
// build a number or arm a shift or prefix add nothing; their line comes with
// the key that finishes the operation.

#include <cmath>
#include <optional>

#include "engine/calculator.h"
#include "engine/key_codes.h"
#include "engine/key_table.h"
#include "engine/number_text.h"
#include "engine/trail.h"

namespace rpn {

namespace {

using namespace key;

constexpr int kDigitCodes[] = {kZero, kOne, kTwo,   kThree, kFour,
                               kFive, kSix, kSeven, kEight, kNine};

std::optional<int> DigitOf(int code) {
    for (int digit = 0; digit <= 9; ++digit) {
        if (kDigitCodes[digit] == code) return digit;
    }
    return std::nullopt;
}

const KeyTableRow* PressRow(int code) {
    for (const KeyTableRow& row : KeyTable()) {
        if (row.action.kind == KeyActionKind::Press && row.action.code == code) return &row;
    }
    return nullptr;
}

const char* LegendOf(KeyActionKind kind) {
    for (const KeyTableRow& row : KeyTable()) {
        if (row.action.kind == kind) return row.legend;
    }
    return "";
}

bool IsHyperbolicKey(int code) { return code == kSin || code == kCos || code == kTan; }

// The line a key gives, from the shift and prefix it found; nullopt for a key
// that builds the number being keyed, arms a shift or prefix, or does nothing.
std::optional<std::string> KeyLineName(int code, bool shifted, const Text& prefix, bool entering) {
    const KeyTableRow* row = PressRow(code);
    if (row == nullptr || code == kShift) return std::nullopt;
    const std::string prefixText = ToUtf8(prefix);
    if (!shifted) {
        std::optional<int> digit = DigitOf(code);
        if (code == kPoint) digit = 0;  // after a prefix the point takes digit 0
        const bool takesDigit = prefix == u"FIX" || prefix == u"SCI" || prefix == u"ENG" ||
                                prefix == u"STO" || prefix == u"RCL";
        if (digit && takesDigit) {
            if (prefix == u"ENG" && *digit < 2) return std::nullopt;
            return prefixText + ' ' + std::to_string(*digit);
        }
        if (digit) return std::nullopt;
        if (code == kEex) return std::nullopt;
        if ((code == kChs || code == kBackspace) && entering) return std::nullopt;
        if (prefix == u"HYP" && IsHyperbolicKey(code)) return "HYP " + std::string(row->legend);
        return std::string(row->legend);
    }
    switch (code) {
        case kSeven:
        case kEight:
        case kNine:
        case kLastX:
        case kZero:
        case kPoint: return std::nullopt;  // they arm a prefix
        default: break;
    }
    if (prefix == u"HYP" && IsHyperbolicKey(code)) return "HYP " + std::string(row->shiftedLegend);
    return std::string(row->shiftedLegend);
}

}  // namespace

void Calculator::ProcessKey() {
    const int code = CurrentKey;
    const bool shifted = FunctionMode;
    const Text prefix = SuperMode;
    const bool entering = EntryMode;
    const std::string keyed = KeyedNumber();
    ActOnKey();
    if (std::optional<std::string> name = KeyLineName(code, shifted, prefix, entering)) {
        NoteKeyedOperation(keyed, *name);
    }
}

void Calculator::NoteKeyboardClear(KeyActionKind kind, const std::string& keyed) {
    NoteKeyedOperation(keyed, LegendOf(kind));
}

std::string Calculator::KeyedNumber() const {
    return trail_ != nullptr && EntryMode ? ShortestText(EntryValue()) : std::string();
}

void Calculator::NoteKeyedOperation(const std::string& keyed, std::string_view operation) {
    if (trail_ == nullptr) return;
    // A mode key leaves the number being keyed as it is: it stands on the
    // line of the operation that ends it.
    std::string name = EntryMode ? std::string() : keyed;
    if (!name.empty()) name += ' ';
    name += operation;
    trail_->Add(TrailLine{std::move(name), TrailValue()});
}

void Calculator::NoteOperation(std::string_view operation) { NoteKeyedOperation({}, operation); }

double Calculator::TrailValue() const {
    if (EntryMode) return EntryValue();
    // Checked against X's value, so an error line restored by an undo after
    // another error does not take that other error's result.
    const double error = ErrorValue;
    if (DisplayText == u"ERROR: NaN" && std::isnan(error)) return error;
    if (DisplayText == u"ERROR: NaN") return std::nan("");
    if (DisplayText == u"ERROR: Inf" && std::isinf(error)) return error;
    if (DisplayText == u"ERROR: Inf") return HUGE_VAL;
    if (DisplayText == u"ERROR: OVR" && std::isfinite(error) &&
        std::fabs(error) > std::fabs(RegX) && std::signbit(error) == std::signbit(RegX)) {
        return error;
    }
    return RegX;
}

void Calculator::RecallTrailValue(double value) { BringValue(value, "recall"); }

}  // namespace rpn
