#pragma once
// Runs the library's programs on the window's document: each go of the
// engine's runner is one undo step and one trail line, run in slices from the
// event loop so the window keeps answering, and drawn once when it ends.
// While a go runs the window's keys and clicks on the faceplate are held back
// (with a beep), except Escape, which interrupts it; commands that would
// change the state wait for the go to end.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QStringList>

#include "engine/program/program.h"
#include "engine/program/program_runner.h"
#include "persistence/program_library.h"

class QTimer;

namespace rpn::shell {

class CRPNDoc;
class CRPNView;

class ProgramSession final : public QObject {
    Q_OBJECT
public:
    // `keys` is the widget whose keys and clicks a go holds back (the
    // faceplate); the document and it outlive the session.
    ProgramSession(CRPNDoc& document, CRPNView& keys, ProgramLibrary library,
                   QObject* parent = nullptr);
    ~ProgramSession() override;

    // The library's program names, read again from the folders, in the
    // menu's order: the names of the last listing first.
    QStringList Names();
    ProgramLibrary& Library() { return library_; }

    // XEQ: runs the program `name` from its first step. A file that cannot
    // be read or a program that does not read is reported, naming it; nothing
    // runs.
    void Run(const QString& name);
    // R/S: a paused run goes on; during a go it interrupts it, as Escape does.
    void RunStop();
    // SST: one step of the paused run, or the first of the last program run.
    void Step();
    // SST from a listing: one step of the paused run, or when none is paused
    // the first of the program `name`.
    void StepProgram(const QString& name);
    // Ends the run now (the window is closing, or Stop in the Programs
    // panel): a go's steps so far are kept as its undo step, and a paused run
    // ends where it is.
    void Abandon();

    // The program and line (one-based) of the step a paused run does next;
    // nullopt while no run is paused, or when it is paused at a program's end.
    struct NextPlace {
        std::string program;
        size_t line = 0;
        std::string step;
    };
    std::optional<NextPlace> NextLine() const;

    // Moves the program `name` `by` places in the menu's order (negative:
    // towards Ctrl+1), kept in the settings. False when it cannot move.
    bool MoveProgram(const QString& name, int by);

    bool Busy() const { return runner_.IsRunning(); }
    bool Paused() const { return runner_.IsPaused(); }
    // Runs `command` now when no go runs, else once the go has ended.
    void WhenIdle(std::function<void()> command);

    // Longest time one slice holds the event loop.
    static constexpr int kSliceMilliseconds = 20;

signals:
    void RunEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The program `name` from the library, read once per run; null with the
    // problem reported when it cannot be had.
    const Program* Load(const std::string& name, std::string* problem);
    void BeginGo();
    void RunSlice();
    void EndGo(const RunOutcome& outcome);

    CRPNDoc& document_;
    CRPNView& keys_;
    ProgramLibrary library_;
    // Programs stay where they are while a run may use them: a deque of
    // them, emptied only when no run is paused or going.
    std::deque<std::unique_ptr<Program>> loaded_;
    std::atomic<bool> interrupt_{false};
    ProgramRunner runner_;
    QTimer* timer_;
    std::string lastName_;
    QStringList order_;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace rpn::shell
