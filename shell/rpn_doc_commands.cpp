// The document's menu commands: store and recall with the registers' values
// in the item texts, the clipboard, Save State and Load State, Reset State and
// Audible Clicks.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "engine/display_reading.h"
#include "shell/command_ids.h"
#include "shell/framework/qt_text.h"
#include "shell/rpn_doc.h"

namespace rpn::shell {
namespace {

// Null when the platform offers no clipboard.
QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

bool ClipboardHoldsText() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

// A register item: the value as the display lays it out, and in words for
// screen readers.
void ShowRegisterItem(CCmdUI& ui, const QString& label, const Text& value) {
    ui.SetText(label + ToQString(value));
    ui.SetSpokenText(label + QString::fromStdString(NumberReading(value)));
}

}  // namespace

void CRPNDoc::RegisterCommands() {
    for (int n = 0; n <= 9; ++n) {
        OnCommand(cmd::StoreId(n), [this, n] { OnStoreRegister(n); });
        OnCommand(cmd::RecallId(n), [this, n] { OnRecallRegister(n); });
        OnUpdateCommandUI(cmd::StoreId(n), [this, n](CCmdUI& ui) {
            ShowRegisterItem(ui, QStringLiteral("STO %1: ").arg(n),
                             FormatNumber(RegS[static_cast<size_t>(n)]));
        });
        OnUpdateCommandUI(cmd::RecallId(n), [this, n](CCmdUI& ui) {
            ShowRegisterItem(ui, QStringLiteral("RCL %1: ").arg(n),
                             FormatNumber(RegS[static_cast<size_t>(n)]));
        });
    }
    OnCommand(cmd::kEditCopy, [this] { OnEditCopy(); });
    OnCommand(cmd::kEditCut, [this] { OnEditCut(); });
    OnCommand(cmd::kEditPaste, [this] { OnEditPaste(); });
    OnUpdateCommandUI(cmd::kEditPaste, [](CCmdUI& ui) { ui.Enable(ClipboardHoldsText()); });
    OnCommand(cmd::kSaveState, [this] { OnSaveState(); });
    OnCommand(cmd::kLoadState, [this] { OnLoadState(); });
    OnCommand(cmd::kResetState, [this] { OnResetState(); });
    OnCommand(cmd::kAudibleClicks, [this] { OnAudibleClicks(); });
    OnUpdateCommandUI(cmd::kAudibleClicks, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(bAudibleClicks);
    });
}

void CRPNDoc::OnStoreRegister(int n) {
    StoreRegister(n);
    UpdateAllViews(nullptr);
}

void CRPNDoc::OnRecallRegister(int n) {
    RecallRegister(n);
    UpdateAllViews(nullptr);
}

void CRPNDoc::OnEditCopy() {
    if (QClipboard* clipboard = Clipboard()) {
        clipboard->setText(QString::fromStdString(CopyText()));
    }
}

void CRPNDoc::OnEditCut() {
    const std::string text = CutText();
    if (QClipboard* clipboard = Clipboard()) clipboard->setText(QString::fromStdString(text));
    UpdateAllViews(nullptr);
}

void CRPNDoc::OnEditPaste() {
    if (!ClipboardHoldsText()) {
        ShowMessage(QStringLiteral("There is no text data (ANSI) on the Clipboard."), QString());
        return;
    }
    PasteText(ToText(Clipboard()->mimeData()->text()));
    UpdateAllViews(nullptr);
}

void CRPNDoc::OnResetState() {
    ResetState();
    UpdateAllViews(nullptr);
}

void CRPNDoc::OnAudibleClicks() { ToggleClicks(); }

}  // namespace rpn::shell
