#include "cli/terminal/key_mode.h"

#include <curses.h>
#include <term.h>

#include <cstdio>

#include "cli/terminal/key_map.h"
#include "cli/terminal/key_screen.h"
#include "cli/terminal/quit_signals.h"
#include "engine/display_reading.h"

namespace rpn::cli {

namespace {

// How long a wait for a key lasts before the loop looks for a quitting signal.
constexpr int kSignalPollMilliseconds = 100;
// A lone Escape is told from the start of a key's sequence by this pause.
constexpr int kEscapeDelayMilliseconds = 25;

// The code the curses library gives a key that the terminal's description
// names by the extended capability `name`, 0 when it names none.
int ExtendedKeyCode(const char* name) {
    char* sequence = tigetstr(name);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return 0;
    const int code = key_defined(sequence);
    return code > 0 ? code : 0;
}

NumericPadCodes LookUpNumericPad() {
    return NumericPadCodes{ExtendedKeyCode("kpADD"), ExtendedKeyCode("kpSUB"),
                           ExtendedKeyCode("kpMUL"), ExtendedKeyCode("kpDIV"),
                           ExtendedKeyCode("kpDOT"), ExtendedKeyCode("kpZRO")};
}

void Draw(const Session& session) {
    int height = 0;
    int width = 0;
    getmaxyx(stdscr, height, width);
    werase(stdscr);
    for (const ScreenRow& row :
         KeyScreenRows(session.calc, DisplayReading(session.calc), width, height)) {
        if (row.mainLine) wattron(stdscr, A_BOLD);
        mvwaddnstr(stdscr, row.row, 0, row.text.c_str(), static_cast<int>(row.text.size()));
        if (row.mainLine) wattroff(stdscr, A_BOLD);
    }
    wrefresh(stdscr);
}

// An Escape read alone is the Escape key. Followed at once by "[" or "O", it
// starts a key's sequence that the terminal's description does not name: its
// characters are taken here so that they never act as keys, and the numeric
// pad's SS3 sequences are still understood.
TerminalKey AfterEscape() {
    nodelay(stdscr, TRUE);
    TerminalKey key = MapTerminalKey(27, {});
    const int next = wgetch(stdscr);
    if (next == 'O') {
        key = MapNumericPadFinal(wgetch(stdscr));
    } else if (next == '[') {
        // Parameters and intermediates up to the final character.
        int ch = wgetch(stdscr);
        while (ch != ERR && (ch < 0x40 || ch > 0x7E)) ch = wgetch(stdscr);
        key = {};
    } else if (next != ERR) {
        ungetch(next);  // Alt with a key, or keys typed fast: Escape, then that key
    }
    wtimeout(stdscr, kSignalPollMilliseconds);
    return key;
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
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return std::nullopt;
    set_term(screen);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(kEscapeDelayMilliseconds);
    curs_set(0);
    wtimeout(stdscr, kSignalPollMilliseconds);
    const NumericPadCodes pad = LookUpNumericPad();

    InteractiveEnd end;
    Draw(session);
    while (true) {
        const int ch = wgetch(stdscr);
        end.signal = QuitSignals::Caught();
        if (end.signal != 0) break;
        if (ch == ERR) continue;
        if (ch == KEY_RESIZE) {
            Draw(session);
            continue;
        }
        const TerminalKey key = ch == 27 ? AfterEscape() : MapTerminalKey(ch, pad);
        if (key.kind == TerminalKey::Kind::Quit) break;
        if (key.kind == TerminalKey::Kind::Key) PerformKey(key.action, session);
        Draw(session);
    }
    endwin();
    delscreen(screen);
    return end;
}

}  // namespace rpn::cli
