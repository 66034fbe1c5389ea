// The main display line: the entry as typed, or X in FIX, SCI or ENG, with the
// point kept apart from the characters in DecimalLocation.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/calculator.h"

namespace rpn {

namespace {

constexpr double kDisplayLimit = 9.999999999e99;
constexpr double kOverflowValue = 9.999999e99;
constexpr double kUnderflowLimit = 1e-99;
constexpr int kMaxSciDecimals = 6;
constexpr size_t kMantissaField = 9;
constexpr size_t kMaxFixLength = 12;
constexpr size_t kLineCells = 11;
constexpr size_t kEntryMantissaColumns = 8;
constexpr size_t kExponentDigits = 2;

// Appends at most what is left of `room` from `part`, so that a stored text of
// any length costs no more than the cells it fills.
void AppendUpTo(Text& line, const Text& part, size_t room) {
    if (line.size() >= room) return;
    line.append(part, 0, std::min(part.size(), room - line.size()));
}

// Precisions come from the keys as 0..9; a damaged store may bring any value.
int ClampedPrecision(int32_t precision) { return std::clamp<int32_t>(precision, 0, 9); }

Text TwoDigits(int n) {
    return Text{static_cast<char16_t>(u'0' + n / 10 % 10), static_cast<char16_t>(u'0' + n % 10)};
}

// 12 characters for values SCI cannot lay out: "-Inf", "NaN".
Text NonFiniteField(double value) {
    Text t = std::isnan(value) ? u" NaN" : value < 0 ? u"-Inf" : u" Inf";
    t.resize(12, u' ');
    return t;
}

}  // namespace

TextView ShownExponent(const Text& exponent) {
    const TextView all(exponent);
    return all.size() > kExponentDigits ? all.substr(all.size() - kExponentDigits) : all;
}

Text Calculator::FormatSci(double value) const {
    if (!std::isfinite(value)) return NonFiniteField(value);
    const int n = std::min(ClampedPrecision(DisplayPrecision), kMaxSciDecimals);

    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, n);
    const std::string_view s(buf, static_cast<size_t>(result.ptr - buf));
    const size_t e_pos = s.find('e');
    const bool negative = s.front() == '-';
    const size_t first = negative ? 1 : 0;
    const int exponent = std::atoi(std::string(s.substr(e_pos + 1)).c_str());

    Text mantissa(1, negative ? u'-' : u' ');
    if (exponent > 99) {
        // Rounded into exponent 100, which two digits cannot hold: show the
        // largest value the field can, rather than a wrapped exponent of 00.
        mantissa += u"9.";
        mantissa.append(static_cast<size_t>(n), u'9');
        mantissa.resize(kMantissaField, u' ');
        return mantissa + u" 99";
    }
    if (exponent < -99) {
        // Only stack lines and menu captions see these; X is cleared before.
        mantissa = u" 0.";
        mantissa.append(static_cast<size_t>(n), u'0');
        mantissa.resize(kMantissaField, u' ');
        return mantissa + u" 00";
    }
    mantissa.push_back(static_cast<char16_t>(s[first]));
    mantissa.push_back(u'.');
    for (size_t i = first + 2; i < e_pos; ++i) mantissa.push_back(static_cast<char16_t>(s[i]));
    mantissa.resize(kMantissaField, u' ');
    mantissa.push_back(exponent < 0 ? u'-' : u' ');
    return mantissa + TwoDigits(std::abs(exponent));
}

Text Calculator::FormatEng(double value) const {
    Text s = FormatSci(value);
    if (!std::isfinite(value)) return s;
    Text m = s.substr(0, kMantissaField);
    const char16_t g = s[kMantissaField];
    int n = (s[10] - u'0') * 10 + (s[11] - u'0');
    if (g == u'-') n = -n;
    const int k = ((n % 3) + 3) % 3;
    if (k == 0) return s;
    size_t point = m.find(u'.');
    for (int step = 0; step < k && point + 1 < m.size(); ++step, ++point) {
        std::swap(m[point], m[point + 1]);
    }
    return m + g + TwoDigits(std::abs(n - k));
}

Text Calculator::FormatNumber(double value) const {
    if (DisplayMode == u"SCI") return FormatSci(value);
    if (DisplayMode == u"ENG") return FormatEng(value);
    if (DisplayMode != u"FIX") return u"0";

    // The logarithm of the value itself: negative values skip this test.
    if (value != 0 && std::fabs(std::log10(value)) > 20) return FormatSci(value);
    const int p = ClampedPrecision(DisplayPrecision);
    char buf[400];  // the widest fixed text of a double with 9 decimals
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, p);
    Text t;
    if (buf[0] != '-') t.push_back(u' ');
    for (const char* c = buf; c != result.ptr; ++c) t.push_back(static_cast<char16_t>(*c));
    if (p == 0) t.push_back(u'.');
    if (t.size() > kMaxFixLength) return FormatSci(value);
    return t;
}

Calculator::EntryMantissa Calculator::MantissaWithin(size_t cells, bool withFraction) const {
    size_t room = cells;
    const auto take = [&room](const Text& part) {
        const TextView shown = TextView(part).substr(0, room);
        room -= shown.size();
        return shown;
    };
    EntryMantissa mantissa;
    mantissa.sign = take(IntegerSign);
    mantissa.integer = take(Integer);
    if (withFraction) mantissa.fraction = take(Fraction);
    return mantissa;
}

void Calculator::UpdateDisplay() {
    if (EntryMode) {
        // The texts of a loaded state may run past the line (eleven mantissa
        // characters beside an exponent); it takes only what its cells show.
        const EntryMantissa mantissa =
            MantissaWithin(ExpoMode ? kEntryMantissaColumns : kLineCells, DecimalMode);
        Text line;
        line.append(mantissa.sign).append(mantissa.integer).append(mantissa.fraction);
        if (ExpoMode) {
            line.resize(kEntryMantissaColumns, u' ');
            AppendUpTo(line, ExponentSign, kEntryMantissaColumns + 1);
            line += ShownExponent(Exponent);
        }
        DisplayText = std::move(line);
        return;
    }

    const double shownX = RegX;
    const char16_t* error = nullptr;
    if (std::isnan(RegX)) {
        RegX = 0;
        error = u"ERROR: NaN";
    } else if (std::isinf(RegX)) {
        RegX = 0;
        error = u"ERROR: Inf";
    } else if (std::fabs(RegX) > kDisplayLimit) {
        RegX = RegX > 0 ? kOverflowValue : -kOverflowValue;
        error = u"ERROR: OVR";
    } else if (RegX != 0 && std::fabs(RegX) < kUnderflowLimit) {
        RegX = 0;
    }
    if (error) {
        ErrorValue = shownX;
        AutoLift = false;
        DisplayText = error;
        DecimalLocation = 0;
        return;
    }

    Text t = FormatNumber(RegX);
    const size_t point = t.find(u'.');
    if (point == Text::npos) {
        DecimalLocation = 0;
    } else {
        DecimalLocation = static_cast<int32_t>(point) + 1;
        t.erase(point, 1);
    }
    DisplayText = t;
}

}  // namespace rpn
