#pragma once
// Moving a damaged or oversized file out of the way before the program starts
// afresh, so that a later save cannot destroy what it held. Every file the
// programs keep (state, profile, history, trail) uses this one step.

#include <string>

namespace rpn {

struct KeptAside {
    bool moved = false;  // the file now lives at `keptAt`
    std::string keptAt;  // set when moved
    std::string reason;  // set when !moved: why it stayed where it was
};

// Renames the file that `path` names (the name itself: a symbolic link is
// moved as a link, its target untouched) to "<path>.damaged", or
// "<path>.damaged-2", "-3", ... when that name is taken; nothing is ever
// deleted or overwritten. Only a regular file or a link is moved: a FIFO, a
// device, a socket or a folder is left alone and reported as "not a regular
// file". A missing file is reported as "missing".
[[nodiscard]] KeptAside KeepFileAside(const std::string& path);

}  // namespace rpn
