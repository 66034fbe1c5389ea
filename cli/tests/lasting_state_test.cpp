// Where the interactive modes keep their state, and how a missing or damaged
// state file is met.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "cli/lasting_state.h"
#include "engine/key_codes.h"

namespace rpn::cli {
namespace {

namespace fs = std::filesystem;

// A temporary folder and the two variables the state folder depends on, put
// back as they were at the end.
class LastingState : public ::testing::Test {
protected:
    // Checks where the state file lies and what a load, save or lock does when the file or folder
    // is missing, damaged or a link. The tests work in a temporary folder, with the environment
    // noted before and put back after. A missing file counts as a fresh start, while one that
    // exists but cannot be read is a failure, and in both cases the calculator passed in must keep
    // what it held.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("rpn-cli-lasting-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        for (const char* name : {"XDG_STATE_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt and not as "", so TearDown can unset it again;
            // set but empty would be a different environment.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        fs::remove_all(folder_);
    }

    fs::path folder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LastingState, FolderFollowsTheXdgRules) {
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_STATE_HOME", "/var/state", 1);
    EXPECT_EQ(StateFolder(), "/var/state/rpn-cli");
    EXPECT_EQ(DefaultStatePath(), "/var/state/rpn-cli/state.rpn");
    // A relative or empty value is to be ignored.
    for (const char* ignored : {"relative/state", ""}) {
        ::setenv("XDG_STATE_HOME", ignored, 1);
        EXPECT_EQ(StateFolder(), "/home/someone/.local/state/rpn-cli") << ignored;
    }
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(StateFolder(), "/home/someone/.local/state/rpn-cli");
}

TEST_F(LastingState, MissingFileIsAFreshStartAndTheFirstSaveMakesTheFolder) {
    ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    const std::string path = DefaultStatePath();
    Calculator calc;
    calc.PressKey(key::kSeven);
    const Calculator before = calc;
    ASSERT_TRUE(LoadLastingState(path, calc));
    EXPECT_EQ(calc.DisplayText, before.DisplayText);
    EXPECT_TRUE(calc.EntryMode);

    ASSERT_TRUE(SaveLastingState(path, calc)) << path;
    struct stat info {};
    ASSERT_EQ(::stat((folder_ / "rpn-cli").c_str(), &info), 0);
    // The mask drops the file type bits. Under a usual umask of 022 a plain 0777 would give 0755,
    // so the folder must be narrowed to its owner on purpose.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    Calculator again;
    ASSERT_TRUE(LoadLastingState(path, again));
    EXPECT_TRUE(again.EntryMode);
    EXPECT_EQ(again.Integer, u"7");
}

TEST_F(LastingState, DamagedOrUnreadableFilesFailAndChangeNothing) {
    Calculator saved;
    saved.PressKey(key::kNine);
    const auto bytes = EncodeStateFile(saved);
    const fs::path shortFile = folder_ / "short.rpn";
    // A true beginning cut off after 40 bytes. The unnamed stream closes at the end of the
    // statement, so the bytes are in the file before the load.
    std::ofstream(shortFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), 40);
    const fs::path emptyFile = folder_ / "empty.rpn";
    std::ofstream{emptyFile};
    const fs::path aFolder = folder_ / "folder.rpn";
    fs::create_directories(aFolder);

    for (const fs::path& path : {shortFile, emptyFile, aFolder}) {
        Calculator calc;
        calc.PressKey(key::kThree);
        const FileResult result = LoadLastingState(path, calc);
        EXPECT_FALSE(result) << path;
        EXPECT_NE(result.reason.find(path.filename().string()), std::string::npos) << result.reason;
        // The 3 typed before must survive, so a failing load may not leave the calculator half
        // overwritten.
        EXPECT_EQ(calc.Integer, u"3") << path;
    }
}

TEST_F(LastingState, DanglingLinkIsAFreshStartAndTheSaveCreatesItsTarget) {
    const fs::path link = folder_ / "state.rpn";
    fs::create_symlink("elsewhere.rpn", link);
    Calculator calc;
    calc.PressKey(key::kSeven);
    ASSERT_TRUE(LoadLastingState(link.string(), calc));
    EXPECT_EQ(calc.Integer, u"7");

    ASSERT_TRUE(SaveLastingState(link.string(), calc));
    // The save must write through the link; renaming a new file over it would leave a regular file
    // here.
    EXPECT_TRUE(fs::is_symlink(link));
    Calculator again;
    ASSERT_TRUE(LoadLastingState((folder_ / "elsewhere.rpn").string(), again));
    EXPECT_EQ(again.Integer, u"7");
}

// The first run locks before its folder exists: the lock makes the folder,
// and a second holder is turned away until the first lets go.
TEST_F(LastingState, LockMakesTheFolderAndAdmitsOneHolder) {
    ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    const std::string path = DefaultStatePath();
    FileLock first = LockLastingState(path, std::chrono::milliseconds(0));
    ASSERT_TRUE(first.Held()) << first.Reason();
    EXPECT_TRUE(fs::is_directory(StateFolder()));
    // The second holder is in the same process, so a lock owned by the process as a whole would
    // wrongly let it in. It may wait up to 50 ms before giving up.
    const FileLock second = LockLastingState(path, std::chrono::milliseconds(50));
    EXPECT_EQ(second.Result(), FileLock::Outcome::kBusy);
    first.Release();
    EXPECT_TRUE(LockLastingState(path, std::chrono::milliseconds(0)).Held());
    // An empty state file would make the next load fail, so taking the lock must not create one.
    EXPECT_FALSE(fs::exists(path)) << "the lock wrote the state file";
}

TEST_F(LastingState, SaveIntoAMissingFolderElsewhereFails) {
    ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    // The default folder is set elsewhere, so this one is foreign: the save must fail and not make
    // it.
    const FileResult result =
        SaveLastingState((folder_ / "not-made" / "s.rpn").string(), Calculator{});
    EXPECT_FALSE(result);
    EXPECT_FALSE(fs::exists(folder_ / "not-made"));
}

}  // namespace
}  // namespace rpn::cli
