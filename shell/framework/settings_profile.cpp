#include "shell/framework/settings_profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

#include "engine/utf8.h"
#include "persistence/file_bytes.h"
#include "persistence/file_keep_aside.h"
#include "persistence/saved_state.h"
#include "shell/framework/profile_location.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

// Far beyond the few kilobytes the program writes. Qt's INI reader slows down
// sharply on long values, so a larger file, which only a hand or a fault can
// make, costs a bounded read and no parse.
constexpr size_t kMaxProfileBytes = size_t{1} << 20;
// The scratch file of a save is ours and holds what the settings hold; it is
// read back whole to be written out.
constexpr size_t kMaxScratchBytes = size_t{1} << 30;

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

// A file that Qt's INI reader and writer may work on for a moment: hidden in
// the profile's own folder, so that a full or missing temporary folder changes
// nothing; in the temporary folder only when the profile's cannot take it.
// Removed when the object goes.
std::unique_ptr<QTemporaryFile> OpenScratch(const QString& profilePath) {
    const QFileInfo info(profilePath);
    for (const QString& folder : {info.absolutePath(), QDir::tempPath()}) {
        auto scratch = std::make_unique<QTemporaryFile>(
            folder + QStringLiteral("/.") + info.fileName() + QStringLiteral(".scratch-XXXXXX"));
        if (scratch->open()) return scratch;
    }
    return nullptr;
}

void CopySettings(QSettings& from, QSettings& to) {
    for (const QString& key : from.allKeys()) to.setValue(key, from.value(key));
}

// The groups the program writes; a file with none of them is not its profile.
// Every profile it saves holds at least the calculator's section.
bool HoldsAGroupOfOurs(const QSettings& settings) {
    const QStringList groups = settings.childGroups();
    for (const QString& ours :
         {QString::fromLatin1(rpn::kProfileSection), QStringLiteral("Recent File List"),
          QStringLiteral("Window"), QStringLiteral("Trail")}) {
        if (groups.contains(ours)) return true;
    }
    return false;
}

bool IsBlank(const std::vector<uint8_t>& bytes) {
    for (const uint8_t byte : bytes) {
        if (byte != ' ' && byte != '\t' && byte != '\n' && byte != '\r') return false;
    }
    return true;
}

// Why the bytes cannot be the text of a profile ("" when they can): Qt's
// reader would take a NUL or a stray byte as part of some value and the
// next save would write its guess over the file.
std::string TextDamage(const std::vector<uint8_t>& bytes) {
    for (const uint8_t byte : bytes) {
        if (byte == 0) return rpn::Tr("the file holds NUL bytes");
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!rpn::IsUtf8(text)) return rpn::Tr("the file is not UTF-8 text");
    return "";
}

}  // namespace

// The profile file whose text cannot be taken is moved aside before the
// start goes on as a first run, so that the save at the end keeps it. When it
// cannot be moved, it stays as it is and is never saved over.
void SettingsProfile::SetAside(const std::string& why) {
    const rpn::KeptAside aside = rpn::KeepFileAside(Native(path_));
    if (aside.moved) {
        readError_ = rpn::Fill(rpn::Tr("%1: %2; it is not read; it was moved to %3"),
                               {Native(path_), why, aside.keptAt});
        return;
    }
    readError_ = rpn::Fill(rpn::Tr("%1: %2; it is not read; it could not be moved aside (%3)"),
                           {Native(path_), why, aside.reason});
    keepReason_ =
        rpn::Fill(rpn::Tr("the damaged file could not be moved aside (%1)"), {aside.reason});
}

SettingsProfile::SettingsProfile() : SettingsProfile(UserProfilePath()) {}

SettingsProfile::SettingsProfile(const QString& path)
    : path_(path),
      // Held in memory for the whole run: the file is read once here and
      // written once by Sync, each time through a scratch file beside it.
      settings_(std::make_unique<QSettings>(QString(), QSettings::IniFormat)) {
    const rpn::FileBytes file = rpn::ReadFileBytes(Native(path_), kMaxProfileBytes);
    if (file.ok && file.cutShort) {
        SetAside(rpn::Tr("the file is larger than 1 MiB"));
        return;
    }
    if (!file.ok) {
        if (!file.missing) {
            // Neither read nor kept aside (a FIFO, a device, a file we may
            // not read): it must not be replaced either.
            readError_ = rpn::Fill(rpn::Tr("%1: %2; it is not read"), {Native(path_), file.reason});
            keepReason_ = file.reason;
        }
        return;
    }
    if (IsBlank(file.bytes)) return;
    if (const std::string damage = TextDamage(file.bytes); !damage.empty()) {
        SetAside(damage);
        return;
    }
    const std::unique_ptr<QTemporaryFile> scratch = OpenScratch(path_);
    if (!scratch ||
        scratch->write(reinterpret_cast<const char*>(file.bytes.data()),
                       static_cast<qint64>(file.bytes.size())) !=
            static_cast<qint64>(file.bytes.size()) ||
        !scratch->flush()) {
        keepReason_ = rpn::Tr("no room to read the file");
        readError_ = rpn::Fill(rpn::Tr("%1: %2; it is not read"), {Native(path_), keepReason_});
        return;
    }
    QSettings parsed(scratch->fileName(), QSettings::IniFormat);
    if (parsed.status() == QSettings::FormatError) {
        SetAside(rpn::Tr("the file is not a settings file"));
        return;
    }
    if (!HoldsAGroupOfOurs(parsed)) {
        SetAside(rpn::Tr("the file holds no settings of this calculator"));
        return;
    }
    CopySettings(parsed, *settings_);
}

SettingsProfile::~SettingsProfile() = default;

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
    if (!keepReason_.empty()) {
        syncError_ =
            rpn::Fill(rpn::Tr("%1: %2; it is left as it is and the settings are not saved"),
                      {Native(path_), keepReason_});
        return false;
    }
    // Qt's writer makes the text in a scratch file beside the profile; the
    // text then replaces the profile through the atomic replace.
    const std::unique_ptr<QTemporaryFile> scratch = OpenScratch(path_);
    rpn::FileBytes text;
    if (scratch) {
        scratch->close();
        QSettings out(scratch->fileName(), QSettings::IniFormat);
        CopySettings(*settings_, out);
        out.sync();
        if (out.status() == QSettings::NoError)
            text = rpn::ReadFileBytes(Native(scratch->fileName()), kMaxScratchBytes);
    }
    if (!text.ok || text.cutShort) {
        syncError_ = rpn::Fill(
            rpn::Tr("%1: the settings could not be prepared; they are not saved"), {Native(path_)});
        return false;
    }
    // The folder of a first run; a link at the path names a file whose folder exists.
    const QFileInfo info(path_);
    if (!info.exists() && !info.isSymLink()) QDir().mkpath(info.absolutePath());
    const std::string reason = rpn::ReplaceFileContents(Native(path_), text.bytes);
    if (!reason.empty()) {
        syncError_ =
            rpn::Fill(rpn::Tr("%1: %2; the settings are not saved"), {Native(path_), reason});
        return false;
    }
    return true;
}

}  // namespace rpn::shell
