// The trail panel on Qt's offscreen platform: its rows follow the document's
// trail through the ring's bound and a clear (checked by Qt's model tester),
// each row shows its value in one form whatever the display mode and is read
// once by a screen reader, the heading stands above the rows, Return recalls
// a line as one undo step, Ctrl+C copies whole values instead
// of Edit > Copy's seven digits, and File > Trail shows and hides the panel
// beside a faceplate that keeps its place, remembering it in the settings.

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QLabel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "engine/key_codes.h"
#include "shell/command_ids.h"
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
    void ReturnRecallsTheLineAsOneUndoStep();
    void CopyTakesTheSelectedValuesWhole();
    void TrailItemShowsThePanelBesideTheFaceplateAndKeepsIt();
    void DisplayMenuCopiesEachRegisterWhole();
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

void TrailPanelTest::ReturnRecallsTheLineAsOneUndoStep() {
    ShellFixture shell;
    QVERIFY(shell.Open());
    QVERIFY(shell.ShowAndWait());
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    Press(shell, {key::kOne, key::kEnter, key::kThree, key::kDivide, key::kTwo, key::kEnter});
    shell.Frame().RouteCommand(cmd::kTrail);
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
    const QPoint faceAt = view.mapTo(&shell.Frame(), QPoint(0, 0));
    const QSize faceSize = view.size();
    const int narrow = shell.Frame().width();

    shell.Frame().RouteCommand(cmd::kTrail);
    QTRY_VERIFY(shell.Frame().width() > narrow);
    rpn::shell::TrailPanel& panel = *shell.Frame().Trail();
    QVERIFY(panel.isVisible());
    QCOMPARE(shell.Frame().width() - narrow, panel.width());
    QCOMPARE(view.mapTo(&shell.Frame(), QPoint(0, 0)), faceAt);
    QCOMPARE(view.size(), faceSize);
    QVERIFY(panel.geometry().left() >= view.geometry().right());
    QVERIFY(panel.hasFocus());
    QSettings& settings = shell.Profile().Settings();
    QCOMPARE(settings.value(QStringLiteral("Trail/Shown")).toBool(), true);

    // Tab and Shift+Tab go between the faceplate and the trail.
    QTest::keyClick(&panel, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(view.hasFocus());
    QTest::keyClick(&view, Qt::Key_Tab);
    QTRY_VERIFY(panel.hasFocus());
    QVERIFY(!shell.Doc().EntryMode);

    // Widening the window widens the panel alone, and the width is kept.
    const int opened = panel.width();
    shell.Frame().resize(shell.Frame().width() + 60, shell.Frame().height());
    QTRY_COMPARE(panel.width(), opened + 60);
    QCOMPARE(view.mapTo(&shell.Frame(), QPoint(0, 0)), faceAt);
    QCOMPARE(view.size(), faceSize);

    shell.Frame().RouteCommand(cmd::kTrail);
    QVERIFY(!panel.isVisible());
    QVERIFY(view.hasFocus());
    QTRY_COMPARE(shell.Frame().width(), narrow);
    QCOMPARE(settings.value(QStringLiteral("Trail/Shown")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("Trail/Width")).toInt(), opened + 60);

    shell.Frame().RouteCommand(cmd::kTrail);
    QTRY_COMPARE(panel.width(), opened + 60);
    QCOMPARE(shell.Frame().width(), narrow + opened + 60);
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

}  // namespace

QTEST_MAIN(TrailPanelTest)
#include "trail_panel_test.moc"
