#pragma once
// Requests from later starts and from the desktop (bring the window up, open
// a state file), carried out from the program's main event loop only. While
// a dialog, message box or menu is open they wait, and are carried out in
// the order they came once it has closed, so no request changes the state
// under a dialog that is about to use it. The failures of one round are
// reported together in one box, and a flood of requests is bounded: past the
// bound they are counted, said in that box, and not carried out.

#include <deque>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace rpn::shell {

class OpenRequests final : public QObject {
    Q_OBJECT
public:
    struct Actions {
        // Brings the window (and any box in front of it) up; nothing before
        // the window is first shown.
        std::function<void()> raise;
        // Opens one state file (its path as bytes); gives the failure's
        // detail, or nullopt when the file loaded.
        std::function<std::optional<QString>(const QByteArray& path)> open;
        // Shows a box and returns when it is closed.
        std::function<void(const QString& text, const QString& detail)> report;
        // False while requests must wait: the window is not shown yet, or a
        // dialog, box or menu is open.
        std::function<bool()> ready;
    };

    // At most this many requests, holding at most kMaxWaitingBytes of paths,
    // wait at a time.
    static constexpr std::size_t kMaxWaiting = 100;
    static constexpr qsizetype kMaxWaitingBytes = 1 << 20;
    // The failures a gathered box names one by one.
    static constexpr std::size_t kNamedFailures = 10;

    explicit OpenRequests(Actions actions, QObject* parent = nullptr);

    // Brings the window up at once, dialog or not.
    void Activate();
    void Open(const QByteArray& path);
    // A request that cannot be carried out (not a local file): reported in
    // its turn, with `detail` saying what and why.
    void Refuse(const QString& detail);
    // Carries out what waits as soon as it may; for the caller that made
    // `ready` true.
    void Schedule();

    // The waiting requests and the ones counted as not carried out, for tests.
    std::size_t Waiting() const { return waiting_.size(); }
    std::size_t Dropped() const { return dropped_; }

private:
    struct Request {
        QByteArray path;
        QString refusal;  // not empty: reported instead of opened
    };
    void Add(Request request);
    void RunRound();

    Actions actions_;
    std::deque<Request> waiting_;
    qsizetype waitingBytes_ = 0;
    std::size_t dropped_ = 0;
    bool running_ = false;
    QTimer timer_;
};

// The box of a round with more than one failure, or with requests dropped:
// "3 files could not be opened." and, one line each, the first failures'
// first lines, then how many more failed and how many were not carried out.
struct GatheredFailures {
    QString text;
    QString detail;
};
GatheredFailures GatherFailures(const std::vector<QString>& details, std::size_t dropped);

}  // namespace rpn::shell
