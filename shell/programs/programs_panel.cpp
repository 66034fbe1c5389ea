/*
 * Shows one program's listing for editing, checks it as it is typed, and records, saves, runs and
 * steps it. The open program is the pair of its name and the text last read or saved; comparing
 * that text with the editor's tells whether there are unsaved changes. Edits restart a short timer
 * that leads to CheckNow, which refreshes the problems, the marks and the status line. Running and
 * stepping save first, because the session reads programs from the library and not from the
 * editor. When a go ends, the session's signal leads to FollowRun, which moves the cursor and the
 * mark to the next step.
 */
#include "shell/programs/programs_panel.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "engine/trail.h"
#include "persistence/program_library.h"
#include "shell/focus_frame.h"
#include "shell/programs/program_menu.h"
#include "shell/programs/program_session.h"
#include "shell/programs/trail_steps.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/trail_panel.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A pause in the typing long enough to read the listing again.
constexpr int kCheckDelayMilliseconds = 250;

}  // namespace

// ---- Editor -----------------------------------------------------------------

ListingEditor::ListingEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("programListing"));
    setAccessibleName(QTr("Program listing"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on, as everywhere else in the window: a step never holds one.
    setTabChangesFocus(true);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(QWidget::font().pointSizeF());
    setFont(font);
}

// Problems count lines from one. An empty result means the line has none, which the tooltip code
// takes as the sign to hide.
QString ListingEditor::ProblemOfLine(int line) const {
    for (const ProgramError& problem : problems_) {
        if (problem.line == static_cast<size_t>(line)) return FromUtf8(problem.reason);
    }
    return QString();
}

bool ListingEditor::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event comes from the viewport, so its position is already in the coordinates
        // cursorForPosition expects. Block numbers start at zero, hence the 1 added below.
        const QTextCursor under = cursorForPosition(help->pos());
        const QString problem = ProblemOfLine(under.blockNumber() + 1);
        if (problem.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), problem, viewport());
        }
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

// ---- Panel ------------------------------------------------------------------

ProgramsPanel::ProgramsPanel(CRPNDoc& document, CRPNView& faceplate, ProgramSession& session,
                             ProgramsPanelAsk ask, QWidget* parent)
    : QWidget(parent),
      document_(document),
      faceplate_(faceplate),
      session_(session),
      ask_(std::move(ask)),
      chooser_(new QComboBox(this)),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)),
      editor_(new ListingEditor(this)),
      status_(new QLabel(this)),
      // Access keys apart from the menu bar's (F, E, V, S, R, H, P).
      save_(new QPushButton(QTrContext("program", "S&ave"), this)),
      record_(new QPushButton(QTrContext("program", "Re&cord"), this)),
      run_(new QPushButton(QTrContext("program", "R&un"), this)),
      step_(new QPushButton(QTrContext("program", "S&tep"), this)),
      stop_(new QPushButton(QTrContext("program", "St&op"), this)),
      check_(new QTimer(this)),
      preferredWidth_(TrailPanelSetting::kDefaultWidth) {
    setObjectName(QStringLiteral("programsPanel"));
    setAccessibleName(QTr("Programs"));
    // The height hint is ignored, so the listing never forces the window to be taller; the width
    // is held between the two limits that follow.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    setMinimumWidth(TrailPanelSetting::kMinimumWidth);
    setMaximumWidth(TrailPanelSetting::kMaximumWidth);
    setAutoFillBackground(true);

    auto* heading = new QLabel(QTr("Programs"), this);
    // Only the weight is set, so the heading takes its family and size from the panel's font.
    QFont bold;
    bold.setBold(true);
    heading->setFont(bold);

    chooser_->setAccessibleName(QTr("Program"));
    // The list's width follows the minimum length and not the longest name, so a long program name
    // cannot widen the panel.
    chooser_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser_->setMinimumContentsLength(6);
    up_->setArrowType(Qt::UpArrow);
    up_->setAccessibleName(QTr("Move Up"));
    up_->setToolTip(QTr("Move up: an earlier Ctrl+digit"));
    down_->setArrowType(Qt::DownArrow);
    down_->setAccessibleName(QTr("Move Down"));
    down_->setToolTip(QTr("Move down: a later Ctrl+digit"));
    auto* chooserRow = new QHBoxLayout;
    chooserRow->setSpacing(2);
    chooserRow->addWidget(chooser_, 1);
    chooserRow->addWidget(up_);
    chooserRow->addWidget(down_);

    status_->setObjectName(QStringLiteral("programStatus"));
    status_->setWordWrap(true);
    // Names, steps and reasons are shown as they are written; as rich text a '<' in them could be
    // taken for markup.
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    record_->setCheckable(true);
    save_->setToolTip(QTr("Save the listing to the library"));
    record_->setToolTip(QTr("Add the keys then typed on the faceplate as steps"));
    run_->setToolTip(QTr("Run the program (R/S)"));
    step_->setToolTip(QTr("Do the next step (SST)"));
    stop_->setToolTip(QTr("Stop recording or the program"));
    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    buttons->addWidget(save_, 0, 0);
    buttons->addWidget(record_, 0, 1);
    buttons->addWidget(stop_, 0, 2);
    buttons->addWidget(run_, 1, 0);
    buttons->addWidget(step_, 1, 1);

    auto* column = new QVBoxLayout(this);
    // Room for the frame that shows the keyboard is here, as the trail's does.
    column->setContentsMargins(kFocusFrameWidth + 1, kFocusFrameWidth, kFocusFrameWidth,
                               kFocusFrameWidth);
    column->setSpacing(4);
    column->addWidget(heading);
    column->addLayout(chooserRow);
    column->addWidget(editor_, 1);
    column->addWidget(status_);
    column->addLayout(buttons);
    setFocusProxy(editor_);
    // Follows the rows of the grid above, so Stop comes before Run although it was created last.
    setTabOrder(chooser_, up_);
    setTabOrder(up_, down_);
    setTabOrder(down_, editor_);
    setTabOrder(editor_, save_);
    setTabOrder(save_, record_);
    setTabOrder(record_, stop_);
    setTabOrder(stop_, run_);
    setTabOrder(run_, step_);

    // Each edit starts the timer anew, so the listing is read once, 250 milliseconds after the
    // last change, and not at every key.
    check_->setSingleShot(true);
    check_->setInterval(kCheckDelayMilliseconds);
    connect(check_, &QTimer::timeout, this, &ProgramsPanel::CheckNow);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        // A marked line may no longer be the step the run does next.
        markedLine_ = 0;
        check_->start();
    });
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &ProgramsPanel::ShowStatus);
    // activated comes only from a choice by the user. The calls of setCurrentIndex in this class
    // therefore do not lead back into Choose.
    connect(chooser_, &QComboBox::activated, this, &ProgramsPanel::Choose);
    connect(up_, &QToolButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { MoveCurrent(1); });
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(record_, &QPushButton::clicked, this, [this] { Record(); });
    connect(run_, &QPushButton::clicked, this, [this] { Run(); });
    connect(step_, &QPushButton::clicked, this, [this] { Step(); });
    connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });
    // Recording works from the trail: each time the faceplate shows a new state, the lines added
    // since the last look are turned into steps.
    connect(&faceplate_, &CRPNView::StateShown, this, &ProgramsPanel::TakeRecordedKeys);
    connect(&session_, &ProgramSession::RunEnded, this, &ProgramsPanel::FollowRun);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        // Repaints only when the focus enters or leaves the panel, as moves within it leave the
        // frame as it is.
        if (isAncestorOf(from) != isAncestorOf(to)) update();
    });

    // The names must be in the list before the first of them can be opened.
    RefreshNames();
    if (chooser_->count() > 0) Open(chooser_->itemData(0).toString());
    EnableButtons();
    ShowStatus();
}

void ProgramsPanel::RefreshNames() {
    const QStringList names = session_.Names();
    // Emptying and refilling would otherwise signal index changes that nobody chose.
    const QSignalBlocker quiet(chooser_);
    chooser_->clear();
    for (int i = 0; i < names.size(); ++i) {
        const QString keys = ProgramShortcutText(i);
        // The text carries the shortcut, so the bare name is kept as the item's data; lookups
        // elsewhere in the class go by the data.
        chooser_->addItem(
            keys.isEmpty() ? names.at(i) : QStringLiteral("%1 (%2)").arg(names.at(i), keys),
            names.at(i));
    }
    // indexOf gives -1 when no program is open or the open one has gone from the library, and the
    // list then shows no choice.
    chooser_->setCurrentIndex(static_cast<int>(names.indexOf(name_)));
    EnableButtons();
}

void ProgramsPanel::Choose(int index) {
    const QString name = chooser_->itemData(index).toString();
    if (name == name_) return;
    // The list already shows the new name when the user declines to leave the changes, so it is
    // put back to the open one.
    if (!Open(name)) chooser_->setCurrentIndex(chooser_->findData(name_));
}

bool ProgramsPanel::HasUnsavedChanges() const {
    // By the text rather than the document's flag: a change typed and taken
    // back again leaves nothing to save.
    return !name_.isEmpty() && editor_->toPlainText() != savedText_;
}

// Asks before anything is changed, so a refusal leaves the panel as it was. Opening the program
// already open does not ask: it reads the file again and drops the edits. An unreadable file still
// opens, with an empty listing and the reason in the status line.
bool ProgramsPanel::Open(const QString& name) {
    if (name != name_ && HasUnsavedChanges() &&
        !ask_.ask(QTr("The listing of \"%1\" has changes that are not saved. "
                      "Leave them?")
                      .arg(name_))) {
        return false;
    }
    // Ends the recording while name_ is still the old program's, so that no later key is added to
    // the new listing.
    if (recording_) Stop();
    const ProgramText text = session_.Library().Read(name.toStdString());
    name_ = name;
    unreadable_ = !text.ok;
    {
        // Filling the editor is no edit; with its signals blocked the delayed check is not
        // started, and CheckNow is called below instead.
        const QSignalBlocker quiet(editor_);
        editor_->setPlainText(text.ok ? FromUtf8(text.text) : QString());
    }
    // Read back from the editor and not taken from the file, because the editor turns line ends
    // into '\n'. Compared with the raw text, a file with CR LF line ends would seem changed at
    // once.
    savedText_ = editor_->toPlainText();
    note_ = text.ok ? QString() : FromUtf8(text.message);
    // A program made since the last refresh is not in the list yet and could not be selected.
    if (chooser_->findData(name) < 0) RefreshNames();
    chooser_->setCurrentIndex(chooser_->findData(name));
    CheckNow();
    FollowRun();
    EnableButtons();
    return true;
}

void ProgramsPanel::CheckNow() {
    // The text is read here, so a check still due from earlier typing is not needed.
    check_->stop();
    problems_.clear();
    if (!name_.isEmpty()) {
        problems_ = ReadProgram(name_.toStdString(), editor_->toPlainText().toStdString()).errors;
    }
    editor_->SetProblems(problems_);
    ShowMarks();
    ShowStatus();
}

// setExtraSelections replaces the whole set, so the next-step mark and the problem underlines are
// built together each time. Line numbers from one become block numbers from zero; a line the
// listing no longer holds is passed over.
void ProgramsPanel::ShowMarks() {
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument& listing = *editor_->document();
    if (markedLine_ > 0) {
        const QTextBlock line = listing.findBlockByNumber(markedLine_ - 1);
        if (line.isValid()) {
            QTextEdit::ExtraSelection mark;
            // The cursor selects nothing: the full-width property colours the whole line by
            // itself. The underline further down has no such property and needs the line's text
            // selected.
            mark.cursor = QTextCursor(line);
            mark.format.setProperty(QTextFormat::FullWidthSelection, true);
            mark.format.setBackground(palette().color(QPalette::Highlight));
            mark.format.setForeground(palette().color(QPalette::HighlightedText));
            marks << mark;
        }
    }
    for (const ProgramError& problem : problems_) {
        const QTextBlock line = listing.findBlockByNumber(static_cast<int>(problem.line) - 1);
        if (!line.isValid()) continue;
        QTextEdit::ExtraSelection underline;
        underline.cursor = QTextCursor(line);
        underline.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        underline.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        underline.format.setUnderlineColor(Qt::red);
        underline.format.setToolTip(FromUtf8(problem.reason));
        marks << underline;
    }
    editor_->setExtraSelections(marks);
}

// One line of text for several states, the first that applies winning: no program, recording,
// problems, next step, and last the note of the latest action. An edit that brings in a problem
// therefore hides a note such as "Saved." until the listing reads again.
void ProgramsPanel::ShowStatus() {
    QString text;
    if (name_.isEmpty()) {
        text = QTr("No programs yet: Programs > New Program makes one.");
    } else if (recording_) {
        text = QTr("Recording: the faceplate's keys become steps. Stop ends.");
        if (!note_.isEmpty()) text += QLatin1Char('\n') + note_;
    } else if (!problems_.empty()) {
        // The problem of the line being edited, else the first.
        const int here = editor_->textCursor().blockNumber() + 1;
        const ProgramError* shown = &problems_.front();
        for (const ProgramError& problem : problems_) {
            if (problem.line == static_cast<size_t>(here)) shown = &problem;
        }
        text = FromUtf8(ProgramErrorText(*shown));
        if (problems_.size() > 1) {
            text +=
                QStringLiteral(" ") + QTrPlural("(%1 line does not read)", "(%1 lines do not read)",
                                                static_cast<qsizetype>(problems_.size()))
                                          .arg(problems_.size());
        }
    } else if (markedLine_ > 0) {
        const QString step = editor_->document()->findBlockByNumber(markedLine_ - 1).text();
        text = QTr("Next step: line %1, %2").arg(markedLine_).arg(step.trimmed());
    } else {
        text = note_;
    }
    status_->setText(text);
}

void ProgramsPanel::EnableButtons() {
    const bool any = !name_.isEmpty();
    editor_->setEnabled(any);
    save_->setEnabled(any);
    record_->setEnabled(any);
    run_->setEnabled(any);
    step_->setEnabled(any);
    // A click toggles the checkable button by itself, so it is set back to what recording_ says,
    // for instance after a recording is ended with Stop.
    record_->setChecked(recording_);
    const int at = chooser_->currentIndex();
    up_->setEnabled(at > 0);
    // With three programs, place 2 allows only a move up, as 3 < 3 fails; place -1, no choice,
    // allows neither. Stop is not touched here, so a run can be ended whatever is open.
    down_->setEnabled(at >= 0 && at + 1 < chooser_->count());
}

bool ProgramsPanel::Save() {
    if (name_.isEmpty()) return false;
    // The last edit may be less than the typing delay old, and problems_ would then belong to an
    // earlier text.
    CheckNow();
    if (!problems_.empty()) {
        QApplication::beep();
        ask_.tell(QTr("The program \"%1\" was not saved.").arg(name_),
                  QTr("%1: correct the underlined lines first.")
                      .arg(FromUtf8(ProgramErrorText(problems_.front()))));
        return false;
    }
    // The listing opened empty because the file could not be read, so writing it would replace
    // contents the user has not seen here.
    if (unreadable_ && !ask_.ask(QTr("The file of \"%1\" could not be read. Replace it with this "
                                     "listing?")
                                     .arg(name_))) {
        return false;
    }
    const std::string error =
        session_.Library().Write(name_.toStdString(), editor_->toPlainText().toStdString());
    if (!error.empty()) {
        ask_.tell(QTr("The program \"%1\" was not saved.").arg(name_), FromUtf8(error));
        return false;
    }
    unreadable_ = false;
    // Updated only after a successful write; when a save fails the listing still counts as
    // changed, and leaving it asks.
    savedText_ = editor_->toPlainText();
    note_ = QTr("Saved.");
    ShowStatus();
    emit ProgramsChanged();
    return true;
}

bool ProgramsPanel::SaveIfChanged() {
    // An unreadable file goes through Save even when nothing was typed, since a run would fail to
    // read it too. An unchanged listing is not checked here; if it does not read, the session
    // reports that when it loads the program.
    if (!HasUnsavedChanges() && !unreadable_) return true;
    return Save();
}

void ProgramsPanel::Record() {
    if (recording_) {
        Stop();
        return;
    }
    if (name_.isEmpty()) return;
    const Trail& trail = document_.GetTrail();
    recording_ = true;
    // The counts at the start mark where the recording begins, so lines already in the trail are
    // not taken as steps.
    recordedAdded_ = trail.AddedCount();
    recordedCleared_ = trail.ClearCount();
    note_.clear();
    EnableButtons();
    ShowStatus();
    // The keys are the faceplate's.
    faceplate_.setFocus(Qt::OtherFocusReason);
}

void ProgramsPanel::TakeRecordedKeys() {
    if (!recording_) return;
    const Trail& trail = document_.GetTrail();
    if (trail.ClearCount() != recordedCleared_) {
        // Cleared since: only the lines after the clear are new.
        recordedCleared_ = trail.ClearCount();
        // Sets the mark to just before the lines now in the trail: with 42 added in all and 2
        // there, it becomes 40 and the next lines find 2 fresh ones. The min keeps the unsigned
        // difference from wrapping below zero.
        recordedAdded_ = trail.AddedCount() - std::min<uint64_t>(trail.AddedCount(), trail.Size());
    }
    // No more lines can be read than the trail holds, so the start index below cannot wrap. With
    // 10 seen, 13 added and 100 held, 3 are fresh and the loop reads 97 to 99.
    const uint64_t fresh = std::min<uint64_t>(trail.AddedCount() - recordedAdded_, trail.Size());
    // Moved on before the lines are converted, so one that gives no step is reported once and not
    // tried again at the next state.
    recordedAdded_ = trail.AddedCount();
    if (fresh == 0) return;
    std::vector<std::string> steps;
    for (size_t i = trail.Size() - static_cast<size_t>(fresh); i < trail.Size(); ++i) {
        // Converted line by line, so that one which cannot become a step does not cost the others
        // their steps.
        const TrailSteps made = StepsOfTrailOperations({trail[i].operation});
        if (!made.problem.empty()) {
            // Undo, a recalled value, a loaded file: what they did is no step,
            // and the listing may want mending by hand.
            note_ = QTr("Not recorded: %1.").arg(FromUtf8(made.problem));
            QApplication::beep();
            continue;
        }
        steps.insert(steps.end(), made.steps.begin(), made.steps.end());
    }
    if (!steps.empty()) {
        // A cursor of its own puts the steps at the end of the listing wherever the user's cursor
        // stands; that one is moved there afterwards.
        QTextCursor end(editor_->document());
        end.movePosition(QTextCursor::End);
        QString text = FromUtf8(StepsText(steps));
        const QString listing = editor_->toPlainText();
        // Without this a listing ending in an unfinished line would have the first new step joined
        // to it, and the two would read as one.
        if (!listing.isEmpty() && !listing.endsWith(QLatin1Char('\n'))) {
            text.prepend(QLatin1Char('\n'));
        }
        end.insertText(text);
        editor_->setTextCursor(end);
        editor_->ensureCursorVisible();
    }
    ShowStatus();
}

// Ends one thing at a time, recording before a run. Open, Run and Step call it only while
// recording, so from there it returns in this first branch and leaves the session's run alone.
void ProgramsPanel::Stop() {
    if (recording_) {
        recording_ = false;
        note_ = QTr("Recording stopped.");
        EnableButtons();
        ShowStatus();
        return;
    }
    if (session_.Busy()) {
        // The go does not end here but in a later slice; RunEnded then brings the panel up to date
        // through FollowRun.
        session_.RunStop();
        return;
    }
    if (session_.Paused()) session_.Abandon();
    FollowRun();
}

void ProgramsPanel::Run() {
    if (name_.isEmpty()) return;
    // Ended before saving, so that what the program itself adds to the trail is not recorded into
    // its own listing.
    if (recording_) Stop();
    if (!SaveIfChanged()) return;
    session_.Run(name_);
}

void ProgramsPanel::Step() {
    if (name_.isEmpty()) return;
    if (recording_) Stop();
    if (!SaveIfChanged()) return;
    // While a run is paused the session goes on with that run and not with the open program, which
    // may be another.
    session_.StepProgram(name_);
}

void ProgramsPanel::FollowRun() {
    const std::optional<ProgramSession::NextPlace> next = session_.NextLine();
    // Line numbers come from the program as it was loaded, so they fit the editor only when the
    // same program is open with no unsaved changes. Otherwise the line is 0, which stands for no
    // mark.
    const int line = next && !HasUnsavedChanges() && FromUtf8(next->program) == name_
                         ? static_cast<int>(next->line)
                         : 0;
    // Set before the cursor moves, because that move calls ShowStatus, which reads it.
    markedLine_ = line;
    if (line > 0) {
        QTextCursor at(editor_->document()->findBlockByNumber(line - 1));
        editor_->setTextCursor(at);
        editor_->ensureCursorVisible();
    }
    ShowMarks();
    ShowStatus();
}

void ProgramsPanel::MoveCurrent(int by) {
    if (name_.isEmpty() || !session_.MoveProgram(name_, by)) return;
    // A move changes the shortcuts of the programs it passes as well, and these are part of the
    // list's texts, so the whole list is built again.
    RefreshNames();
    emit ProgramsChanged();
}

void ProgramsPanel::keyPressEvent(QKeyEvent* event) {
    // Keys the editor, the list and the buttons left alone come here.
    if (event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Escape goes back to the faceplate only when pressed alone; the keypad flag is masked
        // out, as it says where a key sits and is no modifier held down.
        faceplate_.setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProgramsPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The frame is drawn when the panel or a widget inside it has the focus; the column's margins
    // keep its room free.
    if (!isAncestorOf(QApplication::focusWidget())) return;
    QPainter painter(this);
    DrawFocusFrame(painter, rect());
}

void ProgramsPanel::SetPreferredWidth(int width) {
    preferredWidth_ =
        std::clamp(width, TrailPanelSetting::kMinimumWidth, TrailPanelSetting::kMaximumWidth);
    // Tells the layout that sizeHint has changed; without it the new width would not be asked for.
    updateGeometry();
}

QSize ProgramsPanel::sizeHint() const { return {preferredWidth_, QWidget::sizeHint().height()}; }

void ProgramsPanel::resizeEvent(QResizeEvent* event) {
    // Remembers the width the visible panel is given, so sizeHint asks for it again. A size set
    // while the panel is hidden does not replace it.
    if (isVisible()) preferredWidth_ = width();
    QWidget::resizeEvent(event);
}

void ProgramsPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Programs may have come or gone in the folder since it last showed.
    RefreshNames();
    // Only a panel with nothing open takes the first program; a listing already open, perhaps with
    // unsaved changes, is left as it is.
    if (name_.isEmpty() && chooser_->count() > 0) Open(chooser_->itemData(0).toString());
}

}  // namespace rpn::shell
