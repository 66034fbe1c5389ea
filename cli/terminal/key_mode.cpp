#include "cli/terminal/key_mode.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/terminal/key_help.h"
#include "cli/terminal/key_map.h"
#include "cli/terminal/key_screen.h"
#include "cli/trail_rows.h"
#include "cli/terminal/pending_input.h"
#include "cli/terminal/quit_signals.h"
#include "cli/terminal/terminal_size.h"
#include "engine/display_reading.h"

namespace rpn::cli {

namespace {

// How long a wait for a key lasts before the loop looks for a quitting signal
// or a new terminal size.
constexpr int kSignalPollMilliseconds = 100;
// A lone Escape is told from an Alt chord or a key's sequence by this pause:
// the bytes of a chord or a sequence arrive together, a person's next key
// much later.
constexpr int kEscapeDelayMilliseconds = 50;
// Bracketed paste: the terminal wraps a paste in these, so that its text is
// never taken as keys.
constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";
constexpr std::string_view kPasteStartParameters = "200";
constexpr std::string_view kPasteEnd = "\x1b[201~";
// A paste whose end does not come within this pause is taken as ended.
constexpr int kPastePauseMilliseconds = 1000;
// Paste reads one number from the start of the text; the rest is not kept.
constexpr size_t kMaxPasteBytes = 4096;

// The code the curses library gives a key that the terminal's description
// names by the extended capability `name`, 0 when it names none.
int ExtendedKeyCode(const char* name) {
    char* sequence = tigetstr(name);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return 0;
    const int code = key_defined(sequence);
    return code > 0 ? code : 0;
}

// The terminal description's string `name`, or `fallback` when it has none.
const char* TerminalString(const char* name, const char* fallback) {
    char* sequence = tigetstr(name);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return fallback;
    return sequence;
}

// Outside the library's drawing: only while nothing of the library's waits to
// be written (before the first refresh, after the end).
void WriteToTerminal(const char* sequence) {
    std::fputs(sequence, stdout);
    std::fflush(stdout);
}

NumericPadCodes LookUpNumericPad() {
    return NumericPadCodes{ExtendedKeyCode("kpADD"), ExtendedKeyCode("kpSUB"),
                           ExtendedKeyCode("kpMUL"), ExtendedKeyCode("kpDIV"),
                           ExtendedKeyCode("kpDOT"), ExtendedKeyCode("kpZRO")};
}

// Tells the library the terminal's size, bounded, and has it draw anew: the
// terminal may have moved or wrapped what was on it.
void ApplyTerminalSize() {
    const CellSize size = BoundedTerminalSize(STDOUT_FILENO, {LINES, COLS});
    if (size.height != LINES || size.width != COLS) resizeterm(size.height, size.width);
    clearok(curscr, TRUE);
}

// The newest trail lines in the rows left free between the display's rows at
// the top and the key rows at the bottom, one blank row apart from the
// display, newest last; none when the terminal has no such rows.
std::vector<ScreenRow> TrailScreenRows(const Calculator& calc, const Trail& trail,
                                       const std::vector<ScreenRow>& screen, int width,
                                       int height) {
    // The display's rows run from the top without a gap; the key rows sit
    // on the last lines.
    int top = 0;
    int bottom = height;
    for (const ScreenRow& row : screen) {
        if (row.row == top) {
            ++top;
        } else {
            bottom = std::min(bottom, row.row);
        }
    }
    const int first = top + 1;
    const int last = bottom - 1;
    std::vector<ScreenRow> rows;
    if (last < first || trail.Empty()) return rows;
    const auto count = std::min(static_cast<size_t>(last - first + 1), trail.Size());
    int row = last - static_cast<int>(count) + 1;
    for (size_t i = trail.Size() - count; i < trail.Size(); ++i) {
        rows.push_back({row++, TrailRow(calc, trail[i], width), false});
    }
    return rows;
}

// Draws the screen and leaves the cursor at the end of the main line, where a
// braille display or a screen reader that follows the cursor finds the value.
// `shown` holds the rows as last drawn: a row that changed is written whole,
// not only its changed cells, so that what a screen reader hears of it is the
// whole new text rather than the digits that differ.
void Draw(const Session& session, std::vector<std::string>& shown) {
    int height = 0;
    int width = 0;
    getmaxyx(stdscr, height, width);
    werase(stdscr);
    std::vector<std::string> rows(static_cast<size_t>(std::max(height, 0)));
    int cursorRow = 0;
    int cursorColumn = 0;
    std::vector<ScreenRow> screen =
        KeyScreenRows(session.calc, DisplayReading(session.calc), width, height);
    for (ScreenRow& row : TrailScreenRows(session.calc, session.trail, screen, width, height)) {
        screen.push_back(std::move(row));
    }
    for (const ScreenRow& row : screen) {
        if (row.mainLine) wattron(stdscr, A_BOLD);
        mvwaddnstr(stdscr, row.row, 0, row.text.c_str(), static_cast<int>(row.text.size()));
        if (row.mainLine) {
            wattroff(stdscr, A_BOLD);
            cursorRow = row.row;
            cursorColumn = std::min(static_cast<int>(row.text.size()), width - 1);
        }
        rows[static_cast<size_t>(row.row)] = row.text;
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        if (row >= shown.size() || shown[row] != rows[row]) {
            wredrawln(stdscr, static_cast<int>(row), 1);
        }
    }
    shown = std::move(rows);
    wmove(stdscr, cursorRow, cursorColumn);
    wrefresh(stdscr);
}

// What one read from the terminal brought: a key, or the text of a paste.
struct KeyInput {
    TerminalKey key;
    bool pasted = false;
    std::string text;
};

// The text of a bracketed paste, read up to its end marker. Its bytes are
// never keys, whatever they hold (a "q", an Escape, a newline).
std::string ReadPaste() {
    wtimeout(stdscr, kPastePauseMilliseconds);
    std::string text;
    std::string tail;  // the last bytes read, to find the end marker
    while (QuitSignals::Caught() == 0) {
        const int ch = wgetch(stdscr);
        if (ch == ERR) break;
        if (ch < 0 || ch > 0xFF) continue;  // a key code the library made of pasted bytes
        tail.push_back(static_cast<char>(ch));
        if (tail.size() > kPasteEnd.size()) tail.erase(0, 1);
        if (text.size() < kMaxPasteBytes + kPasteEnd.size()) text.push_back(static_cast<char>(ch));
        if (tail == kPasteEnd) {
            text.resize(text.ends_with(kPasteEnd) ? text.size() - kPasteEnd.size()
                                                  : std::min(text.size(), kMaxPasteBytes));
            break;
        }
    }
    return text;
}

// After an Escape: read alone, it is the Escape key. Followed at once by "["
// or "O", it starts a key's sequence that the terminal's description does not
// name, or a paste: its characters are taken here so that they never act as
// keys, and the numeric pad's SS3 sequences are still understood. Followed at
// once by anything else, it is an Alt chord, and neither it nor the key acts:
// Escape alone would clear the stack and the registers.
KeyInput AfterEscape(const NumericPadCodes& pad) {
    nodelay(stdscr, TRUE);
    KeyInput input;
    const int next = wgetch(stdscr);
    if (next == ERR) {
        input.key = MapTerminalKey(27, pad);
    } else if (next == 'O') {
        input.key = MapNumericPadFinal(wgetch(stdscr));
    } else if (next == '[') {
        // Parameters and intermediates up to the final character.
        std::string parameters;
        int ch = wgetch(stdscr);
        while (ch != ERR && (ch < 0x40 || ch > 0x7E)) {
            if (parameters.size() <= kPasteStartParameters.size())
                parameters.push_back(static_cast<char>(ch));
            ch = wgetch(stdscr);
        }
        if (ch == '~' && parameters == kPasteStartParameters) {
            input.pasted = true;
            input.text = ReadPaste();
        }
    }
    wtimeout(stdscr, kSignalPollMilliseconds);
    return input;
}

// Shows the help screen until a key comes, which is taken and does nothing
// else; a paste is taken whole, so none of its text acts as keys afterwards.
// Returns a quitting signal that came meanwhile, else 0.
int ShowHelp(const NumericPadCodes& pad) {
    while (true) {
        int height = 0;
        int width = 0;
        getmaxyx(stdscr, height, width);
        werase(stdscr);
        for (const ScreenRow& row : KeyHelpRows(width, height)) {
            mvwaddnstr(stdscr, row.row, 0, row.text.c_str(), static_cast<int>(row.text.size()));
        }
        wrefresh(stdscr);
        int ch = ERR;
        while (ch == ERR && QuitSignals::Caught() == 0 && !ResizeWatch::Changed()) {
            ch = wgetch(stdscr);
        }
        if (QuitSignals::Caught() != 0) return QuitSignals::Caught();
        if (ch == ERR) {
            ApplyTerminalSize();
            continue;
        }
        if (ch == 27) (void)AfterEscape(pad);
        return 0;
    }
}

// A key as one step of the session's history, or Undo or Redo of one.
void PerformKey(const KeyAction& action, Session& session) {
    switch (action.kind) {
        case KeyActionKind::Undo: session.history.Undo(session.calc); break;
        case KeyActionKind::Redo: session.history.Redo(session.calc); break;
        default:
            session.history.Step(session.calc, [&] { session.calc.KeyboardAction(action); });
            break;
    }
}

}  // namespace

std::optional<InteractiveEnd> RunKeyMode(Session& session) {
    // Before the library starts: it then neither reads the terminal's size
    // from the environment or the terminal nor watches for changes itself.
    ResizeWatch resizes;
    use_env(FALSE);
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return std::nullopt;
    set_term(screen);
    ApplyTerminalSize();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(kEscapeDelayMilliseconds);
    curs_set(1);
    wtimeout(stdscr, kSignalPollMilliseconds);
    const NumericPadCodes pad = LookUpNumericPad();
    // Read now: the terminal's description goes with the screen.
    const std::string pasteOff = TerminalString("BD", kPasteOff);
    WriteToTerminal(TerminalString("BE", kPasteOn));

    InteractiveEnd end;
    std::vector<std::string> shown;
    Draw(session, shown);
    while (true) {
        if (ResizeWatch::Changed()) {
            ApplyTerminalSize();
            Draw(session, shown);
        }
        const int ch = wgetch(stdscr);
        end.signal = QuitSignals::Caught();
        if (end.signal != 0) break;
        if (ch == ERR || ch == KEY_RESIZE) continue;
        if (ch == '?' || ch == KEY_F(1)) {
            end.signal = ShowHelp(pad);
            if (end.signal != 0) break;
            shown.clear();  // every row is drawn again, whole
            Draw(session, shown);
            continue;
        }
        const KeyInput input =
            ch == 27 ? AfterEscape(pad) : KeyInput{MapTerminalKey(ch, pad), false, {}};
        if (input.key.kind == TerminalKey::Kind::Quit) {
            // Without bracketed paste, the rest of a paste that held the quit key.
            DiscardPendingInput();
            break;
        }
        if (input.pasted) {
            session.history.Step(session.calc,
                                 [&] { session.calc.PasteText(FromUtf8(input.text)); });
        } else if (input.key.kind == TerminalKey::Kind::Key) {
            PerformKey(input.key.action, session);
        }
        Draw(session, shown);
    }
    endwin();
    delscreen(screen);
    WriteToTerminal(pasteOff.c_str());
    return end;
}

}  // namespace rpn::cli
