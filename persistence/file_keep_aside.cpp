#include "persistence/file_keep_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "persistence/file_descriptor.h"
#include "engine/translation.h"

namespace rpn {

namespace {

// Enough for every save a person could have damaged; past it the file stays.
constexpr int kMaxAsideNames = 1000;

std::string AsideName(const std::string& path, int n) {
    return n == 1 ? path + ".damaged" : path + ".damaged-" + std::to_string(n);
}

}  // namespace

KeptAside KeepFileAside(const std::string& path) {
    KeptAside result;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        result.reason = errno == ENOENT ? "missing" : ErrorText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        result.reason = Tr("not a regular file");
        return result;
    }
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string aside = AsideName(path, n);
        // RENAME_NOREPLACE makes the check and the move one step, so two
        // programs keeping files aside at once never overwrite each other's.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            result.moved = true;
            result.keptAt = aside;
            return result;
        }
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without RENAME_NOREPLACE: a hard link cannot
            // overwrite either, and the old name is then removed.
            if (::link(path.c_str(), aside.c_str()) == 0) {
                ::unlink(path.c_str());
                result.moved = true;
                result.keptAt = aside;
                return result;
            }
            if (errno == EEXIST) continue;
        }
        result.reason = ErrorText(errno);
        return result;
    }
    result.reason = Tr("too many damaged copies beside it");
    return result;
}

}  // namespace rpn
