#include "shell/rpn_doc_template.h"

#include <utility>

#include "shell/main_frame.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"

namespace rpn::shell {

CRPNDocTemplate::CRPNDocTemplate(ShellServices services) : services_(std::move(services)) {}

CRPNDocTemplate::~CRPNDocTemplate() {
    // The view refers to the document: the frame, and the view with it, go first.
    frame_.reset();
    document_.reset();
}

bool CRPNDocTemplate::OpenDocumentFile(const std::optional<std::string>& path) {
    MessageBoxFunction messageBox = [this](QWidget*, const QString& text, const QString& detail) {
        if (services_.messageBox) services_.messageBox(frame_.get(), text, detail);
    };
    document_ = std::make_unique<CRPNDoc>(*services_.profile, std::move(messageBox));
    frame_ = std::make_unique<CMainFrame>(*services_.app, [this] { CloseDocument(); });
    CMainFrame* frame = frame_.get();
    view_ = new CRPNView(*document_, *services_.click, [frame] { return frame->BrightnessMenu(); },
                         frame);
    frame->SetView(view_);
    const bool opened = path ? document_->OnOpenDocument(*path) : document_->OnNewDocument();
    if (!opened) return false;
    view_->OnInitialUpdate();
    return true;
}

void CRPNDocTemplate::NewDocument() {
    if (!document_ || !document_->OnNewDocument()) return;
    view_->OnInitialUpdate();
}

void CRPNDocTemplate::CloseDocument() {
    if (!document_) return;
    document_->OnCloseDocument();
    if (services_.afterClose) services_.afterClose();
}

}  // namespace rpn::shell
