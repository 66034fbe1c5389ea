// The document's menu commands: store and recall with the registers' values
// in the item texts, Undo and Redo, the clipboard, Save State and Load State,
// Reset State, Audible Clicks and Decimal Point. Each command that changes the state is one
// undo step.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "engine/display_reading.h"
#include "shell/command_ids.h"
#include "shell/decimal_point_setting.h"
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
void ShowRegisterItem(CCmdUI& ui, const QString& label, const Text& value,
                      const NumberPresentation& numbers) {
    ui.SetText(label + ToQString(numbers.Shown(value)));
    ui.SetSpokenText(label + QString::fromStdString(SpokenNumber(value)));
}

}  // namespace

void CRPNDoc::RegisterCommands() {
    for (int n = 0; n <= 9; ++n) {
        OnCommand(cmd::StoreId(n), [this, n] { OnStoreRegister(n); });
        OnCommand(cmd::RecallId(n), [this, n] { OnRecallRegister(n); });
        OnUpdateCommandUI(cmd::StoreId(n), [this, n](CCmdUI& ui) {
            ShowRegisterItem(ui, QStringLiteral("STO %1: ").arg(n),
                             FormatNumber(RegS[static_cast<size_t>(n)]), numbers_);
        });
        OnUpdateCommandUI(cmd::RecallId(n), [this, n](CCmdUI& ui) {
            ShowRegisterItem(ui, QStringLiteral("RCL %1: ").arg(n),
                             FormatNumber(RegS[static_cast<size_t>(n)]), numbers_);
        });
    }
    OnCommand(cmd::kEditUndo, [this] { OnEditUndo(); });
    OnCommand(cmd::kEditRedo, [this] { OnEditRedo(); });
    OnUpdateCommandUI(cmd::kEditUndo, [this](CCmdUI& ui) { ui.Enable(CanUndo()); });
    OnUpdateCommandUI(cmd::kEditRedo, [this](CCmdUI& ui) { ui.Enable(CanRedo()); });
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
    OnCommand(cmd::kDecimalPoint, [this] { OnDecimalPoint(); });
    // Where the number format already writes a point there is nothing to
    // switch: the item stays checked, for the point in use, and greyed.
    OnUpdateCommandUI(cmd::kDecimalPoint, [this](CCmdUI& ui) {
        ui.Enable(numbers_.LocaleHasComma());
        ui.SetCheck(numbers_.Mark() == DecimalMark::kPoint);
    });
}

void CRPNDoc::OnStoreRegister(int n) {
    Step([&] { StoreRegister(n); });
}

void CRPNDoc::OnRecallRegister(int n) {
    Step([&] { RecallRegister(n); });
}

void CRPNDoc::OnEditCopy() {
    if (QClipboard* clipboard = Clipboard()) {
        clipboard->setText(QString::fromStdString(numbers_.CopyText(CopyValue())));
    }
}

void CRPNDoc::OnEditCut() {
    std::string text;
    Step([&] {
        text = numbers_.CopyText(CopyValue());
        CutText();
    });
    if (QClipboard* clipboard = Clipboard()) clipboard->setText(QString::fromStdString(text));
}

void CRPNDoc::OnEditPaste() {
    if (!ClipboardHoldsText()) {
        ShowMessage(QTr("There is no text data (ANSI) on the Clipboard."), QString());
        return;
    }
    const Text text = ToText(Clipboard()->mimeData()->text());
    PastedNumber pasted;
    Step([&] { pasted = PasteText(text, numbers_.Mark()); });
    if (pasted.outcome != PastedNumber::Outcome::kNumber) {
        ShowMessage(QString::fromStdString(RefusedPasteMessage(text, pasted.outcome)), QString());
    }
}

void CRPNDoc::OnResetState() {
    Step([this] {
        ResetState();
        NoteOperation("Reset State");
    });
}

void CRPNDoc::OnAudibleClicks() { ToggleClicks(); }

void CRPNDoc::OnDecimalPoint() {
    if (!numbers_.LocaleHasComma()) return;
    numbers_.ChoosePoint(!numbers_.PointChosen());
    if (services_.decimalPoint) services_.decimalPoint->Set(numbers_.PointChosen());
    UpdateAllViews(nullptr);
}

}  // namespace rpn::shell
