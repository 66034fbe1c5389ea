// Stands in for a file system without locks (NFS without its lock service):
// every flock and every fcntl lock request fails with ENOLCK, and all other
// fcntl commands go through. Loaded into rpn-cli with LD_PRELOAD.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

bool IsLockCommand(int command) {
    return command == F_SETLK || command == F_SETLKW || command == F_GETLK ||
           command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK;
}

using Fcntl = int (*)(int, int, ...);

int Forward(const char* name, int fd, int command, void* argument) {
    if (IsLockCommand(command)) {
        errno = ENOLCK;
        return -1;
    }
    const auto real = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, name));
    return real(fd, command, argument);
}

}  // namespace

extern "C" {

// The function shares its name with the C library's struct flock.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
int flock(int, int) {
    errno = ENOLCK;
    return -1;
}
#pragma GCC diagnostic pop

// The argument, when there is one, is an int or a pointer: passed on as a
// pointer-sized word, as the C library itself reads it.
int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return Forward("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return Forward("fcntl64", fd, command, argument);
}

}  // extern "C"
