#pragma once
// One key of the faceplate as a push button: named by its legend in words,
// its shifted function in the description, pressed as a tap presses it.

#include <QAccessibleActionInterface>

#include "shell/accessibility/faceplate_part.h"

namespace rpn::shell::accessibility {

class KeyAccessible final : public FaceplatePart, public QAccessibleActionInterface {
public:
    KeyAccessible(CRPNView* view, int code) : FaceplatePart(view), code_(code) {}

    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Code() const { return code_; }

private:
    int code_;
};

}  // namespace rpn::shell::accessibility
