#include "setup/launcher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace setup {

namespace {

constexpr std::string_view kIniName = "\\Setup.Ini";

void ShowError(Win32Api& api, std::string_view text) {
    const std::string text_z(text);
    const std::string caption_z(kErrorCaption);
    api.ShowMessageBox(nullptr, text_z.c_str(), caption_z.c_str(), kMessageBoxOk);
}

// Reads the Application Manager's path into `path`: kStarted when it is
// there, else the failure's exit code. The buffer is zeroed first, so a value
// shorter than the buffer is terminated even when it was stored without its
// zero; a value that fills the buffer must bring its own.
[[nodiscard]] int ReadAppManagerPath(Win32Api& api, std::array<char, kPathBufferSize>& path) {
    RegistryKey key = nullptr;
    const std::string sub_key(kAppPathsKey);
    if (api.OpenRegistryKey(RegistryRoot::LocalMachine, sub_key.c_str(), 0, kKeyRead, &key) !=
        kErrorSuccess) {
        return kKeyNotFound;
    }
    // The key is left open: the process ends within moments and the system
    // closes it then.
    path.fill('\0');
    auto size = static_cast<std::uint32_t>(path.size());
    if (api.QueryRegistryValue(key, nullptr, reinterpret_cast<unsigned char*>(path.data()),
                               &size) != kErrorSuccess ||
        size > path.size() || std::memchr(path.data(), '\0', path.size()) == nullptr) {
        return kValueUnreadable;
    }
    return kStarted;
}

// The current directory, or an empty view when it cannot be read in full.
[[nodiscard]] std::string_view ReadCurrentDirectory(
    Win32Api& api, std::array<char, kDirectoryBufferSize>& directory) {
    directory.fill('\0');
    const std::uint32_t length =
        api.CurrentDirectory(static_cast<std::uint32_t>(directory.size()), directory.data());
    if (length == 0 || length >= directory.size()) return {};
    const auto* end =
        static_cast<const char*>(std::memchr(directory.data(), '\0', directory.size()));
    if (end == nullptr) return {};
    return {directory.data(), static_cast<std::size_t>(end - directory.data())};
}

}  // namespace

bool BuildParameter(std::string_view directory, std::span<char> parameter) {
    const std::size_t needed = 1 + directory.size() + kIniName.size() + 1 + 1;
    if (parameter.size() < needed) {
        if (!parameter.empty()) parameter[0] = '\0';
        return false;
    }
    char* out = parameter.data();
    *out++ = '"';
    out = std::copy(directory.begin(), directory.end(), out);
    out = std::copy(kIniName.begin(), kIniName.end(), out);
    *out++ = '"';
    *out = '\0';
    return true;
}

int RunSetup(Win32Api& api, InstanceHandle instance) {
    std::array<char, kPathBufferSize> path{};
    if (const int result = ReadAppManagerPath(api, path); result != kStarted) {
        ShowError(api, kNotFoundText);
        return result;
    }

    std::array<char, kDirectoryBufferSize> directory_buffer{};
    const std::string_view directory = ReadCurrentDirectory(api, directory_buffer);
    std::array<char, kParameterBufferSize> parameter{};
    if (directory.empty() || !BuildParameter(directory, parameter)) {
        ShowError(api, kLaunchFailedText);
        return kLaunchFailed;
    }

    ShellExecuteRecord record;
    record.mask = 0;
    record.owner = nullptr;
    record.verb = nullptr;
    record.file = path.data();
    record.parameters = parameter.data();
    record.directory = nullptr;
    record.show = kShowDefault;
    record.instance = instance;

    api.OutputDebugText("Launching ");
    api.OutputDebugText(record.file);
    api.OutputDebugText(" ");
    api.OutputDebugText(record.parameters);
    api.OutputDebugText("\n");

    if (!api.ExecuteShell(record)) {
        ShowError(api, kLaunchFailedText);
        return kLaunchFailed;
    }
    return kStarted;
}

}  // namespace setup
