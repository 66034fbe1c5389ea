#include "shell/rpn_doc.h"

#include <utility>

#include "persistence/saved_state.h"
#include "persistence/state_file.h"

namespace rpn::shell {

CRPNDoc::CRPNDoc(rpn::Profile& profile, MessageBoxFunction messageBox)
    : profile_(profile), messageBox_(std::move(messageBox)) {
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
    LoadStateFile(path);
    return true;
}

void CRPNDoc::OnCloseDocument() {
    if (IsClosed()) return;
    WriteSavedState(*this, profile_);
    CDocument::OnCloseDocument();
}

void CRPNDoc::LoadStateFile(const std::string& path) {
    const rpn::FileResult result = rpn::LoadStateFile(path, *this);
    if (!result) {
        ShowMessage(QStringLiteral("File Error"), QString::fromStdString(result.reason));
        return;
    }
    UpdateAllViews(nullptr);
}

void CRPNDoc::KeyboardKey(uint32_t vk) {
    Calculator::KeyboardKey(vk);
    UpdateAllViews(nullptr);
}

void CRPNDoc::ShowMessage(const QString& text, const QString& detail) const {
    if (messageBox_) messageBox_(nullptr, text, detail);
}

}  // namespace rpn::shell
