// The document's menu commands through the frame's routing and the menus'
// update pass: STO and RCL captions, the clipboard, Reset State and Audible
// Clicks.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QToolBar>

#include "engine/undo_history.h"
#include "persistence/state_file.h"
#include "shell/command_ids.h"
#include "shell/framework/qt_text.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;
namespace cmd = rpn::shell::cmd;

namespace {

// Finds a menu by its place in the bar, counted from 0; the tests use 0, 1 for Edit, 3 for STO and
// 4 for RCL. Moving a menu in the bar means changing these numbers.
QMenu* MenuAt(ShellFixture& shell, int position) {
    return shell.Frame().menuBar()->actions().at(position)->menu();
}

// The menu as the user sees it when it opens.
QStringList OpenedTexts(QMenu* menu) {
    // Sent by hand because the menu is not popped up; the captions are brought up to date in
    // answer to this signal, so reading them without it could give old texts.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
}

// Matches the command id kept in each action's data, so the order of the buttons does not matter.
// Returns null when no button has the id.
QAction* CommandBarButton(ShellFixture& shell, int id) {
    for (QAction* action : shell.Frame().CommandBar()->actions()) {
        if (action->data().toInt() == id) return action;
    }
    return nullptr;
}

// Formats through the calculator itself, so expected captions follow its current display mode and
// precision.
QString FormatNumberText(const rpn::Calculator& calc, double value) {
    return rpn::shell::ToQString(calc.FormatNumber(value));
}

}  // namespace

class MenuCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: a new fixture gives every test its own document, window and recorded
    // messages, so no test depends on what another left behind.
    void init() {
        shell_ = std::make_unique<ShellFixture>();
        QVERIFY(shell_->Open());
    }
    // Also runs after a failed test, so the old fixture is gone before init() opens the next one.
    void cleanup() { shell_.reset(); }

    void storeAndRecallCaptionsFollowTheDisplayMode() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        // A first run: SCI 6 and every register 0.
        QVERIFY(doc.DisplayMode == u"SCI");
        QCOMPARE(doc.DisplayPrecision, 6);
        const QStringList sci = OpenedTexts(MenuAt(*shell_, 3));
        const QStringList sciRecall = OpenedTexts(MenuAt(*shell_, 4));
        QCOMPARE(sci.size(), 10);
        QCOMPARE(sciRecall.size(), 10);
        // One caption spelled out in full, since the loop below takes its expected text from the
        // same formatter. The second blank after the colon belongs to the number, where a minus
        // sign would stand.
        QCOMPARE(sci[0], QStringLiteral("STO 0:  0.000000 00"));
        for (int n = 0; n <= 9; ++n) {
            QCOMPARE(sci[n], QStringLiteral("STO %1: ").arg(n) + FormatNumberText(doc, 0));
            QCOMPARE(sciRecall[n], QStringLiteral("RCL %1: ").arg(n) + FormatNumberText(doc, 0));
        }

        // The document is changed directly, with no command. The captions have to pick up the new
        // mode when the menus are next opened.
        doc.DisplayMode = u"FIX";
        doc.DisplayPrecision = 2;
        doc.RegS[3] = 1234.5;
        QCOMPARE(OpenedTexts(MenuAt(*shell_, 3))[3], QStringLiteral("STO 3:  1234.50"));
        QCOMPARE(OpenedTexts(MenuAt(*shell_, 4))[3], QStringLiteral("RCL 3:  1234.50"));
    }

    void storeEndsEntryAndRecallLiftsAlways() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        for (int code : {9, 20, 15, 22}) doc.PressKey(code);  // 7 ENTER 4 2
        QVERIFY(shell_->Frame().RouteCommand(cmd::StoreId(1)));
        // STO completes the number being keyed, 42, before storing it, and leaves it in X. The 7
        // stays in Y, so storing does not move the stack.
        QCOMPARE(doc.RegS[1], 42.0);
        QCOMPARE(doc.RegX, 42.0);
        QVERIFY(!doc.EntryMode);
        QCOMPARE(doc.RegY, 7.0);

        doc.PressKey(29);  // backspace outside entry: CLX, X 0 without lift
        // After CLX a keyed number would replace the 0 in X. Recall lifts all the same: 42 goes to
        // X, the 0 to Y and the 7 to Z.
        QVERIFY(shell_->Frame().RouteCommand(cmd::RecallId(1)));
        QCOMPARE(doc.RegX, 42.0);
        QCOMPARE(doc.RegY, 0.0);
        QCOMPARE(doc.RegZ, 7.0);
    }

    void copyCutAndPasteThroughTheClipboard() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        QClipboard* clipboard = QGuiApplication::clipboard();
        doc.RegX = 1.0 / 3.0;
        QVERIFY(shell_->Frame().RouteCommand(cmd::kEditCopy));
        // The copy carries the full value, not the display's SCI 6 form, so pasting it below gives
        // back exactly the same double.
        QCOMPARE(clipboard->text(), QStringLiteral("0.3333333333333333"));
        // Puts another number in X, so the paste cannot pass on the value left there; the 5 must
        // then turn up in Y.
        doc.RegX = 5;
        QVERIFY(shell_->Frame().RouteCommand(cmd::kEditPaste));
        QCOMPARE(doc.RegX, 1.0 / 3.0);
        QCOMPARE(doc.RegY, 5.0);

        doc.RegX = 7;
        QVERIFY(shell_->Frame().RouteCommand(cmd::kEditCut));
        QCOMPARE(clipboard->text(), QStringLiteral("7"));
        QCOMPARE(doc.RegX, 0.0);
        // Cut leaves X at 0 with AutoLift off, as CLX does.
        QVERIFY(!doc.AutoLift);

        // Blanks and a line end around the number are accepted, and so is an exponent.
        clipboard->setText(QStringLiteral("  -1.5e3\n"));
        QVERIFY(shell_->Frame().RouteCommand(cmd::kEditPaste));
        QCOMPARE(doc.RegX, -1500.0);
        // Paste lifts even with AutoLift off: the 0 that Cut left in X moves to Y, where the 5
        // stood before.
        QCOMPARE(doc.RegY, 0.0);
        QVERIFY(doc.AutoLift);
        QVERIFY(shell_->messages.texts.isEmpty());

        // A text that is not wholly a number is refused with a message, and
        // leaves X and the undo history as they were.
        QVERIFY(shell_->Frame().RouteCommand(cmd::kEditUndo));
        QCOMPARE(doc.RegX, 0.0);
        // The second text begins with digits, which shows that a leading number is not enough: the
        // 12 must not be pasted.
        for (const char* text : {"abc", "12abc"}) {
            clipboard->setText(QString::fromUtf8(text));
            QVERIFY(shell_->Frame().RouteCommand(cmd::kEditPaste));
            QCOMPARE(doc.RegX, 0.0);
        }
        QCOMPARE(shell_->messages.texts,
                 (QStringList{
                     QStringLiteral("The pasted text \"abc\" is not a number; nothing was pasted."),
                     QStringLiteral("The pasted text \"12abc\" is not a number; nothing was pasted.")}));
        // A recorded step would have dropped the redo list, so a Redo that brings back -1500
        // proves that the refused pastes recorded none.
        QVERIFY(shell_->Frame().RouteCommand(cmd::kEditRedo));
        QCOMPARE(doc.RegX, -1500.0);  // the refused pastes left the redo step
        shell_->messages.texts.clear();
    }

    void pasteWithoutTextSaysSoAndIsUnavailableInTheMenu() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        clipboard->setImage(image);
        // Makes sure of the starting point: setting an image has replaced any text an earlier test
        // left on the clipboard.
        QVERIFY(!clipboard->mimeData()->hasText());
        QMenu* edit = MenuAt(*shell_, 1);
        emit edit->aboutToShow();
        // Paste is the action at index 5 of the Edit menu; it is enabled or disabled when the menu
        // is about to open.
        QVERIFY(!edit->actions()[5]->isEnabled());

        shell_->Doc().RegX = 3;
        // Calls the handler itself, since the disabled menu item would not run it. The handler has
        // its own check and must leave X alone.
        shell_->Doc().OnEditPaste();
        QCOMPARE(shell_->messages.texts,
                 QStringList{QStringLiteral("There is no text data (ANSI) on the Clipboard.")});
        QCOMPARE(shell_->Doc().RegX, 3.0);

        clipboard->setText(QStringLiteral("1"));
        // The menu is opened again because the item's state is tested only after such an update.
        emit edit->aboutToShow();
        QVERIFY(edit->actions()[5]->isEnabled());
    }

    void resetStateAndAudibleClicksMark() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.RegLstX = 2;
        doc.RegX = 9;
        doc.Brightness = 3;
        doc.bAudibleClicks = true;
        QVERIFY(shell_->Frame().RouteCommand(cmd::kResetState));
        QCOMPARE(doc.RegX, 0.0);
        // LASTX survives the reset, while X, the brightness and the clicks setting go back to
        // their starting values.
        QCOMPARE(doc.RegLstX, 2.0);
        QCOMPARE(doc.Brightness, 0);
        QVERIFY(!doc.bAudibleClicks);
        QVERIFY(doc.DisplayText == u" 0000000 00");

        // Audible Clicks is the action at index 6 of the first menu. Its check mark is compared
        // after each opening, to show that it follows the document's flag.
        QAction* clicks = MenuAt(*shell_, 0)->actions()[6];
        emit MenuAt(*shell_, 0)->aboutToShow();
        QVERIFY(!clicks->isChecked());
        clicks->trigger();
        QVERIFY(doc.bAudibleClicks);
        emit MenuAt(*shell_, 0)->aboutToShow();
        QVERIFY(clicks->isChecked());
        clicks->trigger();
        QVERIFY(!doc.bAudibleClicks);
        emit MenuAt(*shell_, 0)->aboutToShow();
        QVERIFY(!clicks->isChecked());
    }

    void undoAndRedoFromTheKeyboardTheMenuAndTheCommandBar() {
        QVERIFY(shell_->ShowAndWait());
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        QWidget* view = &shell_->View();
        QMenu* edit = MenuAt(*shell_, 1);
        QAction* undoItem = edit->actions()[0];
        QAction* redoItem = edit->actions()[1];
        QAction* undoButton = CommandBarButton(*shell_, cmd::kEditUndo);
        QAction* redoButton = CommandBarButton(*shell_, cmd::kEditRedo);
        QVERIFY(undoButton && redoButton);
        // Updates the menu items, which start disabled together with the buttons because nothing
        // has been done yet.
        emit edit->aboutToShow();
        QVERIFY(!undoItem->isEnabled() && !redoItem->isEnabled());
        QVERIFY(!undoButton->isEnabled() && !redoButton->isEnabled());

        // 4 ENTER 5 puts 4 in Y with the 5 still being keyed; Escape then clears the stack, which
        // the Y of 0 shows.
        for (Qt::Key key : {Qt::Key_4, Qt::Key_Return, Qt::Key_5, Qt::Key_Escape}) {
            QTest::keyClick(view, key);
        }
        QCOMPARE(doc.RegY, 0.0);
        // No menu was opened since the keys, so the button follows the undo history without the
        // menu's update.
        QVERIFY(undoButton->isEnabled());
        // Takes back the Escape alone: the 5 is again being keyed, with its entry still open, and
        // the 4 is back in Y.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(doc.EntryMode);
        QCOMPARE(doc.EntryValue(), 5.0);
        QCOMPARE(doc.RegY, 4.0);
        QVERIFY(doc.DisplayText == u" 5");
        emit edit->aboutToShow();
        QVERIFY(undoItem->isEnabled() && redoItem->isEnabled());
        QVERIFY(redoButton->isEnabled());

        // Alt+Backspace is a second key for Undo. It takes back the digit 5, which leaves the
        // state just after ENTER, with 4 in X.
        QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(!doc.EntryMode);
        QCOMPARE(doc.RegX, 4.0);
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc.EntryValue(), 5.0);
        // Ctrl+Shift+Z redoes as Ctrl+Y does. Of the two steps taken back, Ctrl+Y restored the 5
        // and this restores the Escape, so nothing is left to redo.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(doc.RegY, 0.0);
        QVERIFY(!redoButton->isEnabled());

        // Triggering a disabled QAction does nothing; the item was enabled by the opening above,
        // and the changed Y proves that the command ran.
        undoItem->trigger();
        QCOMPARE(doc.RegY, 4.0);
        redoButton->trigger();
        QCOMPARE(doc.RegY, 0.0);
        // The key table's U and Y, as in the terminal.
        QTest::keyClick(view, Qt::Key_U);
        QCOMPARE(doc.RegY, 4.0);
        QTest::keyClick(view, Qt::Key_Y);
        QCOMPARE(doc.RegY, 0.0);
        // Takes back the Escape once more, which reopens the entry at 5. The 6 typed next
        // therefore gives 56 and not a new number.
        undoButton->trigger();
        // A new key drops what could have been redone.
        QTest::keyClick(view, Qt::Key_6);
        QVERIFY(!redoButton->isEnabled());
        QCOMPARE(doc.EntryValue(), 56.0);
        QCOMPARE(shell_->click.plays, 0);
        QVERIFY(shell_->messages.texts.isEmpty());
    }

    void menuCommandsAreStepsAndSettingsAreNot() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        rpn::shell::CMainFrame& frame = shell_->Frame();
        for (int code : {9, 20, 15, 22}) doc.PressKey(code);  // 7 ENTER 4 2
        doc.RegS[3] = -8;
        const QString stateFile = shell_->TempPath(QStringLiteral("other.rpn"));
        {
            // Differs from the document in its registers, X and display mode, so that loading it
            // is sure to change the state.
            rpn::Calculator other;
            other.RegS.fill(6);
            other.RegX = 123;
            other.DisplayMode = u"ENG";
            QVERIFY(rpn::SaveStateFile(QFile::encodeName(stateFile).toStdString(), other));
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
        // The path the fixture's file dialog answers with when Load State asks for a file, so no
        // real dialog has to be worked.
        shell_->dialogs.answers = {stateFile};
        struct Command {
            const char* name;
            int id;
        };
        // The order matters, as each command starts from the state the one before it left. Cut
        // fills the clipboard that Paste then reads, and Reset State comes last, after the load
        // has set ENG.
        for (const Command& command :
             {Command{"STO 3", cmd::StoreId(3)}, Command{"RCL 3", cmd::RecallId(3)},
              Command{"Cut", cmd::kEditCut}, Command{"Paste", cmd::kEditPaste},
              Command{"New", cmd::kFileNew}, Command{"Load State", cmd::kLoadState},
              Command{"Reset State", cmd::kResetState}}) {
            const rpn::CalculatorState before = rpn::CaptureState(doc);
            QVERIFY2(frame.RouteCommand(command.id), command.name);
            const rpn::CalculatorState after = rpn::CaptureState(doc);
            // The command must change something, or the Undo and Redo comparisons below would hold
            // without proving anything.
            QVERIFY2(!(after == before), command.name);
            QVERIFY(frame.RouteCommand(cmd::kEditUndo));
            // One Undo must bring back the whole state, so each command may record one step and no
            // more.
            QVERIFY2(rpn::CaptureState(doc) == before, command.name);
            QVERIFY(frame.RouteCommand(cmd::kEditRedo));
            QVERIFY2(rpn::CaptureState(doc) == after, command.name);
        }
        QVERIFY(doc.DisplayMode == u"SCI");

        // Brightness, clicks and zoom change nothing that Undo takes back.
        const rpn::CalculatorState state = rpn::CaptureState(doc);
        QVERIFY(frame.RouteCommand(cmd::kBrightnessZero + 2));
        QVERIFY(frame.RouteCommand(cmd::kAudibleClicks));
        QVERIFY(frame.RouteCommand(cmd::kZoomFirst + 1));
        // Had one of the three settings recorded a step, this Undo would take that back and leave
        // SCI. It reaches Reset State instead and brings back ENG from the loaded file.
        QVERIFY(frame.RouteCommand(cmd::kEditUndo));
        QVERIFY2(!(rpn::CaptureState(doc) == state), "Undo took back Reset State");
        QVERIFY(doc.DisplayMode == u"ENG");
        // Undo leaves the settings as they were just chosen: brightness 2, clicks on, and the
        // second zoom step, 150 percent.
        QCOMPARE(doc.Brightness, 2);
        QVERIFY(doc.bAudibleClicks);
        QCOMPARE(shell_->View().ZoomPercent(), 150);
        QVERIFY(shell_->messages.texts.isEmpty());
    }

private:
    // Holds a fixture only from init() to cleanup(), so the tests may dereference it without a
    // check.
    std::unique_ptr<ShellFixture> shell_;
};

RPN_SHELL_TEST_MAIN(MenuCommandsTest)
#include "menu_commands_test.moc"
