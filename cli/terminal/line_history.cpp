#include "cli/terminal/line_history.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/lasting_state.h"
#include "cli/screen_text.h"
#include "cli/token_stream.h"
#include "persistence/file_bytes.h"
#include "persistence/file_keep_aside.h"
#include "engine/translation.h"

namespace rpn::cli {

namespace {

// Earlier versions wrote the history to "<name>.tmp-<process id>" and renamed
// it; a save killed in between left that file behind.
constexpr std::string_view kOldTemporaryMark = ".tmp-";
// The editor's file starts so; anything else is not its file.
constexpr std::string_view kFormatFirstLine = "_HiStOrY_V2_\n";
// The editor writes each byte of an entry as at most four ("\\ooo").
constexpr size_t kMaxEncodedLineBytes = 4 * kMaxInputBytes + 1;
// A thousand such lines, the most the line mode keeps.
constexpr size_t kMaxHistoryFileBytes = 1000 * kMaxEncodedLineBytes + kFormatFirstLine.size();

void Complain(const std::string& path, const std::string& reason) {
    std::cerr << "rpn-cli: "
              << ScreenText(Fill(Tr("cannot keep the line history in %1: %2"), {path, reason}))
              << "\n";
}

// Removes "<name>.tmp-<pid>" files in the folder whose writer has ended and
// that are regular files of ours; the name form of today's temporaries is
// cleaned by the replace itself.
void RemoveOldTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(kOldTemporaryMark);
    const std::filesystem::path folder = path.parent_path();
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = name.substr(prefix.size());
        long writer = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), writer);
        if (error != std::errc{} || end != digits.data() + digits.size() || writer <= 0) continue;
        if (writer == ::getpid() || ::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH)
            continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        (void)::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// The editor's file format of every entry, read back from an anonymous file
// in memory; empty when the editor could not write it.
std::vector<uint8_t> ListedLines(History* history) {
    const int fd = ::memfd_create("rpn-cli-history", MFD_CLOEXEC);
    if (fd < 0) return {};
    FILE* file = ::fdopen(fd, "w+");
    if (file == nullptr) {
        ::close(fd);
        return {};
    }
    HistEvent event;
    std::vector<uint8_t> bytes;
    if (::history(history, &event, H_SAVE_FP, file) >= 0 && std::fflush(file) == 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
        if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            bytes.clear();
    }
    std::fclose(file);
    return bytes;
}

// Every line of the editor's format whose entry the line mode would still
// take: a line written by an earlier version may be megabytes long, and would
// cost its memory and time at every start. The editor reads them from an
// anonymous file in memory, as it reads only files. Returns "" or why the
// lines could not be handed over (a file size limit applies to that file
// too), in which case the history must not be saved over.
std::string LoadAcceptedLines(History* history, std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end == text.npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        if (line.size() <= kMaxEncodedLineBytes) kept += line;
    }
    const int fd = ::memfd_create("rpn-cli-history", MFD_CLOEXEC);
    if (fd < 0) return std::generic_category().message(errno);
    std::string reason;
    if (::write(fd, kept.data(), kept.size()) == static_cast<ssize_t>(kept.size())) {
        HistEvent event;
        const std::string name = "/proc/self/fd/" + std::to_string(fd);
        if (::history(history, &event, H_LOAD, name.c_str()) < 0)
            reason = Tr("the editor cannot read it");
    } else {
        reason = std::generic_category().message(errno);
    }
    ::close(fd);
    return reason;
}

}  // namespace

bool LoadHistory(History* history, const std::string& path, bool mayMoveAside) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        Complain(path, std::generic_category().message(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Complain(path, Tr("not a regular file; it is left as it is"));
        return false;
    }
    const FileBytes file = ReadFileBytes(path, kMaxHistoryFileBytes);
    if (!file.ok) {
        Complain(path, file.reason);
        return false;
    }
    std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    if (text.empty()) return true;
    if (file.cutShort || !text.starts_with(kFormatFirstLine)) {
        // Another program's file, or one damaged: it is not read, and is
        // moved aside so that the save at the end cannot destroy it.
        const std::string what = file.cutShort ? Tr("larger than a history can be")
                                               : Tr("not a line history of rpn-cli");
        if (!mayMoveAside) {
            Complain(path, Fill(Tr("%1; it is left as it is"), {what}));
            return false;
        }
        const KeptAside aside = KeepFileAside(path);
        if (!aside.moved) {
            Complain(path, Fill(Tr("%1; it is left as it is: %2"), {what, aside.reason}));
            return false;
        }
        std::cerr << "rpn-cli: "
                  << ScreenText(Fill(Tr("the line history %1 is %2; it was moved to %3"),
                                     {path, what, aside.keptAt}))
                  << "\n";
        return true;
    }
    if (const std::string reason = LoadAcceptedLines(history, text); !reason.empty()) {
        Complain(path, Fill(Tr("it could not be read (%1); it is left as it is"), {reason}));
        return false;
    }
    return true;
}

FileLock LockHistory(const std::string& path) {
    (void)MakeFolder(std::filesystem::path(path).parent_path());  // a failure shows as the lock's
    FileLock lock = FileLock::Acquire(path, std::chrono::milliseconds(0));
    if (!lock.Notice().empty()) std::cerr << "rpn-cli: " << ScreenText(lock.Notice()) << "\n";
    if (lock.Result() == FileLock::Outcome::kBusy) {
        Complain(path, Tr("another rpn-cli session is using it; this one does not save it"));
    } else if (lock.Result() == FileLock::Outcome::kForeign) {
        Complain(path, lock.Reason());
    } else if (!lock.MayWrite()) {
        Complain(path, Fill(Tr("it cannot be locked: %1"), {lock.Reason()}));
    }
    return lock;
}

bool SaveHistory(History* history, const std::string& path, FileLock& lock) {
    if (FileResult made = MakeFolder(std::filesystem::path(path).parent_path()); !made) {
        Complain(path, made.reason);
        return false;
    }
    if (!lock.Confirm(std::chrono::seconds(2))) {
        Complain(path, Tr("another session wrote it while this one held it; this one's lines are "
                          "not saved"));
        return false;
    }
    RemoveOldTemporaries(path);

    // The editor writes its own format into an anonymous file in memory (it
    // needs a real descriptor); the bytes then go to the disk through the same
    // replace as the state files, which checks every write and the flush, so
    // an empty or cut temporary never replaces the file.
    // A listing always holds the format's first line, so an empty one failed.
    const std::vector<uint8_t> bytes = ListedLines(history);
    const std::string reason =
        bytes.empty() ? std::string(Tr("cannot list the lines")) : ReplaceFileContents(path, bytes);
    if (!reason.empty()) {
        Complain(path, reason);
        return false;
    }
    lock.NoteWritten();
    return true;
}

}  // namespace rpn::cli
