/*
 * Drives one program runner from the event loop and keeps the window's input in step with it. A
 * start or resume goes through BeginGo, which installs an application-wide event filter and starts
 * a timer; each timeout runs a slice, and the first outcome other than running goes to EndGo. A
 * single step skips the timer but ends in EndGo too, so redrawing, messages, waiting commands and
 * the RunEnded signal are handled alike. The loaded programs are shared by the runs and must
 * outlive a paused one, and the interrupt flag is the one way Escape and R/S reach a go.
 */
#include "shell/programs/program_session.h"

#include <limits>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include "engine/display_reading.h"
#include "engine/program/program_reader.h"
#include "shell/accessibility/view_accessibility.h"
#include "shell/programs/program_menu.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

constexpr const char* kOrderSection = "Programs";
constexpr const char* kOrderName = "Order";

// Steps between two looks at the clock: well under a millisecond of work.
constexpr uint64_t kStepsBetweenClockReads = 2048;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The runner gets a lookup that calls back into this object and the address of interrupt_. The
// members these use, library_, loaded_ and interrupt_, are declared before runner_ and so are
// built before it and destroyed after it; keep that order.
ProgramSession::ProgramSession(CRPNDoc& document, CRPNView& keys, ProgramLibrary library,
                               QObject* parent)
    : QObject(parent),
      document_(document),
      keys_(keys),
      library_(std::move(library)),
      runner_(
          document,
          RunSettings{
              .lookup = [this](std::string_view name) { return Load(std::string(name), nullptr); },
              // Escape ends a runaway program here; a budget would only
              // stop long honest ones.
              .maxSteps = std::numeric_limits<uint64_t>::max(),
              .interrupt = &interrupt_,
              .history = &document.History(),
          }),
      timer_(new QTimer(this)) {
    // The menu's order outlasts the run, so that a program keeps its
    // shortcut when one made later sorts before it. '/' joins the names,
    // as no name holds one.
    const Text kept = document.GetProfile().GetProfileString(kOrderSection, kOrderName);
    // SkipEmptyParts makes an unset order an empty list rather than a list with one empty name.
    order_ = QString::fromStdU16String(kept).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An interval of zero fires whenever the event loop has dealt with its waiting events, so
    // slices follow each other closely but input gets in between.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &ProgramSession::RunSlice);
}

ProgramSession::~ProgramSession() {
    qApp->removeEventFilter(this);
    runner_.Abandon();
}

// Also brings order_ up to date, which MoveProgram relies on. With the order B, A and the folders
// holding A, B, C it returns B, A, C and writes that to the profile; an unchanged order is not
// written again.
QStringList ProgramSession::Names() {
    QStringList names;
    for (const ProgramEntry& entry : library_.List()) names << FromUtf8(entry.name);
    const QStringList arranged = ArrangedNames(order_, names);
    if (arranged != order_) {
        order_ = arranged;
        document_.GetProfile().WriteProfileString(kOrderSection, kOrderName,
                                                  order_.join(QLatin1Char('/')).toStdU16String());
    }
    return order_;
}

bool ProgramSession::MoveProgram(const QString& name, int by) {
    const qsizetype from = order_.indexOf(name);
    const qsizetype to = from + by;
    // indexOf gives -1 for an unknown name. With three programs, moving the last one by 1 asks for
    // place 3, which does not exist, so nothing is changed or written.
    if (from < 0 || to < 0 || to >= order_.size()) return false;
    order_.move(from, to);
    document_.GetProfile().WriteProfileString(kOrderSection, kOrderName,
                                              order_.join(QLatin1Char('/')).toStdU16String());
    return true;
}

std::optional<ProgramSession::NextPlace> ProgramSession::NextLine() const {
    if (!Paused()) return std::nullopt;
    const std::optional<ProgramPlace> place = runner_.NextStep();
    // A run paused at a program's end has a step equal to the number of steps, which must not be
    // used as an index.
    if (!place || !place->program || place->step >= place->program->steps.size()) {
        return std::nullopt;
    }
    const ProgramStep& step = place->program->steps[place->step];
    return NextPlace{place->program->name, step.line, step.text};
}

// Looks among the loaded programs first, so a program called many times in a run is read once. The
// returned pointer stays good until loaded_ is cleared, since each program has its own allocation.
// A failure is not remembered, and `problem` may be null, as it is when the runner looks a name
// up.
const Program* ProgramSession::Load(const std::string& name, std::string* problem) {
    for (const std::unique_ptr<Program>& program : loaded_) {
        if (program->name == name) return program.get();
    }
    const ProgramText text = library_.Read(name);
    if (!text.ok) {
        if (problem) *problem = text.message;
        return nullptr;
    }
    ProgramReadResult read = ReadProgram(name, text.text);
    if (!read.program) {
        if (problem) {
            *problem = Fill(Tr("The program \"%1\" was refused: %2."),
                            {name, read.errors.empty() ? std::string(Tr("it cannot be read"))
                                                       : ProgramErrorText(read.errors.front())});
        }
        return nullptr;
    }
    loaded_.push_back(std::make_unique<Program>(std::move(*read.program)));
    return loaded_.back().get();
}

void ProgramSession::Run(const QString& name) {
    if (Busy()) {
        QApplication::beep();
        return;
    }
    // A run paused at a STOP may still use the programs it loaded.
    if (!Paused()) loaded_.clear();
    std::string problem;
    const std::string wanted = name.toStdString();
    const Program* program = Load(wanted, &problem);
    if (!program) {
        document_.ShowMessage(QTr("Program Error"), FromUtf8(problem));
        return;
    }
    // Set only once the program has loaded, so that a refused name does not become the one Step
    // falls back on.
    lastName_ = wanted;
    runner_.Start(*program);
    BeginGo();
}

void ProgramSession::RunStop() {
    if (Busy()) {
        // Only raises the flag. The go ends in a later slice, whose outcome takes it through EndGo
        // like any other ending.
        interrupt_ = true;
        return;
    }
    if (!runner_.Resume()) {
        QApplication::beep();
        return;
    }
    BeginGo();
}

void ProgramSession::Step() {
    if (Busy()) {
        QApplication::beep();
        return;
    }
    // With no paused run, a fresh one of the last program is started and its first step done at
    // once. The file is read again, so changes saved since the last run count.
    if (!Paused()) {
        if (lastName_.empty()) {
            QApplication::beep();
            return;
        }
        loaded_.clear();
        std::string problem;
        const Program* program = Load(lastName_, &problem);
        if (!program) {
            document_.ShowMessage(QTr("Program Error"), FromUtf8(problem));
            return;
        }
        runner_.Start(*program);
    }
    // Copied before the step is done: afterwards NextStep would give the following one, and what
    // EndGo sets off may clear the loaded programs.
    std::string stepText;
    if (const std::optional<ProgramPlace> place = runner_.NextStep();
        place && place->program && place->step < place->program->steps.size()) {
        stepText = place->program->steps[place->step].text;
    }
    interrupt_ = false;
    const RunOutcome outcome = runner_.StepOnce();
    // No timer or filter was set up for a single step; taking them away again does nothing, and
    // the rest of the ending is wanted.
    EndGo(outcome);
    if (!stepText.empty() && outcome.status != RunStatus::kFailed) {
        // After the display's own announcement, so this is the one heard last.
        accessibility::Announce(keys_, FromUtf8(stepText + ", " + SpokenReading(document_)));
    }
}

void ProgramSession::StepProgram(const QString& name) {
    // A paused run goes on with its own program whatever `name` says, so the name is taken only
    // when Step will start afresh.
    if (!Busy() && !Paused()) lastName_ = name.toStdString();
    Step();
}

void ProgramSession::Abandon() {
    if (!Busy() && !Paused()) return;
    runner_.Abandon();
    timer_->stop();
    qApp->removeEventFilter(this);
    document_.UpdateAllViews(nullptr);
    emit RunEnded();
}

void ProgramSession::WhenIdle(std::function<void()> command) {
    // A paused run counts as idle, so its state can be changed between two goes.
    if (!Busy()) {
        command();
        return;
    }
    waiting_.push_back(std::move(command));
}

void ProgramSession::BeginGo() {
    // Clears an interrupt left from before, which would otherwise end the new go at once.
    interrupt_ = false;
    qApp->installEventFilter(this);
    timer_->start();
}

// At least one batch of steps is run before the clock is read, so a slice can pass its 20
// milliseconds by as much as the last batch takes. Returning while the outcome is still running
// leaves the timer on, and the next timeout carries on.
void ProgramSession::RunSlice() {
    QElapsedTimer clock;
    clock.start();
    while (true) {
        const RunOutcome outcome = runner_.Run(kStepsBetweenClockReads);
        if (outcome.status != RunStatus::kRunning) {
            EndGo(outcome);
            return;
        }
        if (clock.elapsed() >= kSliceMilliseconds) return;
    }
}

void ProgramSession::EndGo(const RunOutcome& outcome) {
    // Timer and filter go first, so that no slice runs and no key is held back while the views are
    // drawn, a message is shown or waiting commands run.
    timer_->stop();
    qApp->removeEventFilter(this);
    interrupt_ = false;
    document_.UpdateAllViews(nullptr);
    switch (outcome.status) {
        case RunStatus::kFailed:
        case RunStatus::kOutOfSteps:
            document_.ShowMessage(QTr("Program Error"), FromUtf8(outcome.message));
            break;
        case RunStatus::kInterrupted:
            accessibility::Announce(keys_, QTr("Program interrupted"));
            break;
        default: break;
    }
    // Commands that waited run in the order they came, each seeing the
    // state the go left.
    std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (const std::function<void()>& command : waiting) command();
    // Comes last, so that listeners see the state after the waiting commands.
    emit RunEnded();
}

// Installed on the application, so keys are stopped whichever widget has the focus. Returning true
// ends the delivery. Modifier keys and auto-repeat are swallowed without a beep, so a held key
// sounds once.
bool ProgramSession::eventFilter(QObject* watched, QEvent* event) {
    if (!Busy()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken here, so that no accelerator fires; the press follows.
            event->accept();
            return true;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                interrupt_ = true;
            } else if (!key->isAutoRepeat() && key->key() != Qt::Key_Control &&
                       key->key() != Qt::Key_Shift && key->key() != Qt::Key_Alt &&
                       key->key() != Qt::Key_Meta) {
                QApplication::beep();
            }
            return true;
        }
        case QEvent::KeyRelease: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Only the faceplate's clicks are held back; others pass, so the Programs panel's Stop
            // button still works during a go.
            if (watched == &keys_) return true;
            break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rpn::shell
