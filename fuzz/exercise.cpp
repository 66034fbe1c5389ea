#include "fuzz/exercise.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/display_marks.h"
#include "engine/number_format.h"
#include "engine/pasted_number.h"
#include "persistence/memory_profile.h"
#include "persistence/saved_state.h"
#include "persistence/state_file.h"

namespace rpn::fuzz {

namespace {

bool SameNumber(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The line and the formatted numbers have fixed widths whatever the mode,
// precision, value or length of the stored entry texts.
void CheckDisplay(Calculator& calc) {
    calc.UpdateDisplay();
    Require(calc.DisplayText.size() <= 11, "display line longer than 11");
    for (double value : {calc.RegX, calc.RegY, calc.RegZ, calc.RegT, calc.RegLstX, calc.RegS[0]}) {
        Require(calc.FormatNumber(value).size() <= 12, "formatted number longer than 12");
        Require(calc.StackLineText(value).size() <= 15, "stack line longer than 15");
    }
    Require(calc.ModeTag().size() <= 5, "mode tag longer than 5");
    (void)MainLineMarks(calc);
    Require(ReadableMainLine(calc).size() <= 15, "readable line longer than 15");
    (void)calc.CopyText();

    // A decimal comma changes characters, never the line's length, and a
    // copy in that form pastes back as the same number.
    static const NumberPresentation german({DecimalMark::kComma, u'.'});
    Require(german.Shown(ReadableMainLine(calc)).size() == ReadableMainLine(calc).size(),
            "a German line is not as long as the C one");
    const double copied = calc.CopyValue();
    if (std::isfinite(copied)) {
        const PastedNumber back =
            ReadPastedNumber(Widen(german.CopyText(copied)), DecimalMark::kComma);
        Require(back.outcome == PastedNumber::Outcome::kNumber && SameNumber(back.value, copied),
                "a German copy does not paste back whole");
    }
}

Calculator ThroughProfile(const Calculator& calc) {
    MemoryProfile profile;
    WriteSavedState(calc, profile);
    Calculator read = calc;
    ReadSavedState(read, profile);
    return read;
}

// Writing a state to the profile and reading it back settles after three
// rounds: the first may lose digits or stop early (an empty mode text, a
// sentinel); the second reads every value, and its display rebuild may turn an
// X out of range into an error line with X in range and no point; the third
// rebuilds the line from that X. From then on no stored field changes.
void CheckProfileRoundTrip(const Calculator& calc) {
    const Calculator third = ThroughProfile(ThroughProfile(ThroughProfile(calc)));
    const Calculator fourth = ThroughProfile(third);
    Require(SameStoredFields(third, fourth), "profile round trip does not settle");
    Require(third.DisplayText == fourth.DisplayText, "profile round trip changes the line");
}

void CheckStateFileRoundTrip(const Calculator& calc) {
    const auto bytes = EncodeStateFile(calc);
    // A copy, as constructing a calculator seeds its generator from the system.
    static const Calculator fresh;
    Calculator loaded = fresh;
    Require(static_cast<bool>(DecodeStateFile(bytes.data(), bytes.size(), loaded)),
            "encoded state does not decode");
    // A load keeps texts only as far as keys make them. Keys on hand-made texts
    // may go past that (a digit after a sign of many characters), which the
    // load cuts again; everything else comes back as it was.
    Calculator kept = calc;
    kept.KeepKeyableTexts();
    Require(SameStoredFields(kept, loaded), "state file round trip changed a field");
}

}  // namespace

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

bool SameStoredFields(const Calculator& a, const Calculator& b) {
    bool same = a.bAudibleClicks == b.bAudibleClicks && a.DecimalMode == b.DecimalMode &&
                a.EntryMode == b.EntryMode && a.ExpoMode == b.ExpoMode &&
                a.FunctionMode == b.FunctionMode && a.HelpMode == b.HelpMode &&
                a.AutoLift == b.AutoLift && a.Integer == b.Integer && a.Fraction == b.Fraction &&
                a.Exponent == b.Exponent && a.IntegerSign == b.IntegerSign &&
                a.ExponentSign == b.ExponentSign && SameNumber(a.RegX, b.RegX) &&
                SameNumber(a.RegY, b.RegY) && SameNumber(a.RegZ, b.RegZ) &&
                SameNumber(a.RegT, b.RegT) && a.DisplayMode == b.DisplayMode &&
                a.DisplayPrecision == b.DisplayPrecision && a.SuperMode == b.SuperMode &&
                a.AngleMode == b.AngleMode && a.DecimalLocation == b.DecimalLocation &&
                SameNumber(a.RegLstX, b.RegLstX) && a.Brightness == b.Brightness;
    for (size_t i = 0; i < a.RegS.size(); ++i) same = same && SameNumber(a.RegS[i], b.RegS[i]);
    return same;
}

void Exercise(Calculator& calc, std::span<const uint8_t> keys) {
    CheckStateFileRoundTrip(calc);
    CheckProfileRoundTrip(calc);
    CheckDisplay(calc);
    // Low bytes are key codes from -16 to 47 (1 to 30 are the keypad), the
    // others virtual keys of the keyboard.
    for (uint8_t key : keys) {
        if (key < 64) {
            calc.PressKey(key - 16);
        } else {
            calc.KeyboardKey(key);
        }
    }
    CheckDisplay(calc);
    CheckStateFileRoundTrip(calc);
}

}  // namespace rpn::fuzz
