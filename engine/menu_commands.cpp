// The state side of the menu commands; the shell adds the clipboard and the
// view notifications.

#include <algorithm>

#include "engine/calculator.h"
#include "engine/number_text.h"
#include "engine/trail.h"

namespace rpn {

namespace {
// Numbers outside the ten registers go to the nearest one: 12 means register 9 and -1 means
// register 0.
size_t RegisterIndex(int n) { return static_cast<size_t>(std::clamp(n, 0, 9)); }
}  // namespace

void Calculator::StoreRegister(int n) {
    // Taken before EndEntry closes the entry, for the note at the end. EndEntry in turn must run
    // before the store, since digits still being keyed reach RegX only there.
    const std::string keyed = KeyedNumber();
    EndEntry();
    RegS[RegisterIndex(n)] = RegX;
    AutoLift = true;
    FunctionMode = false;
    SuperMode.clear();
    UpdateDisplay();
    NoteKeyedOperation(keyed, "STO " + std::to_string(RegisterIndex(n)));
}

void Calculator::BringValue(double value, std::string_view operation) {
    const std::string keyed = KeyedNumber();
    RecallValue(value);
    FunctionMode = false;
    SuperMode.clear();
    UpdateDisplay();
    NoteKeyedOperation(keyed, operation);
}

void Calculator::RecallRegister(int n) {
    BringValue(RegS[RegisterIndex(n)], "RCL " + std::to_string(RegisterIndex(n)));
}

std::string Calculator::CopyText() const { return ShortestText(CopyValue()); }

std::string Calculator::CutText() {
    // The text is read first, because ClearEntry then changes the state it comes from.
    std::string text = CopyText();
    ClearEntry();
    UpdateDisplay();
    NoteOperation("Cut");
    return text;
}

PastedNumber Calculator::PasteText(TextView text, DecimalMark mark) {
    const PastedNumber pasted = ReadPastedNumber(text, mark);
    // Text that does not read as a number leaves the calculator untouched, and the caller learns
    // why from the returned outcome.
    if (pasted.outcome == PastedNumber::Outcome::kNumber) BringValue(pasted.value, "Paste");
    return pasted;
}

}  // namespace rpn
