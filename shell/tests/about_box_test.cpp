// The About box and Qt's file dialog, opened the way the user opens them: the
// real application object is started (with the profile in this suite's own
// configuration folder) and the commands go through the frame's routing.

#include <functional>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "persistence/state_file.h"
#include "shell/about_dlg.h"
#include "shell/command_ids.h"
#include "shell/command_line.h"
#include "shell/main_frame.h"
#include "shell/rpn_app.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"

namespace cmd = rpn::shell::cmd;
using rpn::shell::CAboutDlg;

namespace {

// Finds the frame among the application's top-level windows; null until one exists. The tests
// dereference the result unchecked and rely on initTestCase for that.
rpn::shell::CMainFrame* MainFrame() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<rpn::shell::CMainFrame*>(widget)) return frame;
    }
    return nullptr;
}

QStringList LabelTexts(const QWidget& dialog) {
    QStringList texts;
    // Searches nested widgets too. Labels without text, such as one that holds a picture, are left
    // out, so the indexes used by the tests count text labels only.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

QPushButton* OkButton(const QWidget& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("OK")) return button;
    }
    return nullptr;
}

// Runs `open`, which must show a modal dialog of type Dialog; `answer` sees
// it open and must close it. False when no such dialog opened or it stayed.
template <typename Dialog>
bool WithOpenModal(const std::function<void()>& open, const std::function<void(Dialog&)>& answer) {
    // A modal dialog blocks inside `open`, so the answer has to be queued before the call: the
    // zero timer fires once the dialog's own event loop runs. If the active modal widget is of
    // another type, `seen` stays false and the guard is left to close it.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        answer(*dialog);
    });
    // A dialog that did not close would block the suite: end it after a while.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    guard.start(10000);
    open();
    // The single-shot guard is inactive once it has fired, so a dialog that only the guard could
    // close counts as a failure even though it is gone by now.
    return seen && QApplication::activeModalWidget() == nullptr && guard.isActive();
}

// The About box: `inspect` sees it open, then its OK button closes it.
bool WithOpenAboutBox(const std::function<void()>& open,
                      const std::function<void(CAboutDlg&)>& inspect) {
    // A failed check inside `inspect` returns from that lambda only, so OK is still clicked and
    // the box does not stay open. Without an OK button the guard ends the box and the result is
    // false.
    return WithOpenModal<CAboutDlg>(open, [&](CAboutDlg& dialog) {
        inspect(dialog);
        if (QPushButton* ok = OkButton(dialog)) QTest::mouseClick(ok, Qt::LeftButton);
    });
}

}  // namespace

// The tests run in the order of their declaration and share one application, frame and document,
// so each sets the register values it relies on.
class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first and skips the tests when it fails.
    void initTestCase() { QVERIFY(MainFrame()); }

    void aboutCommandShowsTheBoxWithTheSponsorAddress() {
        rpn::shell::CMainFrame& frame = *MainFrame();
        QRect box;
        const bool closed = WithOpenAboutBox(
            [&] { QVERIFY(frame.RouteCommand(cmd::kAppAbout)); },
            [&](CAboutDlg& dialog) {
                // Kept while the box is on screen, for the centring check made after it has
                // closed.
                box = dialog.frameGeometry();
                QCOMPARE(dialog.windowTitle(), QStringLiteral("About Zoq's RPN"));
                QVERIFY(dialog.isModal());
                const QStringList texts = LabelTexts(dialog);
                // The indexes below are only valid with this count; a failed QCOMPARE leaves the
                // lambda before they are used.
                QCOMPARE(texts.size(), 3);
                QCOMPARE(texts[0], QStringLiteral("Zoq's RPN Calculator Version 3.0 (Beta)"));
                QVERIFY(!texts[1].isEmpty() && !texts[1].contains(QLatin1Char('\n')));
                QCOMPARE(texts[2], QStringLiteral("Visit the sponsor:"));
                auto* address =
                    qobject_cast<QLineEdit*>(dialog.GetDlgItem(CAboutDlg::kSponsorAddressId));
                QVERIFY(address);
                QCOMPARE(address->text(), QStringLiteral("https://zoqrpn.example.org"));
                QCOMPARE(dialog.SponsorAddress, address->text());
                QVERIFY(address->isReadOnly());
                QVERIFY(address->hasFrame());
                QVERIFY(address->focusPolicy() & Qt::TabFocus);
                // The whole address shows: the end of the text is reached
                // without scrolling its beginning away.
                const int start = address->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
                address->setCursorPosition(static_cast<int>(address->text().size()));
                // Compares how far the cursor moved with the width of the text. If a text 180
                // pixels wide had to scroll in a field of 120, the cursor could move only about
                // 120 and the check would fail. One pixel is allowed for rounding.
                QVERIFY(address->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() - start >=
                        address->fontMetrics().horizontalAdvance(address->text()) - 1);
                address->setCursorPosition(0);
                // QRect's right() is the last pixel inside the rectangle, hence the strict
                // comparison with the width.
                QVERIFY(address->geometry().left() >= 0 &&
                        address->geometry().right() < dialog.width());
                // OK right under the address, and the box ends a margin below it.
                const QPushButton* ok = OkButton(dialog);
                QVERIFY(ok);
                // The limits are relative, the field's height here and the button's height below,
                // so they follow the font and style in use.
                QVERIFY(ok->geometry().top() - address->geometry().bottom() <= address->height());
                QVERIFY(dialog.height() - ok->geometry().bottom() <= ok->height());
                // The release is the one `rpn --version` prints.
                const QString version = rpn::shell::ParseCommandLine(
                                            {QStringLiteral("rpn"), QStringLiteral("--version")})
                                            .text.trimmed();
                QVERIFY2(texts[1].startsWith(version), qPrintable(texts[1]));
                // Takes what follows the first space and keeps its first two dotted parts: an
                // output of "rpn 3.0.1" would give "3.0", to be found as "Version 3.0" in the
                // title line.
                QVERIFY(texts[0].contains(QStringLiteral("Version ") +
                                          version.section(QLatin1Char(' '), 1).section('.', 0, 1)));
                // Every one-line text fits its place.
                for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                    // A label that wraps may be narrower than its size hint, so only the others
                    // are measured.
                    if (!label->wordWrap())
                        QVERIFY2(label->sizeHint().width() <= label->width(),
                                 qPrintable(label->text()));
                }
                int pictures = 0;
                for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                    if (!label->pixmap().isNull()) {
                        ++pictures;
                        QCOMPARE(label->pixmap().size(), QSize(32, 32));
                    }
                }
                QCOMPARE(pictures, 1);
            });
        QVERIFY(closed);
        // Centred on the main window.
        QVERIFY((box.center() - frame.frameGeometry().center()).manhattanLength() <= 2);
    }

    void theBoxStartsWithoutAnAddressAndShowsWhatItIsGiven() {
        // Made directly, not through the frame's command, so the address is still empty and the
        // test can supply its own.
        CAboutDlg dialog(nullptr);
        QVERIFY(dialog.SponsorAddress.isEmpty());
        // A long address starts at its beginning and scrolls across the field.
        dialog.SponsorAddress = QStringLiteral("https://zoqrpn.example.org/") + QString(200, 'x');
        QVERIFY(WithOpenAboutBox([&] { dialog.DoModal(); },
                                 [&](CAboutDlg& open) {
                                     auto* address = qobject_cast<QLineEdit*>(
                                         open.GetDlgItem(CAboutDlg::kSponsorAddressId));
                                     QCOMPARE(address->text(), open.SponsorAddress);
                                     // QLineEdit's setText leaves the cursor at the end, which
                                     // would scroll a text this long to its tail; position 0 shows
                                     // that the beginning is visible.
                                     QCOMPARE(address->cursorPosition(), 0);
                                 }));
        // An id without a control in the box must give null.
        QVERIFY(!dialog.GetDlgItem(1001));
    }

    void aboutIsAvailableFromTheMenuAndTheCommandBar() {
        rpn::shell::CMainFrame& frame = *MainFrame();
        // Menu, item and button are found by position: Help is the sixth menu, About its first
        // item and the ninth action of the command bar. Adding an entry before one of them means
        // changing the number here.
        QMenu* help = frame.menuBar()->actions().at(5)->menu();
        // The menu is never popped up, so the signal is sent by hand; handlers that refresh the
        // items on opening then run before isEnabled is read.
        emit help->aboutToShow();
        QAction* item = help->actions().first();
        QVERIFY(item->isEnabled());
        QVERIFY(WithOpenAboutBox([&] { item->trigger(); }, [](CAboutDlg&) {}));
        QAction* button = frame.CommandBar()->actions().at(8);
        QVERIFY(WithOpenAboutBox([&] { button->trigger(); }, [](CAboutDlg&) {}));
    }

    void stateFilesThroughQtsFileDialog() {
        rpn::shell::CMainFrame& frame = *MainFrame();
        rpn::shell::CRPNDoc& doc = frame.GetActiveView()->GetDocument();
        QTemporaryDir dir;
        doc.RegX = 2.5;
        QVERIFY(WithOpenModal<QFileDialog>(
            [&] { QVERIFY(frame.RouteCommand(cmd::kSaveState)); },
            [&](QFileDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Save State File"));
                QCOMPARE(dialog.nameFilters(), QStringList{"ZoqRPN settings (*.rpn)"});
                QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
                // Typed without an extension; the check for typed.rpn below expects it to be added
                // on saving.
                dialog.selectFile(dir.filePath("typed"));
                // accept is protected in QFileDialog but public in QDialog. The cast only gets
                // past the access check: the call is virtual and still runs the dialog's own
                // override.
                static_cast<QDialog&>(dialog).accept();
            }));
        const QString saved = dir.filePath(QStringLiteral("typed.rpn"));
        QVERIFY(QFile::exists(saved));

        // Overwrites the saved value, so the 2.5 expected below can only come from the file.
        doc.RegX = 7;
        QVERIFY(WithOpenModal<QFileDialog>(
            [&] { QVERIFY(frame.RouteCommand(cmd::kLoadState)); },
            [&](QFileDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Load State File"));
                QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
                dialog.selectFile(saved);
                static_cast<QDialog&>(dialog).accept();
            }));
        QCOMPARE(doc.RegX, 2.5);

        // A name that names no file is refused, with Qt's own word, and the
        // dialog stays; the name of a file without its extension is taken.
        doc.RegX = 7;
        QString refusal;
        QVERIFY(WithOpenModal<QFileDialog>(
            [&] { QVERIFY(frame.RouteCommand(cmd::kLoadState)); },
            [&](QFileDialog& dialog) {
                // Queued before the accept below, because the refusal opens a message box that
                // blocks inside that call. The timer fires in the box's event loop, notes its text
                // and closes it, after which accept returns.
                QTimer::singleShot(0, [&] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        refusal = box->text();
                        box->accept();
                    }
                });
                dialog.selectFile(dir.filePath("missing.rpn"));
                // QFileDialog's own accept, which checks the name.
                QMetaObject::invokeMethod(&dialog, "accept");
                // Reached only after the message box has closed; the file dialog must have
                // survived the refusal.
                QVERIFY(dialog.isVisible());
                // Only typed.rpn exists on disk, so this succeeds only if the missing extension is
                // supplied.
                dialog.selectFile(dir.filePath("typed"));
                QMetaObject::invokeMethod(&dialog, "accept");
            }));
        // The text is still empty if no message box came up, so this also proves that the name was
        // refused.
        QVERIFY2(refusal.contains(QStringLiteral("missing.rpn")), qPrintable(refusal));
        QCOMPARE(doc.RegX, 2.5);

        // Cancel changes nothing.
        doc.RegX = 7;
        // Goes through kFileOpen rather than kLoadState, and must show a file dialog as well.
        QVERIFY(WithOpenModal<QFileDialog>([&] { QVERIFY(frame.RouteCommand(cmd::kFileOpen)); },
                                           [](QFileDialog& dialog) { dialog.reject(); }));
        QCOMPARE(doc.RegX, 7.0);
    }
};

int main(int argc, char** argv) {
    // Qt reads these variables when the application object is made, so they are set before it. The
    // offscreen platform needs no display, and without high-DPI scaling the pixel checks do not
    // depend on the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Declared before the application and so destroyed after it: the folder is still there while
    // the application shuts down.
    QTemporaryDir configDir;
    qputenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit());
    // The program's own command line holds no state file.
    int programArgc = 1;
    // A writable array, since argv takes char* and not const char*. Qt's application classes keep
    // using argc and argv, so these locals must outlive `app`.
    char programName[] = "rpn";
    char* programArgv[] = {programName, nullptr};
    rpn::shell::CRPNApp app(programArgc, programArgv);
    // Sends native user settings to the temporary folder; done before InitInstance so that it
    // already applies during start-up.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    if (!app.InitInstance()) return 1;
    AboutBoxTest test;
    // The suite gets the real command line, so Qt Test's own options work. No main event loop is
    // started: the dialogs run their own.
    return QTest::qExec(&test, argc, argv);
}

#include "about_box_test.moc"
