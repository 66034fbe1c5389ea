/*
 * Runs RunSetup against a scripted FakeWin32Api and checks both the exit code it returns and the
 * calls it made on the way. A test sets the fake's answers first, calls RunSetup once on that
 * fake, then reads the recorded calls. The parameterised suites take their answers and expected
 * outcomes from tables, covering failed steps, the quoted parameter and inputs at the edge of
 * their buffers. The last test calls BuildParameter directly.
 */
#include "setup/launcher.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "setup/tests/fake_win32_api.h"

namespace setup {
namespace {

// The tables below copy these strings while they are being initialised, so the strings must stay
// above them: within one source file, initialisation follows the order of definition.
const std::string kNotFound(kNotFoundText);
const std::string kLaunchFailed(kLaunchFailedText);
// Must equal the path in the fake's default value, without the closing zero stored there.
const std::string kAppManager = "C:\\Windows CE Services\\CEAppMgr.exe";

// Only the address matters: it gives a handle that is not null, so the test can tell that RunSetup
// passed its own argument on.
int instance_marker = 0;
InstanceHandle const kInstance = &instance_marker;

TEST(Launcher, StartsTheRegisteredAppManagerWithTheQuotedIniPath) {
    FakeWin32Api api;
    api.directory = "C:\\Install";

    ASSERT_EQ(RunSetup(api, kInstance), 0);

    // ASSERT rather than EXPECT, because the next lines index the first element and must not run
    // on an empty vector.
    ASSERT_EQ(api.opens.size(), 1u);
    EXPECT_EQ(api.opens[0].root, RegistryRoot::LocalMachine);
    EXPECT_EQ(api.opens[0].sub_key,
              "software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe");
    EXPECT_EQ(api.opens[0].options, 0u);
    EXPECT_EQ(api.opens[0].access, kKeyRead);

    ASSERT_EQ(api.queries.size(), 1u);
    EXPECT_TRUE(api.queries[0].on_opened_key);
    EXPECT_TRUE(api.queries[0].default_value);
    // Room for 260 characters and the closing zero.
    EXPECT_EQ(api.queries[0].offered, 261u);
    // Room for 257 characters and the closing zero, less than the 261 bytes offered for the
    // program's path.
    EXPECT_EQ(api.directory_offers, std::vector<std::uint32_t>{258u});

    ASSERT_EQ(api.executions.size(), 1u);
    const auto& record = api.executions[0];
    EXPECT_EQ(record.mask, 0u);
    EXPECT_EQ(record.owner, nullptr);
    EXPECT_EQ(record.verb, std::nullopt);
    EXPECT_EQ(record.file, kAppManager);
    // The quotes are part of the parameter itself, so a path with spaces stays one argument.
    EXPECT_EQ(record.parameters, "\"C:\\Install\\Setup.Ini\"");
    EXPECT_EQ(record.directory, std::nullopt);
    EXPECT_EQ(record.show, 10);
    EXPECT_EQ(record.instance, kInstance);

    EXPECT_TRUE(api.boxes.empty());
}

// Names a parameterised case after its table row, in test names and in
// failure messages.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& row) {
    // GoogleTest accepts only letters, digits and underscores here, and the names within a suite
    // must differ.
    return row.param.name;
}

// ---- Failure handling ------------------------------------------------------

struct FailureCase {
    const char* name;
    // Changes a fresh fake before RunSetup sees it; what it leaves alone keeps the answers of a
    // successful start.
    std::function<void(FakeWin32Api&)> arrange;
    int exit_code;
    std::string box_text;  // empty: no box
    bool attempts_start;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure message would show the
// row as raw bytes.
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class LauncherFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(LauncherFailure, ShowsItsBoxAndEndsWithItsExitCode) {
    const FailureCase& row = GetParam();
    FakeWin32Api api;
    row.arrange(api);

    // EXPECT lets the box and start checks below still run when the exit code is wrong.
    EXPECT_EQ(RunSetup(api, kInstance), row.exit_code);

    if (row.box_text.empty()) {
        EXPECT_TRUE(api.boxes.empty());
    } else {
        ASSERT_EQ(api.boxes.size(), 1u);
        EXPECT_EQ(api.boxes[0].owner, nullptr);
        EXPECT_EQ(api.boxes[0].text, row.box_text);
        EXPECT_EQ(api.boxes[0].caption, "Error");
        EXPECT_EQ(api.boxes[0].type, kMessageBoxOk);
        EXPECT_EQ(api.calls.back(), "box") << "the box comes last, after any start attempt";
    }
    // A start is attempted in the rows ending with 0 or 3; codes 1 and 2 mean that the program's
    // path was never obtained.
    EXPECT_EQ(api.executions.size(), row.attempts_start ? 1u : 0u);
    // Nothing is announced for a start that is never attempted.
    EXPECT_EQ(api.debug_output.empty(), !row.attempts_start);
}

// The exit code tells which step failed: 1 for opening the key, 2 for reading its value, 3 for the
// start. In DefaultValueTooLong the value takes 301 bytes against the 261 offered, so the fake
// answers kErrorMoreData.
const FailureCase kFailureCases[] = {
    {"KeyCannotBeOpened", [](FakeWin32Api& api) { api.open_status = kErrorFileNotFound; }, 1,
     kNotFound, false},
    {"DefaultValueMissing", [](FakeWin32Api& api) { api.query_status = kErrorFileNotFound; }, 2,
     kNotFound, false},
    {"DefaultValueTooLong", [](FakeWin32Api& api) { api.value = std::string(300, 'x') + '\0'; }, 2,
     kNotFound, false},
    {"StartFails", [](FakeWin32Api& api) { api.start_succeeds = false; }, 3, kLaunchFailed, true},
    {"Started", [](FakeWin32Api&) {}, 0, "", true},
};

INSTANTIATE_TEST_SUITE_P(Setup, LauncherFailure, testing::ValuesIn(kFailureCases),
                         RowName<FailureCase>);

// ---- Debugger output --------------------------------------------------------

TEST(Launcher, AnnouncesTheStartInFivePiecesBeforeAttemptingIt) {
    // The announcement must be the same either way, since it is made before the outcome is known.
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "start succeeds" : "start fails");
        FakeWin32Api api;
        api.directory = "D:\\Zoq RPN";
        api.start_succeeds = succeeds;

        (void)RunSetup(api, kInstance);

        const std::vector<std::string> expected = {"Launching ", kAppManager, " ",
                                                   "\"D:\\Zoq RPN\\Setup.Ini\"", "\n"};
        EXPECT_EQ(api.debug_output, expected);
        // One open, one query and one directory call come first, so indexes 3 to 7 hold the five
        // pieces and index 8 the start. After a failed start the box follows at index 9, outside
        // this slice.
        const std::vector<std::string> order(api.calls.begin() + 3, api.calls.begin() + 9);
        EXPECT_EQ(order, (std::vector<std::string>{"debug", "debug", "debug", "debug", "debug",
                                                   "execute"}));
    }
}

// ---- The parameter -----------------------------------------------------------

struct ParameterCase {
    const char* name;
    const char* directory;
    const char* parameter;
};

void PrintTo(const ParameterCase& row, std::ostream* out) { *out << row.name; }

class LauncherParameter : public testing::TestWithParam<ParameterCase> {};

// Only the directory varies from row to row; the registry answers stay at the fake's defaults, so
// a start is expected each time.
TEST_P(LauncherParameter, QuotesTheIniPathInTheCurrentDirectory) {
    FakeWin32Api api;
    api.directory = GetParam().directory;

    ASSERT_EQ(RunSetup(api, kInstance), 0);
    ASSERT_EQ(api.executions.size(), 1u);
    EXPECT_EQ(api.executions[0].parameters, GetParam().parameter);
}

const ParameterCase kParameterCases[] = {
    // Spaces stay inside the quotes, so the whole path is one argument.
    {"DirectoryWithSpaces", "C:\\Program Files\\Zoq RPN 3",
     "\"C:\\Program Files\\Zoq RPN 3\\Setup.Ini\""},
    // A drive root already ends in a backslash and gets a second one.
    {"DriveRoot", "C:\\", "\"C:\\\\Setup.Ini\""},
    {"NetworkShare", "\\\\server\\share\\rpn", "\"\\\\server\\share\\rpn\\Setup.Ini\""},
};

INSTANTIATE_TEST_SUITE_P(Setup, LauncherParameter, testing::ValuesIn(kParameterCases),
                         RowName<ParameterCase>);

// ---- Inputs that do not fit their buffers ----------------------------------

struct OverlongCase {
    const char* name;
    std::function<void(FakeWin32Api&)> arrange;
    int exit_code;
    std::string file;       // the program started, when exit_code is 0
    std::string parameter;  // likewise
};

void PrintTo(const OverlongCase& row, std::ostream* out) { *out << row.name; }

class LauncherOverlong : public testing::TestWithParam<OverlongCase> {};

// Takes each input to its limit and just past it. A row that fails must neither announce nor
// attempt a start, so a cut-off path is never run.
TEST_P(LauncherOverlong, StartsOnlyFromCompleteTerminatedBuffers) {
    const OverlongCase& row = GetParam();
    FakeWin32Api api;
    row.arrange(api);

    ASSERT_EQ(RunSetup(api, kInstance), row.exit_code);
    if (row.exit_code != 0) {
        EXPECT_TRUE(api.executions.empty());
        EXPECT_TRUE(api.debug_output.empty());
        ASSERT_EQ(api.boxes.size(), 1u);
        // The failing rows end with 2 for a bad program path or 3 for a bad directory, and each
        // code has its own text.
        EXPECT_EQ(api.boxes[0].text, row.exit_code == 2 ? kNotFound : kLaunchFailed);
        return;
    }
    ASSERT_EQ(api.executions.size(), 1u);
    EXPECT_EQ(api.executions[0].file, row.file);
    EXPECT_EQ(api.executions[0].parameters, row.parameter);
}

// 3 + 254 characters and a zero make 258 bytes, exactly the room offered. One more "d" needs 259,
// which the fake returns as the required size without filling the buffer.
const std::string kLongestDirectory = "C:\\" + std::string(254, 'd');  // 257 characters
// 3 + 257 characters and a zero make 261 bytes, exactly the room offered for the value.
const std::string kLongestPath = "C:\\" + std::string(257, 'p');       // 260 characters

// PathFillsBufferWithoutZero is the subtle row: its 261 bytes fit, so the read succeeds, yet no
// zero ends them and the launcher must still refuse with 2. With a zero added the value takes 262
// bytes and the read itself fails with kErrorMoreData.
const OverlongCase kOverlongCases[] = {
    {"LongestDirectoryFits", [](FakeWin32Api& api) { api.directory = kLongestDirectory; }, 0,
     kAppManager, "\"" + kLongestDirectory + "\\Setup.Ini\""},
    {"DirectoryOneTooLong", [](FakeWin32Api& api) { api.directory = kLongestDirectory + "d"; }, 3,
     "", ""},
    {"DirectoryUnreadable", [](FakeWin32Api& api) { api.directory_fails = true; }, 3, "", ""},
    {"LongestPathFits", [](FakeWin32Api& api) { api.value = kLongestPath + '\0'; }, 0, kLongestPath,
     "\"C:\\Install\\Setup.Ini\""},
    {"PathFillsBufferWithoutZero", [](FakeWin32Api& api) { api.value = kLongestPath + "p"; }, 2, "",
     ""},
    {"PathWithZeroOneTooLong", [](FakeWin32Api& api) { api.value = kLongestPath + "p" + '\0'; }, 2,
     "", ""},
    // Stored without its zero but shorter than the buffer: the zeroed buffer
    // ends it.
    {"ShortPathWithoutZero", [](FakeWin32Api& api) { api.value = "C:\\AppMgr.exe"; }, 0,
     "C:\\AppMgr.exe", "\"C:\\Install\\Setup.Ini\""},
};

INSTANTIATE_TEST_SUITE_P(Setup, LauncherOverlong, testing::ValuesIn(kOverlongCases),
                         RowName<OverlongCase>);

// Calls BuildParameter directly because RunSetup cannot reach this limit: its longest directory,
// 257 characters, makes a parameter of only 270 bytes with the zero.
TEST(BuildParameter, FailsCleanlyWhenTheQuotedPathDoesNotFit) {
    std::array<char, kParameterBufferSize> parameter{};
    // Quote, directory, \Setup.Ini, quote and zero: 511 characters fill it exactly.
    const std::string fits(511, 'd');
    ASSERT_TRUE(BuildParameter(fits, parameter));
    EXPECT_EQ(std::string(parameter.data()), "\"" + fits + "\\Setup.Ini\"");
    // The buffer's last byte is the closing zero: 1 + 511 + 10 + 1 characters come before it.
    EXPECT_EQ(parameter.back(), '\0');

    // The buffer still holds the parameter built above, so the zero in its first place shows that
    // a failed call empties it.
    EXPECT_FALSE(BuildParameter(fits + "d", parameter));
    EXPECT_EQ(parameter[0], '\0');
}

}  // namespace
}  // namespace setup
