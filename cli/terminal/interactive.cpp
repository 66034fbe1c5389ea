#include "cli/terminal/interactive.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/lasting_state.h"
#include "cli/screen_text.h"
#include "cli/terminal/key_mode.h"
#include "cli/terminal/line_mode.h"
#include "cli/terminal/quit_signals.h"

namespace rpn::cli {

namespace {

// A terminal that can be drawn on in place: both ends are terminals and the
// terminal type says more than "dumb".
bool CanDrawScreens() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    const char* term = std::getenv("TERM");
    return term != nullptr && std::string_view(term) != "" && std::string_view(term) != "dumb";
}

// What to do about a state file that another session holds.
enum class HeldStateAnswer { kWait, kGoOnWithoutSaving, kQuit };

// Asks the person at the terminal; a session without one goes on without
// saving, as does one whose answer is not "w" or "q".
HeldStateAnswer AskAboutHeldState(const std::string& path) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDERR_FILENO))
        return HeldStateAnswer::kGoOnWithoutSaving;
    std::cerr << "rpn-cli: another rpn-cli session is using " << ScreenText(path) << ".\n"
              << "Wait until it ends (w), go on without saving (Enter), or quit (q)? "
              << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return HeldStateAnswer::kQuit;
    const size_t first = answer.find_first_not_of(" \t");
    const char letter = first == std::string::npos ? '\0' : answer[first];
    if (letter == 'q' || letter == 'Q') return HeldStateAnswer::kQuit;
    if (letter == 'w' || letter == 'W') return HeldStateAnswer::kWait;
    return HeldStateAnswer::kGoOnWithoutSaving;
}

// Waits until the other session lets go; Ctrl+C ends the wait, and the
// program, with nothing changed.
FileLock WaitForState(const std::string& path) {
    std::cerr << "rpn-cli: waiting for the other session to end (Ctrl+C stops)\n" << std::flush;
    while (true) {
        FileLock lock = LockLastingState(path, std::chrono::seconds(1));
        if (lock.Result() != FileLock::Outcome::kBusy) return lock;
    }
}

}  // namespace

int RunInteractive(const Options& options) {
    const std::string statePath = options.statePath.value_or(DefaultStatePath());
    Session session;
    // Held for the whole session: a second session or a script run never
    // writes the file in between, and this one never overwrites theirs.
    std::optional<FileLock> lock;
    bool keepState = !statePath.empty();
    if (statePath.empty()) {
        std::cerr << "rpn-cli: no home folder is known, so the state is not kept after this run\n";
    } else {
        lock = LockLastingState(statePath, std::chrono::milliseconds(0));
        if (lock->Result() == FileLock::Outcome::kBusy) {
            switch (AskAboutHeldState(statePath)) {
                case HeldStateAnswer::kQuit: return 0;
                case HeldStateAnswer::kWait: lock = WaitForState(statePath); break;
                case HeldStateAnswer::kGoOnWithoutSaving: break;
            }
        }
        if (!lock->Held()) {
            keepState = false;
            const std::string why = lock->Result() == FileLock::Outcome::kBusy
                                        ? "another rpn-cli session is using it"
                                        : "it cannot be locked: " + lock->Reason();
            std::cerr << "rpn-cli: " << ScreenText(statePath) << ": " << ScreenText(why)
                      << "; this session shows it but does not save it\n";
        }
        if (auto loaded = LoadLastingState(statePath, session.calc); !loaded) {
            std::cerr << "rpn-cli: cannot load " << ScreenText(loaded.reason) << "\n"
                      << "rpn-cli: the file is left as it is; move it away, or name another with "
                         "--state FILE\n";
            return 1;
        }
    }
    if (!options.loadPath.empty()) {
        if (auto loaded = LoadStateFile(options.loadPath, session.calc); !loaded) {
            std::cerr << "rpn-cli: cannot load " << ScreenText(loaded.reason) << "\n";
            return 1;
        }
    }

    // Held through the saves too: a second signal then cannot stop a save halfway.
    QuitSignals signals;
    std::vector<uint8_t> saved = EncodeStateFile(session.calc);
    bool saveFailed = false;
    // The key mode saves before a draw that may block (a terminal stopped by
    // Ctrl+S), so that a quitting signal meanwhile loses nothing.
    const auto saveNow = [&]() -> bool {
        if (!keepState) return true;
        std::vector<uint8_t> bytes = EncodeStateFile(session.calc);
        if (bytes == saved) return true;
        if (!SaveLastingState(statePath, session.calc)) return false;
        saved = std::move(bytes);
        return true;
    };
    std::optional<InteractiveEnd> keys;
    if (!options.lines && CanDrawScreens()) keys = RunKeyMode(session, saveNow);
    const std::string folder = StateFolder();
    const InteractiveEnd end =
        keys ? *keys : RunLineMode(session, folder.empty() ? "" : folder + "/history");

    int status = end.failed ? 1 : 0;
    if (keepState) {
        if (auto result = SaveLastingState(statePath, session.calc); !result) {
            std::cerr << "rpn-cli: cannot save " << ScreenText(result.reason) << "\n";
            saveFailed = true;
        }
    } else if (!statePath.empty()) {
        std::cerr << "rpn-cli: " << ScreenText(statePath)
                  << " was not saved, as another session holds it or it cannot be locked\n";
        saveFailed = true;
    }
    if (!options.savePath.empty()) {
        if (auto result = SaveStateFile(options.savePath, session.calc); !result) {
            std::cerr << "rpn-cli: cannot save " << ScreenText(result.reason) << "\n";
            saveFailed = true;
        }
    }
    if (saveFailed) status = 1;
    if (const int signal = end.signal != 0 ? end.signal : QuitSignals::Caught(); signal != 0) {
        EndBySignal(signal);
    }
    return status;
}

}  // namespace rpn::cli
