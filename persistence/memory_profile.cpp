/*
 * Keeps profile values in one map keyed by section and name. Both getters go through Find, which
 * looks a key up without creating it, and then check which kind of value it holds; the writers go
 * to the map directly.
 */
#include "persistence/memory_profile.h"

namespace rpn {

Text MemoryProfile::GetProfileString(const std::string& section, const std::string& name) {
    const auto value = Find(section, name);
    if (value && std::holds_alternative<Text>(*value)) return std::get<Text>(*value);
    return Text();
}

int32_t MemoryProfile::GetProfileInt(const std::string& section, const std::string& name,
                                     int32_t fallback) {
    const auto value = Find(section, name);
    if (value && std::holds_alternative<int32_t>(*value)) return std::get<int32_t>(*value);
    return fallback;
}

void MemoryProfile::WriteProfileString(const std::string& section, const std::string& name,
                                       const Text& value) {
    // The last write decides the kind: a text written over an integer replaces it, and
    // GetProfileInt then gives its fallback.
    values_[{section, name}] = value;
}

void MemoryProfile::WriteProfileInt(const std::string& section, const std::string& name,
                                    int32_t value) {
    values_[{section, name}] = value;
}

// Returns a copy, so the result outlives a later write or Erase.
std::optional<MemoryProfile::Value> MemoryProfile::Find(const std::string& section,
                                                        const std::string& name) const {
    const auto it = values_.find({section, name});
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryProfile::Erase(const std::string& section, const std::string& name) {
    values_.erase({section, name});
}

}  // namespace rpn
