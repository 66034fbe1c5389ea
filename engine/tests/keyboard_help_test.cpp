/*
 * Compares the keyboard help with the keyboard lookup in both directions, then checks the hint
 * text of faceplate keys. The first test collects the virtual keys that the help rows name, and
 * then holds that set against what the lookup answers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/key_codes.h"
#include "engine/keyboard.h"
#include "engine/keyboard_help.h"

namespace rpn {
namespace {

// The help must name exactly the keys the keyboard table answers, each with
// the faceplate key it runs: a key added to one and not the other shows here.
TEST(KeyboardHelp, RowsAgreeWithTheKeyboardTable) {
    std::set<uint32_t> named;
    for (const KeyboardHelpRow& row : KeyboardHelpRows()) {
        for (uint32_t vk : row.virtualKeys) {
            EXPECT_TRUE(named.insert(vk).second) << "named twice: " << vk;
            // Delete and Escape are checked apart from the lookup: their rows must name Backspace
            // and plus, the faceplate keys whose hints list CLX and CLR ALL.
            if (vk == kVirtualKeyDelete) {
                EXPECT_EQ(row.keyCode, key::kBackspace);
            } else if (vk == kVirtualKeyEscape) {
                EXPECT_EQ(row.keyCode, key::kPlus);
            } else {
                EXPECT_EQ(KeyCodeForVirtualKey(vk), row.keyCode) << row.action << " " << vk;
            }
        }
    }
    // The other direction: a code the lookup answers but no row names fails here, which the loop
    // over the rows cannot notice.
    for (uint32_t vk = 0; vk < 1024; ++vk) {
        const bool answered =
            KeyCodeForVirtualKey(vk) != 0 || vk == kVirtualKeyDelete || vk == kVirtualKeyEscape;
        EXPECT_EQ(answered, named.count(vk) == 1) << vk;
    }
}

TEST(KeyboardHelp, FaceplateHints) {
    struct Row {
        int code;
        const char* hint;
    };
    // A faceplate key that the keyboard cannot reach still gets a hint saying so; codes without a
    // key of their own get an empty string.
    for (auto [code, hint] : {
             Row{key::kSeven, "7 — keyboard 7 or numeric pad 7"},
             Row{key::kEnter, "ENTER — Enter"},
             Row{key::kChs, "CHS — Space"},
             Row{key::kShift, "F — F"},
             Row{key::kBackspace, "← — Backspace\nCLX — Delete"},
             Row{key::kPlus, "+ — numeric pad +\nCLR ALL — Esc"},
             Row{key::kDivide, "÷ — numeric pad /"},
             Row{key::kSin, "SIN — no keyboard key"},
             Row{key::kSwap, "x⇄y — no keyboard key"},
             Row{key::kEnterLowerHalf, ""},
             Row{0, ""},
             Row{31, ""},
             Row{-1, ""},
         }) {
        EXPECT_EQ(FaceplateKeyHint(code), hint) << code;
    }
}

}  // namespace
}  // namespace rpn
