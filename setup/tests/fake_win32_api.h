#pragma once
// A scripted Win32 for the launcher's tests: the registry holds one value
// under one key, the current directory is a string, and every call is
// recorded in order. The answers follow the real calls' conventions for
// buffers that are too small.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/launcher.h"

namespace setup {

class FakeWin32Api final : public Win32Api {
public:
    // ---- The world the launcher sees ----------------------------------------
    long open_status = kErrorSuccess;
    long query_status = kErrorSuccess;  // anything else fails the read as given
    // The default value's bytes exactly as stored; a C string needs its zero.
    std::string value = std::string("C:\\Windows CE Services\\CEAppMgr.exe") + '\0';
    std::string directory = "C:\\Install";
    bool directory_fails = false;
    bool start_succeeds = true;

    // ---- What the launcher did ----------------------------------------------
    struct OpenCall {
        RegistryRoot root;
        std::string sub_key;
        std::uint32_t options;
        std::uint32_t access;
    };
    struct QueryCall {
        bool on_opened_key;
        bool default_value;
        std::uint32_t offered;
    };
    struct MessageBoxCall {
        WindowHandle owner;
        std::string text;
        std::string caption;
        std::uint32_t type;
    };
    // The record with its strings copied, since they live in the launcher's
    // buffers only while it runs; a null string becomes nullopt.
    struct ExecuteCall {
        std::uint32_t mask;
        WindowHandle owner;
        std::optional<std::string> verb;
        std::optional<std::string> file;
        std::optional<std::string> parameters;
        std::optional<std::string> directory;
        int show;
        InstanceHandle instance;
    };

    std::vector<std::string> calls;  // "open", "query", "directory", "debug", "execute", "box"
    std::vector<OpenCall> opens;
    std::vector<QueryCall> queries;
    std::vector<std::uint32_t> directory_offers;
    std::vector<std::string> debug_output;
    std::vector<ExecuteCall> executions;
    std::vector<MessageBoxCall> boxes;

    long OpenRegistryKey(RegistryRoot root, const char* sub_key, std::uint32_t options,
                         std::uint32_t access, RegistryKey* key) override {
        calls.emplace_back("open");
        opens.push_back({root, sub_key, options, access});
        if (open_status != kErrorSuccess) return open_status;
        *key = &key_;
        return kErrorSuccess;
    }

    long QueryRegistryValue(RegistryKey key, const char* value_name, unsigned char* data,
                            std::uint32_t* size) override {
        calls.emplace_back("query");
        queries.push_back({key == &key_, value_name == nullptr, *size});
        if (query_status != kErrorSuccess) return query_status;
        const auto needed = static_cast<std::uint32_t>(value.size());
        if (needed > *size) {
            *size = needed;
            return kErrorMoreData;
        }
        std::copy(value.begin(), value.end(), data);
        *size = needed;
        return kErrorSuccess;
    }

    std::uint32_t CurrentDirectory(std::uint32_t buffer_size, char* buffer) override {
        calls.emplace_back("directory");
        directory_offers.push_back(buffer_size);
        if (directory_fails) return 0;
        const auto length = static_cast<std::uint32_t>(directory.size());
        if (length + 1 > buffer_size) return length + 1;
        std::copy(directory.begin(), directory.end(), buffer);
        buffer[length] = '\0';
        return length;
    }

    bool ExecuteShell(const ShellExecuteRecord& record) override {
        calls.emplace_back("execute");
        executions.push_back({record.mask, record.owner, Copy(record.verb), Copy(record.file),
                              Copy(record.parameters), Copy(record.directory), record.show,
                              record.instance});
        return start_succeeds;
    }

    void ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
                        std::uint32_t type) override {
        calls.emplace_back("box");
        boxes.push_back({owner, text, caption, type});
    }

    void OutputDebugText(const char* text) override {
        calls.emplace_back("debug");
        debug_output.emplace_back(text);
    }

private:
    static std::optional<std::string> Copy(const char* text) {
        if (text == nullptr) return std::nullopt;
        return std::string(text);
    }

    int key_ = 0;  // its address is the open key's handle
};

}  // namespace setup
