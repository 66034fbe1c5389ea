/*
 * Rebuilds the program part of a menu and settles the order and shortcuts of its items. A refresh
 * deletes the items an earlier call marked, then inserts new ones before the first item left, so
 * the fixed items stay below. The place in the name list alone decides the shortcut, so a
 * remembered order is merged with the names found now to keep shortcuts steady.
 */
#include "shell/programs/program_menu.h"
#include "shell/framework/qt_text.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace rpn::shell {
namespace {

// Marks the items this file put in, so that a refresh replaces only them.
constexpr const char* kProgramItem = "rpnProgramItem";

QKeySequence ProgramShortcut(int index) {
    if (index < 0 || index >= kProgramShortcutCount) return QKeySequence();
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index));
}

}  // namespace

QString ProgramShortcutText(int index) {
    return ProgramShortcut(index).toString(QKeySequence::NativeText);
}

QStringList ArrangedNames(const QStringList& kept, const QStringList& listed) {
    QStringList names;
    for (const QString& name : kept) {
        // Kept B, X, A with listed A, B, C gives B, A here; the loop below then adds C. A repeated
        // name is taken once.
        if (listed.contains(name) && !names.contains(name)) names << name;
    }
    for (const QString& name : listed) {
        if (!names.contains(name)) names << name;
    }
    return names;
}

void ListPrograms(QMenu& menu, const QStringList& names,
                  const std::function<void(const QString&)>& run) {
    for (QAction* action : menu.actions()) {
        if (action->property(kProgramItem).toBool()) {
            menu.removeAction(action);
            delete action;
        }
    }
    // Null when the menu has no other items; insertAction then appends, so the items still come
    // out in order.
    QAction* before = menu.actions().value(0);
    const auto insert = [&](QAction* action) {
        action->setProperty(kProgramItem, true);
        menu.insertAction(before, action);
    };
    if (names.isEmpty()) {
        auto* none = new QAction(QTr("No programs yet"), &menu);
        none->setEnabled(false);
        insert(none);
    }
    for (int i = 0; i < names.size(); ++i) {
        // A name may hold '&', which the menu would take for an access key.
        QString text = names.at(i);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* item = new QAction(text, &menu);
        item->setShortcut(ProgramShortcut(i));
        item->setShortcutContext(Qt::WindowShortcut);
        // Each item holds its own copy of the name and of `run`, as both arguments may be gone
        // when it is chosen.
        const QString name = names.at(i);
        QObject::connect(item, &QAction::triggered, &menu, [run, name] { run(name); });
        insert(item);
    }
    auto* separator = new QAction(&menu);
    separator->setSeparator(true);
    insert(separator);
}

}  // namespace rpn::shell
