// Turns the display's texts into words. Read as shown, the line keeps its
// digits (trailing zeros tell the precision); said briefly, it keeps only the
// number's own. Signs, the exponent field and the error texts become words.

#include "engine/display_reading.h"

#include <array>

#include "engine/display_marks.h"
#include "engine/key_codes.h"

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
    {u"ERROR: NaN", "error: not a number"},
    {u"ERROR: Inf", "error: infinity"},
    {u"ERROR: OVR", "error: overflow"},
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

// "-1.5" -> "minus 1.5"; a point with nothing after it is dropped unless the
// number is being keyed, where it is part of what the user typed.
std::string MantissaWords(TextView mantissa, bool keepTrailingPoint) {
    TextView text = Trimmed(mantissa);
    std::string words;
    if (!text.empty() && text.front() == u'-') {
        words = "minus ";
        text = Trimmed(text.substr(1));
    }
    if (!keepTrailingPoint && text.size() > 1 && text.back() == u'.') text.remove_suffix(1);
    if (text.empty()) text = u"0";
    return words + ToUtf8(text);
}

// "-04" -> "minus 4"; "00" -> "0".
std::string ExponentWords(TextView field) {
    const bool negative = !field.empty() && field.front() == u'-';
    TextView digits = Trimmed(field.substr(field.empty() ? 0 : 1));
    while (digits.size() > 1 && digits.front() == u'0') digits.remove_prefix(1);
    if (digits.empty()) digits = u"0";
    return (negative ? "minus " : "") + ToUtf8(digits);
}

std::string WithExponent(std::string mantissa, TextView exponentField) {
    return mantissa + " times ten to the " + ExponentWords(exponentField);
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
    std::string words = number.substr(0, point) + " point";
    if (point + 1 < number.size()) words += " " + number.substr(point + 1);
    return words;
}

std::string Mantissa(TextView mantissa, bool entry, Said said) {
    const std::string words = MantissaWords(mantissa, entry);
    if (said == Said::AsShown) return words;
    return entry ? PointAsWord(words) : WithoutPadding(words);
}

std::string LineWords(const Calculator& calc, Said said) {
    if (!calc.EntryMode) {
        for (const auto& error : kErrors) {
            if (calc.DisplayText == error.text) return error.words;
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

std::string NumberReading(TextView formatted) {
    const TextView text = formatted;
    if (text.size() == kFormattedLength && IsExponentField(text.substr(kFormattedExponentColumn))) {
        return WithExponent(MantissaWords(text.substr(0, kFormattedExponentColumn), false),
                            text.substr(kFormattedExponentColumn));
    }
    const TextView trimmed = Trimmed(text);
    // Stack lines are not tested for errors: FormatSci's field for values it
    // cannot lay out, or the C conversion's own words in FIX.
    if (trimmed == u"NaN" || trimmed == u"nan" || trimmed == u"-nan") return "not a number";
    if (trimmed == u"Inf" || trimmed == u"inf") return "infinity";
    if (trimmed == u"-Inf" || trimmed == u"-inf") return "minus infinity";
    return MantissaWords(text, false);
}

namespace {

std::string AngleWords(const Text& angle) {
    if (angle == u"DEG") return "degrees";
    if (angle == u"RAD") return "radians";
    if (angle == u"GRD") return "grads";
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
        return {"stored in " + std::to_string(RegisterOfKey(key)), {}};
    }
    // The recalled value is the news, even where the line looks as before.
    if (prefixEnded && before.prefix == "RCL" && RegisterOfKey(key) >= 0) {
        return {after.reading, {}};
    }
    if (after.reading != before.reading || (after.entry && !before.entry)) {
        if (after.mode != before.mode) return {after.reading + ", " + after.mode, {}};
        return {after.reading, {}};
    }
    std::string status;
    auto say = [&status](const std::string& part) {
        if (part.empty()) return;
        if (!status.empty()) status += ", ";
        status += part;
    };
    if (after.mode != before.mode) say(after.mode);
    if (after.angle != before.angle) say(after.angle);
    if (after.prefix != before.prefix) say(after.prefix);
    if (after.shift && !before.shift) say("F shift on");
    // A shift or prefix ending beside another change is told by that change.
    if (status.empty() && before.shift && !after.shift) say("F shift off");
    // A display prefix that took its digit confirms the mode, even one set
    // to what it was; a prefix that ended otherwise was cancelled.
    const bool tookDigit = RegisterOfKey(key) >= 0 && before.prefix != "HYP";
    if (status.empty() && prefixEnded) say(tookDigit ? after.mode : "cancelled");
    return {{}, status};
}

std::string DisplayWords(const Calculator& calc) {
    std::string words = SpokenReading(calc);
    if (calc.FunctionMode) words += ", F shift";
    if (!calc.SuperMode.empty()) words += ", " + ToUtf8(calc.SuperMode) + " pending";
    return words;
}

std::string DisplayDescription(const Calculator& calc) {
    std::string words = "Y " + NumberReading(calc.StackLineText(calc.RegY)) + ", Z " +
                        NumberReading(calc.StackLineText(calc.RegZ)) + ", T " +
                        NumberReading(calc.StackLineText(calc.RegT));
    words += "; " + ModeWords(calc) + ", " + AngleWords(calc.AngleMode);
    if (calc.FunctionMode) words += "; F shift";
    if (!calc.SuperMode.empty()) words += "; " + ToUtf8(calc.SuperMode) + " pending";
    return words;
}

}  // namespace rpn
