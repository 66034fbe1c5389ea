#include "cli/terminal/key_help.h"

#include <algorithm>
#include <string>

#include "cli/screen_text.h"
#include "engine/key_table.h"

namespace rpn::cli {

namespace {

constexpr const char* kTitle = "Keys, and after F the shifted function:";
constexpr const char* kLeave = "Any key returns to the calculator.";
constexpr int kColumnGap = 3;

std::string Padded(std::string text, size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// One entry a key, in columns: "S         SIN     F S         ASIN".
std::vector<std::string> Entries() {
    std::vector<std::pair<std::string, const KeyTableRow*>> keys;
    size_t keyWidth = 0;
    size_t legendWidth = 0;
    for (const KeyTableRow& row : KeyTable()) {
        keys.emplace_back(ScreenText(MainKeyWords(row)), &row);
        keyWidth = std::max(keyWidth, keys.back().first.size());
        legendWidth = std::max(legendWidth, ScreenText(row.plain).size());
    }
    std::vector<std::string> entries;
    for (const auto& [key, row] : keys) {
        std::string entry = Padded(key, keyWidth + 1) + ScreenText(row->plain);
        if (row->plainShifted[0] != '\0') {
            entry = Padded(entry, keyWidth + 1 + legendWidth + 1) + "F " +
                    Padded(key, keyWidth + 1) + ScreenText(row->plainShifted);
        }
        entries.push_back(entry);
    }
    // The terminal's own keys, which are no calculator keys.
    entries.push_back(Padded("q", keyWidth + 1) + "quit (or Ctrl+D)");
    entries.push_back(Padded("?", keyWidth + 1) + "this help (or F1)");
    return entries;
}

}  // namespace

std::vector<ScreenRow> KeyHelpRows(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const auto cut = [&](const std::string& text) {
        return text.substr(0, static_cast<size_t>(width));
    };
    std::vector<ScreenRow> rows;
    if (height < 3) {
        rows.push_back({0, cut(kLeave), false});
        return rows;
    }
    const std::vector<std::string> entries = Entries();
    size_t entryWidth = 0;
    for (const std::string& entry : entries) entryWidth = std::max(entryWidth, entry.size());
    const auto perColumn = static_cast<size_t>(height - 2);

    std::vector<std::string> lines(std::min(perColumn, entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string& line = lines[i % perColumn];
        if (i >= perColumn) line = Padded(line, (i / perColumn) * (entryWidth + kColumnGap));
        line += entries[i];
    }
    rows.push_back({0, cut(kTitle), false});
    for (size_t i = 0; i < lines.size(); ++i)
        rows.push_back({static_cast<int>(i) + 1, cut(lines[i]), false});
    rows.push_back({height - 1, cut(kLeave), false});
    return rows;
}

}  // namespace rpn::cli
