#pragma once
// What the display and the keys have in common as accessible objects: they
// are pictures on the view, not widgets, so they have no QObject of their own;
// they live as long as the view and answer nothing once it is gone.

#include <QAccessibleInterface>
#include <QPointer>

namespace rpn::shell {
class CRPNView;
}

namespace rpn::shell::accessibility {

class FaceplatePart : public QAccessibleInterface {
public:
    explicit FaceplatePart(CRPNView* view);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    CRPNView* View() const { return view_.data(); }

private:
    QPointer<CRPNView> view_;
};

}  // namespace rpn::shell::accessibility
