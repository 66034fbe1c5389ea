#pragma once
// One calculator per desktop session, by the desktop's own convention: the
// first program owns the well-known name org.zoqrpn.Calculator on the session
// bus and answers org.freedesktop.Application at /org/zoqrpn/Calculator. A
// later start finds the name taken, hands its request to the owner (bring the
// window up, or open a state file there) and ends.

#include <optional>
#include <string>

#include <QObject>
#include <QByteArray>
#include <QString>

namespace rpn::shell {

inline constexpr const char* kApplicationBusName = "org.zoqrpn.Calculator";
inline constexpr const char* kApplicationObjectPath = "/org/zoqrpn/Calculator";

class ApplicationBus final : public QObject {
    Q_OBJECT
public:
    enum class Start {
        kOwnWindow,   // this process runs the window: it owns the name, or has no bus
        kHandedOver,  // the running program took the request: this one ends
    };

    explicit ApplicationBus(QObject* parent = nullptr);
    ~ApplicationBus() override;

    // Takes the name, or hands the request to the program that owns it:
    // Open with `file` (the path's bytes as the command line gave them, made
    // absolute here) as a percent-encoded file URI, or Activate. Waits at
    // most a few seconds for the answer. Without a session bus, or when the
    // owner does not answer, gives kOwnWindow; `note` then says in one line
    // why the request was not handed over ("" without a bus).
    Start Claim(const std::optional<QByteArray>& file, std::string& note);

    bool OwnsName() const { return ownsName_; }

signals:
    // Requests from other programs, emitted as they come; the receiver must
    // only note them and return, so the caller never waits on a box. The
    // path is the file's name as bytes: a name that is not UTF-8 opens too.
    void ActivateRequested();
    void OpenRequested(const QByteArray& path);
    // An Open of something that is not a file on this computer; `detail`
    // names it for the box.
    void OpenRefused(const QString& detail);

private:
    bool ownsName_ = false;
};

}  // namespace rpn::shell
