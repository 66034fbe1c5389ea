// Turns the display's texts into words. The line keeps its digits as shown
// (trailing zeros tell the precision); only signs, the exponent field and the
// error texts become words.

#include "engine/display_reading.h"

#include <array>

#include "engine/display_marks.h"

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

}  // namespace

std::string DisplayReading(const Calculator& calc) {
    if (!calc.EntryMode) {
        for (const auto& error : kErrors) {
            if (calc.DisplayText == error.text) return error.words;
        }
    }
    const Text line = ReadableMainLine(calc);
    const TextView shown = calc.DisplayText;
    // During entry the exponent flag says where the field is; outside it the
    // layout does: a FIX line never has a blank or "-" in column 8.
    const bool hasExponent = shown.size() > kExponentColumn &&
                             (calc.EntryMode ? calc.ExpoMode
                                             : shown.size() == kExponentLineLength &&
                                                   IsExponentField(shown.substr(kExponentColumn)));
    if (!hasExponent) return MantissaWords(line, calc.EntryMode);

    // The point and separators all lie in the mantissa columns, so the
    // exponent field ends the readable line unchanged.
    const size_t fieldLength = shown.size() - kExponentColumn;
    if (line.size() < fieldLength) return MantissaWords(line, calc.EntryMode);
    const TextView readable = line;
    const size_t split = readable.size() - fieldLength;
    return WithExponent(MantissaWords(readable.substr(0, split), calc.EntryMode),
                        readable.substr(split));
}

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
    return {DisplayReading(calc), calc.FunctionMode, ToUtf8(calc.SuperMode), ModeWords(calc),
            AngleWords(calc.AngleMode)};
}

SpokenChange ChangeToSpeak(const DisplayHeard& before, const DisplayHeard& after) {
    if (after.reading != before.reading) return {after.reading, {}};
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
    if (status.empty() && !before.prefix.empty() && after.prefix.empty()) say(before.prefix + " off");
    return {{}, status};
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
