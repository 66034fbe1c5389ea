#include "engine/trail_presentation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display_reading.h"
#include "engine/key_names.h"
#include "engine/key_table.h"

namespace rpn {

namespace {

constexpr double kDisplayLimit = 9.999999999e99;

const char* ErrorText(double value) {
    if (std::isnan(value)) return "ERROR: NaN";
    if (std::isinf(value)) return "ERROR: Inf";
    if (std::fabs(value) > kDisplayLimit) return "ERROR: OVR";
    return nullptr;
}

std::string ErrorWords(double value) {
    if (std::isnan(value)) return "error: not a number";
    if (std::isinf(value)) return "error: infinity";
    return "error: overflow";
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

std::string TrailShownValue(const Calculator& calc, double value) {
    if (const char* error = ErrorText(value)) return error;
    const std::string laid = ToUtf8(calc.StackLineText(value));
    // The display's fixed columns (a sign cell, the mantissa field padded
    // before the exponent) mean nothing in a list: one space at most.
    std::string shown;
    for (char c : laid) {
        if (c == ' ' && (shown.empty() || shown.back() == ' ')) continue;
        shown += c;
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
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

std::string TrailLineReading(const Calculator& calc, const TrailLine& line) {
    const std::string value = ErrorText(line.value) != nullptr
                                  ? ErrorWords(line.value)
                                  : SpokenNumber(calc.StackLineText(line.value));
    return TrailOperationWords(line.operation) + ", " + value;
}

}  // namespace rpn
