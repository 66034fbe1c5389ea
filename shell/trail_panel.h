#pragma once
// The trail beside the faceplate: a list of the document's trail lines under
// a "Trail" heading, newest at the bottom, that follows new lines. Each row
// shows the operation and the value in the trail's own form, whatever the
// display's mode, with the window's decimal mark, the values' marks in one
// column; the whole value is in its
// tooltip, and a screen reader hears the row once, as "4 plus, 7". An empty
// list says where results will appear. Return or a double click brings a
// line's value back into X; Ctrl+C copies the selected values whole; a context
// menu offers Recall, Copy Value, Copy Lines, Make Program (where the window
// has programs) and Clear Trail. The calculator's
// keys typed in the list go to the faceplate, which takes the focus back, and
// Escape only gives the focus back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QListView>

#include "engine/number_format.h"

class QLabel;
class QSettings;

namespace rpn::shell {

class CRPNDoc;
}  // namespace rpn::shell

namespace rpn {
struct TrailLine;
}  // namespace rpn

namespace rpn::shell {

// The document's trail as rows, kept in step by Refresh.
class TrailModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TrailModel(CRPNDoc& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the operation; kShownValueRole: the value as shown;
    // ToolTipRole: the whole value; AccessibleTextRole: the line in words,
    // the one thing a screen reader says of the row.
    QVariant data(const QModelIndex& index, int role) const override;

    static constexpr int kShownValueRole = Qt::UserRole + 1;

    // The trail line of `row`; null for a row whose line has dropped off (only
    // while the view is being told so).
    const TrailLine* LineAt(int row) const;

    // Takes in lines added since the last call (and those that dropped off the
    // top), or the whole trail after a clear or a change of decimal mark.
    void Refresh();
    // The document's number presentation, which the rows are shown in.
    const NumberPresentation& Numbers() const;

private:
    CRPNDoc& document_;
    // Rows are numbered from the oldest line the view knows of: row r is the
    // line added as number seenAdded_ - rows_ + r, whatever the ring did
    // since, so that the rows stay right while the view is told of a change.
    int rows_ = 0;
    uint64_t seenAdded_ = 0;
    uint64_t seenCleared_ = 0;
    DecimalMark seenMark_ = DecimalMark::kPoint;
};

// Whether the panel is shown and its width, in a group of the settings file of
// its own, beside the profile.
class TrailPanelSetting {
public:
    static constexpr int kDefaultWidth = 220;
    static constexpr int kMinimumWidth = 120;
    static constexpr int kMaximumWidth = 1200;

    explicit TrailPanelSetting(QSettings& settings);  // `settings` outlives this
    bool Shown() const { return shown_; }
    int Width() const { return width_; }
    void SetShown(bool shown);
    void SetWidth(int width);

private:
    QSettings& settings_;
    bool shown_ = false;
    int width_ = kDefaultWidth;
};

class TrailPanel final : public QListView {
    Q_OBJECT
public:
    // `ask` puts a yes/no question (Clear Trail asks first); the document must
    // outlive the panel.
    TrailPanel(CRPNDoc& document, std::function<bool(const QString&)> ask,
               QWidget* parent = nullptr);

    TrailModel& Model() { return model_; }
    const QLabel& Heading() const { return *heading_; }
    static QString PlaceholderText();
    // The width the window gives the panel when it is shown: the kept one at
    // first, then whatever the person made it by widening the window.
    void SetPreferredWidth(int width);
    QSize sizeHint() const override;
    // After every change of the document: new lines, the shown values. A
    // panel that is to be shown at start takes its rows after its first
    // picture.
    void Refresh();

    // Where the calculator's keys and Escape send the focus (outlives the panel).
    void SetFaceplate(QWidget* faceplate) { faceplate_ = faceplate; }
    // Black on white, the current line white on black.
    void SetHighContrast(bool on);
    // Lines are found by their values, not by typing their first letters:
    // typed letters are the calculator's.
    void keyboardSearch(const QString& search) override;

    // The operations of the selected lines (the current one when none is
    // selected), oldest first.
    std::vector<std::string> SelectedOperations() const;
    // Adds Make Program... to the context menu, running `make`.
    void SetMakeProgram(std::function<void()> make) { makeProgram_ = std::move(make); }

    void RecallCurrent();
    void CopyValues();
    void CopyLines();
    void ClearTrail();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The newest line becomes the current one when the keyboard comes in,
    // so that Return and the arrows act on it at once.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QModelIndexList SelectedRows() const;
    // The heading sits in a margin above the rows, inside the list's frame.
    void PlaceHeading();
    // Whether `event` is a key of the calculator, for the faceplate.
    bool ForFaceplate(const QKeyEvent& event) const;
    // The screen reader hears the list first, then its current line.
    void AnnounceCurrentLine();
    // The edge around the lines: the focus frame while the list has the keyboard.
    void PaintEdge();

    CRPNDoc& document_;
    std::function<bool(const QString&)> ask_;
    TrailModel model_;
    QLabel* heading_;
    int preferredWidth_ = TrailPanelSetting::kDefaultWidth;
    QWidget* faceplate_ = nullptr;
    bool highContrast_ = false;
    std::function<void()> makeProgram_;
    // Whether the panel has been painted, has taken its rows, or waits for
    // its first picture to take them.
    bool painted_ = false;
    bool filled_ = false;
    bool fillAfterPaint_ = false;
};

}  // namespace rpn::shell
