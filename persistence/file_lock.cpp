#include "persistence/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>
#include <utility>

#include "persistence/file_descriptor.h"

namespace rpn {

namespace {

constexpr std::chrono::milliseconds kRetryPause{20};

}  // namespace

std::string FileLock::LockPath(const std::string& path) {
    const std::filesystem::path name(path);
    return (name.parent_path() / ("." + name.filename().string() + ".lock")).string();
}

FileLock FileLock::Acquire(const std::string& path, std::chrono::milliseconds wait) {
    const std::string lockPath = LockPath(path);
    // O_NOFOLLOW: a link planted in the lock file's place must not make the
    // lock create or truncate a file elsewhere; O_NONBLOCK: a FIFO there must
    // not hang the start.
    const int fd =
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return FileLock(Outcome::kFailed, -1, ErrorText(errno));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FileLock(Outcome::kHeld, fd, "");
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const std::string reason = ErrorText(errno);
            ::close(fd);
            return FileLock(Outcome::kFailed, -1, reason);
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kRetryPause);
    }
    ::close(fd);
    return FileLock(Outcome::kBusy, -1, "another program is using it");
}

FileLock::FileLock(Outcome outcome, int fd, std::string reason)
    : outcome_(outcome), fd_(fd), reason_(std::move(reason)) {}

FileLock::FileLock(FileLock&& other) noexcept
    : outcome_(other.outcome_),
      fd_(std::exchange(other.fd_, -1)),
      reason_(std::move(other.reason_)) {
    other.outcome_ = Outcome::kReleased;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        outcome_ = std::exchange(other.outcome_, Outcome::kReleased);
        fd_ = std::exchange(other.fd_, -1);
        reason_ = std::move(other.reason_);
    }
    return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor lets the flock go
        fd_ = -1;
    }
    if (outcome_ == Outcome::kHeld) outcome_ = Outcome::kReleased;
}

}  // namespace rpn
