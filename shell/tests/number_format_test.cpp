// The window in a German number format: the clipboard, the register menus
// and the trail with the decimal comma; View > Decimal Point going back to the
// point, kept for the next start; and nothing to switch where the number
// format has a point already.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "engine/key_codes.h"
#include "shell/framework/qt_text.h"
#include "shell/command_ids.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;
namespace cmd = rpn::shell::cmd;

namespace {

constexpr int kViewMenu = 2;
constexpr int kStoreMenu = 3;

QMenu* MenuAt(ShellFixture& shell, int position) {
    return shell.Frame().menuBar()->actions().at(position)->menu();
}

// View > Decimal Point as the menu shows it when it opens.
QAction* DecimalPointItem(ShellFixture& shell) {
    QMenu* view = MenuAt(shell, kViewMenu);
    emit view->aboutToShow();
    for (QAction* action : view->actions()) {
        // In the locale's language: the tests set LC_ALL, which names it too.
        if (action->text() == rpn::shell::QTr("&Decimal Point")) return action;
    }
    return nullptr;
}

void Press(rpn::shell::CRPNDoc& doc, std::initializer_list<int> codes) {
    for (const int code : codes) {
        doc.CurrentKey = code;
        doc.ProcessKey();
        doc.CurrentKey = 0;
    }
}

QString Copied(ShellFixture& shell) {
    QGuiApplication::clipboard()->setText(QStringLiteral("none"));
    if (!shell.Frame().RouteCommand(cmd::kEditCopy)) return QStringLiteral("not routed");
    return QGuiApplication::clipboard()->text();
}

QString TrailData(ShellFixture& shell, int row,
                  int role = rpn::shell::TrailModel::kShownValueRole) {
    const auto* model = static_cast<const rpn::shell::TrailModel*>(shell.Frame().Trail()->model());
    return model->index(row).data(role).toString();
}

// LC_ALL for the documents made while it lives.
class Locale {
public:
    explicit Locale(const char* name)
        : saved_(qgetenv("LC_ALL")), had_(qEnvironmentVariableIsSet("LC_ALL")) {
        qputenv("LC_ALL", name);
    }
    ~Locale() {
        if (had_) {
            qputenv("LC_ALL", saved_);
        } else {
            qunsetenv("LC_ALL");
        }
    }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

private:
    QByteArray saved_;
    bool had_;
};

bool GermanInstalled() {
    const Locale german("de_DE.UTF-8");
    return rpn::EnvironmentNumberFormat().mark == rpn::DecimalMark::kComma;
}

}  // namespace

class NumberFormatTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!GermanInstalled())
            QSKIP("the de_DE.UTF-8 locale is not installed (scripts/test.sh makes it)");
    }

    void germanNumbersAndTheDecimalPointKeptAcrossStarts() {
        const Locale german("de_DE.UTF-8");
        ShellFixture shell;
        QVERIFY(shell.Open());
        rpn::shell::CRPNDoc& doc = shell.Doc();
        using namespace rpn::key;
        Press(doc, {kOne, kEnter, kThree, kDivide});
        QCOMPARE(Copied(shell), QStringLiteral("0,3333333333333333"));
        QAction* item = DecimalPointItem(shell);
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        QVERIFY(!item->isChecked());
        // A German text pastes; the copy of 1.234 says which reading it means.
        QGuiApplication::clipboard()->setText(QStringLiteral("1.234,5"));
        QVERIFY(shell.Frame().RouteCommand(cmd::kEditPaste));
        QCOMPARE(doc.RegX, 1234.5);
        doc.DisplayMode = u"FIX";
        doc.DisplayPrecision = 2;
        Press(doc, {kOne, kPoint, kTwo, kThree, kFour, kEnter});
        QCOMPARE(Copied(shell), QStringLiteral("1,2340"));
        QVERIFY(shell.Frame().RouteCommand(cmd::kEditPaste));
        QCOMPARE(doc.RegX, 1.234);
        QVERIFY(shell.Frame().RouteCommand(cmd::StoreId(4)));
        QCOMPARE(doc.RegS[4], 1.234);
        doc.RegS[5] = 12345.5;
        QStringList stored;
        emit MenuAt(shell, kStoreMenu)->aboutToShow();
        for (QAction* action : MenuAt(shell, kStoreMenu)->actions()) stored << action->text();
        QCOMPARE(stored[4], QStringLiteral("STO 4:  1,23"));
        QCOMPARE(stored[5], QStringLiteral("STO 5:  12345,50"));
        // The trail: 1 ENTER, 3 ÷, the paste, ...
        QCOMPARE(TrailData(shell, 1), QStringLiteral("0,333333333333"));
        QCOMPARE(TrailData(shell, 1, Qt::ToolTipRole), QStringLiteral("0,3333333333333333"));
        QCOMPARE(TrailData(shell, 2), QStringLiteral("1.234,5"));

        item->trigger();
        QCOMPARE(Copied(shell), QStringLiteral("1.234"));
        QVERIFY(DecimalPointItem(shell)->isEnabled());
        QVERIFY(DecimalPointItem(shell)->isChecked());
        QCOMPARE(TrailData(shell, 2), QStringLiteral("1,234.5"));
        emit MenuAt(shell, kStoreMenu)->aboutToShow();
        QCOMPARE(MenuAt(shell, kStoreMenu)->actions()[5]->text(),
                 QStringLiteral("STO 5:  12345.50"));
        // With the point chosen "1.234" is that number, not a question.
        QGuiApplication::clipboard()->setText(QStringLiteral("1.234"));
        QVERIFY(shell.Frame().RouteCommand(cmd::kEditPaste));
        QCOMPARE(doc.RegX, 1.234);
        // Not calculator state: undo leaves the choice as it is.
        QVERIFY(shell.Frame().RouteCommand(cmd::kEditUndo));
        QVERIFY(DecimalPointItem(shell)->isChecked());
        shell.Frame().close();

        ShellFixture again(shell.ProfilePath());
        QVERIFY(again.Open());
        QVERIFY(DecimalPointItem(again)->isChecked());
        again.Doc().RegX = 0.5;
        QCOMPARE(Copied(again), QStringLiteral("0.5"));
        DecimalPointItem(again)->trigger();
        QCOMPARE(Copied(again), QStringLiteral("0,5"));
        again.Frame().close();

        ShellFixture third(shell.ProfilePath());
        QVERIFY(third.Open());
        QVERIFY(!DecimalPointItem(third)->isChecked());
        third.Doc().RegX = 0.5;
        QCOMPARE(Copied(third), QStringLiteral("0,5"));
    }

    // The kept value is read as High Contrast's is: anything but a truth
    // value leaves the locale's own mark.
    void keptValueReadsOnlyAsATruthValue_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("point");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("damaged") << "maybe" << false;
        QTest::newRow("list") << "true,false" << false;
    }
    void keptValueReadsOnlyAsATruthValue() {
        QFETCH(QString, stored);
        QFETCH(bool, point);
        const Locale german("de_DE.UTF-8");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Window]\nDecimalPoint=" + stored.toUtf8() + "\n");
        file.close();
        ShellFixture shell(path);
        QVERIFY(shell.Open());
        shell.Doc().RegX = 2.5;
        QCOMPARE(Copied(shell), point ? QStringLiteral("2.5") : QStringLiteral("2,5"));
    }

    // Where the number format writes a point there is nothing to switch: the
    // item is greyed and checked, and choosing it keeps nothing.
    void nothingToSwitchWhereTheLocaleHasAPoint() {
        const Locale c("C");
        ShellFixture shell;
        QVERIFY(shell.Open());
        QAction* item = DecimalPointItem(shell);
        QVERIFY(item);
        QVERIFY(!item->isEnabled());
        QVERIFY(item->isChecked());
        shell.Doc().RegX = 0.5;
        // A greyed command is not run, and would change nothing if it were.
        QVERIFY(!shell.Frame().RouteCommand(cmd::kDecimalPoint));
        shell.Doc().OnDecimalPoint();
        QCOMPARE(Copied(shell), QStringLiteral("0.5"));
        shell.Frame().close();
        const QSettings kept(shell.ProfilePath(), QSettings::IniFormat);
        QVERIFY(!kept.contains(QStringLiteral("Window/DecimalPoint")));
    }
};

RPN_SHELL_TEST_MAIN(NumberFormatTest)
#include "number_format_test.moc"
