#include "shell/rpn_doc_template.h"

#include <utility>

#include <QFile>

#include "shell/command_ids.h"
#include "shell/display_copy_menu.h"
#include "shell/framework/recent_file_list.h"
#include "shell/main_frame.h"
#include "shell/programs/program_session.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/trail_panel.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {

CRPNDocTemplate::CRPNDocTemplate(ShellServices services) : services_(std::move(services)) {
    OnCommand(cmd::kFileNew, [this] { NewDocument(); });
    OnCommand(cmd::kFileOpen, [this] { OnFileOpen(); });
    OnCommandRange(cmd::kRecentFileFirst, cmd::kRecentFileFirst + kRecentFileCount - 1,
                   [this](int id) { OnOpenRecentFile(id); });
    // The first entry's id also stands for the placeholder of an empty list.
    OnUpdateCommandUI(cmd::kRecentFileFirst, [this](CCmdUI& ui) {
        ui.Enable(services_.recentFiles && !services_.recentFiles->Paths().isEmpty());
    });
}

CRPNDocTemplate::~CRPNDocTemplate() {
    // The view refers to the document: the frame, and the view with it, go first.
    frame_.reset();
    document_.reset();
}

bool CRPNDocTemplate::OpenDocumentFile(const std::optional<std::string>& path) {
    // The document's dialogs and messages belong to the frame.
    DocumentServices documentServices;
    documentServices.messageBox = [this](QWidget*, const QString& text, const QString& detail) {
        if (gathered_) {
            gathered_->push_back(detail.isEmpty() ? text : detail);
            return;
        }
        if (services_.messageBox) services_.messageBox(frame_.get(), text, detail);
    };
    documentServices.fileDialog = [this](QWidget*, const FileDialogRequest& request) {
        return services_.fileDialog ? services_.fileDialog(frame_.get(), request) : std::nullopt;
    };
    documentServices.question = [this](QWidget*, const QString& text) {
        return services_.question && services_.question(frame_.get(), text);
    };
    documentServices.addToRecentFiles = [this](const QString& file) { AddToRecentFiles(file); };
    documentServices.decimalPoint = services_.decimalPoint;
    document_ = std::make_unique<CRPNDoc>(*services_.profile, std::move(documentServices));
    frame_ = std::make_unique<CMainFrame>(*services_.app, *this, *services_.recentFiles,
                                          [this] { CloseDocument(); });
    CMainFrame* frame = frame_.get();
    view_ = new CRPNView(
        *document_, *services_.click, [frame] { return frame->BrightnessMenu(); }, services_.zoom,
        frame);
    view_->SetHighContrast(services_.highContrast);
    if (!services_.trailPath.empty()) {
        document_->LoadTrail(services_.trailPath, services_.keepTrail);
    }
    auto* trail = new TrailPanel(
        *document_,
        [this](const QString& text) {
            return services_.question && services_.question(frame_.get(), text);
        },
        frame);
    frame->SetView(view_, trail, services_.trailSetting);
    frame->SetPrograms(new ProgramSession(*document_, *view_, ProgramLibrary::ForThisUser()));
    trail->SetMakeProgram([frame] { frame->OnMakeProgram(); });
    InstallDisplayCopyMenu(*view_);
    // A file that cannot be read leaves the start as one without a file: the
    // profile's state comes back, and is what the profile receives at exit,
    // instead of a state the user never saw overwriting it.
    const bool loaded = path && document_->OpenStartupFile(*path);
    if (!loaded && !document_->OnNewDocument()) return false;
    view_->OnInitialUpdate();
    return true;
}

void CRPNDocTemplate::NewDocument() {
    if (!document_ || !document_->OnFileNew()) return;
    view_->OnInitialUpdate();
}

void CRPNDocTemplate::OpenStateFile(const QString& path) {
    if (!document_) return;
    // The document reports the failure of its own load and always goes on.
    if (!document_->OnOpenDocument(QFile::encodeName(path).toStdString())) return;
    view_->OnInitialUpdate();
}

std::optional<QString> CRPNDocTemplate::OpenRequestedFile(const std::string& path) {
    if (!document_) return std::nullopt;
    std::vector<QString> messages;
    gathered_ = &messages;
    const bool opened = document_->OnOpenDocument(path);
    gathered_ = nullptr;
    if (opened) view_->OnInitialUpdate();
    if (messages.empty()) return std::nullopt;
    return messages.front();
}

void CRPNDocTemplate::OnFileOpen() {
    const FileDialogRequest request = StateFileRequest(FileDialogKind::kOpen, QTr("Open"));
    const std::optional<QString> path =
        RunFileDialog(frame_.get(), request, services_.fileDialog, services_.question);
    if (path) OpenStateFile(*path);
}

void CRPNDocTemplate::OnOpenRecentFile(int id) {
    if (!services_.recentFiles) return;
    const QStringList& paths = services_.recentFiles->Paths();
    const qsizetype index = id - cmd::kRecentFileFirst;
    if (index < 0 || index >= paths.size()) return;
    // A copy: opening the file reorders the list.
    const QString path = paths.at(index);
    OpenStateFile(path);
}

void CRPNDocTemplate::AddToRecentFiles(const QString& path) {
    if (services_.recentFiles) services_.recentFiles->Add(path);
}

void CRPNDocTemplate::CloseDocument() {
    if (!document_) return;
    document_->OnCloseDocument();
    if (services_.afterClose) services_.afterClose();
}

}  // namespace rpn::shell
