#pragma once
// The view's entry points into accessibility. Nothing here builds an
// accessible object until an assistive technology asks for one.

class QAccessibleEvent;
class QObject;
class QString;

namespace rpn::shell {
class CRPNView;
}

namespace rpn::shell::accessibility {

// Lets Qt make the faceplate's accessible object for a CRPNView and those of
// the drop-down menus' items. Cheap; once per process is enough, more calls
// do nothing.
void InstallFactory();

// After the document's state changed on the view: announces what changed on
// the display and sends the F key's change event. Returns at once while no
// assistive technology has asked for the view's accessible object.
void AnnounceDisplay(CRPNView& view);

// After the view took the keyboard focus: hands the focus on to the display,
// where what the keys do is read. Call it once Qt has announced the view's own
// focus, as the last focus announced is the one listeners keep.
void AnnounceFocus(CRPNView& view);

// Says `words` once through the faceplate's status line, whatever has the
// focus: for changes of the window that show nowhere a reader looks.
void Announce(CRPNView& view, const QString& words);

class FaceplateAccessible;

// The faceplate objects that exist, so that announcing never makes one.
void Register(const QObject* view, FaceplateAccessible* faceplate);
void Unregister(const QObject* view);

// Where the change events go: Qt's accessibility, which hands them to the
// platform's bridge. Tests put a recorder here, as Qt only reports itself
// active when a real assistive technology is attached. Returns the previous one.
using EventSink = void (*)(QAccessibleEvent* event);
EventSink SetEventSink(EventSink sink);
void SendEvent(QAccessibleEvent& event);

}  // namespace rpn::shell::accessibility
