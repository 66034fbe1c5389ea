// The real application, its message boxes, file dialogs and menus included:
// the key that closes a box, picks a menu item or accepts a dialog is pressed
// there and released over the calculator, and must not reach it. Keys are
// delivered as the window system delivers them, to the window that has the
// focus at that moment.

#include <deque>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/rpn_app.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"

using rpn::shell::CMainFrame;
using rpn::shell::CRPNDoc;

namespace {

CMainFrame* MainFrame() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<CMainFrame*>(widget)) return frame;
    }
    return nullptr;
}

// The window that has the keyboard: an open popup menu, else a modal box,
// else the main window. The offscreen platform activates windows a little
// late, so the box is made active before a key goes to it.
QWindow* FocusWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = MainFrame();
    if (!top->isActiveWindow()) {
        top->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(top);
    }
    return top->windowHandle();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyPress(FocusWindow(), key, modifiers);
}
void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyRelease(FocusWindow(), key, modifiers);
}
void Click(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    Press(key, modifiers);
    Release(key, modifiers);
}

// Steps run one by one as each new modal box or dialog shows; a box that
// stays open with no step left is closed and counted, so a test fails
// instead of hanging.
class ModalScript final : public QObject {
public:
    explicit ModalScript(std::deque<std::function<void(QWidget*)>> steps)
        : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start(20);
    }
    int stranded = 0;
    bool Done() const { return steps_.empty(); }

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_) {
            idleTicks_ = 0;
            if (modal && modal == last_ && ++waitTicks_ > 150) {
                ++stranded;
                modal->close();
            }
            return;
        }
        waitTicks_ = 0;
        if (steps_.empty()) {
            if (++idleTicks_ > 150) {
                ++stranded;
                modal->close();
            }
            return;
        }
        last_ = modal;
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step(modal);
    }

    std::deque<std::function<void(QWidget*)>> steps_;
    QPointer<QWidget> last_;
    QTimer timer_;
    int idleTicks_ = 0;
    int waitTicks_ = 0;
};

void TypeFileName(QWidget* dialog, const QString& path) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
}

void Route(int id) { MainFrame()->RouteCommand(id); }

void CommandBarAbout() {
    for (QAction* action : MainFrame()->CommandBar()->actions()) {
        if (action->data().toInt() == rpn::shell::cmd::kAppAbout) action->trigger();
    }
}

// The whole state a person could lose, as text, to compare before and after.
QString StateText(const CRPNDoc& doc) {
    QString text = QStringLiteral("X=%1 Y=%2 Z=%3 T=%4 LASTX=%5 entry=%6:%7.%8e%9 S=")
                       .arg(doc.RegX)
                       .arg(doc.RegY)
                       .arg(doc.RegZ)
                       .arg(doc.RegT)
                       .arg(doc.RegLstX)
                       .arg(doc.EntryMode)
                       .arg(QString::fromStdU16String(doc.Integer))
                       .arg(QString::fromStdU16String(doc.Fraction))
                       .arg(QString::fromStdU16String(doc.Exponent));
    for (double value : doc.RegS) text += QString::number(value) + QLatin1Char(',');
    return text + QStringLiteral(" %1 %2 shift=%3 prefix=%4")
                      .arg(QString::fromStdU16String(doc.DisplayMode))
                      .arg(QString::fromStdU16String(doc.AngleMode))
                      .arg(doc.FunctionMode)
                      .arg(QString::fromStdU16String(doc.SuperMode));
}

}  // namespace

class KeysAfterDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(MainFrame());
        QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
        // Wayland's application id, which must name the installed desktop entry.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.zoqrpn.Calculator"));
    }

    void actionLeavesTheStateAsItWas_data() {
        QTest::addColumn<int>("scenario");
        QTest::newRow("About from the command bar, Escape") << 0;
        QTest::newRow("About, Return") << 1;
        QTest::newRow("Alt+E, Escape") << 2;
        QTest::newRow("Edit > Copy picked with Return") << 3;
        QTest::newRow("Save State confirmed with Return") << 4;
        QTest::newRow("Return on the replace question") << 5;
        QTest::newRow("Return on a File Error box") << 6;
        QTest::newRow("Help > Keyboard, Escape") << 7;
    }
    void actionLeavesTheStateAsItWas() {
        QFETCH(int, scenario);
        CRPNDoc& doc = MainFrame()->GetActiveView()->GetDocument();
        doc.ResetState();
        doc.RegS[3] = 99;
        doc.RegLstX = 7;
        // 4 ENTER 5 keyed on the keyboard, the 5 still being keyed.
        for (Qt::Key key : {Qt::Key_4, Qt::Key_Return, Qt::Key_5}) Click(key);
        QCOMPARE(doc.RegY, 4.0);
        QCOMPARE(doc.EntryValue(), 5.0);
        const QString before = StateText(doc);

        const QString saved = dir_.filePath(QStringLiteral("saved.rpn"));
        // The Load dialog takes only a file that exists: a damaged one brings the box.
        const QString damaged = dir_.filePath(QStringLiteral("damaged.rpn"));
        {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("\0", 1) == 1);
        }
        using Steps = std::deque<std::function<void(QWidget*)>>;
        Steps steps;
        std::function<void()> act;
        Qt::Key key = Qt::Key_Return;
        switch (scenario) {
            case 0:
            case 1:
                key = scenario == 0 ? Qt::Key_Escape : Qt::Key_Return;
                steps = {[key](QWidget*) { Press(key); }};
                act = CommandBarAbout;
                break;
            case 2:
                key = Qt::Key_Escape;
                act = [] {
                    Press(Qt::Key_Alt);
                    Press(Qt::Key_E, Qt::AltModifier);
                    Release(Qt::Key_E, Qt::AltModifier);
                    Release(Qt::Key_Alt, Qt::AltModifier);
                    QTRY_VERIFY(QApplication::activePopupWidget());
                    Press(Qt::Key_Escape);
                };
                break;
            case 3:
                act = [] {
                    Press(Qt::Key_E, Qt::AltModifier);
                    Release(Qt::Key_E, Qt::AltModifier);
                    QTRY_VERIFY(QApplication::activePopupWidget());
                    // Down to Copy, past the Undo and Redo items above it.
                    auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    QVERIFY(edit);
                    for (int i = 0; i < edit->actions().size(); ++i) {
                        Click(Qt::Key_Down);
                        if (edit->activeAction() &&
                            edit->activeAction()->data().toInt() == rpn::shell::cmd::kEditCopy)
                            break;
                    }
                    QCOMPARE(edit->activeAction()->data().toInt(), rpn::shell::cmd::kEditCopy);
                    Press(Qt::Key_Return);
                    QTRY_VERIFY(!QApplication::activePopupWidget());
                };
                break;
            case 4:
                QFile::remove(saved);
                steps = {[saved](QWidget* dialog) {
                    TypeFileName(dialog, saved);
                    Press(Qt::Key_Return);
                }};
                act = [] { Route(rpn::shell::cmd::kSaveState); };
                break;
            case 5:
                steps = {[saved](QWidget* dialog) {
                             TypeFileName(dialog, saved);
                             Press(Qt::Key_Return);
                         },
                         [](QWidget*) {
                             Release(Qt::Key_Return);
                             Press(Qt::Key_Return);
                         }};
                act = [] { Route(rpn::shell::cmd::kSaveState); };
                break;
            case 6:
                steps = {[damaged](QWidget* dialog) {
                             TypeFileName(dialog, damaged);
                             Press(Qt::Key_Return);
                         },
                         [](QWidget* box) {
                             QCOMPARE(qobject_cast<QMessageBox*>(box)->text(),
                                      QStringLiteral("File Error"));
                             Release(Qt::Key_Return);
                             Press(Qt::Key_Return);
                         }};
                act = [] { Route(rpn::shell::cmd::kLoadState); };
                break;
            case 7:
                key = Qt::Key_Escape;
                steps = {[](QWidget* box) {
                    const auto* table = box->findChild<QTableView*>();
                    QVERIFY(table);
                    QVERIFY(!table->model()
                                 ->match(table->model()->index(0, 0), Qt::DisplayRole,
                                         QStringLiteral("CLR ALL"))
                                 .isEmpty());
                    Press(Qt::Key_Escape);
                }};
                act = [] { Route(rpn::shell::cmd::kHelpKeyboard); };
                break;
        }
        const int stepCount = static_cast<int>(steps.size());
        ModalScript script(std::move(steps));
        act();
        // The key comes up over the calculator, which has the focus again.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        Release(key);
        QApplication::processEvents();

        QVERIFY(script.Done());
        QCOMPARE(script.stranded, 0);
        QCOMPARE(StateText(doc), before);
        if (scenario == 4) QVERIFY(QFile::exists(saved));
        if (stepCount > 0) QTRY_VERIFY(MainFrame()->GetActiveView()->hasFocus());
        // The calculator still takes its keys.
        Click(Qt::Key_6);
        QCOMPARE(doc.EntryValue(), 56.0);
    }

    // One Escape closes a menu opened from the keyboard, and the keys typed
    // next reach the calculator, each once.
    void escapeGivesTheKeyboardBack_data() {
        QTest::addColumn<QList<int>>("opening");
        QTest::newRow("Alt+F") << QList<int>{Qt::Key_F};
        QTest::newRow("Alt+E") << QList<int>{Qt::Key_E};
        QTest::newRow("Alt+F, Right to Edit") << QList<int>{Qt::Key_F, Qt::Key_Right};
        QTest::newRow("Alt+F, Down") << QList<int>{Qt::Key_F, Qt::Key_Down};
    }
    void escapeGivesTheKeyboardBack() {
        QFETCH(QList<int>, opening);
        CRPNDoc& doc = MainFrame()->GetActiveView()->GetDocument();
        doc.ResetState();
        Press(Qt::Key_Alt);
        Click(Qt::Key(opening.front()), Qt::AltModifier);
        Release(Qt::Key_Alt, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        for (qsizetype i = 1; i < opening.size(); ++i) Click(Qt::Key(opening.at(i)));
        QTRY_VERIFY(QApplication::activePopupWidget());
        Click(Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(MainFrame()->GetActiveView()->hasFocus());
        Click(Qt::Key_1);
        Click(Qt::Key_2);
        QVERIFY(doc.EntryMode);
        QCOMPARE(doc.EntryValue(), 12.0);
        QCOMPARE(doc.RegY, 0.0);
    }

private:
    QTemporaryDir dir_;
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configDir;
    qputenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit());
    // The application sees no arguments of the test runner's.
    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    rpn::shell::CRPNApp app(appArgc, appArgv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    if (!app.InitInstance()) return 1;
    KeysAfterDialogsTest test;
    const int status = QTest::qExec(&test, argc, argv);
    MainFrame()->close();
    return status;
}

#include "keys_after_dialogs_test.moc"
