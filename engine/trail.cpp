/*
 * Keeps the bounded list of finished operations and turns it into text and back. Lines sit in a
 * vector that grows to the limit and is then overwritten in a ring, with first_ marking the
 * oldest, so readers go through operator[] to get them in order. Control characters are replaced
 * on the way in and on writing, while reading refuses them, and one bad line empties the whole
 * trail.
 */
#include "engine/trail.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/number_text.h"
#include "engine/utf8.h"

namespace rpn {

namespace {

// A line that holds a control character would not read back (a file name
// brings whatever its maker typed), so each becomes a space.
std::string OneLine(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return text;
}

}  // namespace

// Comparing bits makes a NaN equal to the same NaN and tells 0.0 from -0.0, which == on doubles
// would not.
bool TrailLine::operator==(const TrailLine& other) const {
    return operation == other.operation &&
           std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(other.value);
}

// A limit of 0 becomes 1, since Add needs a slot to overwrite and takes a remainder by limit_.
Trail::Trail(size_t limit) : limit_(limit == 0 ? 1 : limit) {}

void Trail::Add(TrailLine line) {
    line.operation = OneLine(std::move(line.operation));
    ++added_;
    if (lines_.size() < limit_) {
        lines_.push_back(std::move(line));
        return;
    }
    // The oldest slot is reused: with limit 3 and A B C stored, D replaces A, first_ becomes 1 and
    // the order reads B C D.
    lines_[first_] = std::move(line);
    first_ = (first_ + 1) % limit_;
}

void Trail::Clear() {
    lines_.clear();
    // The emptied vector fills from slot 0 again, so a leftover first_ would make operator[] start
    // in the middle. added_ is not reset, as it counts over the trail's whole life.
    first_ = 0;
    ++cleared_;
}

// The remainder is by the current size, so this must not be called on an empty trail.
const TrailLine& Trail::operator[](size_t i) const { return lines_[(first_ + i) % lines_.size()]; }

std::optional<double> ReadTrailValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    // from_chars stops at the first character it can't use, so "7x" reads as 7 with end short of
    // last, and is refused here.
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string TrailLineText(const TrailLine& line) {
    // Cleaned again because a TrailLine can be built without going through Add, and a tab in the
    // operation would make a second separator.
    return OneLine(line.operation) + '\t' + ShortestText(line.value);
}

std::optional<TrailLine> ReadTrailLine(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) return std::nullopt;
    }
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos || text.find('\t', tab + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> value = ReadTrailValue(text.substr(tab + 1));
    if (!value) return std::nullopt;
    return TrailLine{std::string(text.substr(0, tab)), *value};
}

std::string TrailText(const Trail& trail) {
    std::string text;
    for (size_t i = 0; i < trail.Size(); ++i) {
        text += TrailLineText(trail[i]);
        text += '\n';
    }
    return text;
}

bool ReadTrailText(std::string_view text, Trail& trail) {
    trail.Clear();
    if (!IsUtf8(text)) return false;
    // The last line may lack its line break, as an editor may leave it.
    if (text.ends_with('\n')) text.remove_suffix(1);
    // An empty text or a lone line break is a valid empty trail. A blank line anywhere else has no
    // tab and fails.
    if (text.empty()) return true;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        // On the last line end is npos, and the oversized count makes substr take everything that
        // is left.
        const std::string_view line = text.substr(start, end - start);
        std::optional<TrailLine> read = ReadTrailLine(line);
        if (!read) {
            trail.Clear();
            return false;
        }
        trail.Add(std::move(*read));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace rpn
