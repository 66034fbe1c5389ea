#pragma once
// Shared set-up of the shell's QTest suites: Qt's offscreen platform, a
// temporary configuration folder of the suite's own, and a failure for any
// modal dialog that opens unexpectedly (a blocked test would hang instead).

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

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
    MessageBoxFunction Function() {
        return [this](QWidget*, const QString& text, const QString&) { texts.append(text); };
    }
};

}  // namespace rpn::shell::testing

#define RPN_SHELL_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char** argv) {                                                      \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                           \
        QTemporaryDir configDir;                                                           \
        qputenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit());                        \
        QApplication app(argc, argv);                                                      \
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path()); \
        rpn::shell::testing::ModalDialogGuard guard;                                       \
        app.installEventFilter(&guard);                                                    \
        TestClass test;                                                                    \
        return QTest::qExec(&test, argc, argv);                                            \
    }
