/*
 * Looks for a base folder in a fixed order, the given variable, then HOME, then the password
 * database, passing over a variable that does not start with a slash.
 */
#include "persistence/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace rpn {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "";
}

std::string UserBaseFolder(const char* variable, std::string_view underHome) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        return value;
    const std::string home = HomeFolder();
    // Joining an empty home would give a path under the root, such as /.local/state.
    if (home.empty()) return "";
    return home + "/" + std::string(underHome);
}

}  // namespace rpn
