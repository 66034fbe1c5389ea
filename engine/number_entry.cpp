// Keying a number in: digits, point, exponent, sign and backspace work on the
// entry texts; EndEntry turns them into X.

#include <algorithm>

#include "engine/calculator.h"
#include "engine/number_text.h"

namespace rpn {

namespace {
constexpr size_t kMaxMantissaDigits = 10;
constexpr size_t kKeyedMantissaLength = 1 + kMaxMantissaDigits;  // the sign and the digits

void ToggleSign(Text& sign) { sign = sign == u" " ? u"-" : u" "; }

int32_t PointAfterInteger(const Text& integer) {
    return static_cast<int32_t>(std::min<size_t>(integer.size(), 0x7FFFFFF0)) + 2;
}
}  // namespace

void Calculator::KeyDigitIntoEntry(int digit) {
    const auto ch = static_cast<char16_t>(u'0' + digit);
    if (!EntryMode) {
        if (AutoLift) LiftStack();
        EntryMode = true;
        DecimalMode = ExpoMode = FunctionMode = HelpMode = false;
        ClearEntryTexts();
        DecimalLocation = 0;
    }
    if (DecimalMode && !ExpoMode) {
        if (Integer.size() + Fraction.size() < kMaxMantissaDigits) Fraction.push_back(ch);
    } else if (ExpoMode) {
        // The last two digits typed; a loaded state may hold an exponent of any length.
        Exponent.push_back(ch);
        if (Exponent.size() > 2) Exponent.erase(0, Exponent.size() - 2);
    } else if (Integer.size() < kMaxMantissaDigits) {
        Integer.push_back(ch);
    }
}

void Calculator::MarkDecimalPoint() {
    DecimalMode = true;
    DecimalLocation = PointAfterInteger(Integer);
}

void Calculator::EntryDecimalPoint() {
    if (ExpoMode || DecimalMode) return;
    MarkDecimalPoint();
}

void Calculator::EntryExponent() {
    ExpoMode = true;
    Exponent = u"00";
}

void Calculator::EntryChangeSign() { ToggleSign(ExpoMode ? ExponentSign : IntegerSign); }

void Calculator::EntryBackspace() {
    if (DecimalMode && !ExpoMode) {
        if (Fraction.empty()) {
            DecimalMode = false;
            DecimalLocation = 0;
        } else {
            Fraction.pop_back();
        }
    } else if (ExpoMode) {
        if (Exponent == u"00") {
            ExpoMode = false;
            ExponentSign = u" ";
            Exponent.clear();
        } else {
            Exponent = Exponent.empty() ? Text(u"00") : u"0" + Exponent.substr(0, 1);
        }
    } else {
        if (!Integer.empty()) Integer.pop_back();
        if (Integer.empty()) ClearEntry();
    }
}

void Calculator::EndEntry() {
    if (!EntryMode) return;
    RegX = EntryValue();
    EntryMode = false;
}

double Calculator::EntryValue() const {
    // Keys make at most a sign and ten digits; a loaded state's longer texts
    // are read only that far. The line may show fewer (seven digits beside an
    // exponent), but the value is the whole number keyed, converted as one
    // decimal text, so that 3 EEX CHS 1 is the double nearest 0.3.
    const EntryMantissa keyed = MantissaWithin(kKeyedMantissaLength, true);
    Text digits(keyed.sign);
    digits.append(keyed.integer).append(u".").append(keyed.fraction);
    // The exponent the line shows: its sign cell and two digits.
    const TextView exponent = ShownExponent(Exponent);
    if (!exponent.empty()) {
        digits.append(u"e").append(ExponentSign.starts_with(u'-') ? u"-" : u"").append(exponent);
    }
    return ParseDecimal(digits);
}

void Calculator::KeepKeyableTexts() {
    // Exactly what EntryValue and the line read of the entry texts.
    const EntryMantissa keyed = MantissaWithin(kKeyedMantissaLength, true);
    IntegerSign = Text(keyed.sign);
    Integer = Text(keyed.integer);
    Fraction = Text(keyed.fraction);
    Exponent = Text(ShownExponent(Exponent));
    ExponentSign = ExponentSign.substr(0, 1);
    // The three letters of every mode the keys set, and a fourth, which keeps
    // a longer text unequal to all of them.
    constexpr size_t kKeptModeLength = 4;
    for (Text* mode : {&DisplayMode, &AngleMode, &SuperMode}) {
        *mode = mode->substr(0, kKeptModeLength);
    }
}

}  // namespace rpn
