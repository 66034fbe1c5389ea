/*
 * Routes accessibility announcements for a view to its live faceplate object through a table keyed
 * by the view's address. Register and Unregister maintain that table, and a view without an entry
 * is passed over silently. Change events leave separately, through one process-wide sink that can
 * be swapped.
 */
#include "shell/accessibility/view_accessibility.h"

#include <utility>

#include <QAccessible>
#include <QHash>

#include "shell/accessibility/announcer_accessible.h"
#include "shell/accessibility/faceplate_accessible.h"
#include "shell/accessibility/menu_item_accessible.h"
#include "shell/rpn_view.h"

namespace rpn::shell::accessibility {

namespace {

QHash<const QObject*, FaceplateAccessible*>& Faceplates() {
    static QHash<const QObject*, FaceplateAccessible*> faceplates;
    return faceplates;
}

EventSink g_sink = QAccessible::updateAccessibility;

QAccessibleInterface* MakeFaceplate(const QString&, QObject* object) {
    auto* view = qobject_cast<CRPNView*>(object);
    // Null for any other object lets Qt go on to its other factories.
    return view ? new FaceplateAccessible(view) : nullptr;
}

}  // namespace

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeFaceplate);
        QAccessible::installFactory(MakeMenuItem);
        return true;
    }();
    (void)installed;
}

void AnnounceDisplay(CRPNView& view) {
    // value() yields null for an absent view and, unlike operator[], adds no entry.
    if (FaceplateAccessible* faceplate = Faceplates().value(&view)) faceplate->AnnounceChanges();
}

void AnnounceFocus(CRPNView& view) {
    if (FaceplateAccessible* faceplate = Faceplates().value(&view)) faceplate->AnnounceFocus();
}

void Announce(CRPNView& view, const QString& words) {
    if (FaceplateAccessible* faceplate = Faceplates().value(&view)) {
        faceplate->StatusLine()->Announce(words);
    }
}

void Register(const QObject* view, FaceplateAccessible* faceplate) {
    // A second insert for the same view replaces the earlier pointer.
    Faceplates().insert(view, faceplate);
}

void Unregister(const QObject* view) { Faceplates().remove(view); }

// Handing back the old sink lets a caller restore it afterwards.
EventSink SetEventSink(EventSink sink) { return std::exchange(g_sink, sink); }

void SendEvent(QAccessibleEvent& event) { g_sink(&event); }

}  // namespace rpn::shell::accessibility
