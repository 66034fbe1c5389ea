#pragma once
// One writer at a time for a kept file: an advisory lock on a lock file beside
// it, held from the load to the save. The file itself cannot carry the lock,
// since every save renames a new file over it.

#include <chrono>
#include <string>

namespace rpn {

class FileLock {
public:
    enum class Outcome {
        kHeld,      // this object holds the lock until it is destroyed or released
        kBusy,      // another process held it for the whole wait
        kFailed,    // no lock file could be made (a read-only folder, say)
        kReleased,  // held once, let go by Release()
    };

    // Takes the lock of the file that `path` names: ".<name>.lock" beside it,
    // created when missing and never removed (removing it would let two
    // writers lock two different files). Waits up to `wait` for another
    // holder to let go; a zero wait tries once.
    [[nodiscard]] static FileLock Acquire(const std::string& path, std::chrono::milliseconds wait);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    Outcome Result() const { return outcome_; }
    bool Held() const { return outcome_ == Outcome::kHeld; }
    // Why the lock was not taken, as a sentence without the path.
    const std::string& Reason() const { return reason_; }
    // The lock file's name.
    static std::string LockPath(const std::string& path);

    void Release();

private:
    FileLock(Outcome outcome, int fd, std::string reason);

    Outcome outcome_;
    int fd_;
    std::string reason_;
};

}  // namespace rpn
