/*
 * Turns trail operations, or a text already at hand, into a program stored in the library.
 * MakeProgram checks and converts the operations and leaves the rest to SaveNewProgram, which asks
 * for a name until one is written, the user cancels or an error ends it. All talk with the user
 * goes through the callbacks of MakeProgramAsk, which DialogAsk fills with real dialogs.
 */
#include "shell/programs/make_program.h"

#include <QInputDialog>

#include "engine/program/program_reader.h"
#include "persistence/program_library.h"
#include "shell/framework/message_box.h"
#include "shell/programs/trail_steps.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The callbacks keep the bare parent pointer, so the widget must outlive the returned object.
MakeProgramAsk DialogAsk(QWidget* parent, const QString& title) {
    MakeProgramAsk ask;
    ask.name = [parent, title](const QString& problem) -> std::optional<QString> {
        QString label = QTr("Name of the new program:");
        if (!problem.isEmpty()) label = problem + QStringLiteral("\n\n") + label;
        bool ok = false;
        const QString name =
            QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), &ok);
        // Cancel gives nullopt, while OK on an empty field gives an empty name, which
        // SaveNewProgram puts through the same name check as any other.
        if (!ok) return std::nullopt;
        return name.trimmed();
    };
    ask.replace = [parent](const QString& question) { return AskQuestion(parent, question); };
    ask.tell = [parent](const QString& text, const QString& detail) {
        ShowMessageBox(parent, text, detail);
    };
    return ask;
}

std::optional<QString> MakeProgram(const std::vector<std::string>& operations,
                                   const ProgramLibrary& library, const MakeProgramAsk& ask) {
    if (operations.empty()) {
        ask.tell(QTr("No trail lines are selected."),
                 QTr("Select the lines whose operations the program should do."));
        return std::nullopt;
    }
    // Both refusals come before SaveNewProgram, so no name is asked for lines that cannot make a
    // program.
    const TrailSteps steps = StepsOfTrailOperations(operations);
    if (!steps.problem.empty()) {
        ask.tell(QTr("These trail lines cannot make a program."),
                 QTr("%1: select the lines of keys alone.").arg(FromUtf8(steps.problem)));
        return std::nullopt;
    }
    return SaveNewProgram(StepsText(steps.steps), library, ask);
}

std::optional<QString> SaveNewProgram(const std::string& text, const ProgramLibrary& library,
                                      const MakeProgramAsk& ask) {
    QString problem;
    // Only a refused name or a declined replacement goes round again; every other outcome returns.
    while (true) {
        const std::optional<QString> given = ask.name(problem);
        if (!given) return std::nullopt;
        const std::string name = given->toStdString();
        if (const std::string why = ProgramNameProblem(name); !why.empty()) {
            problem = QTr("\"%1\" cannot name a program: %2.").arg(*given, FromUtf8(why));
            continue;
        }
        // The text came from the key names the reader knows, or is empty; a
        // refusal here is a fault to show rather than a file to write.
        const ProgramReadResult read = ReadProgram(name, text);
        if (!read.program) {
            ask.tell(
                QTr("The program cannot be made."),
                read.errors.empty() ? QString() : FromUtf8(ProgramErrorText(read.errors.front())));
            return std::nullopt;
        }
        ProgramEntry existing;
        // Find has to run first, as it fills the entry whose origin is tested next. Only a program
        // of the user's own brings up the question; a name found with another origin is written
        // without asking.
        if (library.Find(name, existing) && existing.origin == ProgramEntry::Origin::kUser &&
            !ask.replace(QTr("A program named \"%1\" exists. Replace it?").arg(*given))) {
            // Declining is no fault of the name, so the next prompt must not repeat the reason an
            // earlier name was refused.
            problem.clear();
            continue;
        }
        // Write answers with an error text, empty on success. A failed write ends the whole
        // attempt and does not ask for another name.
        if (const std::string error = library.Write(name, text); !error.empty()) {
            ask.tell(QTr("The program was not saved."), FromUtf8(error));
            return std::nullopt;
        }
        return given;
    }
}

}  // namespace rpn::shell
