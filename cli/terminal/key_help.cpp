/*
 * Builds the help screen as rows of text for a given terminal size, without drawing or keeping
 * state. The lines are made afresh from the key table on each call, and the line count and scroll
 * bounds follow from them. The caller keeps the first visible line, moves it with ScrolledKeyHelp
 * and hands it to KeyHelpRows.
 */
#include "cli/terminal/key_help.h"

#include <algorithm>
#include <string>

#include "cli/screen_text.h"
#include "engine/key_table.h"
#include "engine/translation.h"

namespace rpn::cli {

namespace {

constexpr const char* kTitle = N_("Keys, and after F the shifted function:");
constexpr const char* kLeave = N_("Any key returns to the calculator.");
constexpr const char* kScroll = N_("Up, Down, PgUp, PgDn scroll; any other key returns.");

std::string Padded(std::string text, size_t width) {
    return PaddedToColumns(std::move(text), width);
}

// One line a key: "S         SIN     F S         ASIN".
std::vector<std::string> Entries() {
    // Two passes: the widest key and legend must be known before the first line can be padded.
    std::vector<std::pair<std::string, const KeyTableRow*>> keys;
    size_t keyWidth = 0;
    size_t legendWidth = 0;
    for (const KeyTableRow& row : KeyTable()) {
        keys.emplace_back(ScreenText(MainKeyWords(row)), &row);
        keyWidth = std::max(keyWidth, Columns(keys.back().first));
        legendWidth = std::max(legendWidth, ScreenText(row.plain).size());
    }
    std::vector<std::string> entries;
    for (const auto& [key, row] : keys) {
        std::string entry = Padded(key, keyWidth + 1) + ScreenText(row->plain);
        if (row->plainShifted[0] != '\0') {
            // With keyWidth 5 and legendWidth 4, the legend starts at column 6 and F at column 11,
            // counted from 0.
            entry = Padded(entry, keyWidth + 1 + legendWidth + 1) + "F " +
                    Padded(key, keyWidth + 1) + ScreenText(row->plainShifted);
        }
        entries.push_back(entry);
    }
    // The terminal's own keys, which are no calculator keys.
    entries.push_back(Padded("q", keyWidth + 1) + ScreenText(Tr("quit (or Ctrl+D)")));
    entries.push_back(Padded("?", keyWidth + 1) + ScreenText(Tr("this help (or F1)")));
    return entries;
}

// The lines between the title and the last line.
int Room(int height) { return std::max(height - 2, 0); }

}  // namespace

int KeyHelpLineCount() { return static_cast<int>(Entries().size()); }

int ScrolledKeyHelp(int first, int step, int height) {
    // With 40 lines and height 24, 22 fit and last is 18, so a step of 21 from 10 stops at 18. The
    // long long sum cannot overflow as an int could.
    const long long last = std::max(KeyHelpLineCount() - Room(height), 0);
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(first) + step, 0, last));
}

std::vector<ScreenRow> KeyHelpRows(int width, int height, int first) {
    if (width <= 0 || height <= 0) return {};
    const auto cut = [&](const std::string& text) {
        return CutToColumns(text, static_cast<size_t>(width));
    };
    std::vector<ScreenRow> rows;
    if (height < 3) {
        rows.push_back({0, cut(ScreenText(Tr(kLeave))), false});
        return rows;
    }
    const std::vector<std::string> entries = Entries();
    const int count = static_cast<int>(entries.size());
    // A step of 0 only bounds first, which may be too large after the terminal grew; the index
    // below relies on it.
    first = ScrolledKeyHelp(first, 0, height);
    const int shown = std::min(Room(height), count - first);
    rows.push_back({0, cut(ScreenText(Tr(kTitle))), false});
    for (int i = 0; i < shown; ++i) {
        rows.push_back({i + 1, cut(entries[static_cast<size_t>(first + i)]), false});
    }
    rows.push_back(
        {height - 1, cut(ScreenText(Tr(Room(height) < count ? kScroll : kLeave))), false});
    return rows;
}

}  // namespace rpn::cli
