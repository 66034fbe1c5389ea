#pragma once
// The document/view pair of the calculator's framework: a document holds the
// data and tells its views when it changed; a view is a widget that shows one
// document. One document and one view live for the whole run.

#include <string>
#include <vector>

#include <QWidget>

#include "shell/framework/command_target.h"

namespace rpn::shell {

class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // The framework's part of making a fresh document; derived classes call it
    // first and give up when it fails.
    virtual bool OnNewDocument();
    // Opening `path` as the document; the result says whether the program goes on.
    virtual bool OnOpenDocument(const std::string& path);
    // Ends the document's life: after it no view is told anything more.
    virtual void OnCloseDocument();

    // Calls OnUpdate of every view except `sender`.
    void UpdateAllViews(CView* sender, int hint = 0);

    void AddView(CView* view);
    void RemoveView(CView* view);
    bool IsClosed() const { return closed_; }

private:
    std::vector<CView*> views_;
    bool closed_ = false;
};

class CView : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    CView(CDocument& document, QWidget* parent);
    ~CView() override;

    CDocument& GetDocument() const { return document_; }

    // Once, after the document's state is loaded and before the first paint.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0); }
    // Whenever the document changed.
    virtual void OnUpdate(CView* sender, int hint) = 0;

private:
    CDocument& document_;
};

}  // namespace rpn::shell
