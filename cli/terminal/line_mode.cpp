#include "cli/terminal/line_mode.h"

#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/lasting_state.h"
#include "cli/terminal/completion.h"
#include "cli/terminal/quit_signals.h"
#include "cli/terminal_view.h"

namespace rpn::cli {

namespace {

// How long a wait for input lasts before the loop looks for a quitting signal.
constexpr int kSignalPollMilliseconds = 100;
constexpr int kHistoryLines = 1000;

const char* Prompt(EditLine*) { return "> "; }

// The editor's source of characters. Reading here rather than in the editor
// lets a quitting signal end the line at once: it reads as the end of input.
int ReadCharacter(EditLine*, wchar_t* out) {
    std::mbstate_t state{};
    while (QuitSignals::Caught() == 0) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&input, 1, kSignalPollMilliseconds);
        if (ready < 0 && errno != EINTR) return -1;
        if (ready <= 0) continue;
        char byte = 0;
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return -1;
        }
        wchar_t wide = 0;
        const size_t used = std::mbrtowc(&wide, &byte, 1, &state);
        if (used == static_cast<size_t>(-2)) continue;  // more bytes of one character
        if (used == static_cast<size_t>(-1)) {
            state = {};
            wide = L'\uFFFD';
        }
        *out = wide;
        return 1;
    }
    return 0;
}

unsigned char CompleteWord(EditLine* editor, int) {
    const LineInfo* line = el_line(editor);
    std::string_view before(line->buffer, static_cast<size_t>(line->cursor - line->buffer));
    const size_t blank = before.find_last_of(" \t");
    const std::string_view word =
        blank == std::string_view::npos ? before : before.substr(blank + 1);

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

// Written beside the file and renamed into place, so that a run stopped while
// saving never leaves half a history.
void SaveHistory(History* history, const std::string& path) {
    if (FileResult made = MakeFolder(std::filesystem::path(path).parent_path()); !made) {
        std::cerr << "rpn-cli: cannot keep the line history: " << made.reason << "\n";
        return;
    }
    HistEvent event;
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    std::error_code error;
    if (::history(history, &event, H_SAVE, temporary.c_str()) < 0) {
        std::cerr << "rpn-cli: cannot keep the line history in " << path << "\n";
        std::filesystem::remove(temporary, error);
        return;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::cerr << "rpn-cli: cannot keep the line history in " << path << ": " << error.message()
                  << "\n";
        std::filesystem::remove(temporary, error);
    }
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == line.npos; }

}  // namespace

InteractiveEnd RunLineMode(Session& session, const std::string& historyPath) {
    // The editor reads characters in the user's encoding; numbers are still
    // formatted in the C locale, since only LC_CTYPE changes.
    std::setlocale(LC_CTYPE, "");

    History* history = ::history_init();
    HistEvent event;
    ::history(history, &event, H_SETSIZE, kHistoryLines);
    ::history(history, &event, H_SETUNIQUE, 1);
    if (!historyPath.empty()) ::history(history, &event, H_LOAD, historyPath.c_str());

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
    while (const char* text = el_gets(editor, &count)) {
        const std::string line(text, static_cast<size_t>(count));
        if (!IsBlank(line)) {
            std::string entry = line;
            if (entry.ends_with('\n')) entry.pop_back();
            ::history(history, &event, H_ENTER, entry.c_str());
        }
        const std::vector<std::string> words = SplitWords(line);
        if (words.size() == 1 && (words[0] == "quit" || words[0] == "exit")) break;
        std::string unknown;
        const auto actions = ParseTokens(words, unknown);
        if (!actions) {
            std::cerr << "rpn-cli: unknown token '" << unknown << "'\n";
            continue;
        }
        for (const auto& action : *actions) Perform(action, session);
        if (session.clipboard) std::cout << "  clipboard: " << *session.clipboard << "\n";
        std::cout << TerminalDisplay(session.calc) << std::flush;
    }
    std::cout << "\n";

    el_end(editor);
    if (!historyPath.empty()) SaveHistory(history, historyPath);
    ::history_end(history);
    return InteractiveEnd{QuitSignals::Caught()};
}

}  // namespace rpn::cli
