#pragma once
// Numbers as a person reads them. The engine writes every number it shows in
// the C form ("12,345.0000", "0.5", "-1.5e-30"): the display's line, the stack
// lines, the trail's values and the copy text. Where the person's number
// format (LC_NUMERIC) writes a decimal comma, the front ends show and copy
// those texts with the comma and that format's digit-group separator
// ("12.345,0000"), unless the person chose the point. Only the presentation
// changes: what is stored or exchanged with programs (state files, the
// profile, the trail file, rpn-cli's JSON and its tokens) keeps the C form.

#include <string>
#include <string_view>

#include "engine/text.h"

namespace rpn {

// The decimal mark of a number format.
enum class DecimalMark { kPoint, kComma };

// What the engine takes from a number format.
struct LocaleNumberFormat {
    DecimalMark mark = DecimalMark::kPoint;
    // The separator of digit groups, read only for a decimal comma: "." in
    // de_DE, U+202F in fr_FR; 0 where the format groups no digits.
    char16_t groupSeparator = 0;
};

// The number format of the LC_NUMERIC that the environment names (LC_ALL,
// LC_NUMERIC, LANG), whatever locale the process itself has set; the C form
// for a locale that is not installed. Reads the locale data on each call.
LocaleNumberFormat EnvironmentNumberFormat();
// Its decimal mark alone.
DecimalMark EnvironmentDecimalMark();

// How one front end shows numbers: the C form, or the locale's decimal comma
// and groups. Copies are independent; the window keeps one for its run,
// rpn-cli one for its key mode.
class NumberPresentation {
public:
    // The C form.
    NumberPresentation() = default;
    // The locale's form, or the C form when `pointChosen`.
    explicit NumberPresentation(LocaleNumberFormat locale, bool pointChosen = false)
        : locale_(locale), pointChosen_(pointChosen) {}

    // Whether the locale writes a decimal comma: only then does choosing the
    // point change anything.
    bool LocaleHasComma() const { return locale_.mark == DecimalMark::kComma; }
    bool PointChosen() const { return pointChosen_; }
    void ChoosePoint(bool chosen) { pointChosen_ = chosen; }

    // The mark shown and copied, and the one a paste is read with.
    DecimalMark Mark() const;
    char16_t DecimalChar() const;
    // "," in the C form; 0 when the locale groups no digits.
    char16_t GroupChar() const;

    // A number text in the C form as shown: each "." becomes the decimal
    // mark and each "," the group separator (dropped when there is none).
    // Words ("ERROR: Inf", "not a number") have neither and stay as they are.
    Text Shown(TextView cForm) const;
    std::string Shown(std::string_view cForm) const;  // UTF-8 in and out

    // A trail operation as shown: the number keyed before the operation,
    // which always comes first, in the shown form ("12,5 ENTER"); the rest
    // (legends, file names) as it is.
    std::string ShownOperation(std::string_view operation) const;

    // What Copy puts on the clipboard: the shortest text that reads back to
    // the same double (ShortestText), with the shown mark. With a decimal
    // comma a text that a paste would find ambiguous ("1,234": 1.234, or 1234
    // grouped in the C form) gets a trailing zero ("1,2340"), so that a copy
    // pasted back always gives the same double.
    std::string CopyText(double value) const;

private:
    LocaleNumberFormat locale_;
    bool pointChosen_ = false;
};

}  // namespace rpn
