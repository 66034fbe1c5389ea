#pragma once
// State files (*.rpn): the 33 fields of the calculator in little-endian archive
// form. Loading is all-or-nothing and saving never leaves a partial file.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculator.h"

namespace rpn {

struct FileResult {
    // Not an aggregate: callers that give only `ok` and `reason` leave `words`
    // empty without spelling it out.
    explicit FileResult(bool succeeded = true, std::string why = {}, std::string plain = {})
        : ok(succeeded), reason(std::move(why)), words(std::move(plain)) {}

    bool ok = true;
    std::string reason;  // for a bug report or a log: what went wrong, naming the file
    // For a message box: what is wrong in a user's words, without the file's
    // name or the file's inner layout ("is damaged (it ends too early)"); the
    // caller puts the name first. Empty where `reason` is all there is.
    std::string words;
    explicit operator bool() const { return ok; }
};

// The bytes of a state file for the calculator's current state.
std::vector<uint8_t> EncodeStateFile(const Calculator& calc);

// Decodes into `calc` only when the bytes are exactly the 33 fields and every
// field holds what keys and menus can make (keyable_values.h); otherwise
// `calc` is untouched and the result says which field ran short or held
// something else, or that bytes follow the last field.
[[nodiscard]] FileResult DecodeStateFile(const uint8_t* data, size_t size, Calculator& calc);

// Reads the file and, when it decodes, replaces the fields and rebuilds the
// display text. The shell refreshes its views and reports failures.
[[nodiscard]] FileResult LoadStateFile(const std::string& path, Calculator& calc);

// Writes a temporary file beside `path` and renames it into place, so an old
// file survives any failure.
[[nodiscard]] FileResult SaveStateFile(const std::string& path, const Calculator& calc);

}  // namespace rpn
