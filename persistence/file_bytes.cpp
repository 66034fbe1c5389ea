#include "persistence/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace rpn {

namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Closes the descriptor when the scope ends unless it was released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, reporting the error that a deferred write may only show here.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// A name no other writer uses at the same time: the process, a counter and the
// clock. Hidden, and beside the target so that the rename stays on one file system.
std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                       "-" + std::to_string(counter++) + "-" + std::to_string(ticks % 1000000) +
                       "-" + std::to_string(attempt);
    return target.parent_path() / name;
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
void SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, size_t limit) {
    FileBytes result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        result.reason = "cannot open the file: " + ErrorText(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && S_ISDIR(info.st_mode)) {
        result.reason = "it is a folder, not a file";
        return result;
    }

    // Read one byte past the limit to learn whether the file is longer.
    std::vector<uint8_t> buffer(4096);
    while (true) {
        if (result.bytes.size() > limit) {
            result.bytes.resize(limit);
            result.cutShort = true;
            break;
        }
        const size_t wanted = std::min(buffer.size(), limit + 1 - result.bytes.size());
        const ssize_t got = ::read(file.Get(), buffer.data(), wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.reason = "cannot read the file: " + ErrorText(errno);
            result.bytes.clear();
            return result;
        }
        if (got == 0) break;
        result.bytes.insert(result.bytes.end(), buffer.begin(), buffer.begin() + got);
    }
    result.ok = true;
    return result;
}

std::string ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path target(path);
    if (!target.has_filename()) return "the name is a folder, not a file";

    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return "cannot create a file in its folder: " + ErrorText(errno);
    FileDescriptor file(fd);

    const auto fail = [&](const std::string& what, int error) {
        ::unlink(temporary.c_str());
        return what + ": " + ErrorText(error);
    };

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        (void)::fchmod(file.Get(), old.st_mode & 07777);
    }

    int error = 0;
    if (!WriteAll(file.Get(), bytes, error)) return fail("cannot write the file", error);
    if (::fsync(file.Get()) != 0) return fail("cannot write the file", errno);
    if (file.Close() != 0) return fail("cannot write the file", errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail("cannot put the file in place", errno);
    }
    SyncFolder(target.parent_path());
    return "";
}

}  // namespace rpn
