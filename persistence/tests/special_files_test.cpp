// State files at names that are not plain files: FIFOs, devices, folders and
// symbolic links, and the temporary files of saves that never finished. The
// calls must return at once, refuse what is not a regular file, and never
// replace anything but one.

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/file_bytes.h"
#include "persistence/state_file.h"
#include "persistence/tests/stored_fields.h"

namespace rpn {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A process id no system hands out (beyond the largest pid_max).
constexpr long long kEndedWriter = 2147483000;

class SpecialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("rpn-special-files-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    static Bytes Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Each kind of name that is not a regular file, made in the folder; the
    // device is reached through a link, as the folder may not hold devices.
    std::vector<std::string> SpecialNames() {
        EXPECT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
        fs::create_directory(PathOf("folder"));
        fs::create_symlink("/dev/null", PathOf("device"));
        fs::create_symlink("fifo", PathOf("link-to-fifo"));
        return {"fifo", "folder", "device", "link-to-fifo"};
    }
    void ExpectSpecialNamesUnchanged() {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(PathOf("fifo"))));
        EXPECT_TRUE(fs::is_empty(PathOf("folder")));
        EXPECT_EQ(fs::read_symlink(PathOf("device")), "/dev/null");
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EXPECT_EQ(fs::read_symlink(PathOf("link-to-fifo")), "fifo");
    }

    fs::path folder_;
};

TEST_F(SpecialFiles, LoadRefusesWhatIsNotARegularFileWithoutWaiting) {
    // A FIFO without a writer: a blocking open or read would hang this test.
    for (const std::string& name : SpecialNames()) {
        Calculator calc;
        const Calculator before = calc;
        const FileResult result = LoadStateFile(PathOf(name), calc);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.reason, PathOf(name) + ": not a regular file");
        test::ExpectSameStoredFields(before, calc);
    }
    ExpectSpecialNamesUnchanged();
}

TEST_F(SpecialFiles, SaveRefusesWhatIsNotARegularFileAndLeavesIt) {
    for (const std::string& name : SpecialNames()) {
        const FileResult result = SaveStateFile(PathOf(name), Calculator());
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.reason, PathOf(name) + ": not a regular file");
    }
    ExpectSpecialNamesUnchanged();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"device", "fifo", "folder", "link-to-fifo"}));
}

TEST_F(SpecialFiles, SaveThroughLinksWritesTheFileTheyNameAndKeepsTheLinks) {
    fs::create_directory(PathOf("real"));
    Write(PathOf("real/state.rpn"), Bytes(7, 1));
    fs::create_symlink("real/state.rpn", PathOf("relative"));
    fs::create_symlink(PathOf("relative"), PathOf("chain"));
    fs::create_symlink("real/new.rpn", PathOf("dangling"));

    const Calculator state = test::UnusualState();
    for (const char* name : {"relative", "chain", "dangling"}) {
        const FileResult result = SaveStateFile(PathOf(name), state);
        EXPECT_TRUE(result) << name << ": " << result.reason;
        EXPECT_TRUE(fs::is_symlink(PathOf(name))) << name;
    }
    EXPECT_EQ(Contents(PathOf("real/state.rpn")), EncodeStateFile(state));
    EXPECT_EQ(Contents(PathOf("real/new.rpn")), EncodeStateFile(state));
    EXPECT_EQ(fs::read_symlink(PathOf("dangling")), "real/new.rpn");

    fs::create_symlink("loop-b", PathOf("loop-a"));
    fs::create_symlink("loop-a", PathOf("loop-b"));
    EXPECT_FALSE(SaveStateFile(PathOf("loop-a"), state));
    EXPECT_TRUE(fs::is_symlink(PathOf("loop-a")));
}

TEST_F(SpecialFiles, ReplacedFileKeepsItsPermissionBits) {
    for (mode_t mode : {0600u, 0640u, 0755u, 0200u}) {
        const std::string path = PathOf("state.rpn");
        Write(path, {1});
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(SaveStateFile(path, Calculator()));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

// Read-only means read-only, for root too: a file whose bits deny its owner
// writing, and another user's file that denies everyone else, are refused and
// left whole; so is another user's file reached through a link.
TEST_F(SpecialFiles, FileWithoutWriteBitsForUsIsNeverReplaced) {
    for (mode_t mode : {0444u, 0400u, 0555u}) {
        const std::string path = PathOf("state.rpn");
        Write(path, {1, 2, 3});
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const FileResult saved = SaveStateFile(path, Calculator());
        EXPECT_FALSE(saved) << std::oct << mode;
        EXPECT_NE(saved.reason.find("read-only"), std::string::npos) << saved.reason;
        EXPECT_EQ(Contents(path), (Bytes{1, 2, 3})) << std::oct << mode;
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        fs::remove(path);
    }
    if (::geteuid() != 0) return;
    // Root saving over a user's files: the user's bits for others decide.
    const std::string theirs = PathOf("theirs.rpn");
    Write(theirs, {4});
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
    EXPECT_FALSE(SaveStateFile(theirs, Calculator()));
    EXPECT_EQ(Contents(theirs), Bytes{4});
    ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
    fs::create_symlink("theirs.rpn", PathOf("link.rpn"));
    const FileResult throughLink = SaveStateFile(PathOf("link.rpn"), Calculator());
    EXPECT_FALSE(throughLink);
    EXPECT_NE(throughLink.reason.find("another user"), std::string::npos) << throughLink.reason;
    EXPECT_EQ(Contents(theirs), Bytes{4});
    EXPECT_TRUE(fs::is_symlink(PathOf("link.rpn")));
}

// A user saving over another user's file in a folder open to both: the
// replacement is the saver's own, without set-id bits, in the file's group
// when the saver belongs to it, else in the saver's group with no more rights
// than everyone.
TEST_F(SpecialFiles, ReplacedFileOfAnotherOwnerKeepsItsGroupOnlyForAMember) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to save as another user";
    constexpr uid_t kSaver = 65534;
    constexpr gid_t kSaverGroup = 65534;
    constexpr gid_t kSharedGroup = 4242;
    fs::permissions(folder_, fs::perms::all);
    struct Case {
        bool member;  // of the file's group
        gid_t group;  // expected after the save
        mode_t mode;  // expected after the save, from 06762
    };
    for (const Case c : {Case{true, kSharedGroup, 0762}, Case{false, kSaverGroup, 0722}}) {
        const std::string path = PathOf("state.rpn");
        Write(path, {1});
        ASSERT_EQ(::chown(path.c_str(), 0, kSharedGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), 06762), 0);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const gid_t groups[] = {kSharedGroup};
            const bool saved = ::setgroups(c.member ? 1 : 0, groups) == 0 &&
                               ::setgid(kSaverGroup) == 0 && ::setuid(kSaver) == 0 &&
                               SaveStateFile(path, Calculator());
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kSaver);
        EXPECT_EQ(info.st_gid, c.group) << "member: " << c.member;
        EXPECT_EQ(info.st_mode & 07777, c.mode) << "member: " << c.member;
    }
}

TEST_F(SpecialFiles, SaveRemovesOnlyTemporaryFilesOfEndedSaves) {
    const std::string ended = std::to_string(kEndedWriter);
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> kept = {
        ".state.rpn.tmp-" + running + "-1-2-0",  // its writer may still rename it
        ".state.rpn.tmp-" + ended + "-1-2",      // not our form
        ".state.rpn.tmp-" + ended + "-1-2-0x",   // not our form
        "state.rpn.tmp-" + ended + "-1-2-0",     // not hidden
        ".notes.txt",
        "state.rpn",
    };
    for (const std::string& name : kept) Write(PathOf(name), {9});
    for (const std::string& name :
         {".state.rpn.tmp-" + ended + "-1-2-0", ".other.rpn.tmp-" + ended + "-17-123456-3"}) {
        Write(PathOf(name), {9});
    }
    fs::create_directory(PathOf(".folder.rpn.tmp-" + ended + "-1-2-0"));

    ASSERT_TRUE(SaveStateFile(PathOf("state.rpn"), Calculator()));
    std::vector<std::string> expected = kept;
    expected.push_back(".folder.rpn.tmp-" + ended + "-1-2-0");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

TEST_F(SpecialFiles, ReadsAllocateNoMoreThanTheLimitAndAPage) {
    constexpr size_t kLimit = 1u << 20;
    for (size_t size : {kLimit - 1, kLimit, kLimit + 1, kLimit + 100000}) {
        Write(PathOf("big"), Bytes(size, 0x5A));
        const FileBytes file = ReadFileBytes(PathOf("big"), kLimit);
        ASSERT_TRUE(file.ok) << file.reason;
        EXPECT_EQ(file.bytes.size(), std::min(size, kLimit));
        EXPECT_EQ(file.cutShort, size > kLimit) << size;
        EXPECT_LE(file.bytes.capacity(), kLimit + 4096) << size;
    }
    const FileBytes missing = ReadFileBytes(PathOf("missing"), kLimit);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.missing);
}

}  // namespace
}  // namespace rpn
