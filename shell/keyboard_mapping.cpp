#include "shell/keyboard_mapping.h"

#include <QGuiApplication>

#include "engine/key_table.h"

namespace rpn::shell {
namespace {

constexpr uint32_t kVkBack = 8;
constexpr uint32_t kVkReturn = 13;
constexpr uint32_t kVkSpace = 32;
constexpr uint32_t kVkNumpad0 = 96;
constexpr uint32_t kVkMultiply = 106;
constexpr uint32_t kVkAdd = 107;
constexpr uint32_t kVkSubtract = 109;
constexpr uint32_t kVkDecimal = 110;
constexpr uint32_t kVkDivide = 111;
constexpr uint32_t kVkF1 = 112;
constexpr uint32_t kVkOemPeriod = 190;

// X11 key codes of the main row's 1..9 and 0 on every evdev keyboard.
constexpr uint32_t kX11KeyOne = 10;
constexpr uint32_t kX11KeyZero = 19;

// With Shift held, Qt reports the shifted symbol of a main-row key; these are
// the symbols of the common US layout, used where no X11 key code is known.
uint32_t UnshiftedMainRowKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_ParenRight: return '0';
        case Qt::Key_Exclam: return '1';
        case Qt::Key_At: return '2';
        case Qt::Key_NumberSign: return '3';
        case Qt::Key_Dollar: return '4';
        case Qt::Key_Percent: return '5';
        case Qt::Key_AsciiCircum: return '6';
        case Qt::Key_Ampersand: return '7';
        case Qt::Key_Asterisk: return '8';
        case Qt::Key_ParenLeft: return '9';
        case Qt::Key_Greater: return kVkOemPeriod;
        default: return 0;
    }
}

uint32_t KeypadKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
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

uint32_t VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t x11KeyCode) {
    if (modifiers & Qt::KeypadModifier) return KeypadKey(qtKey);
    if (x11KeyCode >= kX11KeyOne && x11KeyCode <= kX11KeyZero) {
        return x11KeyCode == kX11KeyZero ? '0' : '1' + (x11KeyCode - kX11KeyOne);
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint32_t>(qtKey);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint32_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return kVkF1 + static_cast<uint32_t>(qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
        case Qt::Key_Backspace: return kVkBack;
        case Qt::Key_Return:
        case Qt::Key_Enter: return kVkReturn;
        case Qt::Key_Escape: return rpn::kVirtualKeyEscape;
        case Qt::Key_Space: return kVkSpace;
        case Qt::Key_Delete: return rpn::kVirtualKeyDelete;
        case Qt::Key_Period: return kVkOemPeriod;
        default: return UnshiftedMainRowKey(qtKey);
    }
}

uint32_t VirtualKeyFor(const QKeyEvent& event) {
    static const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return VirtualKeyFor(event.key(), event.modifiers(), onX11 ? event.nativeScanCode() : 0);
}

}  // namespace rpn::shell
