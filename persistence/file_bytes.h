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
    bool missing = false;        // nothing has the name (a first run, not a fault)
};

// Reads up to `limit` bytes of a regular file; no allocation exceeds the limit
// by more than a page. Anything else (a FIFO, a device, a folder, a socket) is
// refused with the reason "not a regular file" before a byte is read, and the
// open never waits, so the call cannot block on a file of an unknown kind.
[[nodiscard]] FileBytes ReadFileBytes(const std::string& path, size_t limit);

// Writes `bytes` to a new file beside the file that `path` names (symbolic
// links followed, so a link stays a link), flushes it to the disk and renames
// it into place. Only a regular file or nothing is replaced: any other kind is
// refused with "not a regular file" and left as it was. On any failure the
// temporary file is removed and the old file is untouched; the temporary files
// of earlier saves into that folder whose process has ended are removed.
// A file whose mode bits deny this user writing ("the file is read-only"), and
// a file reached through a link that another user owns, are refused and left
// as they were. Returns "" on success, else the reason. A replaced file keeps its permission
// bits (and its owner, where the process may set it); a hard link is split.
[[nodiscard]] std::string ReplaceFileContents(const std::string& path,
                                              std::span<const uint8_t> bytes);

}  // namespace rpn
