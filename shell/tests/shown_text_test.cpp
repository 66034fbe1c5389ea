// Text from outside as the window shows it: controls and the marks that
// reorder a line become visible codes, and a file name of any length is cut.

#include <QTest>

#include "shell/framework/message_box.h"
#include "shell/framework/shown_text.h"

using rpn::shell::MessageDetailHtml;
using rpn::shell::ShownFileName;
using rpn::shell::WithVisibleControls;

namespace {

// Checks the escaping and cutting of outside text with tables of input and expected output. QTest
// runs each _data slot first, then the slot of the same name once per row, so a new case needs a
// new row and no new code. The last test has no table: it checks that the HTML built for a
// message's detail gets the same escaping. No window is opened, so a core application without a
// GUI is enough.
class ShownTextTest : public QObject {
    Q_OBJECT
private slots:
    void ControlsBecomeVisibleCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("4 ÷ π") << QStringLiteral("4 ÷ π");
        QTest::newRow("right-to-left override")
            << QStringLiteral("\u202Eevil 1+1") << QStringLiteral("[U+202E]evil 1+1");
        QTest::newRow("isolates") << QStringLiteral("a\u2066b\u2069c")
                                  << QStringLiteral("a[U+2066]b[U+2069]c");
        QTest::newRow("marks") << QStringLiteral("\u200E\u200F\u061C")
                               << QStringLiteral("[U+200E][U+200F][U+061C]");
        // One sample from each control range: 1B below the space, 7F, and 9B from the C1 block.
        // The code is padded to four upper-case hex digits, so 7F reads [U+007F].
        QTest::newRow("C0, DEL and C1") << QStringLiteral("a\u001Bb\u007Fc\u009Bd")
                                        << QStringLiteral("a[U+001B]b[U+007F]c[U+009B]d");
        QTest::newRow("line separator")
            << QStringLiteral("x\u2028y") << QStringLiteral("x[U+2028]y");
        // U+1D70B takes two UTF-16 units, and both must come through unchanged, not as codes.
        QTest::newRow("beyond the basic plane")
            << QStringLiteral("\U0001D70B") << QStringLiteral("\U0001D70B");
    }

    void ControlsBecomeVisibleCodes() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(WithVisibleControls(text), shown);
    }

    void FileNamesAreCut_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << QStringLiteral("/home/a/s.rpn")
                               << QStringLiteral("/home/a/s.rpn");
        // Exactly at the limit the name stays whole and gets no dots.
        QTest::newRow("120 characters")
            << QString(120, QLatin1Char('x')) << QString(120, QLatin1Char('x'));
        // The limit counts the kept text without the dots: 102,400 units shrink to 120 plus three
        // dots.
        QTest::newRow("100 KB") << QString(100 * 1024, QLatin1Char('x'))
                                << QString(120, QLatin1Char('x')) + QStringLiteral("...");
        // The cut never splits a character made of two UTF-16 units.
        QTest::newRow("surrogate pair at the cut")
            << QString(119, QLatin1Char('x')) + QStringLiteral("\U0001D70B\U0001D70B")
            << QString(119, QLatin1Char('x')) + QStringLiteral("...");
        QTest::newRow("override in a name")
            << QStringLiteral("/tmp/\u202Enpr.exe") << QStringLiteral("/tmp/[U+202E]npr.exe");
    }

    void FileNamesAreCut() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(ShownFileName(path), shown);
    }

    void MessageDetailsShowControlsAsCodes() {
        const QString html = MessageDetailHtml(QStringLiteral("\u202Eevil.rpn could not be read"));
        QVERIFY(!html.contains(QChar(0x202E)));
        QVERIFY(html.contains(QStringLiteral("[U+202E]evil.rpn")));
    }
};

}  // namespace

QTEST_GUILESS_MAIN(ShownTextTest)
#include "shown_text_test.moc"
