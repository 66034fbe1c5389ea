// Programs in the window: trail lines into steps, the menu's order, and runs
// on the document (one undo step, the display drawn at the end, errors and
// refused files told by name).

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "engine/key_codes.h"
#include "engine/program/program_reader.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/programs/program_menu.h"
#include "shell/programs/program_session.h"
#include "shell/programs/trail_steps.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

std::vector<std::string> Lines(const QString& text) {
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

// A library of the test's own, seen by the window made after it.
class Library {
public:
    Library() {
        qputenv("XDG_DATA_HOME", dir_.path().toLocal8Bit());
        QDir().mkpath(Folder());
    }
    QString Folder() const { return dir_.filePath(QStringLiteral("zoqrpn/programs")); }
    void Add(const QString& name, const QByteArray& text) const {
        QFile file(Folder() + QLatin1Char('/') + name + QStringLiteral(".rpnp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir dir_;
};

void Key(ShellFixture& shell, int code) { shell.View().TapKey(code); }

bool WaitForRunEnd(rpn::shell::ProgramSession& session) {
    return QTest::qWaitFor([&] { return !session.Busy(); }, 10000);
}

}  // namespace

class ProgramsTest : public QObject {
    Q_OBJECT
private slots:
    // Trail lines as the calculator writes them, the program steps they give
    // ("" where the lines cannot make a program).
    void trailLinesBecomeSteps_data() {
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QString>("steps");
        QTest::newRow("keyed numbers and operators") << "3 ENTER|4 +|2 ×"
                                                     << "3|ENTER|4|+|2|*";
        QTest::newRow("divide and minus by their legends") << "12.5 ÷|-3 −"
                                                           << "12.5|/|-3|-";
        QTest::newRow("shifted legends") << "π|LN|x²|R↓|SIN⁻¹"
                                         << "PI|LN|x^2|RDN|ASIN";
        QTest::newRow("own legends not in ASCII") << "x⇄y|eˣ|√x|10ˣ"
                                                  << "x<>y|e^x|SQRT|10^x";
        QTest::newRow("prefixes with their digit") << "STO 3|1.5 RCL 2|FIX 4|ENG 3"
                                                   << "STO 3|1.5|RCL 2|FIX 4|ENG 3";
        QTest::newRow("hyperbolic functions") << "HYP SIN|2 HYP TAN⁻¹"
                                              << "HYP SIN|2|HYP ATAN";
        QTest::newRow("exponents as the trail writes them") << "1e-05 ENTER|6.02e+23 ×"
                                                            << "1e-05|ENTER|6.02e+23|*";
        QTest::newRow("a run of a program") << "10 XEQ fact|XEQ loan"
                                            << "10|XEQ fact|XEQ loan";
        QTest::newRow("undo is no key") << "3 ENTER|undo"
                                        << "";
        QTest::newRow("a recalled trail value") << "recall"
                                                << "";
        QTest::newRow("a loaded state file") << "Load State s.rpn"
                                             << "";
        QTest::newRow("clear all is the keyboard's alone") << "CLR ALL"
                                                           << "";
        QTest::newRow("a number no key enters") << "1e+300 ENTER"
                                                << "";
        QTest::newRow("a prefix without its digit") << "STO x"
                                                    << "";
    }
    void trailLinesBecomeSteps() {
        QFETCH(QString, operations);
        QFETCH(QString, steps);
        const rpn::shell::TrailSteps made = rpn::shell::StepsOfTrailOperations(Lines(operations));
        if (steps.isEmpty()) {
            QVERIFY(made.steps.empty());
            QVERIFY(!made.problem.empty());
            // The message names the line that cannot be a step.
            const std::vector<std::string> lines = Lines(operations);
            QVERIFY(made.problem.find(lines.at(made.failedIndex)) != std::string::npos);
            return;
        }
        QVERIFY2(made.problem.empty(), made.problem.c_str());
        QCOMPARE(made.steps, Lines(steps));
        // Every step is one a program file accepts.
        const rpn::ProgramReadResult read =
            rpn::ReadProgram("made", rpn::shell::StepsText(made.steps));
        QVERIFY2(read.program,
                 read.errors.empty() ? "" : rpn::ProgramErrorText(read.errors.front()).c_str());
    }

    // The menu's kept order: programs keep their place and shortcut when
    // another is made or removed.
    void menuOrderKeepsShortcuts_data() {
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("arranged");
        QTest::newRow("first listing")
            << QStringList{} << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::newRow("a new name sorting first goes last")
            << QStringList{"fact", "loan"} << QStringList{"demo", "fact", "loan"}
            << QStringList{"fact", "loan", "demo"};
        QTest::newRow("a removed name drops out")
            << QStringList{"a", "b", "c"} << QStringList{"a", "c"} << QStringList{"a", "c"};
        QTest::newRow("a doubled kept name counts once")
            << QStringList{"b", "b", "a"} << QStringList{"a", "b"} << QStringList{"b", "a"};
    }
    void menuOrderKeepsShortcuts() {
        QFETCH(QStringList, kept);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, arranged);
        QCOMPARE(rpn::shell::ArrangedNames(kept, listed), arranged);
    }

    void menuListsTheLibraryWithShortcuts() {
        Library library;
        library.Add(QStringLiteral("fact"), "1\n");
        library.Add(QStringLiteral("a&b"), "2\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        QMenu* menu = shell.Frame().ProgramsMenu();
        QVERIFY(menu);
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QVERIFY2(texts.indexOf(QStringLiteral("a&&b")) == 0, qPrintable(texts.join(',')));
        QVERIFY(texts.contains(QStringLiteral("fact")));
        QCOMPARE(menu->actions()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
        QVERIFY(texts.contains(QStringLiteral("&Run (R/S)")));
        QVERIFY(texts.contains(QStringLiteral("&Make Program...")));
        // A second opening lists each program once.
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), texts.size());
    }

    // One run is one undo step, the trail gets one line, and the display
    // is drawn once, when the run ends.
    void runIsOneUndoStepDrawnAtItsEnd() {
        Library library;
        QFile fact(QStringLiteral(RPN_SOURCE_DIR "/data/programs/factorial.rpnp"));
        QVERIFY(fact.open(QIODevice::ReadOnly));
        library.Add(QStringLiteral("fact"), fact.readAll());
        ShellFixture shell;
        QVERIFY(shell.Open());
        Key(shell, rpn::key::kOne);
        Key(shell, rpn::key::kZero);
        Key(shell, rpn::key::kEnter);
        rpn::shell::ProgramSession& session = *shell.Frame().Programs();
        QSignalSpy shown(&shell.View(), &rpn::shell::CRPNView::StateShown);
        session.Run(QStringLiteral("fact"));
        QVERIFY(WaitForRunEnd(session));
        QCOMPARE(shell.Doc().RegX, 3628800.0);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shell.Doc().GetTrail().Newest().operation, std::string("XEQ fact"));
        shell.Doc().OnEditUndo();
        QCOMPARE(shell.Doc().RegX, 10.0);
        QVERIFY(shell.messages.texts.isEmpty());
    }

    // A run that cannot go on, or cannot start, is told in a message naming
    // the program and, for an error of a step, its line.
    void failuresAreToldByName_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("an error mid-program")
            << QByteArray("# divides by zero\n0\n1/x\n5\n") << QStringList{"bad", "line 3", "1/x"};
        QTest::newRow("an unknown step")
            << QByteArray("1\nFROB\n") << QStringList{"bad", "line 2", "FROB"};
        QTest::newRow("not UTF-8") << QByteArray("1\n\xff\n") << QStringList{"bad", "UTF-8"};
    }
    void failuresAreToldByName() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, named);
        Library library;
        library.Add(QStringLiteral("bad"), text);
        ShellFixture shell;
        QVERIFY(shell.Open());
        Key(shell, rpn::key::kSeven);
        Key(shell, rpn::key::kEnter);
        shell.Frame().Programs()->Run(QStringLiteral("bad"));
        QVERIFY(WaitForRunEnd(*shell.Frame().Programs()));
        QCOMPARE(shell.messages.texts.size(), 1);
        for (const QString& word : named) {
            QVERIFY2(shell.messages.details.first().contains(word),
                     qPrintable(shell.messages.details.first()));
        }
    }

    // SST runs the last program one step at a time, each step an undo step
    // of its own; R/S then runs the rest.
    void stepRunsOneStepAtATime() {
        Library library;
        library.Add(QStringLiteral("add"), "1\n2\n+\n10\n*\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        rpn::shell::ProgramSession& session = *shell.Frame().Programs();
        session.Run(QStringLiteral("add"));
        QVERIFY(WaitForRunEnd(session));
        QCOMPARE(shell.Doc().RegX, 30.0);
        const double expected[] = {1, 2, 3};
        for (const double x : expected) {
            session.Step();
            QVERIFY(session.Paused());
            QCOMPARE(shell.Doc().RegX, x);
        }
        QCOMPARE(shell.Doc().GetTrail().Newest().operation, std::string("SST"));
        shell.Doc().OnEditUndo();
        QCOMPARE(shell.Doc().RegX, 2.0);
        shell.Doc().OnEditRedo();
        shell.Frame().RouteCommand(rpn::shell::cmd::kProgramRun);
        QVERIFY(WaitForRunEnd(session));
        QVERIFY(!session.Paused());
        QCOMPARE(shell.Doc().RegX, 30.0);
    }

    // While a program runs the faceplate's keys do nothing, and Escape
    // interrupts it without also clearing the stack as it would at rest.
    void escapeInterruptsAndKeysWait() {
        Library library;
        library.Add(QStringLiteral("spin"), "LBL a\nGTO a\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        Key(shell, rpn::key::kFour);
        Key(shell, rpn::key::kEnter);
        Key(shell, rpn::key::kFive);
        Key(shell, rpn::key::kEnter);
        rpn::shell::ProgramSession& session = *shell.Frame().Programs();
        session.Run(QStringLiteral("spin"));
        QTest::qWait(50);
        QTest::keyClick(&shell.View(), Qt::Key_7);
        QTest::keyClick(&shell.View(), Qt::Key_Plus);
        QVERIFY(session.Busy());
        QTest::keyClick(&shell.View(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !session.Busy(); }, 200));
        QVERIFY(session.Paused());
        QCOMPARE(shell.Doc().RegX, 5.0);
        QCOMPARE(shell.Doc().RegY, 5.0);
        QCOMPARE(shell.Doc().RegZ, 4.0);
        // At rest the keys act again.
        QTest::keyClick(&shell.View(), Qt::Key_Plus);
        QCOMPARE(shell.Doc().RegX, 10.0);
    }

    // Commands that would change the state wait for a running program;
    // the interrupt stops it where it is, one undo step back from the start.
    void commandsWaitForTheRunAndInterruptStopsIt() {
        Library library;
        library.Add(QStringLiteral("spin"), "LBL a\n1\n+\nGTO a\n");
        ShellFixture shell;
        QVERIFY(shell.Open());
        Key(shell, rpn::key::kFour);
        Key(shell, rpn::key::kEnter);
        rpn::shell::ProgramSession& session = *shell.Frame().Programs();
        session.Run(QStringLiteral("spin"));
        QVERIFY(session.Busy());
        QTest::qWait(100);
        QVERIFY(session.Busy());
        shell.Frame().RouteCommand(rpn::shell::cmd::StoreId(5));
        QCOMPARE(shell.Doc().RegS[5], 0.0);                        // waiting
        shell.Frame().RouteCommand(rpn::shell::cmd::kProgramRun);  // R/S stops it
        QVERIFY(WaitForRunEnd(session));
        QVERIFY(session.Paused());
        const double stoppedAt = shell.Doc().RegX;
        // It ran: wherever it stopped, the growing sum is in X, or in Y just
        // after a 1 was keyed.
        QVERIFY(std::max(stoppedAt, shell.Doc().RegY) > 4);
        QCOMPARE(shell.Doc().RegS[5], stoppedAt);  // the STO ran after the run
        shell.Doc().OnEditUndo();                  // the STO
        shell.Doc().OnEditUndo();                  // the run
        QCOMPARE(shell.Doc().RegX, 4.0);
    }
};

RPN_SHELL_TEST_MAIN(ProgramsTest)
#include "programs_test.moc"
