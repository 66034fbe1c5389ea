// The trail panel on Qt's offscreen platform: its rows follow the document's
// trail through the ring's bound and a clear (checked by Qt's model tester),
// each row shows its value in one form whatever the display mode and is read
// once by a screen reader, the heading stands above the rows, Return recalls a
// line as one undo step, Ctrl+C copies the selected values whole, the
// calculator's keys typed in the list act on the faceplate, and View > Trail
// shows and hides the panel beside a faceplate that keeps its place and the
// focus, remembering it in the settings.

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>
#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

#include "engine/key_codes.h"
#include "shell/command_ids.h"
#include "shell/focus_frame.h"
#include "shell/tests/shell_fixture.h"
#include "shell/trail_panel.h"

using rpn::shell::testing::ShellFixture;
namespace cmd = rpn::shell::cmd;
namespace key = rpn::key;

namespace {

void Press(ShellFixture& shell, std::initializer_list<int> codes) {
    for (int code : codes) shell.View().TapKey(code);
}

class TrailPanelTest : public QObject {
    Q_OBJECT
private slots:
    void RowsFollowTheTrailThroughItsBoundAndAClear();
    void ValuesShowTheSameInEveryDisplayMode();
    void EachRowIsReadOnceWithItsValueWholeInTheTooltip();
    void HeadingStandsAboveTheRows();
    void RowsStayInsideThePanelAtEveryTextSize();
    void ReturnRecallsTheLineAsOneUndoStep();
    void CopyTakesTheSelectedValuesWhole();
    void TrailItemShowsThePanelBesideTheFaceplateAndKeepsIt();
    void DisplayMenuCopiesEachRegisterWhole();
    void DisplayMenuOpensFromTheKeyboard();
    void KeysTypedInTheTrail();
    void EnteringTheTrailMakesTheNewestLineCurrent();
    void TheSideWithTheKeyboardShowsAFrame();
    void HighContrastReachesTheTrail();
    void MarksThatReorderALineShowAsCodes();
    void APanelShownAtStartShowsTheNewestLines();
};

void TrailPanelTest::RowsFollowTheTrailThroughItsBoundAndAClear() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    QAbstractItemModelTester tester(&panel.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    Press(shell, {key::kOne, key::kEnter, key::kThree, key::kDivide});
    QCOMPARE(panel.Model().rowCount(), 2);
    const QModelIndex third = panel.Model().index(1);
    QCOMPARE(third.data().toString(), QStringLiteral("3 ÷"));
    QCOMPARE(third.data(Qt::ToolTipRole).toString(), QStringLiteral("0.3333333333333333"));
    QCOMPARE(third.data(rpn::shell::TrailModel::kShownValueRole).toString(),
             QStringLiteral("0.333333333333"));

    for (int i = 0; i < 1010; ++i) Press(shell, {key::kEnter});
    QCOMPARE(panel.Model().rowCount(), 1000);
    QCOMPARE(panel.Model().index(999).data().toString(), QStringLiteral("ENTER"));
    shell.questions.answers.push_back(true);
    panel.ClearTrail();
    QCOMPARE(panel.Model().rowCount(), 0);
    Press(shell, {key::kFour, key::kEnter});
    QCOMPARE(panel.Model().rowCount(), 1);
}

void TrailPanelTest::ValuesShowTheSameInEveryDisplayMode() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    // 0.00477, then 3 ÷ 4: 0.75
    Press(shell, {key::kPoint, key::kZero, key::kZero, key::kFour, key::kSeven, key::kSeven,
                  key::kEnter, key::kThree, key::kEnter, key::kFour, key::kDivide});
    const auto shown = [&] {
        QStringList values;
        for (int row = 0; row < panel.Model().rowCount(); ++row) {
            values.append(
                panel.Model().index(row).data(rpn::shell::TrailModel::kShownValueRole).toString());
        }
        return values;
    };
    const QStringList before = shown();
    QCOMPARE(before, (QStringList{"0.00477", "3", "0.75"}));
    const struct {
        const char* mode;
        std::initializer_list<int> keys;
    } modes[] = {{"FIX 2", {key::kShift, key::kSeven, key::kTwo}},
                 {"SCI 1", {key::kShift, key::kEight, key::kOne}},
                 {"ENG 3", {key::kShift, key::kNine, key::kThree}}};
    for (const auto& mode : modes) {
        Press(shell, mode.keys);
        QCOMPARE(shown().mid(0, before.size()), before);
        QCOMPARE(panel.Model().index(0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("0.00477 enter, 0.00477"));
    }
}

void TrailPanelTest::EachRowIsReadOnceWithItsValueWholeInTheTooltip() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    shell.Frame().RouteCommand(cmd::kTrail);
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    Press(shell,
          {key::kThree, key::kZero, key::kSin, key::kOne, key::kEnter, key::kThree, key::kDivide});
    QCOMPARE(panel.Model().rowCount(), 3);
    const QModelIndex sine = panel.Model().index(0);
    QCOMPARE(sine.data(Qt::ToolTipRole).toString(), QStringLiteral("0.4999999999870395"));
    const QModelIndex third = panel.Model().index(2);
    QCOMPARE(third.data(Qt::ToolTipRole).toString(), QStringLiteral("0.3333333333333333"));

    // What a screen reader gets of a row: its name, and nothing that says
    // the value again.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&panel);
    QVERIFY(list != nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table != nullptr);
    const struct {
        int row;
        const char* name;
    } rows[] = {{0, "30 sine, 0.499999999987"}, {2, "3 divide, 0.333333333333"}};
    for (const auto& row : rows) {
        QAccessibleInterface* cell = table->cellAt(row.row, 0);
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromUtf8(row.name));
        QCOMPARE(cell->text(QAccessible::Description), QString());
    }
}

void TrailPanelTest::HeadingStandsAboveTheRows() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    shell.Frame().RouteCommand(cmd::kTrail);
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    const QLabel& heading = panel.Heading();
    QCOMPARE(heading.text(), QStringLiteral("Trail"));
    QTRY_VERIFY(heading.isVisible());
    // The heading is not covered by the rows, and stays whole when the text
    // grows.
    for (int points : {9, 16}) {
        QFont font = panel.font();
        font.setPointSize(points);
        panel.setFont(font);
        QTRY_VERIFY(heading.geometry().bottom() < panel.viewport()->geometry().top());
        QVERIFY(heading.height() >= heading.fontMetrics().height());
        QVERIFY(heading.width() >= heading.fontMetrics().horizontalAdvance(heading.text()));
    }
}

// A long value beside a long operation, in a panel at its least width and at
// 16 pt: rows take the list's width, never more, and no value's ink reaches
// the panel's edge.
void TrailPanelTest::RowsStayInsideThePanelAtEveryTextSize() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    Press(shell, {key::kOne, key::kTwo, key::kThree, key::kFour, key::kFive, key::kSix, key::kSeven,
                  key::kEight, key::kNine, key::kZero, key::kEnter, key::kOne, key::kEnter,
                  key::kThree, key::kDivide});
    shell.Frame().RouteCommand(cmd::kTrail);
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    const QColor base = panel.palette().color(QPalette::Base);
    for (const int width : {rpn::shell::TrailPanelSetting::kMinimumWidth, 220}) {
        for (const int points : {9, 16}) {
            const QString at = QStringLiteral("%1 px, %2 pt").arg(width).arg(points);
            QFont font = panel.font();
            font.setPointSize(points);
            panel.setFont(font);
            panel.setFixedWidth(width);
            QTRY_COMPARE(panel.width(), width);
            QWidget& list = *panel.viewport();
            const QImage picture = list.grab().toImage();
            const int edge = picture.width() / static_cast<int>(picture.devicePixelRatio()) - 1;
            for (int row = 0; row < panel.Model().rowCount(); ++row) {
                const QRect line = panel.visualRect(panel.Model().index(row));
                QVERIFY2(line.right() <= list.width() - 1, qPrintable(at));
                for (int y = line.top(); y <= line.bottom(); ++y) {
                    QVERIFY2(
                        picture.pixelColor(edge, y) == base,
                        qPrintable(QStringLiteral("%1: row %2 reaches the edge").arg(at).arg(row)));
                }
            }
        }
    }
}

void TrailPanelTest::ReturnRecallsTheLineAsOneUndoStep() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    Press(shell, {key::kOne, key::kEnter, key::kThree, key::kDivide, key::kTwo, key::kEnter});
    shell.Frame().RouteCommand(cmd::kTrail);
    shell.Frame().RouteCommand(cmd::kNextPane);
    QVERIFY(panel.hasFocus());
    panel.setCurrentIndex(panel.Model().index(1));
    QTest::keyClick(&panel, Qt::Key_Return);
    QCOMPARE(shell.Doc().RegX, 1.0 / 3);
    QCOMPARE(shell.Doc().RegY, 2.0);
    QCOMPARE(panel.Model().index(panel.Model().rowCount() - 1).data().toString(),
             QStringLiteral("recall"));
    shell.Doc().OnEditUndo();
    QCOMPARE(shell.Doc().RegX, 2.0);
}

void TrailPanelTest::CopyTakesTheSelectedValuesWhole() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    Press(shell, {key::kOne, key::kEnter, key::kThree, key::kDivide});
    shell.Frame().RouteCommand(cmd::kTrail);
    shell.Frame().RouteCommand(cmd::kNextPane);
    QTest::keyClick(&panel, Qt::Key_End);
    QTest::keyClick(&panel, Qt::Key_Up, Qt::ShiftModifier);
    // In the list Ctrl+C copies the selected lines' values, not X.
    QTest::keyClick(&panel, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\n0.3333333333333333\n"));
    panel.CopyLines();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("1 ENTER\t1\n3 ÷\t0.3333333333333333\n"));
    shell.Doc().OnEditCopy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.3333333333333333"));
}

void TrailPanelTest::TrailItemShowsThePanelBesideTheFaceplateAndKeepsIt() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    rpn::shell::CRPNView& view = shell.View();
    // Alone, the faceplate is centred under menu titles wider than it; beside
    // the panel it keeps the window's left edge.
    const QPoint faceAt = view.mapTo(&shell.Frame(), QPoint(0, 0));
    const QPoint besidePanel(0, faceAt.y());
    const QSize faceSize = view.size();
    const int narrow = shell.Frame().width();

    shell.Frame().RouteCommand(cmd::kTrail);
    QTRY_VERIFY(shell.Frame().width() > narrow);
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    QVERIFY(panel.isVisible());
    QCOMPARE(shell.Frame().width(), std::max(narrow, faceSize.width() + panel.width()));
    QCOMPARE(view.mapTo(&shell.Frame(), QPoint(0, 0)), besidePanel);
    QCOMPARE(view.size(), faceSize);
    QVERIFY(panel.geometry().left() >= view.geometry().right());
    // Showing the panel leaves the keyboard on the faceplate.
    QVERIFY(view.hasFocus());
    QSettings& settings = shell.Profile().Settings();
    QCOMPARE(settings.value(QStringLiteral("Trail/Shown")).toBool(), true);

    // F6 and Shift+F6, Tab and Shift+Tab go between the faceplate and the trail.
    QTest::keyClick(&view, Qt::Key_F6);
    QTRY_VERIFY(panel.hasFocus());
    QTest::keyClick(&panel, Qt::Key_F6, Qt::ShiftModifier);
    QTRY_VERIFY(view.hasFocus());
    QTest::keyClick(&view, Qt::Key_F6, Qt::ShiftModifier);
    QTRY_VERIFY(panel.hasFocus());
    QTest::keyClick(&panel, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(view.hasFocus());
    QTest::keyClick(&view, Qt::Key_Tab);
    QTRY_VERIFY(panel.hasFocus());
    QVERIFY(!shell.Doc().EntryMode);

    // Widening the window widens the panel alone, and the width is kept.
    const int opened = panel.width();
    shell.Frame().resize(shell.Frame().width() + 60, shell.Frame().height());
    QTRY_COMPARE(panel.width(), opened + 60);
    QCOMPARE(view.mapTo(&shell.Frame(), QPoint(0, 0)), besidePanel);
    QCOMPARE(view.size(), faceSize);

    // Hidden while it has the keyboard, the panel gives it to the faceplate.
    QVERIFY(panel.hasFocus());
    shell.Frame().RouteCommand(cmd::kTrail);
    QVERIFY(!panel.isVisible());
    QVERIFY(view.hasFocus());
    // F6 finds no other side then.
    QTest::keyClick(&view, Qt::Key_F6);
    QVERIFY(view.hasFocus());
    QTRY_COMPARE(shell.Frame().width(), narrow);
    QCOMPARE(settings.value(QStringLiteral("Trail/Shown")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("Trail/Width")).toInt(), opened + 60);

    shell.Frame().RouteCommand(cmd::kTrail);
    QTRY_COMPARE(panel.width(), opened + 60);
    QCOMPARE(shell.Frame().width(), std::max(narrow, faceSize.width() + opened + 60));
}

// Opens the display's context menu with a right click at `at` and picks the
// item `item`; the text of the menu's items, or empty when no menu opened.
QStringList PickFromDisplayMenu(rpn::shell::CRPNView& view, QPoint at, const QString& item) {
    QStringList items;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions()) {
            items.append(action->text());
            if (action->text() == item) action->trigger();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
    QApplication::sendEvent(&view, &event);
    QTest::qWait(50);
    return items;
}

void TrailPanelTest::DisplayMenuCopiesEachRegisterWhole() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    Press(shell, {key::kTwo, key::kEnter, key::kOne, key::kEnter, key::kThree, key::kDivide});
    const QPoint display(60, 30);
    const struct {
        const char* item;
        const char* copied;
    } cases[] = {{"Copy &X", "0.3333333333333333"},
                 {"Copy &Y", "2"},
                 {"Copy &Z", "0"},
                 {"Copy &T", "0"},
                 {"Copy &LAST X", "3"}};
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->clear();
        const QStringList items =
            PickFromDisplayMenu(shell.View(), display, QString::fromLatin1(c.item));
        QCOMPARE(items.size(), 5);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.copied));
    }
    // A right click on a key is no click on the display.
    const rpn::KeyRectangle seven = rpn::KeyRect(key::kSeven);
    QVERIFY(PickFromDisplayMenu(shell.View(), QPoint(seven.left + 5, seven.top + 5), {}).isEmpty());
}

void TrailPanelTest::DisplayMenuOpensFromTheKeyboard() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    rpn::shell::CRPNView& view = shell.View();
    Press(shell, {key::kSeven, key::kEnter});
    // The Menu key comes as a keyboard request, anywhere on the faceplate;
    // Shift+F10 as itself. Escape closes the menu and clears nothing.
    const std::function<void()> opens[] = {
        [&] {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 200),
                                      view.mapToGlobal(QPoint(5, 200)));
            QApplication::sendEvent(&view, &request);
        },
        [&] { QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier); },
    };
    for (const auto& open : opens) {
        QStringList items;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            for (QAction* action : menu->actions()) items.append(action->text());
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        open();
        QCOMPARE(items.size(), 5);
        QTest::keyRelease(&view, Qt::Key_Escape);
        QCOMPARE(shell.Doc().RegX, 7.0);
        QCOMPARE(shell.Doc().RegY, 7.0);
    }
    // The display's tooltip tells of the menu; a key's still names its keys.
    const auto tip = [&](QPoint at) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, view.mapToGlobal(at));
        QApplication::sendEvent(&view, &help);
        return QToolTip::text();
    };
    QCOMPARE(tip(QPoint(60, 30)),
             QStringLiteral("Right-click, the Menu key or Shift+F10: copy X, Y, Z, T or LAST X"));
    const rpn::KeyRectangle seven = rpn::KeyRect(key::kSeven);
    const QString keyTip = tip(QPoint(seven.left + 5, seven.top + 5));
    QVERIFY2(!keyTip.isEmpty() && !keyTip.contains(QStringLiteral("Right-click")),
             qPrintable(keyTip));
}

// A key as the window system gives it: its press and then its release, each
// to the widget that has the keyboard at that moment.
struct Typed {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

void Type(std::initializer_list<Typed> keys) {
    for (const Typed& typed : keys) {
        const QString text = QString::fromLatin1(typed.text);
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), typed.key, text,
                            typed.modifiers);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), typed.key, text,
                            typed.modifiers);
    }
}

// The trail holds "2 ENTER" and "120 ENTER", the stack 120, 120, 2, and the
// keyboard is in the trail with the newest line current.
bool EnterTrailAfter120(ShellFixture& shell) {
    if (!shell.Open() || !shell.ShowAndWait()) return false;
    shell.Frame().activateWindow();
    if (!QTest::qWaitForWindowActive(&shell.Frame())) return false;
    Press(shell, {key::kTwo, key::kEnter, key::kOne, key::kTwo, key::kZero, key::kEnter});
    shell.Frame().RouteCommand(cmd::kTrail);
    shell.Frame().RouteCommand(cmd::kNextPane);
    return shell.Frame().Trail()->hasFocus();
}

void TrailPanelTest::KeysTypedInTheTrail() {
    constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
    constexpr Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    const struct {
        const char* name;
        std::initializer_list<Typed> keys;
        double x, y, z;
        bool onFaceplate;  // where the keyboard is afterwards
    } cases[] = {
        // No type-ahead to "120 ENTER": 12 is keyed, Return is ENTER.
        {"1 2 Return",
         {{Qt::Key_1, none, "1"}, {Qt::Key_2, none, "2"}, {Qt::Key_Return, none, "\r"}},
         12,
         12,
         120,
         true},
        {"+", {{Qt::Key_Plus, none, "+"}}, 240, 2, 0, true},
        {"-", {{Qt::Key_Minus, none, "-"}}, 0, 2, 0, true},
        {"Shift+8 typing *", {{Qt::Key_Asterisk, Qt::ShiftModifier, "*"}}, 14400, 2, 0, true},
        {"/", {{Qt::Key_Slash, none, "/"}}, 1, 2, 0, true},
        {". 5 Return",
         {{Qt::Key_Period, none, "."}, {Qt::Key_5, none, "5"}, {Qt::Key_Return, none, "\r"}},
         0.5,
         0.5,
         120,
         true},
        {"Backspace", {{Qt::Key_Backspace, none, "\b"}}, 0, 120, 2, true},
        {"Delete", {{Qt::Key_Delete, none, ""}}, 0, 120, 2, true},
        {"Space", {{Qt::Key_Space, none, " "}}, -120, 120, 2, true},
        {"a letter of the keys: R, the square root",
         {{Qt::Key_R, none, "r"}},
         std::sqrt(120.0),
         120,
         2,
         true},
        {"numeric pad 1 Enter",
         {{Qt::Key_1, pad, "1"}, {Qt::Key_Enter, pad, "\r"}},
         1,
         1,
         120,
         true},
        // Escape only gives the keyboard back: no CLR ALL.
        {"Escape", {{Qt::Key_Escape, none, "\x1b"}}, 120, 120, 2, true},
        // The list's own keys.
        {"Return recalls the newest line", {{Qt::Key_Return, none, "\r"}}, 120, 120, 120, false},
        {"Up, numeric-pad Enter recalls",
         {{Qt::Key_Up, none, ""}, {Qt::Key_Enter, pad, "\r"}},
         2,
         120,
         120,
         false},
        {"Home, Return",
         {{Qt::Key_Home, none, ""}, {Qt::Key_Return, none, "\r"}},
         2,
         120,
         120,
         false},
        {"a letter that is no key: Q, Return",
         {{Qt::Key_Q, none, "q"}, {Qt::Key_Return, none, "\r"}},
         120,
         120,
         120,
         false},
        {"Ctrl+C", {{Qt::Key_C, Qt::ControlModifier, "\x03"}}, 120, 120, 2, false},
    };
    for (const auto& c : cases) {
        ShellFixture shell;
        QVERIFY2(EnterTrailAfter120(shell), c.name);
        Type(c.keys);
        const rpn::shell::CRPNDoc& doc = shell.Doc();
        const double x = doc.EntryMode ? doc.EntryValue() : doc.RegX;
        QVERIFY2(x == c.x, qPrintable(QStringLiteral("%1: X %2").arg(c.name).arg(x)));
        QVERIFY2(doc.RegY == c.y, qPrintable(QStringLiteral("%1: Y %2").arg(c.name).arg(doc.RegY)));
        QVERIFY2(doc.RegZ == c.z, qPrintable(QStringLiteral("%1: Z %2").arg(c.name).arg(doc.RegZ)));
        QVERIFY2(shell.View().hasFocus() == c.onFaceplate, c.name);
    }
}

void TrailPanelTest::EnteringTheTrailMakesTheNewestLineCurrent() {
    ShellFixture shell;
    QVERIFY(EnterTrailAfter120(shell));
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    QCOMPARE(panel.currentIndex().row(), 1);
    QTest::keyClick(&panel, Qt::Key_Up);
    QCOMPARE(panel.currentIndex().row(), 0);
    shell.Frame().RouteCommand(cmd::kPreviousPane);
    QVERIFY(shell.View().hasFocus());

    // Coming in again, by F6 or by Tab, starts at the newest line.
    shell.Frame().RouteCommand(cmd::kNextPane);
    QCOMPARE(panel.currentIndex().row(), 1);
    QVERIFY(panel.selectionModel()->isRowSelected(1));
    QTest::keyClick(&panel, Qt::Key_Up);
    QTest::keyClick(&panel, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(shell.View().hasFocus());
    QTest::keyClick(&shell.View(), Qt::Key_Tab);
    QTRY_VERIFY(panel.hasFocus());
    QCOMPARE(panel.currentIndex().row(), 1);

    // Back from the list's context menu, the line the person was on stays.
    QTest::keyClick(&panel, Qt::Key_Up);
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(&panel, &back);
    QCOMPARE(panel.currentIndex().row(), 0);
}

void TrailPanelTest::TheSideWithTheKeyboardShowsAFrame() {
    ShellFixture shell;
    QVERIFY(EnterTrailAfter120(shell));
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    rpn::shell::CRPNView& view = shell.View();
    const QRgb blue = qRgb(0x1C, 0x71, 0xD8);
    const auto at = [](QWidget& widget, int x, int y) {
        return widget.grab().toImage().pixel(x, y) & 0xFFFFFF;
    };
    const auto unframed = [&] { return view.Picture().pixel(1, 1) & 0xFFFFFF; };
    // Blue and white at every brightness and in both looks: one of them
    // stands out on any faceplate, and on the trail's white.
    for (const bool high : {false, true}) {
        if (high) shell.Frame().RouteCommand(cmd::kHighContrast);
        const QRgb outer = blue & 0xFFFFFF;
        for (const int level : {-4, 0, 4}) {
            shell.Frame().RouteCommand(cmd::kBrightnessZero + level);
            shell.Frame().RouteCommand(cmd::kPreviousPane);
            QVERIFY(view.hasFocus());
            QCOMPARE(at(view, 1, 1), outer);
            QCOMPARE(at(view, rpn::shell::kFocusFrameWidth - 1, 20),
                     qRgb(255, 255, 255) & 0xFFFFFF);
            QCOMPARE(at(panel, 1, 1), panel.palette().color(QPalette::Base).rgb() & 0xFFFFFF);
            shell.Frame().RouteCommand(cmd::kNextPane);
            QVERIFY(panel.hasFocus());
            // All round the panel, the rows and the heading inside it.
            QCOMPARE(at(panel, 1, 1), outer);
            QCOMPARE(at(panel, 1, panel.height() - 2), outer);
            QCOMPARE(at(panel, panel.width() - 2, panel.height() / 2), outer);
            QCOMPARE(at(panel, panel.width() / 2, panel.height() - 2), outer);
            QCOMPARE(at(view, 1, 1), unframed());
        }
    }
    // With the faceplate alone there is no other side to tell it from.
    shell.Frame().RouteCommand(cmd::kTrail);
    QVERIFY(view.hasFocus());
    QCOMPARE(at(view, 1, 1), unframed());
}

void TrailPanelTest::HighContrastReachesTheTrail() {
    ShellFixture shell;
    QVERIFY(EnterTrailAfter120(shell));
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    const auto contrast = [](const QColor& a, const QColor& b) {
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    shell.Frame().RouteCommand(cmd::kHighContrast);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QPalette& colours = panel.palette();
        QCOMPARE(colours.color(group, QPalette::Base), QColor(Qt::white));
        QCOMPARE(colours.color(group, QPalette::Text), QColor(Qt::black));
        QVERIFY(contrast(colours.color(group, QPalette::Highlight),
                         colours.color(group, QPalette::HighlightedText)) >= 7.0);
    }
    // The selected line as painted: its text and background 7:1 apart.
    const QImage picture = panel.viewport()->grab().toImage();
    const QRect line = panel.visualRect(panel.currentIndex());
    QSet<QRgb> colours;
    for (int x = line.left(); x <= line.right(); ++x)
        colours.insert(picture.pixel(x, line.center().y()) & 0xFFFFFF);
    QVERIFY(colours.contains(qRgb(0, 0, 0) & 0xFFFFFF));
    shell.Frame().RouteCommand(cmd::kHighContrast);
    QCOMPARE(panel.palette().color(QPalette::Base),
             QApplication::palette(&panel).color(QPalette::Base));
}

// A trail file anyone could have written: its lines' right-to-left overrides
// and isolates must not turn the panel's text around.
void TrailPanelTest::MarksThatReorderALineShowAsCodes() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    const QString path = shell.TempPath(QStringLiteral("trail.tsv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("\u202Eevil 1+1\t2\na\u2067b\u2069 +\t3\n\u200F5 +\t5\n").toUtf8());
    file.close();
    shell.Doc().LoadTrail(QFile::encodeName(path).toStdString(), false);
    shell.Doc().UpdateAllViews(nullptr);
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    QCOMPARE(panel.Model().rowCount(), 3);
    const QStringList expected{"[U+202E]evil 1+1", "a[U+2067]b[U+2069] +", "[U+200F]5 +"};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(panel.Model().index(row).data().toString(), expected.at(row));
    }
}

}  // namespace

// A panel shown from the start takes its rows after the window's first
// picture: they must all be there once it is up, the newest in sight.
void TrailPanelTest::APanelShownAtStartShowsTheNewestLines() {
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("rpn.conf"));
    QFile file(profile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Trail]\nShown=true\n");
    file.close();
    ShellFixture shell(profile);
    QVERIFY(shell.Open());
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    for (int i = 0; i < 1010; ++i) Press(shell, {key::kEnter});
    Press(shell, {key::kSeven, key::kEnter});
    QVERIFY(shell.ShowAndWait());
    QVERIFY(panel.isVisible());
    QTRY_COMPARE(panel.Model().rowCount(), 1000);
    const QModelIndex newest = panel.Model().index(999);
    QCOMPARE(newest.data().toString(), QStringLiteral("7 ENTER"));
    QTRY_VERIFY(panel.viewport()->rect().contains(panel.visualRect(newest)));
    Press(shell, {key::kPlus});
    QCOMPARE(panel.Model().index(999).data().toString(), QStringLiteral("+"));
}

QTEST_MAIN(TrailPanelTest)
#include "trail_panel_test.moc"
