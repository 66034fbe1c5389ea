// Time to write and read back a settings file whose profile holds one long
// text, through our INI format and through Qt's IniFormat, as the program does
// at exit and at the next start.
// Usage: rpn_settings_file_benchmark [CHARACTERS]   Prints figures; not a test.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "shell/framework/ini_settings_format.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Measure(const char* name, QSettings::Format format, const QString& text) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RPN.conf"));
    auto start = std::chrono::steady_clock::now();
    {
        QSettings settings(path, format);
        settings.setValue(QStringLiteral("ZoqRPN8/Exponent"), text);
        settings.setValue(QStringLiteral("ZoqRPN8/RegX"), QStringLiteral("7.000000e+00"));
        settings.sync();
    }
    const double write = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    bool same = false;
    {
        QSettings settings(path, format);
        same = settings.value(QStringLiteral("ZoqRPN8/Exponent")).toString() == text;
    }
    const double read = SecondsSince(start);
    std::printf("%-10s write %8.3f s   read %8.3f s   %s\n", name, write, read,
                same ? "read back whole" : "READ BACK DIFFERENT");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long characters = argc > 1 ? std::atol(argv[1]) : 8'000'000;
    QString text;
    text.reserve(characters);
    while (text.size() < characters) text += QStringLiteral("7777777,\"\\ é");
    text.truncate(characters);
    std::printf("a profile holding a text of %ld characters\n", characters);
    Measure("ours", rpn::shell::IniSettingsFormat(), text);
    Measure("IniFormat", QSettings::IniFormat, text);
    return 0;
}
