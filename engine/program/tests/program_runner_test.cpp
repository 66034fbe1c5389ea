/*
 * Runs short keystroke programs on a Calculator and checks the registers, display, trail and undo
 * history they leave. Each test reads its program text through Read, prepares the calculator by
 * keys or by writing registers, and then drives a ProgramRunner: through RunWhole where one call
 * to Run is enough, or through a runner of its own where runs are paused, sliced, stepped or
 * follow one another. Outcomes point back at the Program by address, so a Program, and the Library
 * behind a lookup, must stay in place while they are in use. A run needs Start before Run, and
 * Resume after a pause.
 */
#include "engine/program/program_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <thread>

#include "engine/key_codes.h"
#include "engine/program/program_reader.h"
#include "engine/trail.h"
#include "engine/undo_history.h"

namespace rpn {
namespace {

using namespace rpn::key;
using namespace std::chrono_literals;

// With 3 in X, register 1 counts 3, 2, 1 while the product goes 1, 3, 6, 6. The last DSE takes the
// counter to 0, its final value, and so skips the GTO, which ends the program with 6 in X.
constexpr char kFactorial[] =
    "# n! of the n in X, by a loop counting n down\n"
    "STO 1\n"
    "1\n"
    "LBL loop\n"
    "RCL 1\n"
    "*\n"
    "DSE 1\n"
    "GTO loop\n";

// Keying a ENTER b ENTER c leaves c in X, b in Y and a in Z, so each RDN brings the next
// coefficient down to be stored. The root with the plus sign is worked out first and is lifted to
// Y by the second one. The first RTN ends the run; without it the steps would fall through into
// the subroutine.
constexpr char kQuadratic[] =
    "# the roots of a x^2 + b x + c = 0: a ENTER b ENTER c, roots in X and Y\n"
    "STO 3\nRDN\nSTO 2\nRDN\nSTO 1\n"
    "XEQ root   # the square root of the discriminant\n"
    "STO 4\n"
    "RCL 2\nCHS\nRCL 4\n+\nRCL 1\n2\n*\n/\n"
    "RCL 2\nCHS\nRCL 4\n-\nRCL 1\n2\n*\n/\n"
    "RTN\n"
    "LBL root\n"
    "RCL 2\nx^2\n4\nRCL 1\n*\nRCL 3\n*\n-\nSQRT\n"
    "RTN\n";

// A program that does not read marks the test as failed with the first error's text, but the test
// goes on with an empty Program instead of reading a missing value.
Program Read(std::string name, std::string_view text) {
    ProgramReadResult result = ReadProgram(std::move(name), text);
    EXPECT_TRUE(result.errors.empty())
        << (result.errors.empty() ? "" : ProgramErrorText(result.errors.front()));
    return result.program.value_or(Program{});
}

// Programs by name, as a caller's library gives them to XEQ.
class Library {
public:
    // Adding a name again replaces the program inside the same map node, so a pointer handed out
    // earlier then sees the new steps.
    void Add(const std::string& name, std::string_view text) { programs_[name] = Read(name, text); }
    const Program& operator[](const std::string& name) const { return programs_.at(name); }
    ProgramLookup Lookup() const {
        // The lookup captures this, so the Library must outlive it and must not be moved after
        // Lookup is called. An unknown name gives nullptr, not an exception as operator[] does.
        return [this](std::string_view name) -> const Program* {
            const auto at = programs_.find(name);
            return at == programs_.end() ? nullptr : &at->second;
        };
    }

private:
    // Map nodes do not move when others are added, which keeps the pointers from Lookup valid. The
    // transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, Program, std::less<>> programs_;
};

Calculator Cleared() {
    Calculator calc;
    // A fixed seed makes RAN# draw the same number on every cleared calculator, which the
    // comparison of a program with its keys depends on.
    calc.SeedRandom(7);
    return calc;
}

void Press(Calculator& calc, std::initializer_list<int> codes) {
    for (int code : codes) calc.PressKey(code);
}

// The runner lives only for this call, so a run that pauses here cannot be resumed. The place in
// the outcome still points at the caller's program.
RunOutcome RunWhole(Calculator& calc, const Program& program, RunSettings settings = {}) {
    ProgramRunner runner(calc, std::move(settings));
    runner.Start(program);
    return runner.Run();
}

TEST(ProgramRunner, FactorialOfTenByALoop) {
    const Program fact = Read("fact", kFactorial);
    Calculator calc = Cleared();
    Press(calc, {kOne, kZero});  // still being keyed when the run starts
    const RunOutcome outcome = RunWhole(calc, fact);
    EXPECT_EQ(outcome.status, RunStatus::kFinished);
    EXPECT_EQ(calc.RegX, 3628800);
    EXPECT_FALSE(calc.EntryMode);
    EXPECT_EQ(calc.RegS[1], 0) << "the counter ran down to its final value";
}

// The discriminants are 1, 25 and 16, whose square roots are whole, so the roots can be compared
// exactly. For 2x² + 3x - 2 the root is 5: (-3 + 5) / 4 = 0.5 goes to Y and (-3 - 5) / 4 = -2 to
// X.
TEST(ProgramRunner, QuadraticRootsBySubroutine) {
    const Program roots = Read("roots", kQuadratic);
    const struct {
        std::initializer_list<int> abc;  // a ENTER b ENTER c
        double x, y;
    } cases[] = {
        {{kOne, kEnter, kThree, kChs, kEnter, kTwo}, 1, 2},     // x² - 3x + 2
        {{kTwo, kEnter, kThree, kEnter, kTwo, kChs}, -2, 0.5},  // 2x² + 3x - 2
        {{kOne, kEnter, kZero, kEnter, kFour, kChs}, -2, 2},    // x² - 4
    };
    for (const auto& c : cases) {
        Calculator calc = Cleared();
        Press(calc, c.abc);
        EXPECT_EQ(RunWhole(calc, roots).status, RunStatus::kFinished);
        EXPECT_EQ(calc.RegX, c.x);
        EXPECT_EQ(calc.RegY, c.y);
    }
}

// The -0.0 case makes sure that a negative zero counts as zero. Tests with a sign such as ≠ are
// also tried in their plain spelling, such as !=.
TEST(ProgramRunner, TestStepsRunTheNextStepOnlyWhenTrue) {
    const struct {
        const char* test;
        double x, y;
        bool holds;
    } cases[] = {
        {"x=0?", 0, 5, true},   {"x=0?", -0.0, 5, true}, {"x=0?", 2, 5, false},
        {"x≠0?", -1, 0, true},  {"x!=0?", 0, 1, false},  {"x<0?", -1, 0, true},
        {"x<0?", 0, 0, false},  {"x>0?", 1, 0, true},    {"x>0?", 0, 0, false},
        {"x=y?", 3, 3, true},   {"x=y?", 3, 4, false},   {"x≠y?", 3, 4, true},
        {"x!=y?", 3, 3, false}, {"x<y?", 1, 2, true},    {"x<y?", 2, 2, false},
        {"x>y?", 3, 2, true},   {"x>y?", 2, 2, false},   {"x≤y?", 2, 2, true},
        {"x<=y?", 3, 2, false}, {"x≥y?", 2, 2, true},    {"x>=y?", 1, 2, false},
    };
    for (const auto& c : cases) {
        // A true test runs the GTO and ends with 1 in X; a false one skips it, puts 0 in X and
        // returns. The RTN keeps the false path from running on into the 1.
        const Program program = Read("t", std::string(c.test) + "\nGTO yes\n0\nRTN\nLBL yes\n1\n");
        Calculator calc = Cleared();
        calc.RegX = c.x;
        calc.RegY = c.y;
        EXPECT_EQ(RunWhole(calc, program).status, RunStatus::kFinished);
        EXPECT_EQ(calc.RegX, c.holds ? 1 : 0) << c.test << " x=" << c.x << " y=" << c.y;
    }
}

TEST(ProgramRunner, LoopCountersSkipTheNextStepAtTheirEnd) {
    const struct {
        const char* step;
        // From -2.00002, plain addition of the step 2 would give -0.00002. The expected 0.00002
        // shows that the final value and step are carried over as digits and lose the minus when
        // the count reaches zero.
        double before, after;
        bool loopsOn;
    } cases[] = {
        {"ISG 1", 2.003, 3.003, true},      {"ISG 1", 3.003, 4.003, false},
        {"DSE 1", 3.001, 2.001, true},      {"DSE 1", 2.001, 1.001, false},
        {"ISG 1", -2.00002, 0.00002, true},  // at the final value it goes on
    };
    for (const auto& c : cases) {
        const Program program =
            Read("c", std::string(c.step) + "\nGTO more\n0\nRTN\nLBL more\n1\n");
        Calculator calc = Cleared();
        calc.RegS[1] = c.before;
        EXPECT_EQ(RunWhole(calc, program).status, RunStatus::kFinished);
        EXPECT_EQ(calc.RegS[1], c.after) << c.step << " " << c.before;
        EXPECT_EQ(calc.RegX, c.loopsOn ? 1 : 0) << c.step << " " << c.before;
    }
}

// p0 calls p1, which calls p2 ... pN, which gives 1; each level doubles it.
Library CallChain(int depth) {
    // For depth 1, p0 is XEQ p1, 2, * and p1 is just 1, so X ends as 2. In general X ends as 2 to
    // the power of depth, which shows that each level was entered and returned from once.
    Library library;
    for (int i = 0; i < depth; ++i) {
        library.Add("p" + std::to_string(i), "XEQ p" + std::to_string(i + 1) + "\n2\n*\n");
    }
    library.Add("p" + std::to_string(depth), "1\n");
    return library;
}

TEST(ProgramRunner, CallsNestUpToTheLimitAndOneMoreFailsAtThatCall) {
    const int limit = static_cast<int>(ProgramRunner::kMaxCallDepth);
    // Starting p0 does not count as a call, so a chain of depth n nests exactly n calls and the
    // limit itself must still finish.
    for (int depth : {1, 8, limit}) {
        const Library library = CallChain(depth);
        Calculator calc = Cleared();
        const RunOutcome outcome = RunWhole(calc, library["p0"], {.lookup = library.Lookup()});
        EXPECT_EQ(outcome.status, RunStatus::kFinished) << depth << ": " << outcome.message;
        EXPECT_EQ(calc.RegX, std::ldexp(1.0, depth)) << depth;
    }
    const Library library = CallChain(limit + 1);
    Calculator calc = Cleared();
    const RunOutcome outcome = RunWhole(calc, library["p0"], {.lookup = library.Lookup()});
    EXPECT_EQ(outcome.status, RunStatus::kFailed);
    // The XEQ in p0 is call 1, so the XEQ in the program numbered limit is call limit + 1, the
    // first one refused. The failure is reported there, in the calling program, and not in the one
    // that was never entered.
    const std::string last = "p" + std::to_string(limit);
    EXPECT_EQ(outcome.message, "Program \"" + last + "\", line 1 (XEQ p" +
                                   std::to_string(limit + 1) + "): calls nest more than " +
                                   std::to_string(limit) + " deep");
    // An assertion, so that the test ends here when there is no place: the next line dereferences
    // it.
    ASSERT_TRUE(outcome.place);
    EXPECT_EQ(outcome.place->program, &library[last]);
}

TEST(ProgramRunner, LabelsOfTheSameProgramAreCalledAndReturnedFrom) {
    // Two calls take 3 to 9 and then to 81, each returning to the step after its own XEQ. No
    // lookup is given, so sq can only be found as a label.
    const Program program = Read("q", "XEQ sq\nXEQ sq\nRTN\nLBL sq\nx^2\nRTN\n");
    Calculator calc = Cleared();
    calc.RegX = 3;
    EXPECT_EQ(RunWhole(calc, program).status, RunStatus::kFinished);
    EXPECT_EQ(calc.RegX, 81);

    // Each XEQ r jumps back to the label without a return in between, so every round leaves one
    // more call open until the limit is met.
    const Program recursive = Read("r", "LBL r\nXEQ r\n");
    const RunOutcome outcome = RunWhole(calc, recursive);
    EXPECT_EQ(outcome.status, RunStatus::kFailed);
    EXPECT_NE(outcome.message.find("line 2 (XEQ r): calls nest more than"), std::string::npos)
        << outcome.message;
}

TEST(ProgramRunner, AFailingStepStopsTheProgramThereAndTheMessageNamesIt) {
    const struct {
        const char* text;
        const char* message;
        size_t step;
        const char* display;  // "" where the display shows no error
    } cases[] = {
        {"1\n0\n/\n5\nSTO 1\n", "Program \"e\", line 3 (/): ERROR: Inf", 2, "ERROR: Inf"},
        {"# a root of -1\n-1\nSQRT\nSTO 1\n", "Program \"e\", line 3 (SQRT): ERROR: NaN", 1,
         "ERROR: NaN"},
        {"1e99\nENTER\n*\nSTO 1\n", "Program \"e\", line 3 (*): ERROR: OVR", 2, "ERROR: OVR"},
        {"2\nXEQ nowhere\nSTO 1\n",
         "Program \"e\", line 2 (XEQ nowhere): no label or program named \"nowhere\"", 1, ""},
        {"ISG 2\nSTO 1\n",
         "Program \"e\", line 1 (ISG 2): register 2 holds no loop counter ccccc.fffii", 0, ""},
    };
    for (const auto& c : cases) {
        const Program program = Read("e", c.text);
        Calculator calc = Cleared();
        // Not-a-number cannot be read as a loop counter, which is what makes the ISG 2 case fail.
        // The other cases do not touch register 2.
        calc.RegS[2] = std::nan("");
        const RunOutcome outcome = RunWhole(calc, program);
        EXPECT_EQ(outcome.status, RunStatus::kFailed) << c.text;
        EXPECT_EQ(outcome.message, c.message);
        ASSERT_TRUE(outcome.place) << c.text;
        EXPECT_EQ(outcome.place->program, &program);
        EXPECT_EQ(outcome.place->step, c.step) << c.text;
        EXPECT_EQ(calc.RegS[1], 0) << c.text << ": the steps after it did not run";
        // Only failures in the arithmetic leave an error on the display. A missing label or an
        // unusable counter is reported by the message alone.
        if (*c.display != '\0') {
            EXPECT_EQ(ToUtf8(calc.DisplayText), c.display) << c.text;
        }
    }
}

// STO 1 keeps the 3, the pause takes a keyed 4, and RCL 1 with + then gives 7. The next step at
// the pause is step 2, RCL 1, so Resume does not run the STOP again.
TEST(ProgramRunner, StopPausesAndRunStopGoesOnWithTheNumberKeyedMeanwhile) {
    const Program program = Read("s", "STO 1\nSTOP\nRCL 1\n+\n");
    Calculator calc = Cleared();
    calc.RegX = 3;
    ProgramRunner runner(calc, {});
    EXPECT_FALSE(runner.Resume()) << "nothing is paused yet";
    runner.Start(program);
    const RunOutcome stopped = runner.Run();
    EXPECT_EQ(stopped.status, RunStatus::kStopped);
    EXPECT_EQ(stopped.message, "Program \"s\", line 2 (STOP): stopped");
    ASSERT_TRUE(runner.NextStep());
    EXPECT_EQ(runner.NextStep()->step, 2u);
    EXPECT_TRUE(runner.IsPaused());
    EXPECT_EQ(runner.Run().status, RunStatus::kIdle) << "a paused run waits for R/S";

    Press(calc, {kFour});  // keyed during the pause, still being keyed at R/S
    ASSERT_TRUE(runner.Resume());
    EXPECT_EQ(runner.Run().status, RunStatus::kFinished);
    EXPECT_EQ(calc.RegX, 7);
    EXPECT_FALSE(runner.IsPaused());
    EXPECT_FALSE(runner.Resume());
}

// ENTER leaves 5 in X and Y with the lift off, so 1 overwrites X and 2 then lifts it: X, Y and Z
// end as 2, 1 and 5. If the first number's entry stayed open, the digits would join into 12.
TEST(ProgramRunner, NumberStepsEndTheirEntrySoTheNextNumberLifts) {
    const Program program = Read("n", "1\n2\n");
    Calculator calc = Cleared();
    Press(calc, {kFive, kEnter});  // lift off: the first number takes X's place
    EXPECT_EQ(RunWhole(calc, program).status, RunStatus::kFinished);
    EXPECT_EQ(calc.RegX, 2);
    EXPECT_EQ(calc.RegY, 1);
    EXPECT_EQ(calc.RegZ, 5);
    EXPECT_FALSE(calc.EntryMode);
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 2000000 00") << "the line shows X, not the entry";
}

// A program's keys act exactly as the same keys pressed: the whole state
// after them is equal, bit for bit.
TEST(ProgramRunner, StepsLeaveTheStateTheirKeysLeave) {
    // No case has two numbers in a row or ends with one, because a number step closes its entry
    // while the bare digit keys would leave it open. In the key lists kShift selects a key's
    // second function, so kShift, kSqrt is x^2, and a minus sign is kChs after the digits, in the
    // exponent as well.
    const struct {
        const char* program;
        std::vector<int> keys;
    } cases[] = {
        {"3\nENTER\n4\n+\n2\n*\n", {kThree, kEnter, kFour, kPlus, kTwo, kMultiply}},
        {"12.5\nENTER\n3\n*\nSIN\n45\n/\nFIX 2\nLSTx\nCHS\n+\nx^2\n2e3\nx<>y\n-\n1/x\nBS\n",
         {kOne,  kTwo,    kPoint, kFive,  kEnter, kThree, kMultiply,   kSin,      kFour,
          kFive, kDivide, kShift, kSeven, kTwo,   kLastX, kChs,        kPlus,     kShift,
          kSqrt, kTwo,    kEex,   kThree, kSwap,  kMinus, kReciprocal, kBackspace}},
        {"5\nSTO 3\nRCL 3\nHYP SIN\nHYP ASIN\nRDN\nRUP\nRAD\n->P\n->R\n-3\n1/x\n6.02e-23\n*\n"
         "RAN#\nx!\nENG 3\nCLX\n",
         {kFive,  kShift, kZero,  kThree,    kShift, kPoint, kThree, kShift, kLastX,
          kSin,   kShift, kLastX, kShift,    kSin,   kShift, kSwap,  kShift, kChs,
          kShift, kFive,  kShift, kOne,      kShift, kTwo,   kThree, kChs,   kReciprocal,
          kSix,   kPoint, kZero,  kTwo,      kEex,   kTwo,   kThree, kChs,   kMultiply,
          kShift, kEnter, kShift, kMultiply, kShift, kNine,  kThree, kShift, kBackspace}},
    };
    for (const auto& c : cases) {
        const Program program = Read("k", c.program);
        Calculator byProgram = Cleared();
        Calculator byKeys = Cleared();
        EXPECT_EQ(RunWhole(byProgram, program).status, RunStatus::kFinished);
        for (int code : c.keys) byKeys.PressKey(code);
        // A failed comparison of whole states prints no values, so the two lines after it compare
        // X and the display again to show what differs.
        EXPECT_TRUE(CaptureState(byProgram) == CaptureState(byKeys)) << c.program;
        EXPECT_EQ(byProgram.RegX, byKeys.RegX) << c.program;
        EXPECT_EQ(ToUtf8(byProgram.DisplayText), ToUtf8(byKeys.DisplayText)) << c.program;
    }
}

TEST(ProgramRunner, OneUndoPutsBackTheStateBeforeTheRun) {
    const Program fact = Read("fact", kFactorial);
    Calculator calc = Cleared();
    UndoHistory history;
    Press(calc, {kSeven, kEnter, kOne, kZero});
    // This key goes through the history and adds a step of its own, so the count is taken
    // afterwards and the run is checked against it.
    history.Step(calc, [&] { calc.PressKey(kShift); });  // 10 being keyed, F pressed
    const CalculatorState before = CaptureState(calc);
    const size_t steps = history.UndoCount();

    EXPECT_EQ(RunWhole(calc, fact, {.history = &history}).status, RunStatus::kFinished);
    EXPECT_EQ(calc.RegX, 3628800);
    EXPECT_EQ(history.UndoCount(), steps + 1);
    ASSERT_TRUE(history.Undo(calc));
    EXPECT_TRUE(CaptureState(calc) == before);
    EXPECT_TRUE(calc.EntryMode) << "the 10 is being keyed again";
    ASSERT_TRUE(history.Redo(calc));
    EXPECT_EQ(calc.RegX, 3628800);
}

// A number being keyed when a run starts or resumes opens that run's line. The two results of 8
// have different sources: 4 * 2 before the STOP, then the keyed 5 + 3 after it. A pause closes its
// line, so this program adds two.
TEST(ProgramRunner, ARunAddsOneTrailLineWithXAfterIt) {
    Library library;
    library.Add("fact", kFactorial);
    library.Add("div", "1\n0\n/\n");
    library.Add("pause", "2\n*\nSTOP\n3\n+\n");
    Calculator calc = Cleared();
    Trail trail;
    calc.AttachTrail(&trail);
    ProgramRunner runner(calc, {.lookup = library.Lookup()});

    Press(calc, {kOne, kZero});
    runner.Start(library["fact"]);
    EXPECT_EQ(runner.Run().status, RunStatus::kFinished);
    ASSERT_EQ(trail.Size(), 1u);
    EXPECT_EQ(TrailLineText(trail.Newest()), "10 XEQ fact\t3628800");

    runner.Start(library["div"]);
    EXPECT_EQ(runner.Run().status, RunStatus::kFailed);
    ASSERT_EQ(trail.Size(), 2u);
    EXPECT_EQ(TrailLineText(trail.Newest()), "XEQ div\tinf") << "the error's result";

    Press(calc, {kFour});
    runner.Start(library["pause"]);
    EXPECT_EQ(runner.Run().status, RunStatus::kStopped);
    Press(calc, {kFive});
    ASSERT_TRUE(runner.Resume());
    EXPECT_EQ(runner.Run().status, RunStatus::kFinished);
    ASSERT_EQ(trail.Size(), 4u);
    EXPECT_EQ(TrailLineText(trail[2]), "4 XEQ pause\t8");
    EXPECT_EQ(TrailLineText(trail[3]), "5 R/S\t8") << "the number keyed at the pause";
    EXPECT_EQ(calc.AttachedTrail(), &trail);
}

// For 10 the program takes 42 steps: three up to the label, then ten rounds of four with the GTO
// skipped in the last. In slices of three that makes about 14, so more than 10 proves that Run
// really returned between them.
TEST(ProgramRunner, RunsInSlicesToTheSameResult) {
    const Program fact = Read("fact", kFactorial);
    Calculator calc = Cleared();
    Trail trail;
    calc.AttachTrail(&trail);
    calc.RegX = 10;
    ProgramRunner runner(calc, {});
    runner.Start(fact);
    int slices = 1;
    RunOutcome outcome = runner.Run(3);
    while (outcome.status == RunStatus::kRunning) {
        EXPECT_TRUE(trail.Empty()) << "no line while it runs";
        EXPECT_EQ(calc.AttachedTrail(), &trail) << "the trail is back between slices";
        ASSERT_TRUE(outcome.place);
        outcome = runner.Run(3);
        ++slices;
    }
    EXPECT_EQ(outcome.status, RunStatus::kFinished);
    EXPECT_EQ(calc.RegX, 3628800);
    EXPECT_GT(slices, 10);
    EXPECT_EQ(trail.Size(), 1u);
}

// A pause names the step that comes next, not the one just run. The last step has none after it
// and so reports kFinished.
TEST(ProgramRunner, SingleStepsPauseAfterEachStep) {
    const Program program = Read("sst", "1\n2\n+\n");
    Calculator calc = Cleared();
    ProgramRunner runner(calc, {});
    runner.Start(program);
    RunOutcome outcome = runner.StepOnce();
    EXPECT_EQ(outcome.status, RunStatus::kStopped);
    EXPECT_EQ(outcome.message, "Program \"sst\", line 2 (2): next step");
    EXPECT_EQ(calc.RegX, 1);
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 1000000 00");
    outcome = runner.StepOnce();
    EXPECT_EQ(outcome.status, RunStatus::kStopped);
    ASSERT_TRUE(outcome.place);
    EXPECT_EQ(outcome.place->step, 2u);
    EXPECT_EQ(runner.StepOnce().status, RunStatus::kFinished);
    EXPECT_EQ(calc.RegX, 3);
}

TEST(ProgramRunner, TheStepBudgetEndsARunawayProgram) {
    const Program spin = Read("spin", "LBL a\n1\n+\nGTO a\n");
    Calculator calc = Cleared();
    const RunOutcome outcome = RunWhole(calc, spin, {.maxSteps = 1000});
    EXPECT_EQ(outcome.status, RunStatus::kOutOfSteps);
    EXPECT_EQ(outcome.message, "Program \"spin\", line 2 (1): stopped after 1000 steps");
    EXPECT_EQ(calc.RegX, 333) << "LBL once, then 333 rounds of three steps";
}

TEST(ProgramRunner, AnInterruptStopsARunningProgramAtOnceAndRunStopGoesOn) {
    // Register 1 counts the rounds, past its final value as well.
    const Program spin = Read("spin", "LBL a\nISG 1\nGTO a\nGTO a\n");
    Calculator calc = Cleared();
    std::atomic<bool> interrupt = false;
    UndoHistory history;
    ProgramRunner runner(calc,
                         {.maxSteps = UINT64_MAX, .interrupt = &interrupt, .history = &history});
    runner.Start(spin);
    std::chrono::steady_clock::time_point setAt;
    std::thread escape([&] {
        std::this_thread::sleep_for(50ms);
        // The time is written before the flag is raised and read only after join, so the two
        // threads do not race on it. Taking returnedAt before join keeps the wait for the thread
        // out of the measured delay.
        setAt = std::chrono::steady_clock::now();
        interrupt = true;
    });
    const RunOutcome outcome = runner.Run();
    const auto returnedAt = std::chrono::steady_clock::now();
    escape.join();
    EXPECT_EQ(outcome.status, RunStatus::kInterrupted);
    EXPECT_LT(returnedAt - setAt, 200ms);
    EXPECT_NE(outcome.message.find("Program \"spin\", line "), std::string::npos);
    EXPECT_NE(outcome.message.find(": interrupted"), std::string::npos);
    const double counted = calc.RegS[1];
    EXPECT_GT(counted, 0) << "the state the steps made is kept";
    EXPECT_FALSE(calc.EntryMode);
    EXPECT_EQ(history.UndoCount(), 1u);

    // The runner was given a pointer to this flag, so it is lowered here before the run goes on.
    interrupt = false;
    ASSERT_TRUE(runner.Resume());
    // A round takes at most three steps, so 30 steps are enough to raise register 1 again while
    // the program is still running.
    EXPECT_EQ(runner.Run(30).status, RunStatus::kRunning);
    EXPECT_GT(calc.RegS[1], counted);
    runner.Abandon();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(history.UndoCount(), 2u) << "the abandoned go is a step of its own";
}

}  // namespace
}  // namespace rpn
