/*
 * Takes a typed line through a row of checks, and lets its tokens act after the last of them has
 * passed. Length and control characters come first, on the raw bytes; then the words that are
 * commands by themselves; then the parsing of all tokens and the loading of the programs they
 * call. WorthKeeping shares the raw checks, so the history and PerformLine agree on them.
 */
#include "cli/line_input.h"

#include <cstdio>
#include <optional>

#include "cli/screen_text.h"
#include "cli/terminal_view.h"
#include "cli/token_stream.h"
#include "cli/trail_rows.h"
#include "engine/translation.h"

namespace rpn::cli {

namespace {

// The `trail` line lists this many of the newest lines, this wide.
constexpr size_t kTrailLinesListed = 20;
constexpr int kTrailListingWidth = 40;

// The first control byte of the line, tab and line ends apart (they separate
// tokens); C1 controls count in their UTF-8 form, as a terminal takes them so.
std::optional<unsigned> FirstControl(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == '\t' || byte == '\n' || byte == '\r') continue;
        if (byte < 0x20 || byte == 0x7F) return byte;
        if (byte == 0xC2 && i + 1 < line.size()) {
            const auto next = static_cast<unsigned char>(line[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return next;
        }
    }
    return std::nullopt;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == line.npos; }

// The view is a copy, so dropping the newline leaves the caller's line alone. One newline is free:
// kMaxInputBytes bytes plus "\n" still fit, while a carriage return counts.
bool TooLong(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    return line.size() > kMaxInputBytes;
}

}  // namespace

LineOutcome PerformLine(std::string_view line, Session& session) {
    using Kind = LineOutcome::Kind;
    if (TooLong(line)) {
        return {
            Kind::Refused,
            "rpn-cli: " + ScreenText(Fill(Tr("the line is longer than %1 bytes; nothing was done"),
                                          {std::to_string(kMaxInputBytes)})),
            {}};
    }
    if (const auto control = FirstControl(line)) {
        // The largest value FirstControl returns is 0x9F, so "0x", two digits and the NUL take
        // five of the eight bytes.
        char code[8];
        std::snprintf(code, sizeof code, "0x%02x", *control);
        return {Kind::Refused,
                "rpn-cli: " +
                    ScreenText(Fill(Tr("the line holds the control character %1; nothing was done"),
                                    {code})),
                {}};
    }
    const std::vector<std::string> words = SplitWords(line);
    // These words are commands when they stand alone; beside other words they go to ParseTokens
    // like the rest.
    if (words.size() == 1 && (words[0] == "quit" || words[0] == "exit"))
        return {Kind::Quit, {}, {}};
    if (words.size() == 1 && words[0] == "trail") {
        std::string listing = TrailListing(session.trail, kTrailLinesListed, kTrailListingWidth);
        return {Kind::Performed,
                {},
                listing.empty() ? "  " + ScreenText(Tr("the trail is empty")) + "\n" : listing};
    }
    if (words.size() == 1 && words[0] == "programs") {
        std::string listing = ProgramListing(session.programs.Library(), "  ");
        return {Kind::Performed,
                {},
                listing.empty() ? "  " + ScreenText(Tr("there are no programs")) + "\n" : listing};
    }
    std::string unknown;
    const auto actions = ParseTokens(words, unknown);
    if (!actions) return {Kind::Refused, UnknownTokenMessage(unknown), {}};
    // A program that cannot be read stops the line before any of it acts.
    for (const Action& action : *actions) {
        const auto* call = std::get_if<ProgramCall>(&action);
        if (call == nullptr) continue;
        if (const std::string problem = session.programs.Load(call->name); !problem.empty())
            return {Kind::Refused,
                    "rpn-cli: " + ScreenText(Fill(Tr("%1; nothing was done"), {Sentence(problem)})),
                    {}};
    }

    // The actions run in the order typed, each on the session as the one before left it.
    for (const auto& action : *actions) Perform(action, session);
    LineOutcome outcome;
    if (session.clipboard)
        outcome.output = "  " + ScreenText(Fill(Tr("clipboard: %1"), {*session.clipboard})) + "\n";
    outcome.output += TerminalDisplay(session.calc);
    return outcome;
}

// Tokens are not parsed here, so a line with an unknown token is kept too and can be recalled.
bool WorthKeeping(std::string_view line) {
    return !TooLong(line) && !IsBlank(line) && !FirstControl(line);
}

}  // namespace rpn::cli
