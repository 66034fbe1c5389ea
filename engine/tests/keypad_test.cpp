/*
 * Checks the two mappings of the keypad against each other and against fixed pixels: KeyFromPoint
 * from a point to a key code, with 0 for no key, and KeyRect from a code to its rectangle. Right
 * and bottom edges lie just outside the key.
 */
#include <gtest/gtest.h>

#include "engine/keypad.h"

namespace rpn {
namespace {

struct PointCase {
    int x, y, key;
};

class KeyFromPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(KeyFromPointTest, FindsTheKeyUnderThePoint) {
    const auto& c = GetParam();
    EXPECT_EQ(KeyFromPoint(c.x, c.y), c.key) << "at (" << c.x << ", " << c.y << ")";
}

// Key 1 covers x 4 to 37 and y 84 to 116, so 38 and 117 miss it. Key 20 reaches down to y 263,
// leaving only y 264 to key 26. The smallest int is written as a subtraction because 2147483648
// does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, KeyFromPointTest,
    ::testing::Values(PointCase{4, 84, 1}, PointCase{37, 116, 1}, PointCase{38, 84, 0},
                      PointCase{4, 117, 0}, PointCase{3, 100, 0}, PointCase{233, 100, 0},
                      PointCase{100, 83, 0}, PointCase{40, 100, 0}, PointCase{20, 119, 0},
                      PointCase{60, 240, 20}, PointCase{60, 263, 20}, PointCase{60, 264, 26},
                      PointCase{60, 265, 0}, PointCase{232, 264, 30}, PointCase{0, 0, 0},
                      PointCase{-5, -5, 0}, PointCase{100, 265, 0}, PointCase{100, 100000, 0},
                      PointCase{199, 121, 12}, PointCase{232, 153, 12}, PointCase{43, 195, 20},
                      PointCase{76, 231, 20}, PointCase{43, 264, 26}, PointCase{77, 264, 0},
                      PointCase{-2147483647 - 1, 100, 0}, PointCase{100, 2147483647, 0}));

TEST(KeyRect, FollowsTheGridWithATallEnterKey) {
    EXPECT_EQ(KeyRect(1), (KeyRectangle{4, 84, 38, 117}));
    // Columns are 39 apart and rows 37, six keys to a row. Code 20 is in the second column and
    // fourth row: left 4 + 39 = 43, top 84 + 3 * 37 = 195. Its bottom is 264 where an ordinary key
    // would end at 228.
    EXPECT_EQ(KeyRect(20), (KeyRectangle{43, 195, 77, 264}));
    EXPECT_EQ(KeyRect(26), (KeyRectangle{43, 232, 77, 265}));
    EXPECT_EQ(KeyRect(30), (KeyRectangle{199, 232, 233, 265}));
    EXPECT_EQ(KeyRect(31), (KeyRectangle{4, 269, 38, 302}));
}

TEST(KeyRect, CodesBelowOneAreEmpty) {
    for (int code : {0, -1, -30, -2147483647 - 1}) EXPECT_EQ(KeyRect(code), KeyRectangle{}) << code;
}

TEST(KeyRect, EveryKeyIsFoundAtItsOwnCorners) {
    for (int code = 1; code <= kKeyCount; ++code) {
        const KeyRectangle r = KeyRect(code);
        const int expected_bottom_left = code == 26 ? 26 : code;
        // The top left corner of key 26, (43, 232), lies inside the tall key 20, which wins there.
        EXPECT_EQ(KeyFromPoint(r.left, r.top), code == 26 ? 20 : code) << code;
        EXPECT_EQ(KeyFromPoint(r.right - 1, r.bottom - 1), expected_bottom_left) << code;
    }
}

TEST(KeyRect, HugeCodesDoNotOverflow) {
    const KeyRectangle r = KeyRect(2147483647);
    // The row offset for this code is about 13 billion, more than an int holds, so only the order
    // of the edges is checked.
    EXPECT_LE(r.top, r.bottom);
}

}  // namespace
}  // namespace rpn
