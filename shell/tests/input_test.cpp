// Stylus (mouse) and keyboard input of the view, through real Qt events.

#include <memory>

#include <QAccessible>
#include <QDialog>
#include <QHelpEvent>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "engine/key_table.h"
#include "shell/keyboard_help_box.h"
#include "shell/main_frame.h"
#include "shell/menu_layout.h"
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
// physical key (0: none, as in synthesized input), `text` is what it typed.
void Send(QWidget& view, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
          bool autoRepeat = false, quint32 scanCode = 0, const QString& text = QString()) {
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text, autoRepeat);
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

// One key typed on a US main row as X11 delivers it: Qt's key, Shift where
// the character needs it, the text, and the key's X11 code, which Shift does
// not change. "Return", "Backspace" and "Space" name those keys.
void TypeOnMainRow(QWidget& view, const QString& typed) {
    static const QString kShifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    static const QString kUnshifted = QStringLiteral("`1234567890-=[]\\;',./");
    int key = 0;
    QString text = typed;
    if (typed == QLatin1String("Return")) {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (typed == QLatin1String("Space")) {
        key = Qt::Key_Space;
        text = QStringLiteral(" ");
    } else {
        key = typed.at(0).toUpper().unicode();
    }
    const QChar ch = text.at(0);
    const bool shift = ch.isUpper() || kShifted.contains(ch);
    // Scan codes stand for physical keys: the shifted symbol's key is its
    // unshifted partner's.
    const qsizetype shiftedAt = kShifted.indexOf(ch);
    const QChar physical = shiftedAt >= 0 ? kUnshifted.at(shiftedAt) : ch.toLower();
    const quint32 scanCode = 0x100 + physical.unicode();
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    Send(view, QEvent::KeyPress, key, modifiers, false, scanCode, text);
    Send(view, QEvent::KeyRelease, key, modifiers, false, scanCode, text);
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

    void keysActOncePerRelease() {
        QWidget& view = shell_->View();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        // Only a press: nothing until the release.
        Press(view, Qt::Key_5);
        QVERIFY(!doc.EntryMode);
        Release(view, Qt::Key_5);
        QCOMPARE(doc.EntryValue(), 5.0);
        // The numeric pad keeps its keys.
        Type(view, Qt::Key_Enter, Qt::KeypadModifier);
        Type(view, Qt::Key_2, Qt::KeypadModifier);
        Type(view, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(doc.RegX, 10.0);
        Type(view, Qt::Key_Delete, Qt::KeypadModifier);
        QCOMPARE(doc.RegX, 0.0);
    }

    // What the main row types is what acts: a shifted symbol never keys the
    // digit under it, and the operators and letters reach their keys.
    void mainRowTypesWhatItShows_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<double>("shown");
        const auto keys = [](const char* list) {
            return QString::fromLatin1(list).split(QLatin1Char(' '));
        };
        QTest::newRow("3 Return 4 *") << keys("3 Return 4 *") << 12.0;
        QTest::newRow("3 Return 4 +") << keys("3 Return 4 +") << 7.0;
        QTest::newRow("8 Return 2 /") << keys("8 Return 2 /") << 4.0;
        QTest::newRow("8 Return 2 -") << keys("8 Return 2 -") << 6.0;
        QTest::newRow("% and ( key nothing") << keys("1 % ( 2") << 12.0;
        QTest::newRow("9 r: square root") << keys("9 r") << 3.0;
        QTest::newRow("9 R with Shift: square root") << keys("9 R") << 3.0;
        QTest::newRow("2 Return 3 w: exchange") << keys("2 Return 3 w") << 2.0;
        QTest::newRow("3 f r: x squared") << keys("3 f r") << 9.0;
        QTest::newRow("1 . 5 e 2 Space: exponent sign") << keys("1 . 5 e 2 Space") << 0.015;
        QTest::newRow("0 c: cosine") << keys("0 c") << 1.0;
        QTest::newRow("4 Return 2 f i: y to the x") << keys("4 Return 2 f i") << 16.0;
    }
    void mainRowTypesWhatItShows() {
        QFETCH(QStringList, typed);
        QFETCH(double, shown);
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.ResetState();
        for (const QString& key : typed) TypeOnMainRow(shell_->View(), key);
        if (doc.EntryMode) {
            QCOMPARE(doc.EntryValue(), shown);
        } else {
            QCOMPARE(doc.RegX, shown);
        }
    }

    // Shift may come up before the key: the release then carries the
    // unshifted key and text, and the press's '*' still multiplies, once.
    void releaseAfterShiftActsAsThePressTyped() {
        QWidget& view = shell_->View();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        for (const char* key : {"3", "Return", "4"}) TypeOnMainRow(view, QString::fromLatin1(key));
        constexpr quint32 kScanCodeOf8 = 17;
        constexpr quint32 kScanCodeOfShift = 50;
        Send(view, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, false, kScanCodeOfShift);
        Send(view, QEvent::KeyPress, Qt::Key_Asterisk, Qt::ShiftModifier, false, kScanCodeOf8,
             QStringLiteral("*"));
        Send(view, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, false, kScanCodeOfShift);
        Send(view, QEvent::KeyRelease, Qt::Key_8, {}, false, kScanCodeOf8, QStringLiteral("8"));
        QCOMPARE(doc.RegX, 12.0);
        QVERIFY(!doc.EntryMode);
        // And the other way round: 8 pressed, Shift held while it repeats.
        Send(view, QEvent::KeyPress, Qt::Key_8, {}, false, kScanCodeOf8, QStringLiteral("8"));
        Send(view, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, false, kScanCodeOfShift);
        Send(view, QEvent::KeyPress, Qt::Key_Asterisk, Qt::ShiftModifier, true, kScanCodeOf8,
             QStringLiteral("*"));
        Send(view, QEvent::KeyRelease, Qt::Key_Asterisk, Qt::ShiftModifier, false, kScanCodeOf8,
             QStringLiteral("*"));
        QCOMPARE(doc.EntryValue(), 8.0);
        QCOMPARE(doc.RegY, 12.0);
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

    // The tip of a key names its keyboard keys, its own and its shifted
    // function's; off the keys there is none.
    void toolTipsNameTheKeyboardKeys() {
        rpn::shell::CRPNView& view = shell_->View();
        QCOMPARE(view.KeyToolTip(Centre(kSeven)),
                 QStringLiteral("7 — 7 or numeric pad 7\nFIX — F then 7"));
        QCOMPARE(view.KeyToolTip(Centre(kPlus)),
                 QStringLiteral("+ — + or numeric pad +\nCLR — F then +\nCLR ALL — Esc"));
        QCOMPARE(view.KeyToolTip(Centre(3)), QStringLiteral("SIN — S\nSIN⁻¹ — F then S"));
        QVERIFY(view.KeyToolTip(QPoint(100, 30)).isEmpty());
        QHelpEvent help(QEvent::ToolTip, Centre(kEnter), view.mapToGlobal(Centre(kEnter)));
        QApplication::sendEvent(&view, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("ENTER — Enter\nRAN# — F then Enter"));
    }

    // Help > Keyboard is a table of one row a key, in the key table's order:
    // the legend, its key, the function after F and its keys, each read by
    // a screen reader in words where the legend is a symbol. Rows of the
    // window's own keys follow.
    void keyboardHelpListsTheKeyTable() {
        const QList<rpn::shell::KeyboardHelpRow> extra = {
            {{QStringLiteral("Undo"), {}}, {QStringLiteral("Ctrl+Z"), {}}, {}, {}}};
        const std::unique_ptr<QDialog> box(rpn::shell::MakeKeyboardHelpBox(nullptr, extra));
        auto* table = box->findChild<QTableView*>();
        QVERIFY(table);
        const QAbstractItemModel* model = table->model();
        QCOMPARE(model->columnCount(), 4);
        QCOMPARE(model->rowCount(), int(rpn::KeyTable().size()) + 1);
        auto cell = [model](int row, int column, int role = Qt::DisplayRole) {
            return model->data(model->index(row, column), role).toString();
        };
        int row = 0;
        for (const rpn::KeyTableRow& key : rpn::KeyTable()) {
            QCOMPARE(cell(row, 0), QString::fromUtf8(key.legend));
            QCOMPARE(cell(row, 2), QString::fromUtf8(key.shiftedLegend));
            QVERIFY(cell(row, 1).startsWith(QString::fromStdString(rpn::MainKeyWords(key))));
            ++row;
        }
        QCOMPARE(cell(row, 0), QStringLiteral("Undo"));
        QCOMPARE(cell(row, 1), QStringLiteral("Ctrl+Z"));

        // What a screen reader says of the SIN row, cell by cell, and that the
        // arrows move from row to row.
        const int sin = int(rpn::KeyForTyped('s') - rpn::KeyTable().data());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table);
        QAccessibleTableInterface* cells = accessible->tableInterface();
        QVERIFY(cells);
        QStringList said;
        for (int column = 0; column < 4; ++column) {
            said << cells->cellAt(sin, column)->text(QAccessible::Name);
        }
        QCOMPARE(said, (QStringList{QStringLiteral("sine"), QStringLiteral("S"),
                                    QStringLiteral("inverse sine"), QStringLiteral("F then S")}));
        QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("e to the x"));
        box->activateWindow();
        table->setFocus();
        QTRY_VERIFY(table->hasFocus());
        QTRY_COMPARE(table->currentIndex().row(), 0);
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex().row(), 2);
        QVERIFY(table->selectionModel()->isRowSelected(2, {}));
    }

    // The keys outside the keypad come from the bindings themselves: the
    // help lists every bound key that runs a command, with what it does,
    // and no other; every menu item shows the first keys bound to its command.
    void keyboardHelpAndMenusShowTheBoundKeys() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        rpn::shell::CMainFrame& frame = shell.Frame();
        QMap<QString, int> bound;  // keys as shown to the user, command id
        for (const QAction* action : frame.actions()) {
            for (const QKeySequence& keys : action->shortcuts())
                bound.insert(keys.toString(QKeySequence::NativeText),
                             rpn::shell::CommandId(*action));
        }
        QVERIFY(bound.contains(QStringLiteral("Ctrl+Z")));

        // The rows Help > Keyboard adds after the calculator's keys.
        const std::unique_ptr<QDialog> box(
            rpn::shell::MakeKeyboardHelpBox(nullptr, rpn::shell::WindowKeyRows()));
        const QAbstractItemModel* model = box->findChild<QTableView*>()->model();
        QStringList shown;  // "keys: what they do"
        for (int row = int(rpn::KeyTable().size()); row < model->rowCount(); ++row) {
            shown << model->index(row, 1).data().toString() + QStringLiteral(": ") +
                         model->index(row, 0).data().toString();
        }
        QSet<QString> listed;
        for (const rpn::shell::ShortcutHelpRow& row : rpn::shell::AcceleratorHelpRows()) {
            QVERIFY2(shown.contains(row.keys + QStringLiteral(": ") + row.does),
                     qPrintable(row.keys));
            const QStringList keys = row.keys.split(QStringLiteral(", "));
            for (const QString& key : keys) {
                QVERIFY2(bound.contains(key), qPrintable(key));
                QCOMPARE(bound.value(key), bound.value(keys.first()));
                listed.insert(key);
            }
        }
        QVERIFY(shown.contains(QStringLiteral("Ctrl+Z, Alt+Backspace: Undo the last step")));
        // A key the help leaves out reaches no handler; a listed one does.
        for (auto it = bound.cbegin(); it != bound.cend(); ++it) {
            const int id = it.value();
            const bool handled = shell.View().HandlesCommand(id) ||
                                 shell.Doc().HandlesCommand(id) || frame.HandlesCommand(id) ||
                                 shell.Template().HandlesCommand(id);
            QVERIFY2(handled == listed.contains(it.key()), qPrintable(it.key()));
        }

        QList<QMenu*> menus;
        for (QAction* menu : frame.menuBar()->actions()) menus << menu->menu();
        for (qsizetype i = 0; i < menus.size(); ++i) {
            for (QAction* item : menus[i]->actions()) {
                if (item->menu()) {
                    menus << item->menu();
                    continue;
                }
                const int id = rpn::shell::CommandId(*item);
                const QString itemKeys = item->text().section(QLatin1Char('\t'), 1);
                const QStringList keysOfId = bound.keys(id);
                if (keysOfId.isEmpty()) {
                    QVERIFY2(itemKeys.isEmpty(), qPrintable(item->text()));
                } else {
                    QVERIFY2(bound.value(itemKeys, -1) == id, qPrintable(item->text()));
                }
            }
        }
    }

    // Qt's key, modifiers and text to the calculator's action.
    void keyActionTable_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");  // the key pressed; -1 CLX, -2 CLR ALL, 0 none
        const int keypad = Qt::KeypadModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        const auto row = [](const char* name, int key, int modifiers, const QString& text,
                            int code) { QTest::newRow(name) << key << modifiers << text << code; };
        row("0", Qt::Key_0, 0, QStringLiteral("0"), 27);
        row("9", Qt::Key_9, 0, QStringLiteral("9"), 11);
        row("shift 8 types *", Qt::Key_Asterisk, shift, QStringLiteral("*"), 18);
        row("shift 5 types %", Qt::Key_Percent, shift, QStringLiteral("%"), 0);
        row("shift 9 types (", Qt::Key_ParenLeft, shift, QStringLiteral("("), 0);
        row("shift = types +", Qt::Key_Plus, shift, QStringLiteral("+"), 30);
        row("main-row -", Qt::Key_Minus, 0, QStringLiteral("-"), 24);
        row("main-row /", Qt::Key_Slash, 0, QStringLiteral("/"), 12);
        row("AZERTY & on the 1 key", Qt::Key_Ampersand, 0, QStringLiteral("&"), 0);
        row("AZERTY shift 1", Qt::Key_1, shift, QStringLiteral("1"), 21);
        row("* without text", Qt::Key_Asterisk, shift, QString(), 18);
        row("s", Qt::Key_S, 0, QStringLiteral("s"), 3);
        row("shift S", Qt::Key_S, shift, QStringLiteral("S"), 3);
        row("ctrl S", Qt::Key_S, ctrl, QStringLiteral("\x13"), 0);
        row("ctrl S without text", Qt::Key_S, ctrl, QString(), 0);
        row("ctrl 5", Qt::Key_5, ctrl, QStringLiteral("5"), 0);
        row("F", Qt::Key_F, 0, QStringLiteral("f"), 25);
        row("shift E", Qt::Key_E, shift, QStringLiteral("E"), 8);
        row("q", Qt::Key_Q, 0, QStringLiteral("q"), 0);
        row("é", Qt::Key_Eacute, 0, QStringLiteral("é"), 0);
        row("composed text", Qt::Key_unknown, 0, QStringLiteral("e\u0301"), 0);
        row("full stop", Qt::Key_Period, 0, QStringLiteral("."), 28);
        row("pad 0", Qt::Key_0, keypad, QStringLiteral("0"), 27);
        row("pad 9", Qt::Key_9, keypad, QStringLiteral("9"), 11);
        row("pad *", Qt::Key_Asterisk, keypad, QStringLiteral("*"), 18);
        row("pad +", Qt::Key_Plus, keypad, QStringLiteral("+"), 30);
        row("pad -", Qt::Key_Minus, keypad, QStringLiteral("-"), 24);
        row("pad .", Qt::Key_Period, keypad, QStringLiteral("."), 28);
        row("pad , (decimal comma)", Qt::Key_Comma, keypad, QStringLiteral(","), 28);
        row("pad /", Qt::Key_Slash, keypad, QStringLiteral("/"), 12);
        row("pad Enter", Qt::Key_Enter, keypad, QStringLiteral("\r"), 20);
        row("pad 5 without Num Lock", Qt::Key_Clear, keypad, QString(), 0);
        row("pad Delete", Qt::Key_Delete, keypad, QString(), -1);
        row("Return", Qt::Key_Return, 0, QStringLiteral("\r"), 20);
        row("Backspace", Qt::Key_Backspace, 0, QStringLiteral("\b"), 29);
        row("Space", Qt::Key_Space, 0, QStringLiteral(" "), 14);
        row("shift Space", Qt::Key_Space, shift, QStringLiteral(" "), 14);
        row("Delete", Qt::Key_Delete, 0, QString(), -1);
        row("Escape", Qt::Key_Escape, 0, QStringLiteral("\x1b"), -2);
        row("F6", Qt::Key_F6, 0, QString(), 0);
        row("Tab", Qt::Key_Tab, 0, QStringLiteral("\t"), 0);
    }
    void keyActionTable() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, code);
        const rpn::KeyAction action =
            rpn::shell::KeyActionFor(key, Qt::KeyboardModifiers(modifiers), text);
        using Kind = rpn::KeyActionKind;
        const int got = action.kind == Kind::Press        ? action.code
                        : action.kind == Kind::ClearEntry ? -1
                        : action.kind == Kind::ClearAll   ? -2
                                                          : 0;
        QCOMPARE(got, code);
    }

private:
    std::unique_ptr<ShellFixture> shell_;
};

RPN_SHELL_TEST_MAIN(InputTest)
#include "input_test.moc"
