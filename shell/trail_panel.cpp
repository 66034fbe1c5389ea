#include "shell/trail_panel.h"

#include <algorithm>
#include <optional>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QSettings>
#include <QStyledItemDelegate>

#include "engine/number_text.h"
#include "shell/framework/shown_text.h"
#include "engine/trail.h"
#include "engine/trail_presentation.h"
#include "shell/focus_frame.h"
#include "shell/keyboard_mapping.h"
#include "shell/rpn_doc.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

const QString kShownKey = QStringLiteral("Trail/Shown");
const QString kWidthKey = QStringLiteral("Trail/Width");

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

constexpr int kHeadingPadding = 4;

// A shown value about its decimal mark `point`: "12,345.5" -> "12,345" and
// ".5"; "-1.5e-30" -> "-1" and ".5e-30"; "7e+23", which has none, -> "7" and
// "e+23". Words ("infinity", "not a number") end where the integer digits
// end.
struct SplitValue {
    QString head;
    QString tail;
};

SplitValue SplitAtPoint(const QString& value, QChar point) {
    const bool number = !value.isEmpty() &&
                        (value[0].isDigit() ||
                         (value.size() > 1 && value[0] == QLatin1Char('-') && value[1].isDigit()));
    if (!number) return {value, {}};
    qsizetype at = value.indexOf(point);
    if (at < 0) at = value.indexOf(QLatin1Char('e'));
    if (at < 0) return {value, {}};
    return {value.left(at), value.mid(at)};
}

// The operation at the left and the value at the right of each row, as a
// printed tape lays them out: every value's point in one column, so that
// magnitudes compare at a glance. Where room is short the operation gives way
// from its start, keeping the operator that ends it in sight.
class TrailLineDelegate final : public QStyledItemDelegate {
public:
    TrailLineDelegate(const TrailModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {
        // Rows that drop off the top leave the column as wide as it was, so
        // that adding a line costs the measure of that line alone.
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { MeasureRows(first, last); });
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { measuredFont_.reset(); });
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const SplitValue value = SplitAtPoint(index.data(TrailModel::kShownValueRole).toString(),
                                              model_.Numbers().DecimalChar());
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const QFontMetrics& metrics = option.fontMetrics;
        const int gap = metrics.averageCharWidth();
        QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        text.setRight(text.right() - gap / 2);
        const QString operation = index.data().toString();
        const RowLayout row = LayOut(text, option, value, operation);
        painter->save();
        painter->setPen(option.palette.color(
            (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(row.point, text.top(), text.right() + 1 - row.point, text.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, value.tail);
        painter->drawText(QRect(text.left(), text.top(), row.point - text.left(), text.height()),
                          Qt::AlignRight | Qt::AlignVCenter, value.head);
        const QRect left(text.left(), text.top(), row.valueLeft - gap - text.left(), text.height());
        if (left.width() > 0) {
            painter->drawText(left, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(operation, Qt::ElideLeft, left.width()));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the height: every row takes the list's width, however long
        // its text, so that no value runs past the panel's edge.
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    }

private:
    struct RowLayout {
        int point;      // where the value's point stands
        int valueLeft;  // where the value starts
    };

    // The value's point in the column shared by every row, unless that leaves
    // this row's operator no room: the value then ends at the right edge on
    // its own, and whatever room is left goes to the operation.
    RowLayout LayOut(const QRect& text, const QStyleOptionViewItem& option, const SplitValue& value,
                     const QString& operation) const {
        const QFontMetrics& metrics = option.fontMetrics;
        const int headWidth = metrics.horizontalAdvance(value.head);
        const int column = text.right() + 1 - TailWidth(option.font);
        const QString operatorWord = operation.section(QLatin1Char(' '), -1);
        const int operatorRoom =
            metrics.horizontalAdvance(operatorWord) + metrics.averageCharWidth();
        if (column - headWidth - operatorRoom >= text.left()) return {column, column - headWidth};
        const int point = text.right() + 1 - metrics.horizontalAdvance(value.tail);
        return {point, point - headWidth};
    }

    // The widest part after a point among the rows, in `font`.
    int TailWidth(const QFont& font) const {
        if (measuredFont_ != font) {
            measuredFont_ = font;
            tailWidth_ = 0;
            MeasureRows(0, model_.rowCount() - 1);
        }
        return tailWidth_;
    }

    void MeasureRows(int first, int last) const {
        if (!measuredFont_) return;
        const QFontMetrics metrics(*measuredFont_);
        for (int row = first; row <= last; ++row) {
            const QString shown = model_.index(row).data(TrailModel::kShownValueRole).toString();
            const QChar point = model_.Numbers().DecimalChar();
            tailWidth_ =
                std::max(tailWidth_, metrics.horizontalAdvance(SplitAtPoint(shown, point).tail));
        }
    }

    const TrailModel& model_;
    mutable std::optional<QFont> measuredFont_;
    mutable int tailWidth_ = 0;
};

}  // namespace

// ---- Model ------------------------------------------------------------------

TrailModel::TrailModel(CRPNDoc& document, QObject* parent)
    : QAbstractListModel(parent), document_(document) {
    // No rows yet: the trail's lines come in as new ones at the first Refresh.
    const Trail& trail = document_.GetTrail();
    seenAdded_ = trail.AddedCount() - trail.Size();
    seenCleared_ = trail.ClearCount();
    seenMark_ = Numbers().Mark();
}

const NumberPresentation& TrailModel::Numbers() const { return document_.Numbers(); }

int TrailModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

const TrailLine* TrailModel::LineAt(int row) const {
    const Trail& trail = document_.GetTrail();
    if (row < 0 || row >= rows_) return nullptr;
    const uint64_t number = seenAdded_ - static_cast<uint64_t>(rows_ - row);
    const uint64_t oldest = trail.AddedCount() - trail.Size();
    if (number < oldest || number >= trail.AddedCount()) return nullptr;
    return &trail[static_cast<size_t>(number - oldest)];
}

QVariant TrailModel::data(const QModelIndex& index, int role) const {
    const TrailLine* found = index.isValid() ? LineAt(index.row()) : nullptr;
    if (found == nullptr) return {};
    const TrailLine& line = *found;
    switch (role) {
        // Lines come from a file anyone may have written: nothing in one may
        // turn the text around.
        case Qt::DisplayRole:
            return WithVisibleControls(FromUtf8(Numbers().ShownOperation(line.operation)));
        case kShownValueRole: return FromUtf8(Numbers().Shown(TrailShownValue(line.value)));
        case Qt::ToolTipRole: return FromUtf8(Numbers().Shown(ShortestText(line.value)));
        case Qt::AccessibleTextRole: return FromUtf8(TrailLineReading(line));
        default: return {};
    }
}

void TrailModel::Refresh() {
    const Trail& trail = document_.GetTrail();
    const int size = static_cast<int>(trail.Size());
    const uint64_t added = trail.AddedCount() - seenAdded_;
    if (trail.ClearCount() != seenCleared_ || added > static_cast<uint64_t>(size) ||
        Numbers().Mark() != seenMark_) {
        beginResetModel();
        rows_ = size;
        seenAdded_ = trail.AddedCount();
        seenCleared_ = trail.ClearCount();
        seenMark_ = Numbers().Mark();
        endResetModel();
        return;
    }
    // The oldest lines that dropped off the ring, then the new ones.
    const int fresh = static_cast<int>(added);
    const int dropped = rows_ + fresh - size;
    if (dropped > 0) {
        beginRemoveRows(QModelIndex(), 0, dropped - 1);
        rows_ -= dropped;
        endRemoveRows();
    }
    if (fresh > 0) {
        beginInsertRows(QModelIndex(), rows_, rows_ + fresh - 1);
        rows_ += fresh;
        seenAdded_ = trail.AddedCount();
        endInsertRows();
    }
}

// ---- Setting ----------------------------------------------------------------

TrailPanelSetting::TrailPanelSetting(QSettings& settings) : settings_(settings) {
    shown_ = settings_.value(kShownKey).toString().trimmed() == QStringLiteral("true");
    bool ok = false;
    const int width = settings_.value(kWidthKey).toString().trimmed().toInt(&ok);
    if (ok) width_ = std::clamp(width, kMinimumWidth, kMaximumWidth);
}

void TrailPanelSetting::SetShown(bool shown) {
    shown_ = shown;
    settings_.setValue(kShownKey, shown);
    settings_.sync();
}

void TrailPanelSetting::SetWidth(int width) {
    width_ = std::clamp(width, kMinimumWidth, kMaximumWidth);
    settings_.setValue(kWidthKey, width_);
    settings_.sync();
}

// ---- Panel ------------------------------------------------------------------

TrailPanel::TrailPanel(CRPNDoc& document, std::function<bool(const QString&)> ask, QWidget* parent)
    : QListView(parent),
      document_(document),
      ask_(std::move(ask)),
      model_(document),
      heading_(new QLabel(QTr("Trail"), this)) {
    setObjectName(QStringLiteral("trail"));
    setAccessibleName(QTr("Trail"));
    setModel(&model_);
    setItemDelegate(new TrailLineDelegate(model_, this));
    // Only the weight is set, so the heading follows the list's font size.
    QFont bold;
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->setObjectName(QStringLiteral("trailHeading"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    setMinimumWidth(TrailPanelSetting::kMinimumWidth);
    setMaximumWidth(TrailPanelSetting::kMaximumWidth);
    // The focus frame is painted by the panel itself: the styles' own
    // frames hardly change with the focus.
    setFrameStyle(QFrame::NoFrame);
    // The heading is placed once the panel is shown: measuring its bold text
    // loads a font of its own, which a hidden panel would cost every start.
    connect(this, &QAbstractItemView::activated, this, [this] { RecallCurrent(); });
    connect(&model_, &QAbstractItemModel::rowsInserted, this, [this] { scrollToBottom(); });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { scrollToBottom(); });
    scrollToBottom();
}

void TrailPanel::Refresh() {
    // A panel shown from the start first appears with its heading alone: a
    // full trail's rows would cost the whole window's first picture several
    // milliseconds of laying out text. They follow at once after it.
    if (!filled_ && !isHidden() && !painted_) {
        fillAfterPaint_ = true;
        return;
    }
    filled_ = true;
    model_.Refresh();
}

void TrailPanel::SetPreferredWidth(int width) {
    preferredWidth_ =
        std::clamp(width, TrailPanelSetting::kMinimumWidth, TrailPanelSetting::kMaximumWidth);
    updateGeometry();
}

QSize TrailPanel::sizeHint() const { return {preferredWidth_, QListView::sizeHint().height()}; }

void TrailPanel::resizeEvent(QResizeEvent* event) {
    if (isVisible()) preferredWidth_ = width();
    QListView::resizeEvent(event);
    PlaceHeading();
}

QString TrailPanel::PlaceholderText() { return QTr("Results appear here"); }

void TrailPanel::showEvent(QShowEvent* event) {
    PlaceHeading();
    QListView::showEvent(event);
}

void TrailPanel::PlaceHeading() {
    if (isHidden()) return;
    // The heading and the list stand inside the focus frame, which the
    // panel paints around them.
    const int height = heading_->sizeHint().height() + kHeadingPadding;
    const QMargins margins(kFocusFrameWidth, kFocusFrameWidth + height, kFocusFrameWidth,
                           kFocusFrameWidth);
    if (viewportMargins() != margins) setViewportMargins(margins);
    const QRect inside = contentsRect().marginsRemoved(
        QMargins(kFocusFrameWidth, kFocusFrameWidth, kFocusFrameWidth, kFocusFrameWidth));
    heading_->setGeometry(inside.left() + kHeadingPadding, inside.top(),
                          std::max(0, inside.width() - 2 * kHeadingPadding), height);
}

void TrailPanel::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        PlaceHeading();
    }
}

void TrailPanel::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        if (fillAfterPaint_) {
            fillAfterPaint_ = false;
            QMetaObject::invokeMethod(
                this, [this] { Refresh(); }, Qt::QueuedConnection);
            return;
        }
    }
    if (model_.rowCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().averageCharWidth();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, PlaceholderText());
}

QModelIndexList TrailPanel::SelectedRows() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty() && currentIndex().isValid()) rows.append(currentIndex());
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return rows;
}

std::vector<std::string> TrailPanel::SelectedOperations() const {
    std::vector<std::string> operations;
    for (const QModelIndex& row : SelectedRows()) {
        if (const TrailLine* line = model_.LineAt(row.row())) operations.push_back(line->operation);
    }
    return operations;
}

void TrailPanel::RecallCurrent() {
    const TrailLine* line = model_.LineAt(currentIndex().row());
    if (line != nullptr) document_.OnRecallTrailValue(line->value);
}

void TrailPanel::CopyValues() {
    QString text;
    for (const QModelIndex& row : SelectedRows()) {
        if (const TrailLine* line = model_.LineAt(row.row())) {
            text += FromUtf8(model_.Numbers().CopyText(line->value)) + QLatin1Char('\n');
        }
    }
    if (text.isEmpty()) return;
    // One value alone goes without its line break, to paste into a field.
    if (text.count(QLatin1Char('\n')) == 1) text.chop(1);
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(text);
}

void TrailPanel::CopyLines() {
    QString text;
    for (const QModelIndex& row : SelectedRows()) {
        if (const TrailLine* line = model_.LineAt(row.row())) {
            // The trail file's form, its numbers as the panel shows them.
            const std::string cLine = TrailLineText(*line);
            const std::string operation = cLine.substr(0, cLine.rfind('\t'));
            text += FromUtf8(model_.Numbers().ShownOperation(operation) + '\t' +
                             model_.Numbers().CopyText(line->value)) +
                    QLatin1Char('\n');
        }
    }
    if (text.isEmpty()) return;
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(text);
}

void TrailPanel::ClearTrail() {
    if (document_.GetTrail().Empty()) return;
    if (ask_ && !ask_(QTr("Clear the whole trail? This cannot be undone."))) return;
    document_.ClearTrail();
}

bool TrailPanel::event(QEvent* event) {
    if (event->type() == QEvent::Paint) {
        const bool handled = QListView::event(event);
        PaintEdge();
        return handled;
    }
    // The window's Ctrl+C copies X; in the list it copies the selected lines.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            event->accept();
            return true;
        }
    }
    return QListView::event(event);
}

bool TrailPanel::ForFaceplate(const QKeyEvent& event) const {
    if (faceplate_ == nullptr || (event.modifiers() & Qt::AltModifier)) return false;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: return false;
        default: return KeyActionFor(event).kind != rpn::KeyActionKind::None;
    }
}

void TrailPanel::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyValues();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        RecallCurrent();
        return;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && faceplate_) {
        // Its release goes to the faceplate, which never saw the press and
        // so does not clear everything.
        faceplate_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ForFaceplate(*event)) {
        // With the focus moved first, the release comes to the faceplate as
        // well, and the key acts there once, as if typed there.
        faceplate_->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(faceplate_, event);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void TrailPanel::keyReleaseEvent(QKeyEvent* event) {
    // A release the window system still gave the list belongs with the
    // press sent on; the faceplate acts only on releases of presses it had.
    if (ForFaceplate(*event)) {
        QCoreApplication::sendEvent(faceplate_, event);
        event->accept();
        return;
    }
    QListView::keyReleaseEvent(event);
}

void TrailPanel::keyboardSearch(const QString&) {}

void TrailPanel::focusInEvent(QFocusEvent* event) {
    // A click picks its own line; coming back from a menu or another window
    // keeps the line the person was on.
    const Qt::FocusReason reason = event->reason();
    const bool entered = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
    const int rows = model_.rowCount();
    if (rows > 0 && (entered || !currentIndex().isValid())) {
        const QModelIndex newest = model_.index(rows - 1);
        selectionModel()->setCurrentIndex(newest, QItemSelectionModel::ClearAndSelect);
        scrollTo(newest);
    }
    QListView::focusInEvent(event);
    update();
    // Qt announces the list's own focus once this handler returns, after the
    // line's: the line must come again, after it, to be what is heard.
    if (QAccessible::isActive()) {
        QMetaObject::invokeMethod(
            this, [this] { AnnounceCurrentLine(); }, Qt::QueuedConnection);
    }
}

void TrailPanel::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    update();
}

void TrailPanel::AnnounceCurrentLine() {
    if (!hasFocus() || !currentIndex().isValid()) return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    focused.setChild(currentIndex().row());
    QAccessible::updateAccessibility(&focused);
}

void TrailPanel::SetHighContrast(bool on) {
    highContrast_ = on;
    if (!on) {
        setPalette(QPalette());
    } else {
        // The current line white on black: 21:1, where the standard look's
        // selection colours may give no more than 3.5:1.
        QPalette colours = palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            colours.setColor(group, QPalette::Base, Qt::white);
            colours.setColor(group, QPalette::AlternateBase, Qt::white);
            colours.setColor(group, QPalette::Window, Qt::white);
            colours.setColor(group, QPalette::Text, Qt::black);
            colours.setColor(group, QPalette::WindowText, Qt::black);
            colours.setColor(group, QPalette::Highlight, Qt::black);
            colours.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        setPalette(colours);
    }
    update();
    viewport()->update();
}

void TrailPanel::PaintEdge() {
    QPainter painter(this);
    const QRect edge = rect();
    if (hasFocus()) {
        DrawFocusFrame(painter, edge);
        return;
    }
    painter.fillRect(edge.adjusted(1, 1, -1, -1), palette().color(QPalette::Base));
    painter.setPen(palette().color(highContrast_ ? QPalette::Text : QPalette::Mid));
    painter.drawRect(edge.adjusted(0, 0, -1, -1));
}

void TrailPanel::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex under = indexAt(event->pos());
        if (under.isValid() && !selectionModel()->isSelected(under)) {
            selectionModel()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect);
        }
    }
    const bool any = !SelectedRows().isEmpty();
    QMenu menu(this);
    menu.addAction(QTr("&Recall"), this, [this] { RecallCurrent(); })
        ->setEnabled(currentIndex().isValid());
    menu.addAction(QTr("&Copy Value"), this, [this] { CopyValues(); })->setEnabled(any);
    menu.addAction(QTr("Copy &Lines"), this, [this] { CopyLines(); })->setEnabled(any);
    if (makeProgram_) {
        menu.addAction(QTr("&Make Program..."), this, [this] { makeProgram_(); })->setEnabled(any);
    }
    menu.addSeparator();
    menu.addAction(QTr("Cl&ear Trail..."), this, [this] { ClearTrail(); })
        ->setEnabled(model_.rowCount() > 0);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : viewport()->mapToGlobal(visualRect(currentIndex()).center());
    menu.exec(at);
}

}  // namespace rpn::shell
