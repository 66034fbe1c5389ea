#pragma once
// Where the faceplate's announcements go: a status line, not shown, holding
// a few notifications in turn, each with a label of the words. A screen
// reader speaks a notification when it is shown, reading its labels, and in a
// status line without naming the role; so showing one with new words says
// them once, whatever has the focus. Property changes cannot do this: Qt's
// bridge sends a new name or description as a reference to the object, not
// as words, and a reader asks for the words when it gets to the event. That
// is also why the notifications take turns: a reader behind by an
// announcement or two still finds each one's own words.

#include <array>

#include "shell/accessibility/faceplate_part.h"

namespace rpn::shell::accessibility {

class AnnouncementAccessible;

// The words of one announcement.
class AnnouncementWords final : public FaceplatePart {
public:
    AnnouncementWords(CRPNView* view, AnnouncementAccessible* notification)
        : FaceplatePart(view), notification_(notification) {}

    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;
    QRect rect() const override { return {}; }
    QString text(QAccessible::Text t) const override;

    const QString& Words() const { return words_; }
    void SetWords(const QString& words) { words_ = words; }

private:
    AnnouncementAccessible* notification_;  // owns this
    QString words_;
};

class AnnouncementAccessible final : public FaceplatePart {
public:
    AnnouncementAccessible(CRPNView* view, QAccessibleInterface* statusLine);
    ~AnnouncementAccessible() override;
    AnnouncementAccessible(const AnnouncementAccessible&) = delete;
    AnnouncementAccessible& operator=(const AnnouncementAccessible&) = delete;

    QAccessibleInterface* parent() const override { return statusLine_; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
    QRect rect() const override { return {}; }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    AnnouncementWords* Words() const { return words_; }

private:
    QAccessibleInterface* statusLine_;  // owns this
    AnnouncementWords* words_;          // registered with Qt, deleted with this
};

class StatusLineAccessible final : public FaceplatePart {
public:
    static constexpr int kSlots = 4;

    explicit StatusLineAccessible(CRPNView* view);
    ~StatusLineAccessible() override;
    StatusLineAccessible(const StatusLineAccessible&) = delete;
    StatusLineAccessible& operator=(const StatusLineAccessible&) = delete;

    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override;
    QRect rect() const override { return {}; }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return kSlots; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // Says `words` once: the next notification takes them and is shown.
    void Announce(const QString& words);

private:
    std::array<AnnouncementAccessible*, kSlots> slots_{};  // registered with Qt
    int next_ = 0;
};

}  // namespace rpn::shell::accessibility
