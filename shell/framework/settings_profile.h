#pragma once
// The profile kept as an INI file per user (profile_location.h says where),
// with the profile sections as INI groups.
//
// Qt's settings class would open the file itself, which blocks on a FIFO and
// replaces a device at the end of a link. So the file is read once, without
// blocking and only when it is a regular file, into a private copy that the
// settings class works on; Sync writes that copy back over the file through
// its links, only over a regular file or nothing, by a rename. A file over
// 1 MiB, far more than the program writes, is not parsed: it counts as
// damaged, and Sync replaces it like any other.

#include <memory>
#include <string>

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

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
    ~SettingsProfile() override;

    Text GetProfileString(const std::string& section, const std::string& name) override;
    int32_t GetProfileInt(const std::string& section, const std::string& name,
                          int32_t fallback) override;
    void WriteProfileString(const std::string& section, const std::string& name,
                            const Text& value) override;
    void WriteProfileInt(const std::string& section, const std::string& name,
                         int32_t value) override;

    // Why the file was not read ("" when it was, or when there was none): one
    // line naming the file; the profile then starts empty.
    const std::string& ReadError() const { return readError_; }

    // Writes the profile to its file; false when it was not written, and
    // SyncError says why in one line naming the file.
    [[nodiscard]] bool Sync();
    const std::string& SyncError() const { return syncError_; }

    QString FileName() const { return path_; }
    // The working copy the recent-file list shares; written to the file by Sync.
    QSettings& Settings() { return *settings_; }

private:
    QString path_;
    QTemporaryDir workFolder_;
    std::unique_ptr<QSettings> settings_;
    std::string readError_;
    std::string syncError_;
};

}  // namespace rpn::shell
