#include "shell/rpn_view.h"

#include <cmath>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "engine/key_table.h"
#include "shell/accessibility/face_geometry.h"
#include "shell/accessibility/view_accessibility.h"
#include "shell/click_sound.h"
#include "shell/command_ids.h"
#include "shell/display_copy_menu.h"
#include "shell/display_drawing.h"
#include "shell/faceplate_brightness.h"
#include "shell/faceplate_images.h"
#include "shell/focus_frame.h"
#include "shell/framework/qt_drawing_context.h"
#include "shell/high_contrast_setting.h"
#include "shell/keyboard_mapping.h"
#include "shell/menu_layout.h"
#include "shell/rpn_doc.h"
#include "shell/zoom_setting.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

constexpr int kShiftKey = 25;  // F

}  // namespace

CRPNView::CRPNView(CRPNDoc& document, ClickPlayer& click, std::function<QMenu*()> brightnessMenu,
                   ZoomSetting* zoom, QWidget* parent)
    : CView(document, parent),
      click_(click),
      brightnessMenu_(std::move(brightnessMenu)),
      zoom_(zoom),
      zoomPercent_(zoom ? zoom->Percent() : 100),
      chosenPercent_(zoomPercent_) {
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    // Every repaint covers the whole picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnCommandRange(cmd::kBrightnessLowest, cmd::kBrightnessHighest,
                   [this](int id) { OnBrightness(id); });
    OnCommand(cmd::kHighContrast, [this] { OnHighContrast(); });
    OnUpdateCommandUI(cmd::kHighContrast, [this](CCmdUI& ui) { ui.SetCheck(highContrast_); });
    accessibility::InstallFactory();
    RegisterZoomCommands();
}

CRPNDoc& CRPNView::GetDocument() const { return static_cast<CRPNDoc&>(CView::GetDocument()); }

void CRPNView::SetHighContrast(HighContrastSetting* setting) {
    highContrastSetting_ = setting;
    highContrast_ = setting && setting->On();
}

void CRPNView::OnHighContrast() {
    highContrast_ = !highContrast_;
    if (highContrastSetting_) highContrastSetting_->Set(highContrast_);
    update();
    emit HighContrastChanged(highContrast_);
    // The new look is all there is to notice: nothing on the display changed.
    accessibility::Announce(*this,
                            highContrast_ ? QTr("High Contrast on") : QTr("High Contrast off"));
}

void CRPNView::SetFocusFrameShown(bool shown) {
    if (focusFrameShown_ == shown) return;
    focusFrameShown_ = shown;
    update();
}

FaceplateStyle CRPNView::FaceStyle() const {
    return highContrast_ ? FaceplateStyle::HighContrast : FaceplateStyle::Standard;
}

double CRPNView::Scale() const { return devicePixelRatioF() * zoomPercent_ / 100.0; }

QString CRPNView::KeyToolTip(QPoint position) const {
    const QPoint point = FacePoint(position);
    return QString::fromStdString(
        rpn::FaceplateKeyHint(GetDocument().KeyFromPoint(point.x(), point.y())));
}

bool CRPNView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) FitZoomToScreen();
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = KeyToolTip(help->pos());
        const double zoom = zoomPercent_ / 100.0;
        if (text.isEmpty() && accessibility::kDisplayWindow.contains(FacePoint(help->pos()))) {
            // The copy menu is found nowhere else than by trying it.
            const QRect display = accessibility::kDisplayWindow;
            QToolTip::showText(
                help->globalPos(), DisplayCopyMenuHint(), this,
                QRectF(display.topLeft() * zoom, display.size() * zoom).toAlignedRect());
        } else if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            // The tip stays while the pointer is on the same key.
            const QPoint point = FacePoint(help->pos());
            const rpn::KeyRectangle r =
                rpn::KeyRect(GetDocument().KeyFromPoint(point.x(), point.y()));
            const QRect key(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
            QToolTip::showText(help->globalPos(), text, this,
                               QRectF(key.topLeft() * zoom, key.size() * zoom).toAlignedRect());
        }
        return true;
    }
    return CView::event(event);
}

void CRPNView::OnInitialUpdate() {
    FitZoomToScreen();
    faceScale_ = 0;
    UseScale(Scale());
    OnUpdate(nullptr, 0);
}

void CRPNView::UseScale(double scale) {
    if (scale == faceScale_ && FaceStyle() == faceStyle_) return;
    faceScale_ = scale;
    faceStyle_ = FaceStyle();
    pristineFace_ = LoadNormalFace(scale, faceStyle_);
    // The lit picture is decoded when a key is first held: the first picture
    // of the window does not need it.
    litFace_ = QImage();
    picture_ = QImage(FaceSize(scale), QImage::Format_RGB32);
    ApplyBrightnessLevel();
}

void CRPNView::OnUpdate(CView*, int) {
    SetBrightnessLevel(GetDocument().Brightness);
    ShowStateChange();
}

void CRPNView::ShowStateChange() {
    update();
    accessibility::AnnounceDisplay(*this);
    emit StateShown();
}

void CRPNView::OnBrightness(int id) { SetBrightnessLevel(id - cmd::kBrightnessZero); }

void CRPNView::SetBrightnessLevel(int32_t level) {
    // The id is computed wide: a damaged profile may store any level.
    const int64_t id = int64_t{cmd::kBrightnessZero} + level;
    MarkBrightness(
        id >= cmd::kBrightnessLowest && id <= cmd::kBrightnessHighest ? static_cast<int>(id) : 0);
    GetDocument().Brightness = level;
    ApplyBrightnessLevel();
    update();
}

void CRPNView::ApplyBrightnessLevel() {
    // Always from the untouched picture, so levels never compound. Level 0
    // shares the picture: it is only read.
    const int32_t level = GetDocument().Brightness;
    normalFace_ = level == 0 ? pristineFace_ : pristineFace_.copy();
    ApplyBrightness(normalFace_, level, faceStyle_);
}

void CRPNView::MarkBrightness(int id) {
    QMenu* menu = brightnessMenu_ ? brightnessMenu_() : nullptr;
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        const int itemId = action->data().toInt();
        if (itemId >= cmd::kBrightnessLowest && itemId <= cmd::kBrightnessHighest) {
            action->setChecked(itemId == id);
        }
    }
}

void CRPNView::OnEraseBkgnd(DrawingContext& dc) {
    dc.BitBlt(0, 0, kFaceWidth, kFaceHeight, normalFace_, 0, 0);
}

void CRPNView::OnDraw(DrawingContext& dc) {
    const CRPNDoc& doc = GetDocument();
    const auto light = [&](int key) {
        if (litFace_.isNull()) litFace_ = LoadLitFace(faceScale_, faceStyle_);
        const KeyRectangle r = doc.KeyRect(key);
        dc.BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, litFace_, r.left, r.top);
    };
    if (doc.CurrentKey != 0) light(doc.CurrentKey);
    const bool high = faceStyle_ == FaceplateStyle::HighContrast;
    // The shift shows on the keypad too, where the eye already is.
    if (high && doc.FunctionMode && doc.CurrentKey != kShiftKey) light(kShiftKey);
    const DisplayLook look = high ? DisplayLook::HighContrast : DisplayLook::Standard;
    DrawDisplay(doc, dc, doc.Numbers());
    DrawStackAndModes(doc, dc, look, doc.Numbers());
    DrawIndicators(doc, dc, look);
}

void CRPNView::RenderPicture() {
    if (picture_.isNull()) return;
    QtDrawingContext dc(picture_, faceScale_);
    OnEraseBkgnd(dc);
    OnDraw(dc);
}

const QImage& CRPNView::RenderAt(double scale) {
    UseScale(scale);
    RenderPicture();
    return picture_;
}

void CRPNView::paintEvent(QPaintEvent*) {
    // The window may have moved to a screen of another scale.
    UseScale(Scale());
    RenderPicture();
    QPainter painter(this);
    // One picture pixel to one device pixel. The ratio is lent to the picture
    // itself for the copy: a second image with it would copy every pixel.
    picture_.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(QPointF(0, 0), picture_);
    picture_.setDevicePixelRatio(1.0);
    // Over the picture on the widget only: Picture() stays the faceplate.
    if (focusFrameShown_ && hasFocus()) DrawFocusFrame(painter, rect());
}

QPoint CRPNView::FacePoint(const QPointF& position) const {
    const double zoom = zoomPercent_ / 100.0;
    return QPoint(static_cast<int>(std::floor(position.x() / zoom)),
                  static_cast<int>(std::floor(position.y() / zoom)));
}

void CRPNView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt's implicit grab sends the release here wherever it happens.
    CRPNDoc& doc = GetDocument();
    const QPoint point = FacePoint(event->position());
    doc.CurrentKey = doc.KeyFromPoint(point.x(), point.y());
    if (doc.CurrentKey != 0) update();
}

void CRPNView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CRPNView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    CRPNDoc& doc = GetDocument();
    const QPoint point = FacePoint(event->position());
    const int key = doc.KeyFromPoint(point.x(), point.y());
    keyBeingShown_ = key == doc.CurrentKey ? key : 0;
    if (key == doc.CurrentKey) ProcessHeldKey();
    doc.CurrentKey = 0;
    ShowStateChange();
    keyBeingShown_ = 0;
}

void CRPNView::ProcessHeldKey() {
    CRPNDoc& doc = GetDocument();
    if (doc.CurrentKey != 0 && doc.bAudibleClicks) click_.Play();
    doc.ProcessKey();
}

void CRPNView::TapKey(int code) {
    CRPNDoc& doc = GetDocument();
    doc.CurrentKey = code;
    repaint();  // the key lit, as between stylus down and up
    keyBeingShown_ = code;
    ProcessHeldKey();
    doc.CurrentKey = 0;
    ShowStateChange();
    keyBeingShown_ = 0;
}

namespace {

// The physical key: its scan code, or for events without one (synthesized
// input) Qt's key, kept apart from every scan code.
uint64_t PhysicalKey(const QKeyEvent& event) {
    if (const uint32_t scanCode = event.nativeScanCode()) return scanCode;
    return (uint64_t{1} << 32) | static_cast<uint32_t>(event.key());
}

}  // namespace

void CRPNView::keyPressEvent(QKeyEvent* event) {
    // A press that a menu, a dialog or an accelerator took never arrives
    // here, so its release is not ours. With Alt held the key belongs to the
    // menus. A key already held is repeating, whatever the event says, and
    // keeps the action of its first press. The action is settled now, from
    // what the press typed: the release may come after Shift's and carry
    // another key (the 8 of '*').
    if (!event->isAutoRepeat() && !(event->modifiers() & Qt::AltModifier)) {
        heldKeys_.emplace(PhysicalKey(*event), KeyActionFor(*event));
    }
    CView::keyPressEvent(event);
}

void CRPNView::keyReleaseEvent(QKeyEvent* event) {
    // Held keys may repeat as release and press pairs; only the real release
    // of a press this view received acts. With Alt held the key belongs to the
    // menus and accelerators, and so do the zoom keys.
    if (!event->isAutoRepeat()) {
        const auto held = heldKeys_.find(PhysicalKey(*event));
        if (held != heldKeys_.end()) {
            const rpn::KeyAction action = held->second;
            heldKeys_.erase(held);
            if (!(event->modifiers() & Qt::AltModifier) && !IsZoomKey(*event)) {
                keyBeingShown_ = action.kind == rpn::KeyActionKind::Press ? action.code : 0;
                GetDocument().KeyboardAction(action);
                keyBeingShown_ = 0;
            }
        }
    }
    CView::keyReleaseEvent(event);
}

void CRPNView::focusInEvent(QFocusEvent* event) {
    CView::focusInEvent(event);
    if (focusFrameShown_) update();
    // Qt announces the view's own focus once this handler returns; the
    // display's must come after it to be the one screen readers keep.
    QMetaObject::invokeMethod(
        this, [this] { accessibility::AnnounceFocus(*this); }, Qt::QueuedConnection);
}

void CRPNView::focusOutEvent(QFocusEvent* event) {
    // Releases now go to another window or a popup: a key pressed here and
    // released there must not count as held when it is next pressed here.
    heldKeys_.clear();
    if (focusFrameShown_) update();
    CView::focusOutEvent(event);
}

}  // namespace rpn::shell
