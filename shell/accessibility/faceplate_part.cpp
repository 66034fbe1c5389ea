/*
 * Answers go through a guarded pointer that becomes null when the view is destroyed; the native
 * window is asked of the top-level widget, since a child widget may have none of its own.
 */
#include "shell/accessibility/faceplate_part.h"

#include <QWidget>
#include <QWindow>

#include "shell/rpn_view.h"

namespace rpn::shell::accessibility {

FaceplatePart::FaceplatePart(CRPNView* view) : view_(view) {}

bool FaceplatePart::isValid() const { return !view_.isNull(); }

QWindow* FaceplatePart::window() const { return view_ ? view_->window()->windowHandle() : nullptr; }

QAccessibleInterface* FaceplatePart::parent() const {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

}  // namespace rpn::shell::accessibility
