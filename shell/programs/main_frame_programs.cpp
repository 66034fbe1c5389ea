// The main window's side of the Programs panel: it takes the trail's place in
// the row beside the faceplate, one of the two at a time, and is built the
// first time it shows, so that a start without it reads nothing more.

#include <QApplication>
#include <QComboBox>
#include <QLayout>

#include "shell/accessibility/view_accessibility.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/programs/make_program.h"
#include "shell/programs/program_session.h"
#include "shell/programs/programs_panel.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/trail_panel.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {

QWidget* CMainFrame::ShownPanel() const {
    if (trail_ && trail_->isVisibleTo(this)) return trail_;
    if (programsPanel_ && programsPanel_->isVisibleTo(this)) return programsPanel_;
    return nullptr;
}

void CMainFrame::ConnectProgramsPanel() {
    OnCommand(cmd::kNewProgram, [this] { OnNewProgram(); });
    OnCommand(cmd::kEditPrograms, [this] { OnEditPrograms(); });
    OnCommand(cmd::kProgramsPanel, [this] {
        const bool shown = !(programsPanel_ && programsPanel_->isVisibleTo(this));
        ShowProgramsPanel(shown);
        accessibility::Announce(*view_, shown ? QTr("Programs shown") : QTr("Programs hidden"));
    });
    const auto enable = [this](CCmdUI& ui) { ui.Enable(trail_ != nullptr); };
    OnUpdateCommandUI(cmd::kNewProgram, enable);
    OnUpdateCommandUI(cmd::kEditPrograms, enable);
    OnUpdateCommandUI(cmd::kProgramsPanel, [this](CCmdUI& ui) {
        ui.Enable(trail_ != nullptr);
        ui.SetCheck(programsPanel_ && programsPanel_->isVisibleTo(this));
    });
}

void CMainFrame::ShowProgramsPanel(bool shown) {
    // The panel stands in the trail's row; a window without one has no room.
    QLayout* row = centralWidget() ? centralWidget()->layout() : nullptr;
    if (!programs_ || !trail_ || !row) return;
    if (!shown && !programsPanel_) return;
    if (programsPanel_ && programsPanel_->isVisibleTo(this) == shown) return;
    if (!programsPanel_) {
        CRPNDoc& document = view_->GetDocument();
        ProgramsPanelAsk ask;
        ask.tell = [&document](const QString& text, const QString& detail) {
            document.ShowMessage(text, detail);
        };
        ask.ask = [&document](const QString& question) { return document.Ask(question); };
        programsPanel_ = new ProgramsPanel(document, *view_, *programs_, std::move(ask));
        programsPanel_->setVisible(false);
        row->addWidget(programsPanel_);
        connect(programsPanel_, &ProgramsPanel::ProgramsChanged, this,
                &CMainFrame::RefreshPrograms);
    }
    const bool hadFocus = programsPanel_->isAncestorOf(QApplication::focusWidget());
    if (shown) {
        if (trail_->isVisibleTo(this)) {
            const bool trailHadFocus = trail_->hasFocus();
            ShowTrail(false);
            if (trailHadFocus) view_->setFocus(Qt::ShortcutFocusReason);
        }
        programsPanel_->SetPreferredWidth(FittingTrailWidth());
    } else {
        KeepTrailWidth();
    }
    const int wanted = programsPanel_->sizeHint().width();
    programsPanel_->setVisible(shown);
    view_->SetFocusFrameShown(shown);
    FollowTrailWidth();
    if (shown) {
        programsPanel_->SetPreferredWidth(wanted);
        adjustSize();
    } else if (hadFocus) {
        view_->setFocus(Qt::ShortcutFocusReason);
    }
}

void CMainFrame::OnNewProgram() {
    if (!programs_ || !trail_) return;
    const std::optional<QString> made =
        SaveNewProgram(std::string(), programs_->Library(), DialogAsk(this, QTr("New Program")));
    if (!made) return;
    RefreshPrograms();
    ShowProgramsPanel(true);
    // Unsaved changes of the listing shown may keep it there, if the user says so.
    if (programsPanel_->Open(*made)) programsPanel_->setFocus(Qt::ShortcutFocusReason);
}

bool CMainFrame::ListingMayClose() {
    if (!programsPanel_ || !programsPanel_->HasUnsavedChanges()) return true;
    if (!view_->GetDocument().Ask(
            QTr("The listing of \"%1\" has changes that are not saved. Save them?")
                .arg(programsPanel_->Current()))) {
        return true;
    }
    if (programsPanel_->Save()) return true;
    // Refused with its reason: the listing stays, to be mended or left.
    ShowProgramsPanel(true);
    return false;
}

void CMainFrame::OnEditPrograms() {
    if (!programs_ || !trail_) return;
    ShowProgramsPanel(true);
    programsPanel_->RefreshNames();
    programsPanel_->Chooser().setFocus(Qt::ShortcutFocusReason);
}

}  // namespace rpn::shell
