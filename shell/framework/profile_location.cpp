/*
 * Builds both profile paths under the generic configuration folder and copies the old file's bytes
 * to the new place. A taken target or an absent source ends the copy silently; later failures
 * return a message. Writing comes last, so every earlier exit leaves the target path untouched.
 */
#include "shell/framework/profile_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "engine/translation.h"
#include "persistence/file_bytes.h"

namespace rpn::shell {
namespace {

// The profile's own limit: an old file larger than this is no profile of ours.
constexpr size_t kMaxOldProfileBytes = size_t{1} << 20;

QString ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

QString UserProfilePath() { return ConfigFolder() + QStringLiteral("/zoqrpn/rpn.conf"); }

QString OldProfilePath() {
    return ConfigFolder() + QStringLiteral("/Local AppWizard-Generated Applications/RPN.conf");
}

std::string TakeOverOldProfile(const QString& path, const QString& oldPath) {
    // A link or any other thing at the new name counts as a profile already.
    const QFileInfo target(path);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to keep
    // such a link from being replaced.
    if (target.exists() || target.isSymLink()) return "";
    const rpn::FileBytes old = rpn::ReadFileBytes(Native(oldPath), kMaxOldProfileBytes);
    // Tested before ok: having no old profile is an ordinary first start, not a failure to report.
    if (old.missing) return "";
    if (!old.ok)
        return rpn::Fill(rpn::Tr("%1: %2; the old settings are not used"),
                         {Native(oldPath), old.reason});
    // Copying only the part that was read would leave a truncated profile.
    if (old.cutShort)
        return rpn::Fill(rpn::Tr("%1: larger than 1 MiB; the old settings are not used"),
                         {Native(oldPath)});
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(target.absolutePath())) {
        return rpn::Fill(rpn::Tr("%1: cannot create the folder; the old settings are not used"),
                         {Native(target.absolutePath())});
    }
    const std::string reason = rpn::ReplaceFileContents(Native(path), old.bytes);
    if (!reason.empty())
        return rpn::Fill(rpn::Tr("%1: %2; the old settings are not used"), {Native(path), reason});
    return "";
}

}  // namespace rpn::shell
