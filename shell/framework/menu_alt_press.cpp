#include "shell/framework/menu_alt_press.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace rpn::shell {
namespace {

bool IsAltKey(const QEvent& event) {
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Alt || key == Qt::Key_AltGr;
}

// Watches the bar and its menus; its parent is the bar.
class LateAltPress final : public QObject {
public:
    explicit LateAltPress(QMenuBar* bar) : QObject(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Shortcut:
                // The bar's shortcuts are its titles' Alt+letter chords.
                if (watched == parent()) openedByChord_ = true;
                return false;
            case QEvent::Show:
                // Qt may not yet have seen the chord's letter as a key: the
                // shortcut comes first.
                altHeld_ =
                    openedByChord_ || (QGuiApplication::keyboardModifiers() & Qt::AltModifier);
                openedByChord_ = false;
                return false;
            case QEvent::Hide: altHeld_ = false; return false;
            case QEvent::KeyRelease:
                if (IsAltKey(*event)) altHeld_ = false;
                return false;
            case QEvent::KeyPress:
                if (watched == parent() || !IsAltKey(*event) || !altHeld_) return false;
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) altHeld_ = false;
                return true;
            default: return false;
        }
    }

private:
    bool openedByChord_ = false;  // a chord of the bar ran since a menu last showed
    bool altHeld_ = false;        // the Alt of that chord has not been released
};

}  // namespace

void IgnoreAltPressedBeforeMenusOpened(QMenuBar& bar) {
    auto* filter = new LateAltPress(&bar);
    bar.installEventFilter(filter);
    for (QAction* action : bar.actions()) {
        if (QMenu* menu = action->menu()) menu->installEventFilter(filter);
    }
}

}  // namespace rpn::shell
