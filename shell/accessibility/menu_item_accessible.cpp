/*
 * Describes one QAction inside the menu or menu bar that shows it, and carries out its actions for
 * assistive technology. MakeMenuItem finds the owner and makes the item, which then answers from
 * the live action and owner through guarded pointers, since either may be destroyed first. Names
 * and mnemonics are parsed from the action's text, but a name set by SetSpokenName, kept as a
 * property of the action, goes before the caption.
 */
#include "shell/accessibility/menu_item_accessible.h"
#include "shell/framework/qt_text.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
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
        // Skips the mark and takes the next character as it is, so the second of two marks stays;
        // a single mark at the very end is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

// The mnemonic as a key: "&Copy" -> "Alt+C"; empty without one.
QString MnemonicKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        // A doubled mark is a literal ampersand; both are passed over, so "A && &B" gives B as the
        // key.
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
    // Read before the property is set, as the comparison below needs the old name; setting the
    // same words again sends no event.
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

MenuItemAccessible::MenuItemAccessible(QWidget* owner, QAction* action)
    : owner_(owner), action_(action) {}

bool MenuItemAccessible::isValid() const { return owner_ && action_; }

QObject* MenuItemAccessible::object() const { return action_.data(); }

QWindow* MenuItemAccessible::window() const {
    if (!owner_) return nullptr;
    // A drop-down menu is a window of its own; a menu bar is usually a child without one, and its
    // nearest native ancestor answers for it.
    if (QWindow* own = owner_->windowHandle()) return own;
    const QWidget* nativeParent = owner_->nativeParentWidget();
    return nativeParent ? nativeParent->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(owner_.data());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const {
    if (index != 0 || !action_ || !action_->menu()) return nullptr;
    return QAccessible::queryAccessibleInterface(action_->menu());
}

int MenuItemAccessible::childCount() const { return action_ && action_->menu() ? 1 : 0; }

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Compared by object, as the argument is the accessible object of the submenu and not the
    // submenu itself.
    return child && action_ && action_->menu() && child->object() == action_->menu() ? 0 : -1;
}

QString MenuItemAccessible::text(QAccessible::Text t) const {
    if (!action_) return {};
    switch (t) {
        case QAccessible::Name: {
            // Said as a menu is, as readers present the menus of other
            // toolkits; Qt has no role that the bridge passes on as one.
            const QString name = MenuItemName(*action_);
            // TRANSLATORS: a menu of the menu bar as a screen reader says it, "File menu".
            return action_->menu() ? QTr("%1 menu").arg(name) : name;
        }
        case QAccessible::Description:
            return action_->isCheckable() && !action_->isChecked() ? QTr("not checked") : QString();
        case QAccessible::Accelerator: {
            // The text after the tab wins over the action's own shortcut, and the mnemonic comes
            // last: "&Undo", a tab and "Ctrl+Z" give "Ctrl+Z", while "&Undo" with no shortcut
            // gives "Alt+U".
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
    if (!owner_ || !action_) return {};
    QRect geometry;
    if (const auto* bar = qobject_cast<const QMenuBar*>(owner_.data())) {
        geometry = bar->actionGeometry(action_);
    } else if (const auto* menu = qobject_cast<const QMenu*>(owner_.data())) {
        geometry = menu->actionGeometry(action_);
    }
    // actionGeometry is in the owner's coordinates; adding the owner's screen origin makes it
    // global.
    return geometry.translated(owner_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const {
    QAccessible::State s;
    if (!owner_ || !action_) {
        s.invalid = true;
        return s;
    }
    s.invisible = !owner_->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible();
    if (const auto* bar = qobject_cast<const QMenuBar*>(owner_.data())) {
        // Focus here means the owner's current item, as an action is not a widget and cannot hold
        // the keyboard focus.
        s.focused = bar->activeAction() == action_;
    } else if (const auto* menu = qobject_cast<const QMenu*>(owner_.data())) {
        s.focused = menu->activeAction() == action_;
    }
    s.hotTracked = owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    // A separator counts as disabled even when its action is enabled.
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
    // One action at a time: an item with a submenu offers to show it, another item to be pressed.
    return {action_->menu() ? showMenuAction() : pressAction()};
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString& actionName) const {
    if (!action_ || !actionNames().contains(actionName)) return {};
    const QString mnemonic = MnemonicKey(Caption(*action_));
    // Without a shortcut the accelerator falls back to the mnemonic, and an equal one is left
    // blank below: "&Copy" with Ctrl+C gives "Alt+C;;Ctrl+C", and "&Copy" alone gives "Alt+C;;".
    const QString accelerator = text(QAccessible::Accelerator);
    // The bridge joins the list with ";".
    return {mnemonic, QString(), accelerator == mnemonic ? QString() : accelerator};
}

void MenuItemAccessible::doAction(const QString& actionName) {
    if (!owner_ || !action_ || !action_->isEnabled()) return;
    if (actionName == pressAction()) {
        action_->trigger();
    } else if (actionName == showMenuAction() && action_->menu()) {
        // Showing works as a toggle: a menu that is already open is closed. Otherwise the item is
        // made current in its owner, which opens the menu.
        if (action_->menu()->isVisible()) {
            action_->menu()->hide();
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data())) {
            bar->setActiveAction(action_);
        } else if (auto* menu = qobject_cast<QMenu*>(owner_.data())) {
            menu->setActiveAction(action_);
        }
    }
}

QAccessibleInterface* MakeMenuItem(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (!action) return nullptr;
    QWidget* owner = nullptr;
    for (QObject* associated : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(associated);
        // Association alone is not enough: the widget must also list the action among its own.
        if (!widget || !widget->actions().contains(action)) continue;
        if (qobject_cast<QMenuBar*>(widget)) {
            owner = widget;
            // A menu bar ends the search, even when a menu was found earlier; among menus the
            // first one found stays.
            break;
        }
        if (!owner && qobject_cast<QMenu*>(widget)) owner = widget;
    }
    return owner ? new MenuItemAccessible(owner, action) : nullptr;
}

}  // namespace rpn::shell::accessibility
