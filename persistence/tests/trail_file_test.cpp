// The trail file against what a disk may hold at its name: junk, NUL bytes,
// far too many lines, a FIFO, a folder, a link to nothing. None of them is
// read, none is lost, a FIFO or folder is never written over, and each gives
// one message.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "persistence/trail_file.h"

namespace rpn {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the process and the test, so tests running side
// by side do not share a trail file.
class TrailFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("rpn-trail-file-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are reused, so an earlier run that died before TearDown may have left a
        // folder of this name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = (folder_ / "trail.tsv").string();
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have made the folder read-only and ended early; its files could not be
        // deleted until the owner's rights are back.
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_);
    }

    // A file that cannot be opened reads as "", so a match with non-empty text also proves that
    // the file exists.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A run's save: the lock taken as at its load, then the write.
    static std::string Save(const std::string& path, const Trail& trail) {
        // The lock's outcome is not checked here: a lock that was not obtained is passed on and
        // shows up as the message from SaveTrailFile.
        FileLock lock = LockTrailFile(path);
        return SaveTrailFile(path, trail, lock);
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(TrailFile, SavedLinesLoadBackAndAMissingFileIsAQuietFirstRun) {
    Trail trail;
    EXPECT_TRUE(LoadTrailFile(path_, trail).message.empty());
    trail.Add({"1 ENTER", 1});
    trail.Add({"3 ÷", 1.0 / 3});
    trail.Add({"0 ÷", -HUGE_VAL});
    // Neither "new" nor "rpn" exists yet, so the save has to make both levels.
    const std::string nested = (folder_ / "new" / "rpn" / "trail.tsv").string();
    ASSERT_EQ(Save(nested, trail), "");
    // The 16 digits written for 1.0 / 3 are enough to read back the identical double, which the
    // entry comparison below relies on.
    EXPECT_EQ(Contents(nested), "1 ENTER\t1\n3 ÷\t0.3333333333333333\n0 ÷\t-inf\n");

    Trail back;
    const TrailFileLoad load = LoadTrailFile(nested, back);
    EXPECT_EQ(load.message, "");
    ASSERT_EQ(back.Size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back[i], trail[i]);
}

TEST_F(TrailFile, MoreLinesThanTheBoundLoadTheNewest) {
    std::string text;
    // The lines come to 33,890 bytes, far below kTrailFileLimit, so only the trail's own line
    // limit is at work here.
    for (int i = 0; i < 5000; ++i) text += "n\t" + std::to_string(i) + "\n";
    Write(path_, text);
    Trail trail;
    EXPECT_EQ(LoadTrailFile(path_, trail).message, "");
    ASSERT_EQ(trail.Size(), Trail::kLineLimit);
    // The values run from 0 to 4999, so an oldest kept value of 4000 means that the first 4000
    // lines were dropped.
    EXPECT_EQ(trail[0].value, 4000);
    EXPECT_EQ(Contents(path_), text) << "a readable file stays where it is";
}

struct HostileCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool keptAside;  // moved to .damaged; otherwise left where it is
};

TEST_F(TrailFile, HostileFilesAreNotReadAndNotLost) {
    std::string junk(size_t{2} << 20, '\0');
    // The bytes come from a fixed formula, so a failure repeats exactly. At 2 MiB the file is
    // twice kTrailFileLimit.
    for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::string million;
    million.reserve(8'000'000);
    // Each line is well formed and 4 bytes long; the 4,000,000 bytes are refused for their size,
    // not their content.
    for (int i = 0; i < 1'000'000; ++i) million += "+\t7\n";
    // The strings with NUL bytes carry explicit lengths (12 and 7), since building them from a
    // bare literal would stop at the first NUL.
    const HostileCase cases[] = {
        {"2 MiB of junk", [&](const std::string& p) { Write(p, junk); }, true},
        {"NUL bytes",
         [](const std::string& p) { Write(p, std::string("4 +\t7\n\0\0\0\t1\n", 12)); }, true},
        {"NUL in a value", [](const std::string& p) { Write(p, std::string("4 +\t7\0\n", 7)); },
         true},
        {"1,000,000 lines", [&](const std::string& p) { Write(p, million); }, true},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, false},
        {"a dangling link", [](const std::string& p) { fs::create_symlink(p + ".nowhere", p); },
         true},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder keeps one case's .damaged file from being taken for the
        // next one's.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(path_);
        // symlink_status looks at the name itself, so the dangling link is seen as a link and not
        // as a missing file.
        const auto kind = fs::symlink_status(path_).type();
        // Only a regular file is read: opening a FIFO for reading would block until some writer
        // came.
        const std::string before = kind == fs::file_type::regular ? Contents(path_) : "";

        Trail trail;
        // An entry already in the trail shows that a refused load still clears what was there.
        trail.Add({"stale", 1});
        const TrailFileLoad load = LoadTrailFile(path_, trail);
        EXPECT_EQ(trail.Size(), 0u);
        EXPECT_NE(load.message, "");
        EXPECT_EQ(load.message.find('\n'), std::string::npos) << "one sentence";
        EXPECT_NE(load.message.find(path_), std::string::npos) << load.message;
        if (c.keptAside) {
            EXPECT_TRUE(load.saveAtEnd);
            EXPECT_FALSE(fs::exists(fs::symlink_status(path_)));
            const std::string aside = path_ + ".damaged";
            EXPECT_NE(load.message.find(aside), std::string::npos) << load.message;
            // The same kind under the new name shows that the link itself was moved, not something
            // it points to.
            EXPECT_EQ(fs::symlink_status(aside).type(), kind);
            if (kind == fs::file_type::regular) {
                EXPECT_EQ(Contents(aside), before);
            }
            // The next run starts afresh and saves a new file.
            trail.Add({"4 +", 7});
            EXPECT_EQ(Save(path_, trail), "");
            EXPECT_EQ(Contents(path_), "4 +\t7\n");
        } else {
            EXPECT_FALSE(load.saveAtEnd);
            EXPECT_EQ(fs::symlink_status(path_).type(), kind) << "left where it is";
            trail.Add({"4 +", 7});
            // The save has to refuse by itself here, as this call ignores saveAtEnd.
            EXPECT_NE(Save(path_, trail), "") << "and never written over";
            EXPECT_EQ(fs::symlink_status(path_).type(), kind);
        }
    }
}

TEST_F(TrailFile, AFailedSaveSaysSoAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Write(path_, "old\t1\n");
    // Read and execute rights still let the old file be found and read, but nothing can be created
    // or renamed in the folder.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    Trail trail;
    trail.Add({"new", 2});
    const std::string message = Save(path_, trail);
    EXPECT_NE(message.find(path_), std::string::npos) << message;
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(Contents(path_), "old\t1\n");
}

TEST_F(TrailFile, AReadOnlyLoadLeavesADamagedFileWhereItIs) {
    // The length of 11 keeps the two NUL bytes and the text after them in the string.
    const std::string damaged("4 +\t7\n\0\0\t1\n", 11);
    Write(path_, damaged);
    Trail trail;
    const TrailFileLoad load = LoadTrailFile(path_, trail, TrailAccess::kReadOnly);
    EXPECT_EQ(trail.Size(), 0u);
    EXPECT_NE(load.message.find(path_), std::string::npos) << load.message;
    EXPECT_FALSE(load.saveAtEnd);
    EXPECT_EQ(Contents(path_), damaged);
    EXPECT_FALSE(fs::exists(path_ + ".damaged"));
}

// Two locks in one process stand for two runs; the first stays held until the end of the test.
TEST_F(TrailFile, OnlyTheRunThatLockedTheTrailAtItsLoadSavesIt) {
    Write(path_, "first\t1\n");
    FileLock first = LockTrailFile(path_);
    ASSERT_TRUE(first.Held());
    FileLock second = LockTrailFile(path_);
    EXPECT_EQ(second.Result(), FileLock::Outcome::kBusy);
    Trail trail;
    trail.Add({"second", 2});
    // A lock that was not obtained can still be handed to SaveTrailFile, which must refuse it and
    // leave the file alone.
    EXPECT_NE(SaveTrailFile(path_, trail, second), "");
    EXPECT_EQ(Contents(path_), "first\t1\n");

    // A cleaner removes the held lock file: a third run still cannot save.
    fs::remove(FileLock::LockPath(path_));
    EXPECT_NE(Save(path_, trail), "");
    EXPECT_EQ(Contents(path_), "first\t1\n");
    Trail own;
    own.Add({"first again", 3});
    // Losing its lock file does not cost the first run its save, because nobody else has written
    // the trail in the meantime.
    EXPECT_EQ(SaveTrailFile(path_, own, first), "");
    EXPECT_EQ(Contents(path_), "first again\t3\n");
}

TEST(TrailFilePath, FollowsTheStateHomeOfEachProgram) {
    const char* oldState = std::getenv("XDG_STATE_HOME");
    // The value is copied because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string saved = oldState ? oldState : "";
    ::setenv("XDG_STATE_HOME", "/tmp/state", 1);
    EXPECT_EQ(TrailFilePath("rpn-cli"), "/tmp/state/rpn-cli/trail.tsv");
    ::setenv("XDG_STATE_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    // A relative XDG_STATE_HOME is ignored, so the path is built from HOME instead.
    EXPECT_EQ(TrailFilePath("zoqrpn"), "/home/someone/.local/state/zoqrpn/trail.tsv");
    if (oldState)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace rpn
