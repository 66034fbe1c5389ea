#include "cli/terminal/interactive.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "cli/lasting_state.h"
#include "cli/terminal/key_mode.h"
#include "cli/terminal/line_mode.h"
#include "cli/terminal/quit_signals.h"
#include "persistence/trail_file.h"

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

}  // namespace

int PrintTrail() {
    const std::string path = TrailFilePath(kTrailProgram);
    if (path.empty()) {
        std::cerr << "rpn-cli: no home folder is known, so there is no trail file\n";
        return 1;
    }
    Trail trail;
    const TrailFileLoad load = LoadTrailFile(path, trail);
    if (!load.message.empty()) {
        std::cerr << "rpn-cli: " << load.message << "\n";
        return 1;
    }
    std::cout << TrailText(trail) << std::flush;
    return 0;
}

int RunInteractive(const Options& options) {
    const std::string statePath = options.statePath.value_or(DefaultStatePath());
    Session session;
    if (statePath.empty()) {
        std::cerr << "rpn-cli: no home folder is known, so the state is not kept after this run\n";
    } else if (auto loaded = LoadLastingState(statePath, session.calc); !loaded) {
        std::cerr << "rpn-cli: cannot load " << loaded.reason << "\n"
                  << "rpn-cli: the file is left as it is; move it away, or name another with "
                     "--state FILE\n";
        return 1;
    }
    if (!options.loadPath.empty()) {
        if (auto loaded = LoadStateFile(options.loadPath, session.calc); !loaded) {
            std::cerr << "rpn-cli: cannot load " << loaded.reason << "\n";
            return 1;
        }
    }

    // The trail of earlier runs; one that cannot be read is said once and the
    // run starts with an empty trail.
    std::string trailPath = TrailFilePath(kTrailProgram);
    if (!trailPath.empty()) {
        const TrailFileLoad trail = LoadTrailFile(trailPath, session.trail);
        if (!trail.message.empty()) std::cerr << "rpn-cli: " << trail.message << "\n";
        if (!trail.saveAtEnd) trailPath.clear();
    }
    session.calc.AttachTrail(&session.trail);

    // Held through the saves too: a second signal then cannot stop a save halfway.
    QuitSignals signals;
    std::optional<InteractiveEnd> keys;
    if (!options.lines && CanDrawScreens()) keys = RunKeyMode(session);
    const std::string folder = StateFolder();
    const InteractiveEnd end =
        keys ? *keys : RunLineMode(session, folder.empty() ? "" : folder + "/history");

    int status = end.failed ? 1 : 0;
    if (!statePath.empty()) {
        if (auto saved = SaveLastingState(statePath, session.calc); !saved) {
            std::cerr << "rpn-cli: cannot save " << saved.reason << "\n";
            status = 1;
        }
    }
    if (!trailPath.empty()) {
        if (const std::string error = SaveTrailFile(trailPath, session.trail); !error.empty()) {
            std::cerr << "rpn-cli: " << error << "\n";
            status = 1;
        }
    }
    if (!options.savePath.empty()) {
        if (auto saved = SaveStateFile(options.savePath, session.calc); !saved) {
            std::cerr << "rpn-cli: cannot save " << saved.reason << "\n";
            status = 1;
        }
    }
    if (const int signal = end.signal != 0 ? end.signal : QuitSignals::Caught(); signal != 0) {
        EndBySignal(signal);
    }
    return status;
}

}  // namespace rpn::cli
