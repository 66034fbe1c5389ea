#pragma once
// The open-file and save-file dialogs. The dialog itself is a function held by
// whoever asks for a file, so tests can give the user's answer; completing the
// name and asking before a file is replaced happen outside it, in
// RunFileDialog, the same for the real dialog and a test's answer.

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "shell/framework/message_box.h"

namespace rpn::shell {

enum class FileDialogKind { kOpen, kSave };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::kOpen;
    QString title;
    // One file type: its description and its pattern, "Text (*.txt)".
    QString filter;
    // Added to a name typed without an extension, without the dot: "txt".
    QString defaultExtension;
    // Save only: ask before an existing file is replaced.
    bool confirmReplace = false;
};

// The name the user chose, as typed but with its folder (absolute); nullopt
// when the dialog was cancelled.
using FileDialogFunction =
    std::function<std::optional<QString>(QWidget* parent, const FileDialogRequest& request)>;

// Qt's own (non-native) file dialog. Its open form accepts only an existing
// file (the name as typed, or with the default extension); it neither asks
// about replacing nor completes a name to save, which RunFileDialog does.
std::optional<QString> ShowFileDialog(QWidget* parent, const FileDialogRequest& request);

// The dialog, then the default extension added to a name without one (for an
// open dialog only when the name as typed names no file), then for a save
// dialog the question whether an existing file may be replaced: "No" counts
// as a cancel. The chosen path, or nullopt.
std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     const FileDialogFunction& dialog,
                                     const QuestionFunction& question);

}  // namespace rpn::shell
