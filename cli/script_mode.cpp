#include "cli/script_mode.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <new>
#include <optional>

#include "cli/json_output.h"
#include "cli/lasting_state.h"
#include "cli/screen_text.h"
#include "cli/token_stream.h"
#include "cli/tokens.h"
#include "engine/translation.h"

namespace rpn::cli {

namespace {

// How long a script waits for another run (a key-mode session, a parallel
// script) to let go of its --state file: long enough for any script's run,
// short enough that a session left open fails the script rather than hang it.
constexpr std::chrono::seconds kStateLockWait{10};

// How often a run starts again from a file that another run saved meanwhile.
constexpr int kAttempts = 20;

void Report(const std::string& message) { std::cerr << "rpn-cli: " << ScreenText(message) << "\n"; }

// What standard input ended as: done, or the exit status of a run that stops
// with nothing saved.
std::optional<int> PerformStandardInput(Session& session) {
    TokenStream stream(STDIN_FILENO);
    std::string token;
    bool called = false;  // the token before was XEQ
    while (!session.programInterrupted) {
        switch (stream.Next(token)) {
            case TokenStream::Status::kEnd:
                if (!called) return std::nullopt;
                Report(Tr("XEQ needs the name of a program; nothing was saved"));
                return 2;
            case TokenStream::Status::kFailed:
                Report(
                    Fill(Tr("cannot read the tokens: %1; nothing was saved"), {stream.Reason()}));
                return 1;
            case TokenStream::Status::kTooLong:
                std::cerr << "rpn-cli: "
                          << ScreenText(
                                 Fill(Tr("a token is longer than %1 bytes: %2; nothing was saved"),
                                      {std::to_string(kMaxInputBytes), QuotedText(token)}))
                          << "\n";
                return 2;
            case TokenStream::Status::kToken: break;
        }
        if (called) {
            called = false;
            if (const std::string problem = session.programs.Load(token); !problem.empty()) {
                Report(Fill(Tr("%1; nothing was saved"), {Sentence(problem)}));
                return 2;
            }
            Perform(ProgramCall{token}, session);
            continue;
        }
        if (IsProgramCallWord(token)) {
            called = true;
            continue;
        }
        const std::optional<Action> action = ParseToken(token);
        if (!action) {
            std::cerr << "rpn-cli: "
                      << ScreenText(
                             Fill(Tr("unknown token %1; nothing was saved"), {QuotedText(token)}))
                      << "\n";
            return 2;
        }
        Perform(*action, session);
    }
    return std::nullopt;
}

// Sets up the session's programs as the options ask; "" when they are ready.
std::string PreparePrograms(const Options& options, Session& session) {
    session.programs.maxSteps = options.maxSteps;
    session.interruptOnSigint = true;
    for (const std::string& file : options.programFiles) {
        if (std::string problem = session.programs.Library().AddFile(file); !problem.empty())
            return problem;
    }
    return "";
}

}  // namespace

int ListPrograms(const Options& options) {
    Session session;
    if (const std::string problem = PreparePrograms(options, session); !problem.empty()) {
        Report(problem);
        return 2;
    }
    std::cout << ProgramListing(session.programs.Library(), "\t");
    return 0;
}

int RunScript(Options options) {
    // Tokens from the arguments are parsed whole first, so a typo acts in no
    // part; those from standard input act as they come, so that input of any
    // length takes bounded memory, and a bad one stops the run before any save.
    std::optional<std::vector<Action>> actions;
    if (!options.tokens.empty()) {
        std::string unknown;
        actions = ParseTokens(options.tokens, unknown);
        if (!actions) {
            std::cerr << UnknownTokenMessage(unknown) << "\n";
            return 2;
        }
    }

    // A run whose file another run saved meanwhile (possible only when a
    // cleaner removed the lock file) starts again from that file, which the
    // tokens of the arguments allow; those of standard input are gone.
    for (int attempt = 1;; ++attempt) {
        Session session;
        if (const std::string problem = PreparePrograms(options, session); !problem.empty()) {
            Report(Fill(Tr("%1; nothing was done"), {Sentence(problem)}));
            return 2;
        }
        // Every program the arguments call is read before anything acts.
        for (const Action& action : actions ? *actions : std::vector<Action>{}) {
            const auto* call = std::get_if<ProgramCall>(&action);
            if (call == nullptr) continue;
            if (const std::string problem = session.programs.Load(call->name); !problem.empty()) {
                Report(Fill(Tr("%1; nothing was done"), {Sentence(problem)}));
                return 2;
            }
        }
        std::optional<FileLock> lock;
        bool readOnly = false;
        if (options.statePath) {
            lock = LockLastingState(*options.statePath, kStateLockWait);
            if (!lock->Notice().empty()) Report(lock->Notice());
            switch (lock->Result()) {
                case FileLock::Outcome::kHeld:
                case FileLock::Outcome::kUnlocked: break;
                case FileLock::Outcome::kBusy:
                    Report(Fill(Tr("%1: another rpn-cli is using it; nothing was changed"),
                                {*options.statePath}));
                    return 1;
                case FileLock::Outcome::kForeign:
                    Report(*options.statePath + ": " + lock->Reason());
                    readOnly = true;
                    break;
                default:
                    Report(Fill(Tr("cannot lock %1: %2"), {*options.statePath, lock->Reason()}));
                    return 1;
            }
            if (auto loaded = LoadLastingState(*options.statePath, session.calc); !loaded) {
                Report(Fill(Tr("cannot load %1"), {loaded.reason}));
                return 1;
            }
        }
        if (!options.loadPath.empty()) {
            if (auto loaded = LoadStateFile(options.loadPath, session.calc); !loaded) {
                Report(Fill(Tr("cannot load %1"), {loaded.reason}));
                return 1;
            }
        }

        if (actions) {
            for (const auto& action : *actions) {
                if (session.programInterrupted) break;
                Perform(action, session);
            }
        } else {
            try {
                if (const std::optional<int> stopped = PerformStandardInput(session))
                    return *stopped;
            } catch (const std::bad_alloc&) {
                Report(Tr("out of memory while reading the tokens; nothing was saved"));
                return 1;
            }
        }

        if (options.statePath && !readOnly) {
            if (!lock->Confirm(kStateLockWait)) {
                if (actions && attempt < kAttempts) continue;
                Report(
                    Fill(Tr("%1: another run saved it while this one held it; nothing was saved"),
                         {*options.statePath}));
                return 1;
            }
            if (auto saved = SaveLastingState(*options.statePath, session.calc); !saved) {
                Report(Fill(Tr("cannot save %1"), {saved.reason}));
                return 1;
            }
        }
        if (!options.savePath.empty()) {
            if (auto saved = SaveStateFile(options.savePath, session.calc); !saved) {
                Report(Fill(Tr("cannot save %1"), {saved.reason}));
                return 1;
            }
        }
        std::cout << StateJson(session.calc, session.clipboard) << "\n";
        if (readOnly) {
            Report(Fill(Tr("%1 was not saved"), {*options.statePath}));
            return 1;
        }
        if (session.programCutShort) return 4;
        return options.strict && ShowsError(session.calc) ? 3 : 0;
    }
}

}  // namespace rpn::cli
