#include "shell/rpn_doc.h"

#include <iostream>
#include <optional>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "persistence/saved_state.h"
#include "persistence/state_file.h"
#include "persistence/trail_file.h"
#include "shell/decimal_point_setting.h"
#include "shell/framework/shown_text.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

// The box's detail: the file's name and what is wrong in plain words, what
// became of the calculator or the file, then the whole path on a line of its
// own. `sentence` is the translated pattern with the name (%1), the words
// (%2) and the path (%3). The layout and field names stay on standard error,
// for a bug report.
QString FileProblem(const QString& path, const rpn::FileResult& result, const QString& sentence) {
    std::cerr << "rpn: " << result.reason << "\n";
    const QString words =
        result.words.empty() ? QTr("could not be used") : QString::fromStdString(result.words);
    return sentence.arg(
        ShownFileName(QFileInfo(path).fileName()), words,
        ShownFileName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}

// "Load State s.rpn": the name alone, as the person chose it; the folder is
// in the recent-file list.
std::string StateFileLine(const char* operation, const QString& path) {
    return std::string(operation) + ' ' + QFileInfo(path).fileName().toStdString();
}

QString DecodedPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

CRPNDoc::CRPNDoc(rpn::Profile& profile, DocumentServices services)
    : profile_(profile),
      services_(std::move(services)),
      numbers_(rpn::EnvironmentNumberFormat(),
               services_.decimalPoint && services_.decimalPoint->On()) {
    AttachTrail(&trail_);
    RegisterCommands();
}

bool CRPNDoc::OnNewDocument() {
    Brightness = 0;
    if (!CDocument::OnNewDocument()) return false;
    ReadSavedState(*this, profile_);
    return true;
}

bool CRPNDoc::OnOpenDocument(const std::string& path) {
    if (!CDocument::OnOpenDocument(path)) return false;
    Step([&] {
        if (LoadStateFile(path)) NoteOperation(StateFileLine("Load State", DecodedPath(path)));
    });
    return true;
}

bool CRPNDoc::OnFileNew() {
    bool made = false;
    Step([&] {
        made = OnNewDocument();
        NoteOperation("New");
    });
    return made;
}

bool CRPNDoc::OpenStartupFile(const std::string& path) {
    return CDocument::OnOpenDocument(path) && LoadStateFile(path);
}

void CRPNDoc::OnCloseDocument() {
    if (IsClosed()) return;
    WriteSavedState(*this, profile_);
    if (!trailPath_.empty()) {
        if (const std::string error = SaveTrailFile(trailPath_, trail_, *trailLock_);
            !error.empty()) {
            std::cerr << "rpn: " << error << "\n";
        }
    }
    CDocument::OnCloseDocument();
}

bool CRPNDoc::LoadStateFile(const std::string& path) {
    const rpn::FileResult result = rpn::LoadStateFile(path, *this);
    const QString name = DecodedPath(path);
    if (!result) {
        // TRANSLATORS: %1 is a file's name, %2 what is wrong with it ("is empty"),
        // %3 its whole path.
        ShowMessage(QTr("File Error"),
                    FileProblem(name, result, QTr("%1 %2; the calculator was not changed.\n\n%3")));
        return false;
    }
    // Only a file that loaded is listed: a name that failed once would fail again.
    if (services_.addToRecentFiles) services_.addToRecentFiles(name);
    UpdateAllViews(nullptr);
    return true;
}

FileDialogRequest StateFileRequest(FileDialogKind kind, const QString& title) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    // TRANSLATORS: the file dialogs' filter; the pattern in brackets stays.
    request.filter = QTr("ZoqRPN settings (*.rpn)");
    request.defaultExtension = QString::fromLatin1(kStateFileExtension);
    return request;
}

void CRPNDoc::OnSaveState() {
    FileDialogRequest request = StateFileRequest(FileDialogKind::kSave, QTr("Save State File"));
    request.confirmReplace = true;
    const std::optional<QString> path =
        RunFileDialog(nullptr, request, services_.fileDialog, services_.question);
    if (!path) return;
    const rpn::FileResult result =
        rpn::SaveStateFile(QFile::encodeName(*path).toStdString(), *this);
    if (!result) {
        ShowMessage(QTr("File Error"),
                    FileProblem(*path, result, QTr("%1 %2; nothing was written.\n\n%3")));
        return;
    }
    if (services_.addToRecentFiles) services_.addToRecentFiles(*path);
    // Not an undo step: the state is as it was.
    NoteOperation(StateFileLine("Save State", *path));
    UpdateAllViews(nullptr);
}

void CRPNDoc::OnLoadState() {
    const FileDialogRequest request =
        StateFileRequest(FileDialogKind::kOpen, QTr("Load State File"));
    const std::optional<QString> path =
        RunFileDialog(nullptr, request, services_.fileDialog, services_.question);
    if (!path) return;
    Step([&] {
        if (LoadStateFile(QFile::encodeName(*path).toStdString())) {
            NoteOperation(StateFileLine("Load State", *path));
        }
    });
}

void CRPNDoc::ProcessKey() {
    history_.Step(*this, [this] { Calculator::ProcessKey(); });
}

void CRPNDoc::KeyboardAction(const rpn::KeyAction& action) {
    if (action.kind == rpn::KeyActionKind::Undo) {
        OnEditUndo();
    } else if (action.kind == rpn::KeyActionKind::Redo) {
        OnEditRedo();
    } else {
        Step([&] { Calculator::KeyboardAction(action); });
    }
}

void CRPNDoc::KeyboardKey(uint32_t vk) { KeyboardAction(rpn::ActionOf(rpn::KeyForVirtualKey(vk))); }

void CRPNDoc::OnEditUndo() {
    if (history_.Undo(*this)) UpdateAllViews(nullptr);
}

void CRPNDoc::OnEditRedo() {
    if (history_.Redo(*this)) UpdateAllViews(nullptr);
}

void CRPNDoc::LoadTrail(const std::string& path, bool keep) {
    // A window that does not keep the trail still shows it, and neither
    // moves nor writes the file.
    if (keep) {
        trailLock_.emplace(LockTrailFile(path));
        if (!trailLock_->Notice().empty()) std::cerr << "rpn: " << trailLock_->Notice() << "\n";
        if (!trailLock_->MayWrite()) {
            keep = false;
            const std::string why = trailLock_->Result() == FileLock::Outcome::kBusy
                                        ? Tr("another calculator window uses it")
                                        : trailLock_->Reason();
            std::cerr << "rpn: "
                      << Fill(Tr("%1: %2; this window does not save the trail"), {path, why})
                      << "\n";
        }
    }
    const TrailFileLoad load =
        LoadTrailFile(path, trail_, keep ? TrailAccess::kKept : TrailAccess::kReadOnly);
    if (!load.message.empty()) std::cerr << "rpn: " << load.message << "\n";
    trailPath_ = keep && load.saveAtEnd ? path : std::string();
    if (!trailPath_.empty()) trailLock_->NoteWritten();  // a damaged file was moved aside here
}

void CRPNDoc::OnRecallTrailValue(double value) {
    Step([&] { RecallTrailValue(value); });
}

void CRPNDoc::ClearTrail() {
    trail_.Clear();
    UpdateAllViews(nullptr);
}

void CRPNDoc::ShowMessage(const QString& text, const QString& detail) const {
    if (services_.messageBox) services_.messageBox(nullptr, text, detail);
}

bool CRPNDoc::Ask(const QString& question) const {
    return services_.question && services_.question(nullptr, question);
}

}  // namespace rpn::shell
