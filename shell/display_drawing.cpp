#include "shell/display_drawing.h"

#include <algorithm>

#include "engine/display_marks.h"

namespace rpn::shell {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{128, 128, 128};

// Colours, background and font of one routine, restored when it ends.
class TextStyle {
public:
    TextStyle(DrawingContext& dc, Rgb color, const FontSpec& font) : dc_(dc) {
        dc_.SetTextColor(color);
        dc_.SetBkColor(dc_.GetPixel(kDisplayProbeX, kDisplayProbeY));
        font_ = dc_.CreateFont(font);
        previous_ = dc_.SelectFont(font_);
    }
    ~TextStyle() {
        dc_.SelectFont(previous_);
        dc_.DeleteFont(font_);
    }
    TextStyle(const TextStyle&) = delete;
    TextStyle& operator=(const TextStyle&) = delete;

private:
    DrawingContext& dc_;
    FontHandle font_ = 0;
    FontHandle previous_ = 0;
};

int CellX(int index) { return 28 + 17 * index; }

}  // namespace

void DrawDisplay(const rpn::Calculator& calc, DrawingContext& dc,
                 const rpn::NumberPresentation& numbers) {
    TextStyle style(dc, kBlack, FontSpec{26, 200, "Tohoma"});
    const rpn::DisplayMarks marks = rpn::MainLineMarks(calc);
    const Text& text = calc.DisplayText;
    const char16_t point = numbers.DecimalChar();
    const char16_t group = numbers.GroupChar();
    // A space between groups is the gap the cells already leave.
    const bool groupDrawn = group != 0 && group != u' ' && group != u'\u00A0' &&
                            group != u'\u2009' && group != u'\u202F';
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        // A comma in the gap takes the column the point would: one to the
        // left of where a point stands, as its tail leans back.
        if (marks.pointAfter == i)
            dc.TextOut(CellX(i) + (point == u',' ? 10 : 11), 11, TextView(&point, 1));
        if (groupDrawn && std::find(marks.separatorsAfter.begin(), marks.separatorsAfter.end(),
                                    i) != marks.separatorsAfter.end()) {
            dc.TextOut(CellX(i) + (group == u',' ? 10 : 11), 11, TextView(&group, 1));
        }
        const char16_t ch = text[static_cast<size_t>(i)];
        dc.TextOut(ch == u'-' ? CellX(i) + 5 : CellX(i), 11, TextView(&ch, 1));
    }
}

void DrawStackAndModes(const rpn::Calculator& calc, DrawingContext& dc, DisplayLook look,
                       const rpn::NumberPresentation& numbers) {
    const bool high = look == DisplayLook::HighContrast;
    TextStyle style(dc, high ? kBlack : kGrey, FontSpec{11, high ? 700 : 100, "System"});
    dc.TextOut(92, 37, numbers.Shown(calc.StackLineText(calc.RegY)));
    dc.TextOut(92, 47, numbers.Shown(calc.StackLineText(calc.RegZ)));
    dc.TextOut(92, 57, numbers.Shown(calc.StackLineText(calc.RegT)));
    dc.TextOut(190, 57, calc.ModeTag());
    dc.TextOut(190, 45, rpn::ShownModeText(calc.AngleMode));
}

void DrawIndicators(const rpn::Calculator& calc, DrawingContext& dc, DisplayLook look) {
    // The window ends 16 pixels below the indicators' top: room for a larger mark.
    const bool high = look == DisplayLook::HighContrast;
    TextStyle style(dc, kBlack, FontSpec{high ? 16 : 14, high ? 700 : 100, "System"});
    if (calc.FunctionMode) dc.TextOut(24, 52, u"f");
    if (!calc.SuperMode.empty()) dc.TextOut(45, 52, rpn::ShownModeText(calc.SuperMode));
}

}  // namespace rpn::shell
