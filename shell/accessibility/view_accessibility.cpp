#include "shell/accessibility/view_accessibility.h"

#include <QAccessible>

#include "shell/accessibility/faceplate_accessible.h"
#include "shell/rpn_view.h"

namespace rpn::shell::accessibility {

namespace {

QAccessibleInterface* MakeFaceplate(const QString&, QObject* object) {
    auto* view = qobject_cast<CRPNView*>(object);
    return view ? new FaceplateAccessible(view) : nullptr;
}

}  // namespace

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeFaceplate);
        return true;
    }();
    (void)installed;
}

void AnnounceDisplay(CRPNView& view) {
    if (!QAccessible::isActive()) return;
    auto* faceplate =
        dynamic_cast<FaceplateAccessible*>(QAccessible::queryAccessibleInterface(&view));
    if (faceplate) faceplate->AnnounceChanges();
}

}  // namespace rpn::shell::accessibility
