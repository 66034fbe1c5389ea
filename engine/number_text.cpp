#include "engine/number_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <type_traits>

namespace rpn {

std::string FormatE6(double value) {
    // std::to_chars ignores the locale and rounds exactly, as glibc's printf does.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    (void)ec;  // 64 characters hold any double in this form
    return std::string(buf, end);
}

std::string FormatWhole(double value) {
    std::string seven = FormatE6(value);
    if (!std::isfinite(value) || std::bit_cast<uint64_t>(ParseDecimal(std::string_view(seven))) ==
                                     std::bit_cast<uint64_t>(value)) {
        return seven;
    }
    // Without a precision to_chars gives the shortest digits that read back
    // whole, with printf's exponent of at least two digits and a sign.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    (void)ec;
    return std::string(buf, end);
}

std::string ShortestText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    // Without a format or precision to_chars gives the shortest text that
    // reads back whole, and "inf" and "-inf" for the infinities.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;  // 64 characters hold any double's shortest form
    return std::string(buf, end);
}

namespace {

bool IsSpace(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The longest prefix of the decimal form, after leading white space, as ASCII.
template <typename CharT>
std::string DecimalPrefix(std::basic_string_view<CharT> text) {
    size_t i = 0;
    auto at = [&](size_t k) -> char32_t {
        if (k >= text.size()) return U'\0';
        return static_cast<char32_t>(static_cast<std::make_unsigned_t<CharT>>(text[k]));
    };
    while (i < text.size() && IsSpace(at(i))) ++i;
    std::string prefix;
    if (at(i) == '+' || at(i) == '-') prefix.push_back(static_cast<char>(text[i++]));
    size_t digits = 0;
    while (IsDigit(at(i))) {
        prefix.push_back(static_cast<char>(text[i++]));
        ++digits;
    }
    if (at(i) == '.') {
        std::string fraction = ".";
        size_t k = i + 1;
        while (IsDigit(at(k))) fraction.push_back(static_cast<char>(text[k++]));
        if (digits > 0 || fraction.size() > 1) {
            digits += fraction.size() - 1;
            prefix += fraction;
            i = k;
        }
    }
    if (digits == 0) return {};
    if (at(i) == 'e' || at(i) == 'E') {
        size_t k = i + 1;
        std::string exponent = "e";
        if (at(k) == '+' || at(k) == '-') exponent.push_back(static_cast<char>(text[k++]));
        if (IsDigit(at(k))) {
            while (IsDigit(at(k))) exponent.push_back(static_cast<char>(text[k++]));
            prefix += exponent;
        }
    }
    return prefix;
}

double ConvertPrefix(const std::string& prefix) {
    if (prefix.empty()) return 0.0;
    // strtod_l in the "C" locale: strtod itself follows the process locale, and
    // from_chars does not give the infinities and zeros of out-of-range texts.
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(prefix.c_str(), nullptr, c_locale);
}

}  // namespace

double ParseDecimal(TextView text) { return ConvertPrefix(DecimalPrefix(text)); }
double ParseDecimal(std::string_view text) { return ConvertPrefix(DecimalPrefix(text)); }

}  // namespace rpn
