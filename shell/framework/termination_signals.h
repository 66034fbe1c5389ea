#pragma once
// SIGTERM, SIGINT and SIGHUP (log-out, Ctrl+C in a terminal, a closed
// terminal) turned into a Qt signal on the user-interface thread, so the
// program can end through its ordinary exit path and keep its state.

#include <QObject>
#include <QSocketNotifier>

namespace rpn::shell {

class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; only one instance may exist at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or the handlers could not be set up; the program then
    // runs with the default behaviour of the signals.
    bool IsActive() const { return notifier_ != nullptr; }

signals:
    void TerminationRequested(int signalNumber);

private:
    void Drain();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace rpn::shell
