/*
 * Runs the token reader on a real file descriptor. ReadAll puts the input in a memory file,
 * rewinds it and collects tokens until the stream reports something else, and the tests compare
 * both the words and that final status. They cover the separators, words that lie across a buffer
 * refill, and the length limit.
 */
#include "cli/token_stream.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace rpn::cli {
namespace {

// The tokens of `input` as the stream reads them from a file, and how it ended.
struct Read {
    std::vector<std::string> tokens;
    TokenStream::Status end;
};

Read ReadAll(const std::string& input) {
    const int fd = ::memfd_create("token-stream-test", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    // The write leaves the offset at the end, where the first read would find no input.
    EXPECT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    TokenStream stream(fd);
    Read read;
    std::string token;
    while ((read.end = stream.Next(token)) == TokenStream::Status::kToken)
        read.tokens.push_back(token);
    // Once ended, it stays ended.
    EXPECT_EQ(stream.Next(token), TokenStream::Status::kEnd);
    ::close(fd);
    return read;
}

TEST(TokenStream, SplitsAtEveryWhiteSpaceOfTheCLocale) {
    const Read read = ReadAll(" 1\t2\n3\v4\f5\r6  \n");
    EXPECT_EQ(read.tokens, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(read.end, TokenStream::Status::kEnd);
    EXPECT_TRUE(ReadAll("").tokens.empty());
    EXPECT_EQ(ReadAll("last").tokens, std::vector<std::string>{"last"});
}

TEST(TokenStream, TokensAcrossTheBufferBoundaryComeWhole) {
    // The buffer holds 65536 bytes. At offset 65530 the ten-byte first token has six bytes in one
    // fill and four in the next; at 65536 it opens the second fill.
    for (size_t offset : {65530u, 65535u, 65536u, 131070u}) {
        const Read read = ReadAll(std::string(offset, ' ') + "menu:sto:3 + " + std::string(9, 'x'));
        EXPECT_EQ(read.tokens, (std::vector<std::string>{"menu:sto:3", "+", "xxxxxxxxx"}))
            << offset;
    }
}

TEST(TokenStream, ATokenPastTheBoundStopsTheStream) {
    const std::string longest(kMaxInputBytes, '7');
    EXPECT_EQ(ReadAll("1 " + longest + " 2").tokens, (std::vector<std::string>{"1", longest, "2"}));
    // One byte over the limit: the long token is dropped, and the 2 after it is not reached.
    const Read read = ReadAll("1 " + longest + "7 2");
    EXPECT_EQ(read.tokens, std::vector<std::string>{"1"});
    EXPECT_EQ(read.end, TokenStream::Status::kTooLong);
}

}  // namespace
}  // namespace rpn::cli
