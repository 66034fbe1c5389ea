#include "shell/accessibility/faceplate_accessible.h"

#include <QAccessibleEvent>

#include "engine/key_codes.h"
#include "shell/accessibility/display_accessible.h"
#include "shell/accessibility/face_geometry.h"
#include "shell/accessibility/key_accessible.h"
#include "shell/accessibility/view_accessibility.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"

namespace rpn::shell::accessibility {

FaceplateAccessible::FaceplateAccessible(CRPNView* view)
    : QAccessibleWidget(view, QAccessible::Pane), registeredView_(view) {
    // What a listener already has: events go out only for what changes later.
    DisplayAccessible display(view);
    announcedReading_ = display.Reading();
    announcedDescription_ = display.Description();
    announcedShift_ = view->GetDocument().FunctionMode;
    Register(view, this);
}

FaceplateAccessible::~FaceplateAccessible() {
    Unregister(registeredView_);
    for (QAccessibleInterface* part : parts_) {
        if (part) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }
}

CRPNView* FaceplateAccessible::View() const { return static_cast<CRPNView*>(widget()); }

QString FaceplateAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return QStringLiteral("Calculator");
    return QAccessibleWidget::text(t);
}

int FaceplateAccessible::childCount() const { return kParts + QAccessibleWidget::childCount(); }

QAccessibleInterface* FaceplateAccessible::Part(int index) const {
    QAccessibleInterface*& part = parts_[static_cast<size_t>(index)];
    if (!part) {
        CRPNView* view = View();
        part = index == 0 ? static_cast<QAccessibleInterface*>(new DisplayAccessible(view))
                          : new KeyAccessible(view, index);
        QAccessible::registerAccessibleInterface(part);
    }
    return part;
}

QAccessibleInterface* FaceplateAccessible::child(int index) const {
    if (index < 0) return nullptr;
    if (index < kParts) return Part(index);
    return QAccessibleWidget::child(index - kParts);
}

int FaceplateAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < kParts; ++i) {
        if (parts_[static_cast<size_t>(i)] == child && child) return i;
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    return widgetIndex < 0 ? -1 : kParts + widgetIndex;
}

QAccessibleInterface* FaceplateAccessible::childAt(int x, int y) const {
    // Child widgets lie over the picture, so they come first.
    if (QAccessibleInterface* widgetChild = QAccessibleWidget::childAt(x, y)) return widgetChild;
    const CRPNView* view = View();
    if (!view) return nullptr;
    const QPoint face = FacePointFromScreen(*view, QPoint(x, y));
    if (const int code = KeyFromPoint(face.x(), face.y())) return Part(code);
    if (kDisplayWindow.contains(face)) return Part(0);
    return nullptr;
}

DisplayAccessible* FaceplateAccessible::Display() const {
    return static_cast<DisplayAccessible*>(Part(0));
}

KeyAccessible* FaceplateAccessible::Key(int code) const {
    if (code < 1 || code > kKeyCount) return nullptr;
    return static_cast<KeyAccessible*>(Part(code));
}

void FaceplateAccessible::AnnounceChanges() {
    const CRPNView* view = View();
    if (!view) return;
    DisplayAccessible* display = Display();
    const QString reading = display->Reading();
    if (reading != announcedReading_) {
        QAccessibleEvent nameChanged(display, QAccessible::NameChanged);
        SendEvent(nameChanged);
        QAccessibleTextUpdateEvent textChanged(display, 0, announcedReading_, reading);
        SendEvent(textChanged);
        announcedReading_ = reading;
    }
    const QString description = display->Description();
    if (description != announcedDescription_) {
        QAccessibleEvent descriptionChanged(display, QAccessible::DescriptionChanged);
        SendEvent(descriptionChanged);
        announcedDescription_ = description;
    }
    const bool shift = view->GetDocument().FunctionMode;
    if (shift != announcedShift_) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent checkedChanged(Key(key::kShift), changed);
        SendEvent(checkedChanged);
        announcedShift_ = shift;
    }
}

}  // namespace rpn::shell::accessibility
