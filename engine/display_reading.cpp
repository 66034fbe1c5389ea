// Turns the display's texts into words. Read as shown, the line keeps its
// digits (trailing zeros tell the precision); said briefly, it keeps only the
// number's own. Signs, the exponent field and the error texts become words.

#include "engine/display_reading.h"

#include <array>
#include <string_view>

#include "engine/display_marks.h"
#include "engine/key_codes.h"
#include "engine/translation.h"

namespace rpn {

namespace {

// The exponent field is the last three columns of an 11-column line: its sign
// (blank or "-") in column 8, then two digits.
constexpr size_t kExponentColumn = 8;
constexpr size_t kExponentLineLength = 11;
// FormatSci's field, with the point written in: the mantissa ends at 9.
constexpr size_t kFormattedExponentColumn = 9;
constexpr size_t kFormattedLength = 12;

struct ErrorWords {
    const char16_t* text;
    const char* words;
};
constexpr std::array<ErrorWords, 3> kErrors{{
    {u"ERROR: NaN", N_("error: not a number")},
    {u"ERROR: Inf", N_("error: infinity")},
    {u"ERROR: OVR", N_("error: overflow")},
}};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsExponentField(TextView field) {
    return field.size() == 3 && (field[0] == u' ' || field[0] == u'-') && IsDigit(field[1]) &&
           IsDigit(field[2]);
}

TextView Trimmed(TextView text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == TextView::npos) return {};
    const size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

// The digits of "-1.5" without their sign, which the caller says in words; a
// point with nothing after it is dropped unless the number is being keyed,
// where it is part of what the user typed.
std::string MantissaDigits(TextView mantissa, bool keepTrailingPoint, bool& negative) {
    TextView text = Trimmed(mantissa);
    negative = !text.empty() && text.front() == u'-';
    if (negative) text = Trimmed(text.substr(1));
    if (!keepTrailingPoint && text.size() > 1 && text.back() == u'.') text.remove_suffix(1);
    if (text.empty()) text = u"0";
    return ToUtf8(text);
}

// "-04" -> "minus 4"; "00" -> "0".
std::string ExponentWords(TextView field) {
    const bool negative = !field.empty() && field.front() == u'-';
    TextView digits = Trimmed(field.substr(field.empty() ? 0 : 1));
    while (digits.size() > 1 && digits.front() == u'0') digits.remove_prefix(1);
    if (digits.empty()) digits = u"0";
    return negative ? Fill(Tr("minus %1"), {ToUtf8(digits)}) : ToUtf8(digits);
}

std::string WithExponent(std::string mantissa, TextView exponentField) {
    // TRANSLATORS: a number in scientific notation, "5 times ten to the minus 1".
    return Fill(Tr("%1 times ten to the %2"), {mantissa, ExponentWords(exponentField)});
}

// How much of the line is said: all of it, or the number without the zeros
// that only fill the precision.
enum class Said { AsShown, Briefly };

// "7.000000" -> "7", "1,234.50" -> "1,234.5", "42." -> "42".
std::string WithoutPadding(std::string number) {
    const size_t point = number.find('.');
    if (point == std::string::npos) return number;
    size_t end = number.size();
    while (end > point + 1 && number[end - 1] == '0') --end;
    number.resize(end == point + 1 ? point : end);
    return number;
}

// "12." -> "12 point", "12.5" -> "12 point 5".
std::string PointAsWord(const std::string& number) {
    const size_t point = number.find('.');
    if (point == std::string::npos) return number;
    const std::string whole = number.substr(0, point);
    // TRANSLATORS: the decimal point said as a word while a number is keyed.
    if (point + 1 == number.size())
        return Fill(TrContext("number being keyed", "%1 point"), {whole});
    return Fill(TrContext("number being keyed", "%1 point %2"), {whole, number.substr(point + 1)});
}

// The digits in the marks of the reader's language: the engine's texts are
// always in the C form, whichever mark the display shows, and a voice reads
// "12.5" in German as a date, "1,234" as a fraction. "1,234.5" -> "1.234,5".
std::string InSpokenMarks(const std::string& number) {
    // TRANSLATORS: the decimal mark in a number handed to the voice, as the
    // language writes it ("," in German).
    const std::string_view point = TrContext("spoken number", ".");
    // TRANSLATORS: the digit group separator in a number handed to the voice,
    // as the language writes it ("." in German).
    const std::string_view group = TrContext("spoken number", ",");
    if (point == "." && group == ",") return number;
    std::string out;
    out.reserve(number.size() + 4);
    for (const char c : number) {
        if (c == '.') {
            out += point;
        } else if (c == ',') {
            out += group;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Mantissa(TextView mantissa, bool entry, Said said) {
    bool negative = false;
    std::string words = MantissaDigits(mantissa, entry, negative);
    if (said == Said::Briefly) words = entry ? PointAsWord(words) : WithoutPadding(words);
    // After PointAsWord, which finds the point: only groups are left then.
    words = InSpokenMarks(words);
    return negative ? Fill(Tr("minus %1"), {words}) : words;
}

std::string LineWords(const Calculator& calc, Said said) {
    if (!calc.EntryMode) {
        for (const auto& error : kErrors) {
            if (calc.DisplayText == error.text) return Tr(error.words);
        }
    }
    const Text line = ReadableMainLine(calc);
    const TextView shown = calc.DisplayText;
    const bool entry = calc.EntryMode;
    // During entry the exponent flag says where the field is; outside it the
    // layout does: a FIX line never has a blank or "-" in column 8.
    const bool hasExponent = shown.size() > kExponentColumn &&
                             (entry ? calc.ExpoMode
                                    : shown.size() == kExponentLineLength &&
                                          IsExponentField(shown.substr(kExponentColumn)));
    if (!hasExponent) return Mantissa(line, entry, said);

    // The point and separators all lie in the mantissa columns, so the
    // exponent field ends the readable line unchanged.
    const size_t fieldLength = shown.size() - kExponentColumn;
    if (line.size() < fieldLength) return Mantissa(line, entry, said);
    const TextView readable = line;
    const size_t split = readable.size() - fieldLength;
    const TextView field = readable.substr(split);
    const std::string mantissa = Mantissa(readable.substr(0, split), entry, said);
    // A typed exponent of 0 is still news: the EEX key was pressed.
    if (said == Said::Briefly && !entry && ExponentWords(field) == "0") return mantissa;
    return WithExponent(mantissa, field);
}

}  // namespace

std::string DisplayReading(const Calculator& calc) { return LineWords(calc, Said::AsShown); }

std::string SpokenReading(const Calculator& calc) { return LineWords(calc, Said::Briefly); }

namespace {

std::string NumberWords(TextView formatted, Said said) {
    const TextView text = formatted;
    if (text.size() == kFormattedLength && IsExponentField(text.substr(kFormattedExponentColumn))) {
        const std::string mantissa =
            Mantissa(text.substr(0, kFormattedExponentColumn), false, said);
        const TextView field = text.substr(kFormattedExponentColumn);
        if (said == Said::Briefly && ExponentWords(field) == "0") return mantissa;
        return WithExponent(mantissa, field);
    }
    const TextView trimmed = Trimmed(text);
    // Stack lines are not tested for errors: FormatSci's field for values it
    // cannot lay out, or the C conversion's own words in FIX.
    if (trimmed == u"NaN" || trimmed == u"nan" || trimmed == u"-nan") return Tr("not a number");
    if (trimmed == u"Inf" || trimmed == u"inf") return Tr("infinity");
    if (trimmed == u"-Inf" || trimmed == u"-inf") return Tr("minus infinity");
    return Mantissa(text, false, said);
}

}  // namespace

std::string NumberReading(TextView formatted) { return NumberWords(formatted, Said::AsShown); }

std::string SpokenNumber(TextView formatted) { return NumberWords(formatted, Said::Briefly); }

namespace {

std::string AngleWords(const Text& angle) {
    if (angle == u"DEG") return Tr("degrees");
    if (angle == u"RAD") return Tr("radians");
    if (angle == u"GRD") return Tr("grads");
    return ToUtf8(angle);
}

std::string ModeWords(const Calculator& calc) {
    // The tag's own text after the mode: a precision from a damaged store
    // reads as the character the display shows for it.
    const Text tag = calc.ModeTag();
    return ToUtf8(calc.DisplayMode) + " " +
           ToUtf8(TextView(tag).substr(calc.DisplayMode.size() + 1));
}

}  // namespace

DisplayHeard HeardDisplay(const Calculator& calc) {
    return {SpokenReading(calc),    calc.EntryMode,  calc.FunctionMode,
            ToUtf8(calc.SuperMode), ModeWords(calc), AngleWords(calc.AngleMode)};
}

namespace {

// The register a digit key names after STO or RCL; -1 for other keys. The
// point key stores and recalls 0, as it keys a 0 after a prefix.
int RegisterOfKey(int key) {
    using namespace rpn::key;
    switch (key) {
        case kZero:
        case kPoint: return 0;
        case kOne: return 1;
        case kTwo: return 2;
        case kThree: return 3;
        case kFour: return 4;
        case kFive: return 5;
        case kSix: return 6;
        case kSeven: return 7;
        case kEight: return 8;
        case kNine: return 9;
        default: return -1;
    }
}

}  // namespace

SpokenChange ChangeToSpeak(const DisplayHeard& before, const DisplayHeard& after, int key) {
    const bool prefixEnded = !before.prefix.empty() && after.prefix.empty() && !after.shift;
    if (prefixEnded && before.prefix == "STO" && RegisterOfKey(key) >= 0) {
        return {Fill(Tr("stored in %1"), {std::to_string(RegisterOfKey(key))}), {}};
    }
    // The recalled value is the news, even where the line looks as before.
    if (prefixEnded && before.prefix == "RCL" && RegisterOfKey(key) >= 0) {
        return {after.reading, {}};
    }
    if (after.reading != before.reading || (after.entry && !before.entry)) {
        if (after.mode != before.mode) {
            // TRANSLATORS: a new reading and the display mode that changed with it, "0.5, FIX 2".
            return {Fill(Tr("%1, %2"), {after.reading, after.mode}), {}};
        }
        return {after.reading, {}};
    }
    std::string status;
    auto say = [&status](const std::string& part) {
        if (part.empty()) return;
        status = status.empty() ? part : Fill(Tr("%1, %2"), {status, part});
    };
    if (after.mode != before.mode) say(after.mode);
    if (after.angle != before.angle) say(after.angle);
    if (after.prefix != before.prefix) say(after.prefix);
    if (after.shift && !before.shift) say(Tr("F shift on"));
    // A shift or prefix ending beside another change is told by that change.
    if (status.empty() && before.shift && !after.shift) say(Tr("F shift off"));
    // A display prefix that took its digit confirms the mode, even one set
    // to what it was; a prefix that ended otherwise was cancelled.
    const bool tookDigit = RegisterOfKey(key) >= 0 && before.prefix != "HYP";
    if (status.empty() && prefixEnded) say(tookDigit ? after.mode : Tr("cancelled"));
    return {{}, status};
}

std::string DisplayWords(const Calculator& calc) {
    std::string words = SpokenReading(calc);
    if (calc.FunctionMode) words = Fill(Tr("%1, F shift"), {words});
    if (!calc.SuperMode.empty()) {
        // TRANSLATORS: %2 is a prefix key's legend waiting for its digit: "7, STO pending".
        words = Fill(Tr("%1, %2 pending"), {words, ToUtf8(calc.SuperMode)});
    }
    return words;
}

std::string DisplayDescription(const Calculator& calc) {
    // TRANSLATORS: the stack registers Y, Z and T with their numbers, then the
    // display mode and the angle unit: "Y 2, Z 0, T 0; SCI 6, degrees".
    std::string words =
        Fill(Tr("Y %1, Z %2, T %3; %4, %5"), {NumberReading(calc.StackLineText(calc.RegY)),
                                              NumberReading(calc.StackLineText(calc.RegZ)),
                                              NumberReading(calc.StackLineText(calc.RegT)),
                                              ModeWords(calc), AngleWords(calc.AngleMode)});
    if (calc.FunctionMode) words = Fill(Tr("%1; F shift"), {words});
    if (!calc.SuperMode.empty()) {
        words = Fill(Tr("%1; %2 pending"), {words, ToUtf8(calc.SuperMode)});
    }
    return words;
}

}  // namespace rpn
