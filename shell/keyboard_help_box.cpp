#include "shell/keyboard_help_box.h"

#include <memory>
#include <span>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "engine/key_table.h"
#include "shell/menu_layout.h"

namespace rpn::shell {

namespace {

QString Cells(const rpn::KeyTableRow* row) {
    if (!row) return QStringLiteral("<td></td><td></td><td></td>");
    const auto cell = [](const std::string& text) {
        return QString::fromStdString(text).toHtmlEscaped();
    };
    return QStringLiteral("<td><b>%1</b></td><td>%2</td><td>%3</td>")
        .arg(cell(row->legend), cell(rpn::MainKeyWords(*row)), cell(row->shiftedLegend));
}

// The keys outside the keypad, from the accelerator table that binds them.
QString ShortcutTable() {
    QString rows;
    for (const ShortcutHelpRow& row : AcceleratorHelpRows()) {
        rows += QStringLiteral("<tr><td style=\"white-space:pre\"><b>%1</b></td><td>%2</td></tr>")
                    .arg(row.keys.toHtmlEscaped(), row.does.toHtmlEscaped());
    }
    return QStringLiteral(
               "<p>Keys with Ctrl, Alt or Shift:</p>"
               "<table cellspacing=\"2\" cellpadding=\"2\">%1</table>")
        .arg(rows);
}

}  // namespace

QString KeyboardTableText() {
    // Two halves side by side keep the box within a small screen's height.
    const std::span<const rpn::KeyTableRow> table = rpn::KeyTable();
    const size_t half = (table.size() + 1) / 2;
    const QString heading = QStringLiteral(
        "<th align=\"left\">Calculator</th><th align=\"left\">Keyboard</th>"
        "<th align=\"left\">After&nbsp;F</th>");
    QString rows;
    for (size_t i = 0; i < half; ++i) {
        const rpn::KeyTableRow* right = half + i < table.size() ? &table[half + i] : nullptr;
        rows += QStringLiteral("<tr>%1<td width=\"24\"></td>%2</tr>")
                    .arg(Cells(&table[i]), Cells(right));
    }
    return QStringLiteral(
               "<p>Keys act when they are released, by the character they type: "
               "Shift+8 typing * multiplies. F, then the same key, gives the "
               "function printed above the key. The numeric pad's digits, point "
               "and operators work as well.</p>"
               "<table cellspacing=\"2\" cellpadding=\"2\">"
               "<tr>%1<td></td>%1</tr>%2</table>%3")
        .arg(heading, rows, ShortcutTable());
}

QMessageBox* MakeKeyboardHelpBox(QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Keyboard"),
                                KeyboardTableText(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::RichText);
    return box;
}

void ShowKeyboardHelp(QWidget* parent) {
    const std::unique_ptr<QMessageBox> box(MakeKeyboardHelpBox(parent));
    box->exec();
}

}  // namespace rpn::shell
