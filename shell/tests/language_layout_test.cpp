// The window in the tests' pseudo-language, every text 40 % longer than the
// English one and accented: the menu titles, the menus' items, the About box,
// Help > Keyboard, the trail's heading and the Programs panel must show each
// text whole. Run at 1x and 2x.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>

#include <memory>

#include "shell/about_dlg.h"
#include "shell/command_ids.h"
#include "shell/framework/qt_text.h"
#include "shell/keyboard_help_box.h"
#include "shell/main_frame.h"
#include "shell/rpn_app.h"

namespace {

// Returns the first top-level widget that is a CMainFrame, or null when there is none.
// initTestCase checks for null once; the tests after it dereference the result directly.
rpn::shell::CMainFrame* MainFrame() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<rpn::shell::CMainFrame*>(widget)) return frame;
    }
    return nullptr;
}

// A menu item's or title's text as drawn: without its mnemonic mark and
// without the keys after the tab.
QString Drawn(const QString& text) {
    // Keeps what stands before the first tab: "&Copy\tCtrl+C" becomes "&Copy".
    QString shown = text.section(QLatin1Char('\t'), 0, 0);
    // A doubled ampersand is a literal one in Qt, so it is parked as \x01 while the single marks
    // are removed: "&Cut && Keep" ends as "Cut & Keep". Removing the single marks first would lose
    // both kinds.
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return shown;
}

// Every label and button of `box` shows its text whole, inside the box.
void CheckWholeTexts(const QWidget& box) {
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        // Children count as visible only once their window is shown, so callers show the box
        // first; before that, every label and button would be skipped here.
        if (label->text().isEmpty() || !label->isVisible()) continue;
        QVERIFY2(box.rect().contains(label->geometry()), qPrintable(label->text()));
        // A wrapped label may be narrower than its text, so its height decides: it must hold the
        // lines needed at the present width, or reach the height the label asks for.
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height() ||
                         label->geometry().height() >= label->sizeHint().height(),
                     qPrintable(label->text()));
        } else {
            // Without wrapping, the size hint covers the whole line, so a label narrower than its
            // hint would cut the text.
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        }
    }
    for (const QPushButton* button : box.findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        QVERIFY2(box.rect().contains(button->geometry()), qPrintable(button->text()));
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
    }
}

// All tests share the one main window made in main() and run in the order declared. What one
// opens, such as the trail, is not closed again before the next.
class LanguageLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // When initTestCase fails, Qt Test runs none of the test functions, which is why they need
        // no null check of their own.
        QVERIFY(MainFrame());
        // Without the pseudo-language every check below would pass on English.
        QVERIFY2(rpn::shell::QTr("&File").contains(QStringLiteral("~")),
                 "the pseudo-translation is not in use");
        // The layout and isVisible() checks below need a window that is really shown.
        MainFrame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainFrame()));
    }

    void menuBarShowsEveryTitleWhole() {
        QMenuBar* bar = MainFrame()->menuBar();
        for (QAction* title : bar->actions()) {
            const QRect place = bar->actionGeometry(title);
            QVERIFY2(place.isValid() && bar->rect().contains(place), qPrintable(title->text()));
            // Measures the title without its ampersand mark, which takes no room when drawn; with
            // the mark counted, a title that fits could fail.
            QVERIFY2(bar->fontMetrics().horizontalAdvance(Drawn(title->text())) <= place.width(),
                     qPrintable(title->text()));
        }
    }

    void menusShowEveryItemWhole() {
        for (QAction* title : MainFrame()->menuBar()->actions()) {
            QMenu* menu = title->menu();
            if (!menu) continue;
            // The menu is never popped up here, so the signal is sent by hand to run whatever
            // updates the items before they are measured.
            emit menu->aboutToShow();
            // Gives the unopened menu the size it asks for, after the update above, so that the
            // item rectangles belong to the present texts.
            menu->adjustSize();
            for (QAction* item : menu->actions()) {
                if (item->isSeparator() || !item->isVisible()) continue;
                const QRect place = menu->actionGeometry(item);
                const int needed = menu->fontMetrics().horizontalAdvance(Drawn(item->text()));
                // The width must be strictly greater than the text's, since the item's rectangle
                // also holds its margins.
                QVERIFY2(needed < place.width(), qPrintable(item->text()));
                QVERIFY2(menu->rect().contains(place), qPrintable(item->text()));
            }
        }
    }

    void aboutBoxShowsEveryTextWhole() {
        // Shown with show() and not exec(), which would block the test until the box was closed.
        rpn::shell::CAboutDlg box(MainFrame());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.windowTitle().contains(QStringLiteral("~")));
        CheckWholeTexts(box);
    }

    void keyboardHelpShowsEveryHeadingWhole() {
        // The pointer deletes the dialog at the end of the test, while the main window still
        // lives; a deleted QObject leaves its parent's list of children, so it is not deleted
        // twice.
        std::unique_ptr<QDialog> box(
            rpn::shell::MakeKeyboardHelpBox(MainFrame(), rpn::shell::WindowKeyRows()));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        CheckWholeTexts(*box);
        auto* table = box->findChild<QTableView*>();
        QVERIFY(table);
        QHeaderView* header = table->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            const QString heading = table->model()->headerData(column, Qt::Horizontal).toString();
            // The tilde marks a pseudo-translated text; a heading left in English would be shorter
            // and prove nothing about the width.
            QVERIFY(heading.contains(QStringLiteral("~")));
            QVERIFY2(header->fontMetrics().horizontalAdvance(heading) < header->sectionSize(column),
                     qPrintable(heading));
        }
        // The first row's words, the German or pseudo ones, fit their column.
        for (int column = 0; column < header->count(); ++column) {
            const QString text = table->model()->index(0, column).data().toString();
            QVERIFY2(table->fontMetrics().horizontalAdvance(text) < header->sectionSize(column),
                     qPrintable(text));
        }
    }

    void trailHeadingShowsWhole() {
        QVERIFY(MainFrame()->RouteCommand(rpn::shell::cmd::kTrail));
        auto* heading = MainFrame()->findChild<QLabel*>(QStringLiteral("trailHeading"));
        QVERIFY(heading);
        // Polls while events are handled, so the trail may appear a little after the command
        // returns.
        QTRY_VERIFY(heading->isVisible());
        QVERIFY(heading->text().contains(QStringLiteral("~")));
        QVERIFY2(heading->sizeHint().width() <= heading->width(), qPrintable(heading->text()));
    }

    void programsPanelShowsEveryTextWhole() {
        QVERIFY(MainFrame()->RouteCommand(rpn::shell::cmd::kProgramsPanel));
        auto* panel = MainFrame()->findChild<QWidget*>(QStringLiteral("programsPanel"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
        // An empty list would let the loop below pass without checking a button.
        QVERIFY(!buttons.isEmpty());
        for (const QPushButton* button : buttons) {
            QVERIFY2(button->text().contains(QStringLiteral("~")), qPrintable(button->text()));
        }
        // The window cannot grow past the test platform's small screen.
        const int needed = MainFrame()->width() + panel->minimumSizeHint().width() - panel->width();
        if (needed > MainFrame()->screen()->availableGeometry().width())
            QSKIP("the test screen is narrower than the window with the panel at this scale");
        CheckWholeTexts(*panel);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen when the application object is built, so this must come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application and so destroyed after it: the directories stay in place for
    // as long as the application may write to them.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    rpn::shell::CRPNApp app(programArgc, programArgv);
    // Set before InitInstance, so that native user settings opened from there on are kept in the
    // temporary directory and not in the user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.path() + QStringLiteral("/config"));
    if (!app.InitInstance()) return 1;
    LanguageLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "language_layout_test.moc"
