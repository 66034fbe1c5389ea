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
#include "persistence/trail_file.h"
#include "engine/translation.h"

namespace rpn::cli {

namespace {

// The folder under the state home that keeps the interactive trail.
constexpr const char* kTrailProgram = "rpn-cli";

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
    std::cerr << "rpn-cli: " << ScreenText(Fill(Tr("another rpn-cli session is using %1."), {path}))
              << "\n"
              // TRANSLATORS: the answers stay the letters w and q and the Enter key.
              << ScreenText(
                     Tr("Wait until it ends (w), go on without saving (Enter), or quit (q)? "))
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
    std::cerr << "rpn-cli: "
              << ScreenText(Tr("waiting for the other session to end (Ctrl+C stops)")) << "\n"
              << std::flush;
    while (true) {
        FileLock lock = LockLastingState(path, std::chrono::seconds(1));
        if (lock.Result() != FileLock::Outcome::kBusy) return lock;
    }
}

}  // namespace

int PrintTrail() {
    const std::string path = TrailFilePath(kTrailProgram);
    if (path.empty()) {
        std::cerr << "rpn-cli: "
                  << ScreenText(Tr("no home folder is known, so there is no trail file")) << "\n";
        return 1;
    }
    Trail trail;
    // Only shown: a damaged file stays for the session that keeps the trail.
    const TrailFileLoad load = LoadTrailFile(path, trail, TrailAccess::kReadOnly);
    if (!load.message.empty()) {
        std::cerr << "rpn-cli: " << ScreenText(load.message) << "\n";
        return 1;
    }
    // Written by this program, but a file anyone could have edited: what
    // reaches the terminal holds no control.
    std::cout << ScreenTextLines(TrailText(trail)) << std::flush;
    return 0;
}

int RunInteractive(const Options& options) {
    const std::string statePath = options.statePath.value_or(DefaultStatePath());
    Session session;
    session.programs.maxSteps = options.maxSteps;
    session.stopRequested = [] { return QuitSignals::Caught() != 0; };
    for (const std::string& file : options.programFiles) {
        if (const std::string problem = session.programs.Library().AddFile(file);
            !problem.empty()) {
            std::cerr << "rpn-cli: " << ScreenText(problem) << "\n";
            return 2;
        }
    }
    // Held for the whole session: a second session or a script run never
    // writes the file in between, and this one never overwrites theirs.
    std::optional<FileLock> lock;
    bool keepState = !statePath.empty();
    if (statePath.empty()) {
        std::cerr << "rpn-cli: "
                  << ScreenText(
                         Tr("no home folder is known, so the state is not kept after this run"))
                  << "\n";
    } else {
        lock = LockLastingState(statePath, std::chrono::milliseconds(0));
        if (lock->Result() == FileLock::Outcome::kBusy) {
            switch (AskAboutHeldState(statePath)) {
                case HeldStateAnswer::kQuit: return 0;
                case HeldStateAnswer::kWait: lock = WaitForState(statePath); break;
                case HeldStateAnswer::kGoOnWithoutSaving: break;
            }
        }
        if (!lock->Notice().empty()) std::cerr << "rpn-cli: " << ScreenText(lock->Notice()) << "\n";
        if (!lock->MayWrite()) {
            keepState = false;
            std::string why = Fill(Tr("it cannot be locked: %1"), {lock->Reason()});
            if (lock->Result() == FileLock::Outcome::kBusy)
                why = Tr("another rpn-cli session is using it");
            if (lock->Result() == FileLock::Outcome::kForeign) why = lock->Reason();
            std::cerr << "rpn-cli: "
                      << ScreenText(Fill(Tr("%1: %2; this session shows it but does not save it"),
                                         {statePath, why}))
                      << "\n";
        }
        if (auto loaded = LoadLastingState(statePath, session.calc); !loaded) {
            std::cerr << "rpn-cli: " << ScreenText(Fill(Tr("cannot load %1"), {loaded.reason}))
                      << "\nrpn-cli: "
                      << ScreenText(Tr("the file is left as it is; move it away, or name another "
                                       "with --state FILE"))
                      << "\n";
            return 1;
        }
    }
    if (!options.loadPath.empty()) {
        if (auto loaded = LoadStateFile(options.loadPath, session.calc); !loaded) {
            std::cerr << "rpn-cli: " << ScreenText(Fill(Tr("cannot load %1"), {loaded.reason}))
                      << "\n";
            return 1;
        }
    }

    // The trail of earlier runs; one that cannot be read is said once and the
    // run starts with an empty trail. A session that keeps no state keeps no
    // trail or history either: it shows them and writes nothing, so that the
    // session holding the files finds them as it left them.
    const std::string trailPath = TrailFilePath(kTrailProgram);
    std::optional<FileLock> trailLock;
    bool keepTrail = false;
    if (!trailPath.empty()) {
        if (keepState) {
            trailLock = LockTrailFile(trailPath);
            keepTrail = trailLock->MayWrite();
            if (!trailLock->Notice().empty())
                std::cerr << "rpn-cli: " << ScreenText(trailLock->Notice()) << "\n";
            if (!keepTrail) {
                const std::string why = trailLock->Result() == FileLock::Outcome::kBusy
                                            ? Tr("another rpn-cli session is using it")
                                            : trailLock->Reason();
                std::cerr << "rpn-cli: "
                          << ScreenText(Fill(Tr("%1: %2; this session does not save the trail"),
                                             {trailPath, why}))
                          << "\n";
            }
        }
        const TrailFileLoad trail = LoadTrailFile(
            trailPath, session.trail, keepTrail ? TrailAccess::kKept : TrailAccess::kReadOnly);
        if (!trail.message.empty()) std::cerr << "rpn-cli: " << ScreenText(trail.message) << "\n";
        if (!trail.saveAtEnd) keepTrail = false;
        if (keepTrail) trailLock->NoteWritten();  // a damaged file was moved aside by this run
    }
    session.calc.AttachTrail(&session.trail);

    // Held through the saves too: a second signal then cannot stop a save halfway.
    QuitSignals signals;
    std::vector<uint8_t> saved = EncodeStateFile(session.calc);
    bool saveFailed = false;
    // Each save first checks that no other run wrote the file meanwhile (its
    // lock file removed by a cleaner); one that did ends this session's saves.
    const auto saveState = [&]() -> FileResult {
        if (!lock->Confirm(std::chrono::seconds(2))) {
            keepState = false;
            return FileResult{false, Fill(Tr("%1: another run saved it while this session held "
                                             "it; this session no longer saves it"),
                                          {statePath})};
        }
        FileResult result = SaveLastingState(statePath, session.calc);
        if (result) lock->NoteWritten();
        return result;
    };
    // The key mode saves before a draw that may block (a terminal stopped by
    // Ctrl+S), so that a quitting signal meanwhile loses nothing.
    const auto saveNow = [&]() -> bool {
        if (!keepState) return true;
        std::vector<uint8_t> bytes = EncodeStateFile(session.calc);
        if (bytes == saved) return true;
        if (!saveState()) return false;
        saved = std::move(bytes);
        return true;
    };
    std::optional<InteractiveEnd> keys;
    if (!options.lines && CanDrawScreens()) keys = RunKeyMode(session, saveNow);
    const std::string folder = StateFolder();
    const InteractiveEnd end =
        keys ? *keys : RunLineMode(session, folder.empty() ? "" : folder + "/history", keepState);

    int status = end.failed ? 1 : 0;
    if (keepState) {
        if (auto result = saveState(); !result) {
            std::cerr << "rpn-cli: " << ScreenText(Fill(Tr("cannot save %1"), {result.reason}))
                      << "\n";
            saveFailed = true;
        }
    } else if (!statePath.empty()) {
        std::cerr << "rpn-cli: "
                  << ScreenText(Fill(Tr("%1 was not saved, as another session holds it or it "
                                        "cannot be locked"),
                                     {statePath}))
                  << "\n";
        saveFailed = true;
    }
    if (keepTrail) {
        if (const std::string error = SaveTrailFile(trailPath, session.trail, *trailLock);
            !error.empty()) {
            std::cerr << "rpn-cli: " << ScreenText(error) << "\n";
            status = 1;
        }
    }
    if (!options.savePath.empty()) {
        if (auto result = SaveStateFile(options.savePath, session.calc); !result) {
            std::cerr << "rpn-cli: " << ScreenText(Fill(Tr("cannot save %1"), {result.reason}))
                      << "\n";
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
