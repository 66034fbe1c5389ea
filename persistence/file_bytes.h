#pragma once
// Whole-file reads and replace-by-rename writes for small files. Reasons are
// plain sentences without the path; the caller names the file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rpn {

struct FileBytes {
    bool ok = false;
    std::string reason;          // set when !ok
    std::vector<uint8_t> bytes;  // at most `limit` bytes
    bool cutShort = false;       // the file holds more than `limit` bytes
};

// Reads up to `limit` bytes, so that a huge file or a device never exhausts
// memory.
[[nodiscard]] FileBytes ReadFileBytes(const std::string& path, size_t limit);

// Writes `bytes` to a new file in the folder of `path`, flushes it to the disk
// and renames it over `path`. On any failure the temporary file is removed and
// whatever `path` held before is untouched. Returns "" on success, else the
// reason. An existing file keeps its permission bits.
[[nodiscard]] std::string ReplaceFileContents(const std::string& path,
                                              std::span<const uint8_t> bytes);

}  // namespace rpn
