// Stylus (mouse) and keyboard input of the view, through real Qt events.

#include <QKeyEvent>
#include <QTest>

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

void Release(QWidget& view, int key, Qt::KeyboardModifiers modifiers = {},
             bool autoRepeat = false) {
    QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&view, &event);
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

    void keysActOncePerReleaseIgnoringRepeatAndShift() {
        QWidget& view = shell_->View();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        Release(view, Qt::Key_5, {}, true);
        Release(view, Qt::Key_5, {}, true);
        QVERIFY(!doc.EntryMode);
        Release(view, Qt::Key_5);
        QCOMPARE(doc.EntryValue(), 5.0);
        // Shift with the main row's 8 is still 8; the main row's + runs nothing.
        Release(view, Qt::Key_Asterisk, Qt::ShiftModifier);
        QCOMPARE(doc.EntryValue(), 58.0);
        Release(view, Qt::Key_Plus, Qt::ShiftModifier);
        QCOMPARE(doc.EntryValue(), 58.0);
        Release(view, Qt::Key_Enter, Qt::KeypadModifier);
        Release(view, Qt::Key_2, Qt::KeypadModifier);
        Release(view, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(doc.RegX, 116.0);
        // Only a press: nothing until the release.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        QVERIFY(!doc.EntryMode);
    }

    void escapeClearsAllAndKeepsThePrefix() {
        QWidget& view = shell_->View();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.RegLstX = 9;
        Release(view, Qt::Key_4);
        Release(view, Qt::Key_Return);
        Release(view, Qt::Key_F);
        Release(view, Qt::Key_0);  // F, 0: the STO prefix
        const rpn::Text prefix = doc.SuperMode;
        Release(view, Qt::Key_Escape);
        QCOMPARE(doc.RegY, 0.0);
        QCOMPARE(doc.RegLstX, 9.0);
        QVERIFY(doc.SuperMode == prefix);
        QVERIFY(doc.DisplayText == u" 0000000 00");
    }

    void keyboardKeyWhileATapIsHeldCancelsTheTap() {
        QWidget& view = shell_->View();
        QTest::mousePress(&view, Qt::LeftButton, {}, Centre(kSeven));
        Release(view, Qt::Key_Shift);
        QCOMPARE(shell_->Doc().CurrentKey, 0);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, Centre(kSeven));
        QVERIFY(!shell_->Doc().EntryMode);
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
