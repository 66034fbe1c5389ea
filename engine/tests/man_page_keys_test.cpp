// The keys sections of the man pages against the key table: each page holds
// the table's rows between two comment lines, as KeysBlock writes them. When
// the table changes, the failure prints the block to paste in.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/key_table.h"

namespace rpn {
namespace {

constexpr const char* kBegin = ".\\\" Keys from the key table: begin\n";
constexpr const char* kEnd = ".\\\" Keys from the key table: end\n";

// Text for a roff line: backslashes and minus signs escaped, and a leading
// full stop or quote kept from reading as a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out = "\\&" + out;
    return out;
}

std::string KeysBlock() {
    std::string block = kBegin;
    for (const KeyTableRow& row : KeyTable()) {
        block += ".TP\n.B \"" + Roff(KeyWords(row)) + "\"\n";
        std::string action = row.plain;
        if (*row.plainShifted != '\0')
            action += std::string(" (after F: ") + row.plainShifted + ")";
        block += Roff(action) + "\n";
    }
    return block + kEnd;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ManPageKeys, EveryPageListsTheKeyTable) {
    const std::string expected = KeysBlock();
    for (const char* page : {"rpn.1", "rpn-cli.1"}) {
        const std::string text = ReadFile(std::string(RPN_MAN_PAGE_DIR) + "/" + page);
        ASSERT_FALSE(text.empty()) << page;
        const size_t begin = text.find(kBegin);
        const size_t end = text.find(kEnd);
        ASSERT_NE(begin, std::string::npos) << page;
        ASSERT_NE(end, std::string::npos) << page;
        const std::string block = text.substr(begin, end + std::string(kEnd).size() - begin);
        EXPECT_EQ(block, expected) << page << " should hold:\n" << expected;
    }
}

// The block reads as a person would look for it: every typed key in capitals
// where it is a letter, numeric pad keys after the main key.
TEST(ManPageKeys, BlockNamesKeysAsOnTheKeyCaps) {
    const std::string block = KeysBlock();
    EXPECT_NE(block.find(".TP\n.B \"S\"\nSIN (after F: ASIN)\n"), std::string::npos) << block;
    EXPECT_NE(block.find(".B \"7 or numeric pad 7\"\n7 (after F: FIX)\n"), std::string::npos);
    EXPECT_NE(block.find(".B \"\\- or numeric pad \\-\"\n\\- (after F: \\->RAD)\n"),
              std::string::npos);
    EXPECT_NE(block.find(".B \"\\&. or numeric pad .\"\n\\&. (after F: RCL)\n"), std::string::npos);
    EXPECT_NE(block.find(".B \"Esc\"\nCLR ALL\n"), std::string::npos);
}

}  // namespace
}  // namespace rpn
