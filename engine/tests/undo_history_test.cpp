/*
 * Checks that undo and redo restore the calculator's whole state, and that the history stays
 * within its limits on steps and bytes. Changes to be undone run inside UndoHistory::Step, which
 * keeps a step only if the state differs afterwards; keys pressed directly on the calculator
 * merely prepare it. Undo and Redo then move between the kept states, and CaptureState supplies
 * the snapshots that the tests compare. A new step after an undo drops what could have been
 * redone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/key_table.h"
#include "engine/undo_history.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

// One step from a prepared calculator, and what Undo must bring back beyond
// the whole state being equal to the one before the step.
struct StepCase {
    const char* name;
    // Runs outside the history, so none of its key presses can be undone.
    std::function<void(Calculator&)> before;
    // Runs as a single step, whatever it does to the calculator.
    std::function<void(Calculator&)> step;
    // Names the parts of the state that matter to the case, so a failure says more than that two
    // snapshots differ.
    std::function<void(const Calculator&)> undone;
};

TEST(UndoHistory, EachStepUndoesToTheWholeStateBeforeAndRedoesToTheOneAfter) {
    const StepCase cases[] = {
        {"CLR ALL from the keyboard with registers",
         [](Calculator& c) {
             // 5 STO 3, then 7 ENTER, then an 8 still being keyed: a register, the stack and an
             // open entry all have something to lose.
             Press(c, {kFive, kShift, kZero, kThree, kSeven, kEnter, kEight});
         },
         [](Calculator& c) { c.KeyboardKey(kVirtualKeyEscape); },
         [](const Calculator& c) {
             EXPECT_EQ(c.RegS[3], 5);
             EXPECT_EQ(c.RegY, 7);
             EXPECT_TRUE(c.EntryMode);
             EXPECT_EQ(ToUtf8(c.DisplayText), " 8");
         }},
        {"F CLR on the keypad",
         [](Calculator& c) {
             // 1 STO 4, 2 ENTER, then F left waiting. The step is the + key alone, which the
             // waiting shift turns into CLR.
             Press(c, {kOne, kShift, kZero, kFour, kTwo, kEnter, kShift});
         },
         [](Calculator& c) { Press(c, {kPlus}); },
         [](const Calculator& c) {
             EXPECT_EQ(c.RegS[4], 1);
             EXPECT_EQ(c.RegX, 2);
             EXPECT_TRUE(c.FunctionMode) << "the shift comes back with the stack";
         }},
        {"the register digit of STO",
         [](Calculator& c) {
             // The 5 is keyed and STO waits for its digit, so the step that follows is only the 3
             // that completes the store.
             Press(c, {kFive, kShift, kZero});
         },
         [](Calculator& c) { Press(c, {kThree}); },
         [](const Calculator& c) {
             EXPECT_EQ(c.RegS[3], 0);
             EXPECT_EQ(ToUtf8(c.SuperMode), "STO") << "the prefix is still waiting";
             EXPECT_TRUE(c.EntryMode);
         }},
        {"one digit of an entry half keyed",
         [](Calculator& c) {
             Press(c, {kOne, kTwo, kPoint, kThree});
         },
         [](Calculator& c) { Press(c, {kFour}); },
         [](const Calculator& c) {
             EXPECT_TRUE(c.EntryMode);
             EXPECT_EQ(ToUtf8(c.Fraction), "3");
             // The step made the entry 12.34; undo takes away just the last digit and leaves 12.3
             // open for more.
             EXPECT_EQ(c.EntryValue(), 12.3);
         }},
        {"an exponent being keyed",
         [](Calculator& c) {
             // Keys 6 EEX 23, so CHS comes while the exponent is still open.
             Press(c, {kSix, kEex, kTwo, kThree});
         },
         [](Calculator& c) { Press(c, {kChs}); },
         [](const Calculator& c) { EXPECT_EQ(c.EntryValue(), 6e23); }},
        {"Reset State",
         [](Calculator& c) {
             // Moves the settings and the stack away from their cleared values: 2 ENTER 3, FIX 2,
             // RAD, and the 3 stored in register 9. A reset that could be undone only in part
             // would then show.
             Press(c, {kTwo, kEnter, kThree, kShift, kSeven, kTwo, kShift, kFive});
             c.StoreRegister(9);
         },
         [](Calculator& c) { c.ResetState(); },
         [](const Calculator& c) {
             EXPECT_EQ(ToUtf8(c.DisplayMode), "FIX");
             EXPECT_EQ(c.DisplayPrecision, 2);
             EXPECT_EQ(ToUtf8(c.AngleMode), "RAD");
             EXPECT_EQ(c.RegS[9], 3);
             EXPECT_EQ(c.RegY, 2);
         }},
        {"a function saving LAST X",
         [](Calculator& c) {
             Press(c, {kFour, kEnter, kNine});
         },
         [](Calculator& c) { Press(c, {kSqrt}); },
         [](const Calculator& c) {
             // The square root puts its argument into LAST X; undo must bring back the earlier 0
             // and also reopen the entry of the 9.
             EXPECT_EQ(c.RegLstX, 0);
             EXPECT_TRUE(c.EntryMode);
         }},
        {"a dyadic function dropping the stack",
         [](Calculator& c) {
             Press(c, {kOne, kEnter, kTwo, kEnter, kThree, kPlus});
         },
         [](Calculator& c) { Press(c, {kMultiply}); },
         [](const Calculator& c) {
             // X is 5 both before and after the step, since 1 × 5 = 5, so this check alone could
             // not show an undo. The 1 in Y does, because the multiplication drops the stack.
             EXPECT_EQ(c.RegX, 5);
             EXPECT_EQ(c.RegY, 1);
         }},
        {"CLx",
         [](Calculator& c) {
             Press(c, {kSeven, kEnter, kShift});
         },
         [](Calculator& c) { Press(c, {kBackspace}); },
         [](const Calculator& c) { EXPECT_EQ(c.RegX, 7); }},
        {"the F shift alone", [](Calculator&) {}, [](Calculator& c) { Press(c, {kShift}); },
         [](const Calculator& c) { EXPECT_FALSE(c.FunctionMode); }},
        {"the STO menu item",
         [](Calculator& c) {
             // Gives the register a value of its own, so that undoing the store must bring back 8
             // and not merely a cleared register.
             c.RegS[2] = 8;
             Press(c, {kSix, kShift});
         },
         [](Calculator& c) { c.StoreRegister(2); },
         [](const Calculator& c) {
             EXPECT_EQ(c.RegS[2], 8);
             EXPECT_TRUE(c.FunctionMode);
         }},
        {"the RCL menu item",
         [](Calculator& c) {
             c.RegS[2] = 8;
             Press(c, {kSix, kEnter});
         },
         [](Calculator& c) { c.RecallRegister(2); },
         [](const Calculator& c) { EXPECT_EQ(c.RegX, 6); }},
        {"Cut",
         [](Calculator& c) {
             Press(c, {kOne, kEnter, kTwo});
         },
         [](Calculator& c) { (void)c.CutText(); },
         [](const Calculator& c) { EXPECT_EQ(c.EntryValue(), 2); }},
        {"Paste",
         [](Calculator& c) {
             Press(c, {kOne, kEnter, kTwo});
         },
         [](Calculator& c) { c.PasteText(u"-4.5e1"); },
         [](const Calculator& c) { EXPECT_EQ(c.EntryValue(), 2); }},
        {"a mode key", [](Calculator& c) { Press(c, {kShift}); },
         [](Calculator& c) { Press(c, {kSix}); },
         [](const Calculator& c) { EXPECT_EQ(ToUtf8(c.AngleMode), "DEG"); }},
    };
    for (const StepCase& test : cases) {
        SCOPED_TRACE(test.name);
        Calculator calc = Cleared();
        test.before(calc);
        // Taken after the preparation and before the step; it is the state both undos must reach.
        const CalculatorState before = CaptureState(calc);
        UndoHistory history;
        history.Step(calc, [&] { test.step(calc); });
        const CalculatorState after = CaptureState(calc);
        // A step that changes nothing is not kept, so without a change the count below would be 0
        // and the case would test nothing.
        ASSERT_FALSE(before == after) << "the step changes the state";
        ASSERT_EQ(history.UndoCount(), 1u);

        ASSERT_TRUE(history.Undo(calc));
        EXPECT_TRUE(CaptureState(calc) == before);
        test.undone(calc);
        EXPECT_FALSE(history.CanUndo());
        EXPECT_TRUE(history.CanRedo());

        ASSERT_TRUE(history.Redo(calc));
        EXPECT_TRUE(CaptureState(calc) == after);
        EXPECT_FALSE(history.CanRedo());
        // Goes back a second time to show that Redo returned the step to the undo side.
        ASSERT_TRUE(history.Undo(calc));
        EXPECT_TRUE(CaptureState(calc) == before) << "undo after redo";
    }
}

// Keys pressed one step each, as the window and rpn-cli press them.
void PressSteps(UndoHistory& history, Calculator& calc, std::initializer_list<int> codes) {
    // Each code gets its own Step call, so one Undo takes back one key and not the whole list.
    for (int code : codes) history.Step(calc, [&] { calc.PressKey(code); });
}

TEST(UndoHistory, UndoesDigitByDigitAndRedoesForward) {
    Calculator calc = Cleared();
    UndoHistory history;
    PressSteps(history, calc, {kFour, kEnter, kFive, kPlus});
    ASSERT_EQ(calc.RegX, 9);
    ASSERT_TRUE(history.Undo(calc));
    // While 5 is being keyed, X still holds the 4 and the 5 exists only in the entry; hence the
    // two different values here.
    EXPECT_EQ(calc.RegX, 4);
    EXPECT_EQ(calc.EntryValue(), 5);
    ASSERT_TRUE(history.Undo(calc));
    EXPECT_FALSE(calc.EntryMode) << "the 5 is gone";
    EXPECT_EQ(calc.RegY, 4);
    ASSERT_TRUE(history.Redo(calc));
    ASSERT_TRUE(history.Redo(calc));
    EXPECT_EQ(calc.RegX, 9);
    EXPECT_FALSE(history.Redo(calc));
    EXPECT_EQ(calc.RegX, 9) << "a redo with nothing to redo changes nothing";
}

TEST(UndoHistory, ANewStepClearsTheRedoSide) {
    Calculator calc = Cleared();
    UndoHistory history;
    PressSteps(history, calc, {kTwo, kEnter, kThree, kMultiply});
    // Two undos take back × and then 3, leaving 2 ENTER and two steps to redo.
    ASSERT_TRUE(history.Undo(calc));
    ASSERT_TRUE(history.Undo(calc));
    EXPECT_EQ(history.RedoCount(), 2u);
    PressSteps(history, calc, {kSeven});
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(calc));
    EXPECT_EQ(calc.EntryValue(), 7);
    // Undoes the 7 and lands after ENTER, with 2 in X and no entry open, not in the branch with
    // the 3 that was given up.
    ASSERT_TRUE(history.Undo(calc));
    EXPECT_EQ(calc.RegX, 2);
    EXPECT_FALSE(calc.EntryMode);
}

TEST(UndoHistory, StepsThatChangeNothingAreNotKept) {
    Calculator calc = Cleared();
    UndoHistory history;
    PressSteps(history, calc, {kOne});
    // No key has this code, so the press leaves the state as it was.
    history.Step(calc, [&] { calc.PressKey(99); });
    history.Step(calc, [&] { calc.KeyboardKey(0x7A); });  // F11: no key
    history.Step(calc, [&] { (void)calc.CopyText(); });
    // Settings are not calculator state: they are neither kept nor undone.
    history.Step(calc, [&] { calc.ToggleClicks(); });
    history.Step(calc, [&] { calc.Brightness = 3; });
    EXPECT_EQ(history.UndoCount(), 1u);
    // Takes back the 1, the only step kept; the click and brightness settings changed after it
    // must survive.
    ASSERT_TRUE(history.Undo(calc));
    EXPECT_TRUE(calc.bAudibleClicks);
    EXPECT_EQ(calc.Brightness, 3);
}

TEST(UndoHistory, NotANumberInXIsOneStateNotAChangeEveryTime) {
    Calculator calc = Cleared();
    calc.RegX = std::nan("");
    UndoHistory history;
    // NaN is unequal even to itself under ==, so a plain comparison would record a step here
    // although X has not changed.
    history.Step(calc, [&] { calc.RegX = std::nan(""); });
    EXPECT_FALSE(history.CanUndo());
    // NaN to -0.0 is one step and -0.0 to 0.0 the second. The two zeros are equal under ==, so the
    // state comparison has to be finer than that.
    history.Step(calc, [&] { calc.RegX = -0.0; });
    history.Step(calc, [&] { calc.RegX = 0.0; });
    EXPECT_EQ(history.UndoCount(), 2u) << "0 and -0 show differently";
}

TEST(UndoHistory, KeepsTheNewestStepsUpToTheLimit) {
    Calculator calc = Cleared();
    // ENTER closes the entry, so each CHS changes the sign of X itself.
    Press(calc, {kFive, kEnter});
    UndoHistory history;
    // Each CHS turns X over: every press is a step.
    const size_t presses = UndoHistory::kStepLimit + 201;
    for (size_t i = 0; i < presses; ++i) PressSteps(history, calc, {kChs});
    EXPECT_EQ(history.UndoCount(), UndoHistory::kStepLimit);
    size_t undone = 0;
    while (history.Undo(calc)) ++undone;
    EXPECT_EQ(undone, UndoHistory::kStepLimit);
    // Only the newest kStepLimit presses can be undone, which leaves the first 201 in force. That
    // number is odd, so X is -5; an even number would have left 5.
    EXPECT_EQ(calc.RegX, -5) << "back to after the 201 oldest presses";
    EXPECT_EQ(history.RedoCount(), UndoHistory::kStepLimit);
    EXPECT_GE(UndoHistory::kStepLimit, 200u);
}

TEST(UndoHistory, LongLoadedTextsAreBoundByBytesNotSteps) {
    Calculator calc = Cleared();
    calc.Fraction = Text(100'000, u'7');  // as a hand-made state file may bring
    const size_t budget = 1'000'000;
    UndoHistory history(UndoHistory::kStepLimit, budget);
    // Each F press flips the shift, so all 30 change the state and each kept state carries the
    // long text.
    for (int i = 0; i < 30; ++i) PressSteps(history, calc, {kShift});
    const size_t stateBytes = CaptureState(calc).Bytes();
    EXPECT_LE(history.UndoCount() * stateBytes, budget);
    // Together with the check above, this allows the quotient or one less. With a state of 210,000
    // bytes, for example, 1,000,000 / 210,000 gives 4, so 3 or 4 steps must be kept.
    EXPECT_GE(history.UndoCount(), budget / stateBytes - 1u);
    ASSERT_TRUE(history.Undo(calc));
    EXPECT_EQ(calc.Fraction.size(), 100'000u);
    // Undo and redo move states between the sides without passing the bound.
    while (history.Undo(calc)) {
    }
    // With all steps undone, the states now wait on the redo side, and both sides together must
    // still keep to the budget.
    EXPECT_LE((history.UndoCount() + history.RedoCount()) * stateBytes, budget);
}

TEST(UndoHistory, AStateLargerThanTheWholeBoundEndsTheHistoryBeforeIt) {
    Calculator calc = Cleared();
    // The second argument is the bound in bytes: large enough for a cleared state, too small for
    // one with 10,000 digits.
    UndoHistory history(UndoHistory::kStepLimit, 4096);
    history.Step(calc, [&] { calc.Integer = Text(10'000, u'1'); });
    EXPECT_TRUE(history.CanUndo()) << "the small state before it fits";
    // The state to keep for this step is now the long one, which exceeds the bound by itself, so
    // nothing is kept for it and the older small state goes too.
    PressSteps(history, calc, {kShift});
    // Keeping the older state alone would let Undo skip a step.
    EXPECT_FALSE(history.CanUndo());
    // The key press itself still takes effect; only the chance to undo it is lost.
    EXPECT_TRUE(calc.FunctionMode);
    EXPECT_EQ(calc.Integer.size(), 10'000u);
}

}  // namespace
}  // namespace rpn
