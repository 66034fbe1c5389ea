#pragma once
// Shared set-up of the shell's QTest suites: Qt's offscreen platform, a
// temporary configuration folder of the suite's own, and a failure for any
// modal dialog that opens unexpectedly (a blocked test would hang instead).

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "shell/framework/file_dialog.h"
#include "shell/framework/message_box.h"

namespace rpn::shell::testing {

class ModalDialogGuard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isModal()) {
                std::fprintf(stderr, "FAIL: unexpected modal dialog \"%s\"\n",
                             qPrintable(dialog->windowTitle()));
                std::abort();
            }
        }
        return false;
    }
};

// Messages the code under test would have shown.
struct MessageLog {
    QStringList texts;
    QStringList details;
    MessageBoxFunction Function() {
        return [this](QWidget*, const QString& text, const QString& detail) {
            texts.append(text);
            details.append(detail);
        };
    }
};

// The file dialogs the code under test opened, each answered with the next
// of `answers` (nullopt: Cancel); a dialog beyond the answers is cancelled.
struct FileDialogScript {
    std::deque<std::optional<QString>> answers;
    QList<FileDialogRequest> requests;
    FileDialogFunction Function() {
        return [this](QWidget*, const FileDialogRequest& request) -> std::optional<QString> {
            requests.append(request);
            if (answers.empty()) return std::nullopt;
            std::optional<QString> answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

// The yes-or-no questions asked, each answered with the next of `answers`
// (No once they run out).
struct QuestionScript {
    std::deque<bool> answers;
    QStringList texts;
    QuestionFunction Function() {
        return [this](QWidget*, const QString& text) {
            texts.append(text);
            if (answers.empty()) return false;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

}  // namespace rpn::shell::testing

namespace rpn::shell::testing {

// The offscreen platform, with the screens that `screensJson` describes in
// its configuration file's format (written into `dir`), or its one 800 x 600
// screen for an empty text.
inline QByteArray OffscreenPlatform(const QTemporaryDir& dir, const char* screensJson) {
    if (*screensJson == '\0') return "offscreen";
    const QString path = dir.filePath(QStringLiteral("offscreen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(screensJson) < 0) std::abort();
    file.close();
    return "offscreen:configfile=" + QFile::encodeName(path);
}

}  // namespace rpn::shell::testing

#define RPN_SHELL_TEST_MAIN_ON_SCREENS(TestClass, screensJson)                               \
    int main(int argc, char** argv) {                                                        \
        QTemporaryDir configDir;                                                             \
        qputenv("QT_QPA_PLATFORM",                                                           \
                rpn::shell::testing::OffscreenPlatform(configDir, screensJson));             \
        qputenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit());                          \
        /* The person's own programs stay out of the tests' menus. */                        \
        qputenv("XDG_DATA_HOME", configDir.path().toLocal8Bit());                            \
        QApplication app(argc, argv);                                                        \
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path()); \
        rpn::shell::testing::ModalDialogGuard guard;                                         \
        app.installEventFilter(&guard);                                                      \
        TestClass test;                                                                      \
        return QTest::qExec(&test, argc, argv);                                              \
    }

#define RPN_SHELL_TEST_MAIN(TestClass) RPN_SHELL_TEST_MAIN_ON_SCREENS(TestClass, "")
