// Time to write and read back a settings file whose profile holds one long
// text, through our INI format and through Qt's IniFormat, as the program does
// at exit and at the next start.
// Usage: rpn_settings_file_benchmark [CHARACTERS [mixed]]   Prints figures; not a test.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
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
    // QSettings keeps what it read of a file by the file's name; a copy is read afresh.
    const QString copy = dir.filePath(QStringLiteral("copy.conf"));
    QFile::copy(path, copy);
    start = std::chrono::steady_clock::now();
    bool same = false;
    {
        QSettings settings(copy, format);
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
    // The digits alone, as a loaded exponent brings them, or with every kind
    // of character the writer escapes or quotes.
    const bool mixed = argc > 2 && std::string_view(argv[2]) == "mixed";
    const QString pattern = mixed ? QStringLiteral("7777777,\"\\ é") : QStringLiteral("7");
    while (text.size() < characters) text += pattern;
    text.truncate(characters);
    std::printf("a profile holding a text of %ld %s characters\n", characters,
                mixed ? "mixed" : "digit");
    {
        // The reader and writer alone, without QSettings around them.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        auto start = std::chrono::steady_clock::now();
        const bool wrote = rpn::shell::WriteIniSettings(
            buffer, QSettings::SettingsMap{{QStringLiteral("ZoqRPN8/Exponent"), text}});
        const double write = SecondsSince(start);
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QSettings::SettingsMap map;
        start = std::chrono::steady_clock::now();
        const bool read = rpn::shell::ReadIniSettings(buffer, map);
        std::printf("%-10s write %8.3f s   read %8.3f s   %s\n", "codec", write,
                    SecondsSince(start),
                    wrote && read && map.value(QStringLiteral("ZoqRPN8/Exponent")) == text
                        ? "read back whole"
                        : "READ BACK DIFFERENT");
    }
    Measure("ours", rpn::shell::IniSettingsFormat(), text);
    Measure("IniFormat", QSettings::IniFormat, text);
    return 0;
}
