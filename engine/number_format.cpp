#include "engine/number_format.h"

#include <langinfo.h>
#include <locale.h>

#include "engine/number_text.h"
#include "engine/pasted_number.h"

namespace rpn {

namespace {

// The locale's separator as one character: a UTF-8 locale writes U+202F as
// three bytes, a Latin-1 one a no-break space as the byte 0xA0. Anything
// that is not one character, or is the decimal comma itself, groups nothing.
char16_t OneCharacter(std::string_view separator) {
    if (separator == "\xA0") return u'\u00A0';
    const Text wide = FromUtf8(separator);
    if (wide.size() != 1 || wide[0] == u'\uFFFD' || wide[0] == u',') return 0;
    if (wide[0] < u' ' || wide[0] == u'\x7F') return 0;
    return wide[0];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// How many digits start `text`.
size_t LeadingDigits(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

// Whether `token` is wholly a number in the C form: [-] digits [. digits]
// [e [+|-] digits], with digits on one side of the point at least.
bool IsCNumber(std::string_view token) {
    if (token.starts_with('-')) token.remove_prefix(1);
    size_t digits = LeadingDigits(token);
    token.remove_prefix(digits);
    if (token.starts_with('.')) {
        token.remove_prefix(1);
        const size_t fraction = LeadingDigits(token);
        token.remove_prefix(fraction);
        digits += fraction;
    }
    if (digits == 0) return false;
    if (token.starts_with('e')) {
        token.remove_prefix(1);
        if (token.starts_with('+') || token.starts_with('-')) token.remove_prefix(1);
        const size_t exponent = LeadingDigits(token);
        if (exponent == 0) return false;
        token.remove_prefix(exponent);
    }
    return token.empty();
}

}  // namespace

LocaleNumberFormat EnvironmentNumberFormat() {
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numeric == locale_t{}) return {};  // an unknown locale: the C form
    LocaleNumberFormat format;
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    if (radix != nullptr && std::string_view(radix) == ",") {
        format.mark = DecimalMark::kComma;
        const char* separator = nl_langinfo_l(THOUSEP, numeric);
        format.groupSeparator = separator ? OneCharacter(separator) : 0;
    }
    freelocale(numeric);
    return format;
}

DecimalMark EnvironmentDecimalMark() { return EnvironmentNumberFormat().mark; }

DecimalMark NumberPresentation::Mark() const {
    return LocaleHasComma() && !pointChosen_ ? DecimalMark::kComma : DecimalMark::kPoint;
}

char16_t NumberPresentation::DecimalChar() const {
    return Mark() == DecimalMark::kComma ? u',' : u'.';
}

char16_t NumberPresentation::GroupChar() const {
    return Mark() == DecimalMark::kComma ? locale_.groupSeparator : u',';
}

Text NumberPresentation::Shown(TextView cForm) const {
    if (Mark() == DecimalMark::kPoint) return Text(cForm);
    const char16_t group = GroupChar();
    Text shown;
    shown.reserve(cForm.size());
    for (const char16_t c : cForm) {
        if (c == u'.') {
            shown.push_back(u',');
        } else if (c == u',') {
            if (group != 0) shown.push_back(group);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

std::string NumberPresentation::Shown(std::string_view cForm) const {
    if (Mark() == DecimalMark::kPoint) return std::string(cForm);
    const char16_t group = GroupChar();
    std::string shown;
    shown.reserve(cForm.size());
    for (const char c : cForm) {
        if (c == '.') {
            shown.push_back(',');
        } else if (c == ',') {
            if (group != 0) AppendUtf8(shown, group);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

std::string NumberPresentation::ShownOperation(std::string_view operation) const {
    const size_t end = operation.find(' ');
    const std::string_view first = operation.substr(0, end);
    if (!IsCNumber(first)) return std::string(operation);
    std::string shown = Shown(first);
    if (end != std::string_view::npos) shown.append(operation.substr(end));
    return shown;
}

std::string NumberPresentation::CopyText(double value) const {
    std::string text = Shown(ShortestText(value));
    if (Mark() == DecimalMark::kComma &&
        ReadPastedNumber(Widen(text), Mark()).outcome == PastedNumber::Outcome::kAmbiguous) {
        // A zero more leaves the value as it is and the text no longer a
        // number grouped in threes.
        const size_t exponent = text.find('e');
        text.insert(exponent == std::string::npos ? text.size() : exponent, 1, '0');
    }
    return text;
}

}  // namespace rpn
