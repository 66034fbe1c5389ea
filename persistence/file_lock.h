#pragma once
// One writer at a time for a kept file: an advisory lock on a lock file beside
// it, held from the load to the save. The lock file is what a run that finds
// no file yet can lock; once the file exists, the file as loaded is locked
// too, since a cleaner of old files may remove the lock file while it is held
// and a lock file made anew would let a second writer in.

#include <sys/types.h>

#include <chrono>
#include <string>

namespace rpn {

class FileLock {
public:
    enum class Outcome {
        kHeld,      // this object holds the lock until it is destroyed or released
        kUnlocked,  // the file system has no locks: the file may be written without one
        kBusy,      // another process held it for the whole wait
        kForeign,   // another user's lock file in a shared folder: not trusted, not written
        kFailed,    // no lock file could be made (a read-only folder, say)
        kReleased,  // held once, let go by Release()
    };

    // Takes the lock of the file that `path` names: ".<name>.lock" beside it,
    // created when missing and never removed (removing it would let two
    // writers lock two different files). The lock file gets the permissions
    // of the file it guards, so that whoever may write the file may lock it.
    // Waits up to `wait` for another holder to let go; a zero wait tries once.
    [[nodiscard]] static FileLock Acquire(const std::string& path, std::chrono::milliseconds wait);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    Outcome Result() const { return outcome_; }
    bool Held() const { return outcome_ == Outcome::kHeld; }
    // Whether this run is the one that may write the file: it holds the lock,
    // or the file system offers none.
    bool MayWrite() const { return outcome_ == Outcome::kHeld || outcome_ == Outcome::kUnlocked; }
    // Why the lock was not taken, as a sentence without the path.
    const std::string& Reason() const { return reason_; }
    // For the first lock of the process that the file system could not take:
    // the one sentence that says the files are written without locks; "" for
    // every other lock, so that the person is told once.
    const std::string& Notice() const { return notice_; }
    // The lock file's name.
    static std::string LockPath(const std::string& path);

    // Called just before the guarded file is written: true when nobody else
    // can have written it since the lock was taken (or since NoteWritten).
    // A lock file that was removed or replaced meanwhile (a cleaner of old
    // files) is taken again, waiting up to `wait`; the guarded file must
    // then still be the one this run loaded.
    [[nodiscard]] bool Confirm(std::chrono::milliseconds wait);
    // Records the guarded file as this run just wrote it, or moved it aside.
    void NoteWritten();

    void Release();

private:
    struct Identity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity&) const = default;
    };

    FileLock(Outcome outcome, int fd, std::string reason);
    static Identity IdentityOf(const std::string& path);

    Outcome outcome_;
    int fd_;
    int fileFd_ = -1;    // the guarded file as loaded, locked; -1 when there was none
    bool lost_ = false;  // another run locked the file this run wrote last
    std::string reason_;
    std::string notice_;
    std::string path_;
    Identity guarded_;
};

}  // namespace rpn
