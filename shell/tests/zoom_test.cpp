// The View > Zoom menu and its keys: levels, the radio mark, the window's
// size, and the level kept in the settings file outside the calculator's
// profile section.

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <QSettings>
#include <QTest>

#include "shell/command_ids.h"
#include "shell/menu_layout.h"
#include "shell/tests/shell_fixture.h"
#include "shell/zoom_setting.h"

using rpn::shell::testing::ShellFixture;
namespace cmd = rpn::shell::cmd;

namespace {

// Matches the titles exactly, mnemonic ampersands included, and gives null when either menu is
// missing. Only the first test checks for that; the others use the result at once.
QMenu* ZoomMenu(rpn::shell::CMainFrame& frame) {
    for (QAction* title : frame.menuBar()->actions()) {
        if (title->text() != QStringLiteral("&View")) continue;
        for (QAction* item : title->menu()->actions()) {
            if (item->menu() && item->text() == QStringLiteral("&Zoom")) return item->menu();
        }
    }
    return nullptr;
}

// The checked items as the menu shows them when opened.
QScreen* Screen(const char* name) {
    // The names are those in the JSON at the end of the file; any other name gives null, which
    // MoveTo turns into a failed check.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) return screen;
    }
    return nullptr;
}

// Moves the shown frame to `screen`, as dragging it there would.
bool MoveTo(rpn::shell::CMainFrame& frame, QScreen* screen) {
    // A widget has no window handle until its native window exists, so callers run ShowAndWait
    // first.
    if (!screen || !frame.windowHandle()) return false;
    frame.windowHandle()->setScreen(screen);
    frame.move(screen->availableGeometry().topLeft());
    // Lets the frame handle the events of the move before its screen is compared, so a caller can
    // check the level straight after MoveTo.
    QCoreApplication::processEvents();
    return frame.screen() == screen;
}

bool InsideItsScreen(const rpn::shell::CMainFrame& frame) {
    // frameGeometry counts the title bar and borders too, so a window whose contents alone fit
    // does not pass.
    return frame.screen()->availableGeometry().contains(frame.frameGeometry());
}

QStringList Enabled(QMenu& menu) {
    // Emitting the signal by name runs whatever is connected to it without opening a popup, which
    // would wait for input.
    QMetaObject::invokeMethod(&menu, "aboutToShow");
    QStringList enabled;
    for (QAction* item : menu.actions()) {
        // Being checkable sets the levels apart from the separator and the two step items. The
        // text is cut at the tab, so "100 %\tCtrl+0" is listed as "100 %".
        if (item->isCheckable() && item->isEnabled())
            enabled << item->text().section(QLatin1Char('\t'), 0, 0);
    }
    return enabled;
}

// Gives the whole list rather than the first hit, so comparing it with a one-item list also proves
// that no second level is marked.
QStringList Checked(QMenu& menu) {
    QMetaObject::invokeMethod(&menu, "aboutToShow");
    QStringList checked;
    for (QAction* item : menu.actions()) {
        if (item->isChecked()) checked << item->text().section(QLatin1Char('\t'), 0, 0);
    }
    return checked;
}

}  // namespace

// Each test builds its own ShellFixture and opens it before touching the frame, view or document.
// Tests that move the window, send keys or check its place on the screen also wait for it to be
// shown. QVERIFY and QCOMPARE leave the test function on failure, so later lines may rely on
// earlier checks.
class ZoomTest : public QObject {
    Q_OBJECT
private slots:
    void viewMenuHoldsZoomWithFourRadioItems() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QMenu* file = shell.Frame().FileMenu();
        QStringList texts;
        for (QAction* item : file->actions()) texts << item->text();
        // Zoom is in the View menu; Brightness stays the eighth item of File.
        QVERIFY(!texts.contains(QStringLiteral("&Zoom")));
        QCOMPARE(texts.indexOf(QStringLiteral("&Brightness")), 7);
        QMenu* zoom = ZoomMenu(shell.Frame());
        QVERIFY(zoom);
        QStringList items;
        for (QAction* item : zoom->actions()) {
            if (item->isCheckable())
                QVERIFY(item->actionGroup() && item->actionGroup()->isExclusive());
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        // The levels, then the steps with the keys that also reach them.
        QCOMPARE(items, (QStringList{QStringLiteral("100 %\tCtrl+0"), QStringLiteral("150 %"),
                                     QStringLiteral("200 %"), QStringLiteral("300 %"),
                                     QStringLiteral("-"), QStringLiteral("Zoom &In\tCtrl++"),
                                     QStringLiteral("Zoom &Out\tCtrl+-")}));
        // The separator takes index 4, so the steps stand at 5 and 6.
        zoom->actions().at(5)->trigger();
        QCOMPARE(shell.View().ZoomPercent(), 150);
        zoom->actions().at(6)->trigger();
        QCOMPARE(shell.View().ZoomPercent(), 100);
        QCOMPARE(Checked(*zoom), QStringList{QStringLiteral("100 %")});
    }

    void levelsSizeTheWindowAndStepAtTheEnds() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        // At 300 % the view is 804 pixels high, more than the small screen's 768, so the top level
        // can be reached only on the large one.
        QVERIFY(MoveTo(shell.Frame(), Screen("large")));
        rpn::shell::CRPNView& view = shell.View();
        QMenu* zoom = ZoomMenu(shell.Frame());
        // Taken while the level is still 100 %, as the base for the growth measured after the
        // loop.
        const QSize frameAtOne = shell.Frame().sizeHint();
        struct Step {
            int id;
            int percent;
        };
        // The ids after kZoomFirst follow the menu: + 2 is 200 % and + 3 is 300 %. A step in at
        // 300 or out at 100 is still accepted as a command but leaves the level alone. The last
        // step must end at 200 %, which the checks after the loop count on.
        const Step steps[] = {{cmd::kZoomFirst + 3, 300}, {cmd::kZoomIn, 300},
                              {cmd::kZoomOut, 200},       {cmd::kZoomOut, 150},
                              {cmd::kZoomOut, 100},       {cmd::kZoomOut, 100},
                              {cmd::kZoomIn, 150},        {cmd::kZoomFirst + 2, 200}};
        for (const Step& step : steps) {
            QVERIFY(shell.Frame().RouteCommand(step.id));
            QCOMPARE(view.ZoomPercent(), step.percent);
            // Multiplies before dividing, so 150 % gives 36000 x 40200 and then 360 x 402.
            QCOMPARE(view.size(), QSize(240, 268) * step.percent / 100);
            QCOMPARE(Checked(*zoom), QStringList{QStringLiteral("%1 %").arg(step.percent)});
        }
        // The frame grows with the view; the bars keep their size.
        QCoreApplication::processEvents();
        // From 268 to 536 the view gains 268 pixels; a larger difference would mean that the bars
        // had grown as well.
        QCOMPARE(shell.Frame().sizeHint().height() - frameAtOne.height(), 268);

        // Taps are found in the faceplate's pixels: 7 at twice its place.
        const rpn::KeyRectangle seven = rpn::KeyRect(9);
        // The sum of two edges is twice their middle: edges at 10 and 30 have their middle at 20,
        // which at 200 % lies at 40.
        const QPoint centre(seven.left + seven.right, seven.top + seven.bottom);
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre);
        QCOMPARE(shell.Doc().EntryValue(), 7.0);
        // repaint draws at once, so the picture compared next has been drawn at the present level.
        view.repaint();
        QCOMPARE(view.Picture().size(), QSize(480, 536) * view.devicePixelRatioF());
    }

    void keysZoomWithoutTypingADigit() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        rpn::shell::CMainFrame& frame = shell.Frame();
        // Qt matches window shortcuts only in the active window.
        frame.activateWindow();
        // Ctrl with the equals key zooms in as well, though the menu names only Ctrl++.
        QTest::keyClick(&shell.View(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(shell.View().ZoomPercent(), 150);
        QTest::keyClick(&shell.View(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(shell.View().ZoomPercent(), 200);
        QTest::keyClick(&shell.View(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(shell.View().ZoomPercent(), 150);
        QTest::keyClick(&shell.View(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(shell.View().ZoomPercent(), 100);
        // The releases of those keys went to the accelerators, not the keypad.
        QVERIFY(!shell.Doc().EntryMode);
        QVERIFY(shell.Doc().DisplayText == u" 0000000 00");
        // A plain 0 does start an entry, which shows that the checks above could have failed.
        QTest::keyClick(&shell.View(), Qt::Key_0);
        QVERIFY(shell.Doc().EntryMode);
    }

    void aLevelThatWouldRunOffTheScreenIsGreyedAndNotApplied() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        rpn::shell::CMainFrame& frame = shell.Frame();
        rpn::shell::CRPNView& view = shell.View();
        QCOMPARE(frame.screen(), Screen("small"));
        QMenu* zoom = ZoomMenu(frame);
        QCOMPARE(Enabled(*zoom), (QStringList{QStringLiteral("100 %"), QStringLiteral("150 %"),
                                              QStringLiteral("200 %")}));
        QVERIFY(!view.ZoomFits(300));
        // Two presses go from 100 through 150 to 200; the third finds 300 greyed and changes
        // nothing.
        QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view.ZoomPercent(), 200);
        QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view.ZoomPercent(), 200);
        QVERIFY2(!frame.RouteCommand(cmd::kZoomFirst + 3), "a greyed item does not run");
        QCOMPARE(view.ZoomPercent(), 200);
        QCoreApplication::processEvents();
        QVERIFY(InsideItsScreen(frame));

        // On the larger screen it zooms further.
        QVERIFY(MoveTo(frame, Screen("large")));
        QVERIFY(Enabled(*zoom).contains(QStringLiteral("300 %")));
        QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view.ZoomPercent(), 300);
        QCOMPARE(view.size(), QSize(720, 804));
        QVERIFY(!shell.Doc().EntryMode);
    }

    void aStoredLevelThatNoLongerFitsFallsBackUntilTheScreenIsLargeEnough() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Window]\nZoom=300\n");
        // Closing flushes the text to disk before the fixture reads the file.
        ini.close();
        {
            ShellFixture shell(path);
            QVERIFY(shell.Open());
            // The fallback is in force once Open returns, before the window is shown.
            QCOMPARE(shell.View().ZoomPercent(), 200);
            QVERIFY(shell.ShowAndWait());
            QVERIFY(InsideItsScreen(shell.Frame()));
            QCOMPARE(Checked(*ZoomMenu(shell.Frame())), QStringList{QStringLiteral("200 %")});
            // No command is sent here: changing screens alone brings the stored 300 back, and
            // returning drops it to 200 again.
            QVERIFY(MoveTo(shell.Frame(), Screen("large")));
            QCOMPARE(shell.View().ZoomPercent(), 300);
            QVERIFY(MoveTo(shell.Frame(), Screen("small")));
            QCOMPARE(shell.View().ZoomPercent(), 200);
            shell.Frame().close();
        }
        // The fallback is not a choice: the stored level stays.
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Window/Zoom")).toInt(), 300);
    }

    void levelSurvivesARestartOutsideTheProfileSection() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.Frame().RouteCommand(cmd::kZoomFirst + 2));
        shell.Frame().close();
        QVERIFY(shell.synced);

        QSettings file(shell.ProfilePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Window/Zoom")).toInt(), 200);
        file.beginGroup(QStringLiteral("ZoqRPN8"));
        // childKeys lists only the open group, so a level stored among the profile's keys would
        // show up in this count too.
        QCOMPARE(file.childKeys().size(), 33);
        QVERIFY(!file.childKeys().contains(QStringLiteral("Zoom")));
        file.endGroup();

        // A second fixture on the same file stands for the restart, hence the check above that the
        // first had synced.
        ShellFixture again(shell.ProfilePath());
        QVERIFY(again.Open());
        QCOMPARE(again.View().ZoomPercent(), 200);
        QCOMPARE(again.View().size(), QSize(480, 536));
    }

    void damagedLevelReadsAsOneHundred_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not a number") << "big";
        // 250 is a number between two levels, and must not be rounded to either.
        QTest::newRow("not a level") << "250";
        QTest::newRow("negative") << "-200";
        QTest::newRow("empty") << "";
        // QSettings reads an unquoted comma in an INI value as a list, so this does not come back
        // as one string.
        QTest::newRow("a list") << "200, 300";
    }
    void damagedLevelReadsAsOneHundred() {
        QFETCH(QString, stored);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Window]\nZoom=" + stored.toUtf8() + "\n[ZoqRPN8]\nAngleMode=RAD\n");
        ini.close();
        ShellFixture shell(path);
        QVERIFY(shell.Open());
        QCOMPARE(shell.View().ZoomPercent(), 100);
        // The bad level must not cost the rest of the file: the section after it is still read.
        QVERIFY(shell.Doc().AngleMode == u"RAD");
    }
};

// A 1024 x 768 screen, where 300 % does not fit, and a larger one beside it.
RPN_SHELL_TEST_MAIN_ON_SCREENS(ZoomTest, R"({"screens": [
    {"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768},
    {"name": "large", "x": 1024, "y": 0, "width": 1920, "height": 1200}]})")
#include "zoom_test.moc"
