// Requests from other programs as the window carries them out: they wait
// while a dialog is open and then run in the order they came, a round's
// failures share one box, what arrives while that box is open gets a round of
// its own, and a flood is bounded with the excess counted in the box.

#include <QTest>

#include <optional>
#include <vector>

#include "shell/open_requests.h"

using rpn::shell::OpenRequests;

namespace {

// The window as the requests see it: whether a dialog is open, what was
// opened, and the boxes shown. Paths holding "missing" fail.
struct FakeWindow {
    bool ready = true;
    // Counts calls of the raise action, whether they come from Activate or from a round of opens.
    int raised = 0;
    QStringList events;  // "open PATH" and "box TEXT" in the order they happened
    QList<QPair<QString, QString>> boxes;
    // Runs inside the report action, standing for requests that arrive while the box is still
    // open.
    std::function<void()> duringBox;

    // The lambdas capture this, so the window must outlive the OpenRequests built from them and
    // must not move. The tests declare the window first, so it is destroyed last.
    OpenRequests::Actions Actions() {
        OpenRequests::Actions actions;
        actions.raise = [this] { ++raised; };
        // No value means the file opened. A failure gives a summary line, a blank line and a path,
        // so the tests can tell a detail shown whole from one cut to its first line.
        actions.open = [this](const QByteArray& path) -> std::optional<QString> {
            events << QStringLiteral("open ") + QString::fromUtf8(path);
            if (!path.contains("missing")) return std::nullopt;
            return QString::fromUtf8(path) +
                   QStringLiteral(
                       " was not found; the calculator was "
                       "not changed.\n\n/home/") +
                   QString::fromUtf8(path);
        };
        actions.report = [this](const QString& text, const QString& detail) {
            events << QStringLiteral("box ") + text;
            boxes.append({text, detail});
            // The exchange empties the hook before calling it, so a later box does not run it
            // again. Otherwise a hook that queues a failing path would bring up box after box.
            if (duringBox) std::exchange(duringBox, nullptr)();
        };
        actions.ready = [this] { return ready; };
        return actions;
    }
};

// Tests that need several requests in one round queue them with ready false, then set it true.
// Nothing tells the requests of that change: they have to ask ready again while the QTRY macros
// run the event loop.
class OpenRequestsTest : public QObject {
    Q_OBJECT
private slots:
    void RequestsWaitForTheDialogThenRunInOrder() {
        FakeWindow window;
        window.ready = false;
        OpenRequests requests(window.Actions());
        requests.Open("a.rpn");
        requests.Open("b.rpn");
        // Gives the event loop time to run a request too early; without the wait the empty list
        // below would prove little.
        QTest::qWait(250);
        QVERIFY(window.events.isEmpty());
        QCOMPARE(window.raised, 0);
        QCOMPARE(requests.Waiting(), std::size_t{2});
        // Bringing the window up changes nothing, and is not held back.
        requests.Activate();
        QCOMPARE(window.raised, 1);
        window.ready = true;
        QTRY_COMPARE(window.events, (QStringList{"open a.rpn", "open b.rpn"}));
        // One raise came from Activate and one from the round, which raises the window once for
        // both files.
        QCOMPARE(window.raised, 2);
        QVERIFY(window.boxes.isEmpty());
    }

    // A single failure keeps its full text, blank line and path included. Several failures give a
    // counted heading and only the first line of each.
    void FailuresOfARoundShareOneBox_data() {
        QTest::addColumn<QByteArrayList>("paths");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one failure: its own box")
            << QByteArrayList{"good.rpn", "missing.rpn"} << QStringLiteral("File Error")
            << QStringList{"missing.rpn was not found; the calculator was not changed.", "",
                           "/home/missing.rpn"};
        QTest::newRow("three failures")
            << QByteArrayList{"missing-1", "good.rpn", "missing-2", "missing-3"}
            << QStringLiteral("3 files could not be opened.")
            << QStringList{"missing-1 was not found; the calculator was not changed.",
                           "missing-2 was not found; the calculator was not changed.",
                           "missing-3 was not found; the calculator was not changed."};
        // Twelve failures make eleven lines: the first ten by name, then one for the remaining 12
        // - 10 = 2.
        QByteArrayList twelve;
        QStringList firstTen;
        for (int i = 1; i <= 12; ++i) {
            twelve << "missing-" + QByteArray::number(i);
            if (i <= 10)
                firstTen << QStringLiteral(
                                "missing-%1 was not found; the calculator was not "
                                "changed.")
                                .arg(i);
        }
        QTest::newRow("twelve failures: ten named")
            << twelve << QStringLiteral("12 files could not be opened.")
            << (firstTen << "... and 2 more.");
    }

    void FailuresOfARoundShareOneBox() {
        QFETCH(QByteArrayList, paths);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        FakeWindow window;
        window.ready = false;
        OpenRequests requests(window.Actions());
        for (const QByteArray& path : paths) requests.Open(path);
        window.ready = true;
        QTRY_COMPARE(window.boxes.size(), 1);
        // QTRY_COMPARE stops at the first box, so this wait lets a wrongly split second one appear
        // before the count is checked again.
        QTest::qWait(150);
        QCOMPARE(window.boxes.size(), 1);
        QCOMPARE(window.boxes.front().first, text);
        QCOMPARE(window.boxes.front().second.split(QLatin1Char('\n')), lines);
        // Every request was tried, the good ones too, before the box.
        QCOMPARE(window.events.size(), paths.size() + 1);
        QVERIFY(window.events.last().startsWith(QStringLiteral("box ")));
    }

    // A refusal comes with its text ready made and is boxed like a single failed open, under the
    // same heading.
    void ARefusedRequestIsReportedInItsTurn() {
        FakeWindow window;
        OpenRequests requests(window.Actions());
        requests.Refuse(
            QStringLiteral("https://example.org/s.rpn is not a file on this computer."));
        QTRY_COMPARE(window.boxes.size(), 1);
        QCOMPARE(window.boxes.front().first, QStringLiteral("File Error"));
        QVERIFY(window.boxes.front().second.startsWith(QStringLiteral("https://example.org")));
    }

    void WhatArrivesWhileTheBoxIsOpenGetsTheNextRound() {
        FakeWindow window;
        OpenRequests requests(window.Actions());
        // Calls Open from within the report action, while the first round is still being reported.
        // The late failure must get a second box, and later.rpn is opened before that box appears.
        window.duringBox = [&] {
            requests.Open("missing-late");
            requests.Open("later.rpn");
        };
        requests.Open("missing-first");
        QTRY_COMPARE(window.boxes.size(), 2);
        QCOMPARE(window.events,
                 (QStringList{"open missing-first", "box File Error", "open missing-late",
                              "open later.rpn", "box File Error"}));
    }

    void AFloodIsBoundedAndTheBoxSaysWhatWasDropped() {
        FakeWindow window;
        window.ready = false;
        OpenRequests requests(window.Actions());
        for (int i = 1; i <= 10000; ++i) requests.Open("missing-" + QByteArray::number(i));
        // The earliest requests are kept and the later ones dropped. The texts below fix the
        // numbers: 100 waiting, and 10000 - 100 = 9900 dropped.
        QCOMPARE(requests.Waiting(), OpenRequests::kMaxWaiting);
        QCOMPARE(requests.Dropped(), 10000 - OpenRequests::kMaxWaiting);
        window.ready = true;
        QTRY_COMPARE(window.boxes.size(), 1);
        QTest::qWait(150);
        QCOMPARE(window.boxes.size(), 1);
        QStringList expected;
        for (std::size_t i = 1; i <= OpenRequests::kMaxWaiting; ++i)
            expected << QStringLiteral("open missing-%1").arg(i);
        expected << QStringLiteral("box 100 files could not be opened.");
        QCOMPARE(window.events, expected);
        QVERIFY(window.boxes.front().second.contains(
            QStringLiteral("9900 more requests came while the calculator was busy and were not "
                           "carried out")));
        // Reporting the excess clears the count, so a later box does not report it again.
        QCOMPARE(requests.Dropped(), std::size_t{0});
    }

    void LongPathsAreBoundedByTheirBytes() {
        FakeWindow window;
        window.ready = false;
        OpenRequests requests(window.Actions());
        // Each path is 102,400 bytes. Ten of them, 1,024,000 bytes, are accepted and the eleventh
        // is not, well short of the 100 requests the count alone would allow.
        const QByteArray path(100 * 1024, 'x');
        for (int i = 0; i < 20; ++i) requests.Open(path);
        QCOMPARE(requests.Waiting(), std::size_t{10});
        QCOMPARE(requests.Dropped(), std::size_t{10});
    }
};

}  // namespace

// The window is faked, so no GUI application is needed, only an event loop for the waits.
QTEST_GUILESS_MAIN(OpenRequestsTest)
#include "open_requests_test.moc"
