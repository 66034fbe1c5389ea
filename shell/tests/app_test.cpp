// Start and end of the program: the profile read when the document is made
// and written when the window closes, a state file named on the command line,
// the menus, the accelerators and the termination signals.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "engine/key_codes.h"
#include "persistence/memory_profile.h"
#include "persistence/saved_state.h"
#include "persistence/state_file.h"
#include "shell/command_ids.h"
#include "shell/command_line.h"
#include "shell/framework/profile_location.h"
#include "shell/framework/termination_signals.h"
#include "shell/menu_layout.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;

namespace {

// Separators become "-", so one string list can check where the groups of a menu divide as well as
// its items. The texts keep their "&" mnemonics and, after a tab, their shortcuts.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Encodes in memory, so that a test can spoil the bytes before they reach the disk. The QByteArray
// takes a copy of its own, since the vector is gone when the function returns.
QByteArray StateFileBytes(const rpn::Calculator& calc) {
    const std::vector<uint8_t> bytes = rpn::EncodeStateFile(calc);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Every stored value of the state, for comparing two states.
rpn::MemoryProfile Snapshot(const rpn::Calculator& calc) {
    rpn::MemoryProfile profile;
    rpn::WriteSavedState(calc, profile);
    return profile;
}

// Compares through the saved form: both states are written to memory profiles and read back by
// key. Of the ten storage registers only RegS0 and RegS9 are looked at; a test that turns on
// another one must check it itself.
bool SameState(const rpn::Calculator& a, const rpn::Calculator& b) {
    rpn::MemoryProfile pa = Snapshot(a);
    rpn::MemoryProfile pb = Snapshot(b);
    for (const char* name :
         {"AngleMode", "SuperMode", "DisplayMode", "RegX", "RegY", "RegZ", "RegT", "RegLstX",
          "Integer", "Fraction", "Exponent", "IntegerSign", "ExponentSign", "RegS0", "RegS9"}) {
        if (pa.GetProfileString("ZoqRPN8", name) != pb.GetProfileString("ZoqRPN8", name))
            return false;
    }
    // The default of -9 lies outside the Brightness menu's range of -4 to 4, so a brightness
    // missing on one side cannot pass for a chosen one.
    for (const char* name : {"DisplayPrecision", "DecimalLocation", "AutoLift", "EntryMode",
                             "FunctionMode", "DecimalMode", "ExpoMode", "Brightness"}) {
        if (pa.GetProfileInt("ZoqRPN8", name, -9) != pb.GetProfileInt("ZoqRPN8", name, -9))
            return false;
    }
    // The display text is not among the keys compared above, so it is compared directly. It shows
    // whether a document that was read back also rebuilt its display.
    return a.DisplayText == b.DisplayText;
}

// The lines of an INI text but the numbers of the state, whose written form
// is the state writer's and not the INI code's.
QList<QByteArray> LinesButNumbers(const QByteArray& text) {
    // Order and blank lines are kept, so two texts are equal here only if sections and keys come
    // in the same order. A line such as "RegX=3.000000e+00" drops out whole: a missing register
    // would not be noticed either.
    QList<QByteArray> lines = text.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("Reg"); });
    return lines;
}

// A failed check returns from this helper alone: the test is marked as failed, but its caller runs
// on. The file is closed on return, so a fixture built afterwards finds all the bytes.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty array as an empty file. Comparing with a text
// that is not empty therefore also proves that the file exists.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The profile tests share one course: put a file at a path in a temporary folder, build a
// ShellFixture on that path, Open() it, close the frame, then look at the disk. The profile is
// read when the fixture is built, so files must be in place before that and ReadError() can be
// checked before Open(). The save belongs to the close, after which synced tells whether it
// succeeded. A slot with a _data partner runs once for each row.
class AppTest : public QObject {
    Q_OBJECT
private slots:
    // Closes one window in the middle of a number and goes on keying in a second one, which has
    // nothing but the file to start from. The inner block ends the first fixture before the second
    // reads the file.
    void profileRoundTripThroughTheWindowsClose() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        {
            ShellFixture first(path);
            QVERIFY(first.Open());
            // A first run finds no section: the reset state.
            QVERIFY(first.Doc().DisplayText == u" 0000000 00");
            rpn::shell::CRPNDoc& doc = first.Doc();
            // 3 + 4 leaves 7 in X. Keying 1 lifts it into Y, and the point leaves an open entry
            // "1." with no decimals yet. Hence the values expected below: RegY 7, Integer "1" and
            // a Fraction of one blank.
            for (int code : {23, 20, 15, 30, 21, 28}) doc.PressKey(code);  // 3 ENTER 4 + 1 .
            doc.Brightness = -3;
            doc.RegS[5] = 1.0 / 3.0;
            first.Frame().close();
            QVERIFY(first.synced);
            QSettings file(path, QSettings::IniFormat);
            QCOMPARE(file.value("ZoqRPN8/RegY").toString(), QStringLiteral("7.000000e+00"));
            QCOMPARE(file.value("ZoqRPN8/Integer").toString(), QStringLiteral("1"));
            QCOMPARE(file.value("ZoqRPN8/Fraction").toString(), QStringLiteral(" "));
            QCOMPARE(file.value("ZoqRPN8/Brightness").toInt(), -3);
        }
        ShellFixture second(path);
        QVERIFY(second.Open());
        rpn::shell::CRPNDoc& doc = second.Doc();
        QCOMPARE(doc.RegY, 7.0);
        QVERIFY(doc.EntryMode && doc.DecimalMode);
        QCOMPARE(doc.Brightness, -3);
        // Compared with == because QCOMPARE lets doubles differ slightly. A third does not fit the
        // seven digits of a form like "7.000000e+00", so this value has to be written with more.
        QVERIFY(doc.RegS[5] == 1.0 / 3.0);  // every digit kept
        // The open entry "1." takes 0 and then 5 and becomes 1.05. Had EntryMode or DecimalMode
        // been lost on the way through the file, these digits would not have landed behind the
        // point.
        doc.PressKey(26 + 1);               // the 0 key, then 5: the entry goes on
        doc.PressKey(16);
        QCOMPARE(doc.EntryValue(), 1.05);
    }

    void profileIsWrittenOnceAtCloseOnly() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        shell.Doc().PressKey(21);
        // The key press has changed the state, yet no file exists: nothing is saved while the
        // window is open.
        QVERIFY(!QFile::exists(shell.ProfilePath()));
        shell.Frame().close();
        QVERIFY(QFile::exists(shell.ProfilePath()));
        // A second close (a signal during Exit) writes nothing more.
        QFile::remove(shell.ProfilePath());
        // The file has just been removed, so a second write would bring it back. That it stays
        // away is the proof that this close saved nothing.
        shell.Frame().close();
        QVERIFY(!QFile::exists(shell.ProfilePath()));
    }

    // A profile as earlier releases wrote it with an INI writer of their own:
    // every value reads back, and Qt's writer puts each back in the same form.
    void aProfileOfAnEarlierReleaseReadsAndIsWrittenAlike() {
        // Sections and keys must stand in the order in which Qt writes them, since the last check
        // compares line by line. A further key written by the program would show there as a
        // difference, unless its name starts with "Reg". "%20" is how QSettings writes a blank in
        // a section name, and \xc3\xa9 is the UTF-8 form of é.
        const QByteArray earlier(
            "[Recent%20File%20List]\n"
            "File1=\"/home/user/my state, \xc3\xa9"
            ".rpn\"\n"
            "\n"
            "[ZoqRPN8]\n"
            "AngleMode=RAD\n"
            "AutoLift=1\n"
            "Brightness=0\n"
            "DecimalLocation=4\n"
            "DecimalMode=1\n"
            "DisplayMode=ENG\n"
            "DisplayPrecision=3\n"
            "EntryMode=1\n"
            "ExpoMode=1\n"
            "Exponent=56\n"
            "ExponentSign=-\n"
            "Fraction=34\n"
            "FunctionMode=1\n"
            "HelpMode=0\n"
            "Integer=12\n"
            "IntegerSign=-\n"
            "RegLstX=0.000000e+00\n"
            "RegS0=0.000000e+00\n"
            "RegS1=0.000000e+00\n"
            "RegS2=0.000000e+00\n"
            "RegS3=0.000000e+00\n"
            "RegS4=3.000000e+00\n"
            "RegS5=0.000000e+00\n"
            "RegS6=0.000000e+00\n"
            "RegS7=0.000000e+00\n"
            "RegS8=0.000000e+00\n"
            "RegS9=0.000000e+00\n"
            "RegT=0.000000e+00\n"
            "RegX=3.000000e+00\n"
            "RegY=3.000000e+00\n"
            "RegZ=2.000000e+00\n"
            "SuperMode=\" \"\n"
            "bAudibleClicks=0\n");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        WriteFile(path, earlier);

        // The keys that made it: 2 ENTER 3 STO 4 -12.34 EEX -56 ENG 3 RAD F (the
        // number keyed after STO lifted the 3 into Y).
        using namespace rpn::key;
        // Serves as the expected state. 2 ENTER 3 gives Y=2 and X=3, and STO 4 stores the 3. The
        // next digit lifts the stack to Z=2 and Y=3, while X still says 3: the number being keyed
        // lives in Integer 12, Fraction 34 and Exponent 56 with their signs. The last shift is
        // left pending, hence FunctionMode=1.
        rpn::Calculator keyed;
        for (int code :
             {kTwo, kEnter, kThree, kShift, kZero, kFour,  kOne,  kTwo,   kPoint, kThree, kFour,
              kChs, kEex,   kFive,  kSix,   kChs,  kShift, kNine, kThree, kShift, kFive,  kShift}) {
            keyed.PressKey(code);
        }
        ShellFixture shell(path);
        QVERIFY(shell.Profile().ReadError().empty());
        QVERIFY(shell.Open());
        QVERIFY(SameState(shell.Doc(), keyed));
        QCOMPARE(shell.RecentFiles(),
                 QStringList{QStringLiteral("/home/user/my state, \u00e9.rpn")});
        shell.Frame().close();
        QVERIFY(shell.synced);
        // Reads the raw bytes instead of going through QSettings, so that quoting, escapes and
        // order are compared too.
        QCOMPARE(LinesButNumbers(ReadFile(path)), LinesButNumbers(earlier));
    }

    // A profile file over 1 MiB, which only a hand or a fault makes, is not
    // parsed: the program starts from the defaults, moves the file aside and
    // says where in one line, and writes a new one at exit. Up to 1 MiB it is
    // read.
    void aProfileOverOneMebibyteIsNotParsedButKeptAside_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("parsed");
        // 1 << 20 is 1048576 bytes. The limit itself is still allowed, and one byte more is
        // refused.
        QTest::newRow("1 MiB") << qsizetype{1 << 20} << true;
        QTest::newRow("a byte more") << qsizetype{(1 << 20) + 1} << false;
    }
    void aProfileOverOneMebibyteIsNotParsedButKeptAside() {
        QFETCH(qsizetype, size);
        QFETCH(bool, parsed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        QByteArray text = "[ZoqRPN8]\nAngleMode=RAD\nExponent=";
        // Pads the file to exactly the wanted size. The text so far has 33 bytes and the final
        // newline takes one, so 1 MiB needs 1048542 sevens. They form one huge exponent, and the
        // file is well-formed INI text apart from its length.
        text += QByteArray(size - text.size() - 1, '7') + '\n';
        WriteFile(path, text);
        // Taken before the fixture is built, because building it may already move the file aside.
        // The word struct is needed: stat is also the name of the function.
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

        ShellFixture shell(path);
        const QString error = QString::fromStdString(shell.Profile().ReadError());
        if (parsed) {
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY(error.startsWith(path) && error.contains(QStringLiteral("larger than 1 MiB")));
            QVERIFY(
                error.endsWith(QStringLiteral("moved to ") + path + QStringLiteral(".damaged")));
            QVERIFY(!error.contains(QLatin1Char('\n')));
            QCOMPARE(ReadFile(path + QStringLiteral(".damaged")), text);
        }
        QVERIFY(shell.Open());
        // DEG is the angle mode of a reset calculator, so RAD can only have come from the file.
        QVERIFY(shell.Doc().AngleMode == rpn::Text(parsed ? u"RAD" : u"DEG"));
        shell.Frame().close();
        QVERIFY(shell.synced);

        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        // A new inode means that a new file took the place of the old one, rather than the old one
        // being overwritten. This holds in both rows: after a plain read and after the move aside.
        QVERIFY(after.st_ino != before.st_ino);
        // In the parsed row too the megabyte of sevens is not written back. What is saved is the
        // blank exponent of a state without an open entry, as the last check shows.
        QVERIFY(after.st_size < 4096);
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("ZoqRPN8/AngleMode").toString(),
                 parsed ? QStringLiteral("RAD") : QStringLiteral("DEG"));
        QCOMPARE(file.value("ZoqRPN8/Exponent").toString(), QStringLiteral(" "));
    }

    // A profile that does not read as this program's is kept aside whole
    // with one line that says where, and a new one is written at exit.
    void aProfileThatIsNotOursIsKeptAsideAndANewOneWritten_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("why");
        QByteArray random(4096, '\0');
        // The seed is fixed and the standard lays down what this generator yields, so the 4096
        // bytes are the same in each run. The row asks just for the words "the file", whichever
        // complaint the bytes happen to draw.
        std::mt19937 bytes(9);
        for (char& byte : random) byte = static_cast<char>(bytes());
        const QString settings = QStringLiteral("[ZoqRPN8]\r\nAngleMode=RAD\r\n");
        QByteArray utf16("\xFF\xFE", 2);
        // Two bytes for each UTF-16 unit, in the byte order of the machine. Each ASCII character
        // brings a zero byte with it, which is why the row expects the complaint about NUL bytes.
        utf16.append(reinterpret_cast<const char*>(settings.utf16()), settings.size() * 2);
        QTest::newRow("random") << random << QStringLiteral("the file");
        QTest::newRow("plain text") << QByteArray("Shopping list: milk, bread\nAngleMode=RAD\n")
                                    << QStringLiteral("holds no settings of this calculator");
        QTest::newRow("another program's settings")
            << QByteArray("[General]\nAngleMode=RAD\n")
            << QStringLiteral("holds no settings of this calculator");
        QTest::newRow("UTF-16") << utf16 << QStringLiteral("holds NUL bytes");
        // The length has to be given, as the text would otherwise end at its NUL. The 41 bytes are
        // 24 for the first two lines, the NUL, a newline and 15 for "DisplayMode=FIX". The valid
        // section at the top does not save the file: one NUL is enough to reject it.
        QTest::newRow("NUL") << QByteArray("[ZoqRPN8]\nAngleMode=RAD\n\0\nDisplayMode=FIX\n", 41)
                             << QStringLiteral("holds NUL bytes");
        // The literal is split because D is a hexadecimal digit: written in one piece, \xC4D would
        // be read as a single escape. The byte C4 opens a two-byte UTF-8 sequence, and D cannot
        // continue it.
        QTest::newRow("Latin-1") << QByteArray(
                                        "[ZoqRPN8]\nAngleMode=R\xC4"
                                        "D\n")
                                 << QStringLiteral("is not UTF-8 text");
    }
    void aProfileThatIsNotOursIsKeptAsideAndANewOneWritten() {
        QFETCH(QByteArray, text);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rpn.conf"));
        WriteFile(path, text);

        ShellFixture shell(path);
        const QString error = QString::fromStdString(shell.Profile().ReadError());
        // The line reads as path, colon, reason and finally the new place of the file, so whoever
        // sees it can find the old settings again.
        QVERIFY2(error.startsWith(path + QStringLiteral(": ")) && error.contains(why),
                 qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("moved to ") + path + QStringLiteral(".damaged")),
                 qPrintable(error));
        QVERIFY(!error.contains(QLatin1Char('\n')));
        QCOMPARE(ReadFile(path + QStringLiteral(".damaged")), text);
        QVERIFY(shell.Open());
        QVERIFY(shell.Doc().AngleMode == rpn::Text(u"DEG"));
        shell.Frame().close();
        QVERIFY(shell.synced);
        QVERIFY(shell.Profile().SyncError().empty());
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("ZoqRPN8/AngleMode").toString(), QStringLiteral("DEG"));
        // Checked once more after the close: the save at exit went to the usual path and left the
        // copy alone.
        QCOMPARE(ReadFile(path + QStringLiteral(".damaged")), text);
    }

    // With every aside name taken, the damaged file stays where it is and
    // the new profile is not written over it.
    void aDamagedProfileWithNoAsideNameLeftIsNeverReplaced() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rpn.conf"));
        const QByteArray text("[ZoqRPN8]\nAngleMode=RAD\n\0\n", 27);
        WriteFile(path, text);
        WriteFile(path + QStringLiteral(".damaged"), "first");
        // The first aside name has no number, so counting starts at 2. Together with ".damaged"
        // this takes 1000 names, up to ".damaged-1000", and the end of the test makes sure that no
        // ".damaged-1001" was tried.
        for (int n = 2; n <= 1000; ++n)
            WriteFile(path + QStringLiteral(".damaged-") + QString::number(n), "taken");

        ShellFixture shell(path);
        const QString error = QString::fromStdString(shell.Profile().ReadError());
        QVERIFY2(error.contains(QStringLiteral("could not be moved aside")), qPrintable(error));
        QVERIFY(shell.Open());
        shell.Frame().close();
        // The damaged file still holds the path, so saving has to fail: writing would destroy its
        // only copy. The program has started and closed as usual, and SyncError() carries the
        // reason.
        QVERIFY(!shell.synced);
        const QString syncError = QString::fromStdString(shell.Profile().SyncError());
        QVERIFY2(syncError.startsWith(path) && syncError.contains(QStringLiteral("not saved")),
                 qPrintable(syncError));
        QCOMPARE(ReadFile(path), text);
        QCOMPARE(ReadFile(path + QStringLiteral(".damaged")), QByteArray("first"));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged-1001")));
    }

    // An empty file is a first run, not damage: nothing is moved aside.
    void anEmptyProfileIsAFirstRun() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rpn.conf"));
        // One newline and not zero bytes: blank content counts as empty too.
        WriteFile(path, "\n");
        ShellFixture shell(path);
        QVERIFY(shell.Profile().ReadError().empty());
        QVERIFY(shell.Open());
        shell.Frame().close();
        QVERIFY(shell.synced);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged")));
    }

    void integerValuesThatAreNotIntegersGiveTheDefault() {
        ShellFixture shell;
        QSettings file(shell.ProfilePath(), QSettings::IniFormat);
        file.setValue("ZoqRPN8/DisplayPrecision", "seven");
        file.setValue("ZoqRPN8/DecimalLocation", "4");
        // setValue() may keep values in memory for a while. sync() puts them on the disk before
        // the profile below is built and reads the file.
        file.sync();
        rpn::shell::SettingsProfile profile(shell.ProfilePath());
        // The caller's default comes back for "seven", not the 0 that a plain conversion to a
        // number would give. The differing defaults -1 and -5 show that no fixed value is
        // returned.
        QCOMPARE(profile.GetProfileInt("ZoqRPN8", "DisplayPrecision", -1), -1);
        QCOMPARE(profile.GetProfileInt("ZoqRPN8", "DecimalLocation", -1), 4);
        QCOMPARE(profile.GetProfileInt("ZoqRPN8", "Absent", -5), -5);
        QVERIFY(profile.GetProfileString("ZoqRPN8", "Absent").empty());
    }

    void stateFileOnTheCommandLineReplacesTheProfile() {
        QTemporaryDir dir;
        ShellFixture shell(dir.filePath(QStringLiteral("RPN.conf")));
        {
            // A profile that must not be read in this run.
            ShellFixture earlier(shell.ProfilePath());
            QVERIFY(earlier.Open());
            earlier.Doc().RegX = 5;
            earlier.Frame().close();
        }
        rpn::Calculator saved;
        saved.RegX = 1.0 / 3.0;
        saved.DisplayMode = u"FIX";
        // RegX and DisplayMode were set directly, without a key press, so the display text has to
        // be brought up to date by hand. SameState() compares that text as well.
        saved.UpdateDisplay();
        const std::string file = shell.TempPath(QStringLiteral("saved.rpn")).toStdString();
        QVERIFY(bool(rpn::SaveStateFile(file, saved)));

        QVERIFY(shell.Open(file));
        QVERIFY(shell.messages.texts.isEmpty());
        QCOMPARE(shell.Doc().RegX, 1.0 / 3.0);
        QVERIFY(SameState(shell.Doc(), saved));
    }

    // A start file that cannot be read must not cost the saved state: after
    // "File Error" the program starts from the profile, and writes that
    // state back at exit.
    void unreadableStartFileFallsBackToTheProfile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // empty: no such file
        QTest::addColumn<QString>("words");
        QTest::newRow("missing") << QStringLiteral("missing.rpn") << QByteArray()
                                 << QStringLiteral("was not found");
        // There is no content to write for this row. The test goes by the start of the name and
        // makes a folder instead of a file.
        QTest::newRow("folder") << QStringLiteral("folder.rpn") << QByteArray()
                                << QStringLiteral("is a folder");
        QTest::newRow("cut short")
            << QStringLiteral("short.rpn") << QByteArray("\x01\x00\x01\x00", 4)
            << QStringLiteral("is damaged");
        // Files of other kinds, and state files no key could have made.
        const QString foreign = QStringLiteral("is not a state file of this calculator");
        QTest::newRow("README") << QStringLiteral("README.md")
                                << ReadFile(QString::fromUtf8(RPN_SOURCE_DIR "/README.md"))
                                << foreign;
        rpn::Calculator calc;
        calc.PressKey(rpn::key::kSeven);
        // The bytes are taken before Brightness is changed below, so the appended newline is all
        // that is wrong with them. A complete state followed by one byte more counts as foreign,
        // not as damaged.
        QByteArray appended = StateFileBytes(calc);
        appended.append('\n');
        QTest::newRow("a byte appended") << QStringLiteral("appended.rpn") << appended << foreign;
        // One step above the menu's highest level, 4. The encoding is in order and the value alone
        // makes the file unacceptable.
        calc.Brightness = 5;
        QTest::newRow("Brightness 5")
            << QStringLiteral("bright.rpn") << StateFileBytes(calc) << foreign;
    }
    void unreadableStartFileFallsBackToTheProfile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, words);
        QTemporaryDir dir;
        const QString profilePath = dir.filePath(QStringLiteral("RPN.conf"));
        rpn::Calculator saved;
        {
            ShellFixture earlier(profilePath);
            QVERIFY(earlier.Open());
            rpn::shell::CRPNDoc& doc = earlier.Doc();
            for (int code : {15, 20, 16}) doc.PressKey(code);  // 4 ENTER 5
            doc.RegS[3] = 99;
            doc.DisplayMode = u"SCI";
            doc.AngleMode = u"RAD";
            doc.Brightness = 2;
            doc.UpdateDisplay();
            // Copies the calculator part of the document while the window is still open. It is the
            // state the second fixture must come back to after the error.
            saved = doc;
            earlier.Frame().close();
        }
        QFile before(profilePath);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray profileBytes = before.readAll();
        before.close();

        const QString file = dir.filePath(name);
        if (name.startsWith(QLatin1String("folder"))) QVERIFY(QDir().mkdir(file));
        if (!content.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        ShellFixture shell(profilePath);
        QVERIFY(shell.Open(file.toStdString()));
        QCOMPARE(shell.messages.texts, QStringList{QStringLiteral("File Error")});
        QVERIFY2(shell.messages.details.front().contains(words),
                 qPrintable(shell.messages.details.front()));
        QVERIFY(SameState(shell.Doc(), saved));
        QCOMPARE(shell.Doc().Brightness, saved.Brightness);
        // A start file that failed to load must not turn up in the list of recent files.
        QVERIFY(shell.RecentFiles().isEmpty());
        shell.Frame().close();
        QFile after(profilePath);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Byte for byte the same, so the fallback lost nothing on its way through the program.
        // This also covers the 99 in register 3, which SameState() does not look at.
        QCOMPARE(after.readAll(), profileBytes);
        if (!content.isEmpty()) QCOMPARE(ReadFile(file), content);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        // "-" is needed as a mark of its own because an empty string is a possible file name: the
        // last row passes "" and expects a run with that name, not a run without a file.
        QTest::addColumn<QString>("stateFile");  // "-" for none
        using Action = rpn::shell::CommandLine::Action;
        const int run = int(Action::kRun);
        const int error = int(Action::kUsageError);
        QTest::newRow("nothing") << QStringList{} << run << "-";
        QTest::newRow("a file") << QStringList{"a.rpn"} << run << "a.rpn";
        QTest::newRow("--help") << QStringList{"--help"} << int(Action::kHelp) << "-";
        QTest::newRow("-h with a file") << QStringList{"a.rpn", "-h"} << int(Action::kHelp) << "-";
        QTest::newRow("--version") << QStringList{"--version"} << int(Action::kVersion) << "-";
        QTest::newRow("-v") << QStringList{"-v"} << int(Action::kVersion) << "-";
        QTest::newRow("--bogus") << QStringList{"--bogus"} << error << "-";
        // Qt's options left in the line are unknown words, not bundles of -h or -v.
        QTest::newRow("-reverse") << QStringList{"-reverse"} << error << "-";
        QTest::newRow("-stylesheet") << QStringList{"-stylesheet", "x.qss"} << error << "-";
        QTest::newRow("-hv") << QStringList{"-hv"} << error << "-";
        QTest::newRow("--bogus with a file") << QStringList{"a.rpn", "--bogus"} << error << "-";
        QTest::newRow("two files") << QStringList{"a.rpn", "b.rpn"} << error << "-";
        // After "--" nothing is an option any more, so "--help" is taken as the name of a state
        // file.
        QTest::newRow("-- then --help") << QStringList{"--", "--help"} << run << "--help";
        QTest::newRow("-- then -x") << QStringList{"--", "-x.rpn"} << run << "-x.rpn";
        QTest::newRow("empty name") << QStringList{""} << run << "";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, stateFile);
        // The parser expects the program's name in front, as in argv, and skips it.
        arguments.prepend(QStringLiteral("rpn"));
        const rpn::shell::CommandLine parsed = rpn::shell::ParseCommandLine(arguments);
        QCOMPARE(int(parsed.action), action);
        QCOMPARE(parsed.stateFile.value_or(QStringLiteral("-")), stateFile);
        if (parsed.stateFile) {
            // The same argument found among the bytes the program was given.
            QByteArrayList bytes;
            for (const QString& argument : arguments) bytes << argument.toUtf8();
            // The bytes must lead to the same argument as the parsed text does, or the program
            // would open another file than the one it accepted. This is the function of
            // rpn::shell, not the helper above, which encodes a calculator.
            QCOMPARE(rpn::shell::StateFileBytes(bytes).value_or("-"), stateFile.toUtf8());
        }
        if (parsed.action == rpn::shell::CommandLine::Action::kUsageError) {
            // One line, naming the program.
            QVERIFY(parsed.text.startsWith(QLatin1String("rpn: ")));
            QCOMPARE(parsed.text.count(QLatin1Char('\n')), 1);
            QVERIFY(parsed.text.endsWith(QLatin1Char('\n')));
        }
    }

    void aStateFileNameThatIsNotUtf8KeepsItsBytes() {
        // E9 is é in Latin-1 but no valid UTF-8 by itself. Turned into a QString and back, the
        // name would no longer match the one on the disk, so the bytes have to pass through
        // untouched.
        const QByteArray latin1("/tmp/caf\xe9.rpn");
        QCOMPARE(rpn::shell::StateFileBytes({"rpn", latin1}).value_or("-"), latin1);
        QCOMPARE(rpn::shell::StateFileBytes({"rpn", "--", latin1}).value_or("-"), latin1);
        QVERIFY(!rpn::shell::StateFileBytes({"rpn"}));
    }

    void menusHoldEveryItemInOrder() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QMenuBar* bar = shell.Frame().menuBar();
        QCOMPARE(Texts(bar->actions()),
                 (QStringList{"&File", "&Edit", "&View", "&STO", "&RCL", "&Help", "&Programs"}));
        const QList<QAction*> menus = bar->actions();
        QCOMPARE(Texts(menus[0]->menu()->actions()),
                 (QStringList{"&Save State", "&Load State", "R&eset State", "-", "Recent File", "-",
                              "&Audible Clicks", "&Brightness", "-", "E&xit"}));
        QMenu* brightness = rpn::shell::BrightnessMenu(*bar);
        QVERIFY(brightness);
        QCOMPARE(Texts(brightness->actions()),
                 (QStringList{"4", "3", "2", "1", "0", "-1", "-2", "-3", "-4"}));
        // The items run from 4 down to -4 and their command numbers fall with them: at both ends
        // the number is 32802 plus the level, 32806 for 4 and 32798 for -4.
        QCOMPARE(brightness->actions().first()->data().toInt(), 32806);
        QCOMPARE(brightness->actions().last()->data().toInt(), 32798);
        QCOMPARE(Texts(menus[1]->menu()->actions()),
                 (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X",
                              "&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
        QCOMPARE(Texts(menus[2]->menu()->actions()),
                 (QStringList{"&Trail\tCtrl+T", "&Programs\tCtrl+E", "&High Contrast",
                              "&Decimal Point", "&Zoom"}));
        const QList<QAction*> store = menus[3]->menu()->actions();
        QCOMPARE(store.size(), 10);
        QCOMPARE(store[0]->data().toInt(), 32783);
        // Register 1 stands outside the row of numbers. Register 0 has 32783 and register 9 has
        // 32791, not 32792, so a command number cannot be had by adding the register to 32783.
        QCOMPARE(store[1]->data().toInt(), 1);
        QCOMPARE(store[9]->data().toInt(), 32791);
        QCOMPARE(menus[4]->menu()->actions()[9]->data().toInt(), 32782);
        QCOMPARE(Texts(menus[5]->menu()->actions()),
                 (QStringList{"&About Zoq's RPN...", "&Keyboard"}));
        // The library's programs (installed examples at most) above the fixed items.
        QCOMPARE(Texts(menus[6]->menu()->actions()).mid(menus[6]->menu()->actions().size() - 7),
                 (QStringList{"-", "&Run (R/S)", "&Step (SST)", "-", "&New Program...",
                              "&Edit Programs...", "&Make Program..."}));

        QCOMPARE(
            Texts(shell.Frame().CommandBar()->actions()),
            (QStringList{"-", "Undo", "Redo", "-", "Cut", "Copy", "Paste", "-", "About", "-"}));
        QCOMPARE(shell.Frame().windowTitle(), QStringLiteral("Zoq's RPN"));
    }

    void menuItemsWithoutHandlersAreUnavailable() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QMenu* file = shell.Frame().menuBar()->actions()[0]->menu();
        // Items are enabled, disabled and checked when their menu is about to open. Emitting the
        // signal does that without a popup on the screen.
        emit file->aboutToShow();
        QVERIFY(!file->actions()[4]->isEnabled());  // the Recent File placeholder
        QMenu* brightness = shell.Frame().BrightnessMenu();
        emit brightness->aboutToShow();
        for (QAction* item : brightness->actions()) QVERIFY(item->isEnabled());
        // The first item is level 4. Its check mark must follow the command at once, without the
        // menu being opened again.
        brightness->actions()[0]->trigger();
        QCOMPARE(shell.Doc().Brightness, 4);
        QVERIFY(brightness->actions()[0]->isChecked());
    }

    void acceleratorsWithoutHandlersChangeNothing() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        rpn::shell::CRPNDoc& doc = shell.Doc();
        // The 3 is left as an open entry, so an accelerator that merely ended the entry would
        // already show up in SameState().
        for (int code : {21, 22, 20, 23}) doc.PressKey(code);  // 12 ENTER 3
        const rpn::Calculator before = doc;
        QWidget* view = &shell.View();
        QTest::keyClick(view, Qt::Key_F6);
        QTest::keyClick(view, Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY(SameState(doc, before));
        QVERIFY(shell.messages.texts.isEmpty());
    }

    // A settings file that is a FIFO, a device or a folder, or a link to one,
    // is neither read (a FIFO would block the start) nor replaced at the end.
    void aSettingsFileThatIsNotARegularFileIsNeitherReadNorReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo");
        QTest::newRow("link to a device") << QStringLiteral("link to device");
        QTest::newRow("device") << QStringLiteral("device");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void aSettingsFileThatIsNotARegularFileIsNeitherReadNorReplaced() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        const QByteArray node = QFile::encodeName(dir.filePath(QStringLiteral("node")));
        const QByteArray name = QFile::encodeName(path);
        struct stat before {};
        if (kind == QStringLiteral("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QStringLiteral("link to fifo")) {
            QCOMPARE(::mkfifo(node.constData(), 0600), 0);
            // The target is relative, and the system resolves it from the folder of the link,
            // where the node lies.
            QCOMPARE(::symlink("node", name.constData()), 0);
        } else if (kind == QStringLiteral("link to device")) {
            // Reading /dev/zero never comes to an end, so a program that tried to read this
            // profile would not get through its start.
            QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
        } else if (kind == QStringLiteral("device")) {
            // A copy of /dev/zero's node; only root may make one.
            if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0) {
                QSKIP("making a device node needs root");
            }
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        // stat() follows links, so for the two link rows this records the FIFO or device behind
        // the link. A regular file put in place of the link would show up as another inode below.
        QCOMPARE(::stat(name.constData(), &before), 0);

        ShellFixture shell(path);
        QVERIFY(QString::fromStdString(shell.Profile().ReadError())
                    .contains(QStringLiteral("not a regular file")));
        QVERIFY(shell.Open());
        QVERIFY(shell.Doc().DisplayText == rpn::Text(u" 0000000 00"));
        // Gives the close something that differs from the reset state, so there is a change that
        // it has to refuse to save.
        shell.Doc().RegX = 7;
        shell.Frame().close();
        QVERIFY(!shell.synced);
        QVERIFY(QString::fromStdString(shell.Profile().SyncError())
                    .contains(QStringLiteral("not a regular file")));

        struct stat after {};
        QCOMPARE(::stat(name.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_rdev, before.st_rdev);
        QCOMPARE(after.st_ino, before.st_ino);
        // Run as root, a careless save through the link could have replaced the system's own
        // /dev/zero. It must still be a character device; if stat() fails, the mode counts as 0
        // and the check fails too. The call overwrites after, so it has to come last.
        QVERIFY(S_ISCHR(::stat("/dev/zero", &after) == 0 ? after.st_mode : 0));
    }

    void aSettingsFileBehindALinkIsWrittenThroughIt() {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.conf"));
        const QString link = dir.filePath(QStringLiteral("RPN.conf"));
        {
            QSettings file(real, QSettings::IniFormat);
            file.setValue("ZoqRPN8/AngleMode", "RAD");
        }
        // Narrower than what a new file usually gets, so the check at the end can tell whether the
        // save carried the permissions over.
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(QStringLiteral("real.conf"), link));

        ShellFixture shell(link);
        QVERIFY(shell.Profile().ReadError().empty());
        QVERIFY(shell.Open());
        QVERIFY(shell.Doc().AngleMode == rpn::Text(u"RAD"));
        shell.Doc().RegX = 7;
        shell.Frame().close();
        QVERIFY(shell.synced);
        // The link must still be a link to the same file. Saving by renaming a new file onto the
        // link's own path would have turned it into a regular file and left real.conf out of date.
        QCOMPARE(QFileInfo(link).symLinkTarget(), real);
        QCOMPARE(QSettings(real, QSettings::IniFormat).value("ZoqRPN8/RegX").toString(),
                 QStringLiteral("7.000000e+00"));
        // Two flags were set but four come back: Qt reports the rights of the current user beside
        // those of the owner, and here the two are the same person.
        QCOMPARE(QFile::permissions(real),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // Nothing of the write is left beside the file.
        QStringList entries =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Sorting makes the order independent of the folder listing; capitals come first, so
        // "RPN.conf" stands before "real.conf". Hidden entries are listed as well, since a
        // leftover temporary file might begin with a dot.
        entries.sort();
        QCOMPARE(entries, (QStringList{QStringLiteral("RPN.conf"), QStringLiteral("real.conf")}));
    }

    void theProfileLivesInItsOwnFolderOfTheConfigurationFolder() {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // The environment of the test run has to set this variable. The check stops the test where
        // it does not, as there would be no folder to expect.
        QVERIFY(!config.isEmpty());
        QCOMPARE(rpn::shell::UserProfilePath(), config + QStringLiteral("/zoqrpn/rpn.conf"));
        QCOMPARE(rpn::shell::OldProfilePath(),
                 config + QStringLiteral("/Local AppWizard-Generated Applications/RPN.conf"));
    }

    // The old profile is copied to the new place only when nothing stands
    // there, and only when it is a regular file a profile could be; it is
    // never changed.
    void theOldProfileIsTakenOverOnceAndLeftInPlace_data() {
        QTest::addColumn<QString>("old");  // "file", "none", "fifo", "large"
        QTest::addColumn<bool>("newExists");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("problem");  // a part of the line, "" for none
        QTest::newRow("first start") << "file" << false << true << "";
        QTest::newRow("later start") << "file" << true << false << "";
        QTest::newRow("no old profile") << "none" << false << false << "";
        QTest::newRow("old is a FIFO") << "fifo" << false << false << "not a regular file";
        QTest::newRow("old is over 1 MiB") << "large" << false << false << "larger than 1 MiB";
    }
    void theOldProfileIsTakenOverOnceAndLeftInPlace() {
        QFETCH(QString, old);
        QFETCH(bool, newExists);
        QFETCH(bool, copied);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString oldPath = dir.filePath(QStringLiteral("Old Folder/RPN.conf"));
        const QString newPath = dir.filePath(QStringLiteral("zoqrpn/rpn.conf"));
        // Only the old folder is made here. In the "first start" row the folder of the new profile
        // does not exist yet, so taking over has to create it.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Old Folder"))));
        const QByteArray oldBytes = old == QStringLiteral("large")
                                        ? QByteArray((1 << 20) + 1, 'x')
                                        : QByteArrayLiteral("[ZoqRPN8]\nRegX=5.000000e+00\n");
        if (old == QStringLiteral("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(oldPath).constData(), 0600), 0);
        } else if (old != QStringLiteral("none")) {
            WriteFile(oldPath, oldBytes);
        }
        // 9 here against 5 in the old profile: the value read back tells which of the two files
        // stands at the new place.
        const QByteArray newBytes("[ZoqRPN8]\nRegX=9.000000e+00\n");
        if (newExists) {
            QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("zoqrpn"))));
            WriteFile(newPath, newBytes);
        }

        const std::string result = rpn::shell::TakeOverOldProfile(newPath, oldPath);
        if (problem.isEmpty()) {
            QCOMPARE(QString::fromStdString(result), QString());
        } else {
            QVERIFY2(QString::fromStdString(result).contains(problem), result.c_str());
        }
        QFile written(newPath);
        if (copied || newExists) {
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), copied ? oldBytes : newBytes);
        } else {
            QVERIFY(!written.exists());
        }
        // The old file is read back for these rows alone. Opening the FIFO for reading would
        // block, as nobody writes to it.
        if (old == QStringLiteral("file")) {
            QFile left(oldPath);
            QVERIFY(left.open(QIODevice::ReadOnly));
            QCOMPARE(left.readAll(), oldBytes);
        }
    }

    void terminationSignalsArriveOnTheEventLoop_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void terminationSignalsArriveOnTheEventLoop() {
        QFETCH(int, number);
        // Has to exist before the signal is raised: by default each of these three signals ends
        // the process, and the test with it. IsActive() guards the same point.
        rpn::shell::TerminationSignals handler;
        QVERIFY(handler.IsActive());
        QSignalSpy spy(&handler, &rpn::shell::TerminationSignals::TerminationRequested);
        std::raise(number);
        // The request reaches the spy through the event loop, which does not run during raise().
        // This macro keeps processing events until the count is 1 or its time is up; a plain
        // comparison could come too early.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), number);
    }
};

// The class is defined in a .cpp file, so the code that moc generates for it has to be included
// after it, as the next line does.
RPN_SHELL_TEST_MAIN(AppTest)
#include "app_test.moc"
