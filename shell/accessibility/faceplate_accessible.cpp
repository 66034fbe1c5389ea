/*
 * Presents the faceplate as a tree of accessible objects and reports changes to listeners. Lookups
 * of a part by index, by screen point or by key code end in Part, which makes the object on first
 * request and hands it to Qt's registry. Two numberings are in use: parts leave a slot for the
 * lower half of ENTER, children skip it, and PartOfChild and ChildOfPart translate between them.
 * AnnounceChanges compares the document with what was last told, heard_ and displayText_, which
 * the constructor fills.
 */
#include "shell/accessibility/faceplate_accessible.h"

#include <QAccessibleEvent>

#include "engine/key_codes.h"
#include "shell/accessibility/announcer_accessible.h"
#include "shell/accessibility/display_accessible.h"
#include "shell/accessibility/face_geometry.h"
#include "shell/accessibility/key_accessible.h"
#include "shell/accessibility/view_accessibility.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell::accessibility {

FaceplateAccessible::FaceplateAccessible(CRPNView* view)
    : QAccessibleWidget(view, QAccessible::Pane), registeredView_(view) {
    // What a listener already has: events go out only for what changes later.
    heard_ = HeardDisplay(view->GetDocument());
    Register(view, this);
    displayText_ = Display()->Content();
}

// Unregisters by the stored pointer, as widget() may already be null here. The parts go through
// deleteAccessibleInterface because the registry owns them; a plain delete would leave their ids
// pointing at freed objects.
FaceplateAccessible::~FaceplateAccessible() {
    Unregister(registeredView_);
    for (QAccessibleInterface* part : parts_) {
        if (part) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }
}

CRPNView* FaceplateAccessible::View() const { return static_cast<CRPNView*>(widget()); }

QString FaceplateAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return QTr("Calculator");
    return QAccessibleWidget::text(t);
}

int FaceplateAccessible::childCount() const {
    return kChildParts + QAccessibleWidget::childCount();
}

// Child indexes have no gap where part numbers do: from kEnterLowerHalf on, the part number is one
// higher, so child kEnterLowerHalf is the key after that code.
int FaceplateAccessible::PartOfChild(int index) {
    return index < key::kEnterLowerHalf ? index : index + 1;
}

int FaceplateAccessible::ChildOfPart(int part) {
    if (part == key::kEnterLowerHalf) return key::kEnter;
    return part < key::kEnterLowerHalf ? part : part - 1;
}

QAccessibleInterface* FaceplateAccessible::Part(int index) const {
    // A reference, so that the assignments below fill the slot and later calls return the same
    // object.
    QAccessibleInterface*& part = parts_[static_cast<size_t>(index)];
    if (!part) {
        CRPNView* view = View();
        if (index == 0) {
            part = new DisplayAccessible(view);
        } else if (index == kStatusLine) {
            part = new StatusLineAccessible(view);
        } else {
            part = new KeyAccessible(view, index);
        }
        QAccessible::registerAccessibleInterface(part);
    }
    return part;
}

QAccessibleInterface* FaceplateAccessible::child(int index) const {
    if (index < 0) return nullptr;
    if (index < kChildParts) return Part(PartOfChild(index));
    return QAccessibleWidget::child(index - kChildParts);
}

int FaceplateAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < kParts; ++i) {
        // Slots not made yet are null, so without the check on child a null argument would match
        // one of them.
        if (i != key::kEnterLowerHalf && parts_[static_cast<size_t>(i)] == child && child) {
            return ChildOfPart(i);
        }
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // The first widget child, 0 to the base class, is child kChildParts here.
    return widgetIndex < 0 ? -1 : kChildParts + widgetIndex;
}

QAccessibleInterface* FaceplateAccessible::childAt(int x, int y) const {
    // Child widgets lie over the picture, so they come first.
    if (QAccessibleInterface* widgetChild = QAccessibleWidget::childAt(x, y)) return widgetChild;
    const CRPNView* view = View();
    if (!view) return nullptr;
    const QPoint face = FacePointFromScreen(*view, QPoint(x, y));
    // Keys are tried before the display window; code 0 means no key is there.
    if (const int code = KeyFromPoint(face.x(), face.y())) return Key(code);
    if (kDisplayWindow.contains(face)) return Part(0);
    return nullptr;
}

DisplayAccessible* FaceplateAccessible::Display() const {
    return static_cast<DisplayAccessible*>(Part(0));
}

StatusLineAccessible* FaceplateAccessible::StatusLine() const {
    return static_cast<StatusLineAccessible*>(Part(kStatusLine));
}

KeyAccessible* FaceplateAccessible::Key(int code) const {
    if (code < 1 || code > kKeyCount) return nullptr;
    return static_cast<KeyAccessible*>(Part(code == key::kEnterLowerHalf ? key::kEnter : code));
}

QAccessibleInterface* FaceplateAccessible::focusChild() const {
    const CRPNView* view = View();
    if (view && view->hasFocus()) return Display();
    return QAccessibleWidget::focusChild();
}

void FaceplateAccessible::AnnounceChanges() {
    const CRPNView* view = View();
    if (!view) return;
    const DisplayHeard now = HeardDisplay(view->GetDocument());
    // The display's text first, so that a braille line shows the new X; the
    // announcement after it is what is spoken.
    if (const QString text = Display()->Content(); text != displayText_) {
        QAccessibleTextUpdateEvent updated(Display(), 0, displayText_, text);
        SendEvent(updated);
        displayText_ = text;
    }
    const SpokenChange change = ChangeToSpeak(heard_, now, view->KeyBeingShown());
    const std::string& words = change.reading.empty() ? change.status : change.reading;
    if (!words.empty()) StatusLine()->Announce(QString::fromStdString(words));
    if (now.shift != heard_.shift) {
        QAccessible::State changed;
        changed.checked = true;
        // The event carries which states changed, not their new values: checked is true here even
        // when the shift goes off, and a listener reads the value from the key's state().
        QAccessibleStateChangeEvent checkedChanged(Key(key::kShift), changed);
        SendEvent(checkedChanged);
    }
    // Last, since the comparisons above need the old value.
    heard_ = now;
}

void FaceplateAccessible::AnnounceFocus() {
    const CRPNView* view = View();
    if (!view || !view->hasFocus()) return;
    QAccessibleEvent focused(Display(), QAccessible::Focus);
    SendEvent(focused);
}

}  // namespace rpn::shell::accessibility
