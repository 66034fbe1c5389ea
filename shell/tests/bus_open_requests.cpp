// Sends Open requests to the calculator on the session bus, all at once as a
// desktop under load or a hostile neighbour would, and waits for the answers.
// Usage: bus_open_requests COUNT URI
// "%n" in URI becomes the request's number (1 to COUNT). Prints how many
// requests were answered and how many got an error; exits 0 when every one
// was answered without error.

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool number = false;
    const int count = arguments.size() == 3 ? arguments.at(1).toInt(&number) : 0;
    if (!number || count < 1) {
        std::fputs("usage: bus_open_requests COUNT URI\n", stderr);
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fputs("bus_open_requests: no session bus\n", stderr);
        return 1;
    }
    int answered = 0;
    int errors = 0;
    for (int i = 1; i <= count; ++i) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.zoqrpn.Calculator"), QStringLiteral("/org/zoqrpn/Calculator"),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"));
        QString uri = arguments.at(2);
        uri.replace(QStringLiteral("%n"), QString::number(i));
        call << QStringList{uri} << QVariantMap{};
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 60000), &app);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &app,
                         [&, count](QDBusPendingCallWatcher* done) {
                             if (done->isError()) {
                                 if (errors == 0) {
                                     std::fprintf(stderr, "bus_open_requests: %s\n",
                                                  qPrintable(done->error().message()));
                                 }
                                 ++errors;
                             }
                             done->deleteLater();
                             if (++answered == count) app.quit();
                         });
    }
    app.exec();
    std::printf("%d requests answered, %d with an error\n", answered, errors);
    return errors == 0 ? 0 : 1;
}
