// Replacing a file through a temporary file renamed over it: the name it
// replaces is found through symbolic links first, only a regular file (or
// nothing) is ever replaced, and the temporary files of saves that were killed
// are removed by the next save into the same folder.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "persistence/file_bytes.h"
#include "persistence/file_descriptor.h"
#include "engine/translation.h"

namespace rpn {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kTemporaryNumbers = 4;  // process, counter, clock, attempt
// As the kernel's own limit on links followed in one name.
constexpr int kMaxLinksFollowed = 40;

// Hidden, beside the target so that the rename stays on one file system, and
// unique among writers: the process, a counter and the clock. The process id
// comes first so that a later save can tell whether the writer still runs.
fs::path TemporaryName(const fs::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name = "." + target.filename().string() + std::string(kTemporaryMark) +
                       std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                       std::to_string(ticks % 1000000) + "-" + std::to_string(attempt);
    return target.parent_path() / name;
}

// The writer's process id when `name` has the form of TemporaryName.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    const size_t mark = name.rfind(kTemporaryMark);
    if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark < 2) {
        return std::nullopt;
    }
    std::string_view numbers = name.substr(mark + kTemporaryMark.size());
    long long writer = -1;
    for (int i = 0; i < kTemporaryNumbers; ++i) {
        if (i > 0) {
            if (numbers.empty() || numbers.front() != '-') return std::nullopt;
            numbers.remove_prefix(1);
        }
        unsigned long long value = 0;
        const auto [end, error] =
            std::from_chars(numbers.data(), numbers.data() + numbers.size(), value);
        if (error != std::errc{} || end == numbers.data()) return std::nullopt;
        if (i == 0) writer = static_cast<long long>(value);
        numbers.remove_prefix(static_cast<size_t>(end - numbers.data()));
    }
    if (!numbers.empty() || writer <= 0 || writer > 0x7FFFFFFF) return std::nullopt;
    return static_cast<pid_t>(writer);
}

bool ProcessEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the temporary files that saves killed before their rename left in
// `folder`: our name form, a regular file of ours, written by a process that no
// longer runs. Anything else, another program's files included, stays.
void RemoveStaleTemporaries(const fs::path& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> writer = TemporaryWriter(entry->d_name);
        if (!writer || *writer == ::getpid() || !ProcessEnded(*writer)) continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        (void)::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

struct Target {
    fs::path name;  // the name the rename replaces, links followed
    bool exists = false;
    bool followed = false;  // reached through at least one symbolic link
    struct stat info {};
    std::string reason;  // set when nothing may be written
};

// Follows symbolic links to the name that is finally replaced, so that a link
// stays a link and the file it names gets the new contents; a dangling link
// leads to the name it points to, which the save creates.
Target ResolveTarget(const fs::path& path) {
    Target target;
    target.name = path;
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        if (::lstat(target.name.c_str(), &target.info) != 0) {
            if (errno != ENOENT)
                target.reason = Fill(Tr("cannot reach the file: %1"), {ErrorText(errno)});
            return target;
        }
        if (!S_ISLNK(target.info.st_mode)) {
            if (S_ISREG(target.info.st_mode)) {
                target.exists = true;
            } else {
                target.reason = Tr("not a regular file");
            }
            return target;
        }
        std::error_code error;
        const fs::path link = fs::read_symlink(target.name, error);
        if (error) {
            target.reason = Fill(Tr("cannot reach the file: %1"), {error.message()});
            return target;
        }
        target.name = link.is_absolute() ? link : target.name.parent_path() / link;
        target.followed = true;
    }
    target.reason = Fill(Tr("cannot reach the file: %1"), {ErrorText(ELOOP)});
    return target;
}

// Whether the mode bits let this user write the file: the owner's bits for
// the owner, the group's for a member, everyone's otherwise. The bits, not
// access(): a file its owner made read-only stays so for root too.
bool ModeLetsUsWrite(const struct stat& info) {
    if (info.st_uid == ::geteuid()) return (info.st_mode & S_IWUSR) != 0;
    bool member = info.st_gid == ::getegid();
    if (!member) {
        const int count = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(count > 0 ? static_cast<size_t>(count) : 0);
        const int got = count > 0 ? ::getgroups(count, groups.data()) : 0;
        for (int i = 0; i < got && !member; ++i)
            member = groups[static_cast<size_t>(i)] == info.st_gid;
    }
    return (info.st_mode & (member ? S_IWGRP : S_IWOTH)) != 0;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes, int& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// After the rename, makes the new directory entry durable; a failure here
// leaves a complete file in place, so it is not reported.
void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
    if (!fs::path(path).has_filename()) return Tr("the name is a folder, not a file");
    const Target target = ResolveTarget(path);
    if (!target.reason.empty()) return target.reason;
    if (!target.name.has_filename()) return Tr("the name is a folder, not a file");
    if (target.exists && !ModeLetsUsWrite(target.info)) return Tr("the file is read-only");
    // A link planted by someone else must not lead our save onto a file of
    // theirs (or of root's, for a save run as root).
    if (target.exists && target.followed && target.info.st_uid != ::geteuid())
        return Tr("the link leads to a file of another user");

    RemoveStaleTemporaries(target.name.parent_path());

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target.name, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fill(Tr("cannot create a file in its folder: %1"), {ErrorText(errno)});
    FileDescriptor file(fd);

    const auto fail = [&](const std::string& what, int error) {
        ::unlink(temporary.c_str());
        return Fill(Tr("%1: %2"), {what, ErrorText(error)});
    };

    if (target.exists) {
        // The owner first: changing it may clear the set-id bits set next.
        // Another user's file in a folder we may write becomes ours, and
        // loses its set-id bits, which would now grant our rights. It keeps
        // its group when we belong to it, so that a file shared through its
        // group stays shared; otherwise it takes our group, which gets no
        // more than everyone else, as the group rights were meant for another.
        auto mode = static_cast<mode_t>(target.info.st_mode & 07777);
        if (::fchown(file.Get(), target.info.st_uid, target.info.st_gid) != 0) {
            mode &= static_cast<mode_t>(~(S_ISUID | S_ISGID));
            if (::fchown(file.Get(), static_cast<uid_t>(-1), target.info.st_gid) != 0) {
                const auto others = static_cast<mode_t>(mode & S_IRWXO);
                mode = static_cast<mode_t>((mode & ~static_cast<mode_t>(S_IRWXG)) | (others << 3));
            }
        }
        (void)::fchmod(file.Get(), mode);
    }

    int error = 0;
    if (!WriteAll(file.Get(), bytes, error)) return fail(Tr("cannot write the file"), error);
    if (::fsync(file.Get()) != 0) return fail(Tr("cannot write the file"), errno);
    if (file.Close() != 0) return fail(Tr("cannot write the file"), errno);
    if (::rename(temporary.c_str(), target.name.c_str()) != 0) {
        return fail(Tr("cannot put the file in place"), errno);
    }
    SyncFolder(target.name.parent_path());
    return "";
}

}  // namespace rpn
