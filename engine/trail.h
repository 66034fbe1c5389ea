#pragma once
// The trail: one line for every finished operation, what was done and X after
// it, kept for the person to read, copy and bring back. The newest lines are
// kept up to a bound; older ones drop off. The front ends show it and keep it
// in a file of its own, one line of text a line: the operation, a tab, the
// value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rpn {

struct TrailLine {
    std::string operation;  // UTF-8, no tab or line break: "4 +", "STO 3", "undo"
    double value = 0;       // X after the operation; an error's result as it came

    bool operator==(const TrailLine& other) const;  // values compared by their bits
};

class Trail {
public:
    static constexpr size_t kLineLimit = 1000;

    explicit Trail(size_t limit = kLineLimit);

    // Appends a line, dropping the oldest when the bound is reached; constant
    // time, as the lines live in a ring. A tab, line break or other control
    // character in the operation becomes a space, so every line has one text
    // form.
    void Add(TrailLine line);
    void Clear();

    size_t Size() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    size_t Limit() const { return limit_; }
    // Line `i`, 0 the oldest kept; `i` < Size().
    const TrailLine& operator[](size_t i) const;
    const TrailLine& Newest() const { return (*this)[Size() - 1]; }
    // Lines added since the trail was made; a view that saw this count before
    // knows how many lines are new (and so how many dropped off the top).
    uint64_t AddedCount() const { return added_; }
    // Changes at every Clear, so a view can tell a cleared trail from one that
    // merely grew by as many lines.
    uint64_t ClearCount() const { return cleared_; }

private:
    std::vector<TrailLine> lines_;
    size_t first_ = 0;  // index of the oldest line once the ring is full
    size_t limit_;
    uint64_t added_ = 0;
    uint64_t cleared_ = 0;
};

// The exact reverse of ShortestText (and any other text that from_chars reads
// whole); nullopt for anything else, trailing characters included.
std::optional<double> ReadTrailValue(std::string_view text);

// "4 +\t7"
std::string TrailLineText(const TrailLine& line);
// A line without its line break; nullopt when it has no tab, a value that does
// not read, or a NUL or a control character.
std::optional<TrailLine> ReadTrailLine(std::string_view text);

// Every line, oldest first, each ended by "\n".
std::string TrailText(const Trail& trail);
// Replaces the trail's lines with those of `text` (the newest that fit when it
// holds more than the bound). False, with the trail emptied, when any line is
// damaged or the text is not UTF-8.
[[nodiscard]] bool ReadTrailText(std::string_view text, Trail& trail);

}  // namespace rpn
