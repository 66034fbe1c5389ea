#pragma once
// Message boxes with an OK button, and yes-or-no questions. The functions are
// held by whoever shows messages, so tests can capture them (and answer them)
// instead of blocking on a modal box.

#include <functional>

#include <QString>
#include <QWidget>

namespace rpn::shell {

// `text` is the message as the user reads it first; `detail` (may be empty)
// says more, for example which file and why.
using MessageBoxFunction =
    std::function<void(QWidget* parent, const QString& text, const QString& detail)>;

// A modal QMessageBox with an OK button. The detail's lines become
// paragraphs; a line without spaces (a path) never wraps, so it shows whole
// and the box widens for it.
void ShowMessageBox(QWidget* parent, const QString& text, const QString& detail);

// The detail as the box shows it: rich text, a paragraph per line that is
// not empty.
QString MessageDetailHtml(const QString& detail);

// True when the user answered Yes to `text`.
using QuestionFunction = std::function<bool(QWidget* parent, const QString& text)>;

// A modal QMessageBox with Yes and No, No being the default.
bool AskQuestion(QWidget* parent, const QString& text);

}  // namespace rpn::shell
