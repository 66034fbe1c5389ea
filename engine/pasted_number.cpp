/*
 * Turns pasted text into one double, or says that it is no number or two different ones.
 * ReadPastedNumber widens the text to code points, strips the outer white space and the sign,
 * splits off the exponent and hands the mantissa to ReadMantissa, once for each form the decimal
 * mark allows. Each reading comes back as plain ASCII digits, and comparing those strings is what
 * finds an ambiguous text. Only an agreed reading reaches ConvertAscii. RefusedPasteMessage words
 * the refusal of such a text.
 */
#include "engine/pasted_number.h"

#include <locale.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/translation.h"

namespace rpn {

namespace {

constexpr char32_t kMinusSign = U'\u2212';
constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr char32_t kThinSpace = U'\u2009';
constexpr char32_t kNarrowNoBreakSpace = U'\u202F';
constexpr char32_t kReplacement = U'\uFFFD';

// 16-bit units to code points; an unpaired surrogate becomes U+FFFD, which
// no number holds.
std::u32string CodePoints(TextView text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The low half is consumed here, hence the extra step of i: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = U+1F600.
            out.push_back(0x10000 + ((char32_t{u} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out.push_back(kReplacement);
        } else {
            out.push_back(u);
        }
    }
    return out;
}

// ASCII digits alone: AppendAscii narrows each code point to a char, which keeps its value for
// these.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The range from tab to carriage return takes in the line feed, so a copied line's end is trimmed
// too.
bool IsSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == kNoBreakSpace || c == kThinSpace ||
           c == kNarrowNoBreakSpace;
}

bool IsSign(char32_t c) { return c == U'+' || c == U'-' || c == kMinusSign; }

bool AllDigits(std::u32string_view s) {
    for (char32_t c : s) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

void AppendAscii(std::string& out, std::u32string_view digits) {
    for (char32_t c : digits) out.push_back(static_cast<char>(c));
}

// One way of writing the mantissa: its decimal mark and the characters that
// may group the integer part's digits in threes.
struct MantissaForm {
    char32_t decimal;
    std::u32string_view groups;
};

constexpr MantissaForm kPointForm{U'.', U","};
constexpr std::u32string_view kCommaFormGroups = U". \u00A0\u2009\u202F";
constexpr MantissaForm kCommaForm{U',', kCommaFormGroups};

// The integer digits without their groups: "1,234,567" gives "1234567". One
// kind of separator throughout, a first group of one to three digits that is
// not a lone leading zero's, then groups of exactly three.
std::optional<std::string> UngroupedInteger(std::u32string_view integer, char32_t separator) {
    std::string digits;
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t end = integer.find(separator, start);
        // At the last group `end` is npos and substr clamps the huge count to the rest of the
        // text. Any other separator stays inside its group and fails AllDigits, so "1.234 567" is
        // refused.
        const std::u32string_view group = integer.substr(start, end - start);
        if (!AllDigits(group)) return std::nullopt;
        // Refusing a leading zero keeps "0,125" out of the point form, so with a decimal comma it
        // reads only as 0.125. "12,50" fails the point form too, its second group having two
        // digits.
        if (first ? group.empty() || group.size() > 3 || group[0] == U'0' : group.size() != 3) {
            return std::nullopt;
        }
        AppendAscii(digits, group);
        if (end == std::u32string_view::npos) return digits;
        start = end + 1;
        first = false;
    }
}

// The mantissa as plain ASCII "digits.digits", or nullopt when it is not
// written in `form`.
std::optional<std::string> ReadMantissa(std::u32string_view mantissa, const MantissaForm& form) {
    // The first decimal mark splits the text; a second one lands in the fraction and fails
    // AllDigits, as does a group separator after the mark.
    const size_t point = mantissa.find(form.decimal);
    const std::u32string_view integer = mantissa.substr(0, point);
    const std::u32string_view fraction =
        point == std::u32string_view::npos ? std::u32string_view() : mantissa.substr(point + 1);
    if (!AllDigits(fraction) || (integer.empty() && fraction.empty())) return std::nullopt;

    std::string digits;
    const size_t grouped = integer.find_first_of(form.groups);
    if (grouped == std::u32string_view::npos) {
        if (!AllDigits(integer)) return std::nullopt;
        AppendAscii(digits, integer);
    } else {
        std::optional<std::string> ungrouped = UngroupedInteger(integer, integer[grouped]);
        if (!ungrouped) return std::nullopt;
        digits = std::move(*ungrouped);
    }
    // The point is added even without a fraction, so that "1234" comes out as "1234." in both
    // forms and the two readings compare equal.
    digits.push_back('.');
    AppendAscii(digits, fraction);
    return digits;
}

// Takes only the ASCII text that ReadPastedNumber builds: "1e999" gives DBL_MAX, "-1e999" its
// negative, "1e-999" gives 0.
double ConvertAscii(const std::string& text) {
    // strtod follows the process locale; this conversion must not.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const double value = strtod_l(text.c_str(), nullptr, c_locale);
    // The text is finite, so an infinity only means it is beyond the range.
    return std::isinf(value) ? std::copysign(DBL_MAX, value) : value;
}

std::string QuotedForMessage(TextView text) {
    constexpr size_t kShownCharacters = 40;
    const std::u32string points = CodePoints(text);
    std::string quoted = "\"";
    // The count is of code points, so the cut cannot split a surrogate pair.
    for (size_t i = 0; i < points.size() && i < kShownCharacters; ++i) {
        const char32_t c = points[i];
        // Control characters, and the format characters that would turn the
        // rest of the message around.
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
                             (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (control) {
            quoted.push_back('?');
        } else {
            AppendUtf8(quoted, c);
        }
    }
    if (points.size() > kShownCharacters) quoted += "...";
    return quoted + '"';
}

}  // namespace

PastedNumber ReadPastedNumber(TextView text, DecimalMark mark) {
    const std::u32string points = CodePoints(text);
    std::u32string_view rest(points);
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);

    std::string number;
    if (!rest.empty() && IsSign(rest.front())) {
        // A plus is dropped and U+2212 becomes "-", the minus that strtod_l reads.
        if (rest.front() != U'+') number.push_back('-');
        rest.remove_prefix(1);
    }
    const size_t e = rest.find_first_of(U"eE");
    const std::u32string_view mantissa = rest.substr(0, e);

    std::string exponent;
    if (e != std::u32string_view::npos) {
        std::u32string_view digits = rest.substr(e + 1);
        exponent = "e";
        if (!digits.empty() && IsSign(digits.front())) {
            if (digits.front() != U'+') exponent.push_back('-');
            digits.remove_prefix(1);
        }
        if (digits.empty() || !AllDigits(digits)) return {};
        AppendAscii(exponent, digits);
    }

    const std::optional<std::string> pointRead = ReadMantissa(mantissa, kPointForm);
    // With the point as mark the comma form is not tried, so the outcome is never kAmbiguous.
    const std::optional<std::string> commaRead =
        mark == DecimalMark::kComma ? ReadMantissa(mantissa, kCommaForm) : std::nullopt;
    // With a decimal comma "1,234" gives "1234." and "1.234", which differ; "1.234,5" has only the
    // comma reading, "1234.5".
    if (pointRead && commaRead && *pointRead != *commaRead) {
        return {PastedNumber::Outcome::kAmbiguous, 0};
    }
    const std::optional<std::string>& read = pointRead ? pointRead : commaRead;
    if (!read) return {};
    return {PastedNumber::Outcome::kNumber, ConvertAscii(number + *read + exponent)};
}

// Every outcome but kAmbiguous gets the second message, so this is for refused pastes only.
std::string RefusedPasteMessage(TextView text, PastedNumber::Outcome outcome) {
    const std::string quoted = QuotedForMessage(text);
    if (outcome == PastedNumber::Outcome::kAmbiguous) {
        return Fill(Tr("The pasted text %1 reads as two different numbers, with a decimal point "
                       "and with a decimal comma; nothing was pasted."),
                    {quoted});
    }
    return Fill(Tr("The pasted text %1 is not a number; nothing was pasted."), {quoted});
}

}  // namespace rpn
