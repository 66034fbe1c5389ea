#pragma once
// The per-user store of named values that keeps the calculator between runs.
// The shell puts its settings store behind this; tests use MemoryProfile.

#include <cstdint>
#include <map>
#include <string>

#include "engine/text.h"

namespace rpn {

class Profile {
public:
    virtual ~Profile() = default;
    // "" when the value is absent: an absent and an empty string look the same.
    virtual Text GetProfileString(const std::string& section, const std::string& name) = 0;
    // `fallback` when the value is absent or is not an integer.
    virtual int32_t GetProfileInt(const std::string& section, const std::string& name,
                                  int32_t fallback) = 0;
    virtual void WriteProfileString(const std::string& section, const std::string& name,
                                    const Text& value) = 0;
    virtual void WriteProfileInt(const std::string& section, const std::string& name,
                                 int32_t value) = 0;
};

}  // namespace rpn
