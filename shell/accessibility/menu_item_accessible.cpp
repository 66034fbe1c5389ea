#include "shell/accessibility/menu_item_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStyle>

namespace rpn::shell::accessibility {

namespace {

constexpr char kSpokenName[] = "rpnSpokenName";

QString Caption(const QAction& action) {
    const QString text = action.text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

// "Cu&t" -> "Cut", "A && B" -> "A & B".
QString WithoutMnemonic(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

// The mnemonic as a key: "&Copy" -> "Alt+C"; empty without one.
QString MnemonicKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption[i + 1].toUpper();
    }
    return {};
}

}  // namespace

void SetSpokenName(QAction& action, const QString& words) {
    const QString before = MenuItemName(action);
    action.setProperty(kSpokenName, words);
    if (!QAccessible::isActive() || MenuItemName(action) == before) return;
    // Screen readers keep the names they were told; a closed menu's item
    // that changes must say so, or its old value is read when it opens.
    if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&action)) {
        QAccessibleEvent nameChanged(item, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

QString MenuItemName(const QAction& action) {
    const QString spoken = action.property(kSpokenName).toString();
    return spoken.isEmpty() ? WithoutMnemonic(Caption(action)) : spoken;
}

MenuItemAccessible::MenuItemAccessible(QMenu* menu, QAction* action)
    : menu_(menu), action_(action) {}

bool MenuItemAccessible::isValid() const { return menu_ && action_; }

QObject* MenuItemAccessible::object() const { return action_.data(); }

QWindow* MenuItemAccessible::window() const {
    if (!menu_) return nullptr;
    if (QWindow* own = menu_->windowHandle()) return own;
    const QWidget* nativeParent = menu_->nativeParentWidget();
    return nativeParent ? nativeParent->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(menu_.data());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const {
    if (index != 0 || !action_ || !action_->menu()) return nullptr;
    return QAccessible::queryAccessibleInterface(action_->menu());
}

int MenuItemAccessible::childCount() const { return action_ && action_->menu() ? 1 : 0; }

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && action_ && action_->menu() && child->object() == action_->menu() ? 0 : -1;
}

QString MenuItemAccessible::text(QAccessible::Text t) const {
    if (!action_) return {};
    switch (t) {
        case QAccessible::Name: return MenuItemName(*action_);
        case QAccessible::Accelerator: {
            const QString text = action_->text();
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            if (tab >= 0) return text.mid(tab + 1);
            if (!action_->shortcut().isEmpty()) {
                return action_->shortcut().toString(QKeySequence::NativeText);
            }
            return MnemonicKey(Caption(*action_));
        }
        default: return {};
    }
}

QRect MenuItemAccessible::rect() const {
    if (!menu_ || !action_) return {};
    return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const {
    QAccessible::State s;
    if (!menu_ || !action_) {
        s.invalid = true;
        return s;
    }
    s.invisible = !menu_->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible();
    s.focused = menu_->activeAction() == action_;
    s.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    s.disabled = action_->isSeparator() || !action_->isEnabled();
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    s.hasPopup = action_->menu() != nullptr;
    return s;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList MenuItemAccessible::actionNames() const {
    if (!action_ || action_->isSeparator()) return {};
    return {action_->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName) {
    if (!menu_ || !action_ || !action_->isEnabled()) return;
    if (actionName == pressAction()) {
        action_->trigger();
    } else if (actionName == showMenuAction() && action_->menu()) {
        if (action_->menu()->isVisible()) {
            action_->menu()->hide();
        } else {
            menu_->setActiveAction(action_);
        }
    }
}

QAccessibleInterface* MakeMenuItem(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (!action) return nullptr;
    for (QObject* owner : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) return new MenuItemAccessible(menu, action);
    }
    return nullptr;
}

}  // namespace rpn::shell::accessibility
