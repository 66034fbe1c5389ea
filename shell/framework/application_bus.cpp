#include "shell/framework/application_bus.h"

#include <unistd.h>

#include <cstdlib>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include "shell/framework/qt_text.h"
#include "shell/framework/shown_text.h"

namespace rpn::shell {
namespace {

constexpr const char* kApplicationInterface = "org.freedesktop.Application";
// A running program answers at once; one that does not within this time is
// stuck, and this start goes on with a window of its own.
constexpr int kAnswerWaitMs = 5000;

QString Name() { return QString::fromLatin1(kApplicationBusName); }
QString ObjectPath() { return QString::fromLatin1(kApplicationObjectPath); }

// What the desktop hands a started program to raise its window without
// stealing the focus: the X11 startup notification id and the Wayland
// activation token.
QVariantMap PlatformData() {
    QVariantMap data;
    if (const QString id = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !id.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), id);
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(QStringLiteral("activation-token"), token);
    return data;
}

// Wayland's Qt raises a window with the token it finds in the environment.
void UseActivationToken(const QVariantMap& platformData) {
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    if (!token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

// The file's name as the URI's bytes spell it: %FF stays the byte FF, where
// QUrl::toLocalFile would make it U+FFFD.
QByteArray LocalPathBytes(const QUrl& url) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

// `path` made absolute against the current folder, byte for byte, without
// "." steps or doubled slashes, so that one file is listed under one name.
QByteArray AbsolutePathBytes(const QByteArray& path) {
    QByteArray whole = path;
    if (!path.startsWith('/')) {
        char* here = getcwd(nullptr, 0);
        if (here == nullptr) return path;
        whole = QByteArray(here) + '/' + path;
        std::free(here);
    }
    QByteArray absolute;
    for (const QByteArray& step : whole.split('/')) {
        if (step.isEmpty() || step == ".") continue;
        absolute += '/' + step;
    }
    return absolute.isEmpty() ? QByteArrayLiteral("/") : absolute;
}

}  // namespace

// The exported object. Its methods only pass the request on and return, so
// the caller's answer never waits for a message box.
class ApplicationInterface final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit ApplicationInterface(ApplicationBus& bus) : QObject(&bus), bus_(bus) {}

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData) {
        UseActivationToken(platformData);
        emit bus_.ActivateRequested();
    }

    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData) {
        UseActivationToken(platformData);
        // One state file makes the whole state: of several, the first is loaded.
        for (const QString& uri : uris) {
            const QUrl url(uri);
            if (!url.isLocalFile()) {
                emit bus_.OpenRefused(
                    QTr("%1 is not a file on this computer; the calculator was not changed.")
                        .arg(ShownFileName(uri)));
                return;
            }
            emit bus_.OpenRequested(LocalPathBytes(url));
            return;
        }
        emit bus_.ActivateRequested();
    }

    Q_SCRIPTABLE void ActivateAction(const QString& name, const QVariantList&, const QVariantMap&) {
        // The desktop entry declares no actions.
        sendErrorReply(QDBusError::InvalidArgs,
                       QTr("The calculator has no action named \"%1\".").arg(name));
    }

private:
    ApplicationBus& bus_;
};

ApplicationBus::ApplicationBus(QObject* parent) : QObject(parent) {}

ApplicationBus::~ApplicationBus() {
    if (!ownsName_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(ObjectPath());
    bus.unregisterService(Name());
}

ApplicationBus::Start ApplicationBus::Claim(const std::optional<QByteArray>& file,
                                            std::string& note) {
    note.clear();
    // A bus address naming a socket that is not there is no bus at all: the
    // window starts on its own without setting up Qt's bus connection.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.startsWith(QLatin1String("unix:path=")) && !address.contains(QLatin1Char(',')) &&
        !address.contains(QLatin1Char(';')) && !QFileInfo::exists(address.mid(10))) {
        return Start::kOwnWindow;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return Start::kOwnWindow;

    // The object is in place before the name, so a request that follows the
    // name at once finds it.
    auto* exported = new ApplicationInterface(*this);
    bus.registerObject(ObjectPath(), exported, QDBusConnection::ExportScriptableSlots);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(Name(), QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        ownsName_ = true;
        return Start::kOwnWindow;
    }
    bus.unregisterObject(ObjectPath());
    delete exported;
    if (!reply.isValid()) {
        note = rpn::Fill(rpn::Tr("the session bus refused the name %1 (%2); this window starts on "
                                 "its own"),
                         {Name().toStdString(), reply.error().message().toStdString()});
        return Start::kOwnWindow;
    }

    QDBusMessage call = QDBusMessage::createMethodCall(
        Name(), ObjectPath(), QString::fromLatin1(kApplicationInterface),
        file ? QStringLiteral("Open") : QStringLiteral("Activate"));
    if (file) {
        call << QStringList{QString::fromLatin1(
            "file://" + AbsolutePathBytes(*file).toPercentEncoding(QByteArrayLiteral("/")))};
    }
    call << PlatformData();
    const QDBusMessage answer = bus.call(call, QDBus::Block, kAnswerWaitMs);
    if (answer.type() == QDBusMessage::ReplyMessage) return Start::kHandedOver;
    note = rpn::Fill(rpn::Tr("the calculator already running did not answer (%1); this window "
                             "starts on its own"),
                     {answer.errorMessage().toStdString()});
    return Start::kOwnWindow;
}

}  // namespace rpn::shell

#include "application_bus.moc"
