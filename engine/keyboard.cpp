#include "engine/calculator.h"
#include "engine/key_table.h"

namespace rpn {

void Calculator::KeyboardAction(const KeyAction& action) {
    const std::string keyed = KeyedNumber();
    switch (action.kind) {
        case KeyActionKind::Press:
            CurrentKey = action.code;
            ProcessKey();
            break;
        case KeyActionKind::ClearEntry:
            ClearEntry();
            UpdateDisplay();
            NoteKeyboardClear(action.kind, keyed);
            break;
        case KeyActionKind::ClearAll:
            // Not through the key processor: a pending prefix survives, and the
            // cleared line stands until the next key rebuilds it.
            ClearAll();
            NoteKeyboardClear(action.kind, keyed);
            break;
        case KeyActionKind::Undo:
        case KeyActionKind::Redo:
        case KeyActionKind::None: break;
    }
    CurrentKey = 0;
}

void Calculator::KeyboardKey(uint32_t vk) { KeyboardAction(ActionOf(KeyForVirtualKey(vk))); }

}  // namespace rpn
