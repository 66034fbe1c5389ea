// The state side of the menu commands; the shell adds the clipboard and the
// view notifications.

#include <algorithm>

#include "engine/calculator.h"
#include "engine/number_text.h"

namespace rpn {

namespace {
size_t RegisterIndex(int n) { return static_cast<size_t>(std::clamp(n, 0, 9)); }
}  // namespace

void Calculator::StoreRegister(int n) {
    EndEntry();
    RegS[RegisterIndex(n)] = RegX;
    FunctionMode = false;
    SuperMode.clear();
    UpdateDisplay();
}

void Calculator::RecallRegister(int n) {
    EndEntry();
    LiftStack();
    RegX = RegS[RegisterIndex(n)];
    FunctionMode = false;
    SuperMode.clear();
    UpdateDisplay();
}

std::string Calculator::CopyText() const { return FormatE6(EntryMode ? EntryValue() : RegX); }

std::string Calculator::CutText() {
    std::string text = CopyText();
    ClearEntry();
    UpdateDisplay();
    return text;
}

void Calculator::PasteText(TextView text) {
    EntryMode = false;
    RegX = ParseDecimal(text);
    UpdateDisplay();
}

}  // namespace rpn
