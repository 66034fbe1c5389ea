#include "shell/accessibility/menu_presentation.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace rpn::shell::accessibility {

namespace {

void TellFocus(QAction* item) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    if (!accessible) return;
    QAccessibleEvent focused(accessible, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

// Runs once the menu's own handling of the change is over: Qt chooses the
// first item after it has shown the menu, and hides a submenu before its
// item is current again.
template <typename Step>
void AfterQt(QMenu* menu, Step step) {
    QTimer::singleShot(0, menu, [menu = QPointer<QMenu>(menu), step] {
        if (menu && QAccessible::isActive()) step(*menu);
    });
}

}  // namespace

void PresentMenusByName(QMenuBar& bar) {
    for (QAction* title : bar.actions()) {
        QMenu* menu = title->menu();
        if (!menu) continue;
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
            AfterQt(menu, [](QMenu& shown) {
                if (!shown.isVisible()) return;
                // A reader keeps only the last of several focus changes that
                // come at once: the title must be the last one.
                shown.setActiveAction(nullptr);
                TellFocus(shown.menuAction());
            });
        });
        for (QAction* item : menu->actions()) {
            QMenu* submenu = item->menu();
            if (!submenu) continue;
            QObject::connect(submenu, &QMenu::aboutToHide, submenu, [submenu, menu] {
                AfterQt(submenu, [menu = QPointer<QMenu>(menu)](QMenu& hidden) {
                    if (menu && menu->isVisible() && menu->activeAction() == hidden.menuAction()) {
                        TellFocus(hidden.menuAction());
                    }
                });
            });
        }
    }
}

}  // namespace rpn::shell::accessibility
