#pragma once
// A file descriptor closed when its scope ends, and errno as a sentence, for
// the file readers and writers of this folder.

#include <unistd.h>

#include <string>
#include <system_error>

namespace rpn {

inline std::string ErrorText(int error) { return std::generic_category().message(error); }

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

}  // namespace rpn
