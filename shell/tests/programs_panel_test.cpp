// The Programs panel: a listing saved through the library and run, lines that
// do not read underlined with their reason and neither saved nor run, Record
// turning the faceplate's keys into steps, the step a run does next marked,
// the order of Ctrl+1..9 changed, and its keyboard manners beside the
// faceplate.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include "engine/key_codes.h"
#include "persistence/program_library.h"
#include "shell/command_ids.h"
#include "shell/keyboard_help_box.h"
#include "shell/main_frame.h"
#include "shell/programs/make_program.h"
#include "shell/programs/program_session.h"
#include "shell/programs/programs_panel.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::ProgramsPanel;
using rpn::shell::testing::ShellFixture;
namespace cmd = rpn::shell::cmd;

namespace {

// A library of the test's own, seen by the window made after it.
class Library {
public:
    Library() {
        qputenv("XDG_DATA_HOME", dir_.path().toLocal8Bit());
        QDir().mkpath(Folder());
    }
    QString Folder() const { return dir_.filePath(QStringLiteral("zoqrpn/programs")); }
    QString Path(const QString& name) const {
        return Folder() + QLatin1Char('/') + name + QStringLiteral(".rpnp");
    }
    void Add(const QString& name, const QByteArray& text) const {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray Bytes(const QString& name) const {
        QFile file(Path(name));
        if (!file.open(QIODevice::ReadOnly)) return "(no file)";
        return file.readAll();
    }

private:
    QTemporaryDir dir_;
};

// The window with its Programs panel shown on the program `name`.
ProgramsPanel& PanelOn(ShellFixture& shell, const QString& name) {
    shell.Frame().RouteCommand(cmd::kProgramsPanel);
    ProgramsPanel* panel = shell.Frame().ProgramsPanelIfBuilt();
    if (panel && !name.isEmpty()) panel->Open(name);
    return *panel;
}

bool WaitForRunEnd(rpn::shell::ProgramSession& session) {
    return QTest::qWaitFor([&] { return !session.Busy(); }, 10000);
}

// The one-based lines the editor underlines.
QList<int> UnderlinedLines(ProgramsPanel& panel) {
    QList<int> lines;
    for (const QTextEdit::ExtraSelection& mark : panel.Editor().extraSelections()) {
        if (mark.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
            lines << mark.cursor.blockNumber() + 1;
        }
    }
    return lines;
}

}  // namespace

class ProgramsPanelTest : public QObject {
    Q_OBJECT
private slots:
    // The panel is built only when first shown, so a start reads no listing.
    void builtWhenFirstShown() {
        Library library;
        library.Add(QStringLiteral("sum"), "1\n2\n+\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.Frame().ProgramsPanelIfBuilt() == nullptr);
        ProgramsPanel& panel = PanelOn(shell, QString());
        QVERIFY(panel.isVisibleTo(&shell.Frame()));
        QCOMPARE(panel.Current(), QStringLiteral("sum"));
        QCOMPARE(panel.Editor().toPlainText(), QStringLiteral("1\n2\n+\n"));

        // Help > Keyboard names each button's access key, which no menu title shares.
        QStringList helpKeys;
        for (const rpn::shell::KeyboardHelpRow& row : rpn::shell::WindowKeyRows()) {
            helpKeys << row.keyboard.shown.split(QStringLiteral(", "));
        }
        QStringList titles;
        for (QAction* title : shell.Frame().menuBar()->actions()) {
            titles << QKeySequence::mnemonic(title->text()).toString(QKeySequence::NativeText);
        }
        const QList<QPushButton*> buttons = panel.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 5);
        for (const QPushButton* button : buttons) {
            const QString keys =
                QKeySequence::mnemonic(button->text()).toString(QKeySequence::NativeText);
            QVERIFY2(!keys.isEmpty() && helpKeys.contains(keys), qPrintable(button->text()));
            QVERIFY2(!titles.contains(keys), qPrintable(button->text()));
        }
    }

    // New Program refuses a name that cannot be one, saying why, asks again,
    // and asks before it replaces a program of the user's.
    void newProgramRefusesBadNamesWithTheReason() {
        Library library;
        library.Add(QStringLiteral("kept"), "1\n");
        const rpn::ProgramLibrary programs(library.Folder().toStdString(), std::string());
        QStringList given{QStringLiteral("a/b"), QStringLiteral(".hidden"), QStringLiteral("kept"),
                          QStringLiteral("fresh")};
        QStringList problems;
        QStringList questions;
        rpn::shell::MakeProgramAsk ask;
        ask.name = [&](const QString& problem) -> std::optional<QString> {
            problems << problem;
            if (given.isEmpty()) return std::nullopt;
            return given.takeFirst();
        };
        ask.replace = [&](const QString& question) {
            questions << question;
            return false;
        };
        ask.tell = [](const QString& text, const QString&) { QFAIL(qPrintable(text)); };
        const std::optional<QString> made = rpn::shell::SaveNewProgram("", programs, ask);
        QCOMPARE(made.value_or(QString()), QStringLiteral("fresh"));
        QCOMPARE(problems.size(), 4);
        QVERIFY2(problems[1].contains(QStringLiteral("\"a/b\" cannot name a program: ")),
                 qPrintable(problems[1]));
        QVERIFY2(problems[2].contains(QStringLiteral("\".hidden\"")), qPrintable(problems[2]));
        QVERIFY(problems[3].isEmpty());  // a replace declined asks again, with no refusal
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions[0].contains(QStringLiteral("kept")));
        QCOMPARE(library.Bytes(QStringLiteral("kept")), QByteArray("1\n"));
        QCOMPARE(library.Bytes(QStringLiteral("fresh")), QByteArray());
        QVERIFY(!QFile::exists(library.Folder() + QStringLiteral("/a")));
    }

    // Save writes the listing as typed, comments included; Run runs the
    // listing shown, saving it first.
    void saveRoundTripAndRun() {
        Library library;
        library.Add(QStringLiteral("sum"), "1\n2\n+\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        ProgramsPanel& panel = PanelOn(shell, QStringLiteral("sum"));
        const QString mine = QStringLiteral("# area of a 3 by 4\n3\nENTER\n4\n*\n");
        panel.Editor().setPlainText(mine);
        QVERIFY(panel.HasUnsavedChanges());
        QVERIFY(panel.Save());
        QVERIFY(!panel.HasUnsavedChanges());
        QCOMPARE(library.Bytes(QStringLiteral("sum")), mine.toUtf8());

        panel.Editor().setPlainText(mine + QStringLiteral("2\n*\n"));
        panel.Run();
        QVERIFY(WaitForRunEnd(*shell.Frame().Programs()));
        QCOMPARE(shell.Doc().RegX, 24.0);
        QCOMPARE(library.Bytes(QStringLiteral("sum")), (mine + QStringLiteral("2\n*\n")).toUtf8());
        QVERIFY(shell.messages.texts.isEmpty());
    }

    // An example saved becomes the user's own copy; the example stays.
    void savedExampleBecomesTheUsersCopy() {
        Library library;
        QTemporaryDir examples;
        QFile::copy(QStringLiteral(RPN_SOURCE_DIR "/data/programs/factorial.rpnp"),
                    examples.filePath(QStringLiteral("fact.rpnp")));
        ShellFixture shell;
        QVERIFY(shell.Open());
        rpn::shell::ProgramSession& session = *shell.Frame().Programs();
        session.Library() =
            rpn::ProgramLibrary(library.Folder().toStdString(), examples.path().toStdString());
        ProgramsPanel& panel = PanelOn(shell, QStringLiteral("fact"));
        const QString example = panel.Editor().toPlainText();
        QVERIFY(example.contains(QStringLiteral("DSE 1")));
        panel.Editor().appendPlainText(QStringLiteral("# mine now"));
        QVERIFY(panel.Save());
        rpn::ProgramEntry entry;
        QVERIFY(session.Library().Find("fact", entry));
        QCOMPARE(entry.origin, rpn::ProgramEntry::Origin::kUser);
        QCOMPARE(QString::fromUtf8(library.Bytes(QStringLiteral("fact"))),
                 example + QStringLiteral("\n# mine now"));
        QFile original(examples.filePath(QStringLiteral("fact.rpnp")));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(original.readAll()), example);
    }

    // Lines that do not read are underlined with their reason, in the
    // tooltip and the status line; the listing is neither saved nor run.
    void linesThatDoNotReadAreUnderlined_data() {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QString>("reason");
        QTest::newRow("an unknown step") << "1\nFROB\n+\n" << QList<int>{2} << "FROB";
        QTest::newRow("a jump to no label") << "LBL a\nGTO b\n" << QList<int>{2} << "b";
        QTest::newRow("two bad lines") << "SIN\nSTO\n# fine\nFOO 3\n" << QList<int>{2, 4} << "STO";
    }
    void linesThatDoNotReadAreUnderlined() {
        QFETCH(QString, listing);
        QFETCH(QList<int>, lines);
        QFETCH(QString, reason);
        Library library;
        library.Add(QStringLiteral("calc"), "7\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        ProgramsPanel& panel = PanelOn(shell, QStringLiteral("calc"));
        panel.Editor().setPlainText(listing);
        panel.CheckNow();
        QCOMPARE(UnderlinedLines(panel), lines);
        const QString first = panel.Editor().ProblemOfLine(lines.first());
        QVERIFY2(first.contains(reason), qPrintable(first));
        QVERIFY2(panel.Status().text().contains(QStringLiteral("line %1").arg(lines.first())),
                 qPrintable(panel.Status().text()));
        // The reason is the underlined line's tooltip, and a good line has none.
        QPlainTextEdit& editor = panel.Editor();
        const QTextBlock bad = editor.document()->findBlockByNumber(lines.first() - 1);
        const QPoint at = editor.cursorRect(QTextCursor(bad)).center() + QPoint(2, 0);
        QHelpEvent tip(QEvent::ToolTip, at, editor.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(editor.viewport(), &tip);
        QTRY_COMPARE(QToolTip::text(), first);

        // Refused: nothing written, nothing run, the reason told.
        QVERIFY(!panel.Save());
        QCOMPARE(library.Bytes(QStringLiteral("calc")), QByteArray("7\n"));
        QCOMPARE(shell.messages.texts.size(), 1);
        QVERIFY2(
            shell.messages.details.first().contains(QStringLiteral("line %1").arg(lines.first())),
            qPrintable(shell.messages.details.first()));
        panel.Run();
        QVERIFY(!shell.Frame().Programs()->Busy());
        QCOMPARE(shell.Doc().RegX, 0.0);
        QCOMPARE(shell.messages.texts.size(), 2);

        // Mended, the marks go.
        panel.Editor().setPlainText(QStringLiteral("1\n2\n+\n"));
        panel.CheckNow();
        QVERIFY(UnderlinedLines(panel).isEmpty());
        QVERIFY(panel.Save());
    }

    // Closing the window with a changed listing offers to save it; a listing
    // that does not read keeps the window open, to be mended or left.
    void closingOffersToSaveTheListing() {
        Library library;
        library.Add(QStringLiteral("p"), "1\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        ProgramsPanel& panel = PanelOn(shell, QStringLiteral("p"));
        panel.Editor().setPlainText(QStringLiteral("FROB\n"));
        shell.questions.answers = {true};
        QVERIFY(!shell.Frame().close());
        QCOMPARE(shell.messages.texts.size(), 1);
        QCOMPARE(library.Bytes(QStringLiteral("p")), QByteArray("1\n"));
        panel.Editor().setPlainText(QStringLiteral("2\n"));
        shell.questions.answers = {true};
        QVERIFY(shell.Frame().close());
        QCOMPARE(library.Bytes(QStringLiteral("p")), QByteArray("2\n"));
        QCOMPARE(shell.questions.texts.size(), 2);
    }

    // Record keeps the faceplate's keys as steps, a keyed number as one step,
    // while they act on the calculator; Stop ends it.
    void recordTurnsKeysIntoSteps() {
        Library library;
        library.Add(QStringLiteral("rec"), "# made by keys\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        ProgramsPanel& panel = PanelOn(shell, QStringLiteral("rec"));
        panel.Record();
        QVERIFY(panel.Recording());
        for (const int code : {rpn::key::kThree, rpn::key::kEnter, rpn::key::kFour, rpn::key::kPlus,
                               rpn::key::kTwo, rpn::key::kMultiply}) {
            shell.View().TapKey(code);
        }
        QCOMPARE(shell.Doc().RegX, 14.0);
        // Undo is no key: it is left out, and said so.
        shell.Doc().OnEditUndo();
        QVERIFY2(panel.Status().text().contains(QStringLiteral("undo")),
                 qPrintable(panel.Status().text()));
        panel.Stop();
        QVERIFY(!panel.Recording());
        // Keys after Stop are not kept.
        shell.View().TapKey(rpn::key::kFive);
        shell.View().TapKey(rpn::key::kEnter);
        QCOMPARE(panel.Editor().toPlainText(),
                 QStringLiteral("# made by keys\n3\nENTER\n4\n+\n2\n*\n"));

        QVERIFY(panel.Save());
        shell.View().TapKey(rpn::key::kOne);
        panel.Run();
        QVERIFY(WaitForRunEnd(*shell.Frame().Programs()));
        QCOMPARE(shell.Doc().RegX, 14.0);
        QCOMPARE(shell.Doc().RegY, 1.0);
    }

    // Step marks the line of the step a run does next; Stop ends the run.
    void stepMarksTheNextLine() {
        Library library;
        library.Add(QStringLiteral("add"), "# adds\n1\n\n2\n+\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        ProgramsPanel& panel = PanelOn(shell, QStringLiteral("add"));
        const int expected[] = {4, 5};
        for (const int line : expected) {
            panel.Step();
            QCOMPARE(panel.MarkedLine(), line);
            QVERIFY2(panel.Status().text().contains(QStringLiteral("line %1").arg(line)),
                     qPrintable(panel.Status().text()));
        }
        QCOMPARE(shell.Doc().RegX, 2.0);
        panel.Stop();
        QVERIFY(!shell.Frame().Programs()->Paused());
        QCOMPARE(panel.MarkedLine(), 0);
        QCOMPARE(shell.Doc().RegX, 2.0);
    }

    // Move Up and Move Down change which program Ctrl+1.. runs, kept in the
    // settings for the next start.
    void reorderChangesCtrlDigit() {
        Library library;
        library.Add(QStringLiteral("a"), "1\n");
        library.Add(QStringLiteral("b"), "2\n");
        library.Add(QStringLiteral("c"), "3\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        ProgramsPanel& panel = PanelOn(shell, QStringLiteral("c"));
        panel.MoveCurrent(-1);
        panel.MoveCurrent(-1);
        panel.MoveCurrent(-1);  // already first: stays
        QCOMPARE(panel.Chooser().currentIndex(), 0);
        QCOMPARE(panel.Chooser().currentText(), QStringLiteral("c (Ctrl+1)"));
        QMenu* menu = shell.Frame().ProgramsMenu();
        emit menu->aboutToShow();
        QAction* first = menu->actions().first();
        QCOMPARE(first->text(), QStringLiteral("c"));
        QCOMPARE(first->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
        first->trigger();
        QVERIFY(WaitForRunEnd(*shell.Frame().Programs()));
        QCOMPARE(shell.Doc().RegX, 3.0);
        panel.Open(QStringLiteral("a"));
        panel.MoveCurrent(1);
        QCOMPARE(shell.Frame().Programs()->Names(), (QStringList{"c", "b", "a"}));
        QCOMPARE(QString::fromStdU16String(
                     shell.Doc().GetProfile().GetProfileString("Programs", "Order")),
                 QStringLiteral("c/b/a"));
    }

    // One panel at a time beside the faceplate; F6 and Tab go into the
    // listing, where the calculator's keys are text, and Escape comes back.
    void focusMannersBesideTheFaceplate() {
        Library library;
        library.Add(QStringLiteral("p"), "1\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        rpn::shell::CRPNView& view = shell.View();
        rpn::shell::TrailPanel& trail = *shell.Frame().Trail();
        const int alone = shell.Frame().width();
        shell.Frame().RouteCommand(cmd::kTrail);
        QVERIFY(trail.isVisible());
        ProgramsPanel& panel = PanelOn(shell, QStringLiteral("p"));
        QVERIFY(panel.isVisible());
        QVERIFY(!trail.isVisible());
        QVERIFY(shell.Frame().width() > alone);
        QVERIFY(view.hasFocus());

        QTest::keyClick(&view, Qt::Key_F6);
        QTRY_VERIFY(panel.Editor().hasFocus());
        panel.Editor().moveCursor(QTextCursor::End);
        QTest::keyClicks(&panel.Editor(), QStringLiteral("4+"));
        QCOMPARE(panel.Editor().toPlainText(), QStringLiteral("1\n4+"));
        QCOMPARE(shell.Doc().RegX, 0.0);
        QVERIFY(!shell.Doc().EntryMode);
        QTest::keyClick(&panel.Editor(), Qt::Key_Escape);
        QTRY_VERIFY(view.hasFocus());
        QTest::keyClick(&view, Qt::Key_F6);
        QTRY_VERIFY(panel.Editor().hasFocus());
        QTest::keyClick(&panel.Editor(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_VERIFY(view.hasFocus());
        // Tab in the listing moves on rather than typing a tab.
        panel.Editor().setFocus();
        QTest::keyClick(&panel.Editor(), Qt::Key_Tab);
        QVERIFY(!panel.Editor().toPlainText().contains(QLatin1Char('\t')));

        // The trail takes the panel's place, and the keyboard goes home.
        panel.Editor().setFocus();
        shell.Frame().RouteCommand(cmd::kTrail);
        QVERIFY(trail.isVisible());
        QVERIFY(!panel.isVisible());
        QVERIFY(view.hasFocus());
        shell.Frame().RouteCommand(cmd::kTrail);
        QTRY_COMPARE(shell.Frame().width(), alone);
    }
};

RPN_SHELL_TEST_MAIN(ProgramsPanelTest)
#include "programs_panel_test.moc"
