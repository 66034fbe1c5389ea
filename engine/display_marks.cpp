#include "engine/display_marks.h"

namespace rpn {

namespace {

// The column of the end of a whole number being keyed: the text's length, or
// with an exponent the first blank after the sign column (-1 when none).
int EndOfKeyedNumber(const Calculator& calc) {
    const Text& text = calc.DisplayText;
    if (!calc.ExpoMode) return static_cast<int>(text.size());
    const size_t blank = text.find(u' ', 1);
    return blank == Text::npos ? -1 : static_cast<int>(blank);
}

}  // namespace

DisplayMarks MainLineMarks(const Calculator& calc) {
    const long long length = static_cast<long long>(calc.DisplayText.size());
    DisplayMarks marks;
    auto separatorAfter = [&](long long index) {
        if (index >= 0 && index < length) marks.separatorsAfter.push_back(static_cast<int>(index));
    };

    const long long d = calc.DecimalLocation;
    if (d != 0) {
        const long long point = d - 2;
        // A point keyed after the seventh digit of a mantissa with an exponent
        // would land among the exponent's columns; the line has no room for it.
        const bool hiddenByExponent = calc.EntryMode && calc.ExpoMode && point > 7;
        if (hiddenByExponent) return marks;
        if (point >= 0 && point < length) marks.pointAfter = static_cast<int>(point);
        for (long long ahead : {11, 8, 5}) {
            if (d > ahead) separatorAfter(d - ahead);
        }
    } else if (calc.EntryMode) {
        // Error texts and "0" have no point either; only a number being keyed
        // is grouped.
        const long long c = EndOfKeyedNumber(calc);
        for (long long ahead : {10, 7, 4}) {
            if (c > ahead) separatorAfter(c - ahead);
        }
    }
    return marks;
}

Text ReadableMainLine(const Calculator& calc) {
    const DisplayMarks marks = MainLineMarks(calc);
    Text line;
    size_t next_separator = 0;
    for (size_t i = 0; i < calc.DisplayText.size(); ++i) {
        line.push_back(calc.DisplayText[i]);
        const int index = static_cast<int>(i);
        while (next_separator < marks.separatorsAfter.size() &&
               marks.separatorsAfter[next_separator] == index) {
            line.push_back(u',');
            ++next_separator;
        }
        if (marks.pointAfter == index) line.push_back(u'.');
    }
    return line;
}

}  // namespace rpn
