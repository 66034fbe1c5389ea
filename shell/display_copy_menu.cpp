#include "shell/display_copy_menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPoint>

#include "engine/number_text.h"
#include "engine/trail.h"
#include "shell/accessibility/face_geometry.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"

namespace rpn::shell {
namespace {

void CopyWhole(double value) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdString(ShortestText(value)));
    }
}

void ShowMenu(CRPNView& view, const QPoint& at) {
    CRPNDoc& doc = view.GetDocument();
    // The number being keyed is X as the display shows it.
    const double x = doc.EntryMode ? doc.EntryValue() : doc.RegX;
    struct Item {
        const char* text;
        double value;
    };
    const Item items[] = {{"Copy &X", x},
                          {"Copy &Y", doc.RegY},
                          {"Copy &Z", doc.RegZ},
                          {"Copy &T", doc.RegT},
                          {"Copy &LAST X", doc.RegLstX}};
    QMenu menu(&view);
    for (const Item& item : items) {
        const double value = item.value;
        menu.addAction(QString::fromLatin1(item.text), &view, [value] { CopyWhole(value); });
    }
    menu.exec(view.mapToGlobal(at));
}

}  // namespace

void InstallDisplayCopyMenu(CRPNView& view) {
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&view, &QWidget::customContextMenuRequested, &view, [&view](QPoint at) {
        // A point of the widget in faceplate pixels; the keyboard's request
        // comes at the middle of the widget and always opens the menu.
        const double zoom = view.ZoomPercent() / 100.0;
        const QPoint face(static_cast<int>(at.x() / zoom), static_cast<int>(at.y() / zoom));
        const bool fromKeyboard = at == view.rect().center();
        if (!fromKeyboard && !accessibility::kDisplayWindow.contains(face)) return;
        ShowMenu(view, at);
    });
}

}  // namespace rpn::shell
