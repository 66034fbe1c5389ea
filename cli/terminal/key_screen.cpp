#include "cli/terminal/key_screen.h"

#include <algorithm>

#include "cli/screen_text.h"
#include "cli/terminal/key_map.h"
#include "engine/display_marks.h"

namespace rpn::cli {

namespace {

constexpr int kTagColumn = 22;  // where the mode tag starts, right of the main line

struct Candidate {
    std::string text;
    int priority;  // 0 is kept first
    bool mainLine = false;
    bool words = false;
};

std::string AnnunciatorLine(const Calculator& calc) {
    std::string line = calc.FunctionMode ? "f " : "  ";
    line += ScreenText(ToUtf8(calc.SuperMode));
    const std::string tags =
        ScreenText(ToUtf8(calc.ModeTag())) + "  " + ScreenText(ToUtf8(calc.AngleMode));
    line.resize(std::max(line.size() + 1, static_cast<size_t>(kTagColumn)), ' ');
    return line + tags;
}

}  // namespace

NumberPresentation TerminalNumbers(LocaleNumberFormat format) {
    if (format.groupSeparator > u'\x7E') format.groupSeparator = u' ';
    return NumberPresentation(format);
}

std::vector<ScreenRow> KeyScreenRows(const Calculator& calc, const std::string& words, int width,
                                     int height, const NumberPresentation& numbers) {
    if (width <= 0 || height <= 0) return {};
    auto stack = [&](const char* name, double value) {
        return std::string(name) + " " +
               ScreenText(ToUtf8(numbers.Shown(calc.StackLineText(value))));
    };
    // Lined up under the stack lines' values where there is room for it.
    const std::string readable = ScreenText(ToUtf8(numbers.Shown(ReadableMainLine(calc))));
    std::string mainLine = "  " + readable;
    if (static_cast<int>(Columns(mainLine)) > width) mainLine = readable;
    // In screen order; the letter keys stay on the terminal's last line. The
    // words sit right under the main line, so that a reader that follows the
    // cursor finds them where the eye finds the value.
    const std::vector<Candidate> candidates = {
        {stack("T", calc.RegT), 4},
        {stack("Z", calc.RegZ), 3},
        {stack("Y", calc.RegY), 2},
        {AnnunciatorLine(calc), 1},
        {mainLine, 0, true},
        {ScreenText(words), 5, false, true},
        {"", 6},
    };
    const std::string help = LetterKeyHelp(calc.FunctionMode);

    const bool withHelp = height > static_cast<int>(candidates.size());
    const bool withHistoryHelp = height > static_cast<int>(candidates.size()) + 1;
    const int room = withHelp ? height - 1 : height;
    std::vector<ScreenRow> rows;
    int row = 0;
    bool withWords = false;
    for (const Candidate& candidate : candidates) {
        // Kept when fewer than `room` candidates come before it in priority.
        const auto ahead = std::count_if(
            candidates.begin(), candidates.end(),
            [&](const Candidate& other) { return other.priority < candidate.priority; });
        if (ahead >= room) continue;
        withWords = withWords || candidate.words;
        rows.push_back({row++, CutToColumns(candidate.text, static_cast<size_t>(width)),
                        candidate.mainLine, candidate.words});
    }
    if (!withWords) {
        for (ScreenRow& kept : rows) kept.cursor = kept.mainLine;
    }
    if (withHistoryHelp) {
        rows.push_back(
            {height - 2, CutToColumns(HistoryKeyHelp(), static_cast<size_t>(width)), false});
    }
    if (withHelp) {
        rows.push_back(
            {height - 1, CutToColumns(ScreenText(help), static_cast<size_t>(width)), false});
    }
    return rows;
}

}  // namespace rpn::cli
