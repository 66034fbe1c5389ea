/*
 * Lays out trail lines as terminal rows and joins the newest of them into a listing.
 */
#include "cli/trail_rows.h"

#include <algorithm>

#include "cli/screen_text.h"
#include "engine/trail_presentation.h"

namespace rpn::cli {

std::string TrailRow(const TrailLine& line, int width, const NumberPresentation& numbers) {
    if (width <= 0) return {};
    const auto room = static_cast<size_t>(width);
    const std::string value = ScreenText(numbers.Shown(TrailShownValue(line.value)));
    std::string operation =
        "  " + ScreenText(numbers.ShownOperation(TrailOperationPlain(line.operation)));
    // The value is what the row is for: the operation gives way first.
    if (value.size() + 1 >= room) return value.substr(0, room);
    // With width 20 and the value "12.5", 15 columns are left beside one blank; cutting and
    // padding to that lines the values up at the right.
    const size_t left = room - value.size() - 1;
    if (operation.size() > left) operation.resize(left);
    operation.resize(left, ' ');
    return operation + ' ' + value;
}

std::string TrailListing(const Trail& trail, size_t count, int width) {
    std::string text;
    // Capped at the trail's size, as the unsigned subtraction would wrap otherwise.
    const size_t first = trail.Size() - std::min(count, trail.Size());
    for (size_t i = first; i < trail.Size(); ++i) text += TrailRow(trail[i], width) + "\n";
    return text;
}

}  // namespace rpn::cli
