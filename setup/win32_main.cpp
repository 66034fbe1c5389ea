// Setup.exe: the launcher over the real Win32 calls. A program of the
// graphical subsystem that opens no window of its own.

#include <windows.h>
// shellapi.h needs the declarations of windows.h first.
#include <shellapi.h>

#include "setup/launcher.h"

namespace {

// The launcher's constants are passed to Windows and compared with its answers without
// translation, so a value that differs must stop the build.
static_assert(setup::kErrorSuccess == ERROR_SUCCESS);
static_assert(setup::kErrorFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(setup::kErrorMoreData == ERROR_MORE_DATA);
static_assert(setup::kKeyRead == KEY_READ);
static_assert(setup::kShowDefault == SW_SHOWDEFAULT);
static_assert(setup::kMessageBoxOk == MB_OK);
#ifndef _WIN64
// Checked for 32-bit builds only, since handles and pointers are wider in 64-bit ones and the
// record grows with them.
static_assert(sizeof(SHELLEXECUTEINFOA) == 60, "the 32-bit shell-execution record is 60 bytes");
#endif

// Forwards each call to its ANSI Win32 function and hands back the result in the interface's own
// types. It keeps no state, and decisions about failures stay with the launcher.
class RealWin32Api final : public setup::Win32Api {
public:
    long OpenRegistryKey(setup::RegistryRoot root, const char* sub_key, std::uint32_t options,
                         std::uint32_t access, setup::RegistryKey* key) override {
        HKEY parent = HKEY_LOCAL_MACHINE;
        switch (root) {
            case setup::RegistryRoot::LocalMachine: parent = HKEY_LOCAL_MACHINE; break;
        }
        // Starts as null so that the caller's key gets a defined value even when the open fails.
        HKEY opened = nullptr;
        const LONG status = RegOpenKeyExA(parent, sub_key, options, access, &opened);
        *key = opened;
        return status;
    }

    long QueryRegistryValue(setup::RegistryKey key, const char* value_name, unsigned char* data,
                            std::uint32_t* size) override {
        // DWORD and std::uint32_t are distinct types, so the size goes through a local variable.
        // It is copied back whatever the status, because with ERROR_MORE_DATA it holds the size
        // needed.
        DWORD room = *size;
        const LONG status =
            RegQueryValueExA(static_cast<HKEY>(key), value_name, nullptr, nullptr, data, &room);
        *size = room;
        return status;
    }

    std::uint32_t CurrentDirectory(std::uint32_t buffer_size, char* buffer) override {
        // Returns the length without the zero on success, the size needed including the zero when
        // the buffer is too small, and 0 on failure.
        return GetCurrentDirectoryA(buffer_size, buffer);
    }

    bool ExecuteShell(const setup::ShellExecuteRecord& record) override {
        // Zeroes the fields not set below. Windows reads cbSize to recognise the structure, so it
        // must be filled in before the call.
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = record.mask;
        info.hwnd = static_cast<HWND>(record.owner);
        info.lpVerb = record.verb;
        info.lpFile = record.file;
        info.lpParameters = record.parameters;
        info.lpDirectory = record.directory;
        info.nShow = record.show;
        info.hInstApp = static_cast<HINSTANCE>(record.instance);
        // Windows writes its own result into hInstApp; that changes this local structure and not
        // the caller's record.
        return ShellExecuteExA(&info) != FALSE;
    }

    void ShowMessageBox(setup::WindowHandle owner, const char* text, const char* caption,
                        std::uint32_t type) override {
        MessageBoxA(static_cast<HWND>(owner), text, caption, type);
    }

    void OutputDebugText(const char* text) override { OutputDebugStringA(text); }
};

}  // namespace

// The value returned by RunSetup becomes the exit code of the process.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*command_line*/,
                   int /*show*/) {
    RealWin32Api api;
    return setup::RunSetup(api, instance);
}
