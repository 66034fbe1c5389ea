#pragma once
// The calculator's window content: the 240 x 268 faceplate picture with the
// display drawn over it, the held key lit, the brightness levels, and the
// stylus (mouse) and keyboard input.

#include <cstdint>
#include <functional>
#include <set>

#include <QImage>

#include "shell/framework/document.h"
#include "shell/framework/drawing_context.h"

class QMenu;

namespace rpn::shell {

class CRPNDoc;
class ClickPlayer;

class CRPNView final : public CView {
    Q_OBJECT
public:
    // `brightnessMenu` gives the menu whose items carry the brightness radio
    // mark (null when there is none); `click` must outlive the view.
    CRPNView(CRPNDoc& document, ClickPlayer& click, std::function<QMenu*()> brightnessMenu,
             QWidget* parent = nullptr);

    CRPNDoc& GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, int hint) override;
    // The Brightness items: id = 32802 + level.
    void OnBrightness(int id);

    // The whole faceplate at the current brightness.
    void OnEraseBkgnd(DrawingContext& dc);
    // The held key from the lit picture, then the display.
    void OnDraw(DrawingContext& dc);

    // The picture as it was last painted (what the window shows).
    const QImage& Picture() const { return picture_; }
    // The faceplate at the current brightness, as 5-5-5 pixels.
    const QImage& NormalFace() const { return normalFace_; }

    QSize sizeHint() const override;

    // The keyboard keys of the faceplate key under `point`; empty off the keys.
    QString KeyToolTip(QPoint point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetBrightnessLevel(int32_t level);
    void MarkBrightness(int id);
    void RenderPicture();

    ClickPlayer& click_;
    std::function<QMenu*()> brightnessMenu_;
    QImage pristineFace_;  // image 139 as 5-5-5 pixels, never adjusted
    QImage normalFace_;
    QImage litFace_;  // empty until a key is first held
    QImage picture_;
    // Keys whose press this view received and whose release is still due,
    // by physical key: only their releases act, each once.
    std::set<uint64_t> heldKeys_;
};

}  // namespace rpn::shell
