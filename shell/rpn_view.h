#pragma once
// The calculator's window content: the 240 x 268 faceplate picture with the
// display drawn over it, the held key lit, the brightness levels, and the
// stylus (mouse) and keyboard input.

#include <functional>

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

    // A whole tap on key `code`, as the stylus gives it: the key lit, the
    // click, ProcessKey, the repaint. Assistive technologies press keys here.
    void TapKey(int code);

signals:
    // After the view took in a change of the document's state.
    void StateShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SetBrightnessLevel(int32_t level);
    void MarkBrightness(int id);
    void RenderPicture();
    void ProcessHeldKey();
    void ShowStateChange();

    ClickPlayer& click_;
    std::function<QMenu*()> brightnessMenu_;
    QImage pristineFace_;  // image 139 as 5-5-5 pixels, never adjusted
    QImage normalFace_;
    QImage litFace_;  // empty until a key is first held
    QImage picture_;
};

}  // namespace rpn::shell
