#include "shell/framework/file_dialog.h"
#include "shell/framework/qt_text.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace rpn::shell {

std::optional<QString> ShowFileDialog(QWidget* parent, const FileDialogRequest& request) {
    // The platform's native dialogs differ from desktop to desktop in how they
    // complete names and confirm replacements; Qt's own behaves the same everywhere.
    QFileDialog dialog(parent, request.title, QString(), request.filter);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    const bool save = request.kind == FileDialogKind::kSave;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An open dialog takes only a file that exists, found also by its name
    // without the extension; it says so and stays open for any other name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!save) dialog.setDefaultSuffix(request.defaultExtension);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    return files.first();
}

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     const FileDialogFunction& dialog,
                                     const QuestionFunction& question) {
    if (!dialog) return std::nullopt;
    const std::optional<QString> answer = dialog(parent, request);
    if (!answer || answer->isEmpty()) return std::nullopt;
    QString path = QFileInfo(*answer).absoluteFilePath();
    const QFileInfo typed(path);
    const bool save = request.kind == FileDialogKind::kSave;
    if (typed.suffix().isEmpty() && !request.defaultExtension.isEmpty() &&
        (save || !typed.exists())) {
        if (!path.endsWith(QLatin1Char('.'))) path += QLatin1Char('.');
        path += request.defaultExtension;
    }
    if (save && request.confirmReplace && QFileInfo::exists(path)) {
        const QString text = QTr("%1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(path));
        if (!question || !question(parent, text)) return std::nullopt;
    }
    return path;
}

}  // namespace rpn::shell
