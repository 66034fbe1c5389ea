#pragma once
// The display as a screen reader sees it: a read-only text named "Display"
// that has the focus while the faceplate has the keyboard, so that a screen
// reader's "where am I" reads it. Its text is the main line in words, then the
// stack, the modes, the shift and a pending prefix. What is spoken of a change
// is the faceplate's announcement; the faceplate also tells the new text, just
// before it, so that a braille line that shows the display follows it (a
// screen reader leaves the text of a read-only field unspoken).

#include <QAccessibleTextInterface>

#include "shell/accessibility/faceplate_part.h"

namespace rpn::shell::accessibility {

class DisplayAccessible final : public FaceplatePart, public QAccessibleTextInterface {
public:
    using FaceplatePart::FaceplatePart;

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface: one line, read-only, with no selection.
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

    // The main line in words, and the whole text.
    QString Reading() const;
    QString Content() const;
};

}  // namespace rpn::shell::accessibility
