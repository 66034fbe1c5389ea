/*
 * Answers for one key afresh on each call, from the view, its document and the engine's key
 * rectangles and names, keeping only the key's code; a press is handed to the view as a tap.
 */
#include "shell/accessibility/key_accessible.h"

#include "engine/key_codes.h"
#include "engine/key_names.h"
#include "engine/key_table.h"
#include "shell/accessibility/face_geometry.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"

namespace rpn::shell::accessibility {

namespace {

// Right and bottom are taken as exclusive: left 10 and right 40 make a width of 30, columns 10 to
// 39.
QRect FaceRect(int code) {
    const KeyRectangle r = KeyRect(code);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

QAccessible::State KeyAccessible::state() const {
    QAccessible::State s;
    const CRPNView* view = View();
    s.invisible = !view || !view->isVisible();
    // Without a view there is no document to ask; the key is then reported as invisible and
    // nothing more.
    if (!view) return s;
    const CRPNDoc& doc = view->GetDocument();
    s.pressed = doc.CurrentKey == code_;
    if (code_ == key::kShift) {
        s.checkable = true;
        s.checked = doc.FunctionMode;
    }
    return s;
}

QRect KeyAccessible::rect() const {
    const CRPNView* view = View();
    return view ? FaceRectOnScreen(*view, FaceRect(code_)) : QRect();
}

QString KeyAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name: return QString::fromStdString(KeyName(code_));
        case QAccessible::Description: return QString::fromStdString(KeyboardDescription(code_));
        default: return {};
    }
}

void* KeyAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: with two base classes the action part lies at another address than the
    // first base, and a void pointer cannot be adjusted later.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList KeyAccessible::actionNames() const { return {pressAction()}; }

void KeyAccessible::doAction(const QString& actionName) {
    CRPNView* view = View();
    if (!view || actionName != pressAction()) return;
    // A tap at the middle of the key: the lower half of ENTER is ENTER there.
    const QPoint middle = FaceRect(code_).center();
    view->TapKey(KeyFromPoint(middle.x(), middle.y()));
}

}  // namespace rpn::shell::accessibility
