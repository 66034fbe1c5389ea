#include "shell/framework/settings_profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "persistence/file_bytes.h"
#include "shell/framework/profile_location.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

// Far beyond the few kilobytes the program writes. Qt's INI reader slows down
// sharply on long values, so a larger file, which only a hand or a fault can
// make, costs a bounded read and no parse.
constexpr size_t kMaxProfileBytes = size_t{1} << 20;
// The working copy is ours and holds what the state holds; it is read back
// whole to be written out.
constexpr size_t kMaxWorkingCopyBytes = size_t{1} << 30;

QString Key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(name);
}

// An INI value edited by hand may hold a comma, which Qt reads as a list.
QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

SettingsProfile::SettingsProfile() : SettingsProfile(UserProfilePath()) {}

SettingsProfile::SettingsProfile(const QString& path) : path_(path) {
    const QString copy = workFolder_.isValid()
                             ? workFolder_.filePath(QStringLiteral("profile.ini"))
                             : QString();  // no copy: the settings live in memory only
    const rpn::FileBytes file = rpn::ReadFileBytes(Native(path_), kMaxProfileBytes);
    if (file.ok && file.cutShort) {
        readError_ = Native(path_) + ": the file is larger than 1 MiB; it is not read";
    } else if (!file.ok && !file.missing) {
        readError_ = Native(path_) + ": " + file.reason + "; it is not read";
    } else if (file.ok && !copy.isEmpty()) {
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(reinterpret_cast<const char*>(file.bytes.data()),
                      static_cast<qint64>(file.bytes.size())) !=
                static_cast<qint64>(file.bytes.size())) {
            readError_ = Native(path_) + ": cannot copy the file; it is not read";
        }
    }
    settings_ = std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

SettingsProfile::~SettingsProfile() {
    // Its last write goes to the working copy, before that folder is removed.
    settings_.reset();
}

Text SettingsProfile::GetProfileString(const std::string& section, const std::string& name) {
    return ToText(ValueText(settings_->value(Key(section, name))));
}

int32_t SettingsProfile::GetProfileInt(const std::string& section, const std::string& name,
                                       int32_t fallback) {
    const QVariant value = settings_->value(Key(section, name));
    if (!value.isValid()) return fallback;
    bool ok = false;
    const int number = ValueText(value).trimmed().toInt(&ok);
    return ok ? number : fallback;
}

void SettingsProfile::WriteProfileString(const std::string& section, const std::string& name,
                                         const Text& value) {
    settings_->setValue(Key(section, name), ToQString(value));
}

void SettingsProfile::WriteProfileInt(const std::string& section, const std::string& name,
                                      int32_t value) {
    settings_->setValue(Key(section, name), value);
}

bool SettingsProfile::Sync() {
    syncError_.clear();
    settings_->sync();
    const rpn::FileBytes copy =
        settings_->status() == QSettings::NoError
            ? rpn::ReadFileBytes(Native(settings_->fileName()), kMaxWorkingCopyBytes)
            : rpn::FileBytes{};
    if (!copy.ok || copy.cutShort) {
        syncError_ = Native(path_) + ": the settings could not be prepared; they are not saved";
        return false;
    }
    // The folder of a first run; a link at the path names a file whose folder exists.
    const QFileInfo info(path_);
    if (!info.exists() && !info.isSymLink()) QDir().mkpath(info.absolutePath());
    const std::string reason = rpn::ReplaceFileContents(Native(path_), copy.bytes);
    if (!reason.empty()) {
        syncError_ = Native(path_) + ": " + reason + "; the settings are not saved";
        return false;
    }
    return true;
}

}  // namespace rpn::shell
