#pragma once
// The calculator's window content: the 240 x 268 faceplate picture with the
// display drawn over it, the held key lit, the brightness levels, the zoom,
// and the stylus (mouse) and keyboard input. The picture is drawn in device
// pixels at the desktop's scale times the zoom; input, key rectangles and the
// display's drawing stay in the faceplate's own pixels.

#include <cstdint>
#include <functional>
#include <map>

#include <QImage>

#include "engine/key_table.h"
#include "shell/framework/document.h"
#include "shell/faceplate_images.h"
#include "shell/framework/drawing_context.h"

class QMenu;

namespace rpn::shell {

class CRPNDoc;
class ClickPlayer;
class HighContrastSetting;
class ZoomSetting;

class CRPNView final : public CView {
    Q_OBJECT
public:
    // `brightnessMenu` gives the menu whose items carry the brightness radio
    // mark (null when there is none); `click` must outlive the view, and so
    // must `zoom` unless it is null (the zoom then starts at 100 % and is not kept).
    CRPNView(CRPNDoc& document, ClickPlayer& click, std::function<QMenu*()> brightnessMenu,
             ZoomSetting* zoom = nullptr, QWidget* parent = nullptr);

    CRPNDoc& GetDocument() const;

    // The kept High Contrast choice (must outlive the view); without one the
    // view starts in the standard look and View > High Contrast is not kept.
    void SetHighContrast(HighContrastSetting* setting);
    bool HighContrast() const { return highContrast_; }
    // View > High Contrast: the other look, kept, and said to screen readers.
    void OnHighContrast();

    // Whether the view marks having the keyboard focus with a frame: needed
    // only while another part of the window can take the focus from it.
    void SetFocusFrameShown(bool shown);

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, int hint) override;
    // The Brightness items: id = 32802 + level.
    void OnBrightness(int id);

    // The whole faceplate at the current brightness.
    void OnEraseBkgnd(DrawingContext& dc);
    // The held key from the lit picture, then the display.
    void OnDraw(DrawingContext& dc);

    // The Zoom items and the steps in and out. A larger level whose window
    // would not fit the screen is not applied: its item is greyed and Ctrl++
    // stops below it.
    void OnZoom(int id);
    int ZoomPercent() const { return zoomPercent_; }
    // Whether the window at `percent` fits the available area of its screen,
    // the window manager's frame included; 100 % always does.
    bool ZoomFits(int percent) const;
    // Device pixels per faceplate pixel: the desktop's scale times the zoom.
    double Scale() const;

    // The picture as it was last painted (what the window shows), in device pixels.
    const QImage& Picture() const { return picture_; }
    // The faceplate at the current brightness and scale, as 5-5-5 pixels.
    const QImage& NormalFace() const { return normalFace_; }
    // Paints the picture at `scale` and makes that the view's scale until the
    // next paint; for comparing scales side by side.
    const QImage& RenderAt(double scale);

    QSize sizeHint() const override;

    // The keyboard keys of the faceplate key under `position` (a point of the
    // widget); empty off the keys.
    QString KeyToolTip(QPoint position) const;

    // A whole tap on key `code`, as the stylus gives it: the key lit, the
    // click, ProcessKey, the repaint. Assistive technologies press keys here.
    void TapKey(int code);

    // The faceplate key whose change of the state is being shown, 0 for a
    // change made otherwise (menus, undo, loading): what it did is told in
    // words that depend on the key ("stored in 3").
    int KeyBeingShown() const { return keyBeingShown_; }

signals:
    // After the view took in a change of the document's state.
    void StateShown();
    // After View > High Contrast changed the look.
    void HighContrastChanged(bool on);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The Zoom items and keys and their menu marks (rpn_view_zoom.cpp).
    void RegisterZoomCommands();
    void SetBrightnessLevel(int32_t level);
    void ApplyBrightnessLevel();
    void MarkBrightness(int id);
    void SetZoom(int percent);
    // Shows `percent` without keeping it as the chosen level.
    void ShowZoom(int percent);
    // The chosen level, or the largest below it that fits the screen now.
    void FitZoomToScreen();
    void UseScale(double scale);
    FaceplateStyle FaceStyle() const;
    void RenderPicture();
    void ProcessHeldKey();
    void ShowStateChange();
    // The faceplate pixel under a point of the widget.
    QPoint FacePoint(const QPointF& position) const;

    ClickPlayer& click_;
    std::function<QMenu*()> brightnessMenu_;
    ZoomSetting* zoom_;
    int zoomPercent_ = 100;    // shown
    int chosenPercent_ = 100;  // stored or last chosen; shown when it fits
    HighContrastSetting* highContrastSetting_ = nullptr;
    bool highContrast_ = false;
    bool focusFrameShown_ = false;
    double faceScale_ = 0;  // the scale of the pictures below; 0 before the first load
    FaceplateStyle faceStyle_ = FaceplateStyle::Standard;  // their style
    QImage pristineFace_;  // image 139 as 5-5-5 pixels, never adjusted
    QImage normalFace_;
    QImage litFace_;  // empty until a key is first held
    QImage picture_;
    // Keys whose press this view received and whose release is still due,
    // by physical key, with the action their press chose: only their
    // releases act, each once.
    std::map<uint64_t, rpn::KeyAction> heldKeys_;
    int keyBeingShown_ = 0;
};

}  // namespace rpn::shell
