#pragma once
// The view as a screen reader sees it: a panel holding the display and the 30
// keys, then any child widgets of the view. The parts are made when an
// assistive technology first asks for them and go with the view.

#include <array>
#include <string>

#include <QAccessibleWidget>

#include "engine/keypad.h"

namespace rpn::shell {
class CRPNView;
}

namespace rpn::shell::accessibility {

class DisplayAccessible;
class KeyAccessible;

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

    DisplayAccessible* Display() const;
    KeyAccessible* Key(int code) const;

    // Tells the listeners what changed on the display since the last call: the
    // reading (name and text), the description and the F key's checked state.
    void AnnounceChanges();

private:
    static constexpr int kParts = 1 + kKeyCount;  // the display, then the keys by code

    CRPNView* View() const;
    QAccessibleInterface* Part(int index) const;

    // Made on first request, owned by Qt's registry of accessible objects.
    mutable std::array<QAccessibleInterface*, kParts> parts_{};
    const QObject* registeredView_;  // the key it was registered under, kept past the view
    QString announcedReading_;
    QString announcedDescription_;
    bool announcedShift_ = false;
};

}  // namespace rpn::shell::accessibility
