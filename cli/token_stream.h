#pragma once
// Tokens read from a stream as they come: white-space separated words taken
// from a file descriptor through a fixed buffer, so that a script of any
// length is read in bounded memory.

#include <cstddef>
#include <string>
#include <vector>

namespace rpn::cli {

// The longest token, line or paste rpn-cli takes, in bytes: far beyond any
// number or name of the language, and short enough to handle at once.
inline constexpr size_t kMaxInputBytes = 4096;

class TokenStream {
public:
    enum class Status {
        kToken,    // `token` holds the next token
        kEnd,      // the input ended
        kTooLong,  // a token ran past kMaxInputBytes; `token` holds its start
        kFailed,   // the read failed; `reason` says why
    };

    explicit TokenStream(int fd) : fd_(fd), buffer_(kBufferBytes) {}

    // Reads the next token into `token`. After kTooLong, kFailed or kEnd the
    // stream is not read again.
    Status Next(std::string& token);
    const std::string& Reason() const { return reason_; }

private:
    static constexpr size_t kBufferBytes = 64 * 1024;
    bool Fill();  // false at the end of the input or on a failure

    int fd_;
    std::vector<char> buffer_;
    size_t start_ = 0;
    size_t end_ = 0;
    bool done_ = false;
    std::string reason_;
};

}  // namespace rpn::cli
