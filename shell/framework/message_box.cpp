#include "shell/framework/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/framework/shown_text.h"

namespace rpn::shell {

QString MessageDetailHtml(const QString& detail) {
    // A line without spaces (a path) is kept whole: Qt's wrapping would break
    // it after any "/", and the box would stay as narrow as its shortest piece.
    QString html;
    for (const QString& given : detail.split(QLatin1Char('\n'))) {
        if (given.isEmpty()) continue;
        // A file name quoted in the detail may hold marks that reorder text.
        const QString line = WithVisibleControls(given);
        html +=
            line.contains(QLatin1Char(' '))
                ? QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped())
                : QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(line.toHtmlEscaped());
    }
    return html;
}

void ShowMessageBox(QWidget* parent, const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    WithVisibleControls(text), QMessageBox::Ok, parent);
    if (!detail.isEmpty()) {
        box.setInformativeText(MessageDetailHtml(detail));
    }
    box.exec();
}

bool AskQuestion(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace rpn::shell
