#pragma once
// The whole calculator: its state, held in fields named as the profile values
// that keep them, and every operation of the keypad, the number entry, the
// display text and the menus. No window system is involved; the desktop shell
// derives its document from this class and adds the view notifications.
//
// Every field may hold any value a damaged profile or state file brings
// (precision 1000, an empty or foreign mode text, a point position past the
// text); every operation stays safe with them.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "engine/calculator_state.h"
#include "engine/keypad.h"
#include "engine/pasted_number.h"
#include "engine/text.h"

namespace rpn {

struct KeyAction;
enum class KeyActionKind;
class Trail;

class Calculator : public CalculatorState {
public:
    Calculator();
    virtual ~Calculator() = default;
    Calculator(const Calculator&) = default;
    Calculator& operator=(const Calculator&) = default;

    // ---- State: CalculatorState's fields, and these --------------------------
    bool bAudibleClicks = false;
    int32_t CurrentKey = 0;  // key held or being processed; 0 for none; not stored
    int32_t Brightness = 0;
    // X as UpdateDisplay found it when it last put up an error, before it
    // replaced X: the result the trail records for the error. Not stored.
    double ErrorValue = 0;

    // ---- Stack and reset ----------------------------------------------------
    // Every field to its default except LAST X and CurrentKey.
    void ResetState();
    void LiftStack();  // T <- Z <- Y <- X; X and AutoLift unchanged
    void DropStack();  // Y <- Z <- T, T kept; AutoLift on

    // ---- Keys -----------------------------------------------------------------
    // Acts on the key code in CurrentKey (any integer), then clears the shift
    // and prefix as the key requires and rebuilds the display text.
    void ProcessKey();
    // Convenience for callers that are not the shell: CurrentKey = code,
    // ProcessKey, CurrentKey = 0.
    void PressKey(int code);
    // The CLR action alone, without the end steps.
    void ClearAll();
    // A digit key (0..9): the FIX/SCI/ENG/STO/RCL prefix branches, else entry.
    void DigitKey(int digit);

    // ---- Number entry -------------------------------------------------------
    void ClearEntry();
    void EndEntry();
    // The entry's value as the main line shows it: shown mantissa times ten to
    // the shown exponent.
    double EntryValue() const;
    // The entry's sign, integer and fraction texts, in that order, cut to
    // `cells` characters in all; the fraction only when `withFraction`. A
    // loaded state may hold texts of any length; the line and the value take
    // only these.
    struct EntryMantissa {
        TextView sign, integer, fraction;
    };
    EntryMantissa MantissaWithin(size_t cells, bool withFraction) const;
    // Cuts the texts of a loaded state to what keys can make of them: the
    // sign, integer and fraction to the sign and ten digits the value reads,
    // the exponent to its last two digits and its sign to the one character
    // the line shows, the mode texts to one character past the three the keys
    // set. The line, the value and every comparison read as before; a state
    // the keys made is left as it is. Called by every reader of stored state.
    void KeepKeyableTexts();

    // ---- Angles ---------------------------------------------------------------
    double ToRadians(double x) const;
    double FromRadians(double x) const;

    // ---- Display text -----------------------------------------------------------
    // Rebuilds DisplayText and DecimalLocation; outside entry it replaces a
    // not-a-number, infinite, overflowing or underflowing X.
    void UpdateDisplay();
    // The value in the current mode with its point in place: 3 to 12 characters
    // in FIX, 12 in SCI and ENG, "0" for an unknown mode.
    Text FormatNumber(double value) const;
    Text FormatSci(double value) const;
    Text FormatEng(double value) const;

    // ---- Annunciators ---------------------------------------------------------
    Text ModeTag() const;                    // "SCI.6"
    Text StackLineText(double value) const;  // FormatNumber, grouped in FIX

    // ---- Keypad geometry (pure; reads no state) -----------------------------------
    static KeyRectangle KeyRect(int code) { return rpn::KeyRect(code); }
    static int KeyFromPoint(int x, int y) { return rpn::KeyFromPoint(x, y); }

    // ---- Keyboard -------------------------------------------------------------
    // A released keyboard key's action (engine/key_table.h): a faceplate key
    // runs ProcessKey, CLX clears the entry, CLR ALL clears all; in every case
    // CurrentKey ends 0. The shell notifies its views afterwards.
    void KeyboardAction(const KeyAction& action);
    // The same for a key of virtual-key code vk (KeyForVirtualKey).
    void KeyboardKey(uint32_t vk);

    // ---- Menu commands (state side) ---------------------------------------------
    void StoreRegister(int n);   // STO n: end entry, register n <- X, clear shift and prefix
    void RecallRegister(int n);  // RCL n: end entry, lift, X <- register n, clear shift and prefix
    // The number being keyed, else X: what Copy and Cut take.
    double CopyValue() const { return EntryMode ? EntryValue() : RegX; }
    // CopyValue in the shortest text that reads back to the same double
    // (ShortestText), in the C form; changes nothing. A front end that shows
    // numbers with a decimal comma copies NumberPresentation::CopyText.
    std::string CopyText() const;
    // The copy text, then X cleared as CLX does; returns the text for the clipboard.
    std::string CutText();
    // A text that is wholly one number (ReadPastedNumber) comes in as RCL
    // brings a register: the entry ends, the stack lifts, X takes the number,
    // LAST X stays, the stack-lift is enabled. Any other text changes nothing
    // and adds no trail line; the outcome says which it was.
    PastedNumber PasteText(TextView text, DecimalMark mark = EnvironmentDecimalMark());
    void ToggleClicks() { bAudibleClicks = !bAudibleClicks; }

    // ---- Trail ---------------------------------------------------------------------
    // Every finished key and menu command adds its line to `trail` (owned by
    // the caller, who keeps it alive while attached); null keeps none, as
    // scripts do. Copies of the calculator share the attached trail.
    void AttachTrail(Trail* trail) { trail_ = trail; }
    Trail* AttachedTrail() const { return trail_; }
    // A line named `operation` with TrailValue(), for the commands a front end
    // runs itself ("Load State", "New", "Reset State"); nothing without a trail.
    void NoteOperation(std::string_view operation);
    // X as the trail records it: the number being keyed, the result that an
    // error shown on the display replaced, or else X.
    double TrailValue() const;
    // A trail value into X as RCL brings a register: entry ended, the stack
    // lifted, shift and prefix cleared, the stack-lift enabled; adds a
    // "recall" line.
    void RecallTrailValue(double value);
    // The number being keyed as the trail writes it; "" when none, or when no
    // trail is attached. An operation made of many keys (a program's run)
    // takes it before it starts and gives it to NoteKeyedOperation at its end.
    std::string KeyedNumber() const;
    // A line for an operation that ended the entry `keyed` (from KeyedNumber
    // before it ran): "12.5 ENTER"; nothing without a trail.
    void NoteKeyedOperation(const std::string& keyed, std::string_view operation);

    // ---- Random numbers -----------------------------------------------------------
    // RAN# draws from this generator; seeded from the system at construction.
    void SeedRandom(uint32_t seed) { random_.seed(seed); }

private:
    // The key processor proper; ProcessKey adds the trail line around it.
    void ActOnKey();
    // The line of CLX or CLR ALL reached by their keyboard keys.
    void NoteKeyboardClear(KeyActionKind kind, const std::string& keyed);
    void ClearEntryTexts();  // the digits empty, both signs plus
    void KeyDigitIntoEntry(int digit);
    void MarkDecimalPoint();
    void EntryDecimalPoint();
    void EntryExponent();
    void EntryChangeSign();
    void EntryBackspace();
    // X <- f(X), saving LAST X; the stack-lift is enabled.
    template <typename Function>
    void MonadicOperation(Function f);
    // X <- g(Y, X), saving LAST X; the stack drops.
    template <typename Function>
    void DyadicOperation(Function g);
    // X <- value as RCL, LAST X and pi bring one: the stack always lifts, and
    // the next number keyed lifts it again.
    void RecallValue(double value);
    // Entry ended, the stack lifted, X <- value, shift and prefix cleared, the
    // display rebuilt, and a line `operation` on the trail: the menu's RCL, a
    // paste and a recall from the trail.
    void BringValue(double value, std::string_view operation);
    void ArmPrefix(const char16_t* prefix);
    void ToPolar();
    void ToRectangular();
    double RandomFraction();

    std::mt19937 random_;
    Trail* trail_ = nullptr;
};

// The exponent digits of an entry, as the line shows them and its value means
// them: the last two of a longer stored text, as typing keeps only two.
TextView ShownExponent(const Text& exponent);

// A mode text (DisplayMode, AngleMode, SuperMode) as the small type shows it:
// every text the keys set has three letters, so a longer stored text is cut
// there instead of running across the display.
TextView ShownModeText(const Text& mode);

// A FIX text with its point, given "," separators three, six and nine digits
// ahead of the point.
Text InsertDigitGroups(Text text);

}  // namespace rpn
