// Stylus (mouse) and keyboard input of the view, through real Qt events.

#include <QHelpEvent>
#include <QKeyEvent>
#include <QTest>
#include <QToolTip>

#include "shell/keyboard_mapping.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;

namespace {

QPoint Centre(int code) {
    const rpn::KeyRectangle r = rpn::KeyRect(code);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void Tap(QWidget& view, QPoint down, QPoint up) {
    QTest::mousePress(&view, Qt::LeftButton, {}, down);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, up);
}

void Tap(QWidget& view, int code) { Tap(view, Centre(code), Centre(code)); }

// A key event as the window system delivers it; `scanCode` names the
// physical key (0: none, as in synthesized input).
void Send(QWidget& view, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
          bool autoRepeat = false, quint32 scanCode = 0) {
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
    QApplication::sendEvent(&view, &event);
}

void Press(QWidget& view, int key, Qt::KeyboardModifiers modifiers = {}, quint32 scanCode = 0) {
    Send(view, QEvent::KeyPress, key, modifiers, false, scanCode);
}

void Release(QWidget& view, int key, Qt::KeyboardModifiers modifiers = {}, quint32 scanCode = 0) {
    Send(view, QEvent::KeyRelease, key, modifiers, false, scanCode);
}

// A key pressed and released on the view.
void Type(QWidget& view, int key, Qt::KeyboardModifiers modifiers = {}) {
    Press(view, key, modifiers);
    Release(view, key, modifiers);
}

constexpr int kSeven = 9;
constexpr int kEight = 10;
constexpr int kPlus = 30;
constexpr int kEnter = 20;

}  // namespace

class InputTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        shell_ = std::make_unique<ShellFixture>();
        QVERIFY(shell_->Open());
        QVERIFY(shell_->ShowAndWait());
        shell_->Doc().DisplayMode = u"FIX";
        shell_->Doc().DisplayPrecision = 2;
    }
    void cleanup() { shell_.reset(); }

    // ENTER covers the lower key's rectangle except its last row.
    void pressHitsKeysAtTheEnterBoundary_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("code");
        QTest::newRow("(60, 240)") << QPoint(60, 240) << 20;
        QTest::newRow("(60, 263)") << QPoint(60, 263) << 20;
        QTest::newRow("(60, 264)") << QPoint(60, 264) << 26;
        QTest::newRow("(60, 265)") << QPoint(60, 265) << 0;
        QTest::newRow("(37, 116)") << QPoint(37, 116) << 1;
        QTest::newRow("(38, 84)") << QPoint(38, 84) << 0;
        QTest::newRow("(232, 264)") << QPoint(232, 264) << 30;
    }
    void pressHitsKeysAtTheEnterBoundary() {
        QFETCH(QPoint, point);
        QFETCH(int, code);
        QTest::mousePress(&shell_->View(), Qt::LeftButton, {}, point);
        QCOMPARE(shell_->Doc().CurrentKey, code);
        QTest::mouseRelease(&shell_->View(), Qt::LeftButton, {}, point);
        QCOMPARE(shell_->Doc().CurrentKey, 0);
    }

    void tapsWorkTheCalculatorWithClicks() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.bAudibleClicks = true;
        for (int code : {23, kEnter, 15, kPlus}) Tap(shell_->View(), code);  // 3 ENTER 4 +
        QCOMPARE(doc.RegX, 7.0);
        QCOMPARE(shell_->click.plays, 4);

        doc.bAudibleClicks = false;
        Tap(shell_->View(), kSeven);
        QCOMPARE(shell_->click.plays, 4);
        QCOMPARE(doc.EntryValue(), 7.0);
    }

    void releaseOnAnotherKeyDoesNothing() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.bAudibleClicks = true;
        const rpn::Text before = doc.DisplayText;
        Tap(shell_->View(), Centre(kSeven), Centre(kEight));
        QCOMPARE(shell_->click.plays, 0);
        QVERIFY(doc.DisplayText == before);
        QVERIFY(!doc.EntryMode);
        QCOMPARE(doc.CurrentKey, 0);

        // Down outside every key, up on a key: nothing either.
        Tap(shell_->View(), QPoint(100, 30), Centre(kSeven));
        QCOMPARE(shell_->click.plays, 0);
        QVERIFY(!doc.EntryMode);
    }

    void tapOutsideKeysCancelsTheShiftSilently() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.bAudibleClicks = true;
        Tap(shell_->View(), 25);  // F
        QVERIFY(doc.FunctionMode);
        Tap(shell_->View(), QPoint(100, 30), QPoint(100, 30));
        QVERIFY(!doc.FunctionMode);
        QCOMPARE(shell_->click.plays, 1);
    }

    void dragOffAndBackStillActs() {
        QTest::mousePress(&shell_->View(), Qt::LeftButton, {}, Centre(kSeven));
        QTest::mouseMove(&shell_->View(), Centre(kEight));
        QCOMPARE(shell_->Doc().CurrentKey, kSeven);
        QTest::mouseRelease(&shell_->View(), Qt::LeftButton, {}, Centre(kSeven));
        QCOMPARE(shell_->Doc().EntryValue(), 7.0);
    }

    void doubleTapActsTwice() {
        QWidget& view = shell_->View();
        QTest::mousePress(&view, Qt::LeftButton, {}, Centre(kSeven));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, Centre(kSeven));
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, Centre(kSeven),
                                view.mapToGlobal(Centre(kSeven)), Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
        QApplication::sendEvent(&view, &doubleClick);
        QCOMPARE(shell_->Doc().CurrentKey, kSeven);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, Centre(kSeven));
        QCOMPARE(shell_->Doc().EntryValue(), 77.0);
    }

    void keysActOncePerReleaseIgnoringShift() {
        QWidget& view = shell_->View();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        // Only a press: nothing until the release.
        Press(view, Qt::Key_5);
        QVERIFY(!doc.EntryMode);
        Release(view, Qt::Key_5);
        QCOMPARE(doc.EntryValue(), 5.0);
        // Shift with the main row's 8 is still 8; the main row's + runs nothing.
        Type(view, Qt::Key_Asterisk, Qt::ShiftModifier);
        QCOMPARE(doc.EntryValue(), 58.0);
        Type(view, Qt::Key_Plus, Qt::ShiftModifier);
        QCOMPARE(doc.EntryValue(), 58.0);
        Type(view, Qt::Key_Enter, Qt::KeypadModifier);
        Type(view, Qt::Key_2, Qt::KeypadModifier);
        Type(view, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(doc.RegX, 116.0);
    }

    // How a held key arrives: repeated presses with a single release (X11
    // with detectable repeat), or release and press pairs marked as repeats
    // (Wayland, and X11 when Qt recognises them). Either way it acts once.
    void heldKeyActsOnce_data() {
        QTest::addColumn<bool>("pairs");
        QTest::newRow("repeated presses") << false;
        QTest::newRow("repeat pairs") << true;
    }
    void heldKeyActsOnce() {
        QFETCH(bool, pairs);
        QWidget& view = shell_->View();
        constexpr quint32 kScanCodeOf7 = 16;
        Press(view, Qt::Key_7, {}, kScanCodeOf7);
        for (int i = 0; i < 20; ++i) {
            if (pairs) Send(view, QEvent::KeyRelease, Qt::Key_7, {}, true, kScanCodeOf7);
            Send(view, QEvent::KeyPress, Qt::Key_7, {}, pairs, kScanCodeOf7);
        }
        Release(view, Qt::Key_7, {}, kScanCodeOf7);
        QCOMPARE(shell_->Doc().EntryValue(), 7.0);
        // Two quick presses of the same key are two keys.
        for (int i = 0; i < 2; ++i) {
            Press(view, Qt::Key_7, {}, kScanCodeOf7);
            Release(view, Qt::Key_7, {}, kScanCodeOf7);
        }
        QCOMPARE(shell_->Doc().EntryValue(), 777.0);
    }

    // A release whose press went elsewhere (a menu, a dialog, an
    // accelerator, another window) changes nothing, Escape and Return above all.
    void releaseWithoutItsPressChangesNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("5") << int(Qt::Key_5) << 0;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0;
    }
    void releaseWithoutItsPressChangesNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget& view = shell_->View();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        for (int k : {Qt::Key_4, Qt::Key_Return, Qt::Key_5}) Type(view, k);
        doc.RegS[3] = 99;
        const rpn::Calculator before = doc;
        Release(view, key, Qt::KeyboardModifiers(modifiers));
        // Pressed with Alt held, the key belonged to the menus; Alt+Backspace
        // is Undo, which the undo tests cover.
        if (key != Qt::Key_Backspace) {
            Press(view, key, Qt::AltModifier);
            Release(view, key, Qt::KeyboardModifiers(modifiers));
        }
        // Pressed here, then the focus left before the release.
        Press(view, key, Qt::KeyboardModifiers(modifiers));
        QFocusEvent focusOut(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(&view, &focusOut);
        Release(view, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(doc.RegX, before.RegX);
        QCOMPARE(doc.RegY, before.RegY);
        QCOMPARE(doc.RegS[3], 99.0);
        QVERIFY(doc.EntryMode == before.EntryMode && doc.Integer == before.Integer);
        QVERIFY(doc.DisplayText == before.DisplayText);
        // The next press of the key is a key of its own again.
        Type(view, Qt::Key_9);
        QCOMPARE(doc.EntryValue(), 59.0);
    }

    void escapeClearsAllAndKeepsThePrefix() {
        QWidget& view = shell_->View();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.RegLstX = 9;
        Type(view, Qt::Key_4);
        Type(view, Qt::Key_Return);
        Type(view, Qt::Key_F);
        Type(view, Qt::Key_0);  // F, 0: the STO prefix
        const rpn::Text prefix = doc.SuperMode;
        Type(view, Qt::Key_Escape);
        QCOMPARE(doc.RegY, 0.0);
        QCOMPARE(doc.RegLstX, 9.0);
        QVERIFY(doc.SuperMode == prefix);
        QVERIFY(doc.DisplayText == u" 0000000 00");
    }

    void keyboardKeyWhileATapIsHeldCancelsTheTap() {
        QWidget& view = shell_->View();
        QTest::mousePress(&view, Qt::LeftButton, {}, Centre(kSeven));
        Type(view, Qt::Key_Shift);
        QCOMPARE(shell_->Doc().CurrentKey, 0);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, Centre(kSeven));
        QVERIFY(!shell_->Doc().EntryMode);
    }

    // The tip of a key names its keyboard keys; off the keys there is none.
    void toolTipsNameTheKeyboardKeys() {
        rpn::shell::CRPNView& view = shell_->View();
        QCOMPARE(view.KeyToolTip(Centre(kSeven)),
                 QStringLiteral("7 — keyboard 7 or numeric pad 7"));
        QCOMPARE(view.KeyToolTip(Centre(kPlus)),
                 QStringLiteral("+ — numeric pad +\nCLR ALL — Esc"));
        QVERIFY(view.KeyToolTip(QPoint(100, 30)).isEmpty());
        QHelpEvent help(QEvent::ToolTip, Centre(kEnter), view.mapToGlobal(Centre(kEnter)));
        QApplication::sendEvent(&view, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("ENTER — Enter"));
    }

    void virtualKeyTable_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<uint>("x11KeyCode");
        QTest::addColumn<uint>("vk");
        const int keypad = Qt::KeypadModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("0") << int(Qt::Key_0) << 0 << 0u << 48u;
        QTest::newRow("9") << int(Qt::Key_9) << 0 << 0u << 57u;
        QTest::newRow("shift 8 (US)") << int(Qt::Key_Asterisk) << shift << 0u << 56u;
        QTest::newRow("shift 8 by X11 key code") << int(Qt::Key_ParenLeft) << shift << 17u << 56u;
        QTest::newRow("X11 key code of 0") << int(Qt::Key_Equal) << shift << 19u << 48u;
        QTest::newRow("pad 0") << int(Qt::Key_0) << keypad << 90u << 96u;
        QTest::newRow("pad 9") << int(Qt::Key_9) << keypad << 81u << 105u;
        QTest::newRow("pad *") << int(Qt::Key_Asterisk) << keypad << 63u << 106u;
        QTest::newRow("pad +") << int(Qt::Key_Plus) << keypad << 0u << 107u;
        QTest::newRow("pad -") << int(Qt::Key_Minus) << keypad << 0u << 109u;
        QTest::newRow("pad .") << int(Qt::Key_Period) << keypad << 0u << 110u;
        QTest::newRow("pad ,") << int(Qt::Key_Comma) << keypad << 0u << 110u;
        QTest::newRow("pad /") << int(Qt::Key_Slash) << keypad << 0u << 111u;
        QTest::newRow("pad Enter") << int(Qt::Key_Enter) << keypad << 0u << 13u;
        QTest::newRow("full stop") << int(Qt::Key_Period) << 0 << 0u << 190u;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 0u << 13u;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 0u << 8u;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 0u << 32u;
        QTest::newRow("F") << int(Qt::Key_F) << 0 << 0u << 70u;
        QTest::newRow("shift E") << int(Qt::Key_E) << shift << 0u << 69u;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 0u << 46u;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 0u << 27u;
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << 0u << 117u;
        QTest::newRow("main-row +") << int(Qt::Key_Plus) << shift << 0u << 0u;
        QTest::newRow("main-row /") << int(Qt::Key_Slash) << 0 << 0u << 0u;
    }
    void virtualKeyTable() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(uint, x11KeyCode);
        QFETCH(uint, vk);
        QCOMPARE(rpn::shell::VirtualKeyFor(key, Qt::KeyboardModifiers(modifiers), x11KeyCode), vk);
    }

private:
    std::unique_ptr<ShellFixture> shell_;
};

RPN_SHELL_TEST_MAIN(InputTest)
#include "input_test.moc"
