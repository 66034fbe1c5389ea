#include "cli/terminal/key_mode.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/screen_text.h"
#include "cli/terminal/continue_watch.h"
#include "cli/terminal/key_help.h"
#include "cli/terminal/key_map.h"
#include "cli/terminal/key_screen.h"
#include "cli/trail_rows.h"
#include "cli/terminal/pending_input.h"
#include "cli/terminal/program_prompt.h"
#include "cli/terminal/quit_signals.h"
#include "cli/terminal/suspend_key.h"
#include "cli/terminal/terminal_size.h"
#include "cli/token_stream.h"
#include "engine/display_reading.h"
#include "engine/key_tokens.h"
#include "engine/translation.h"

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
// A longer paste is refused whole: Paste reads one number, and no number
// takes this much.
constexpr size_t kMaxPasteBytes = kMaxInputBytes;
constexpr size_t kDrainBytes = 64 * 1024;
constexpr size_t kMaxKeysGivenBack = 64;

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

// Whether a write to the terminal would go through now; not when its output
// is stopped (Ctrl+S) or it has stopped reading.
bool OutputWritable() {
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&output, 1, 0) > 0 && (output.revents & POLLOUT) != 0;
}

// Sets again what a shell may have changed while the key mode was stopped
// (Ctrl+Z) or what a terminal may forget on a resize: the modes and
// bracketed paste. Only between draws, when nothing of the library's waits.
void SetTerminalModesAgain(const char* pasteOn) {
    reset_prog_mode();
    WriteToTerminal(pasteOn);
    clearok(curscr, TRUE);
}

// The newest trail lines in the rows left free between the display's rows at
// the top and the key rows at the bottom, one blank row apart from the
// display, newest last; none when the terminal has no such rows.
std::vector<ScreenRow> TrailScreenRows(const Trail& trail, const std::vector<ScreenRow>& screen,
                                       int width, int height, const NumberPresentation& numbers) {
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
        rows.push_back({row++, TrailRow(trail[i], width, numbers), false});
    }
    return rows;
}

// Draws the screen and leaves the cursor at the end of the line of words
// below the main line, where a braille display or a screen reader that
// follows the cursor finds the value and a pending shift or prefix.
// `shown` holds the rows as last drawn: a row that changed is written whole,
// not only its changed cells, so that what a screen reader hears of it is the
// whole new text rather than the digits that differ.
// `notice`, when there is one, stands in place of the words until the next
// key: what became of a paste.
void Draw(const Session& session, const NumberPresentation& numbers, const std::string& notice,
          std::vector<std::string>& shown) {
    int height = 0;
    int width = 0;
    getmaxyx(stdscr, height, width);
    werase(stdscr);
    std::vector<std::string> rows(static_cast<size_t>(std::max(height, 0)));
    int cursorRow = 0;
    int cursorColumn = 0;
    std::vector<ScreenRow> screen = KeyScreenRows(
        session.calc, notice.empty() ? DisplayWords(session.calc) : notice, width, height, numbers);
    for (ScreenRow& row : TrailScreenRows(session.trail, screen, width, height, numbers)) {
        screen.push_back(std::move(row));
    }
    for (const ScreenRow& row : screen) {
        if (row.mainLine) wattron(stdscr, A_BOLD);
        mvwaddnstr(stdscr, row.row, 0, row.text.c_str(), static_cast<int>(row.text.size()));
        if (row.mainLine) wattroff(stdscr, A_BOLD);
        if (row.cursor) {
            cursorRow = row.row;
            cursorColumn = std::min(static_cast<int>(Columns(row.text)), width - 1);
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
    std::optional<std::string> text;  // nullopt for a paste refused as too long
};

// The rest of a paste too long to take, read straight from the terminal in
// large blocks up to the end marker (or a pause), so that megabytes pass in
// moments rather than a key's worth of work per byte. `tail` holds the last
// bytes read so far.
void DrainPaste(std::string tail) {
    std::vector<char> block(kDrainBytes);
    while (QuitSignals::Caught() == 0) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, kPastePauseMilliseconds) <= 0) return;
        const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
        if (got <= 0) return;
        tail.append(block.data(), static_cast<size_t>(got));
        if (const size_t end = tail.find(kPasteEnd); end != std::string::npos) {
            // Keys typed after the paste came in the same block: give them
            // back to the library, last first, for the loop to read; its
            // queue holds a person's burst of keys, not more.
            const std::string_view after =
                std::string_view(tail).substr(end + kPasteEnd.size(), kMaxKeysGivenBack);
            for (auto byte = after.rbegin(); byte != after.rend(); ++byte)
                ungetch(static_cast<unsigned char>(*byte));
            return;
        }
        tail.erase(0, tail.size() - std::min(tail.size(), kPasteEnd.size() - 1));
    }
}

// The text of a bracketed paste, read up to its end marker; nullopt for one
// longer than kMaxPasteBytes, which is taken and dropped whole. Its bytes are
// never keys, whatever they hold (a "q", an Escape, a newline).
std::optional<std::string> ReadPaste() {
    wtimeout(stdscr, kPastePauseMilliseconds);
    std::string text;
    while (QuitSignals::Caught() == 0) {
        const int ch = wgetch(stdscr);
        if (ch == ERR) break;               // a pause: the paste is taken as ended
        if (ch < 0 || ch > 0xFF) continue;  // a key code the library made of pasted bytes
        text.push_back(static_cast<char>(ch));
        if (text.ends_with(kPasteEnd)) {
            text.resize(text.size() - kPasteEnd.size());
            return text;
        }
        if (text.size() > kMaxPasteBytes + kPasteEnd.size()) {
            DrainPaste(text.substr(text.size() - kPasteEnd.size()));
            return std::nullopt;
        }
    }
    if (text.size() > kMaxPasteBytes) return std::nullopt;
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

// The lines a help key scrolls by; 0 for a key that leaves the help.
int HelpScrollStep(int ch, int height) {
    const int page = std::max(height - 3, 1);
    switch (ch) {
        case KEY_UP: return -1;
        case KEY_DOWN: return 1;
        case KEY_PPAGE: return -page;
        case KEY_NPAGE: return page;
        case KEY_HOME: return -KeyHelpLineCount();
        case KEY_END: return KeyHelpLineCount();
        default: return 0;
    }
}

// Shows the help screen until a key other than the scrolling ones comes,
// which is taken and does nothing else; a paste is taken whole, so none of
// its text acts as keys afterwards. The cursor rests at the end of the first
// key line shown, so that a reader following it hears each line scrolled in.
// Returns a quitting signal that came meanwhile, else 0.
int ShowHelp(const NumericPadCodes& pad) {
    int first = 0;
    while (true) {
        int height = 0;
        int width = 0;
        getmaxyx(stdscr, height, width);
        werase(stdscr);
        int cursorColumn = 0;
        for (const ScreenRow& row : KeyHelpRows(width, height, first)) {
            mvwaddnstr(stdscr, row.row, 0, row.text.c_str(), static_cast<int>(row.text.size()));
            if (row.row == 1) {
                std::string text = row.text;
                text.erase(text.find_last_not_of(' ') + 1);
                cursorColumn = std::min(static_cast<int>(text.size()), width - 1);
            }
        }
        wmove(stdscr, height > 2 ? 1 : 0, cursorColumn);
        {
            const BlockingDraw drawing(false);
            wrefresh(stdscr);
        }
        int ch = ERR;
        while (ch == ERR && QuitSignals::Caught() == 0 && !ResizeWatch::Changed()) {
            ch = wgetch(stdscr);
        }
        if (QuitSignals::Caught() != 0) return QuitSignals::Caught();
        if (ch == ERR) {
            ApplyTerminalSize();
            continue;
        }
        if (const int step = HelpScrollStep(ch, height); step != 0) {
            first = ScrolledKeyHelp(first, step, height);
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

// Steps of a program run between two looks at the keyboard: a few
// milliseconds of work, so Escape interrupts well within a fifth of a second.
constexpr uint64_t kProgramSliceSteps = 2048;

// Runs the go just begun in slices, looking between them for Escape (which
// interrupts it) and a quitting signal (which interrupts it and then ends
// the key mode). Other keys typed meanwhile are given back afterwards, up to
// a burst's worth. Returns what the line of words shows after it: "" when
// the program ended, else the runner's message.
std::string RunProgramInSlices(ProgramShelf& programs) {
    std::vector<int> typed;
    RunOutcome outcome;
    nodelay(stdscr, TRUE);
    do {
        for (int ch = wgetch(stdscr); ch != ERR; ch = wgetch(stdscr)) {
            if (ch == 27) {
                programs.interrupt = true;
            } else if (typed.size() < kMaxKeysGivenBack) {
                typed.push_back(ch);
            }
        }
        if (QuitSignals::Caught() != 0) programs.interrupt = true;
        outcome = programs.Run(kProgramSliceSteps);
    } while (outcome.status == RunStatus::kRunning);
    wtimeout(stdscr, kSignalPollMilliseconds);
    // Escape ends the run and nothing else: the rest of its sequence, if it
    // was a key's, is dropped with it.
    if (!programs.interrupt)
        for (auto ch = typed.rbegin(); ch != typed.rend(); ++ch) ungetch(*ch);
    if (outcome.status == RunStatus::kFailed || outcome.status == RunStatus::kOutOfSteps) beep();
    return RunEndMessage(outcome);
}

// x: a program's name on the line of words, then its run. Returns a quitting
// signal that came meanwhile, else 0.
int RunProgramByName(Session& session, std::string& notice, const std::function<void()>& draw,
                     const NumericPadCodes& pad) {
    ProgramPrompt prompt;
    while (true) {
        notice = prompt.Text();
        draw();
        int ch = wgetch(stdscr);
        if (QuitSignals::Caught() != 0) return QuitSignals::Caught();
        if (ch == ERR) {
            if (ResizeWatch::Changed()) ApplyTerminalSize();
            continue;
        }
        // A key's sequence or an Alt chord is not part of a name.
        if (ch == 27 && AfterEscape(pad).key.kind != TerminalKey::Kind::Key) continue;
        const ProgramPrompt::Outcome outcome = prompt.Key(ch);
        if (outcome == ProgramPrompt::Outcome::kEditing) continue;
        notice.clear();
        if (outcome == ProgramPrompt::Outcome::kCancel) return 0;
        break;
    }
    if (prompt.Name().empty()) {
        PerformKey(MapTerminalKey('x', pad).action, session);
        return 0;
    }
    // No program's name holds '/', so R/S names the run a STOP paused.
    if (AsciiLower(prompt.Name()) == "r/s") {
        if (!session.programs.Resume(session.calc, session.history)) {
            beep();
            notice = Tr("no program is stopped");
            return 0;
        }
    } else if (const std::string problem =
                   session.programs.Start(prompt.Name(), session.calc, session.history);
               !problem.empty()) {
        beep();
        notice = problem;
        return 0;
    }
    // TRANSLATORS: %1 is "XEQ" and the program's name.
    notice = Fill(Tr("%1 running; Escape interrupts"), {prompt.Text()});
    draw();
    notice = RunProgramInSlices(session.programs);
    return QuitSignals::Caught();
}

}  // namespace

std::optional<InteractiveEnd> RunKeyMode(Session& session, const SaveNow& saveNow) {
    // Before the library starts: it then neither reads the terminal's size
    // from the environment or the terminal nor watches for changes itself.
    ResizeWatch resizes;
    ContinueWatch continues;
    QuitSignals::KeepTerminalModes();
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
    const int suspendKey = ReadSuspendAsKey();
    const NumericPadCodes pad = LookUpNumericPad();
    // Read now: the terminal's description goes with the screen.
    const std::string pasteOff = TerminalString("BD", kPasteOff);
    const std::string pasteOn = TerminalString("BE", kPasteOn);
    WriteToTerminal(pasteOn.c_str());

    // The numbers on the screen, and the pastes, in the person's number format.
    const NumberPresentation numbers = TerminalNumbers(EnvironmentNumberFormat());
    InteractiveEnd end;
    std::vector<std::string> shown;
    std::string notice;
    // A draw that would wait for the terminal comes after a save, so that a
    // quitting signal meanwhile may end the program without losing a key.
    const auto draw = [&] {
        const bool saved = !OutputWritable() && saveNow();
        const BlockingDraw drawing(saved);
        Draw(session, numbers, notice, shown);
    };
    draw();
    while (true) {
        const bool continued = ContinueWatch::Continued();
        if (ResizeWatch::Changed() || continued) {
            SetTerminalModesAgain(pasteOn.c_str());
            ApplyTerminalSize();
            draw();
        }
        const int ch = wgetch(stdscr);
        end.signal = QuitSignals::Caught();
        if (end.signal != 0) break;
        if (ch == ERR || ch == KEY_RESIZE) continue;
        if (ch == suspendKey) {
            SuspendBetweenKeys();
            continue;
        }
        // After F (LN), or with a prefix or the help waiting for its key, x
        // is the calculator's key.
        const Calculator& calc = session.calc;
        if ((ch == 'x' || ch == 'X') && !calc.FunctionMode && calc.SuperMode.empty() &&
            !calc.HelpMode) {
            end.signal = RunProgramByName(session, notice, draw, pad);
            if (end.signal != 0) break;
            draw();
            continue;
        }
        if (ch == '?' || ch == KEY_F(1)) {
            end.signal = ShowHelp(pad);
            if (end.signal != 0) break;
            shown.clear();  // every row is drawn again, whole
            draw();
            continue;
        }
        KeyInput input;
        try {
            input = ch == 27 ? AfterEscape(pad) : KeyInput{MapTerminalKey(ch, pad), false, {}};
        } catch (const std::bad_alloc&) {
            beep();  // the paste could not be held; nothing of it acts
            continue;
        }
        if (input.key.kind == TerminalKey::Kind::Quit) {
            // Without bracketed paste, the rest of a paste that held the quit key.
            DiscardPendingInput();
            break;
        }
        notice.clear();
        if (input.pasted && !input.text) {
            beep();
        } else if (input.pasted) {
            const Text text = FromUtf8(*input.text);
            PastedNumber pasted;
            session.history.Step(session.calc,
                                 [&] { pasted = session.calc.PasteText(text, numbers.Mark()); });
            if (pasted.outcome != PastedNumber::Outcome::kNumber) {
                beep();
                notice = RefusedPasteMessage(text, pasted.outcome);
            }
        } else if (input.key.kind == TerminalKey::Kind::Key) {
            PerformKey(input.key.action, session);
        }
        draw();
    }
    endwin();
    delscreen(screen);
    WriteToTerminal(pasteOff.c_str());
    return end;
}

}  // namespace rpn::cli
