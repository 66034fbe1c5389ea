#pragma once
// The trail's own file: UTF-8 text, one line an entry (the operation, a tab,
// the value), read whole at start and replaced whole at the end. A file that
// is damaged, too long or not a regular file is never read and never written
// over: the program starts with an empty trail and says so once.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/trail.h"
#include "persistence/file_lock.h"

namespace rpn {

// A full trail of ordinary lines takes about 30 KB; a file past this bound was
// not written by the program.
inline constexpr size_t kTrailFileLimit = size_t{1} << 20;

// $XDG_STATE_HOME/<program>/trail.tsv, or ~/.local/state/<program>/trail.tsv
// when XDG_STATE_HOME is unset or not an absolute path; "" when no home
// folder is known.
std::string TrailFilePath(std::string_view program);

struct TrailFileLoad {
    // One sentence for the person when the file was not read, naming it and
    // where it went; "" when it was read or there was none.
    std::string message;
    // False when the name holds something that is not a regular file (a
    // folder, a FIFO, a device): it was left alone, and the end of the run
    // must not write the trail over it.
    bool saveAtEnd = true;
};

// The lock that makes this run the trail's one writer from its load to its
// save, taken without waiting; the folder is made first (readable by the user
// alone), as the lock file lives beside the trail.
[[nodiscard]] FileLock LockTrailFile(const std::string& path);

enum class TrailAccess {
    kKept,      // this run holds the trail's lock and saves the trail at its end
    kReadOnly,  // this run only shows the trail: it moves and writes nothing
};

// Replaces the trail's lines with the file's. A missing file is a first run:
// an empty trail, no message. A damaged or oversized file, or a dangling
// link, is moved aside by KeepFileAside when the trail is kept, else left
// where it is; either way the trail starts empty.
[[nodiscard]] TrailFileLoad LoadTrailFile(const std::string& path, Trail& trail,
                                          TrailAccess access = TrailAccess::kKept);

// Writes the trail through the atomic replace of every kept file, under the
// lock taken at the load, making the folder first when it is missing. Nothing
// is written when the lock is not this run's or another run wrote the file
// since. "" on success, else one sentence naming the file; the old file is
// then untouched.
[[nodiscard]] std::string SaveTrailFile(const std::string& path, const Trail& trail,
                                        FileLock& lock);

}  // namespace rpn
