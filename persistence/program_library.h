#pragma once
// The programs a person can run by name: their own, one UTF-8 text file each
// in the user's programs folder, and the examples installed with the
// calculator, shown while the person has none of the same name. Reading
// refuses what cannot be a program's text; writing goes only into the user's
// folder, through the atomic replace and the lock of every kept file, so an
// example is never changed in place: saving it makes the user's own copy.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rpn {

// A program longer than this was not keyed or recorded by a person.
inline constexpr size_t kProgramFileLimit = size_t{1} << 20;
inline constexpr std::string_view kProgramFileExtension = ".rpnp";
// In bytes of UTF-8; well within a file name's 255 with the extension.
inline constexpr size_t kProgramNameLimit = 100;

// $XDG_DATA_HOME/zoqrpn/programs, or ~/.local/share/zoqrpn/programs when
// XDG_DATA_HOME is unset or not an absolute path; "" when no home folder is
// known. The window and rpn-cli share it.
std::string UserProgramFolder();

// The examples installed with the running program: share/zoqrpn/programs
// beside the folder of its executable when that exists (an installed
// program's prefix, or a build tree, which gets a copy of the examples),
// else the folder of the configured installation.
std::string ExampleProgramFolder();
// The same for the executable at `executable`.
std::string ExampleProgramFolderFor(const std::string& executable);

// "" when `name` may name a program, else why not, as a phrase without the
// name: a name becomes a file name and the word after XEQ, so it holds no
// '/', no space or control character, does not begin with '.', is UTF-8
// and is neither empty nor longer than kProgramNameLimit bytes.
std::string ProgramNameProblem(std::string_view name);

struct ProgramText {
    bool ok = false;
    std::string text;     // the file's bytes, UTF-8, when ok
    std::string reason;   // when !ok: a phrase without the file's name ("not UTF-8 text")
    std::string message;  // when !ok: one sentence for the person, naming the file
};

// Reads a program's file: a regular file (a FIFO, a device or a folder is
// refused without waiting on it) of at most kProgramFileLimit bytes of UTF-8.
[[nodiscard]] ProgramText ReadProgramFile(const std::string& path);

struct ProgramEntry {
    enum class Origin {
        kGiven,    // added for this run (rpn-cli's --program FILE)
        kUser,     // the user's programs folder
        kExample,  // installed with the calculator: read, never written
    };
    std::string name;  // the file's name without kProgramFileExtension
    std::string path;
    Origin origin = Origin::kUser;
};

class ProgramLibrary {
public:
    // Either folder may be "" (no home folder known, no examples installed)
    // or missing: the library then lists what the other holds. `lockWait` is
    // how long a save waits for another writer of the same program.
    ProgramLibrary(std::string userFolder, std::string exampleFolder,
                   std::chrono::milliseconds lockWait = std::chrono::milliseconds(2000));
    // The person's library: UserProgramFolder() and ExampleProgramFolder().
    static ProgramLibrary ForThisUser();

    const std::string& UserFolder() const { return userFolder_; }
    const std::string& ExampleFolder() const { return exampleFolder_; }

    // Adds a file for this run only, named after its file name (without
    // kProgramFileExtension when it has it); it hides a program of the same
    // name. "" on success, else one sentence naming the file.
    [[nodiscard]] std::string AddFile(const std::string& path);

    // Every program, sorted by name (byte order): the given files, the user's
    // *.rpnp files whose names are valid names, and the examples the person
    // has no program of the same name for. Entries are listed by name only,
    // so a file that cannot be read shows, and reading it says why.
    std::vector<ProgramEntry> List() const;
    // The program of that name as List() would give it; false when none.
    bool Find(std::string_view name, ProgramEntry& entry) const;

    [[nodiscard]] ProgramText Read(std::string_view name) const;

    // Writes `text` as the user's program `name`, making the folder (readable
    // by the user alone) when missing; an example of that name stays as it is
    // and is hidden from then on. The text must be one a read accepts. "" on
    // success, else one sentence for the person; the old file is then
    // untouched.
    [[nodiscard]] std::string Write(std::string_view name, std::string_view text) const;

    // Removes the user's program `name`; an example of that name shows again.
    // "" on success, else one sentence for the person.
    [[nodiscard]] std::string Remove(std::string_view name) const;

    // Where the user's program `name` is or would be written.
    std::string UserPath(std::string_view name) const;

private:
    std::string userFolder_;
    std::string exampleFolder_;
    std::chrono::milliseconds lockWait_;
    std::vector<ProgramEntry> given_;
};

}  // namespace rpn
