#include "shell/framework/menu_escape.h"

#include <memory>

#include <QAction>
#include <QApplication>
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
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* menu = static_cast<QMenu*>(watched);
        if (!menu->isVisible()) return PassOn(*event, *menu);
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        menu->hide();
        // The bar opened the menu in keyboard navigation and took the focus;
        // an Escape of its own ends that and gives the focus back.
        QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(parent(), &leave);
        return true;
    }

private:
    // With a screen reader running, Qt holds each key until the reader has
    // seen it and then hands it to where it was first sent: keys typed just
    // after Escape still name the menu that Escape closed. They go on to
    // whatever has the focus now.
    static bool PassOn(const QEvent& event, const QMenu& menu) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == &menu) return false;
        const std::unique_ptr<QEvent> copy(event.clone());
        QCoreApplication::sendEvent(focus, copy.get());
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
