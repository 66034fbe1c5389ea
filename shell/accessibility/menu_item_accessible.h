#pragma once
// An item of the menu bar or of a drop-down menu as a screen reader sees it.
// Qt names an item by its caption, which here may carry the shortcut after a
// tab and, on the register items, a number laid out for the eye
// ("STO 3:  7.000000 00"). This one is named by the caption up to the tab, or
// by the spoken form its command gave it, with "menu" after the name of an
// item that opens a menu ("File menu", "Brightness menu"), and keeps the
// shortcut as the item's accelerator and key binding. An unchecked item that
// can be checked says so in its description: the bridge does not pass on
// that an item can be checked, so readers say only "checked".

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

namespace rpn::shell::accessibility {

// Gives the item of `action` the name a person would say; an empty text goes
// back to the caption. Tells listeners when the name changes.
void SetSpokenName(QAction& action, const QString& words);

// The accessible name of a menu item: the spoken name when it has one, else
// the caption without its mnemonic mark and without the shortcut after a tab.
QString MenuItemName(const QAction& action);

class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // `owner` is the QMenu or QMenuBar that shows the item.
    MenuItemAccessible(QWidget* owner, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    // "mnemonic;;accelerator", the form readers take apart: "Alt+U", "Ctrl+Z".
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QWidget> owner_;
    QPointer<QAction> action_;
};

// For Qt's factory list: the item object of an action that sits in the menu
// bar or in a drop-down menu; null for any other object, which Qt then
// describes itself. An action of the bar is the bar's item, even where the
// bar also lists it in the popup of the titles it has no room for.
QAccessibleInterface* MakeMenuItem(const QString& className, QObject* object);

}  // namespace rpn::shell::accessibility
