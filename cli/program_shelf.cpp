/*
 * Keeps parsed programs in a map and drives a single runner over them. Load fills the map, Start
 * loads and then begins a go, and Run carries that go on in slices; Resume and StepOnce use the
 * same runner. The runner finds called programs through Loaded, so it never reads a file in the
 * middle of a go.
 */
#include "cli/program_shelf.h"

#include <vector>

#include "engine/program/program_reader.h"
#include "engine/translation.h"

namespace rpn::cli {

// The pointer stays good while the map grows, as each program has its own allocation and none is
// erased.
const Program* ProgramShelf::Loaded(std::string_view name) const {
    const auto found = programs_.find(name);
    return found == programs_.end() ? nullptr : found->second.get();
}

std::string ProgramShelf::Load(std::string_view name) {
    // A work list instead of recursion: names found in a program's steps join it, and names
    // already loaded are skipped, so two programs that call each other do not loop forever.
    std::vector<std::string> pending{std::string(name)};
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        if (Loaded(next) != nullptr) continue;
        ProgramEntry entry;
        if (!library_.Find(next, entry))
            return Fill(Tr("there is no program named \"%1\""), {next});
        const ProgramText text = library_.Read(next);
        if (!text.ok) return text.message;
        ProgramReadResult read = ReadProgram(next, text.text);
        if (!read.program) {
            std::string message = entry.path;
            for (const ProgramError& error : read.errors) message += ": " + ProgramErrorText(error);
            return message;
        }
        for (const ProgramStep& step : read.program->steps) {
            // A step that already has a target needs no other program.
            if (step.kind == ProgramStep::Kind::kExecute && step.target == ProgramStep::kNoTarget)
                pending.push_back(step.name);
        }
        programs_.emplace(next, std::make_unique<Program>(std::move(*read.program)));
    }
    return "";
}

// Made on first use and then kept, so calc, history and maxSteps are those of the first call. The
// history and the interrupt flag are held by address and must outlive the runner.
ProgramRunner& ProgramShelf::RunnerFor(Calculator& calc, UndoHistory& history) {
    if (!runner_) {
        RunSettings settings;
        settings.lookup = [this](std::string_view name) { return Loaded(name); };
        settings.maxSteps = maxSteps;
        settings.interrupt = &interrupt;
        settings.history = &history;
        runner_ = std::make_unique<ProgramRunner>(calc, std::move(settings));
    }
    return *runner_;
}

std::string ProgramShelf::Start(std::string_view name, Calculator& calc, UndoHistory& history) {
    if (std::string problem = Load(name); !problem.empty()) return problem;
    // A flag left set by an earlier go would end the new one.
    interrupt = false;
    RunnerFor(calc, history).Start(*Loaded(name));
    return "";
}

bool ProgramShelf::Resume(Calculator& calc, UndoHistory& history) {
    interrupt = false;
    return RunnerFor(calc, history).Resume();
}

RunOutcome ProgramShelf::StepOnce(Calculator& calc, UndoHistory& history) {
    interrupt = false;
    return RunnerFor(calc, history).StepOnce();
}

RunOutcome ProgramShelf::Run(uint64_t slice) {
    if (!runner_) return {};
    return runner_->Run(slice);
}

std::string RunEndMessage(const RunOutcome& outcome) {
    switch (outcome.status) {
        case RunStatus::kFinished:
        case RunStatus::kRunning:
        case RunStatus::kIdle: return "";
        case RunStatus::kStopped: return Fill(Tr("%1 (R/S goes on)"), {outcome.message});
        case RunStatus::kInterrupted:
        case RunStatus::kFailed:
        case RunStatus::kOutOfSteps: return outcome.message;
    }
    // The switch has no default, so compilers can warn about a status added later; this line
    // serves values outside the enum.
    return outcome.message;
}

}  // namespace rpn::cli
