#pragma once
// A profile held in memory: the tests' stand-in for the settings store, and
// usable by any client that wants the profile behaviour without a store.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "persistence/profile.h"

namespace rpn {

class MemoryProfile : public Profile {
public:
    using Value = std::variant<Text, int32_t>;

    // A value of the other kind reads as absent: "" or the fallback.
    Text GetProfileString(const std::string& section, const std::string& name) override;
    int32_t GetProfileInt(const std::string& section, const std::string& name,
                          int32_t fallback) override;
    void WriteProfileString(const std::string& section, const std::string& name,
                            const Text& value) override;
    void WriteProfileInt(const std::string& section, const std::string& name,
                         int32_t value) override;

    std::optional<Value> Find(const std::string& section, const std::string& name) const;
    void Erase(const std::string& section, const std::string& name);
    size_t Size() const { return values_.size(); }

private:
    std::map<std::pair<std::string, std::string>, Value> values_;
};

}  // namespace rpn
