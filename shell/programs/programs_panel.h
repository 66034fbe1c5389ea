#pragma once
// The Programs panel, in the trail's place beside the faceplate: the library's
// programs in the menu's order (Move Up and Move Down change which one gets
// which Ctrl+digit), the chosen program's listing as plain text to edit, one
// step a line, and Save, Record, Run, Step and Stop.
//
// The listing is read as the engine reads a file each time it changes: a line
// that does not read is underlined, its reason in the line's tooltip and in
// the status line under the editor, and such a listing is neither saved nor
// run. The step a paused or stepped run does next has its line marked.
// Record turns the faceplate's keys into steps at the listing's end, through
// the trail lines they make, as Make Program turns them, until Stop.
// Keys typed in the listing are text; Escape gives the keyboard back to the
// faceplate.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include "engine/program/program_reader.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace rpn::shell {

class CRPNDoc;
class CRPNView;
class ProgramSession;

// The editor of a listing: its tooltips give the reason of an underlined line.
class ListingEditor final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ListingEditor(QWidget* parent = nullptr);
    // The reason of each line that does not read, by one-based line.
    void SetProblems(std::vector<ProgramError> problems) { problems_ = std::move(problems); }
    // "" when line `line` (one-based) reads.
    QString ProblemOfLine(int line) const;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    std::vector<ProgramError> problems_;
};

struct ProgramsPanelAsk {
    // A refusal or failure, for the user (a message box in the window).
    std::function<void(const QString& text, const QString& detail)> tell;
    // A yes-or-no question; true for Yes.
    std::function<bool(const QString& question)> ask;
};

class ProgramsPanel final : public QWidget {
    Q_OBJECT
public:
    // The document, the faceplate and the session outlive the panel.
    ProgramsPanel(CRPNDoc& document, CRPNView& faceplate, ProgramSession& session,
                  ProgramsPanelAsk ask, QWidget* parent = nullptr);

    // Shows the program `name` of the library in the editor. False when the
    // user keeps unsaved changes of the listing shown instead.
    bool Open(const QString& name);
    // The program shown; "" when the library has none.
    const QString& Current() const { return name_; }
    bool HasUnsavedChanges() const;

    // Writes the listing to the library; a listing that does not read is
    // refused, with its first bad line told. False when nothing was written.
    bool Save();
    // Starts keeping the faceplate's keys as steps, or (when recording)
    // stops, as Stop does.
    void Record();
    bool Recording() const { return recording_; }
    // Runs the program from its first step, saved first when it changed.
    void Run();
    // One step: of the paused run, or the first of this program.
    void Step();
    // Ends recording, interrupts a running program and ends a paused one.
    void Stop();
    // Moves the program shown `by` places in the menu's order.
    void MoveCurrent(int by);

    // Reads the listing again now rather than after the typing pauses.
    void CheckNow();
    // The one-based line marked as the next step; 0 when none.
    int MarkedLine() const { return markedLine_; }
    // The names in the chooser again, from the library, in the menu's order.
    void RefreshNames();

    ListingEditor& Editor() { return *editor_; }
    const QLabel& Status() const { return *status_; }
    QComboBox& Chooser() { return *chooser_; }

    // The width the window gives the panel, as the trail's.
    void SetPreferredWidth(int width);
    QSize sizeHint() const override;

signals:
    // The library's names or their order changed: the menu lists them again.
    void ProgramsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Whether the listing, changed or not yet in the library, was saved.
    bool SaveIfChanged();
    // The trail lines added since the last look, as steps at the listing's end.
    void TakeRecordedKeys();
    void FollowRun();
    void ShowMarks();
    void ShowStatus();
    void EnableButtons();
    void Choose(int index);

    CRPNDoc& document_;
    CRPNView& faceplate_;
    ProgramSession& session_;
    ProgramsPanelAsk ask_;
    QComboBox* chooser_;
    QToolButton* up_;
    QToolButton* down_;
    ListingEditor* editor_;
    QLabel* status_;
    QPushButton* save_;
    QPushButton* record_;
    QPushButton* run_;
    QPushButton* step_;
    QPushButton* stop_;
    QTimer* check_;

    QString name_;
    QString savedText_;  // the listing as read or last saved
    // The shown program's file could not be read: saving replaces it, asked.
    bool unreadable_ = false;
    std::vector<ProgramError> problems_;
    int markedLine_ = 0;
    bool recording_ = false;
    uint64_t recordedAdded_ = 0;
    uint64_t recordedCleared_ = 0;
    QString note_;  // the last thing done, for the status line
    int preferredWidth_;
};

}  // namespace rpn::shell
