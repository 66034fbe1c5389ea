#include "persistence/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "persistence/file_descriptor.h"
#include "engine/translation.h"

namespace rpn {

namespace {

constexpr size_t kPage = 4096;

// The buffer's next size: doubled as a file grows while it is read, but never
// past one byte more than the limit, so no allocation exceeds it by a page.
size_t NextCapacity(size_t capacity, size_t limit) {
    const size_t cap = limit + 1;
    if (capacity >= cap / 2) return cap;
    return std::min(cap, std::max(capacity * 2, kPage));
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, size_t limit) {
    FileBytes result;
    // The kind is known before the open where it can be, since opening some
    // devices acts on them; the open itself never waits (a FIFO without a
    // writer would block it) and the descriptor is checked again, as the name
    // may have changed in between.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        result.reason = Tr("not a regular file");
        return result;
    }
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        result.missing = errno == ENOENT;
        result.reason = Fill(Tr("cannot open the file: %1"), {ErrorText(errno)});
        return result;
    }
    if (::fstat(file.Get(), &info) != 0) {
        result.reason = Fill(Tr("cannot read the file: %1"), {ErrorText(errno)});
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.reason = Tr("not a regular file");
        return result;
    }

    // One allocation for a file that keeps its size: its length and one byte
    // to learn that it ended, capped at the limit and that byte.
    const size_t expected = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    std::vector<uint8_t>& bytes = result.bytes;
    bytes.reserve(std::min(expected, limit) + 1);
    size_t filled = 0;
    while (true) {
        if (filled > limit) {
            filled = limit;
            result.cutShort = true;
            break;
        }
        if (filled == bytes.capacity()) bytes.reserve(NextCapacity(bytes.capacity(), limit));
        bytes.resize(bytes.capacity());
        const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.reason = Fill(Tr("cannot read the file: %1"), {ErrorText(errno)});
            bytes.clear();
            return result;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    result.ok = true;
    return result;
}

}  // namespace rpn
