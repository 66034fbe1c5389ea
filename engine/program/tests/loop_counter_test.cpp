#include "engine/program/loop_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rpn {
namespace {

struct CounterCase {
    double before;
    bool increment;  // ISG, else DSE
    double after;    // the register's new value, compared bit for bit
    bool ends;
};

TEST(LoopCounter, CountsByTheIncrementAndEndsPastTheFinalValue) {
    const CounterCase cases[] = {
        {1.003, true, 2.003, false},      // up to the final value
        {2.003, true, 3.003, false},      // at the final value ISG goes on
        {3.003, true, 4.003, true},       // past it the loop ends
        {0, true, 1, true},               // final 0, increment 00 counts as 1
        {-5.01, true, -4.01, false},      // negative counts keep their decimals
        {-1.00002, true, 1.00002, true},  // through zero by two
        {99999.99999, true, 100098.99999, true},
        {3.001, false, 2.001, false},  // DSE goes on above the final value
        {2.001, false, 1.001, true},   // and ends at it
        {1, false, 0, true},
        {10.00002, false, 8.00002, false},
        {0.5, false, -1.5, true},           // final 500: the count is far below it
        {-0.00001, false, -1.00001, true},  // a negative zero count
        {3.0010099, true, 4.001, true},     // digits past the fifth are ignored
    };
    for (const CounterCase& c : cases) {
        const auto count =
            c.increment ? IncrementLoopCounter(c.before) : DecrementLoopCounter(c.before);
        ASSERT_TRUE(count) << c.before;
        EXPECT_EQ(count->value, c.after) << (c.increment ? "ISG " : "DSE ") << c.before;
        EXPECT_EQ(count->ends, c.ends) << (c.increment ? "ISG " : "DSE ") << c.before;
    }
}

TEST(LoopCounter, ValuesThatHoldNoCounterAreRefused) {
    for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, kLoopCountLimit, -2e9, 1e300}) {
        EXPECT_FALSE(IncrementLoopCounter(value)) << value;
        EXPECT_FALSE(DecrementLoopCounter(value)) << value;
    }
    EXPECT_TRUE(IncrementLoopCounter(kLoopCountLimit - 1));
}

}  // namespace
}  // namespace rpn
