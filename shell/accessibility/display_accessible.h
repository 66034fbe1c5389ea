#pragma once
// The display as a screen reader sees it: static text whose name and text are
// the main line in words and whose description holds the stack, the modes and
// the shift.

#include <QAccessibleTextInterface>

#include "shell/accessibility/faceplate_part.h"

namespace rpn::shell::accessibility {

class DisplayAccessible final : public FaceplatePart, public QAccessibleTextInterface {
public:
    using FaceplatePart::FaceplatePart;

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface: the reading, read-only, with no selection.
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    QString Reading() const;
    QString Description() const;
};

}  // namespace rpn::shell::accessibility
