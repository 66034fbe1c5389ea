#include "shell/framework/menu_escape.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace rpn::shell {
namespace {

// Watches the bar's menus; its parent is the bar.
class EscapeCloses final : public QObject {
public:
    explicit EscapeCloses(QMenuBar* bar) : QObject(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        static_cast<QMenu*>(watched)->hide();
        // The bar opened the menu in keyboard navigation and took the focus;
        // an Escape of its own ends that and gives the focus back.
        QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(parent(), &leave);
        return true;
    }
};

}  // namespace

void CloseMenusOnEscape(QMenuBar& bar) {
    auto* filter = new EscapeCloses(&bar);
    for (QAction* action : bar.actions()) {
        if (QMenu* menu = action->menu()) menu->installEventFilter(filter);
    }
}

}  // namespace rpn::shell
