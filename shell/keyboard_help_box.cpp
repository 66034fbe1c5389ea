#include "shell/keyboard_help_box.h"

#include <memory>
#include <string>

#include <QAccessible>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/key_table.h"
#include "shell/framework/shown_text.h"
#include "shell/menu_layout.h"
#include "shell/programs/program_menu.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {

namespace {

HelpCell Cell(const char* shown, const std::string& words) {
    const QString text = QString::fromUtf8(shown);
    const QString said = QString::fromStdString(words);
    return {text, said == text ? QString() : said};
}

HelpCell Cell(const std::string& shown, const std::string& words) {
    return Cell(shown.c_str(), words);
}

QStandardItem* Item(const HelpCell& cell) {
    auto* item = new QStandardItem(WithVisibleControls(cell.shown));
    item->setEditable(false);
    // Read in place of the text by Qt's accessible cell.
    if (!cell.words.isEmpty()) item->setData(cell.words, Qt::AccessibleTextRole);
    return item;
}

// Tells screen readers which cell is current, so that they read its row: Qt
// tells the table's focus but not the cell it starts on.
void TellCurrentCell(QTableView& table) {
    const QModelIndex current = table.currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !table.hasFocus()) return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&table);
    QAccessibleTableInterface* cells = accessible ? accessible->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell) return;
    QAccessibleEvent focused(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

// When the table takes the focus: its first row becomes current if none is,
// and the current cell is told, after Qt has told the table's own focus.
class FirstRowOnFocus final : public QObject {
public:
    explicit FirstRowOnFocus(QTableView* table) : QObject(table), table_(table) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        QTimer::singleShot(0, table_, [table = table_] {
            if (table->currentIndex().isValid()) {
                TellCurrentCell(*table);
            } else if (table->model()->rowCount() > 0) {
                table->selectRow(0);
            }
        });
        return false;
    }

private:
    QTableView* table_;  // the parent
};

}  // namespace

QList<KeyboardHelpRow> CalculatorKeyRows() {
    QList<KeyboardHelpRow> rows;
    for (const rpn::KeyTableRow& row : rpn::KeyTable()) {
        const std::string shiftedKeys =
            *row.shiftedLegend == '\0' ? std::string()
                                       : rpn::Fill(rpn::Tr("F then %1"), {rpn::MainKeyWords(row)});
        rows.append({Cell(row.legend, rpn::LegendWords(row)),
                     Cell(rpn::KeyWords(row), rpn::SpokenKeyWords(row)),
                     Cell(row.shiftedLegend, rpn::ShiftedLegendWords(row)),
                     Cell(shiftedKeys, rpn::SpokenShiftedKeyWords(row))});
    }
    return rows;
}

QList<KeyboardHelpRow> WindowKeyRows() {
    QList<KeyboardHelpRow> rows;
    for (const ShortcutHelpRow& row : AcceleratorHelpRows())
        rows.append(KeyboardHelpRow{{row.does, {}}, {row.keys, {}}, {}, {}});
    // Bound by the Programs menu's items, which follow the library.
    rows.append(KeyboardHelpRow{
        {QTr("Run the first nine programs of the Programs menu"), {}},
        {QTr("%1 to %2")
             .arg(ProgramShortcutText(0), ProgramShortcutText(kProgramShortcutCount - 1)),
         {}},
        {},
        {}});
    rows.append(KeyboardHelpRow{
        {QTr("Interrupt a running program"), {}}, {QTrContext("keyboard key", "Esc"), {}}, {}, {}});
    // The access keys of the Programs panel's buttons, while it shows.
    rows.append(KeyboardHelpRow{{QTr("In the Programs panel: Save, Record, Stop, Run, Step"), {}},
                                {QStringLiteral("Alt+A, Alt+C, Alt+O, Alt+U, Alt+T"), {}},
                                {},
                                {}});
    rows.append(KeyboardHelpRow{
        {QTr("From the trail or the Programs panel back to the faceplate"), {}},
        {QTrContext("keyboard key", "Esc"), {}},
        {},
        {}});
    return rows;
}

QStandardItemModel* MakeKeyboardHelpModel(const QList<KeyboardHelpRow>& rows) {
    auto* model = new QStandardItemModel(0, 4);
    model->setHorizontalHeaderLabels(
        {QTr("Key"), QTr("Keyboard"), QTr("After F"), QTr("Keyboard after F")});
    for (const KeyboardHelpRow& row : rows) {
        model->appendRow(
            {Item(row.key), Item(row.keyboard), Item(row.shifted), Item(row.shiftedKeyboard)});
    }
    return model;
}

QDialog* MakeKeyboardHelpBox(QWidget* parent, const QList<KeyboardHelpRow>& extraRows) {
    auto* box = new QDialog(parent);
    box->setWindowTitle(QTr("Keyboard"));
    auto* intro = new QLabel(
        QTr("Keys act when they are released, by the character they type: Shift+8 typing * "
            "multiplies. F, then the same key, gives the function printed above the key. A "
            "number typed after ENTER or CLX replaces X; after any other key it pushes X up."));
    intro->setWordWrap(true);

    auto* table = new QTableView;
    table->setObjectName(QStringLiteral("keyboardTable"));
    table->setAccessibleName(QTr("Keys"));
    QStandardItemModel* model = MakeKeyboardHelpModel(CalculatorKeyRows() + extraRows);
    model->setParent(table);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // Room for the four columns and ten rows; the rest scrolls.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    const int width = table->horizontalHeader()->length() + table->frameWidth() * 2 +
                      table->verticalScrollBar()->sizeHint().width();
    table->setMinimumSize(width, table->horizontalHeader()->height() + table->rowHeight(0) * 10);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(intro);
    layout->addWidget(table);
    layout->addWidget(buttons);
    box->adjustSize();
    table->setFocus();
    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentChanged, table,
                     [table] { TellCurrentCell(*table); });
    table->installEventFilter(new FirstRowOnFocus(table));
    return box;
}

void ShowKeyboardHelp(QWidget* parent) {
    // Made once and kept by the parent: with a screen reader running, Qt
    // holds the release of the key that closed the box until the reader has
    // seen it, then hands it to the box; a box deleted by then would leave
    // that key event to nobody, and it would never be freed.
    constexpr const char* kName = "keyboardHelp";
    auto* box = parent
                    ? parent->findChild<QDialog*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)
                    : nullptr;
    std::unique_ptr<QDialog> unowned;
    if (!box) {
        box = MakeKeyboardHelpBox(parent, WindowKeyRows());
        box->setObjectName(QLatin1String(kName));
        if (!parent) unowned.reset(box);
    }
    box->exec();
}

}  // namespace rpn::shell
