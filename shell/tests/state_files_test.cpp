// Save State and Load State through the dialog code with scripted answers,
// the recent-file list in the File menu and across a restart, the trail lines
// naming the files that were saved and loaded (and none for those that were
// not), and the framework's New, Open and Save commands.

#include <sys/stat.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

#include "engine/key_codes.h"
#include "persistence/state_file.h"
#include "shell/command_ids.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;
namespace cmd = rpn::shell::cmd;

namespace {

// Runs the file commands of a whole shell against real files, with scripted answers in place of
// the user. A test queues answers for the file dialog and the replace question, routes a command
// or triggers a menu item, and then looks at four results: the file's bytes, the calculator's
// encoded state, the recent-file list with the trail, and the messages shown. Answers have to be
// queued before the command that uses them, because a dialog without one counts as cancelled and a
// question as No. States are compared in encoded form, and a file that can't be opened reads as
// empty.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here marks the test as failed but returns from this helper alone, so the calling
// test runs on. The file is closed when the helper returns, which puts the bytes on disk before a
// command reads them.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The whole stored state, byte for byte, for comparing two states.
QByteArray StateBytes(const rpn::Calculator& calc) {
    const std::vector<uint8_t> bytes = rpn::EncodeStateFile(calc);
    // The array copies the bytes, so it outlives the vector they came from.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// A state unlike the reset state in every field that a load replaces.
rpn::Calculator DistinctState() {
    rpn::Calculator calc;
    // One third has no exact short decimal form, so a load that rounds the register would show up
    // in the byte comparison.
    calc.RegX = 1.0 / 3.0;
    calc.RegY = -2.5;
    calc.RegS[7] = 42;
    calc.RegLstX = 9;
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 2;
    calc.AngleMode = u"RAD";
    calc.Brightness = -2;
    calc.bAudibleClicks = true;
    // The fields above were set directly, without keys, so the display text has to be rebuilt from
    // them before a test compares it.
    calc.UpdateDisplay();
    return calc;
}

// The recent list and the file errors hold absolute paths, so expected values pass through here
// before they are compared.
QString Absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// The operations of the trail's lines, oldest first.
QStringList TrailOperations(const rpn::shell::CRPNDoc& doc) {
    QStringList operations;
    const rpn::Trail& trail = doc.GetTrail();
    for (size_t i = 0; i < trail.Size(); ++i) {
        operations.append(QString::fromStdString(trail[i].operation));
    }
    return operations;
}

// Relies on File being the first menu of the menu bar.
QMenu* FileMenu(ShellFixture& shell) { return shell.Frame().menuBar()->actions().first()->menu(); }

// The File menu's recent-file items as the user sees them when it opens.
QList<QAction*> OpenedRecentItems(ShellFixture& shell) {
    QMenu* file = FileMenu(shell);
    // Emitting the signal lets the menu bring its recent items up to date without a popup opening.
    // Call this helper again after the list changes, since an item's position stands for its place
    // in the list.
    emit file->aboutToShow();
    QList<QAction*> items;
    for (QAction* action : file->actions()) {
        const int id = action->data().toInt();
        // Keeps the four ids set aside for recent files and leaves out submenus. An action without
        // an id reads as 0. The greyed placeholder has an id in this range too, so an empty list
        // still yields one item.
        if (!action->menu() && id >= cmd::kRecentFileFirst && id < cmd::kRecentFileFirst + 4) {
            items.append(action);
        }
    }
    return items;
}

}  // namespace

class StateFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // QTest calls this before each test, and before each row of a table, so no answers,
        // messages or listed files carry over from one case to the next.
        shell_ = std::make_unique<ShellFixture>();
        QVERIFY(shell_->Open());
    }
    // Runs after a failed test as well, so the shell is gone before the next one is made.
    void cleanup() { shell_.reset(); }

    void saveAddsTheExtensionWritesTheStateAndListsThePath() {
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        for (int code : {21, 28, 22}) doc.PressKey(code);  // 1 . 2, still being keyed
        // Taken before the save, so it serves both as the expected file contents and as proof that
        // saving leaves the calculator alone.
        const QByteArray before = StateBytes(doc);
        shell_->dialogs.answers = {shell_->TempPath(QStringLiteral("noon"))};
        // True means that the command was handled, not that a file was written: the cancelled and
        // the failing saves below return true as well.
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));

        QCOMPARE(shell_->dialogs.requests.size(), 1);
        const rpn::shell::FileDialogRequest& request = shell_->dialogs.requests.first();
        QVERIFY(request.kind == rpn::shell::FileDialogKind::kSave);
        QCOMPARE(request.title, QStringLiteral("Save State File"));
        QCOMPARE(request.filter, QStringLiteral("ZoqRPN settings (*.rpn)"));
        const QString saved = shell_->TempPath(QStringLiteral("noon.rpn"));
        QCOMPARE(FileBytes(saved), before);
        // The extension is added before anything is written, so no second file appears under the
        // bare name.
        QVERIFY(!QFile::exists(shell_->TempPath(QStringLiteral("noon"))));
        QCOMPARE(StateBytes(doc), before);
        // Saving must not end number entry, or the next digit would start a new number instead of
        // extending 1.2.
        QVERIFY(doc.EntryMode);
        QCOMPARE(shell_->RecentFiles(), QStringList{Absolute(saved)});
        QVERIFY(shell_->questions.texts.isEmpty());
        QVERIFY(shell_->messages.texts.isEmpty());
        // The line names the file, not its folder, and holds the number
        // being keyed, which stays keyed.
        QCOMPARE(TrailOperations(doc), QStringList{QStringLiteral("Save State noon.rpn")});
        QCOMPARE(doc.GetTrail().Newest().value, 1.2);
    }

    void aNameWithAnExtensionIsKeptAndCancelDoesNothing() {
        // Two answers for two saves: a name that already has an extension, then Cancel.
        shell_->dialogs.answers = {shell_->TempPath(QStringLiteral("plain.txt")), std::nullopt};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        QVERIFY(QFile::exists(shell_->TempPath(QStringLiteral("plain.txt"))));
        QVERIFY(!QFile::exists(shell_->TempPath(QStringLiteral("plain.txt.rpn"))));

        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        // The second request proves that the dialog did open again, so the unchanged list and
        // trail below come from the cancel and not from a command that did nothing.
        QCOMPARE(shell_->dialogs.requests.size(), 2);
        QCOMPARE(shell_->RecentFiles().size(), 1);
        QVERIFY(shell_->messages.texts.isEmpty());
        QCOMPARE(TrailOperations(shell_->Doc()),
                 QStringList{QStringLiteral("Save State plain.txt")});
    }

    void replacingAFileIsAskedAndNoLeavesItUntouched() {
        const QString path = shell_->TempPath(QStringLiteral("kept.rpn"));
        WriteBytes(path, QByteArrayLiteral("earlier contents"));
        shell_->Doc().RegX = 8;

        // The answer lacks the extension, yet the question has to name kept.rpn: the check for an
        // existing file must use the final name, or the file would be replaced without asking.
        shell_->dialogs.answers = {shell_->TempPath(QStringLiteral("kept"))};
        shell_->questions.answers = {false};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        QCOMPARE(shell_->questions.texts.size(), 1);
        QVERIFY(shell_->questions.texts.first().contains(path));
        QCOMPARE(FileBytes(path), QByteArrayLiteral("earlier contents"));
        QVERIFY(shell_->RecentFiles().isEmpty());
        QVERIFY(TrailOperations(shell_->Doc()).isEmpty());

        shell_->dialogs.answers = {path};
        shell_->questions.answers = {true};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        // The log keeps the texts of both saves, so two means one question for each.
        QCOMPARE(shell_->questions.texts.size(), 2);
        QCOMPARE(FileBytes(path), StateBytes(shell_->Doc()));
        QCOMPARE(shell_->RecentFiles(), QStringList{Absolute(path)});
    }

    void aFileThatCannotBeWrittenShowsFileErrorAndIsNotListed() {
        // The parent folder doesn't exist, so the file can't be created, whatever rights the user
        // running the tests has.
        const QString path = shell_->TempPath(QStringLiteral("no-such-folder/state.rpn"));
        shell_->dialogs.answers = {path};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        QCOMPARE(shell_->messages.texts, QStringList{QStringLiteral("File Error")});
        // The sentence uses the bare file name, and the full path follows after a blank line.
        QCOMPARE(shell_->messages.details.first(),
                 QStringLiteral("state.rpn could not be saved (no such file or directory); "
                                "nothing was written.\n\n") +
                     Absolute(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(shell_->RecentFiles().isEmpty());
        QVERIFY(TrailOperations(shell_->Doc()).isEmpty());
    }

    void loadReplacesTheStateAndListsThePath() {
        const rpn::Calculator saved = DistinctState();
        const QString path = shell_->TempPath(QStringLiteral("distinct.rpn"));
        QVERIFY(bool(rpn::SaveStateFile(path.toStdString(), saved)));

        // Loading completes a name without an extension just as saving does: "distinct" opens
        // distinct.rpn.
        shell_->dialogs.answers = {shell_->TempPath(QStringLiteral("distinct"))};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kLoadState));
        const rpn::shell::FileDialogRequest& request = shell_->dialogs.requests.first();
        QVERIFY(request.kind == rpn::shell::FileDialogKind::kOpen);
        QCOMPARE(request.title, QStringLiteral("Load State File"));
        QCOMPARE(request.filter, QStringLiteral("ZoqRPN settings (*.rpn)"));
        QVERIFY(shell_->messages.texts.isEmpty());
        QCOMPARE(StateBytes(shell_->Doc()), StateBytes(saved));
        QVERIFY(shell_->Doc().DisplayText == saved.DisplayText);
        // The view took the loaded brightness and marks it.
        QCOMPARE(shell_->Frame().BrightnessMenu()->actions()[6]->isChecked(), true);
        QCOMPARE(shell_->RecentFiles(), QStringList{Absolute(path)});
        QCOMPARE(TrailOperations(shell_->Doc()),
                 QStringList{QStringLiteral("Load State distinct.rpn")});
        QCOMPARE(shell_->Doc().GetTrail().Newest().value, 1.0 / 3.0);
    }

    void aFailedLoadShowsFileErrorAndKeepsTheStateAndTheList_data() {
        QTest::addColumn<QByteArray>("contents");  // null: no file at all
        QTest::addColumn<QString>("words");
        // A null array stands for a missing file, and the test then skips the writing step.
        QTest::newRow("missing") << QByteArray() << "was not found";
        QTest::newRow("seven flags only")
            << QByteArray(14, '\1') << "is not a state file of this calculator";
        // A valid state cut to 60 bytes must be reported as damaged, not as some other kind of
        // file.
        QTest::newRow("ends inside a register")
            << StateBytes(DistinctState()).left(60) << "is damaged (it ends too early)";
        QTest::newRow("text") << QByteArray("RegX=5\nRegY=6\n")
                              << "is not a state file of this calculator";
        // Empty but not null, so a file of zero bytes is written, which has a message of its own.
        QTest::newRow("empty") << QByteArray("") << "is empty";
    }
    void aFailedLoadShowsFileErrorAndKeepsTheStateAndTheList() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, words);
        const QString good = shell_->TempPath(QStringLiteral("good.rpn"));
        QVERIFY(bool(rpn::SaveStateFile(good.toStdString(), DistinctState())));
        // A good load comes first so that the list and the trail have something to lose. With both
        // empty, a failed load that cleared them would go unnoticed.
        shell_->dialogs.answers = {good};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kLoadState));
        const QStringList listed = shell_->RecentFiles();
        QCOMPARE(listed, QStringList{Absolute(good)});

        const QString path = shell_->TempPath(QStringLiteral("bad.rpn"));
        if (!contents.isNull()) WriteBytes(path, contents);
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        // Leaves the 4 still being keyed, so the comparison also covers an unfinished entry.
        for (int code : {23, 20, 15}) doc.PressKey(code);  // 3 ENTER 4
        const QByteArray before = StateBytes(doc);
        const rpn::Text display = doc.DisplayText;
        const QStringList lines = TrailOperations(doc);
        QCOMPARE(lines.first(), QStringLiteral("Load State good.rpn"));

        shell_->dialogs.answers = {path};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kLoadState));
        QCOMPARE(shell_->messages.texts, QStringList{QStringLiteral("File Error")});
        // The good load showed no message, so the first detail belongs to the failed one. The
        // row's words fill the %1.
        QCOMPARE(shell_->messages.details.first(),
                 QStringLiteral("bad.rpn %1; the calculator was not changed.\n\n").arg(words) +
                     Absolute(path));
        QCOMPARE(StateBytes(doc), before);
        QVERIFY(doc.DisplayText == display);
        QCOMPARE(shell_->RecentFiles(), listed);
        QCOMPARE(TrailOperations(doc), lines);
    }

    // Every way of loading meets a FIFO without a writer at once, with the
    // reason, and saving leaves it a FIFO.
    void aFifoIsRefusedAtOnceByEveryWayOfLoadingAndSaving() {
        // Listed when it was a state file, a FIFO now.
        const QString fifo = shell_->TempPath(QStringLiteral("pipe.rpn"));
        // An ordinary save puts the path into the recent list, so that the menu item can be tried
        // once the file has become a pipe.
        shell_->dialogs.answers = {fifo};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        QVERIFY(QFile::remove(fifo));
        // Mode 0600 gives the owner read and write access, so a refusal can't come from missing
        // rights. A plain blocking open for reading would wait here for a writer and hang the
        // test.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        for (int code : {23, 20, 15}) doc.PressKey(code);  // 3 ENTER 4
        const QByteArray before = StateBytes(doc);
        const QStringList lines = TrailOperations(doc);

        // Three answers serve Load State, Open and Save State. The recent item goes straight to
        // its path and opens no dialog.
        shell_->dialogs.answers = {fifo, fifo, fifo};
        // Ready in case the save asks about replacing, so that a default No can't end it before it
        // meets the pipe.
        shell_->questions.answers = {true};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kLoadState));
        QVERIFY(shell_->Frame().RouteCommand(cmd::kFileOpen));
        OpenedRecentItems(*shell_)[0]->trigger();
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        // Three loads and one save, each with a single message.
        QCOMPARE(shell_->messages.texts, QStringList(4, QStringLiteral("File Error")));
        const QString loadDetail = QStringLiteral(
                                       "pipe.rpn is a named pipe, not a state file; the "
                                       "calculator was not changed.\n\n") +
                                   fifo;
        QCOMPARE(shell_->messages.details,
                 (QStringList{loadDetail, loadDetail, loadDetail,
                              QStringLiteral("pipe.rpn could not be saved (it is a named pipe); "
                                             "nothing was written.\n\n") +
                                  fifo}));
        QCOMPARE(shell_->RecentFiles(), QStringList{fifo});
        QCOMPARE(StateBytes(doc), before);
        QCOMPARE(TrailOperations(doc), lines);
        // The path still exists and isn't a regular file, so the save neither removed the pipe nor
        // put a state file in its place.
        QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));

        ShellFixture started;
        // A refused file on the command line doesn't stop the shell from opening. This second
        // shell has its own message log, so one entry is expected and not five.
        QVERIFY(started.Open(QFile::encodeName(fifo).toStdString()));
        QCOMPARE(started.messages.texts, QStringList{QStringLiteral("File Error")});
    }

    // An entry longer than keys make (an exponent of 8,000,000 digits, a
    // 16 MB file) is refused through Load State in bounded time: "File
    // Error", the state as it was, and a profile as small as any other.
    void aLongExponentIsRefusedAtOnce() {
        rpn::Calculator stored;
        stored.EntryMode = stored.ExpoMode = true;
        stored.Integer = u"6";
        // The text has 8,000,002 UTF-16 units, about 16 MB at two bytes each.
        stored.Exponent = rpn::Text(8000000, u'7') + u"12";
        const QString path = shell_->TempPath(QStringLiteral("long.rpn"));
        // Writing such a state succeeds; the limit is applied when it is loaded.
        QVERIFY(bool(rpn::SaveStateFile(path.toStdString(), stored)));
        QVERIFY(shell_->ShowAndWait());
        // One digit makes the current state differ from the reset state, so a load that resets the
        // calculator before refusing would be caught.
        shell_->Doc().PressKey(rpn::key::kFive);
        const QByteArray before = StateBytes(shell_->Doc());

        shell_->dialogs.answers = {path};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kLoadState));
        QCOMPARE(shell_->messages.texts, QStringList{QStringLiteral("File Error")});
        QVERIFY2(shell_->messages.details.front().contains(
                     QStringLiteral("is not a state file of this calculator")),
                 qPrintable(shell_->messages.details.front()));
        QCOMPARE(StateBytes(shell_->Doc()), before);

        shell_->Frame().close();
        QVERIFY(shell_->synced);
        // Closing writes the profile. A size below 4 KB shows that no part of the long exponent
        // got into it.
        QVERIFY2(QFileInfo(shell_->ProfilePath()).size() < 4096,
                 qPrintable(QString::number(QFileInfo(shell_->ProfilePath()).size())));
    }

    // A state the keys made, a number half keyed in with its exponent among
    // it, comes back byte for byte from Load State and Save State, and from
    // the profile of the next start, whatever the modes and pending prefix.
    void aKeyMadeStateComesBackByteForByte_data() {
        using namespace rpn::key;
        QTest::addColumn<QList<int>>("keys");
        // 2 ENTER 3 STO 4, then -12.34 EEX -56.
        const QList<int> number = {kTwo,   kEnter, kThree, kShift, kZero, kFour, kOne, kTwo,
                                   kPoint, kThree, kFour,  kChs,   kEex,  kFive, kSix, kChs};
        // Each row sets a display format with its digit, then an angle mode, and ends on a prefix
        // that still waits for its key. Here Shift 9 3 selects ENG 3, Shift 5 selects RAD, and the
        // last Shift stays pending.
        QTest::newRow("ENG 3, RAD, F")
            << number + QList<int>{kShift, kNine, kThree, kShift, kFive, kShift};
        QTest::newRow("FIX 0, GRD, STO")
            << number + QList<int>{kShift, kSeven, kZero, kShift, kSix, kShift, kZero};
        QTest::newRow("SCI 9, DEG, RCL")
            << number + QList<int>{kShift, kEight, kNine, kShift, kFour, kShift, kPoint};
        // The digit that would complete the format is left out, so the waiting state itself has to
        // be stored.
        QTest::newRow("FIX pending") << number + QList<int>{kShift, kSeven};
        QTest::newRow("SCI pending") << number + QList<int>{kShift, kEight};
        QTest::newRow("ENG pending") << number + QList<int>{kShift, kNine};
        QTest::newRow("HYP and F") << number + QList<int>{kShift, kLastX, kShift};
        // Keys 98765.43210, changes the sign and then keys 1, 2 and 3 as the exponent.
        QTest::newRow("ten digits, a sign and an exponent")
            << QList<int>{kNine, kEight, kSeven, kSix, kFive, kPoint, kFour, kThree,
                          kTwo,  kOne,   kZero,  kChs, kEex,  kOne,   kTwo,  kThree};
        // Two backspaces take both exponent digits away again, yet exponent entry has to stay on,
        // as the test checks before it saves.
        QTest::newRow("exponent keyed back to 00")
            << QList<int>{kSeven, kEex, kFour, kTwo, kBackspace, kBackspace};
    }
    void aKeyMadeStateComesBackByteForByte() {
        QFETCH(QList<int>, keys);
        rpn::Calculator keyed;
        // The keys go to a bare calculator, so the expected bytes don't depend on the shell under
        // test.
        for (int code : keys) keyed.PressKey(code);
        // A precondition of every row: if a key had ended the entry, the row would no longer test
        // a half-keyed number.
        QVERIFY(keyed.EntryMode && keyed.ExpoMode);
        const QByteArray made = StateBytes(keyed);
        const QString path = shell_->TempPath(QStringLiteral("keyed.rpn"));
        WriteBytes(path, made);

        const QString saved = shell_->TempPath(QStringLiteral("saved.rpn"));
        // The first answer is for the load, the second for the save.
        shell_->dialogs.answers = {path, saved};
        QVERIFY(shell_->Frame().RouteCommand(cmd::kLoadState));
        QVERIFY(shell_->Doc().DisplayText == keyed.DisplayText);
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        QCOMPARE(FileBytes(saved), made);

        // Closing stores the state in the profile, so it has to come before the next shell opens
        // the same profile.
        shell_->Frame().close();
        QVERIFY(shell_->synced);
        ShellFixture next(shell_->ProfilePath());
        QVERIFY(next.Open());
        QVERIFY(next.Doc().DisplayText == keyed.DisplayText);
        const QString restarted = shell_->TempPath(QStringLiteral("restarted.rpn"));
        // Saving from the restarted shell gives bytes to compare with the original, which covers
        // the profile's way of storing the state too.
        next.dialogs.answers = {restarted};
        QVERIFY(next.Frame().RouteCommand(cmd::kSaveState));
        QCOMPARE(FileBytes(restarted), made);
        QVERIFY(shell_->messages.texts.isEmpty() && next.messages.texts.isEmpty());
    }

    void recentFilesKeepFourMostRecentFirstWithoutDuplicates() {
        // After a to e the list reads e, d, c, b, with a pushed out. Saving c again moves it to
        // the front instead of adding it twice: c, e, d, b.
        for (const char* name : {"a", "b", "c", "d", "e", "c"}) {
            shell_->dialogs.answers = {shell_->TempPath(QString::fromLatin1(name))};
            // Set anew in each round, which discards an unused yes. The last round is the one that
            // needs it, as c.rpn exists by then.
            shell_->questions.answers = {true};
            QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
        }
        QStringList expected;
        for (const char* name : {"c.rpn", "e.rpn", "d.rpn", "b.rpn"}) {
            expected << Absolute(shell_->TempPath(QString::fromLatin1(name)));
        }
        QCOMPARE(shell_->RecentFiles(), expected);

        const QList<QAction*> items = OpenedRecentItems(*shell_);
        QCOMPARE(items.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(items[i]->data().toInt(), cmd::kRecentFileFirst + i);
            // The path is filled in last, so a percent sign in it can't be taken for a place
            // marker. The ampersand makes the number the item's mnemonic.
            QCOMPARE(items[i]->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(expected[i]));
            QVERIFY(items[i]->isEnabled());
        }
        // The entries sit where the placeholder was, and the menu's other
        // items keep working with the list in place.
        const QList<QAction*> all = FileMenu(*shell_)->actions();
        // Four items from index 4 fill 4 to 7, which puts the separator at 8.
        QCOMPARE(all.indexOf(items[0]), 4);
        QVERIFY(all[8]->isSeparator());
        QMenu* brightness = shell_->Frame().BrightnessMenu();
        QVERIFY(brightness);
        // The first brightness entry is the brightest, 4.
        brightness->actions()[0]->trigger();
        QCOMPARE(shell_->Doc().Brightness, 4);
    }

    void choosingARecentFileOpensItAsAStateFile() {
        const rpn::Calculator saved = DistinctState();
        const QString first = shell_->TempPath(QStringLiteral("first.rpn"));
        const QString second = shell_->TempPath(QStringLiteral("second.rpn"));
        QVERIFY(bool(rpn::SaveStateFile(first.toStdString(), saved)));
        shell_->dialogs.answers = {first, second};
        // One yes is enough: first.rpn exists and needs it, while second.rpn is new.
        shell_->questions.answers = {true};
        QVERIFY(
            shell_->Frame().RouteCommand(cmd::kSaveState));  // replaces first with the reset state
        // The save above overwrote the file with the reset state. Writing the distinct state back,
        // past the shell, makes the file differ from the calculator, so opening it has a visible
        // effect.
        QVERIFY(bool(rpn::SaveStateFile(first.toStdString(), saved)));
        QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));  // second: the reset state
        QCOMPARE(shell_->RecentFiles(), (QStringList{Absolute(second), Absolute(first)}));

        // Index 1 is first.rpn, the older entry. Opening it swaps the two.
        OpenedRecentItems(*shell_)[1]->trigger();
        QCOMPARE(StateBytes(shell_->Doc()), StateBytes(saved));
        QCOMPARE(shell_->RecentFiles(), (QStringList{Absolute(first), Absolute(second)}));

        // A listed file that has gone: "File Error", the state and the list stay.
        QVERIFY(QFile::remove(second));
        // The items are fetched again because the order has changed: index 1 is now second.rpn,
        // the file just removed.
        OpenedRecentItems(*shell_)[1]->trigger();
        QCOMPARE(shell_->messages.texts, QStringList{QStringLiteral("File Error")});
        QVERIFY(shell_->messages.details.first().startsWith(
            QStringLiteral("second.rpn was not found; the calculator was not changed.")));
        QCOMPARE(StateBytes(shell_->Doc()), StateBytes(saved));
        QCOMPARE(shell_->RecentFiles(), (QStringList{Absolute(first), Absolute(second)}));
    }

    void theListSurvivesARestartBesideTheProfile() {
        QStringList expected;
        for (const char* name : {"one", "two"}) {
            const QString path = shell_->TempPath(QString::fromLatin1(name));
            shell_->dialogs.answers = {path};
            QVERIFY(shell_->Frame().RouteCommand(cmd::kSaveState));
            // Prepended because the list puts the latest file first: two, then one.
            expected.prepend(Absolute(path + QStringLiteral(".rpn")));
        }
        shell_->Doc().RegX = 6;
        shell_->Frame().close();
        QVERIFY(shell_->synced);

        // Reads the profile on its own, after the shell has closed and synced it, so the check is
        // on what was stored and not on what the shell holds in memory.
        QSettings file(shell_->ProfilePath(), QSettings::IniFormat);
        // The stored keys count from 1 in list order, and unused places get no key.
        QCOMPARE(file.value("Recent File List/File1").toString(), expected[0]);
        QCOMPARE(file.value("Recent File List/File2").toString(), expected[1]);
        QVERIFY(!file.contains("Recent File List/File3"));
        // The register is stored as text with six decimals in exponent form.
        QCOMPARE(file.value("ZoqRPN8/RegX").toString(), QStringLiteral("6.000000e+00"));

        ShellFixture again(shell_->ProfilePath());
        QVERIFY(again.Open());
        QCOMPARE(again.RecentFiles(), expected);
        const QList<QAction*> items = OpenedRecentItems(again);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1]->text(), QStringLiteral("&2 ") + expected[1]);
        QCOMPARE(again.Doc().RegX, 6.0);
    }

    void anEmptyListShowsTheGreyedPlaceholder() {
        const QList<QAction*> items = OpenedRecentItems(*shell_);
        // The one item found is the placeholder, which shares the id range of the recent files.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0]->text(), QStringLiteral("Recent File"));
        QVERIFY(!items[0]->isEnabled());
        // False here means that nothing handled the command: with no file behind the entry it does
        // nothing and shows no message.
        QVERIFY(!shell_->Frame().RouteCommand(cmd::kRecentFileFirst));
        QVERIFY(shell_->messages.texts.isEmpty());
    }

    void aStateFileOnTheCommandLineIsListed() {
        const QString path = shell_->TempPath(QStringLiteral("start.rpn"));
        QVERIFY(bool(rpn::SaveStateFile(path.toStdString(), DistinctState())));
        // The file has to be given when a shell opens, so a new one is needed; the shell from
        // init() just lends its folder.
        ShellFixture started;
        QVERIFY(started.Open(path.toStdString()));
        QCOMPARE(started.RecentFiles(), QStringList{Absolute(path)});
        QCOMPARE(StateBytes(started.Doc()), StateBytes(DistinctState()));
    }

    void newOpenAndSaveAccelerators() {
        // A profile holding X = 5 from an earlier run.
        QTemporaryDir dir;
        // A folder of its own keeps this profile apart from the one that the shell from init() has
        // open.
        const QString profile = dir.filePath(QStringLiteral("RPN.conf"));
        {
            // The block destroys the earlier shell before the next one opens the same profile;
            // closing its window is what stores X = 5.
            ShellFixture earlier(profile);
            QVERIFY(earlier.Open());
            earlier.Doc().RegX = 5;
            earlier.Frame().close();
        }
        ShellFixture shell(profile);
        QVERIFY(shell.Open());
        // The shortcuts arrive as key events, so the window has to be up before the first click.
        QVERIFY(shell.ShowAndWait());
        QWidget* view = &shell.View();

        const QString path = shell.TempPath(QStringLiteral("opened.rpn"));
        QVERIFY(bool(rpn::SaveStateFile(path.toStdString(), DistinctState())));
        const QByteArray fileBytes = FileBytes(path);
        shell.dialogs.answers = {path};
        QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(shell.dialogs.requests.size(), 1);
        QVERIFY(shell.dialogs.requests.first().kind == rpn::shell::FileDialogKind::kOpen);
        QCOMPARE(shell.dialogs.requests.first().filter, QStringLiteral("ZoqRPN settings (*.rpn)"));
        QCOMPARE(StateBytes(shell.Doc()), StateBytes(DistinctState()));
        QCOMPARE(shell.RecentFiles(), QStringList{Absolute(path)});

        // Save neither asks nor touches the file that was opened.
        shell.Doc().RegX = 77;
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        // Still one request, the one from Open, so Save did its work without a dialog.
        QCOMPARE(shell.dialogs.requests.size(), 1);
        QCOMPARE(FileBytes(path), fileBytes);

        QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
        // New goes back to the profile's values: X is 5, neither the 77 set above nor the 0 of a
        // reset calculator, and the loaded brightness of -2 returns to 0.
        QCOMPARE(shell.Doc().RegX, 5.0);
        QCOMPARE(shell.Doc().Brightness, 0);
        QVERIFY(shell.messages.texts.isEmpty());
    }

private:
    // Owned by the suite and remade for each test. Tests that need a restart or a command line
    // build further shells as locals.
    std::unique_ptr<ShellFixture> shell_;
};

// Runs on the offscreen platform with a guard that aborts on a modal dialog, so a real dialog
// opened past the scripts ends the run instead of blocking it.
RPN_SHELL_TEST_MAIN(StateFilesTest)
#include "state_files_test.moc"
