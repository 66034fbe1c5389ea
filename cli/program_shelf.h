#pragma once
// The programs of one rpn-cli session: the library they are read from, the
// programs read so far (kept for the whole session, since a paused run and
// the runner point into them) and the runner that performs XEQ, R/S and SST
// on the session's calculator, each go one step of its undo history.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "engine/program/program.h"
#include "engine/program/program_runner.h"
#include "engine/undo_history.h"
#include "persistence/program_library.h"

namespace rpn::cli {

class ProgramShelf {
public:
    ProgramShelf() : library_(ProgramLibrary::ForThisUser()) {}
    ProgramShelf(const ProgramShelf&) = delete;
    ProgramShelf& operator=(const ProgramShelf&) = delete;

    ProgramLibrary& Library() { return library_; }

    // Steps a go may run before it ends (--max-steps); read when the first
    // go starts.
    uint64_t maxSteps = 10'000'000;
    // Set from a signal handler or a key to end the go in progress; cleared
    // before each go.
    std::atomic<bool> interrupt{false};

    // Reads the program `name` and, so that a bad file is found before
    // anything runs, every program its steps call by name. "" when all read,
    // else one sentence naming the file and its line.
    [[nodiscard]] std::string Load(std::string_view name);

    // XEQ `name` (read first when it was not): the go begins and Run goes on
    // with it. "" on success, else why nothing began.
    [[nodiscard]] std::string Start(std::string_view name, Calculator& calc, UndoHistory& history);
    // R/S: false when no run is paused.
    [[nodiscard]] bool Resume(Calculator& calc, UndoHistory& history);
    RunOutcome StepOnce(Calculator& calc, UndoHistory& history);
    // At most `slice` steps of the go in progress.
    RunOutcome Run(uint64_t slice = ProgramRunner::kWholeGo);
    bool IsRunning() const { return runner_ && runner_->IsRunning(); }

private:
    ProgramRunner& RunnerFor(Calculator& calc, UndoHistory& history);
    const Program* Loaded(std::string_view name) const;

    ProgramLibrary library_;
    std::map<std::string, std::unique_ptr<Program>, std::less<>> programs_;
    std::unique_ptr<ProgramRunner> runner_;
};

// What a person is told of a go that did not end with its program: the
// runner's message naming the program, line and step; "" for one that did.
std::string RunEndMessage(const RunOutcome& outcome);

}  // namespace rpn::cli
