/*
 * Finds, loads, locks and saves the trail file, turning each failure into one sentence for the
 * person. A run that keeps its trail calls LockTrailFile, then LoadTrailFile, and at its end
 * SaveTrailFile with that same lock. A load that refuses a file either moves it aside, which frees
 * the name for the later save, or leaves it in place and clears saveAtEnd. The caller has to
 * honour that flag, since the save does not see it.
 */
#include "persistence/trail_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <span>
#include <system_error>

#include "persistence/file_bytes.h"
#include "persistence/file_keep_aside.h"
#include "persistence/file_lock.h"
#include "persistence/user_folders.h"
#include "engine/translation.h"

namespace rpn {

namespace {

// Long enough for another run's save of a few kilobytes to finish.
constexpr std::chrono::milliseconds kLockWait{2000};

TrailFileLoad SetAside(const std::string& path, const std::string& what, TrailAccess access) {
    if (access == TrailAccess::kReadOnly) {
        return {Fill(Tr("The trail file %1 %2; it is left as it is."), {path, what}), false};
    }
    const KeptAside kept = KeepFileAside(path);
    if (kept.moved) {
        return {Fill(Tr("The trail file %1 %2; it was kept as %3 and the trail starts empty."),
                     {path, what, kept.keptAt}),
                true};
    }
    // The file still occupies the name, so saveAtEnd is false; a save would replace what could not
    // be kept.
    return {Fill(Tr("The trail file %1 %2 and could not be moved aside (%3); the trail starts "
                    "empty and the file is left as it is."),
                 {path, what, kept.reason}),
            false};
}

bool IsDanglingLink(const std::string& path) {
    struct stat info {};
    // lstat looks at the link and stat at its target, so a link whose target cannot be reached for
    // whatever reason counts as dangling.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
           ::stat(path.c_str(), &info) != 0;
}

}  // namespace

std::string TrailFilePath(std::string_view program) {
    const std::string folder = UserBaseFolder("XDG_STATE_HOME", ".local/state");
    // Without this check an unknown home would give a path directly under the root, such as
    // /rpn-cli/trail.tsv.
    if (folder.empty()) return "";
    return folder + "/" + std::string(program) + "/trail.tsv";
}

TrailFileLoad LoadTrailFile(const std::string& path, Trail& trail, TrailAccess access) {
    // Clearing first means that each early return below leaves no old lines behind.
    trail.Clear();
    const FileBytes file = ReadFileBytes(path, kTrailFileLimit);
    if (file.missing) {
        // A link to nothing would have the save create its target somewhere
        // the person did not choose for it.
        if (IsDanglingLink(path)) return SetAside(path, Tr("is a link to nothing"), access);
        return {};
    }
    if (!file.ok) {
        struct stat info {};
        // stat follows links, so a link to a folder is treated like the folder itself.
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return {Fill(Tr("The trail file %1 is not a regular file; the trail starts empty and "
                            "it is left as it is."),
                         {path}),
                    false};
        }
        // A regular file that cannot be read may hold a good trail, so it is neither moved nor
        // marked for saving over.
        return {Fill(Tr("The trail file %1 could not be read (%2); the trail starts empty and the "
                        "file is left as it is."),
                     {path, file.reason}),
                false};
    }
    // This comes before the parsing because a text cut at the limit could still read as valid
    // lines and hide the loss of the rest.
    if (file.cutShort) return SetAside(path, Tr("is longer than 1 MiB"), access);
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()),
                                file.bytes.size());
    if (!ReadTrailText(text, trail)) return SetAside(path, Tr("is damaged"), access);
    return {};
}

namespace {

// Returns "" on success or when the folder exists already, else the reason. Only a folder made
// here gets mode 0700; an existing one keeps its rights.
std::string MakeTrailFolder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return Fill(Tr("the folder %1 cannot be made: %2"), {folder.string(), error.message()});
        }
        (void)::chmod(folder.c_str(), 0700);
    }
    return "";
}

}  // namespace

FileLock LockTrailFile(const std::string& path) {
    (void)MakeTrailFolder(path);  // a failure shows as the lock's own
    // With no wait, a run that finds the trail locked learns so at once instead of stalling at its
    // start.
    return FileLock::Acquire(path, std::chrono::milliseconds(0));
}

// The order matters: the folder must exist before anything is written in it, and both lock checks
// must pass before the old file is replaced.
std::string SaveTrailFile(const std::string& path, const Trail& trail, FileLock& lock) {
    if (const std::string problem = MakeTrailFolder(path); !problem.empty())
        return Fill(Tr("The trail could not be saved: %1."), {problem});
    if (!lock.MayWrite()) {
        // A lock without a reason of its own gets a general one, so the brackets in the message
        // are not empty.
        const std::string why = lock.Reason().empty()
                                    ? std::string(Tr("this run does not hold its lock"))
                                    : lock.Reason();
        return Fill(Tr("The trail could not be saved to %1 (%2)."), {path, why});
    }
    if (!lock.Confirm(kLockWait)) {
        return Fill(
            Tr("The trail was not saved to %1: another program wrote it while this one held "
               "it (its lock file was removed)."),
            {path});
    }
    const std::string text = TrailText(trail);
    const std::string reason = ReplaceFileContents(
        path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!reason.empty())
        return Fill(Tr("The trail could not be saved to %1 (%2)."), {path, reason});
    // Reached only after a successful replace, so a failed save is not noted as a write.
    lock.NoteWritten();
    return "";
}

}  // namespace rpn
