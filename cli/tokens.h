#pragma once
// The tokens of rpn-cli: key names, key codes, digit runs, stylus taps,
// keyboard keys and menu commands, each parsed once and then performed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/program_shelf.h"
#include "engine/calculator.h"
#include "engine/trail.h"
#include "engine/undo_history.h"

namespace rpn::cli {

struct PressKeys {
    std::vector<int> codes;  // keypad codes in order
};
struct StylusTap {
    int x = 0;
    int y = 0;
};
struct KeyboardRelease {
    uint32_t virtualKey = 0;
};
struct MenuCommand {
    enum class Kind { Store, Recall, Copy, Cut, Paste, Reset, Clicks } kind;
    int reg = 0;
    std::string text;  // the clipboard text for Paste, UTF-8
};

// UNDO and REDO: they move through the session's steps instead of making one.
struct HistoryCommand {
    enum class Kind { Undo, Redo } kind;
};

// XEQ name: a program of the library runs.
struct ProgramCall {
    std::string name;
};
// R/S goes on after a STOP or an interrupt; SST runs one step.
struct ProgramControl {
    enum class Kind { Resume, Step } kind;
};

using Action = std::variant<PressKeys, StylusTap, KeyboardRelease, MenuCommand, HistoryCommand,
                            ProgramCall, ProgramControl>;

// Whether `token` is the word XEQ, which takes the next token as its name.
bool IsProgramCallWord(std::string_view token);

// nullopt for a token that is not part of the language; XEQ and its name come
// as two tokens, which ParseTokens takes together.
std::optional<Action> ParseToken(std::string_view token);

// Every token parsed before any is performed, so a typo leaves nothing half
// done: nullopt with the first unknown token in `unknown` (an XEQ without a
// name included).
std::optional<std::vector<Action>> ParseTokens(const std::vector<std::string>& tokens,
                                               std::string& unknown);

// "rpn-cli: unknown token 'FOO'", or for an XEQ left without its name, that
// it needs one.
std::string UnknownTokenMessage(const std::string& unknown);

// A message without its final full stop, so that more may follow it.
std::string Sentence(std::string message);

// The library's programs, one a line: name, `separator`, where it comes from
// (user, example or given), `separator`, its file; control characters of
// names and paths shown as '?'.
std::string ProgramListing(const ProgramLibrary& library, std::string_view separator);

// The white-space separated words of a line.
std::vector<std::string> SplitWords(std::string_view line);

// Every name the language knows as a whole word (keys, shifted keys, the fixed
// menu commands) and the menu prefixes that take an argument ("menu:sto:"), in
// lower case; for completion in the line mode.
std::vector<std::string> TokenNames();

// The calculator of one run, the steps UNDO can take back, what the last
// copy or cut put on the clipboard, if anything, and the trail, which the
// interactive modes attach to the calculator (scripts keep none).
struct Session {
    Calculator calc;
    UndoHistory history;
    std::optional<std::string> clipboard;
    Trail trail;
    ProgramShelf programs;
    // Polled between slices of a program's go; true interrupts it. None in
    // scripts, where SIGINT does (see InterruptOnSigint).
    std::function<bool()> stopRequested;
    // Scripts: SIGINT interrupts a go in progress, and only then.
    bool interruptOnSigint = false;
    // Set when a go spent its step budget or was interrupted.
    bool programCutShort = false;
    bool programInterrupted = false;

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Every action but UNDO and REDO is one step of the history, however many
// keys it presses: UNDO takes back a whole token, and a program's whole go.
// A program that cannot be read, or a go that does not end with its program,
// says so on standard error. A paste of a text that is
// not a number changes nothing and says so on standard error.
void Perform(const Action& action, Session& session);

// Notes how a go ended in the session and tells standard error when it did
// not end with its program.
void ReportGo(const RunOutcome& outcome, Session& session);

}  // namespace rpn::cli
