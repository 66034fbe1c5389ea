// The two steps every kept file shares: a damaged file moved aside (never
// deleted, never over another), and one writer at a time through a lock file
// that survives the renames of each save.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/file_keep_aside.h"
#include "persistence/file_lock.h"

namespace rpn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class KeptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("rpn-kept-files-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // As a save does: a new file renamed over the old.
    static void Replace(const std::string& path, const std::string& text) {
        Write(path + ".new", text);
        fs::rename(path + ".new", path);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(KeptFiles, DamagedFileMovesAsideWithoutOverwritingEarlierCopies) {
    const std::string path = Path("trail.tsv");
    Write(path + ".damaged", "first");
    Write(path, "second");
    const KeptAside kept = KeepFileAside(path);
    ASSERT_TRUE(kept.moved) << kept.reason;
    EXPECT_EQ(kept.keptAt, path + ".damaged-2");
    EXPECT_EQ(Read(path + ".damaged"), "first");
    EXPECT_EQ(Read(path + ".damaged-2"), "second");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(KeptFiles, LinkMovesAsALinkAndItsTargetStays) {
    const std::string target = Path("target");
    Write(target, "kept");
    const std::string path = Path("link");
    fs::create_symlink(target, path);
    const KeptAside kept = KeepFileAside(path);
    ASSERT_TRUE(kept.moved) << kept.reason;
    EXPECT_TRUE(fs::is_symlink(kept.keptAt));
    EXPECT_EQ(Read(target), "kept");
    // A dangling link moves as well.
    fs::create_symlink(Path("nowhere"), path);
    EXPECT_TRUE(KeepFileAside(path).moved);
}

TEST_F(KeptFiles, SpecialFilesAndMissingNamesStayWhereTheyAre) {
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = Path("folder");
    fs::create_directory(folder);
    for (const std::string& path : {fifo, folder, std::string("/dev/null")}) {
        const KeptAside kept = KeepFileAside(path);
        EXPECT_FALSE(kept.moved) << path;
        EXPECT_EQ(kept.reason, "not a regular file") << path;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(KeepFileAside(Path("missing")).reason, "missing");
}

TEST_F(KeptFiles, SecondLockWaitsThenReportsBusyUntilTheFirstLetsGo) {
    const std::string path = Path("state.rpn");
    FileLock first = FileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(first.Held()) << first.Reason();
    // flock belongs to the open file, so a second open in this process
    // meets it just as another process would.
    const FileLock second = FileLock::Acquire(path, milliseconds(60));
    EXPECT_EQ(second.Result(), FileLock::Outcome::kBusy);
    EXPECT_FALSE(second.Reason().empty());
    // The lock survives the file being replaced by a rename, as each save does.
    Write(path + ".new", "saved");
    fs::rename(path + ".new", path);
    EXPECT_EQ(FileLock::Acquire(path, milliseconds(0)).Result(), FileLock::Outcome::kBusy);
    first.Release();
    EXPECT_TRUE(FileLock::Acquire(path, milliseconds(0)).Held());
}

TEST_F(KeptFiles, LockIsHeldAgainstAnotherProcessAndFreedWhenItEnds) {
    const std::string path = Path("state.rpn");
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock lock = FileLock::Acquire(path, milliseconds(0));
        char byte = lock.Held() ? '1' : '0';
        (void)!::write(ready[1], &byte, 1);
        // Held until the parent has seen it held, however slow the machine,
        // then a while longer, for the parent's wait to outlast.
        (void)!::read(release[0], &byte, 1);
        ::usleep(300 * 1000);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, '1');
    EXPECT_EQ(FileLock::Acquire(path, milliseconds(0)).Result(), FileLock::Outcome::kBusy);
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    // A bounded wait outlasts the holder and then takes the lock.
    EXPECT_TRUE(FileLock::Acquire(path, milliseconds(5000)).Held());
    int status = 0;
    ::waitpid(child, &status, 0);
    for (const int end : {ready[0], ready[1], release[0], release[1]}) ::close(end);
}

TEST_F(KeptFiles, LockFileTakesThePermissionsOfTheFileItGuards) {
    const std::string path = Path("shared.rpn");
    const std::string lockPath = FileLock::LockPath(path);
    struct Case {
        mode_t file;
        mode_t oldLock;  // 0: no lock file yet
    };
    // A group-writable file needs a lock the group can open for writing,
    // whatever the umask or an older lock file said.
    for (const Case c : {Case{0664, 0}, Case{0664, 0600}, Case{0600, 0666}, Case{0640, 0}}) {
        SCOPED_TRACE(std::to_string(c.file) + " " + std::to_string(c.oldLock));
        fs::remove(lockPath);
        Write(path, "x");
        ASSERT_EQ(::chmod(path.c_str(), c.file), 0);
        if (c.oldLock != 0) {
            Write(lockPath, "");
            ASSERT_EQ(::chmod(lockPath.c_str(), c.oldLock), 0);
        }
        const FileLock lock = FileLock::Acquire(path, milliseconds(0));
        ASSERT_TRUE(lock.Held()) << lock.Reason();
        struct stat info {};
        ASSERT_EQ(::stat(lockPath.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.file);
    }
}

// A cleaner of old files removes the lock file while a run holds it.
TEST_F(KeptFiles, ARemovedLockFileLetsNoSecondWriterIn) {
    const std::string path = Path("state.rpn");
    Write(path, "loaded");
    FileLock first = FileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(first.Held());
    fs::remove(FileLock::LockPath(path));
    EXPECT_EQ(FileLock::Acquire(path, milliseconds(60)).Result(), FileLock::Outcome::kBusy)
        << "the file as loaded is held too";
    ASSERT_TRUE(first.Confirm(milliseconds(0)));
    Replace(path, "saved by the first");
    first.NoteWritten();

    // The first's own save is locked before its old file is let go.
    fs::remove(FileLock::LockPath(path));
    EXPECT_EQ(FileLock::Acquire(path, milliseconds(0)).Result(), FileLock::Outcome::kBusy);
    EXPECT_TRUE(first.Confirm(milliseconds(0)));
    first.Release();
    EXPECT_TRUE(FileLock::Acquire(path, milliseconds(0)).Held());
}

TEST_F(KeptFiles, BeforeTheFirstSaveARemovedLockFileIsTakenAgainOrTheWriterInBetweenNoticed) {
    const std::string path = Path("state.rpn");
    FileLock first = FileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(first.Held());
    fs::remove(FileLock::LockPath(path));
    EXPECT_TRUE(first.Confirm(milliseconds(0))) << "nobody came: the lock is taken anew";
    EXPECT_EQ(FileLock::Acquire(path, milliseconds(0)).Result(), FileLock::Outcome::kBusy);

    fs::remove(FileLock::LockPath(path));
    {
        FileLock second = FileLock::Acquire(path, milliseconds(0));
        ASSERT_TRUE(second.Held());
        EXPECT_FALSE(first.Confirm(milliseconds(0))) << "the other run holds the new lock";
        ASSERT_TRUE(second.Confirm(milliseconds(0)));
        Replace(path, "saved by the second");
        second.NoteWritten();
    }
    EXPECT_FALSE(first.Confirm(milliseconds(0))) << "a file appeared that the first never loaded";
}

TEST_F(KeptFiles, LockInAFolderThatCannotBeWrittenFailsWithAReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    const std::string folder = Path("read-only");
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const FileLock lock = FileLock::Acquire(folder + "/state.rpn", milliseconds(0));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(lock.Result(), FileLock::Outcome::kFailed);
    EXPECT_FALSE(lock.Reason().empty());
}

TEST_F(KeptFiles, PlantedLinkAtTheLockNameIsNotFollowed) {
    const std::string path = Path("state.rpn");
    const std::string victim = Path("victim");
    Write(victim, "precious");
    fs::create_symlink(victim, FileLock::LockPath(path));
    const FileLock lock = FileLock::Acquire(path, milliseconds(0));
    EXPECT_EQ(lock.Result(), FileLock::Outcome::kFailed);
    EXPECT_EQ(Read(victim), "precious");
}

}  // namespace
}  // namespace rpn
