/*
 * Builds the state line by appending to one string, field by field, in a fixed order. Numbers pass
 * through JsonNumber and texts through JsonString, so quoting and escaping are settled in those
 * two places, and StateJson adds just keys, commas and brackets. ShowsError decides whether the
 * final field repeats the display text or is null.
 */
#include "cli/json_output.h"

#include <cmath>

#include "engine/display_marks.h"
#include "engine/display_reading.h"
#include "engine/number_text.h"
#include "engine/translation.h"

namespace rpn::cli {

// JSON has no number form for NaN or the infinities, so these come out quoted, and a reader has to
// accept either a number or a string here.
std::string JsonNumber(double value) {
    if (std::isnan(value)) return "\"nan\"";
    if (std::isinf(value)) return value < 0 ? "\"-inf\"" : "\"inf\"";
    return ShortestText(value);
}

std::string JsonString(TextView text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char16_t u : text) {
        if (u == u'"' || u == u'\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(u));
        } else if (u >= 0x20 && u < 0x7F) {
            out.push_back(static_cast<char>(u));
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(u >> shift) & 0xF]);
        }
    }
    out.push_back('"');
    return out;
}

bool ShowsError(const Calculator& calc) {
    // Only the display text builder writes these texts, and only outside entry.
    return !calc.EntryMode && TextView(calc.DisplayText).starts_with(u"ERROR");
}

std::string StateJson(const Calculator& calc, const std::optional<std::string>& clipboard) {
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    std::string regs;
    // The comma goes in front of an element, and the first one gets none because regs is still
    // empty then.
    for (double r : calc.RegS) regs += (regs.empty() ? "" : ",") + JsonNumber(r);
    std::string json = "{";
    json += "\"display\":" + JsonString(ReadableMainLine(calc));
    json += ",\"text\":" + JsonString(calc.DisplayText);
    json += ",\"point\":" + std::to_string(calc.DecimalLocation);
    json += ",\"x\":" + JsonNumber(calc.RegX);
    json += ",\"y\":" + JsonNumber(calc.RegY);
    json += ",\"z\":" + JsonNumber(calc.RegZ);
    json += ",\"t\":" + JsonNumber(calc.RegT);
    json += ",\"lastx\":" + JsonNumber(calc.RegLstX);
    json += ",\"regs\":[" + regs + "]";
    json += ",\"lines\":[" + JsonString(calc.StackLineText(calc.RegY)) + "," +
            JsonString(calc.StackLineText(calc.RegZ)) + "," +
            JsonString(calc.StackLineText(calc.RegT)) + "]";
    json += ",\"mode\":" + JsonString(calc.ModeTag());
    json += ",\"angle\":" + JsonString(calc.AngleMode);
    json += ",\"shift\":" + flag(calc.FunctionMode);
    json += ",\"prefix\":" + JsonString(calc.SuperMode);
    json += ",\"entry\":" + flag(calc.EntryMode);
    json += ",\"lift\":" + flag(calc.AutoLift);
    json += ",\"clicks\":" + flag(calc.bAudibleClicks);
    json += ",\"brightness\":" + std::to_string(calc.Brightness);
    // Null stands for no clipboard at all, which a reader can tell apart from a string.
    json += ",\"clipboard\":" + (clipboard ? JsonString(Widen(*clipboard)) : std::string("null"));
    {
        // The JSON is for programs: its words are the same in every language.
        const SourceTextsOnly english;
        json += ",\"reading\":" + JsonString(FromUtf8(DisplayReading(calc)));
    }
    json += ",\"error\":" + (ShowsError(calc) ? JsonString(calc.DisplayText) : std::string("null"));
    json += "}";
    return json;
}

}  // namespace rpn::cli
