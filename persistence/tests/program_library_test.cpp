// The program library on disk: which programs it lists and from where, what
// it refuses to read or to name, and how a save reaches the user's folder
// only, whole, and under the lock every kept file uses.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/utf8.h"
#include "persistence/file_lock.h"
#include "persistence/program_library.h"

namespace rpn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Origin = ProgramEntry::Origin;

// Gives each test its own "user" and "examples" folders under one temporary folder. The process id
// and the test name in its path keep test processes that run side by side apart.
class ProgramLibraryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("rpn-program-library-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off may have left a folder of the same name, as process ids come
        // round again.
        fs::remove_all(folder_);
        fs::create_directories(Examples());
        fs::create_directories(User());
    }
    void TearDown() override {
        // Deleting a file needs write permission on its folder, not on the file, so this is enough
        // even when a test leaves an unreadable file behind.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    std::string User() const { return (folder_ / "user").string(); }
    std::string Examples() const { return (folder_ / "examples").string(); }
    // Builds a new library on each call, so nothing one library was given, such as a file added by
    // AddFile, carries over to the next. Tests about waiting pass their own lock wait.
    ProgramLibrary Library(milliseconds lockWait = milliseconds(2000)) const {
        return ProgramLibrary(User(), Examples(), lockWait);
    }

    // Goes around the library: no lock, no checks on name or text. The stream is a temporary, so
    // the file is closed and complete when this returns.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as "", just like an empty one; where the difference
    // matters a test needs another check.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

struct Listed {
    std::string name;
    Origin origin;
    // The name of the parent folder alone, so the expected values need not carry the temporary
    // path.
    std::string folder;  // "user", "examples" or "given"
    bool operator==(const Listed&) const = default;
};

// Keeps the order of the entries, so comparing with an expected list checks the sorting too.
std::vector<Listed> Names(const std::vector<ProgramEntry>& entries) {
    std::vector<Listed> listed;
    for (const ProgramEntry& entry : entries) {
        listed.push_back(
            {entry.name, entry.origin, fs::path(entry.path).parent_path().filename().string()});
    }
    return listed;
}

TEST_F(ProgramLibraryFiles, ListsProgramsByNameWithTheUsersHidingExamplesOfTheSameName) {
    // Only loan, zeta and Beta count as programs here. The others have another ending, begin with
    // a dot as a lock file does, have nothing before the ending, or hold a space, which a program
    // name may not.
    for (const char* name : {"loan.rpnp", "zeta.rpnp", "Beta.rpnp", "notes.txt", "loan.rpnp~",
                             ".loan.rpnp.lock", ".rpnp", "two words.rpnp"}) {
        Write(User() + "/" + name, "1\n");
    }
    for (const char* name : {"loan.rpnp", "quadratic.rpnp", "alpha.rpnp", "README"})
        Write(Examples() + "/" + name, "2\n");

    // The order is by byte value, so the capital in "Beta" (0x42) comes before "alpha" (0x61).
    // "loan" is in both folders and is listed once, as the user's.
    const std::vector<Listed> expected = {
        {"Beta", Origin::kUser, "user"}, {"alpha", Origin::kExample, "examples"},
        {"loan", Origin::kUser, "user"}, {"quadratic", Origin::kExample, "examples"},
        {"zeta", Origin::kUser, "user"},
    };
    EXPECT_EQ(Names(Library().List()), expected);
    const ProgramText loan = Library().Read("loan");
    ASSERT_TRUE(loan.ok) << loan.message;
    // The two folders hold different text, so this shows that Read picks the same file that List
    // names.
    EXPECT_EQ(loan.text, "1\n");
    EXPECT_EQ(Library().Read("quadratic").text, "2\n");
}

TEST_F(ProgramLibraryFiles, MissingFoldersListWhatTheOtherHolds) {
    Write(Examples() + "/loan.rpnp", "2\n");
    Write(User() + "/mine.rpnp", "1\n");
    // An empty folder name and a folder that does not exist both count as holding nothing; neither
    // keeps the programs of the other folder from being listed.
    const struct {
        std::string user, examples;
        std::vector<std::string> names;
    } cases[] = {
        {"", "", {}},
        {User() + "/absent", Examples(), {"loan"}},
        {"", Examples(), {"loan"}},
        {User(), Examples() + "/absent", {"mine"}},
        {User(), "", {"mine"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const ProgramEntry& e : ProgramLibrary(c.user, c.examples).List())
            names.push_back(e.name);
        EXPECT_EQ(names, c.names) << "user " << c.user << ", examples " << c.examples;
    }
}

TEST_F(ProgramLibraryFiles, GivenFileHidesTheLibrarysProgramOfItsName) {
    Write(User() + "/loan.rpnp", "user\n");
    Write(Examples() + "/loan.rpnp", "example\n");
    fs::create_directories(folder_ / "given");
    Write((folder_ / "given/loan.rpnp").string(), "given\n");
    Write((folder_ / "given/fact").string(), "given fact\n");

    // One library is kept for the whole test, because files added with AddFile belong to the
    // object and not to the disk.
    ProgramLibrary library = Library();
    EXPECT_EQ(library.AddFile((folder_ / "given/loan.rpnp").string()), "");
    // A given file needs no .rpnp ending: "fact" is its own name, while "loan.rpnp" loses the
    // ending. The next one, ".rpnp", would leave an empty name and is refused with a message.
    EXPECT_EQ(library.AddFile((folder_ / "given/fact").string()), "");
    EXPECT_NE(library.AddFile((folder_ / "given/.rpnp").string()), "");
    const std::vector<Listed> expected = {
        {"fact", Origin::kGiven, "given"},
        {"loan", Origin::kGiven, "given"},
    };
    EXPECT_EQ(Names(library.List()), expected);
    EXPECT_EQ(library.Read("loan").text, "given\n");
    EXPECT_EQ(library.Read("fact").text, "given fact\n");
    // Only this library: the user's file is what a new one reads.
    EXPECT_EQ(Library().Read("loan").text, "user\n");
}

TEST(ProgramFolders, UserFolderFollowsTheDataHome) {
    // Copied into strings, because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    const std::optional<std::string> oldData =
        std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME"))
                                     : std::nullopt;
    const std::optional<std::string> oldHome =
        std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
    ::setenv("HOME", "/home/someone", 1);
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
    // .local/share under HOME, which is set to a known path above.
    const struct {
        const char* dataHome;  // nullptr: unset
        const char* expected;
    } cases[] = {
        {"/tmp/data", "/tmp/data/zoqrpn/programs"},
        {nullptr, "/home/someone/.local/share/zoqrpn/programs"},
        {"", "/home/someone/.local/share/zoqrpn/programs"},
        {"relative/data", "/home/someone/.local/share/zoqrpn/programs"},
    };
    for (const auto& c : cases) {
        if (c.dataHome)
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(UserProgramFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
        EXPECT_EQ(ProgramLibrary::ForThisUser().UserFolder(), c.expected);
    }
    // The environment belongs to the whole process, so it is put back for the tests that run
    // later. The checks in the loop above are EXPECT, not ASSERT, so a failure there cannot skip
    // this.
    for (const auto& [name, old] :
         {std::pair{"XDG_DATA_HOME", oldData}, std::pair{"HOME", oldHome}}) {
        if (old)
            ::setenv(name, old->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

TEST_F(ProgramLibraryFiles, FilesThatCannotBeProgramsAreRefusedWithTheirReason) {
    // 2 << 20 is 2 MiB, twice the limit.
    const std::string big(2 << 20, '1');
    const struct {
        const char* name;
        // Returns nothing because ASSERT_EQ, used by the "fifo" maker, compiles only in a void
        // function.
        std::function<void(const std::string&)> make;
        const char* reason;
        bool needsUser;  // root reads any file
    } cases[] = {
        {"big", [&](const std::string& p) { Write(p, big); }, "it is larger than 1 MiB", false},
        {"latin1", [](const std::string& p) { Write(p, "1\nSTO 1\n# \xe9t\xe9\n"); },
         "it is not UTF-8 text", false},
        {"surrogate", [](const std::string& p) { Write(p, "\xed\xa0\x80\n"); },
         "it is not UTF-8 text", false},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file", false},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file",
         false},
        {"zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file", false},
        {"dangling", [](const std::string& p) { fs::create_symlink("nowhere.rpnp", p); },
         "cannot open the file: No such file or directory", false},
        {"unreadable",
         [](const std::string& p) {
             Write(p, "1\n");
             fs::permissions(p, fs::perms::none);
         },
         "cannot open the file: Permission denied", true},
    };
    for (const auto& c : cases) {
        // Root would read the file in spite of its permissions. The file is not made then, hence a
        // count of 7 instead of 8 below.
        if (c.needsUser && ::geteuid() == 0) continue;
        const std::string path = User() + "/" + c.name + ".rpnp";
        c.make(path);
        const auto start = std::chrono::steady_clock::now();
        const ProgramText read = Library().Read(c.name);
        // Opening a fifo for reading normally waits for a writer, and /dev/zero has no end. The
        // type must therefore be found out before reading, and a refusal must come at once.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_TRUE(read.text.empty()) << c.name;
        EXPECT_EQ(read.reason, c.reason) << c.name;
        // `reason` is the bare cause, and `message` is the full sentence for the user, built from
        // the path and that cause.
        EXPECT_EQ(read.message, "The program file " + path + " was not read: " + c.reason + ".");
    }
    // Listed all the same, so that running one says why it does not run.
    EXPECT_EQ(Library().List().size(), ::geteuid() == 0 ? 7u : 8u);
    // The refusal must leave what it found in place, not move or replace it.
    EXPECT_TRUE(fs::is_fifo(User() + "/fifo.rpnp"));
}

// The size limit is inclusive: exactly kProgramFileLimit bytes are read. Line ends are kept as
// they are, so the carriage returns come back unchanged.
TEST_F(ProgramLibraryFiles, TextAtTheLimitsIsRead) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"limit", std::string(kProgramFileLimit, '\n')},
        {"signs", "# ×÷√π ≠ ≤ ≥\nx≠0?\nx≤y?\n"},
        {"carriage", "1\r\n2\r\n+"},
    };
    for (const auto& c : cases) {
        Write(User() + "/" + c.name + ".rpnp", c.text);
        const ProgramText read = Library().Read(c.name);
        EXPECT_TRUE(read.ok) << c.name << ": " << read.message;
        EXPECT_EQ(read.text, c.text) << c.name;
    }
}

TEST_F(ProgramLibraryFiles, NamesThatCannotBeFileNamesAreRefused) {
    // Where a name breaks two rules, the expected problem fixes which one is told: 3000 letters
    // and a '/' are too long first, and "../loan" holds a '/' before it begins with a dot. The
    // name with a zero byte gives its length, 8, because a plain literal would end at the zero.
    const struct {
        std::string name;
        const char* problem;
    } bad[] = {
        {"", "a name cannot be empty"},
        {std::string(kProgramNameLimit + 1, 'a'), "a name cannot be longer than 100 bytes"},
        {"a/b", "a name cannot hold '/'"},
        {"../loan", "a name cannot hold '/'"},
        {"/etc/passwd", "a name cannot hold '/'"},
        {".hidden", "a name cannot begin with '.'"},
        {"..", "a name cannot begin with '.'"},
        {"two words", "a name cannot hold spaces or control characters"},
        {"tab\there", "a name cannot hold spaces or control characters"},
        {"line\nbreak", "a name cannot hold spaces or control characters"},
        {std::string("nul\0byte", 8), "a name cannot hold spaces or control characters"},
        {"escape\x1b[2J", "a name cannot hold spaces or control characters"},
        {"delete\x7f", "a name cannot hold spaces or control characters"},
        {"next\xc2\x85line", "a name cannot hold spaces or control characters"},
        {"caf\xe9", "a name must be UTF-8 text"},
        {std::string(3000, 'x') + "/", "a name cannot be longer than 100 bytes"},
        // Byte 100 is inside the "é": the message cuts the name before it.
        {std::string(kProgramNameLimit - 1, 'x') + "é", "a name cannot be longer than 100 bytes"},
    };
    const ProgramLibrary library = Library();
    for (const auto& c : bad) {
        EXPECT_EQ(ProgramNameProblem(c.name), c.problem) << c.name;
        // Write returns an empty string on success and otherwise a message, which must contain the
        // same problem that ProgramNameProblem tells.
        const std::string written = library.Write(c.name, "1\n");
        EXPECT_NE(written.find(c.problem), std::string::npos) << written;
        // The message quotes a refused name, so a raw line break or escape character in it could
        // upset the terminal or log that shows it.
        EXPECT_EQ(written.find_first_of("\n\x1b\x7f"), std::string::npos) << written;
        // Holds for the name of 3001 bytes too, so a long name has to be cut in the message. The
        // cut must not split a character, which the next check covers.
        EXPECT_LT(written.size(), 250u) << written;
        EXPECT_TRUE(IsUtf8(written)) << written;
        EXPECT_FALSE(library.Read(c.name).ok) << c.name;
    }
    // Names are checked before anything touches the disk: not even a lock file may be left behind.
    EXPECT_TRUE(fs::is_empty(User()));
    EXPECT_TRUE(fs::exists("/etc/passwd"));

    // The last name is exactly at the limit. The limit counts bytes, not characters: "名前" has two
    // characters but takes six bytes.
    const std::vector<std::string> good = {"loan",   "x",    "Loan-2.v1_final",
                                           "résumé", "名前", std::string(kProgramNameLimit, 'a')};
    for (const std::string& name : good) {
        EXPECT_EQ(ProgramNameProblem(name), "") << name;
        EXPECT_EQ(library.Write(name, "1\n"), "") << name;
        EXPECT_EQ(library.Read(name).text, "1\n") << name;
    }
}

TEST_F(ProgramLibraryFiles, WrittenProgramReadsBackByteForByte) {
    // A folder of the user's that does not exist yet is made, for the user alone.
    const std::string user = User() + "/deeper/programs";
    // The library is built while its user folder is still missing; the first Write has to make
    // both levels of it.
    const ProgramLibrary library(user, Examples());
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"plain", "3\nENTER\n4\n+\n2\n*\n"},
        {"commented", "# n in X\n\nLBL loop\nDSE 1\nGTO loop\n"},
        {"unended", "1\n2"},
        {"crlf", "1\r\n+\r\n"},
        {"signs", "x≠y?\n×\n"},
        {"empty", ""},
        {"limit", std::string(kProgramFileLimit, '1')},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(library.Write(c.name, c.text), "") << c.name;
        // Looks at the file itself, while the next check goes through the library. Together they
        // show that neither Write nor Read changes line ends or adds a missing last one.
        EXPECT_EQ(Contents(user + "/" + c.name + ".rpnp"), c.text) << c.name;
        EXPECT_EQ(library.Read(c.name).text, c.text) << c.name;
    }
    struct stat info {};
    ASSERT_EQ(::stat(user.c_str(), &info), 0);
    // 0700 has to be asked for when the folder is made: with the usual 0777 and a umask of 022 it
    // would come out as 0755.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A second save replaces the whole file.
    ASSERT_EQ(library.Write("plain", "1\n"), "");
    // The new text is shorter than the old, so writing over the start of the old file would leave
    // a tail that shows here.
    EXPECT_EQ(Contents(user + "/plain.rpnp"), "1\n");
}

TEST_F(ProgramLibraryFiles, TextThatWouldBeRefusedIsNeverWritten) {
    // A program of that name exists already, so each refused save below can be seen to leave the
    // old text whole.
    Write(User() + "/kept.rpnp", "kept\n");
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {std::string(kProgramFileLimit + 1, '1'), "it is larger than 1 MiB"},
        {"1\n\xff\n", "it is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        const std::string written = Library().Write("kept", c.text);
        EXPECT_NE(written.find(c.problem), std::string::npos) << written;
        EXPECT_EQ(Contents(User() + "/kept.rpnp"), "kept\n");
    }
    // Nor over what is not a regular file.
    ASSERT_EQ(::mkfifo((User() + "/fifo.rpnp").c_str(), 0600), 0);
    // The type must be known before the save: opening a fifo for writing can block until someone
    // reads, and a rename would replace it with a file.
    EXPECT_NE(Library().Write("fifo", "1\n").find("not a regular file"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(User() + "/fifo.rpnp"));
}

TEST_F(ProgramLibraryFiles, SaveWaitsForTheLockOfAnotherWriter) {
    const std::string path = User() + "/loan.rpnp";
    Write(path, "theirs\n");

    {
        // Held for longer than the save waits: nothing is written.
        const FileLock other = FileLock::Acquire(path, milliseconds(0));
        ASSERT_TRUE(other.Held());
        // Waits 100 ms for a lock that is held until the end of this block, so the wait has to run
        // out.
        const std::string written = Library(milliseconds(100)).Write("loan", "mine\n");
        EXPECT_NE(written.find("another program is using it"), std::string::npos) << written;
        EXPECT_NE(written.find(path), std::string::npos) << written;
        EXPECT_EQ(Contents(path), "theirs\n");
    }

    // Let go while the save waits: it writes after the other writer.
    FileLock other = FileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(other.Held());
    // Taken before the thread starts, so its sleep of at least 300 ms lies wholly inside the
    // measured time.
    const auto start = std::chrono::steady_clock::now();
    std::thread release([&] {
        std::this_thread::sleep_for(milliseconds(300));
        // Written before the lock is let go. If the save did not wait, this later text would
        // replace "mine" and the last check would fail.
        Write(path, "theirs, later\n");
        other.Release();
    });
    const std::string written = Library(milliseconds(5000)).Write("loan", "mine\n");
    // Taken before join, so it measures the save alone and not the end of the thread.
    const auto waited = std::chrono::steady_clock::now() - start;
    // The thread uses `other` and `path` by reference and must end before they do. A std::thread
    // destroyed while still joinable ends the program.
    release.join();
    EXPECT_EQ(written, "");
    EXPECT_GE(waited, milliseconds(300));
    EXPECT_EQ(Contents(path), "mine\n");
}

TEST_F(ProgramLibraryFiles, SavingAnExampleMakesTheUsersCopyAndLeavesTheExample) {
    const std::string example = Examples() + "/loan.rpnp";
    Write(example, "example\n");
    // Read-only for everyone, as the examples of an installed program may be for its users.
    ASSERT_EQ(::chmod(example.c_str(), 0444), 0);
    const ProgramLibrary library = Library();
    ProgramEntry entry;
    ASSERT_TRUE(library.Find("loan", entry));
    EXPECT_EQ(entry.origin, Origin::kExample);

    ASSERT_EQ(library.Write("loan", "changed\n"), "");
    EXPECT_EQ(Contents(example), "example\n");
    EXPECT_EQ(Contents(User() + "/loan.rpnp"), "changed\n");
    // The same library object has to see the new file: the user's copy now hides the example
    // without a new library being built.
    ASSERT_TRUE(library.Find("loan", entry));
    EXPECT_EQ(entry.origin, Origin::kUser);
    EXPECT_EQ(library.Read("loan").text, "changed\n");

    // Removing the user's copy shows the example again; the example itself
    // is never removed.
    EXPECT_EQ(library.Remove("loan"), "");
    EXPECT_EQ(library.Read("loan").text, "example\n");
    // With the user's copy gone only the example bears this name, so there is nothing Remove may
    // delete and it answers with a message.
    EXPECT_NE(library.Remove("loan"), "");
    EXPECT_EQ(Contents(example), "example\n");
}

TEST_F(ProgramLibraryFiles, ExamplesAreFoundBesideTheExecutablesPrefix) {
    // No executable is put into these folders, since the example folder is worked out from the
    // path text and from which folders exist. "bare" has no share folder, so it leads to the
    // fallback.
    fs::create_directories(folder_ / "prefix/bin");
    fs::create_directories(folder_ / "prefix/share/zoqrpn/programs");
    fs::create_directories(folder_ / "bare/bin");
    // An empty path gives no folder to look beside, so this is the fallback itself, the folder
    // expected for "bare" below.
    const std::string installed = ExampleProgramFolderFor("");
    const struct {
        std::string executable, expected;
    } cases[] = {
        {(folder_ / "prefix/bin/rpn-cli").string(),
         (folder_ / "prefix/share/zoqrpn/programs").string()},
        {(folder_ / "bare/bin/rpn-cli").string(), installed},
        // A build tree gets its own copy, so a program run from it lists the
        // examples of its source.
        {RPN_BINARY_DIR "/cli/rpn-cli", RPN_BINARY_DIR "/share/zoqrpn/programs"},
        {RPN_BINARY_DIR "/shell/rpn", RPN_BINARY_DIR "/share/zoqrpn/programs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExampleProgramFolderFor(c.executable), c.expected) << c.executable;
    // Only the end is checked, because the part before it depends on where the build was set up to
    // install.
    EXPECT_TRUE(installed.ends_with("/share/zoqrpn/programs")) << installed;
    EXPECT_EQ(Contents(RPN_BINARY_DIR "/share/zoqrpn/programs/loan.rpnp"),
              Contents(RPN_SOURCE_DIR "/data/programs/loan.rpnp"));
}

TEST(ShippedExamples, EachIsAReadableProgramThatSaysWhatItExpects) {
    // No user folder is given, so programs of whoever runs the tests cannot get into the list.
    const ProgramLibrary library("", RPN_SOURCE_DIR "/data/programs");
    std::vector<std::string> names;
    for (const ProgramEntry& entry : library.List()) {
        names.push_back(entry.name);
        const ProgramText read = library.Read(entry.name);
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_TRUE(read.text.starts_with("# ")) << entry.name;
        // The line break before '#' makes this match only at the start of a line, and never on the
        // first line, which holds the title.
        EXPECT_NE(read.text.find("\n# Expects "), std::string::npos) << entry.name;
        EXPECT_NE(read.text.find("\n# Leaves "), std::string::npos) << entry.name;
        EXPECT_TRUE(read.text.ends_with("\n")) << entry.name;
        EXPECT_EQ(read.text.find('\r'), std::string::npos) << entry.name;
        // A space before a line break would be invisible in an editor, so it is looked for here.
        EXPECT_EQ(read.text.find(" \n"), std::string::npos) << entry.name;
    }
    // The list is sorted by name and complete: an example added to or taken from the source folder
    // needs a change here too.
    EXPECT_EQ(names, (std::vector<std::string>{"factorial", "loan", "quadratic"}));
}

}  // namespace
}  // namespace rpn
