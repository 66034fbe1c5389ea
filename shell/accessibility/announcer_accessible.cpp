/*
 * Implements the status line, its notifications and their words as a small tree of accessible
 * objects with nothing on screen. Announce puts new words into the next notification in the ring,
 * then sends the events that make a screen reader speak them. Each level registers its children
 * with Qt when constructed and unregisters them when destroyed, so removing the status line takes
 * the whole tree with it.
 */
#include "shell/accessibility/announcer_accessible.h"

#include <QAccessibleEvent>

#include "shell/accessibility/view_accessibility.h"
#include "shell/rpn_view.h"

namespace rpn::shell::accessibility {

namespace {

// Never on screen: review modes that walk what is shown pass them by.
QAccessible::State Unseen() {
    QAccessible::State s;
    s.invisible = true;
    return s;
}

// Qt owns a registered interface, so this both removes it from Qt's table and deletes the object.
// A plain delete would leave Qt with a dangling pointer.
template <typename Part>
void Unregister(Part* part) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
}

}  // namespace

QAccessibleInterface* AnnouncementWords::parent() const { return notification_; }

QAccessible::State AnnouncementWords::state() const { return Unseen(); }

QString AnnouncementWords::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? words_ : QString();
}

// The words get this object as their parent while it is still being constructed, which works
// because their constructor only stores the pointer.
AnnouncementAccessible::AnnouncementAccessible(CRPNView* view, QAccessibleInterface* statusLine)
    : FaceplatePart(view), statusLine_(statusLine), words_(new AnnouncementWords(view, this)) {
    QAccessible::registerAccessibleInterface(words_);
}

AnnouncementAccessible::~AnnouncementAccessible() { Unregister(words_); }

QAccessible::State AnnouncementAccessible::state() const { return Unseen(); }

QAccessibleInterface* AnnouncementAccessible::child(int index) const {
    return index == 0 ? words_ : nullptr;
}

// Returns -1 for null or for an object that is not the child here.
int AnnouncementAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && child == words_ ? 0 : -1;
}

StatusLineAccessible::StatusLineAccessible(CRPNView* view) : FaceplatePart(view) {
    for (AnnouncementAccessible*& slot : slots_) {
        slot = new AnnouncementAccessible(view, this);
        QAccessible::registerAccessibleInterface(slot);
    }
}

StatusLineAccessible::~StatusLineAccessible() {
    // Deleting a notification runs its destructor, which unregisters its words in turn.
    for (AnnouncementAccessible* slot : slots_) Unregister(slot);
}

QAccessible::State StatusLineAccessible::state() const { return Unseen(); }

QAccessibleInterface* StatusLineAccessible::child(int index) const {
    return index >= 0 && index < kSlots ? slots_[static_cast<size_t>(index)] : nullptr;
}

int StatusLineAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < kSlots; ++i) {
        if (child && slots_[static_cast<size_t>(i)] == child) return i;
    }
    return -1;
}

void StatusLineAccessible::Announce(const QString& words) {
    AnnouncementAccessible* slot = slots_[static_cast<size_t>(next_)];
    // After slot 3 comes slot 0 again, so a fifth announcement replaces the words of the first.
    next_ = (next_ + 1) % kSlots;
    // The words must be in place before either event is sent, because a listener may ask for them
    // as soon as it hears of the change.
    slot->Words()->SetWords(words);
    // Listeners that keep names drop the old one on this event.
    QAccessibleEvent nameChanged(slot->Words(), QAccessible::NameChanged);
    SendEvent(nameChanged);
    // Sent for the notification and not for its words, since showing the notification is what gets
    // it spoken.
    QAccessibleEvent shown(slot, QAccessible::ObjectShow);
    SendEvent(shown);
}

}  // namespace rpn::shell::accessibility
