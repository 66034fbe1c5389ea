#include "persistence/file_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>
#include <utility>

#include "persistence/file_descriptor.h"
#include "engine/translation.h"

namespace rpn {

namespace {

constexpr std::chrono::milliseconds kRetryPause{20};

// The file systems without locks are said once a process, however many files
// it keeps there.
std::atomic<bool> toldWithoutLocks{false};

std::string UserName(uid_t uid) {
    if (const passwd* entry = ::getpwuid(uid); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    // TRANSLATORS: a user known only by number, "with id 1001".
    return Fill(Tr("with id %1"), {std::to_string(uid)});
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

// In a folder where anyone may create files but only their owner may remove
// them (/tmp), a lock file of another user can be planted to stop every save.
// Such a lock is trusted only when it belongs to the owner of the file itself.
bool IsPlantedLock(const std::string& path, const std::string& lockPath, uid_t& owner) {
    struct stat lock {};
    if (::lstat(lockPath.c_str(), &lock) != 0 || lock.st_uid == ::geteuid()) return false;
    struct stat folder {};
    if (::stat(FolderOf(lockPath).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0)
        return false;
    struct stat guarded {};
    if (::stat(path.c_str(), &guarded) == 0 && guarded.st_uid == lock.st_uid) return false;
    owner = lock.st_uid;
    return true;
}

// A lock file of this user gets the permission bits and the group of the
// file it guards: a file shared by a group has a lock that the group can
// take. A file not yet made has a lock of the mode new files get (the umask).
void MatchGuardedFile(int fd, const std::string& path) {
    struct stat guarded {};
    struct stat lock {};
    if (::stat(path.c_str(), &guarded) != 0 || ::fstat(fd, &lock) != 0) return;
    if (lock.st_uid != ::geteuid()) return;
    if (lock.st_gid != guarded.st_gid &&
        ::fchown(fd, static_cast<uid_t>(-1), guarded.st_gid) != 0) {
        // Not a member of the file's group: the lock stays in this user's
        // own group, as it was before locks followed their files.
    }
    const auto mode = static_cast<mode_t>(guarded.st_mode & 0666);
    if ((lock.st_mode & 07777) != mode) (void)::fchmod(fd, mode);
}

// Whether `fd` is still the file at `lockPath`: a cleaner of old files may
// have removed it, and another run then locks a new one.
bool IsLockFileAt(int fd, const std::string& lockPath) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

enum class FileLockResult { kLocked, kNoFile, kBusy };

// Locks the regular file that `path` names now, as loaded: a save renames a
// new file over it, so a lock taken on a file no longer at the name is let go
// and the one there now is locked instead.
FileLockResult LockGuardedFile(const std::string& path,
                               std::chrono::steady_clock::time_point deadline, int& locked) {
    locked = -1;
    for (;;) {
        struct stat named {};
        if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
            return FileLockResult::kNoFile;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return FileLockResult::kNoFile;  // the load will say why
        bool moved = false;
        while (!moved) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                struct stat held {};
                if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                    locked = fd;
                    return FileLockResult::kLocked;
                }
                break;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                ::close(fd);
                return FileLockResult::kNoFile;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                return FileLockResult::kBusy;
            }
            std::this_thread::sleep_for(kRetryPause);
            struct stat held {};
            moved = ::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0 ||
                    held.st_dev != named.st_dev || held.st_ino != named.st_ino;
        }
        ::close(fd);
    }
}

bool IsFileAt(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

std::string FileLock::LockPath(const std::string& path) {
    const std::filesystem::path name(path);
    return (name.parent_path() / ("." + name.filename().string() + ".lock")).string();
}

FileLock::Identity FileLock::IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {true, info.st_dev, info.st_ino};
}

FileLock FileLock::Acquire(const std::string& path, std::chrono::milliseconds wait) {
    const std::string lockPath = LockPath(path);
    if (uid_t owner = 0; IsPlantedLock(path, lockPath, owner)) {
        return FileLock(Outcome::kForeign, -1,
                        Fill(Tr("its lock file %1 belongs to another user (%2), so the file is "
                                "only read, never written"),
                             {lockPath, UserName(owner)}));
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // O_NOFOLLOW: a link planted in the lock file's place must not make
        // the lock create or truncate a file elsewhere; O_NONBLOCK: a FIFO
        // there must not hang the start.
        const int fd =
            ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0) return FileLock(Outcome::kFailed, -1, ErrorText(errno));
        MatchGuardedFile(fd, path);
        bool reopen = false;
        while (!reopen) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                if (IsLockFileAt(fd, lockPath)) {
                    FileLock lock(Outcome::kHeld, fd, "");
                    lock.path_ = path;
                    if (LockGuardedFile(path, deadline, lock.fileFd_) == FileLockResult::kBusy)
                        return FileLock(Outcome::kBusy, -1, Tr("another program is using it"));
                    lock.guarded_ = IdentityOf(path);
                    return lock;
                }
                reopen = true;  // locked a removed file: the one at the name counts
                break;
            }
            const int error = errno;
            if (error == ENOLCK || error == EOPNOTSUPP) {
                // As on NFS without its lock service: the files are still
                // kept, only without the guard against a second writer.
                ::close(fd);
                FileLock lock(Outcome::kUnlocked, -1, ErrorText(error));
                lock.path_ = path;
                lock.guarded_ = IdentityOf(path);
                if (!toldWithoutLocks.exchange(true)) {
                    lock.notice_ = Fill(Tr("the file system of %1 has no file locks (%2); files "
                                           "are saved without them, so two runs at once may save "
                                           "over each other"),
                                        {path, ErrorText(error)});
                }
                return lock;
            }
            if (error != EWOULDBLOCK && error != EINTR) {
                ::close(fd);
                return FileLock(Outcome::kFailed, -1, ErrorText(error));
            }
            if (std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(kRetryPause);
            if (!IsLockFileAt(fd, lockPath)) reopen = true;  // waiting on a removed file
        }
        ::close(fd);
        if (!reopen) break;
    }
    return FileLock(Outcome::kBusy, -1, Tr("another program is using it"));
}

bool FileLock::Confirm(std::chrono::milliseconds wait) {
    if (outcome_ == Outcome::kUnlocked) return IdentityOf(path_) == guarded_;
    if (outcome_ != Outcome::kHeld || lost_) return false;
    // Nobody else gets the file this run holds, lock file or none.
    if (fileFd_ >= 0) return IsFileAt(fileFd_, path_);
    if (!IsLockFileAt(fd_, LockPath(path_))) {
        FileLock again = Acquire(path_, wait);
        if (!again.Held()) return false;
        std::swap(fd_, again.fd_);  // `again` closes the removed file's descriptor
        std::swap(fileFd_, again.fileFd_);
    }
    // Whoever locked the new lock file meanwhile may have saved the file.
    return IdentityOf(path_) == guarded_;
}

void FileLock::NoteWritten() {
    guarded_ = IdentityOf(path_);
    if (outcome_ != Outcome::kHeld) return;
    if (fileFd_ >= 0 && IsFileAt(fileFd_, path_)) return;  // unchanged: still held
    // The new file is locked before the old one is let go, so that a run
    // waiting on the old one finds the new one held.
    int locked = -1;
    const FileLockResult result = LockGuardedFile(path_, std::chrono::steady_clock::now(), locked);
    if (fileFd_ >= 0) ::close(fileFd_);
    fileFd_ = locked;
    if (result == FileLockResult::kBusy) lost_ = true;
}

FileLock::FileLock(Outcome outcome, int fd, std::string reason)
    : outcome_(outcome), fd_(fd), reason_(std::move(reason)) {}

FileLock::FileLock(FileLock&& other) noexcept
    : outcome_(other.outcome_),
      fd_(std::exchange(other.fd_, -1)),
      fileFd_(std::exchange(other.fileFd_, -1)),
      lost_(other.lost_),
      reason_(std::move(other.reason_)),
      notice_(std::move(other.notice_)),
      path_(std::move(other.path_)),
      guarded_(other.guarded_) {
    other.outcome_ = Outcome::kReleased;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        outcome_ = std::exchange(other.outcome_, Outcome::kReleased);
        fd_ = std::exchange(other.fd_, -1);
        fileFd_ = std::exchange(other.fileFd_, -1);
        lost_ = other.lost_;
        reason_ = std::move(other.reason_);
        notice_ = std::move(other.notice_);
        path_ = std::move(other.path_);
        guarded_ = other.guarded_;
    }
    return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor lets the flock go
        fd_ = -1;
    }
    if (fileFd_ >= 0) {
        ::close(fileFd_);
        fileFd_ = -1;
    }
    if (outcome_ == Outcome::kHeld || outcome_ == Outcome::kUnlocked) outcome_ = Outcome::kReleased;
}

}  // namespace rpn
