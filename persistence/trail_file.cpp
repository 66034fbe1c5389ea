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

namespace rpn {

namespace {

// Long enough for another run's save of a few kilobytes to finish.
constexpr std::chrono::milliseconds kLockWait{2000};

TrailFileLoad SetAside(const std::string& path, const std::string& what, TrailAccess access) {
    if (access == TrailAccess::kReadOnly) {
        return {"The trail file " + path + " " + what + "; it is left as it is.", false};
    }
    const KeptAside kept = KeepFileAside(path);
    if (kept.moved) {
        return {"The trail file " + path + " " + what + "; it was kept as " + kept.keptAt +
                    " and the trail starts empty.",
                true};
    }
    return {"The trail file " + path + " " + what + " and could not be moved aside (" +
                kept.reason + "); the trail starts empty and the file is left as it is.",
            false};
}

bool IsDanglingLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
           ::stat(path.c_str(), &info) != 0;
}

}  // namespace

std::string TrailFilePath(std::string_view program) {
    const std::string folder = UserBaseFolder("XDG_STATE_HOME", ".local/state");
    if (folder.empty()) return "";
    return folder + "/" + std::string(program) + "/trail.tsv";
}

TrailFileLoad LoadTrailFile(const std::string& path, Trail& trail, TrailAccess access) {
    trail.Clear();
    const FileBytes file = ReadFileBytes(path, kTrailFileLimit);
    if (file.missing) {
        // A link to nothing would have the save create its target somewhere
        // the person did not choose for it.
        if (IsDanglingLink(path)) return SetAside(path, "is a link to nothing", access);
        return {};
    }
    if (!file.ok) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return {"The trail file " + path +
                        " is not a regular file; the trail starts empty and it is left as it is.",
                    false};
        }
        return {"The trail file " + path + " could not be read (" + file.reason +
                    "); the trail starts empty and the file is left as it is.",
                false};
    }
    if (file.cutShort) return SetAside(path, "is longer than 1 MiB", access);
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()),
                                file.bytes.size());
    if (!ReadTrailText(text, trail)) return SetAside(path, "is damaged", access);
    return {};
}

namespace {

std::string MakeTrailFolder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) return "the folder " + folder.string() + " cannot be made: " + error.message();
        (void)::chmod(folder.c_str(), 0700);
    }
    return "";
}

}  // namespace

FileLock LockTrailFile(const std::string& path) {
    (void)MakeTrailFolder(path);  // a failure shows as the lock's own
    return FileLock::Acquire(path, std::chrono::milliseconds(0));
}

std::string SaveTrailFile(const std::string& path, const Trail& trail, FileLock& lock) {
    if (const std::string problem = MakeTrailFolder(path); !problem.empty())
        return "The trail could not be saved: " + problem + ".";
    if (!lock.MayWrite()) {
        const std::string why =
            lock.Reason().empty() ? "this run does not hold its lock" : lock.Reason();
        return "The trail could not be saved to " + path + " (" + why + ").";
    }
    if (!lock.Confirm(kLockWait)) {
        return "The trail was not saved to " + path +
               ": another program wrote it while this one held it (its lock file was removed).";
    }
    const std::string text = TrailText(trail);
    const std::string reason = ReplaceFileContents(
        path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!reason.empty()) return "The trail could not be saved to " + path + " (" + reason + ").";
    lock.NoteWritten();
    return "";
}

}  // namespace rpn
