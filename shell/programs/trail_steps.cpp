#include "shell/programs/trail_steps.h"

#include <optional>

#include "engine/key_tokens.h"
#include "engine/translation.h"

namespace rpn::shell {
namespace {

bool IsDigit(std::string_view text) { return text.size() == 1 && text[0] >= '0' && text[0] <= '9'; }

// The step of an operation without its keyed number: a key's legend, a
// prefix with its digit ("STO 3", "FIX 2"), HYP with a function, or the
// run of a program ("XEQ fact").
std::optional<std::string> KeyStep(std::string_view operation) {
    // A run of a program is a call of it.
    if (operation.starts_with("XEQ ") && operation.size() > 4) return std::string(operation);
    if (std::optional<std::string> name = KeyTokenForLegend(operation)) return name;
    const size_t space = operation.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view head = operation.substr(0, space);
    const std::string_view rest = operation.substr(space + 1);
    const std::optional<std::string> prefix = KeyTokenForLegend(head);
    if (!prefix) return std::nullopt;
    if (IsDigit(rest)) {
        // A prefix that takes a register or a digit count.
        const std::string lower = AsciiLower(*prefix);
        if (lower == "sto" || lower == "rcl" || lower == "fix" || lower == "sci" ||
            lower == "eng") {
            return *prefix + ' ' + std::string(rest);
        }
        return std::nullopt;
    }
    if (AsciiLower(*prefix) == "hyp") {
        if (const std::optional<std::string> function = KeyTokenForLegend(rest)) {
            return *prefix + ' ' + *function;
        }
    }
    return std::nullopt;
}

}  // namespace

TrailSteps StepsOfTrailOperations(const std::vector<std::string>& operations) {
    TrailSteps result;
    for (size_t i = 0; i < operations.size(); ++i) {
        const std::string& operation = operations[i];
        if (std::optional<std::string> step = KeyStep(operation)) {
            result.steps.push_back(std::move(*step));
            continue;
        }
        // The number keyed before the key stands first, as the trail writes it.
        const size_t space = operation.find(' ');
        if (space != std::string::npos) {
            const std::string number = operation.substr(0, space);
            std::optional<std::string> step =
                KeyStep(std::string_view(operation).substr(space + 1));
            if (step && KeysForNumber(number)) {
                result.steps.push_back(number);
                result.steps.push_back(std::move(*step));
                continue;
            }
        }
        result.steps.clear();
        result.failedIndex = i;
        result.problem = Fill(Tr("\"%1\" is no key a program can press"), {operation});
        return result;
    }
    return result;
}

std::string StepsText(const std::vector<std::string>& steps) {
    std::string text;
    for (const std::string& step : steps) text += step + '\n';
    return text;
}

}  // namespace rpn::shell
