/*
 * Keeps the list of views a document notifies and the closed flag that silences it; views add
 * themselves on construction and remove themselves on destruction.
 */
#include "shell/framework/document.h"

#include <algorithm>

namespace rpn::shell {

bool CDocument::OnNewDocument() {
    // Lets updates reach the views again after an earlier OnCloseDocument.
    closed_ = false;
    return true;
}

bool CDocument::OnOpenDocument(const std::string&) {
    closed_ = false;
    return true;
}

void CDocument::OnCloseDocument() { closed_ = true; }

void CDocument::UpdateAllViews(CView* sender, int hint) {
    if (closed_) return;
    // A view's update may add or remove views; work on a copy.
    const std::vector<CView*> views = views_;
    for (CView* view : views) {
        if (view != sender) view->OnUpdate(sender, hint);
    }
}

void CDocument::AddView(CView* view) { views_.push_back(view); }

void CDocument::RemoveView(CView* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

CView::CView(CDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
    document_.AddView(this);
}

// The document must outlive its views, because this call uses the reference kept since
// construction.
CView::~CView() { document_.RemoveView(this); }

}  // namespace rpn::shell
