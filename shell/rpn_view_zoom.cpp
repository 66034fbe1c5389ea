// The view's zoom and the window's size that follows it: the Zoom items and
// keys, which levels fit the screen, and the level shown after a move to
// another screen.

#include <QScreen>

#include "shell/command_ids.h"
#include "shell/faceplate_images.h"
#include "shell/rpn_view.h"
#include "shell/zoom_setting.h"

namespace rpn::shell {

void CRPNView::RegisterZoomCommands() {
    OnCommandRange(cmd::kZoomFirst, cmd::kZoomOut, [this](int id) { OnZoom(id); });
    for (int id = cmd::kZoomFirst; id <= cmd::kZoomLast; ++id) {
        OnUpdateCommandUI(id, [this](CCmdUI& ui) {
            const int level = kZoomLevels[static_cast<size_t>(ui.Id() - cmd::kZoomFirst)];
            // Asked each time the menu opens: the window may be on another screen now.
            ui.Enable(level <= zoomPercent_ || ZoomFits(level));
            ui.SetCheck(level == zoomPercent_);
        });
    }
}

QSize CRPNView::sizeHint() const { return FaceSize(zoomPercent_ / 100.0); }

void CRPNView::OnZoom(int id) {
    int percent = zoomPercent_;
    if (id == cmd::kZoomIn) {
        percent = ZoomedIn(zoomPercent_);
    } else if (id == cmd::kZoomOut) {
        percent = ZoomedOut(zoomPercent_);
    } else if (id >= cmd::kZoomFirst && id <= cmd::kZoomLast) {
        percent = kZoomLevels[static_cast<size_t>(id - cmd::kZoomFirst)];
    }
    if (percent > zoomPercent_ && !ZoomFits(percent)) return;
    SetZoom(percent);
}

namespace {

// Room for a title bar and borders while the window manager has not framed
// the window yet, at the start, and its frame is still unknown.
constexpr QSize kUnframedDecoration(16, 40);

}  // namespace

bool CRPNView::ZoomFits(int percent) const {
    if (percent <= kZoomLevels.front()) return true;
    const QWidget* frame = window();
    const QScreen* screen = frame->screen();
    if (!screen) return true;
    const QSize decoration =
        frame->isVisible() ? frame->frameGeometry().size() - frame->size() : kUnframedDecoration;
    // The menu bar and the command bar keep their height at every level, and
    // the trail panel beside the faceplate its width. The row that holds the
    // faceplate tells the window of a zoom only once events run: now, here.
    QWidget* row = parentWidget() != frame ? parentWidget() : nullptr;
    if (row) row->updateGeometry();
    const int bars = frame->sizeHint().height() - sizeHint().height();
    const int beside = row ? qMax(0, row->sizeHint().width() - sizeHint().width()) : 0;
    const QSize face = FaceSize(percent / 100.0);
    const QSize area = screen->availableGeometry().size();
    return face.width() + beside + decoration.width() <= area.width() &&
           face.height() + bars + decoration.height() <= area.height();
}

void CRPNView::FitZoomToScreen() {
    int percent = chosenPercent_;
    while (percent > kZoomLevels.front() && !ZoomFits(percent)) percent = ZoomedOut(percent);
    ShowZoom(percent);
}

void CRPNView::SetZoom(int percent) {
    if (zoom_) zoom_->Set(percent);
    chosenPercent_ = percent;
    ShowZoom(percent);
}

void CRPNView::ShowZoom(int percent) {
    if (percent == zoomPercent_) return;
    zoomPercent_ = percent;
    // The frame keeps its fixed size around the view's.
    setFixedSize(sizeHint());
    update();
}

}  // namespace rpn::shell
