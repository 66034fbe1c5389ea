/*
 * Queues requests and works them off in rounds started by a timer, so Open and Refuse only store
 * and return. Both pass through Add, which counts what exceeds the bounds instead of storing it,
 * and then arms the timer. RunRound takes the whole queue once ready allows it, opens the paths in
 * turn and hands the collected failures to one report.
 */
#include "shell/open_requests.h"
#include "shell/framework/qt_text.h"

#include <utility>
#include <vector>

namespace rpn::shell {
namespace {

// How often waiting requests look again whether the dialog in the way has
// closed.
constexpr int kRetryMs = 100;

}  // namespace

OpenRequests::OpenRequests(Actions actions, QObject* parent)
    : QObject(parent), actions_(std::move(actions)) {
    // Single shot, because each round decides for itself whether another is due.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { RunRound(); });
}

void OpenRequests::Activate() {
    // Bringing the window up changes nothing under a dialog: it is done at
    // once, the dialog coming up with the window.
    if (actions_.raise) actions_.raise();
}

void OpenRequests::Open(const QByteArray& path) { Add({path, {}}); }

void OpenRequests::Refuse(const QString& detail) { Add({{}, detail}); }

void OpenRequests::Add(Request request) {
    // A QString holds two bytes per UTF-16 unit, so a refusal of 20 units counts as 40 bytes
    // against the same bound as the paths.
    const qsizetype bytes = request.path.size() + request.refusal.size() * 2;
    if (waiting_.size() >= kMaxWaiting || waitingBytes_ + bytes > kMaxWaitingBytes) {
        ++dropped_;
    } else {
        waitingBytes_ += bytes;
        waiting_.push_back(std::move(request));
    }
    Schedule();
}

void OpenRequests::Schedule() {
    // A delay of 0 runs the round when control is back in the event loop, so requests made in a
    // row share it. A timer already running, a retry included, is left alone.
    if (!timer_.isActive()) timer_.start(0);
}

void OpenRequests::RunRound() {
    // Opening or reporting may run an event loop of its own, in which the timer can fire again.
    // Nothing is lost by returning, as the outer round schedules another at its end.
    if (running_) return;
    if (waiting_.empty() && dropped_ == 0) return;
    if (actions_.ready && !actions_.ready()) {
        timer_.start(kRetryMs);
        return;
    }
    running_ = true;
    // The queue and the count are emptied before anything is opened, so requests arriving
    // meanwhile collect in a fresh queue and the loop's container stays unchanged.
    std::deque<Request> round = std::exchange(waiting_, {});
    waitingBytes_ = 0;
    const std::size_t dropped = std::exchange(dropped_, 0);
    if (actions_.raise) actions_.raise();

    std::vector<QString> failures;
    for (const Request& request : round) {
        if (!request.refusal.isEmpty()) {
            failures.push_back(request.refusal);
        } else if (actions_.open) {
            if (std::optional<QString> failure = actions_.open(request.path)) {
                failures.push_back(std::move(*failure));
            }
        }
    }
    round.clear();
    if (actions_.report) {
        // A lone failure keeps its full text; one failure together with dropped requests is
        // already gathered.
        if (failures.size() == 1 && dropped == 0) {
            actions_.report(QTr("File Error"), failures.front());
        } else if (!failures.empty() || dropped > 0) {
            const GatheredFailures box = GatherFailures(failures, dropped);
            actions_.report(box.text, box.detail);
        }
    }
    running_ = false;
    // What came while the box was open gets a round of its own.
    if (!waiting_.empty() || dropped_ > 0) Schedule();
}

GatheredFailures GatherFailures(const std::vector<QString>& details, std::size_t dropped) {
    GatheredFailures box;
    const auto failed = static_cast<qsizetype>(details.size());
    if (failed > 0) {
        box.text =
            QTrPlural("%1 file could not be opened.", "%1 files could not be opened.", failed)
                .arg(failed);
    } else {
        box.text = QTr("Some requests to open files were not carried out.");
    }
    QStringList lines;
    // With 12 failures, ten get a line each and the next line says "... and 2 more."
    for (std::size_t i = 0; i < details.size() && i < OpenRequests::kNamedFailures; ++i) {
        // A failure's first paragraph names the file and says what is wrong.
        lines << details[i].section(QStringLiteral("\n\n"), 0, 0).simplified();
    }
    if (details.size() > OpenRequests::kNamedFailures) {
        lines << QTr("... and %1 more.")
                     .arg(static_cast<qsizetype>(details.size() - OpenRequests::kNamedFailures));
    }
    if (dropped > 0) {
        const auto count = static_cast<qsizetype>(dropped);
        lines << QTrPlural(
                     "%1 more request came while the calculator was busy and was not "
                     "carried out; open those files again if you still want them.",
                     "%1 more requests came while the calculator was busy and were not "
                     "carried out; open those files again if you still want them.",
                     count)
                     .arg(count);
    }
    box.detail = lines.join(QLatin1Char('\n'));
    return box;
}

}  // namespace rpn::shell
