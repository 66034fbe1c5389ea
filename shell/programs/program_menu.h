#pragma once
// The library's programs at the top of the Programs menu, above its fixed
// items: one item a program, the first nine with Ctrl+1 .. Ctrl+9.

#include <functional>

#include <QString>
#include <QStringList>

class QMenu;

namespace rpn::shell {

inline constexpr int kProgramShortcutCount = 9;

// Replaces the program items of `menu` with `names`, in their order; an empty
// library shows one greyed item saying so. `run` gets the chosen name.
void ListPrograms(QMenu& menu, const QStringList& names,
                  const std::function<void(const QString&)>& run);

// The names of `listed` in the order the menu keeps: those of `kept` first,
// in its order, then the new ones in the order listed; names no longer listed
// drop out. A program made during the run so takes the next free shortcut
// instead of moving the others'.
QStringList ArrangedNames(const QStringList& kept, const QStringList& listed);

// "Ctrl+4": the keys of the program listed at `index` (from 0); empty past
// the ninth.
QString ProgramShortcutText(int index);

}  // namespace rpn::shell
