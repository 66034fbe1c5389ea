// The state side of the menu commands; the shell adds the clipboard and the
// view notifications.

#include <algorithm>

#include "engine/calculator.h"
#include "engine/number_text.h"
#include "engine/trail.h"

namespace rpn {

namespace {
size_t RegisterIndex(int n) { return static_cast<size_t>(std::clamp(n, 0, 9)); }
}  // namespace

void Calculator::StoreRegister(int n) {
    const std::string keyed = KeyedNumber();
    EndEntry();
    RegS[RegisterIndex(n)] = RegX;
    FunctionMode = false;
    SuperMode.clear();
    UpdateDisplay();
    NoteKeyedOperation(keyed, "STO " + std::to_string(RegisterIndex(n)));
}

void Calculator::RecallRegister(int n) {
    const std::string keyed = KeyedNumber();
    EndEntry();
    LiftStack();
    RegX = RegS[RegisterIndex(n)];
    FunctionMode = false;
    SuperMode.clear();
    UpdateDisplay();
    NoteKeyedOperation(keyed, "RCL " + std::to_string(RegisterIndex(n)));
}

std::string Calculator::CopyText() const { return FormatE6(EntryMode ? EntryValue() : RegX); }

std::string Calculator::CutText() {
    std::string text = CopyText();
    ClearEntry();
    UpdateDisplay();
    NoteOperation("Cut");
    return text;
}

void Calculator::PasteText(TextView text) {
    EntryMode = false;
    RegX = ParseDecimal(text);
    UpdateDisplay();
    NoteOperation("Paste");
}

}  // namespace rpn
