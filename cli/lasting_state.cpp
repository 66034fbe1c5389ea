#include "cli/lasting_state.h"
#include "engine/translation.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rpn::cli {

namespace {

constexpr const char* kProgramFolder = "rpn-cli";
constexpr const char* kStateFileName = "state.rpn";

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "";
}

}  // namespace

std::string StateFolder() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/" + kProgramFolder;
    const std::string home = HomeFolder();
    if (home.empty()) return "";
    return home + "/.local/state/" + kProgramFolder;
}

std::string DefaultStatePath() {
    const std::string folder = StateFolder();
    return folder.empty() ? "" : folder + "/" + kStateFileName;
}

FileResult MakeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return FileResult{false,
                          Fill(Tr("%1: cannot create the folder: %2"), {folder, error.message()})};
    // Only the folder of the program itself is narrowed; parents such as
    // ~/.local/state are left with whatever the system gave them.
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 077) != 0 &&
        std::filesystem::path(folder).filename() == kProgramFolder) {
        (void)::chmod(folder.c_str(), 0700);
    }
    return FileResult{};
}

namespace {

// The default state folder is made on demand, for the lock and for the save.
FileResult MakeStateFolderFor(const std::string& path) {
    const std::string folder = StateFolder();
    if (!folder.empty() && std::filesystem::path(path).parent_path() == folder)
        return MakeFolder(folder);
    return FileResult{};
}

}  // namespace

FileLock LockLastingState(const std::string& path, std::chrono::milliseconds wait) {
    (void)MakeStateFolderFor(path);  // a failure shows as the lock's own
    return FileLock::Acquire(path, wait);
}

FileResult LoadLastingState(const std::string& path, Calculator& calc) {
    // Links followed: a link to a file not yet made is a fresh start too, and
    // the save at the end creates that file.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return FileResult{};
    return LoadStateFile(path, calc);
}

FileResult SaveLastingState(const std::string& path, const Calculator& calc) {
    if (FileResult made = MakeStateFolderFor(path); !made) return made;
    return SaveStateFile(path, calc);
}

}  // namespace rpn::cli
