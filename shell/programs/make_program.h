#pragma once
// Make Program: trail lines become a program of the user's library, under a
// name the user gives.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

class QWidget;

namespace rpn {
class ProgramLibrary;
}

namespace rpn::shell {

struct MakeProgramAsk {
    // The name for the program; `problem` says why the last one was refused
    // ("" at first). nullopt when the user cancels.
    std::function<std::optional<QString>(const QString& problem)> name;
    // True when the program `name`, which exists, may be replaced.
    std::function<bool(const QString& question)> replace;
    // A refusal or a failed write, for the user.
    std::function<void(const QString& text, const QString& detail)> tell;
};

// The questions as dialogs over `parent`, titled `title`.
MakeProgramAsk DialogAsk(QWidget* parent, const QString& title);

// Asks a name for `text` (a program's text that reads) until the library
// may take it, and writes it there: a name that cannot be one is refused with
// the reason and asked again, an existing program of the user's is replaced
// only when the user says so. The name written under, or nullopt when
// nothing was written.
std::optional<QString> SaveNewProgram(const std::string& text, const ProgramLibrary& library,
                                      const MakeProgramAsk& ask);

// The operations (oldest first) as a program written to `library`; the
// name it was written under, or nullopt when nothing was written (cancelled,
// or refused with a message).
std::optional<QString> MakeProgram(const std::vector<std::string>& operations,
                                   const ProgramLibrary& library, const MakeProgramAsk& ask);

}  // namespace rpn::shell
