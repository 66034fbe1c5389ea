#include "shell/keyboard_help_box.h"

#include <memory>

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "engine/key_table.h"

namespace rpn::shell {

QString KeyboardTableText() {
    QString rows;
    for (const rpn::KeyHelpLine& line : rpn::KeyboardHelpLines()) {
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromStdString(line.legend).toHtmlEscaped(),
                         QString::fromStdString(line.keys).toHtmlEscaped());
    }
    return QStringLiteral(
               "<p>Keys act when they are released. F, then a key, gives the "
               "function printed above the key.</p>"
               "<table cellspacing=\"2\" cellpadding=\"2\">"
               "<tr><th align=\"left\">Calculator</th><th align=\"left\">Keyboard</th>"
               "</tr>%1</table>")
        .arg(rows);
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
