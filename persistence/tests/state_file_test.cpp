#include "persistence/state_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "engine/undo_history.h"
#include "persistence/tests/stored_fields.h"

namespace rpn {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void Append(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The reset state with LAST X 0, laid out field by field.
Bytes ResetStateFile() {
    Bytes bytes = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};  // six false flags, AutoLift
    for (int i = 0; i < 3; ++i) Append(bytes, {0xFF, 0xFE, 0xFF, 0x00});
    for (int i = 0; i < 2; ++i) Append(bytes, {0xFF, 0xFE, 0xFF, 0x01, 0x20, 0x00});
    bytes.resize(bytes.size() + 112, 0);  // X, Y, Z, T and the ten registers
    Append(bytes, {0xFF, 0xFE, 0xFF, 0x03, 0x53, 0x00, 0x43, 0x00, 0x49, 0x00});
    Append(bytes, {0x06, 0x00, 0x00, 0x00});
    Append(bytes, {0xFF, 0xFE, 0xFF, 0x00});
    Append(bytes, {0xFF, 0xFE, 0xFF, 0x03, 0x44, 0x00, 0x45, 0x00, 0x47, 0x00});
    Append(bytes, {0x03, 0x00, 0x00, 0x00});
    bytes.resize(bytes.size() + 8, 0);  // LAST X
    Append(bytes, {0x00, 0x00, 0x00, 0x00});
    return bytes;
}

Calculator ResetCalculator() {
    Calculator calc;
    calc.ResetState();
    calc.RegLstX = 0;
    return calc;
}

// Where RegX starts in a file whose five entry strings are empty, empty, empty, " ", " ".
constexpr size_t kResetRegXOffset = 14 + 3 * 4 + 2 * 6;

TEST(StateFileEncoding, ResetStateIsTheKnown194Bytes) {
    const Bytes bytes = EncodeStateFile(ResetCalculator());
    EXPECT_EQ(bytes.size(), 194u);
    EXPECT_EQ(bytes, ResetStateFile());
}

TEST(StateFileEncoding, NegativeBrightnessAndNumbersAreLittleEndian) {
    Calculator calc = ResetCalculator();
    calc.Brightness = -4;
    calc.RegX = 1.5;
    const Bytes bytes = EncodeStateFile(calc);
    ASSERT_EQ(bytes.size(), 194u);
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0xFC, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(bytes.begin() + kResetRegXOffset, bytes.begin() + kResetRegXOffset + 8),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F}));
}

TEST(StateFileDecoding, RestoresEveryFieldExactly) {
    const Calculator saved = test::UnusualState();
    const Bytes bytes = EncodeStateFile(saved);
    Calculator loaded;
    loaded.RegLstX = 99;
    ASSERT_TRUE(DecodeStateFile(bytes.data(), bytes.size(), loaded));
    test::ExpectSameStoredFields(saved, loaded);
}

TEST(StateFileDecoding, KeepsTheEntryGoingAndAThirdToTheLastBit) {
    Calculator saved;
    for (int code :
         {key::kOne, key::kEnter, key::kThree, key::kDivide, key::kFour, key::kTwo, key::kPoint}) {
        saved.PressKey(code);
    }
    const Bytes bytes = EncodeStateFile(saved);
    Calculator loaded;
    ASSERT_TRUE(DecodeStateFile(bytes.data(), bytes.size(), loaded));
    EXPECT_EQ(loaded.RegX, 1.0 / 3.0);
    loaded.PressKey(key::kFive);
    loaded.PressKey(key::kEnter);
    EXPECT_EQ(loaded.RegX, 42.5);
    EXPECT_EQ(loaded.RegY, 42.5);
    EXPECT_EQ(loaded.RegZ, 1.0 / 3.0);
}

// Every state the keys and menus reach loads back exactly: the checks that
// refuse foreign files must never refuse one of ours.
TEST(StateFileDecoding, EveryStateKeysReachLoadsBack) {
    using namespace key;
    const std::vector<std::vector<int>> sequences = {
        {},
        {kOne, kTwo, kPoint},  // mid-entry, point
        {kPoint},              // point first
        {kNine, kEight, kSeven, kSix, kFive, kFour, kThree, kTwo, kOne, kZero, kOne},  // 10 digits
        {kOne, kPoint, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine, kOne},
        {kTwo, kEex, kChs, kFour, kFive, kSix},                  // exponent
        {kChs, kThree, kChs, kEex, kOne},                        // signs
        {kTwo, kEex, kThree, kFour, kBackspace},                 // exponent cut back
        {kShift, kSeven, kZero},                                 // FIX 0
        {kShift, kSeven, kNine, kOne, kEnter, kThree, kDivide},  // FIX 9
        {kShift, kEight, kZero},                                 // SCI 0
        {kShift, kNine, kTwo},                                   // ENG 2
        {kShift, kNine, kNine, kOne, kEex, kOne, kTwo},          // ENG 9, entry
        {kShift, kSeven},                                        // FIX pending
        {kShift, kSeven, kPoint},                                // FIX 0 by the point
        {kShift, kEight},
        {kShift, kNine},
        {kShift, kZero},   // STO pending
        {kShift, kPoint},  // RCL pending
        {kShift, kLastX},  // HYP pending
        {kShift},          // F pending
        {kShift, kFive},   // RAD
        {kShift, kSix},    // GRD
        {kShift, kSeven, kSix, kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEnter},
        {kOne, kEnter, kZero, kDivide},                  // an error shown
        {kNine, kEex, kNine, kNine, kEnter, kMultiply},  // overflow
    };
    for (int32_t brightness = -4; brightness <= 4; ++brightness) {
        for (const std::vector<int>& keys : sequences) {
            Calculator saved;
            for (int code : keys) saved.PressKey(code);
            saved.Brightness = brightness;
            saved.bAudibleClicks = brightness % 2 != 0;
            const Bytes bytes = EncodeStateFile(saved);
            Calculator loaded;
            const FileResult result = DecodeStateFile(bytes.data(), bytes.size(), loaded);
            ASSERT_TRUE(result) << result.reason << " after " << keys.size() << " keys";
            test::ExpectSameStoredFields(saved, loaded);
        }
    }
}

// What a file holds where the calculator's fields should be, one fault each.
struct ForeignField {
    const char* name;
    std::function<void(Bytes&)> spoil;
};

Bytes Spoiled(const std::function<void(Calculator&)>& change) {
    Calculator calc = test::UnusualState();
    change(calc);
    return EncodeStateFile(calc);
}

TEST(StateFileDecoding, AnyValueKeysCannotMakeIsRefusedAndChangesNothing) {
    const Bytes valid = EncodeStateFile(test::UnusualState());
    const auto with = [](std::function<void(Calculator&)> change) {
        return [change](Bytes& bytes) { bytes = Spoiled(change); };
    };
    const ForeignField cases[] = {
        {"one byte appended", [](Bytes& b) { b.push_back(0); }},
        {"flag 2", [](Bytes& b) { b[0] = 2; }},
        {"flag 256", [](Bytes& b) { b[3] = 1; }},
        {"letters for digits", with([](Calculator& c) { c.Integer = u"4a"; })},
        {"eleven mantissa digits", with([](Calculator& c) { c.Fraction = u"123456789"; })},
        {"three exponent digits", with([](Calculator& c) { c.Exponent = u"123"; })},
        {"sign +", with([](Calculator& c) { c.IntegerSign = u"+"; })},
        {"empty exponent sign", with([](Calculator& c) { c.ExponentSign.clear(); })},
        {"DisplayMode FOO", with([](Calculator& c) { c.DisplayMode = u"FOO"; })},
        {"DisplayMode fix", with([](Calculator& c) { c.DisplayMode = u"fix"; })},
        {"precision 10", with([](Calculator& c) { c.DisplayPrecision = 10; })},
        {"precision -1", with([](Calculator& c) { c.DisplayPrecision = -1; })},
        {"ENG 1", with([](Calculator& c) { c.DisplayPrecision = 1; })},
        {"prefix PQR", with([](Calculator& c) { c.SuperMode = u"PQR"; })},
        {"AngleMode calc", with([](Calculator& c) { c.AngleMode = u"calc"; })},
        {"point at 13", with([](Calculator& c) { c.DecimalLocation = 13; })},
        {"point at -1", with([](Calculator& c) { c.DecimalLocation = -1; })},
        {"Brightness 5", with([](Calculator& c) { c.Brightness = 5; })},
        {"Brightness -5", with([](Calculator& c) { c.Brightness = -5; })},
        {"Brightness 707403822", with([](Calculator& c) { c.Brightness = 707403822; })},
    };
    for (const ForeignField& c : cases) {
        Bytes bytes = valid;
        c.spoil(bytes);
        Calculator calc;
        calc.RegLstX = 5;
        const Calculator before = calc;
        const FileResult result = DecodeStateFile(bytes.data(), bytes.size(), calc);
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.words, "is not a state file of this calculator") << c.name;
        EXPECT_FALSE(result.reason.empty()) << c.name;
        test::ExpectSameStoredFields(before, calc);
    }
}

// Any cut leaves the state exactly as it was: a half-loaded state is one that
// nobody saved.
TEST(StateFileDecoding, EveryTruncationChangesNothing) {
    const Bytes bytes = EncodeStateFile(test::UnusualState());
    for (size_t size = 0; size < bytes.size(); ++size) {
        Calculator calc;
        calc.RegLstX = 5;
        const Calculator before = calc;
        const FileResult result = DecodeStateFile(bytes.data(), size, calc);
        EXPECT_FALSE(result) << size << " bytes";
        EXPECT_FALSE(result.reason.empty());
        test::ExpectSameStoredFields(before, calc);
        EXPECT_TRUE(calc.DisplayText == before.DisplayText);
    }
}

TEST(StateFileDecoding, ReasonNamesTheFieldThatRanShort) {
    const Bytes bytes = ResetStateFile();
    struct Case {
        size_t size;
        const char* reason;
    };
    const Case cases[] = {
        {0, "the file is empty"},
        {1, "the file ends inside field 1 (bAudibleClicks)"},
        {14, "the file ends before field 8 (Integer)"},
        {35, "the file ends inside field 12 (ExponentSign)"},
        {kResetRegXOffset + 3, "the file ends inside field 13 (RegX)"},
        {193, "the file ends inside field 33 (Brightness)"},
    };
    for (const Case& c : cases) {
        Calculator calc;
        EXPECT_EQ(DecodeStateFile(bytes.data(), c.size, calc).reason, c.reason);
    }

    Bytes longString(bytes.begin(), bytes.begin() + 14);
    Append(longString, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x31, 0x00});
    Calculator calc;
    EXPECT_EQ(DecodeStateFile(longString.data(), longString.size(), calc).reason,
              "the length of field 8 (Integer) runs past the end of the file");
}

TEST(StateFileDecoding, ReadsSingleByteStringsOfOtherWriters) {
    Bytes bytes(14, 0);
    bytes[12] = 1;  // AutoLift
    Append(bytes, {2, '1', '2', 0, 0, 1, ' ', 1, '-'});
    bytes.resize(bytes.size() + 112, 0);
    Append(bytes, {3, 'F', 'I', 'X', 2, 0, 0, 0, 0xFF, 3, 0, 'R', 'C', 'L', 3, 'R', 'A', 'D'});
    Append(bytes, {1, 0, 0, 0});
    bytes.resize(bytes.size() + 8, 0);
    Append(bytes, {2, 0, 0, 0});

    Calculator loaded;
    ASSERT_TRUE(DecodeStateFile(bytes.data(), bytes.size(), loaded));
    EXPECT_TRUE(loaded.Integer == u"12");
    EXPECT_TRUE(loaded.Fraction.empty());
    EXPECT_TRUE(loaded.ExponentSign == u"-");
    EXPECT_TRUE(loaded.DisplayMode == u"FIX");
    EXPECT_TRUE(loaded.SuperMode == u"RCL");
    EXPECT_TRUE(loaded.AngleMode == u"RAD");
    EXPECT_EQ(loaded.DisplayPrecision, 2);
    EXPECT_EQ(loaded.Brightness, 2);
}

// Files on disk, in a folder of their own that is removed afterwards.
class StateFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("rpn-state-file-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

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
    // Only the named entries are left in the folder: no temporary file survives.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(StateFileOnDisk, SaveThenLoadRestoresTheStateAndRebuildsTheDisplay) {
    const std::string path = PathOf("state.rpn");
    Calculator saved = test::UnusualState();
    saved.UpdateDisplay();
    ASSERT_TRUE(SaveStateFile(path, saved));
    EXPECT_EQ(Contents(path), EncodeStateFile(saved));

    Calculator loaded;
    loaded.DisplayText = u"stale";
    const FileResult result = LoadStateFile(path, loaded);
    ASSERT_TRUE(result) << result.reason;
    test::ExpectSameStoredFields(saved, loaded);
    EXPECT_TRUE(loaded.DisplayText == saved.DisplayText);
    EXPECT_EQ(Entries(), std::vector<std::string>{"state.rpn"});
}

TEST_F(StateFileOnDisk, LoadingAsAnUndoStepBringsBackEverythingItReplaced) {
    const std::string path = PathOf("state.rpn");
    Calculator loadedState = test::UnusualState();
    loadedState.UpdateDisplay();
    ASSERT_TRUE(SaveStateFile(path, loadedState));

    Calculator calc;
    for (int code : {key::kSeven, key::kEnter, key::kShift, key::kZero, key::kFive, key::kTwo})
        calc.PressKey(code);
    const CalculatorState before = CaptureState(calc);
    UndoHistory history;
    history.Step(calc, [&] { ASSERT_TRUE(LoadStateFile(path, calc)); });
    test::ExpectSameStoredFields(loadedState, calc);

    ASSERT_TRUE(history.Undo(calc));
    EXPECT_TRUE(CaptureState(calc) == before);
    EXPECT_EQ(calc.RegS[5], 7);
    EXPECT_TRUE(calc.EntryMode);
    EXPECT_EQ(calc.EntryValue(), 2);
    ASSERT_TRUE(history.Redo(calc));
    EXPECT_TRUE(CaptureState(calc) == CaptureState(loadedState));
}

TEST_F(StateFileOnDisk, SaveReplacesAnOldFileAndKeepsItsPermissions) {
    const std::string path = PathOf("state.rpn");
    Write(path, Bytes(1000, 0xAB));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(SaveStateFile(path, ResetCalculator()));
    EXPECT_EQ(Contents(path), ResetStateFile());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(StateFileOnDisk, LoadFailuresChangeNothingAndNameTheFile) {
    const Bytes valid = EncodeStateFile(test::UnusualState());
    Write(PathOf("cut.rpn"), Bytes(valid.begin(), valid.end() - 1));
    Write(PathOf("empty.rpn"), {});
    fs::create_directory(PathOf("folder.rpn"));

    for (const std::string name : {"missing.rpn", "cut.rpn", "empty.rpn", "folder.rpn"}) {
        Calculator calc;
        calc.RegLstX = 8;
        calc.DisplayText = u"untouched";
        const Calculator before = calc;
        const FileResult result = LoadStateFile(PathOf(name), calc);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.reason.rfind(PathOf(name) + ": ", 0), 0u) << result.reason;
        test::ExpectSameStoredFields(before, calc);
        EXPECT_TRUE(calc.DisplayText == before.DisplayText) << name;
    }
    Calculator calc;
    EXPECT_EQ(LoadStateFile(PathOf("cut.rpn"), calc).reason,
              PathOf("cut.rpn") + ": the file ends inside field 33 (Brightness)");
}

TEST_F(StateFileOnDisk, LoadFailuresAreWordedForTheUserWithoutTheFileLayout) {
    const Bytes valid = EncodeStateFile(test::UnusualState());
    Write(PathOf("cut.rpn"), Bytes(valid.begin(), valid.begin() + 40));
    Write(PathOf("cut-in-flags.rpn"), Bytes(valid.begin(), valid.begin() + 5));
    Write(PathOf("empty.rpn"), {});
    const std::string text = "Shopping list: milk, bread, 2 pounds of apples and more.\n";
    Write(PathOf("text.rpn"), Bytes(text.begin(), text.end()));
    Write(PathOf("picture.rpn"), {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    fs::create_directory(PathOf("folder.rpn"));
    ASSERT_EQ(::mkfifo(PathOf("pipe.rpn").c_str(), 0600), 0);
    Write(PathOf("locked.rpn"), valid);
    fs::permissions(PathOf("locked.rpn"), fs::perms::none);
    const bool rootReadsAnything = ::access(PathOf("locked.rpn").c_str(), R_OK) == 0;

    struct Case {
        const char* name;
        const char* words;
    };
    const Case cases[] = {
        {"missing.rpn", "was not found"},
        {"cut.rpn", "is damaged (it ends too early)"},
        {"cut-in-flags.rpn", "is damaged (it ends too early)"},
        {"empty.rpn", "is empty"},
        {"text.rpn", "is not a state file of this calculator"},
        {"picture.rpn", "is not a state file of this calculator"},
        {"folder.rpn", "is a folder, not a state file"},
        {"pipe.rpn", "is a named pipe, not a state file"},
        {"locked.rpn", "could not be read (permission denied)"},
    };
    for (const Case& c : cases) {
        if (rootReadsAnything && std::string(c.name) == "locked.rpn") continue;
        Calculator calc;
        const FileResult result = LoadStateFile(PathOf(c.name), calc);
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.words, c.words) << c.name << ": " << result.reason;
        EXPECT_EQ(result.words.find("field"), std::string::npos) << result.words;
    }
    fs::permissions(PathOf("locked.rpn"), fs::perms::owner_all);
}

// Files that are not this calculator's, as a user may pick them by mistake:
// each is refused with the same words and left byte for byte as it was.
TEST_F(StateFileOnDisk, FilesOfOtherKindsAreRefusedAndLeftAsTheyWere) {
    std::vector<std::pair<std::string, Bytes>> files = {
        {"README.md", Contents(std::string(RPN_SOURCE_DIR) + "/README.md")},
        {"picture.png",
         Contents(std::string(RPN_SOURCE_DIR) + "/shell/resources/commandbar@2x.png")},
        {"program", Contents("/proc/self/exe")},
    };
    Bytes appended = EncodeStateFile(test::UnusualState());
    appended.push_back('\n');
    files.emplace_back("appended.rpn", appended);
    Calculator bright = test::UnusualState();
    bright.Brightness = 5;
    files.emplace_back("bright.rpn", EncodeStateFile(bright));
    Calculator foo = test::UnusualState();
    foo.DisplayMode = u"FOO";
    files.emplace_back("foo.rpn", EncodeStateFile(foo));
    std::mt19937 random(20261218);
    for (int i = 0; i < 50; ++i) {
        Bytes bytes(2048);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        files.emplace_back("random-" + std::to_string(i), bytes);
    }

    for (const auto& [name, bytes] : files) {
        ASSERT_GT(bytes.size(), 100u) << name;
        Write(PathOf(name), bytes);
        Calculator calc;
        calc.RegLstX = 8;
        const Calculator before = calc;
        const FileResult result = LoadStateFile(PathOf(name), calc);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.words, "is not a state file of this calculator")
            << name << ": " << result.reason;
        test::ExpectSameStoredFields(before, calc);
        EXPECT_EQ(Contents(PathOf(name)), bytes) << name;
    }
}

TEST_F(StateFileOnDisk, SaveFailuresAreWordedForTheUser) {
    fs::create_directory(PathOf("folder.rpn"));
    EXPECT_EQ(SaveStateFile(PathOf("folder.rpn"), ResetCalculator()).words,
              "could not be saved (it is a folder)");
    EXPECT_EQ(SaveStateFile(PathOf("no-such-folder/state.rpn"), ResetCalculator()).words,
              "could not be saved (no such file or directory)");
}

TEST_F(StateFileOnDisk, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    fs::create_directory(PathOf("folder.rpn"));
    Write(PathOf("folder.rpn/inside"), {1, 2, 3});
    const FileResult intoFolder = SaveStateFile(PathOf("folder.rpn"), ResetCalculator());
    EXPECT_FALSE(intoFolder);
    EXPECT_EQ(intoFolder.reason.rfind(PathOf("folder.rpn") + ": ", 0), 0u) << intoFolder.reason;
    EXPECT_EQ(Contents(PathOf("folder.rpn/inside")), (Bytes{1, 2, 3}));

    EXPECT_FALSE(SaveStateFile(PathOf("no-such-folder/state.rpn"), ResetCalculator()));
    EXPECT_FALSE(SaveStateFile(folder_.string() + "/", ResetCalculator()));
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder.rpn"});
}

TEST_F(StateFileOnDisk, SaveThatFailsMidWriteLeavesTheOldFile) {
    const std::string path = PathOf("state.rpn");
    const Bytes old(100, 0x42);
    Write(path, old);

    // Files may grow to 50 bytes only: the write of 194 bytes fails part way.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 50;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult result = SaveStateFile(path, ResetCalculator());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find("cannot write"), std::string::npos) << result.reason;
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"state.rpn"});
}

TEST_F(StateFileOnDisk, SaveIntoAReadOnlyFolderFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const std::string path = PathOf("state.rpn");
    Write(path, {7});
    fs::permissions(folder_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(SaveStateFile(path, ResetCalculator()));
    EXPECT_EQ(Contents(path), Bytes{7});
}

}  // namespace
}  // namespace rpn
