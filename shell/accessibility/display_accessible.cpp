/*
 * Presents the calculator's display to assistive technology as a read-only text field. Nothing is
 * cached: each request builds its text from the view's document at that moment. The value is the
 * reading alone, while the text interface serves the reading followed by a description, and its
 * offsets count within that longer string. Without a view the texts and the rectangle are empty.
 */
#include "shell/accessibility/display_accessible.h"

#include "engine/display_reading.h"
#include "shell/accessibility/face_geometry.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell::accessibility {

QString DisplayAccessible::Reading() const {
    const CRPNView* view = View();
    return view ? QString::fromStdString(DisplayReading(view->GetDocument())) : QString();
}

// The count, the ranges and the attributes must all use this same string, or their offsets would
// not agree.
QString DisplayAccessible::Content() const {
    const CRPNView* view = View();
    if (!view) return {};
    return QString::fromStdString(DisplayReading(view->GetDocument()) + "; " +
                                  DisplayDescription(view->GetDocument()));
}

QAccessible::Role DisplayAccessible::role() const { return QAccessible::EditableText; }

QAccessible::State DisplayAccessible::state() const {
    QAccessible::State s;
    s.readOnly = true;
    const CRPNView* view = View();
    // A missing view counts as invisible, in line with the empty texts.
    s.invisible = !view || !view->isVisible();
    // The keys go to the view; what they do shows here.
    s.focusable = true;
    // Follows the view's focus, because this object has no widget of its own to receive it.
    s.focused = view && view->hasFocus();
    return s;
}

QRect DisplayAccessible::rect() const {
    const CRPNView* view = View();
    return view ? FaceRectOnScreen(*view, kDisplayWindow) : QRect();
}

QString DisplayAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name: return QTr("Display");
        case QAccessible::Value: return Reading();
        default: return {};
    }
}

// The cast to the exact interface type matters: the caller gets a void pointer, and with several
// base classes the text interface may lie at another address than the object.
void* DisplayAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

void DisplayAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

// Out-of-range offsets are clamped, and a negative end means the end of the text. With 10
// characters, (-3, 4) gives the first four, (4, -1) the last six and (6, 6) nothing.
QString DisplayAccessible::text(int startOffset, int endOffset) const {
    const QString content = Content();
    if (startOffset < 0) startOffset = 0;
    if (endOffset < 0 || endOffset > content.size()) endOffset = static_cast<int>(content.size());
    if (startOffset >= endOffset) return {};
    return content.mid(startOffset, endOffset - startOffset);
}

int DisplayAccessible::characterCount() const { return static_cast<int>(Content().size()); }

// Reports the whole text as one run without attributes, whichever offset is asked about.
QString DisplayAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace rpn::shell::accessibility
