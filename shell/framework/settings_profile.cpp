#include "shell/framework/settings_profile.h"

#include <QStringList>
#include <QVariant>

#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

QString Key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(name);
}

// An INI value edited by hand may hold a comma, which Qt reads as a list.
QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

}  // namespace

SettingsProfile::SettingsProfile()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QString::fromLatin1(kProfileOrganisation),
                                            QString::fromLatin1(kProfileApplication))) {}

SettingsProfile::SettingsProfile(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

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
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace rpn::shell
