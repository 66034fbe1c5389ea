/*
 * Turns a key press into an engine key action by trying three lookups in a fixed order: numeric
 * pad code, named key, typed character. The first that applies decides, and its result goes
 * through ActionOf. Nothing is kept between calls, so each press stands alone.
 */
#include "shell/keyboard_mapping.h"

#include <cstdint>

namespace rpn::shell {
namespace {

constexpr uint32_t kVkNumpad0 = 96;
constexpr uint32_t kVkMultiply = 106;
constexpr uint32_t kVkAdd = 107;
constexpr uint32_t kVkSubtract = 109;
constexpr uint32_t kVkDecimal = 110;
constexpr uint32_t kVkDivide = 111;
constexpr uint32_t kVkReturn = 13;

rpn::NamedKey NamedKeyFor(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return rpn::NamedKey::Return;
        case Qt::Key_Backspace: return rpn::NamedKey::Backspace;
        case Qt::Key_Delete: return rpn::NamedKey::Delete;
        case Qt::Key_Escape: return rpn::NamedKey::Escape;
        case Qt::Key_Space: return rpn::NamedKey::Space;
        default: return rpn::NamedKey::None;
    }
}

// The one character typed, or 0 for none or several (a composed sequence).
char32_t TypedCharacter(int qtKey, const QString& text) {
    if (!text.isEmpty()) {
        // Counted in code points, so a surrogate pair is one character; longer text gives 0
        // without falling back on the key.
        const QList<uint> points = text.toUcs4();
        return points.size() == 1 ? points.front() : 0;
    }
    // Qt's keys of printable ASCII are their characters, letters in capitals.
    return qtKey > 0x20 && qtKey < 0x7F ? static_cast<char32_t>(qtKey) : 0;
}

uint32_t NumericPadVirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // The pad digits' codes are consecutive: 7 gives 96 + 7 = 103.
        return kVkNumpad0 + static_cast<uint32_t>(qtKey - Qt::Key_0);
    }
    switch (qtKey) {
        case Qt::Key_Asterisk: return kVkMultiply;
        case Qt::Key_Plus: return kVkAdd;
        case Qt::Key_Minus: return kVkSubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return kVkDecimal;
        case Qt::Key_Slash: return kVkDivide;
        case Qt::Key_Enter:
        case Qt::Key_Return: return kVkReturn;
        case Qt::Key_Delete: return rpn::kVirtualKeyDelete;
        default: return 0;
    }
}

}  // namespace

rpn::KeyAction KeyActionFor(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return {};
    // Tested before the named keys, which would otherwise claim the pad's Enter and Delete.
    if (modifiers & Qt::KeypadModifier) {
        return rpn::ActionOf(rpn::KeyForVirtualKey(NumericPadVirtualKey(qtKey)));
    }
    // Tested before the text, since Return, Backspace and Escape can carry control characters that
    // TypedCharacter would return as typed.
    if (const rpn::NamedKey named = NamedKeyFor(qtKey); named != rpn::NamedKey::None) {
        return rpn::ActionOf(rpn::KeyForNamed(named));
    }
    return rpn::ActionOf(rpn::KeyForTyped(TypedCharacter(qtKey, text)));
}

rpn::KeyAction KeyActionFor(const QKeyEvent& event) {
    return KeyActionFor(event.key(), event.modifiers(), event.text());
}

}  // namespace rpn::shell
