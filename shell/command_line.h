#pragma once
// The program's command line: --help, --version, `--` and at most one state
// file. Parsed before anything is read or written, so a mistyped option ends
// the program with nothing touched.

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace rpn::shell {

struct CommandLine {
    enum class Action {
        kRun,         // start the calculator, with `stateFile` when one is given
        kHelp,        // print `text` on standard output, exit 0
        kVersion,     // likewise
        kUsageError,  // print `text` (one line) on standard error, exit 2
    };
    Action action = Action::kRun;
    QString text;
    std::optional<QString> stateFile;
};

inline constexpr int kUsageErrorStatus = 2;

// The state file's argument as the bytes the program was given, for a
// command line that ParseCommandLine read as kRun with a state file: a name
// that is not UTF-8 then still names the file. `arguments` as argv holds them
// once Qt has taken its own options out, the program first.
std::optional<QByteArray> StateFileBytes(const QList<QByteArray>& arguments);

// `arguments` as QCoreApplication::arguments() gives them, the program first.
// Qt's own options (-platform, -style, -stylesheet, -reverse and the like)
// must already be taken out, except when only --help and --version matter to
// the caller: a single-dash word is read as one long option, never as a
// bundle of letters.
CommandLine ParseCommandLine(const QStringList& arguments);

// Answers --help and --version from the raw `argv`, before any application
// object exists, so they need no display: prints the text and gives 0.
// Anything else gives nullopt and is left to ParseCommandLine.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv);

inline constexpr int kNoDisplayStatus = 1;

// Without a display Qt cannot make the window and aborts the process. When
// neither DISPLAY nor WAYLAND_DISPLAY is set and no platform is chosen
// (QT_QPA_PLATFORM, -platform), answers from the raw `argv` before any
// application object exists: bad usage still gives kUsageErrorStatus with
// its line, anything else one line on standard error and kNoDisplayStatus.
// A line with a single-dash word (which may be Qt's option) gets the latter.
// With a display, or a platform chosen, gives nullopt.
std::optional<int> AnswerWithoutDisplay(int argc, char** argv);

}  // namespace rpn::shell
