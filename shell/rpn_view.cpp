#include "shell/rpn_view.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "shell/click_sound.h"
#include "shell/command_ids.h"
#include "shell/display_drawing.h"
#include "shell/faceplate_brightness.h"
#include "shell/faceplate_images.h"
#include "engine/keyboard_help.h"
#include "shell/framework/qt_drawing_context.h"
#include "shell/keyboard_mapping.h"
#include "shell/rpn_doc.h"

namespace rpn::shell {

CRPNView::CRPNView(CRPNDoc& document, ClickPlayer& click, std::function<QMenu*()> brightnessMenu,
                   QWidget* parent)
    : CView(document, parent), click_(click), brightnessMenu_(std::move(brightnessMenu)) {
    setFixedSize(kFaceWidth, kFaceHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Every repaint covers the whole picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnCommandRange(cmd::kBrightnessLowest, cmd::kBrightnessHighest,
                   [this](int id) { OnBrightness(id); });
}

CRPNDoc& CRPNView::GetDocument() const { return static_cast<CRPNDoc&>(CView::GetDocument()); }

QSize CRPNView::sizeHint() const { return QSize(kFaceWidth, kFaceHeight); }

QString CRPNView::KeyToolTip(QPoint point) const {
    return QString::fromStdString(
        rpn::FaceplateKeyHint(GetDocument().KeyFromPoint(point.x(), point.y())));
}

bool CRPNView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPoint point = help->pos();
        const QString text = KeyToolTip(point);
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            // The tip stays while the pointer is on the same key.
            const rpn::KeyRectangle r =
                rpn::KeyRect(GetDocument().KeyFromPoint(point.x(), point.y()));
            QToolTip::showText(help->globalPos(), text, this,
                               QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        }
        return true;
    }
    return CView::event(event);
}

void CRPNView::OnInitialUpdate() {
    pristineFace_ = LoadNormalFace();
    // The lit picture is decoded when a key is first held: the first picture
    // of the window does not need it.
    litFace_ = QImage();
    picture_ = QImage(kFaceWidth, kFaceHeight, QImage::Format_RGB32);
    OnUpdate(nullptr, 0);
}

void CRPNView::OnUpdate(CView*, int) {
    SetBrightnessLevel(GetDocument().Brightness);
    update();
}

void CRPNView::OnBrightness(int id) { SetBrightnessLevel(id - cmd::kBrightnessZero); }

void CRPNView::SetBrightnessLevel(int32_t level) {
    // The id is computed wide: a damaged profile may store any level.
    const int64_t id = int64_t{cmd::kBrightnessZero} + level;
    MarkBrightness(
        id >= cmd::kBrightnessLowest && id <= cmd::kBrightnessHighest ? static_cast<int>(id) : 0);
    // Always from the untouched picture, so levels never compound.
    normalFace_ = pristineFace_.copy();
    GetDocument().Brightness = level;
    if (!normalFace_.isNull()) {
        ApplyBrightness(std::span<uint16_t>(FacePixels(normalFace_),
                                            static_cast<size_t>(kFaceWidth * kFaceHeight)),
                        level);
    }
    update();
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
    if (doc.CurrentKey != 0) {
        if (litFace_.isNull()) litFace_ = LoadLitFace();
        const KeyRectangle r = doc.KeyRect(doc.CurrentKey);
        dc.BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, litFace_, r.left, r.top);
    }
    DrawDisplay(doc, dc);
    DrawStackAndModes(doc, dc);
    DrawIndicators(doc, dc);
}

void CRPNView::RenderPicture() {
    if (picture_.isNull()) return;
    QtDrawingContext dc(picture_);
    OnEraseBkgnd(dc);
    OnDraw(dc);
}

void CRPNView::paintEvent(QPaintEvent*) {
    RenderPicture();
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void CRPNView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt's implicit grab sends the release here wherever it happens.
    CRPNDoc& doc = GetDocument();
    const QPoint point = event->position().toPoint();
    doc.CurrentKey = doc.KeyFromPoint(point.x(), point.y());
    if (doc.CurrentKey != 0) update();
}

void CRPNView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CRPNView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    CRPNDoc& doc = GetDocument();
    const QPoint point = event->position().toPoint();
    const int key = doc.KeyFromPoint(point.x(), point.y());
    if (key == doc.CurrentKey) {
        if (doc.CurrentKey != 0 && doc.bAudibleClicks) click_.Play();
        doc.ProcessKey();
    }
    doc.CurrentKey = 0;
    update();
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
    // menus. A key already held is repeating, whatever the event says.
    if (!event->isAutoRepeat() && !(event->modifiers() & Qt::AltModifier)) {
        heldKeys_.insert(PhysicalKey(*event));
    }
    CView::keyPressEvent(event);
}

void CRPNView::keyReleaseEvent(QKeyEvent* event) {
    // Held keys may repeat as release and press pairs; only the real release
    // of a press this view received acts.
    if (!event->isAutoRepeat() && heldKeys_.erase(PhysicalKey(*event)) != 0 &&
        !(event->modifiers() & Qt::AltModifier)) {
        GetDocument().KeyboardKey(VirtualKeyFor(*event));
    }
    CView::keyReleaseEvent(event);
}

void CRPNView::focusOutEvent(QFocusEvent* event) {
    // Releases now go to another window or a popup: a key pressed here and
    // released there must not count as held when it is next pressed here.
    heldKeys_.clear();
    CView::focusOutEvent(event);
}

}  // namespace rpn::shell
