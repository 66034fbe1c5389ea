#include "shell/display_copy_menu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPoint>
#include <QTimer>

#include "engine/trail.h"
#include "shell/accessibility/face_geometry.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

void CopyWhole(const CRPNDoc& doc, double value) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdString(doc.Numbers().CopyText(value)));
    }
}

// A menu opened from the keyboard starts on its first item, as keyboard
// menus do, so that the arrows start there and a screen reader says it.
void ShowMenu(CRPNView& view, const QPoint& at, bool fromKeyboard) {
    CRPNDoc& doc = view.GetDocument();
    // The number being keyed is X as the display shows it.
    const double x = doc.EntryMode ? doc.EntryValue() : doc.RegX;
    struct Item {
        const char* text;
        double value;
    };
    const Item items[] = {{N_("Copy &X"), x},
                          {N_("Copy &Y"), doc.RegY},
                          {N_("Copy &Z"), doc.RegZ},
                          {N_("Copy &T"), doc.RegT},
                          {N_("Copy &LAST X"), doc.RegLstX}};
    QMenu menu(&view);
    for (const Item& item : items) {
        const double value = item.value;
        menu.addAction(QTr(item.text), &view, [&doc, value] { CopyWhole(doc, value); });
    }
    if (fromKeyboard) {
        // Once the menu shows: an item made active before is not announced.
        QTimer::singleShot(0, &menu, [&menu] { menu.setActiveAction(menu.actions().first()); });
    }
    menu.exec(view.mapToGlobal(at));
}

// Opens the menu from the keyboard and for right clicks on the display, and
// keeps the keys that open it from the calculator.
class DisplayMenuOpener final : public QObject {
public:
    explicit DisplayMenuOpener(CRPNView& view) : QObject(&view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &view_) return false;
        if (event->type() == QEvent::ContextMenu) {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            if (request->reason() != QContextMenuEvent::Mouse) {
                OpenBelowDisplay();
            } else if (OnDisplay(request->pos())) {
                ShowMenu(view_, request->pos(), false);
            }
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            // Qt makes a context-menu request of the Menu key, not of Shift+F10.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                OpenBelowDisplay();
                return true;
            }
        }
        return false;
    }

private:
    double Zoom() const { return view_.ZoomPercent() / 100.0; }

    bool OnDisplay(const QPoint& at) const {
        const QPoint face(static_cast<int>(at.x() / Zoom()), static_cast<int>(at.y() / Zoom()));
        return accessibility::kDisplayWindow.contains(face);
    }

    // Where the keyboard's menu opens: under the display's left edge, so
    // that it covers none of the registers it copies.
    void OpenBelowDisplay() {
        const QPoint corner = accessibility::kDisplayWindow.bottomLeft();
        ShowMenu(view_,
                 QPoint(static_cast<int>(corner.x() * Zoom()),
                        static_cast<int>((corner.y() + 1) * Zoom())),
                 true);
    }

    CRPNView& view_;
};

}  // namespace

void InstallDisplayCopyMenu(CRPNView& view) {
    view.setContextMenuPolicy(Qt::DefaultContextMenu);
    view.installEventFilter(new DisplayMenuOpener(view));
}

QString DisplayCopyMenuHint() {
    return QTr("Right-click, the Menu key or Shift+F10: copy X, Y, Z, T or LAST X");
}

}  // namespace rpn::shell
