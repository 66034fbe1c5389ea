#pragma once
// The profile kept in Qt's settings: one INI file per user under the
// configuration folder, named by the organisation and application keys, with
// the profile sections as INI groups.

#include <memory>
#include <string>

#include <QSettings>
#include <QString>

#include "persistence/profile.h"

namespace rpn::shell {

inline constexpr const char* kProfileOrganisation = "Local AppWizard-Generated Applications";
inline constexpr const char* kProfileApplication = "RPN";

class SettingsProfile final : public rpn::Profile {
public:
    // The user's profile of the calculator.
    SettingsProfile();
    // A profile in the INI file at `path` (tests).
    explicit SettingsProfile(const QString& path);

    Text GetProfileString(const std::string& section, const std::string& name) override;
    int32_t GetProfileInt(const std::string& section, const std::string& name,
                          int32_t fallback) override;
    void WriteProfileString(const std::string& section, const std::string& name,
                            const Text& value) override;
    void WriteProfileInt(const std::string& section, const std::string& name,
                         int32_t value) override;

    // Writes pending changes to the file (through a temporary file renamed
    // into place); false when the file could not be written.
    [[nodiscard]] bool Sync();
    QString FileName() const { return settings_->fileName(); }
    QSettings& Settings() { return *settings_; }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace rpn::shell
