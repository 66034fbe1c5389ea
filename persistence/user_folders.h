#pragma once
// The user's base folders, found the same way for every file the programs
// keep: the XDG variable when it holds an absolute path (a relative one is
// ignored, as the XDG rules ask), else its usual place under the home folder.

#include <string>
#include <string_view>

namespace rpn {

// $HOME when it is an absolute path, else the password database's entry; ""
// when neither is known.
std::string HomeFolder();

// The folder that `variable` (for example "XDG_STATE_HOME") names, or
// ~/`underHome` (for example ".local/state"); "" when no home folder is known.
std::string UserBaseFolder(const char* variable, std::string_view underHome);

}  // namespace rpn
