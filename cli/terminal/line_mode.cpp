#include "cli/terminal/line_mode.h"

#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <new>
#include <optional>
#include <utility>

#include "cli/line_input.h"
#include "cli/screen_text.h"
#include "cli/terminal/completion.h"
#include "cli/terminal/line_history.h"
#include "cli/terminal/quit_signals.h"
#include "cli/terminal_view.h"
#include "cli/token_stream.h"
#include "engine/translation.h"

namespace rpn::cli {

namespace {

// How long a wait for input lasts before the loop looks for a quitting signal.
constexpr int kSignalPollMilliseconds = 100;
constexpr int kHistoryLines = 1000;

const char* Prompt(EditLine*) { return "> "; }

// Bytes read from standard input and not yet handed to the editor.
struct InputBuffer {
    char bytes[4096];
    size_t start = 0;
    size_t end = 0;
};
InputBuffer input;
// Characters handed to the editor since the last line end; a line that runs
// past the bound is cut there, the rest of it dropped as it comes, and the
// line refused when it is entered.
size_t lineCharacters = 0;
bool lineTooLong = false;

bool IsLineEnd(char byte) { return byte == '\n' || byte == '\r'; }

// The next byte of standard input: 1, 0 at its end, -1 on a failure or a
// quitting signal.
int ReadByte(char& byte) {
    while (input.start == input.end) {
        if (QuitSignals::Caught() != 0) return -1;
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        const int count = ::poll(&ready, 1, kSignalPollMilliseconds);
        if (count < 0 && errno != EINTR) return -1;
        if (count <= 0) continue;
        const ssize_t got = ::read(STDIN_FILENO, input.bytes, sizeof input.bytes);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return -1;
        }
        input.start = 0;
        input.end = static_cast<size_t>(got);
    }
    byte = input.bytes[input.start++];
    return 1;
}

// The editor's source of characters. Reading here rather than in the editor
// lets a quitting signal end the line at once: it reads as the end of input.
int ReadCharacter(EditLine*, wchar_t* out) {
    std::mbstate_t state{};
    while (true) {
        char byte = 0;
        const int got = ReadByte(byte);
        if (got < 0) return QuitSignals::Caught() != 0 ? 0 : -1;
        if (got == 0) return 0;
        if (lineCharacters >= kMaxInputBytes && !IsLineEnd(byte)) {
            lineTooLong = true;
            continue;
        }
        wchar_t wide = 0;
        const size_t used = std::mbrtowc(&wide, &byte, 1, &state);
        if (used == static_cast<size_t>(-2)) continue;  // more bytes of one character
        if (used == static_cast<size_t>(-1)) {
            state = {};
            wide = L'\uFFFD';
        }
        lineCharacters = IsLineEnd(byte) ? 0 : lineCharacters + 1;
        *out = wide;
        return 1;
    }
}

// The editor's wide characters as UTF-8, every one of them: a NUL stays a
// byte of the line, for the line's check to refuse, rather than ending it.
std::string Utf8Line(const wchar_t* text, int count) {
    std::string line;
    line.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto c = static_cast<char32_t>(text[i]);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        AppendUtf8(line, c);
    }
    return line;
}

unsigned char CompleteWord(EditLine* editor, int) {
    // The wide view of the line, whose cursor is an index into its own buffer
    // even when the line holds a NUL.
    const LineInfoW* line = el_wline(editor);
    const std::string before =
        Utf8Line(line->buffer, static_cast<int>(line->cursor - line->buffer));
    const size_t blank = before.find_last_of(" \t");
    const std::string_view word = blank == std::string::npos
                                      ? std::string_view(before)
                                      : std::string_view(before).substr(blank + 1);

    const Completion completion = CompleteToken(word);
    if (completion.choices.empty()) return CC_ERROR;
    if (!completion.insert.empty()) {
        if (el_insertstr(editor, completion.insert.c_str()) != 0) return CC_ERROR;
        return CC_REFRESH;
    }
    std::string list = "\n";
    for (const std::string& choice : completion.choices) list += choice + "  ";
    std::cout << list << "\n" << std::flush;
    return CC_REDISPLAY;
}

}  // namespace

InteractiveEnd RunLineMode(Session& session, const std::string& historyPath, bool keepFiles) {
    // The editor reads characters in the user's encoding; numbers are still
    // formatted in the C locale, since only LC_CTYPE changes.
    std::setlocale(LC_CTYPE, "");

    History* history = ::history_init();
    HistEvent event;
    ::history(history, &event, H_SETSIZE, kHistoryLines);
    ::history(history, &event, H_SETUNIQUE, 1);
    // Held from the load to the end: a second session, or one that keeps
    // nothing, reads the history but never writes over the lines of the first.
    std::optional<FileLock> historyLock;
    bool keepHistory = false;
    if (!historyPath.empty()) {
        if (keepFiles) {
            historyLock = LockHistory(historyPath);
            keepHistory = historyLock->MayWrite();
        }
        keepHistory = LoadHistory(history, historyPath, keepHistory) && keepHistory;
        if (keepHistory) historyLock->NoteWritten();  // a damaged file was moved aside by this run
    }

    EditLine* editor = el_init("rpn-cli", stdin, stdout, stderr);
    el_set(editor, EL_EDITOR, "emacs");
    el_set(editor, EL_PROMPT, Prompt);
    el_set(editor, EL_HIST, ::history, history);
    el_set(editor, EL_GETCFN, ReadCharacter);
    el_set(editor, EL_ADDFN, "rpn-complete", "Complete a token name", CompleteWord);
    el_set(editor, EL_BIND, "^I", "rpn-complete", nullptr);
    el_source(editor, nullptr);  // the user's own bindings in ~/.editrc

    std::cout << TerminalDisplay(session.calc) << std::flush;
    int count = 0;
    // The wide interface: its count is the length of the buffer it returns,
    // which the narrow one's is not once a line holds a NUL.
    while (const wchar_t* text = el_wgets(editor, &count)) {
        try {
            if (std::exchange(lineTooLong, false)) {
                std::cerr << "rpn-cli: "
                          << ScreenText(
                                 Fill(Tr("the line is longer than %1 bytes; nothing was done"),
                                      {std::to_string(kMaxInputBytes)}))
                          << "\n"
                          << std::flush;
                continue;
            }
            const std::string line = Utf8Line(text, count);
            if (WorthKeeping(line)) {
                std::string entry = line;
                if (entry.ends_with('\n')) entry.pop_back();
                ::history(history, &event, H_ENTER, entry.c_str());
            }
            const LineOutcome outcome = PerformLine(line, session);
            if (outcome.kind == LineOutcome::Kind::Quit) break;
            if (outcome.kind == LineOutcome::Kind::Refused) {
                std::cerr << outcome.message << "\n" << std::flush;
                continue;
            }
            std::cout << outcome.output << std::flush;
        } catch (const std::bad_alloc&) {
            // The session ends as by Ctrl+D, so its state and history are saved.
            std::cerr << "rpn-cli: " << ScreenText(Tr("out of memory; the session ends")) << "\n"
                      << std::flush;
            break;
        }
    }
    std::cout << "\n";

    el_end(editor);
    InteractiveEnd end{QuitSignals::Caught()};
    if (keepHistory && !SaveHistory(history, historyPath, *historyLock)) end.failed = true;
    ::history_end(history);
    return end;
}

}  // namespace rpn::cli
