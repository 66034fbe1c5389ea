#pragma once
// The desktop launcher: finds the Application Manager for Pocket PC programs
// through its App Paths registry entry and starts it with the quoted path of
// Setup.Ini in the current directory.
//
// The steps reach Windows only through Win32Api, whose operations take plain
// types, so the same code runs in Setup.exe (win32_main.cpp) and in the native
// tests against a fake. The constants below carry the Win32 values; the Windows
// build checks them against <windows.h>.
//
// Exit codes (the process result of Setup.exe):
//   0  the start of the Application Manager was requested
//   1  its App Paths key cannot be opened               "Unable to find ..."
//   2  the key's default value cannot be read, does not
//      fit the path buffer, or fills it with no
//      terminating zero                                 "Unable to find ..."
//   3  the Application Manager cannot be started, or the
//      current directory cannot be read or does not fit
//      its buffer (no parameter can be built from it)   "Unable to Launch ..."

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace setup {

using RegistryKey = void*;     // an open key (HKEY)
using WindowHandle = void*;    // HWND
using InstanceHandle = void*;  // HINSTANCE

enum class RegistryRoot { LocalMachine };

inline constexpr long kErrorSuccess = 0;            // ERROR_SUCCESS
inline constexpr long kErrorFileNotFound = 2;       // ERROR_FILE_NOT_FOUND
inline constexpr long kErrorMoreData = 234;         // ERROR_MORE_DATA
inline constexpr std::uint32_t kKeyRead = 0x20019;  // KEY_READ
inline constexpr int kShowDefault = 10;             // SW_SHOWDEFAULT
inline constexpr std::uint32_t kMessageBoxOk = 0;   // MB_OK

// Buffer sizes in bytes (8-bit characters of the ANSI code page), each with
// room for the terminating zero.
inline constexpr std::size_t kPathBufferSize = 261;
inline constexpr std::size_t kDirectoryBufferSize = 258;
// The longest directory that fits its buffer, the 12 added characters and
// the zero fit with room to spare.
inline constexpr std::size_t kParameterBufferSize = 524;

inline constexpr std::string_view kAppPathsKey =
    "software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";
inline constexpr std::string_view kNotFoundText =
    "Unable to find Application Manager for PocketPC Applications";
inline constexpr std::string_view kLaunchFailedText =
    "Unable to Launch Application Manager for PocketPC Applications";
inline constexpr std::string_view kErrorCaption = "Error";

enum ExitCode : int {
    kStarted = 0,
    kKeyNotFound = 1,
    kValueUnreadable = 2,
    kLaunchFailed = 3,
};

// The fields of the shell-execution record (SHELLEXECUTEINFOA) that the
// launcher sets. The Windows side adds the record size, which is that of the
// structure for the target (60 bytes on 32-bit Windows), and zeroes the rest.
// The strings are owned by the caller of ExecuteShell and outlive the call.
struct ShellExecuteRecord {
    std::uint32_t mask = 0;
    WindowHandle owner = nullptr;
    const char* verb = nullptr;  // null: the default action
    const char* file = nullptr;
    const char* parameters = nullptr;
    const char* directory = nullptr;  // null: the caller's current directory
    int show = 0;
    InstanceHandle instance = nullptr;
};

// The Win32 operations the launcher uses, with their status conventions.
class Win32Api {
public:
    virtual ~Win32Api() = default;

    // RegOpenKeyExA: kErrorSuccess and *key set, or an error code.
    virtual long OpenRegistryKey(RegistryRoot root, const char* sub_key, std::uint32_t options,
                                 std::uint32_t access, RegistryKey* key) = 0;
    // RegQueryValueExA without the type: value_name null reads the default
    // value. *size is the room offered in bytes and becomes the bytes written
    // (or needed, with kErrorMoreData). The data need not end in a zero.
    virtual long QueryRegistryValue(RegistryKey key, const char* value_name, unsigned char* data,
                                    std::uint32_t* size) = 0;
    // GetCurrentDirectoryA: the length without the zero when it fits in
    // buffer_size characters, else the size needed with the zero; 0 on failure.
    virtual std::uint32_t CurrentDirectory(std::uint32_t buffer_size, char* buffer) = 0;
    // ShellExecuteExA: true when the start was requested.
    virtual bool ExecuteShell(const ShellExecuteRecord& record) = 0;
    // MessageBoxA; the result (the button pressed) is of no use here.
    virtual void ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
                                std::uint32_t type) = 0;
    // OutputDebugStringA.
    virtual void OutputDebugText(const char* text) = 0;
};

// Writes the double-quoted path of Setup.Ini in `directory` into `parameter`
// with its terminating zero. False, with `parameter` holding an empty string,
// when it does not fit.
[[nodiscard]] bool BuildParameter(std::string_view directory, std::span<char> parameter);

// Runs the whole launch and returns the process exit code (see above).
[[nodiscard]] int RunSetup(Win32Api& api, InstanceHandle instance);

}  // namespace setup
