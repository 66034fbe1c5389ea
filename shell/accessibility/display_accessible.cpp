#include "shell/accessibility/display_accessible.h"

#include "engine/display_reading.h"
#include "shell/accessibility/face_geometry.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"

namespace rpn::shell::accessibility {

QString DisplayAccessible::Reading() const {
    const CRPNView* view = View();
    return view ? QString::fromStdString(DisplayReading(view->GetDocument())) : QString();
}

QString DisplayAccessible::Description() const {
    const CRPNView* view = View();
    return view ? QString::fromStdString(DisplayDescription(view->GetDocument())) : QString();
}

QAccessible::State DisplayAccessible::state() const {
    QAccessible::State s;
    s.readOnly = true;
    const CRPNView* view = View();
    s.invisible = !view || !view->isVisible();
    return s;
}

QRect DisplayAccessible::rect() const {
    const CRPNView* view = View();
    return view ? FaceRectOnScreen(*view, kDisplayWindow) : QRect();
}

QString DisplayAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
        case QAccessible::Value: return Reading();
        case QAccessible::Description: return Description();
        default: return {};
    }
}

void* DisplayAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

void DisplayAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString DisplayAccessible::text(int startOffset, int endOffset) const {
    const QString reading = Reading();
    if (startOffset < 0) startOffset = 0;
    if (endOffset < 0 || endOffset > reading.size()) endOffset = static_cast<int>(reading.size());
    if (startOffset >= endOffset) return {};
    return reading.mid(startOffset, endOffset - startOffset);
}

int DisplayAccessible::characterCount() const { return static_cast<int>(Reading().size()); }

QString DisplayAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace rpn::shell::accessibility
