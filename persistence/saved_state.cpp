#include "persistence/saved_state.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/number_text.h"
#include "persistence/keyable_values.h"

namespace rpn {

namespace {

// Each integer value has a default that marks it missing; a stored value equal
// to it counts as missing too.
constexpr int32_t kMissingCount = -1;  // DisplayPrecision, DecimalLocation
constexpr int32_t kMissingFlag = -2;
constexpr int32_t kMissingBrightness = -5;

// An empty string cannot be told from an absent one, so the strings that may
// be empty are stored as one blank.
const Text kBlank = u" ";

std::string StorageRegisterName(size_t index) { return "RegS" + std::to_string(index); }

// The decimal form has no words for the infinities and not-a-number, which a
// register can hold (0 / 0, an overflow); they are written as these words and
// read back from them, so that every double survives a restart. Earlier
// versions wrote "-nan" for a not-a-number with its sign bit set.
std::string NumberText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return FormatWhole(value);
}

std::optional<double> NumberWord(const Text& value) {
    std::string word;
    for (const char16_t c : value) {
        if (c == u' ' || c == u'\t') continue;
        if (c > 0x7F || word.size() > 4) return std::nullopt;
        word.push_back(static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c));
    }
    if (word == "nan" || word == "-nan" || word == "+nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (word == "inf" || word == "+inf") return std::numeric_limits<double>::infinity();
    if (word == "-inf") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Reads one value after another; every Read returns false when the value is
// missing and leaves the field as it was. A value that keys and menus cannot
// make (a mode "calc", a brightness of millions, a flag of 7) counts as
// missing too, so a damaged profile never brings it back at every start.
class ValueReader {
public:
    explicit ValueReader(Profile& profile) : profile_(profile) {}

    template <class IsValid>
    bool ReadText(const std::string& name, Text& field, IsValid isValid) {
        Text value = profile_.GetProfileString(kProfileSection, name);
        if (value.empty() || !isValid(TextView(value))) return false;
        field = std::move(value);
        return true;
    }

    // Entry digits, which may be empty and are then stored as one blank.
    bool ReadDigits(const std::string& name, Text& field, size_t maxDigits) {
        Text value = profile_.GetProfileString(kProfileSection, name);
        if (value.empty()) return false;
        if (value == kBlank) value.clear();
        if (!IsKeyableDigits(value, maxDigits)) return false;
        field = std::move(value);
        return true;
    }

    bool ReadNumber(const std::string& name, double& field) {
        const Text value = profile_.GetProfileString(kProfileSection, name);
        if (value.empty()) return false;
        const std::optional<double> word = NumberWord(value);
        field = word ? *word : ParseDecimal(TextView(value));
        return true;
    }

    template <class IsValid>
    bool ReadInteger(const std::string& name, int32_t missing, int32_t& field, IsValid isValid) {
        const int32_t value = profile_.GetProfileInt(kProfileSection, name, missing);
        if (value == missing || !isValid(value)) return false;
        field = value;
        return true;
    }

    bool ReadFlag(const std::string& name, bool& field) {
        int32_t value = 0;
        if (!ReadInteger(name, kMissingFlag, value, IsKeyableFlag)) return false;
        field = value != 0;
        return true;
    }

private:
    Profile& profile_;
};

// The values in their read order; true only when the last, Brightness, was
// present.
bool ReadValues(Calculator& calc, Profile& profile) {
    ValueReader in(profile);
    if (!in.ReadText("AngleMode", calc.AngleMode, IsKeyableAngleMode)) return false;

    // An absent SuperMode reads as empty, which is a valid prefix: it never
    // stops, and a prefix the keys cannot arm reads as none.
    calc.SuperMode = profile.GetProfileString(kProfileSection, "SuperMode");
    if (calc.SuperMode == kBlank || !IsKeyablePrefix(calc.SuperMode)) calc.SuperMode.clear();

    // The mode comes after the precision: 0 to 9 here, ENG's bound with the mode.
    const auto isPrecision = [](int32_t precision) { return IsKeyablePrecision(u"", precision); };
    // ENG needs a precision of 2 or more: ENG with a smaller one counts as a
    // missing DisplayMode, which leaves SCI with that precision.
    const auto isModeForPrecision = [&](TextView mode) {
        return IsKeyableDisplayMode(mode) && IsKeyablePrecision(mode, calc.DisplayPrecision);
    };
    if (!(in.ReadInteger("DisplayPrecision", kMissingCount, calc.DisplayPrecision, isPrecision) &&
          in.ReadInteger("DecimalLocation", kMissingCount, calc.DecimalLocation,
                         IsKeyableDecimalLocation) &&
          in.ReadText("DisplayMode", calc.DisplayMode, isModeForPrecision))) {
        return false;
    }
    for (size_t i = 0; i < calc.RegS.size(); ++i) {
        if (!in.ReadNumber(StorageRegisterName(i), calc.RegS[i])) return false;
    }

    int32_t brightness = 0;
    const bool complete =
        in.ReadNumber("RegT", calc.RegT) && in.ReadNumber("RegZ", calc.RegZ) &&
        in.ReadNumber("RegY", calc.RegY) && in.ReadNumber("RegX", calc.RegX) &&
        in.ReadText("ExponentSign", calc.ExponentSign, IsKeyableSign) &&
        in.ReadText("IntegerSign", calc.IntegerSign, IsKeyableSign) &&
        in.ReadDigits("Exponent", calc.Exponent, kMaxExponentDigits) &&
        in.ReadDigits("Fraction", calc.Fraction, kMaxMantissaDigits) &&
        in.ReadDigits("Integer", calc.Integer, kMaxMantissaDigits - calc.Fraction.size()) &&
        in.ReadFlag("AutoLift", calc.AutoLift) && in.ReadFlag("HelpMode", calc.HelpMode) &&
        in.ReadFlag("FunctionMode", calc.FunctionMode) &&
        in.ReadFlag("EntryMode", calc.EntryMode) && in.ReadFlag("ExpoMode", calc.ExpoMode) &&
        in.ReadFlag("DecimalMode", calc.DecimalMode) &&
        in.ReadFlag("bAudibleClicks", calc.bAudibleClicks) &&
        in.ReadNumber("RegLstX", calc.RegLstX) &&
        in.ReadInteger("Brightness", kMissingBrightness, brightness, IsKeyableBrightness);
    if (complete) calc.Brightness = brightness;
    return complete;
}

}  // namespace

void ReadSavedState(Calculator& calc, Profile& profile) {
    calc.Brightness = 0;
    calc.ResetState();
    const bool complete = ReadValues(calc, profile);
    calc.KeepKeyableTexts();
    if (complete) calc.UpdateDisplay();
}

void WriteSavedState(const Calculator& calc, Profile& profile) {
    const auto writeText = [&](const std::string& name, const Text& value) {
        profile.WriteProfileString(kProfileSection, name, value);
    };
    const auto writeBlankable = [&](const std::string& name, const Text& value) {
        writeText(name, value.empty() ? kBlank : value);
    };
    const auto writeNumber = [&](const std::string& name, double value) {
        writeText(name, Widen(NumberText(value)));
    };
    const auto writeInteger = [&](const std::string& name, int32_t value) {
        profile.WriteProfileInt(kProfileSection, name, value);
    };
    const auto writeFlag = [&](const std::string& name, bool value) {
        writeInteger(name, value ? 1 : 0);
    };

    writeText("AngleMode", calc.AngleMode);
    writeBlankable("SuperMode", calc.SuperMode);
    writeInteger("DisplayPrecision", calc.DisplayPrecision);
    writeInteger("DecimalLocation", calc.DecimalLocation);
    writeText("DisplayMode", calc.DisplayMode);
    for (size_t i = 0; i < calc.RegS.size(); ++i) writeNumber(StorageRegisterName(i), calc.RegS[i]);
    writeNumber("RegT", calc.RegT);
    writeNumber("RegZ", calc.RegZ);
    writeNumber("RegY", calc.RegY);
    writeNumber("RegX", calc.RegX);
    writeNumber("RegLstX", calc.RegLstX);
    writeText("ExponentSign", calc.ExponentSign);
    writeText("IntegerSign", calc.IntegerSign);
    writeBlankable("Exponent", calc.Exponent);
    writeBlankable("Fraction", calc.Fraction);
    writeBlankable("Integer", calc.Integer);
    writeFlag("AutoLift", calc.AutoLift);
    writeFlag("HelpMode", calc.HelpMode);
    writeFlag("FunctionMode", calc.FunctionMode);
    writeFlag("EntryMode", calc.EntryMode);
    writeFlag("ExpoMode", calc.ExpoMode);
    writeFlag("DecimalMode", calc.DecimalMode);
    writeFlag("bAudibleClicks", calc.bAudibleClicks);
    writeInteger("Brightness", calc.Brightness);
}

}  // namespace rpn
