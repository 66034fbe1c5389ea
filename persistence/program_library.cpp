/*
 * Finds, reads, saves and removes program files by name, over files given for this run, the user's
 * folder and the examples folder, in that order of precedence. A name has to pass
 * ProgramNameProblem before it becomes part of a path, and both listing and lookup depend on that.
 * Reading goes through ReadProgramFile, which sets the size and encoding limits that Write checks
 * as well. Write and Remove touch the user's folder alone and take a lock on the program's path
 * first. Failures come back as translated text, with an empty string for success.
 */
#include "persistence/program_library.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <span>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "engine/utf8.h"
#include "persistence/file_bytes.h"
#include "persistence/file_descriptor.h"
#include "persistence/file_lock.h"
#include "persistence/user_folders.h"
#include "engine/translation.h"

#ifndef RPN_EXAMPLE_PROGRAMS_DIR
// Used when the build defines no folder of its own; ExampleProgramFolderFor falls back to it.
#define RPN_EXAMPLE_PROGRAMS_DIR "/usr/share/zoqrpn/programs"
#endif

namespace rpn {

namespace {

namespace fs = std::filesystem;

// Relative on purpose: joined with the path operator, a right side beginning with '/' would
// replace the prefix instead of extending it.
constexpr std::string_view kProgramsUnderPrefix = "share/zoqrpn/programs";

// Takes an unsigned byte because a plain char may be signed, and the bytes of non-ASCII letters
// would then be negative and count as controls.
bool IsControlOrSpace(unsigned char byte) { return byte <= 0x20 || byte == 0x7F; }

// C1 controls (U+0080 to U+009F) are two bytes in UTF-8: 0xC2 then 0x80-0x9F.
bool HoldsC1Control(std::string_view name) {
    // Comparing i + 1 with the size, not i with size - 1, keeps an empty name from wrapping
    // around. Callers check IsUtf8 first, so 0xC2 can only be a lead byte here.
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const auto next = static_cast<unsigned char>(name[i + 1]);
        if (lead == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
    }
    return false;
}

// A name as a message may show it: controls become '?', and a name that is
// not UTF-8 text or holds C1 controls is not shown, so that a message never
// carries bytes that would act on a terminal.
std::string Quoted(std::string_view name) {
    if (!IsUtf8(name) || HoldsC1Control(name)) return Tr("that name");
    // A name pasted by mistake may be a whole text: its start is enough, cut
    // before a character's continuation bytes.
    bool cut = false;
    if (name.size() > kProgramNameLimit) {
        // With the limit at 100, a two-byte character at bytes 99 and 100 makes byte 100 a
        // continuation byte, so the cut moves back to 99 and drops the whole character.
        size_t end = kProgramNameLimit;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
        name = name.substr(0, end);
        cut = true;
    }
    std::string shown = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return shown + (cut ? "…\"" : "\"");
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test must come first: for a text shorter than the ending, the subtraction would
    // wrap and substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The program's name a file name gives, or "" when it names no program.
std::string NameOfFile(std::string_view fileName) {
    // A file called just ".rpnp" leaves an empty name, which ProgramNameProblem refuses, so it is
    // not listed.
    if (!EndsWith(fileName, kProgramFileExtension)) return "";
    const std::string_view name =
        fileName.substr(0, fileName.size() - kProgramFileExtension.size());
    return ProgramNameProblem(name).empty() ? std::string(name) : "";
}

// The programs of one folder, by name only: no file is opened or stat'ed, so
// a FIFO or a slow file listed here can never hold the listing up.
// Names in `taken` (the given files', the user's) hide those of later folders.
void AddFolder(const std::string& folder, ProgramEntry::Origin origin,
               std::vector<ProgramEntry>& entries, std::unordered_set<std::string>& taken) {
    if (folder.empty()) return;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop then does
    // not start, or stops with the entries found so far.
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string fileName = it->path().filename().string();
        std::string name = NameOfFile(fileName);
        if (name.empty()) continue;
        // The insert copies the name and reports whether it was new; only then may the name be
        // moved into the entry.
        if (taken.insert(name).second)
            entries.push_back({std::move(name), it->path().string(), origin});
    }
}

// Returns "" when the folder exists or was made, else a phrase that fits inside Write's sentence.
// A folder that already exists keeps its permissions; only a newly made one is set to 0700, and
// parents made along the way are not changed.
std::string MakeUserFolder(const std::string& folder) {
    std::error_code error;
    if (fs::exists(folder, error)) return "";
    fs::create_directories(folder, error);
    if (error) return Fill(Tr("the folder %1 cannot be made: %2"), {folder, error.message()});
    (void)::chmod(folder.c_str(), 0700);
    return "";
}

}  // namespace

std::string UserProgramFolder() {
    const std::string base = UserBaseFolder("XDG_DATA_HOME", ".local/share");
    if (base.empty()) return "";
    return base + "/zoqrpn/programs";
}

std::string ExampleProgramFolder() {
    std::error_code error;
    // Linux gives the running executable's path through this link. When it cannot be read, the
    // empty path leads to the configured folder.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return ExampleProgramFolderFor(error ? std::string() : executable.string());
}

std::string ExampleProgramFolderFor(const std::string& executable) {
    if (!executable.empty()) {
        // Two steps up from the executable: /opt/calc/bin/rpn gives /opt/calc, and so
        // /opt/calc/share/zoqrpn/programs.
        const fs::path beside =
            fs::path(executable).parent_path().parent_path() / kProgramsUnderPrefix;
        std::error_code error;
        if (fs::is_directory(beside, error)) return beside.string();
    }
    return RPN_EXAMPLE_PROGRAMS_DIR;
}

// The order of the tests matters: the empty test comes before front(), and the UTF-8 test before
// the search for C1 controls, which relies on well-formed text.
std::string ProgramNameProblem(std::string_view name) {
    if (name.empty()) return Tr("a name cannot be empty");
    if (name.size() > kProgramNameLimit)
        return Fill(Tr("a name cannot be longer than %1 bytes"),
                    {std::to_string(kProgramNameLimit)});
    if (!IsUtf8(name)) return Tr("a name must be UTF-8 text");
    if (name.find('/') != std::string_view::npos) return Tr("a name cannot hold '/'");
    if (name.front() == '.') return Tr("a name cannot begin with '.'");
    const bool spaced = std::any_of(name.begin(), name.end(), [](char c) {
        return IsControlOrSpace(static_cast<unsigned char>(c));
    });
    if (spaced || HoldsC1Control(name))
        return Tr("a name cannot hold spaces or control characters");
    return "";
}

ProgramText ReadProgramFile(const std::string& path) {
    ProgramText result;
    // Fills both forms of the failure at once; ok stays false and text stays empty.
    const auto refuse = [&](std::string reason) {
        result.reason = std::move(reason);
        result.message = Fill(Tr("The program file %1 was not read: %2."), {path, result.reason});
        return result;
    };
    const FileBytes file = ReadFileBytes(path, kProgramFileLimit);
    if (!file.ok) return refuse(file.reason);
    // A file over the limit is refused whole, since a program cut at the limit could still look
    // like a complete one.
    if (file.cutShort) return refuse(Tr("it is larger than 1 MiB"));
    std::string text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    if (!IsUtf8(text)) return refuse(Tr("it is not UTF-8 text"));
    result.ok = true;
    result.text = std::move(text);
    return result;
}

ProgramLibrary::ProgramLibrary(std::string userFolder, std::string exampleFolder,
                               std::chrono::milliseconds lockWait)
    : userFolder_(std::move(userFolder)),
      exampleFolder_(std::move(exampleFolder)),
      lockWait_(lockWait) {}

ProgramLibrary ProgramLibrary::ForThisUser() {
    return ProgramLibrary(UserProgramFolder(), ExampleProgramFolder());
}

std::string ProgramLibrary::AddFile(const std::string& path) {
    const std::string fileName = fs::path(path).filename().string();
    std::string name = EndsWith(fileName, kProgramFileExtension)
                           ? fileName.substr(0, fileName.size() - kProgramFileExtension.size())
                           : fileName;
    if (const std::string problem = ProgramNameProblem(name); !problem.empty())
        return Fill(Tr("The program file %1 cannot be added: its name is no program's name (%2)."),
                    {path, problem});
    // Adding /a/sum.rpnp and then /b/sum.rpnp leaves only the second. List copies the given
    // entries without looking for duplicates, so names must stay unique here. The file itself is
    // not opened: a missing one shows up when it is read.
    std::erase_if(given_, [&](const ProgramEntry& e) { return e.name == name; });
    given_.push_back({std::move(name), path, ProgramEntry::Origin::kGiven});
    return "";
}

std::vector<ProgramEntry> ProgramLibrary::List() const {
    std::vector<ProgramEntry> entries = given_;
    std::unordered_set<std::string> taken;
    for (const ProgramEntry& entry : given_) taken.insert(entry.name);
    // The user's folder goes before the examples because the first to claim a name keeps it. Names
    // are therefore unique, and the sort below has no ties to order.
    AddFolder(userFolder_, ProgramEntry::Origin::kUser, entries, taken);
    AddFolder(exampleFolder_, ProgramEntry::Origin::kExample, entries, taken);
    std::sort(entries.begin(), entries.end(),
              [](const ProgramEntry& a, const ProgramEntry& b) { return a.name < b.name; });
    return entries;
}

bool ProgramLibrary::Find(std::string_view name, ProgramEntry& entry) const {
    // This keeps a name with '/' from reaching a path outside the folders, and makes Find refuse
    // the names List leaves out.
    if (!ProgramNameProblem(name).empty()) return false;
    for (const ProgramEntry& given : given_) {
        if (given.name == name) {
            entry = given;
            return true;
        }
    }
    // Looked up by name, not listed: a folder of many programs costs one
    // look per folder.
    const std::string file = std::string(name) + std::string(kProgramFileExtension);
    const std::pair<const std::string*, ProgramEntry::Origin> folders[] = {
        {&userFolder_, ProgramEntry::Origin::kUser},
        {&exampleFolder_, ProgramEntry::Origin::kExample},
    };
    for (const auto& [folder, origin] : folders) {
        if (folder->empty()) continue;
        const std::string path = *folder + "/" + file;
        struct stat info {};
        // lstat does not follow links, so a dangling link in the user's folder still counts as the
        // program, as it does in List. Reading it then reports the failure instead of silently
        // running the example of that name.
        if (::lstat(path.c_str(), &info) != 0) continue;
        entry = {std::string(name), path, origin};
        return true;
    }
    return false;
}

ProgramText ProgramLibrary::Read(std::string_view name) const {
    ProgramEntry entry;
    if (!Find(name, entry)) {
        ProgramText missing;
        missing.reason = Tr("no such program");
        missing.message = Fill(Tr("No program is named %1."), {Quoted(name)});
        return missing;
    }
    return ReadProgramFile(entry.path);
}

// Checks neither the name nor the folder: with no user folder the result would lie in the root
// folder, so Write and Remove test both before they use the path.
std::string ProgramLibrary::UserPath(std::string_view name) const {
    return userFolder_ + "/" + std::string(name) + std::string(kProgramFileExtension);
}

std::string ProgramLibrary::Write(std::string_view name, std::string_view text) const {
    if (const std::string problem = ProgramNameProblem(name); !problem.empty())
        return Fill(Tr("The program cannot be saved as %1: %2."), {Quoted(name), problem});
    const std::string quoted = Quoted(name);
    const auto cannot = [&](const std::string& why) {
        return Fill(Tr("The program %1 cannot be saved: %2."), {quoted, why});
    };
    // The folder and the text are checked before anything is made on disk, so a refused save does
    // not leave a new folder behind.
    if (userFolder_.empty()) return cannot(Tr("no home folder is known to keep it in"));
    if (text.size() > kProgramFileLimit) return cannot(Tr("it is larger than 1 MiB"));
    if (!IsUtf8(text)) return cannot(Tr("it is not UTF-8 text"));
    if (const std::string problem = MakeUserFolder(userFolder_); !problem.empty())
        return cannot(problem);

    const std::string path = UserPath(name);
    // Held in a local variable so that it spans the replacement below; the folder has been made by
    // now.
    FileLock lock = FileLock::Acquire(path, lockWait_);
    const auto cannotTo = [&](const std::string& why) {
        return Fill(Tr("The program %1 cannot be saved to %2 (%3)."), {quoted, path, why});
    };
    if (!lock.MayWrite()) return cannotTo(lock.Reason());
    const std::string reason = ReplaceFileContents(
        path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!reason.empty()) return cannotTo(reason);
    return "";
}

std::string ProgramLibrary::Remove(std::string_view name) const {
    if (const std::string problem = ProgramNameProblem(name); !problem.empty())
        return Fill(Tr("No program is named %1."), {Quoted(name)});
    const std::string path = UserPath(name);
    struct stat info {};
    // The empty-folder test comes first, so the path is not looked up without a user folder. An
    // example's name ends here too, unless the user has a copy.
    if (userFolder_.empty() || ::lstat(path.c_str(), &info) != 0)
        return Fill(Tr("The program %1 is not one of yours, so it cannot be removed."),
                    {Quoted(name)});
    const auto cannot = [&](const std::string& why) {
        return Fill(Tr("The program %1 cannot be removed from %2 (%3)."),
                    {Quoted(name), path, why});
    };
    FileLock lock = FileLock::Acquire(path, lockWait_);
    if (!lock.MayWrite()) return cannot(lock.Reason());
    // Removes a link itself, not the file it points to. errno is read at once, before another call
    // can change it.
    if (::unlink(path.c_str()) != 0) return cannot(ErrorText(errno));
    return "";
}

}  // namespace rpn
