// The program's start and exit as far as its files go, with the largest files
// it meets: a state file of 16 MB (an entry text of eight million characters)
// loaded and the profile then written and read at the next start, and a
// profile file of 1 MiB, the most that is parsed, read and written back.
// Start: the profile read and the state restored (and the state file loaded).
// Exit: the state written into the profile and the profile saved.
// Usage: rpn_settings_file_benchmark   Prints figures; not a test.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "engine/calculator.h"
#include "persistence/saved_state.h"
#include "persistence/state_file.h"
#include "shell/framework/settings_profile.h"

namespace {

using rpn::shell::SettingsProfile;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the profile at `path` into `calc`, as the program's start does.
std::unique_ptr<SettingsProfile> Start(const QString& path, rpn::Calculator& calc) {
    auto profile = std::make_unique<SettingsProfile>(path);
    rpn::ReadSavedState(calc, *profile);
    return profile;
}

// Writes `calc` into the profile and saves it, as the program's exit does.
bool Exit(std::unique_ptr<SettingsProfile> profile, const rpn::Calculator& calc) {
    rpn::WriteSavedState(calc, *profile);
    return profile->Sync();
}

void Report(const char* what, double start, double exit, bool saved, const QString& path) {
    std::printf("%-38s start %8.3f s   exit %8.3f s   profile %8lld bytes%s\n", what, start, exit,
                static_cast<long long>(QFileInfo(path).size()), saved ? "" : "   NOT SAVED");
}

void StateFileLoaded(const QTemporaryDir& dir) {
    rpn::Calculator stored;
    stored.EntryMode = stored.ExpoMode = true;
    stored.Integer = u"6";
    stored.Exponent = rpn::Text(8'000'000, u'7') + u"12";
    const std::string stateFile = dir.filePath(QStringLiteral("long.rpn")).toStdString();
    if (!rpn::SaveStateFile(stateFile, stored)) {
        std::printf("the 16 MB state file could not be written\n");
        return;
    }
    const QString path = dir.filePath(QStringLiteral("after-state-file.conf"));

    rpn::Calculator calc;
    auto begin = std::chrono::steady_clock::now();
    auto profile = Start(path, calc);
    const bool loaded = static_cast<bool>(rpn::LoadStateFile(stateFile, calc));
    const double start = SecondsSince(begin);
    begin = std::chrono::steady_clock::now();
    const bool saved = Exit(std::move(profile), calc);
    Report(loaded ? "16 MB state file loaded" : "16 MB state file NOT LOADED", start,
           SecondsSince(begin), saved, path);

    rpn::Calculator next;
    begin = std::chrono::steady_clock::now();
    profile = Start(path, next);
    const double nextStart = SecondsSince(begin);
    begin = std::chrono::steady_clock::now();
    const bool savedAgain = Exit(std::move(profile), next);
    Report("  the next run", nextStart, SecondsSince(begin), savedAgain, path);
}

// A profile file of `bytes` bytes that ends in one long value made of
// `pattern`, after `head`.
void ProfileOfSize(const QTemporaryDir& dir, const char* what, qsizetype bytes,
                   const QByteArray& head, const QByteArray& pattern) {
    QByteArray text = head;
    while (text.size() < bytes - 1) text += pattern;
    text.truncate(bytes - 1);
    text += '\n';
    const QString path = dir.filePath(QString::fromLatin1(what) + QStringLiteral(".conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::printf("%s: the file could not be written\n", what);
        return;
    }
    file.close();

    rpn::Calculator calc;
    auto begin = std::chrono::steady_clock::now();
    auto profile = Start(path, calc);
    const double start = SecondsSince(begin);
    begin = std::chrono::steady_clock::now();
    const bool saved = Exit(std::move(profile), calc);
    Report(what, start, SecondsSince(begin), saved, path);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    StateFileLoaded(dir);
    constexpr qsizetype kMiB = qsizetype{1} << 20;
    // The long value in the state, whose texts are cut at the start, or in a
    // group the program keeps as it found it and so writes back at exit.
    const QByteArray state = "[ZoqRPN8]\nAngleMode=RAD\nExponent=";
    const QByteArray kept = "[Window]\nNote=";
    // Digits, as a loaded entry brings them, and characters the INI form escapes.
    ProfileOfSize(dir, "1 MiB profile, digits", kMiB, state, "7");
    ProfileOfSize(dir, "1 MiB profile, escaped characters", kMiB, state, "77,\"\\ \\x00e9");
    ProfileOfSize(dir, "1 MiB profile, a value kept", kMiB, kept, "7");
    ProfileOfSize(dir, "1 MiB profile, a kept value escaped", kMiB, kept, "77,\"\\ \\x00e9");
    ProfileOfSize(dir, "1 MiB + 1 byte profile (not parsed)", kMiB + 1, state, "7");
    return 0;
}
