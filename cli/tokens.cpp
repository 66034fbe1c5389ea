/*
 * Turns the words of a script or line into actions and performs them on a session. ParseTokens
 * builds the complete action list before anything runs, using ParseToken for single words and
 * joining XEQ with the name after it. Perform then takes one action at a time: calculator changes
 * run inside a history step, undo and redo act on the history directly, and program actions go to
 * the program shelf. ReportGo records in the session how a program ended and prints any message to
 * standard error.
 */
#include "cli/tokens.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iostream>

#include "cli/screen_text.h"
#include "cli/sigint_interrupt.h"
#include "engine/key_tokens.h"
#include "engine/translation.h"

namespace rpn::cli {

namespace {

// Succeeds only if the number takes up the whole text and fits T, so 12a, a leading blank and a
// leading plus all fail. A minus is read for signed types only.
template <typename T>
std::optional<T> ParseInteger(std::string_view s) {
    T value{};
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// "#N": any integer is a key code; beyond the int range it is still no key.
std::optional<Action> ParseKeyCode(std::string_view digits) {
    auto wide = ParseInteger<long long>(digits);
    if (!wide) {
        // Longer than 64 bits: accept any run of digits with an optional sign.
        std::string_view body = digits;
        // ParseInteger also fails on empty text and on stray characters; this check lets through
        // only the numbers that were too long.
        if (!body.empty() && body.front() == '-') body.remove_prefix(1);
        if (body.empty() ||
            !std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return PressKeys{{0}};
    }
    // Clamping keeps the cast in range: 99999999999 becomes 2147483647 and does not wrap round to
    // some real key's code.
    const long long code = std::clamp<long long>(*wide, INT_MIN, INT_MAX);
    return PressKeys{{static_cast<int>(code)}};
}

// Splits at the first comma, so @1,2,3 leaves "2,3" for y, which is not an integer and refuses the
// tap.
std::optional<Action> ParseTap(std::string_view body) {
    const size_t comma = body.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto x = ParseInteger<int>(body.substr(0, comma));
    auto y = ParseInteger<int>(body.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return StylusTap{*x, *y};
}

// Commands are matched in `lower`, but the paste text is cut from `original` at the same offset,
// so both views must have the same length.
std::optional<Action> ParseMenu(std::string_view original, std::string_view lower) {
    using Kind = MenuCommand::Kind;
    constexpr std::string_view paste = "menu:paste:";
    if (lower.starts_with(paste))
        return MenuCommand{Kind::Paste, 0, std::string(original.substr(paste.size()))};
    if (lower == "menu:copy") return MenuCommand{Kind::Copy, 0, {}};
    if (lower == "menu:cut") return MenuCommand{Kind::Cut, 0, {}};
    if (lower == "menu:reset") return MenuCommand{Kind::Reset, 0, {}};
    if (lower == "menu:clicks") return MenuCommand{Kind::Clicks, 0, {}};
    for (auto [prefix, kind] : {std::pair{std::string_view("menu:sto:"), Kind::Store},
                                std::pair{std::string_view("menu:rcl:"), Kind::Recall}}) {
        if (lower.starts_with(prefix)) {
            std::string_view n = lower.substr(prefix.size());
            // Exactly one digit is accepted, which keeps the register within 0 to 9; "10" is
            // refused and not read as 1.
            if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
                return MenuCommand{kind, n[0] - '0', {}};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

// Key names are tried before numbers, so "7" and "-" resolve as keys by name. The views handed to
// the helpers point into `lower`, which has to outlive those calls.
std::optional<Action> ParseToken(std::string_view token) {
    const std::string lower = AsciiLower(token);
    if (auto keys = KeysForName(lower)) return PressKeys{std::move(*keys)};
    if (lower.starts_with('#')) return ParseKeyCode(std::string_view(lower).substr(1));
    if (lower.starts_with('@')) return ParseTap(std::string_view(lower).substr(1));
    if (lower.starts_with("vk:")) {
        // The unsigned type is what refuses vk:-1, and its 32 bits refuse vk:4294967296.
        if (auto vk = ParseInteger<uint32_t>(std::string_view(lower).substr(3)))
            return KeyboardRelease{*vk};
        return std::nullopt;
    }
    if (lower.starts_with("menu:")) return ParseMenu(token, lower);
    if (auto keys = KeysForNumber(lower)) return PressKeys{std::move(*keys)};
    if (lower == "r/s") return ProgramControl{ProgramControl::Kind::Resume};
    if (lower == "sst") return ProgramControl{ProgramControl::Kind::Step};
    if (lower == "undo") return HistoryCommand{HistoryCommand::Kind::Undo};
    if (lower == "redo") return HistoryCommand{HistoryCommand::Kind::Redo};
    return std::nullopt;
}

// Returns every action or none. `unknown` is written only on failure, with the offending token as
// typed.
std::optional<std::vector<Action>> ParseTokens(const std::vector<std::string>& tokens,
                                               std::string& unknown) {
    std::vector<Action> actions;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (IsProgramCallWord(token)) {
            if (i + 1 == tokens.size()) {
                unknown = token;
                return std::nullopt;
            }
            // The increment consumes the name, so it is not parsed as a token itself: "xeq sin"
            // calls a program called sin and presses no key.
            actions.push_back(ProgramCall{tokens[++i]});
            continue;
        }
        auto action = ParseToken(token);
        if (!action) {
            unknown = token;
            return std::nullopt;
        }
        actions.push_back(std::move(*action));
    }
    return actions;
}

std::string UnknownTokenMessage(const std::string& unknown) {
    // ParseTokens reports this word only when it stands last, so the message asks for the missing
    // name and does not call the word unknown.
    if (IsProgramCallWord(unknown)) {
        return "rpn-cli: " + ScreenText(Tr("XEQ needs the name of a program after it"));
    }
    return "rpn-cli: " + ScreenText(Fill(Tr("unknown token %1"), {QuotedText(unknown)}));
}

// Removes a single full stop, so a text ending in three keeps two.
std::string Sentence(std::string message) {
    if (message.ends_with('.')) message.pop_back();
    return message;
}

std::string ProgramListing(const ProgramLibrary& library, std::string_view separator) {
    std::string listing;
    for (const ProgramEntry& entry : library.List()) {
        const char* origin = entry.origin == ProgramEntry::Origin::kExample ? "example"
                             : entry.origin == ProgramEntry::Origin::kGiven ? "given"
                                                                            : "user";
        // Name and path pass through ScreenText; the separator is inserted exactly as the caller
        // gave it.
        listing += ScreenText(entry.name) + std::string(separator) + origin +
                   std::string(separator) + ScreenText(entry.path) + "\n";
    }
    return listing;
}

bool IsProgramCallWord(std::string_view token) { return AsciiLower(token) == "xeq"; }

// Splits at the same six characters as IsSpace in token_stream.cpp; changing one alone would make
// the two splitters disagree. A blank line gives no words.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r\n\v\f", at);
        if (start == std::string_view::npos) break;
        size_t end = line.find_first_of(" \t\r\n\v\f", start);
        if (end == std::string_view::npos) end = line.size();
        words.emplace_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// The words added here repeat by hand what ParseToken, ParseMenu and IsProgramCallWord accept, so
// a new command has to be entered in both places. Names ending in a colon are prefixes that need
// more text.
std::vector<std::string> TokenNames() {
    std::vector<std::string> names = KeyTokenNames();
    for (const char* menu : {"menu:sto:", "menu:rcl:", "menu:copy", "menu:cut", "menu:paste:",
                             "menu:reset", "menu:clicks", "undo", "redo", "xeq", "r/s", "sst"}) {
        names.emplace_back(menu);
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Expects an action that Perform has not already sent elsewhere; a program or history action would
// match no branch and do nothing.
void PerformChange(const Action& action, Session& session) {
    Calculator& calc = session.calc;
    if (const auto* keys = std::get_if<PressKeys>(&action)) {
        for (int code : keys->codes) calc.PressKey(code);
    } else if (const auto* tap = std::get_if<StylusTap>(&action)) {
        // Pressed and lifted at the same point, so the same key acts.
        calc.PressKey(Calculator::KeyFromPoint(tap->x, tap->y));
    } else if (const auto* vk = std::get_if<KeyboardRelease>(&action)) {
        calc.KeyboardKey(vk->virtualKey);
    } else if (const auto* menu = std::get_if<MenuCommand>(&action)) {
        using Kind = MenuCommand::Kind;
        switch (menu->kind) {
            case Kind::Store: calc.StoreRegister(menu->reg); break;
            case Kind::Recall: calc.RecallRegister(menu->reg); break;
            case Kind::Copy: session.clipboard = calc.CopyText(); break;
            case Kind::Cut: session.clipboard = calc.CutText(); break;
            case Kind::Paste: {
                const Text text = FromUtf8(menu->text);
                const PastedNumber pasted = calc.PasteText(text);
                // A refused paste is only reported on standard error. Nothing is returned to the
                // caller, so the actions after it still run.
                if (pasted.outcome != PastedNumber::Outcome::kNumber) {
                    std::cerr << "rpn-cli: "
                              << ScreenText(RefusedPasteMessage(text, pasted.outcome)) << "\n";
                }
                break;
            }
            case Kind::Reset:
                calc.ResetState();
                calc.NoteOperation("Reset State");
                break;
            case Kind::Clicks: calc.ToggleClicks(); break;
        }
    }
}

// Runs the go just begun to its end, in slices so that the session may stop
// it between them, and says how it ended when not with its program.
void FinishGo(Session& session) {
    constexpr uint64_t kSliceSteps = 4096;
    ProgramShelf& programs = session.programs;
    // Stays empty unless the session asks for it. Once set, it lives until the function returns,
    // and so covers every slice.
    std::optional<InterruptOnSigint> sigint;
    if (session.interruptOnSigint) sigint.emplace(programs.interrupt);
    RunOutcome outcome;
    do {
        // Checked before each slice, so a request waits for at most 4096 steps. Run is still
        // called after the flag is set, because the loop ends only on an outcome other than
        // kRunning.
        if (session.stopRequested && session.stopRequested()) programs.interrupt = true;
        outcome = programs.Run(kSliceSteps);
    } while (outcome.status == RunStatus::kRunning);
    ReportGo(outcome, session);
}

void PerformProgram(const Action& action, Session& session) {
    ProgramShelf& programs = session.programs;
    if (const auto* call = std::get_if<ProgramCall>(&action)) {
        // An empty string means the program has begun. Otherwise it holds the reason, and FinishGo
        // must not run because there is no go to finish.
        if (const std::string problem = programs.Start(call->name, session.calc, session.history);
            !problem.empty()) {
            std::cerr << "rpn-cli: " << ScreenText(problem) << "\n";
            return;
        }
        FinishGo(session);
        return;
    }
    if (std::get<ProgramControl>(action).kind == ProgramControl::Kind::Step) {
        // A single step is over when StepOnce returns, so its outcome is reported directly,
        // without the slices of FinishGo.
        ReportGo(programs.StepOnce(session.calc, session.history), session);
        return;
    }
    if (!programs.Resume(session.calc, session.history)) {
        std::cerr << "rpn-cli: " << ScreenText(Tr("R/S: no program is stopped")) << "\n";
        return;
    }
    FinishGo(session);
}

}  // namespace

// The flags are only ever set here, so one program cut short stays on record through later
// successful ones. An interruption sets both flags, running out of steps only the first.
void ReportGo(const RunOutcome& outcome, Session& session) {
    if (outcome.status == RunStatus::kOutOfSteps) session.programCutShort = true;
    if (outcome.status == RunStatus::kInterrupted) {
        session.programCutShort = true;
        session.programInterrupted = true;
    }
    if (const std::string message = RunEndMessage(outcome); !message.empty())
        std::cerr << "rpn-cli: " << ScreenText(message) << "\n";
}

// Program actions are handed the history themselves, and undo and redo move through it, so neither
// kind is wrapped in a Step of its own.
void Perform(const Action& action, Session& session) {
    if (std::holds_alternative<ProgramCall>(action) ||
        std::holds_alternative<ProgramControl>(action)) {
        PerformProgram(action, session);
        return;
    }
    if (const auto* history = std::get_if<HistoryCommand>(&action)) {
        if (history->kind == HistoryCommand::Kind::Undo) {
            session.history.Undo(session.calc);
        } else {
            session.history.Redo(session.calc);
        }
        return;
    }
    // The lambda holds references to this call's arguments, so it must run before Step returns.
    // One action is one step, even when it presses several keys: 1e5 is three presses inside a
    // single step.
    session.history.Step(session.calc, [&] { PerformChange(action, session); });
}

}  // namespace rpn::cli
