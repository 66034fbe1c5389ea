// The settings file's own INI reader and writer against Qt's IniFormat: the
// same bytes for the same values, the same values from the same bytes, texts
// of millions of characters kept whole, and files only Qt can map left to Qt.

#include <optional>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "shell/framework/ini_settings_format.h"
#include "shell/framework/settings_profile.h"
#include "shell/tests/test_support.h"

using Map = QSettings::SettingsMap;
using rpn::shell::IniSettingsFormat;

namespace {

// A map in one line per key, with the type and every unit beyond printable
// ASCII shown, so that a difference reads in the failure message.
QString Describe(const Map& map) {
    // Printable ASCII stays as it is and any other UTF-16 unit becomes four hex digits: NUL shows
    // as <0000>, and U+1F600 as its two halves, <d83d><de00>.
    const auto units = [](const QString& text) {
        QString shown;
        for (const QChar ch : text) {
            if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) {
                shown += ch;
            } else {
                shown += QStringLiteral("<%1>").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            }
        }
        return shown;
    };
    QString description;
    // The map iterates in key order, so equal maps give equal texts whatever order their keys were
    // inserted in.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        description += units(it.key()) + QStringLiteral(" = ") +
                       QString::fromLatin1(it.value().typeName()) + QLatin1Char(' ');
        QStringList items{it.value().toString()};
        // toString() on a list gives text only when it has exactly one item, so lists are taken
        // apart here. The brackets then keep cases distinct: an empty list shows none, an empty
        // string shows [], and two items show [a][b].
        if (it.value().typeId() == QMetaType::QStringList) items = it.value().toStringList();
        // Items of a QVariantList have types of their own, so each is shown as type:text.
        // Otherwise the number 5 and the string "5" would look alike.
        if (it.value().typeId() == QMetaType::QVariantList) {
            items.clear();
            for (const QVariant& item : it.value().toList())
                items << QString::fromLatin1(item.typeName()) + u':' + item.toString();
        }
        for (const QString& item : items) description += QLatin1Char('[') + units(item) + ']';
        description += QLatin1Char('\n');
    }
    return description;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What QSettings in `format` writes for `values` into a new file.
QByteArray WrittenBy(QSettings::Format format, const Map& values) {
    // Each call gets its own directory, removed on return, so no keys from an earlier row are
    // merged into the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        QSettings settings(path, format);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        // setValue() changes only the values in memory. sync() puts them in the file, which must
        // happen before FileBytes reads it.
        settings.sync();
    }
    return FileBytes(path);
}

// QSettings opens a path and not a byte array, so the bytes go through a temporary file. If that
// file cannot be written the result is an empty map.
Map ReadByQt(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    // Closing flushes QFile's buffer; without it QSettings could find the file empty or cut short.
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    Map map;
    // allKeys() gives whole paths such as g/k, while keys of the [General] group come without a
    // prefix.
    for (const QString& key : settings.allKeys()) map.insert(key, settings.value(key));
    return map;
}

// nullopt means that the reader refused the bytes. This is distinct from an empty map, which is
// the right result for an empty file.
std::optional<Map> ReadByUs(const QByteArray& bytes) {
    QBuffer buffer;
    // The data must be set before open(), since QBuffer ignores setData() while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Map map;
    if (!rpn::shell::ReadIniSettings(buffer, map)) return std::nullopt;
    return map;
}

// nullopt means that the writer reported failure; whatever it had put in the buffer by then is
// dropped.
std::optional<QByteArray> WrittenByUs(const Map& values) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!rpn::shell::WriteIniSettings(buffer, values)) return std::nullopt;
    return buffer.data();
}

// Builds a string from raw UTF-16 units, so a row can hold a NUL or half a surrogate pair.
// {0xD83D, 0xDE00} is one whole character, U+1F600.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units) text += QChar(unit);
    return text;
}

// Every kind of character the writer treats apart, repeated to `size` units.
QString MixedText(qsizetype size) {
    // The literal is split after \x01 because the compiler would otherwise take the 7 into the hex
    // escape. In the text itself NUL is followed by f and U+0001 by 7, both hex digits, which an
    // INI escape written before them could swallow in the same way.
    const QString pattern = QStringLiteral("0123456789 \"x\\y,z;=@\t\nabc") + QChar(0) +
                            QStringLiteral(
                                "f\x01"
                                "7é€") +
                            Units({0xD83D, 0xDE00}) + QStringLiteral(" E-99 ");
    QString text;
    text.reserve(size);
    while (text.size() < size) text += pattern;
    // The cut can fall anywhere in the pattern, even between the two halves of a surrogate pair.
    text.truncate(size);
    return text;
}

}  // namespace

// Qt Test runs a slot that has a matching _data slot once for each row added there, and the others
// once. The two table-driven tests take Qt's IniFormat as the reference, so their rows give inputs
// without spelling out the expected bytes or maps.
class IniSettingsFormatTest : public QObject {
    Q_OBJECT
private slots:
    void writesWhatIniFormatWritesAndReadsWhatItReads_data() {
        QTest::addColumn<Map>("values");
        // Numbers the keys from 1 within one group, so a row lists only its values: the first is
        // stored under ZoqRPN8/Value1.
        const auto values = [](std::initializer_list<QVariant> list) {
            Map map;
            int n = 0;
            for (const QVariant& value : list)
                map.insert(QStringLiteral("ZoqRPN8/Value%1").arg(++n), value);
            return map;
        };
        // Holds both a single space and an empty string, which must not come back as the same
        // value, and a path containing a comma and a semicolon.
        QTest::newRow("profile") << Map{
            {QStringLiteral("ZoqRPN8/RegX"), QStringLiteral("7.000000e+00")},
            {QStringLiteral("ZoqRPN8/Integer"), QStringLiteral("1")},
            {QStringLiteral("ZoqRPN8/Fraction"), QStringLiteral(" ")},
            {QStringLiteral("ZoqRPN8/Exponent"), QString()},
            {QStringLiteral("ZoqRPN8/Brightness"), -3},
            {QStringLiteral("ZoqRPN8/EntryMode"), 1},
            {QStringLiteral("Window/Zoom"), 150},
            {QStringLiteral("Recent File List/File1"),
             QStringLiteral("/home/user/My Files/a,b;c=d [1].rpn")},
            {QStringLiteral("Recent File List/File2"), QStringLiteral("/tmp/ü/日本/😀.rpn")}};
        // A reader trims the blanks around an unquoted value, so those at either end survive only
        // if the writer quotes the text.
        QTest::newRow("spaces") << values({QStringLiteral(" lead"), QStringLiteral("trail "),
                                           QStringLiteral("  "), QStringLiteral(" both "),
                                           QStringLiteral("in side")});
        // The last value is the four characters \x41. Unless its backslash is escaped it would
        // read back as the letter A.
        QTest::newRow("quotes and backslashes")
            << values({QStringLiteral("say \"hi\""), QStringLiteral("C:\\dir\\"),
                       QStringLiteral("\""), QStringLiteral("\\"), QStringLiteral("\\x41")});
        // Unquoted, a comma would split the value into a list and a semicolon would end it as a
        // comment.
        QTest::newRow("separators")
            << values({QStringLiteral("a,b"), QStringLiteral("a;b"), QStringLiteral("a=b"),
                       QStringLiteral(","), QStringLiteral(";"), QStringLiteral("="),
                       QStringLiteral("[g]"), QStringLiteral("a, b")});
        // IniFormat marks typed values with a leading @, so a string that begins with one gets a
        // second: @x is stored as @@x. In x@ the sign is not at the start and needs nothing.
        QTest::newRow("at sign") << values(
            {QStringLiteral("@"), QStringLiteral("@x"), QStringLiteral("@@x"),
             QStringLiteral("@String(x)"), QStringLiteral("@Invalid()"),
             QStringLiteral("@ByteArray(x)"), QStringLiteral("@Variant(x)"),
             QStringLiteral("@Rect(1 2 3 4)"), QStringLiteral("x@")});
        QString controls;
        // Starts at 1 because NUL has a row of its own: IniFormat wraps a string containing it in
        // @String(...).
        for (char16_t c = 1; c < 0x20; ++c) controls += QChar(c);
        // After U+0001 the characters a, F and 9 are hex digits. Written plainly behind the escape
        // \x1 they would be read as part of it, so they need escaping too, while g does not.
        QTest::newRow("control characters")
            << values({controls, Units({0x7F}), Units({1, u'a', u'F', u'9', u'g'}),
                       Units({0x1F, u'0'}), Units({u'\t', u'1'}), QStringLiteral("line\r\n")});
        QTest::newRow("NUL") << values({Units({0, u'1', u'2', u'a', u'b', u'g'}), Units({u'a', 0}),
                                        Units({u'@', 0, u'@'}), Units({0, u' ', u','}),
                                        Units({0, 0})});
        QTest::newRow("beyond ASCII")
            << values({QStringLiteral("é€ß"), QStringLiteral("😀"), QStringLiteral("日本"),
                       Units({0xA0, 0xFEFF, 0xFFFF})});
        // Half a surrogate pair has no UTF-8 form, so these values cannot be expected back
        // unchanged. The test asks only that both writers and both readers agree. In {0xD800,
        // 0xD800, 0xDC00} the first unit is alone and the other two form a pair.
        QTest::newRow("unpaired surrogates")
            << values({Units({0xD800, u'x'}), Units({u'x', 0xDC00}), Units({u'x', 0xD83D}),
                       Units({0xD800, u'"'}), Units({0xD800, 0xD800, 0xDC00}),
                       Units({0xD800, 1, u'1'}), Units({0xDC00, 0xD800})});
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, and
        // its negation would have a wider type.
        QTest::newRow("numbers and truth values")
            << values({0, -2147483647 - 1, 2147483647, 4000000000u, qint64{-1} << 40,
                       quint64{1} << 63, true, false, 0.1, 1e100});
        // IniFormat stores a list of one string like the plain string, so it comes back as a
        // string and not as a list. Items that begin with @, contain a comma or have outer spaces
        // need the same care as single values.
        QTest::newRow("lists") << values(
            {QStringList{QStringLiteral("a"), QStringLiteral("b")}, QStringList{},
             QStringList{QStringLiteral("one")}, QStringList{QString()},
             QStringList{QStringLiteral("@x"), QStringLiteral("y, z"), QStringLiteral(" s "),
                         QStringLiteral("@@w"), QString(), Units({0, u'5'})},
             QVariantList{QStringLiteral("@x"), 5, QVariant(), QStringLiteral("a,b")},
             QVariantList{}});
        QTest::newRow("no value") << values({QVariant()});
        // Zoom has no group and goes under [General], so a group really called General is written
        // as [%General]. Only the first slash separates group from key: a/b/c is the key b\c in
        // group a, beside a/y.
        QTest::newRow("groups and keys") << Map{{QStringLiteral("Zoom"), 1},
                                                {QStringLiteral("General/a"), 2},
                                                {QStringLiteral("general/b"), 3},
                                                {QStringLiteral("GENERAL/c"), 4},
                                                {QStringLiteral("a/b/c"), 5},
                                                {QStringLiteral("a b/x"), 6},
                                                {QStringLiteral("a/y"), 7},
                                                {QStringLiteral("Z/x"), 8},
                                                {QStringLiteral("g/é €"), 9},
                                                {QStringLiteral("g/😀"), 10},
                                                {QStringLiteral("g/%20 a.b-c_d~e"), 11},
                                                {QStringLiteral("g/[x];=\"\\"), 12},
                                                {QStringLiteral("é/k"), 13},
                                                {QStringLiteral("Recent File List/File1"), 14}};
        // The pattern is 39 units long, so 20000 units are 512 copies and 32 units more. The text
        // therefore ends in the first half of a surrogate pair.
        QTest::newRow("long mixed text") << values({MixedText(20000)});
    }

    void writesWhatIniFormatWritesAndReadsWhatItReads() {
        QFETCH(Map, values);
        const QByteArray qtBytes = WrittenBy(QSettings::IniFormat, values);
        const std::optional<QByteArray> ours = WrittenByUs(values);
        // Ends the test on a refusal, before the empty optional is dereferenced.
        QVERIFY(ours);
        QCOMPARE(*ours, qtBytes);

        // The two readings are compared with each other and not with the original values, because
        // INI text does not keep number types: the int -3 comes back as the string "-3".
        const Map qtRead = ReadByQt(qtBytes);
        const std::optional<Map> ourRead = ReadByUs(qtBytes);
        QVERIFY(ourRead);
        QCOMPARE(Describe(*ourRead), Describe(qtRead));

        // The same through QSettings in the registered format.
        const QByteArray registered = WrittenBy(IniSettingsFormat(), values);
        // Here the values pass through a QSettings object one at a time, so the handover to the
        // registered writer is covered as well as the direct call.
        QCOMPARE(registered, qtBytes);
    }

    // The mapped column says whether ReadIniSettings must accept the bytes. Where it is false, the
    // whole file has to be refused.
    void readsHandWrittenFilesAsIniFormatDoes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mapped");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("comments and blank lines")
            << QByteArray("; comment\n\n[g]\n  ; another\nk=v ; trailing\n  x = y  \n\n") << true;
        QTest::newRow("CR LF") << QByteArray("[g]\r\nk=v\r\nl=w\r\n") << true;
        QTest::newRow("CR") << QByteArray("[g]\rk=v\rl=w") << true;
        // If these three bytes were kept, the first line would not begin with [ and its group
        // would be missed.
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[g]\nk=v\n") << true;
        QTest::newRow("keys before any group") << QByteArray("k=v\n[g]\nl=w\n") << true;
        // A backslash before the line end, or an open quote, carries a value on to the next line.
        // In n the line end is reversed, LF then CR, so a reader must settle whether the CR
        // belongs to it.
        QTest::newRow("continued lines")
            << QByteArray("[g]\nk=a\\\nb\nl=\"multi\nline\"\nm=a\\\r\nb\nn=x\\\n\ro=y\n") << true;
        // \x41 and the octal \101 are both A. \8 is no octal digit, \q is no known escape, and
        // \x12345 has more bits than a UTF-16 unit holds.
        QTest::newRow("escapes")
            << QByteArray(
                   "[g]\nk=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\nh=\\x41\\x4a\\x263a\\x\\xz\n"
                   "o=\\101\\0\\7777\\8\nodd=\\q\\;z\nx=\\x12345\n")
            << true;
        QTest::newRow("escape at the end") << QByteArray("[g]\nk=abc  \\") << true;
        QTest::newRow("hex escape at the end") << QByteArray("[g]\nk=ab\\x4") << true;
        // The quote opened in o is never closed, so the line that looks like key p is read as part
        // of o's value.
        QTest::newRow("quoting") << QByteArray(
                                        "[g]\nk=\"  a  \"  \nl=  a  \t\nm=\"a\"b\"c\"\nn=\"a\" , "
                                        "b\no=\"open\np=a \\t \n")
                                 << true;
        // A trailing comma leaves an empty last item, and the quoted comma in n does not split.
        QTest::newRow("lists")
            << QByteArray("[g]\nk=a, b ,c\nl=a,\nm=,\nn=\"a,b\"\no=@@a, b\np=\"\", \" \"\n")
            << true;
        // Only the first = divides the line, so k is a=b.
        QTest::newRow("equals in a value") << QByteArray("[g]\nk=a=b\nl=\"=\"=c\n") << true;
        // [General] stands for no group and [%General] for one of that name, so the keys are a and
        // General/b.
        QTest::newRow("General groups")
            << QByteArray("[General]\na=1\n[%General]\nb=2\n[general]\nc=3\n[%general]\nd=4\n")
            << true;
        QTest::newRow("duplicates, the later wins")
            << QByteArray("[g]\nk=1\nk=2\n[h]\nx=1\n[g]\nk=3\n") << true;
        // a\b under [General] names the same setting as b under [a], so the result depends on the
        // order in which groups are applied. Taken in file order, a/b would end as 2.
        QTest::newRow("groups apply in name order")
            << QByteArray("[a]\nb=1\n[General]\na\\b=2\nc\\d=3\n[c]\nd=4\n") << true;
        // %U00E9 is one character and %41%42 is AB, while k%4 and k% break off before their two
        // digits and still have to be accepted.
        QTest::newRow("key escapes")
            << QByteArray("[%C3%A9 g]\n%U00E9=1\nk%4=2\nk%=3\na\\b=4\n%41%42=6\n") << true;
        QTest::newRow("group lines loosely written")
            << QByteArray("[ g ] trailing\nk=v\n[ %67%20h ]\nl=w\n") << true;
        QTest::newRow("text and empty forms")
            << QByteArray(
                   "[g]\na=@String(x\\0y)\nb=@Invalid()\nc=@@x\nd=@x\ne=@Invalid(x)\nf=@String(\n"
                   "g=\"@String(\\\"q\\\")\"\n")
            << true;
        QTest::newRow("UTF-8 values") << QByteArray("[g]\nk=é€😀\nl=\"é,\"\n") << true;

        // One value of such a type makes the reader refuse the whole file, not just that key.
        QTest::newRow("byte array") << QByteArray("[g]\nk=@ByteArray(abc)\n") << false;
        QTest::newRow("variant") << QByteArray("[g]\nk=@Variant(\\0\\0\\0\\x7f)\n") << false;
        QTest::newRow("rectangle") << QByteArray("[g]\nk=@Rect(1 2 3 4)\n") << false;
        // Plain text, @String, @Invalid and @@ items are accepted inside a list; the next row
        // shows that one typed item is not.
        QTest::newRow("list with an item starting @")
            << QByteArray("[g]\nk=@x, y\nl=@String(a\\0), @Invalid(), @@z\n") << true;
        QTest::newRow("list with a typed item") << QByteArray("[g]\nk=@ByteArray(x), y\n") << false;
        QTest::newRow("empty group name") << QByteArray("[]\nk=v\n") << false;
        QTest::newRow("empty key") << QByteArray("[g]\n=v\n") << false;
        QTest::newRow("key ending in a slash") << QByteArray("[g]\nk\\=v\n") << false;
        QTest::newRow("line without =") << QByteArray("[g]\njunk\nk=v\n") << false;
        QTest::newRow("group without ]") << QByteArray("[g\nk=v\n") << false;
        QTest::newRow("loose key escape") << QByteArray("[g]\nk%zz=v\n") << false;
        QTest::newRow("lowercase key escape") << QByteArray("[g]\n%u0041=v\n") << false;
        // The same two bytes are accepted in a value; in a key such a character has to be escaped.
        QTest::newRow("key beyond ASCII") << QByteArray("[g]\n\xc3\xa9=v\n") << false;
        // The bytes FF and FE never occur in UTF-8.
        QTest::newRow("value not UTF-8") << QByteArray("[g]\nk=a\xff\xfe\\nb\n") << false;
    }

    void readsHandWrittenFilesAsIniFormatDoes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mapped);
        const std::optional<Map> ours = ReadByUs(bytes);
        // A row marked false passes on the refusal alone; Qt's reading is compared only for
        // accepted files.
        QCOMPARE(ours.has_value(), mapped);
        if (mapped) QCOMPARE(Describe(*ours), Describe(ReadByQt(bytes)));
    }

    // Qt's own reader and writer take seconds over such a text; these have
    // no bound but the suite's timeout.
    void textsOfMillionsOfCharactersAreKeptWhole() {
        // 8000000 is 205128 times the 39 units of the pattern plus 8, so the text ends in 01234567
        // with every surrogate pair whole and can come back unchanged.
        const QString text = MixedText(8'000'000);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        {
            // The destructor at the end of this block writes the pending values, so the file is
            // complete before the next object opens it.
            QSettings settings(path, IniSettingsFormat());
            settings.setValue(QStringLiteral("ZoqRPN8/Exponent"), text);
            settings.setValue(QStringLiteral("ZoqRPN8/Integer"), QStringLiteral("1") + text);
        }
        QSettings settings(path, IniSettingsFormat());
        QCOMPARE(settings.status(), QSettings::NoError);
        // QVERIFY reports only the expression when it fails, not the millions of characters.
        QVERIFY(settings.value(QStringLiteral("ZoqRPN8/Exponent")).toString() == text);
        QVERIFY(settings.value(QStringLiteral("ZoqRPN8/Integer")).toString() ==
                QStringLiteral("1") + text);
    }

    // The working copy of such a file is read and written by IniFormat, and
    // what only IniFormat can read survives the profile's write at exit.
    void aFileOnlyIniFormatMapsKeepsEveryValue() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        // The length is given because the first byte is NUL, at which a plain C string would end.
        const QByteArray blob("\0\xff@(x)", 6);
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue(QStringLiteral("Other/Blob"), blob);
            file.setValue(QStringLiteral("Other/Rect"), QRect(1, 2, 3, 4));
            file.setValue(QStringLiteral("ZoqRPN8/RegX"), QStringLiteral("1.5"));
        }
        {
            rpn::shell::SettingsProfile profile(path);
            // A file that the program's own reader refuses must not count as a read error here,
            // since IniFormat can still map it.
            QVERIFY(profile.ReadError().empty());
            QVERIFY(profile.GetProfileString("ZoqRPN8", "RegX") == u"1.5");
            profile.WriteProfileString("ZoqRPN8", "RegY", u"2");
            QVERIFY(profile.Sync());
        }
        // Opened with IniFormat again: the new RegY must stand beside the blob and the rectangle,
        // which the profile was never asked about.
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Other/Blob")).toByteArray(), blob);
        QCOMPARE(file.value(QStringLiteral("Other/Rect")).toRect(), QRect(1, 2, 3, 4));
        QCOMPARE(file.value(QStringLiteral("ZoqRPN8/RegY")).toString(), QStringLiteral("2"));
    }

    // A value of a type the writer does not know fails the write rather than
    // dropping or changing it.
    void aTypeTheWriterDoesNotKnowWritesNothing() {
        QCOMPARE(WrittenByUs(Map{{QStringLiteral("g/k"), QByteArray("x")}}), std::nullopt);
        // The same number type passes in the four-item list of the "lists" row; a list holding
        // just one number is refused.
        QCOMPARE(WrittenByUs(Map{{QStringLiteral("g/k"), QVariantList{1}}}), std::nullopt);
        // One item of an unknown type is enough to fail the whole write.
        QCOMPARE(WrittenByUs(Map{{QStringLiteral("g/k"), QVariantList{1, QByteArray("x")}}}),
                 std::nullopt);
    }
};

RPN_SHELL_TEST_MAIN(IniSettingsFormatTest)
#include "ini_settings_format_test.moc"
