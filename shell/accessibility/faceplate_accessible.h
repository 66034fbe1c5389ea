#pragma once
// The view as a screen reader sees it: a panel holding the display, the 30
// keys and the status line that carries announcements, then any child widgets
// of the view. The parts are made when an assistive technology first asks for
// them and go with the view.

#include <array>
#include <string>

#include <QAccessibleWidget>

#include "engine/display_reading.h"
#include "engine/keypad.h"

namespace rpn::shell {
class CRPNView;
}

namespace rpn::shell::accessibility {

class DisplayAccessible;
class KeyAccessible;
class StatusLineAccessible;

class FaceplateAccessible final : public QAccessibleWidget {
public:
    explicit FaceplateAccessible(CRPNView* view);
    ~FaceplateAccessible() override;
    FaceplateAccessible(const FaceplateAccessible&) = delete;
    FaceplateAccessible& operator=(const FaceplateAccessible&) = delete;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The display while the view has the keyboard focus.
    QAccessibleInterface* focusChild() const override;

    DisplayAccessible* Display() const;
    // The key of `code`; the lower half of ENTER gives ENTER.
    KeyAccessible* Key(int code) const;
    StatusLineAccessible* StatusLine() const;

    // Tells the listeners what changed on the display since the last call:
    // the new reading, or else briefly a new shift, prefix or mode, as one
    // announcement; and the F key's checked state.
    void AnnounceChanges();
    // Tells the listeners the display has the focus, as the view has it.
    void AnnounceFocus();

    // The children: the display, the keys in the order of their codes (the
    // lower half of ENTER is no key of its own: ENTER is one key, as the
    // faceplate shows it), then the status line.
    static constexpr int kStatusLineIndex = kKeyCount;
    static constexpr int kChildParts = kStatusLineIndex + 1;

private:
    // The parts by their own numbers: the display, the keys by code, then
    // the status line.
    static constexpr int kStatusLine = 1 + kKeyCount;
    static constexpr int kParts = kStatusLine + 1;

    CRPNView* View() const;
    QAccessibleInterface* Part(int index) const;
    static int PartOfChild(int index);
    static int ChildOfPart(int part);

    // Made on first request, owned by Qt's registry of accessible objects.
    mutable std::array<QAccessibleInterface*, kParts> parts_{};
    const QObject* registeredView_;  // the key it was registered under, kept past the view
    DisplayHeard heard_;             // the display as the last announcement left it
    QString displayText_;            // the display's text as listeners last were told it
};

}  // namespace rpn::shell::accessibility
