/*
 * Next skips blanks and then copies bytes up to the following blank, calling Fill whenever the
 * window from start_ to end_ is used up. What is left in the window serves the next call. Fill
 * overwrites the buffer, so it may run only when the window is empty.
 */
#include "cli/token_stream.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace rpn::cli {

namespace {

// As the standard streams split words in the C locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool TokenStream::Fill() {
    if (done_) return false;
    while (true) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            start_ = 0;
            end_ = static_cast<size_t>(got);
            return true;
        }
        // A signal interrupted the read before any data came, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) reason_ = std::generic_category().message(errno);
        done_ = true;
        return false;
    }
}

TokenStream::Status TokenStream::Next(std::string& token) {
    token.clear();
    while (true) {
        while (start_ < end_ && IsSpace(buffer_[start_])) ++start_;
        if (start_ < end_) break;
        if (!Fill()) return reason_.empty() ? Status::kEnd : Status::kFailed;
    }
    while (true) {
        while (start_ < end_ && !IsSpace(buffer_[start_])) {
            if (token.size() == kMaxInputBytes) {
                start_ = end_;
                done_ = true;
                return Status::kTooLong;
            }
            token.push_back(buffer_[start_++]);
        }
        if (start_ < end_) return Status::kToken;
        // The input may end right after a word: that word is still returned, and the following
        // call reports kEnd.
        if (!Fill()) return reason_.empty() ? Status::kToken : Status::kFailed;
    }
}

}  // namespace rpn::cli
