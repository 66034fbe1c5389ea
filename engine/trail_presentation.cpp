#include "engine/trail_presentation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/key_names.h"
#include "engine/key_table.h"

namespace rpn {

namespace {

// Past this the display shows an overflow error rather than the value.
constexpr double kDisplayLimit = 9.999999999e99;
constexpr int kShownDigits = 12;

// "-1234567.5" -> "-1,234,567.5": the integer digits in threes, as FIX groups
// them.
std::string WithDigitGroups(std::string_view number) {
    const size_t first = number.starts_with('-') ? 1 : 0;
    size_t end = number.find('.');
    if (end == std::string_view::npos) end = number.size();
    std::string grouped(number);
    for (size_t at = end; at > first + 3; at -= 3) grouped.insert(at - 3, 1, ',');
    return grouped;
}

// "e-05" -> "e-5": the C form's padding of the exponent says nothing.
std::string WithoutExponentPadding(std::string number) {
    const size_t e = number.find('e');
    if (e == std::string::npos) return number;
    const size_t digits = e + 2;  // after the exponent's sign, which to_chars always writes
    size_t zeros = 0;
    while (digits + zeros + 1 < number.size() && number[digits + zeros] == '0') ++zeros;
    number.erase(digits, zeros);
    return number;
}

struct Phrase {
    std::string legend;
    std::string words;
    std::string plain;
};

// Every legend of the key table with its words, longest first so that
// "CLR ALL" is found before "CLR".
const std::vector<Phrase>& Phrases() {
    static const std::vector<Phrase> phrases = [] {
        std::vector<Phrase> all;
        for (const KeyTableRow& row : KeyTable()) {
            const int code = row.action.code;
            switch (row.action.kind) {
                case KeyActionKind::Press:
                    all.push_back({row.legend, KeyName(code), row.plain});
                    if (*row.shiftedLegend != '\0') {
                        all.push_back({row.shiftedLegend, ShiftedKeyName(code), row.plainShifted});
                    }
                    break;
                case KeyActionKind::ClearEntry:
                    all.push_back({row.legend, "clear x", row.plain});
                    break;
                case KeyActionKind::ClearAll:
                    all.push_back({row.legend, "clear all", row.plain});
                    break;
                default: break;
            }
        }
        std::stable_sort(all.begin(), all.end(), [](const Phrase& a, const Phrase& b) {
            return a.legend.size() > b.legend.size();
        });
        return all;
    }();
    return phrases;
}

bool StartsWord(std::string_view text, std::string_view word) {
    return text.starts_with(word) && (text.size() == word.size() || text[word.size()] == ' ');
}

}  // namespace

std::string TrailShownValue(double value) {
    if (std::isnan(value)) return "not a number";
    if (std::isinf(value)) return value < 0 ? "-infinity" : "infinity";
    if (std::fabs(value) > kDisplayLimit) return "overflow";
    if (value == 0) return "0";
    // to_chars keeps to the C locale's point whatever the process locale is,
    // and its general form is "%.12g": trailing zeros dropped, an exponent
    // for the magnitudes that would need more digits or leading zeros.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::general, kShownDigits);
    std::string shown(buffer, written.ptr);
    if (shown.find('e') != std::string::npos) return WithoutExponentPadding(std::move(shown));
    return WithDigitGroups(shown);
}

std::string TrailValueWords(double value) {
    std::string shown = TrailShownValue(value);
    std::string words;
    if (shown.starts_with('-')) {
        words = "minus ";
        shown.erase(0, 1);
    }
    // Only a number has an exponent; "not a number" and "overflow" are words.
    const bool number = std::isfinite(value) && std::fabs(value) <= kDisplayLimit;
    const size_t e = shown.find('e');
    if (!number || e == std::string::npos) return words + shown;
    words += shown.substr(0, e) + " times ten to the ";
    if (shown[e + 1] == '-') words += "minus ";
    return words + shown.substr(e + 2);
}

namespace {

// The operation with each legend replaced by what `pick` takes from its phrase.
template <typename Pick>
std::string TranslateOperation(std::string_view operation, Pick pick, bool numbersInWords) {
    std::string words;
    while (!operation.empty()) {
        if (operation.front() == ' ') {
            operation.remove_prefix(1);
            continue;
        }
        std::string_view taken;
        std::string said;
        for (const Phrase& phrase : Phrases()) {
            // The digits are legends too; a number reads as itself.
            if (phrase.legend.size() == 1 && phrase.legend[0] >= '0' && phrase.legend[0] <= '9') {
                continue;
            }
            if (StartsWord(operation, phrase.legend)) {
                taken = operation.substr(0, phrase.legend.size());
                said = pick(phrase);
                break;
            }
        }
        if (taken.empty()) {
            const size_t end = operation.find(' ');
            taken = operation.substr(0, end);
            said = std::string(taken);
            if (numbersInWords && said.starts_with('-') && said.size() > 1) {
                said = "minus " + said.substr(1);
            }
        }
        if (!words.empty()) words += ' ';
        words += said;
        operation.remove_prefix(taken.size());
    }
    return words;
}

}  // namespace

std::string TrailOperationWords(std::string_view operation) {
    return TranslateOperation(
        operation, [](const Phrase& phrase) { return phrase.words; }, true);
}

std::string TrailOperationPlain(std::string_view operation) {
    return TranslateOperation(
        operation, [](const Phrase& phrase) { return phrase.plain; }, false);
}

std::string TrailLineReading(const TrailLine& line) {
    return TrailOperationWords(line.operation) + ", " + TrailValueWords(line.value);
}

}  // namespace rpn
