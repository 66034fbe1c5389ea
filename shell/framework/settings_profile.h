#pragma once
// The profile kept as an INI file per user (profile_location.h says where),
// with the profile sections as INI groups.
//
// Qt's settings class would open the file itself, which blocks on a FIFO and
// replaces a device at the end of a link. So the file is read once, without
// blocking and only when it is a regular file, and its text parsed by Qt's
// reader from a scratch file beside it into settings held in memory; Sync has
// Qt's writer make the text again beside the file and writes it over the file
// through its links, only over a regular file or nothing, by a rename. A file
// over 1 MiB, far more than the program writes, is not parsed: like a file
// that is not UTF-8 text, holds a NUL, is no settings file or holds none of
// the program's groups, it is moved aside as damaged and the start goes on as
// a first run. A file that could not be read at all, or could not be moved
// aside, is never replaced.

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
    ~SettingsProfile() override;

    Text GetProfileString(const std::string& section, const std::string& name) override;
    int32_t GetProfileInt(const std::string& section, const std::string& name,
                          int32_t fallback) override;
    void WriteProfileString(const std::string& section, const std::string& name,
                            const Text& value) override;
    void WriteProfileInt(const std::string& section, const std::string& name,
                         int32_t value) override;

    // Why the file was not read ("" when it was, or when there was none): one
    // line naming the file and where it was moved, if it was; the profile
    // then starts empty.
    const std::string& ReadError() const { return readError_; }

    // Writes the profile to its file; false when it was not written, and
    // SyncError says why in one line naming the file.
    [[nodiscard]] bool Sync();
    const std::string& SyncError() const { return syncError_; }

    QString FileName() const { return path_; }
    // The settings the recent-file list shares; written to the file by Sync.
    QSettings& Settings() { return *settings_; }

private:
    // Moves the file aside, or keeps it from ever being replaced when it
    // cannot be moved; `why` opens the read error.
    void SetAside(const std::string& why);

    QString path_;
    std::unique_ptr<QSettings> settings_;
    // Why the file that exists was not read; it is then never replaced.
    std::string keepReason_;
    std::string readError_;
    std::string syncError_;
};

}  // namespace rpn::shell
